// The three editors that show a whole configuration file, in the test host, when that file
// cannot be read (held open by another program without sharing): each says so under its file
// buttons, naming the file, with Save greyed; once the file reads again, Reload Primary shows
// it and the line is gone.
#include <windows.h>

#include <functional>

#include "../../resources/ConfigureIds.h"
#include "../../resources/FoldStructIds.h"
#include "../../resources/ThemeIds.h"
#include "PanelTestSupport.h"

namespace {

class EditorSourceTest : public PanelFixture {
protected:
    void SetUp() override {
        if (dark) {
            // A host without the dark-mode service: the plug-in draws its windows dark itself.
            host.options().darkMode = true;
            host.options().minorVersion = 530;
        }
        startPlugin();
        viewPeople();
    }
    void checkEveryEditor();
    bool dark = false;
    static std::wstring itemText(HWND dialog, int id) {
        wchar_t buffer[512] = {};
        GetDlgItemTextW(dialog, id, buffer, 512);
        return buffer;
    }
    // Opens the file as another program would that keeps it to itself; the handle closes
    // when the returned object goes.
    struct Lock {
        HANDLE handle;
        explicit Lock(const std::filesystem::path& file)
            : handle(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
        ~Lock() { release(); }
        void release() {
            if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    };
};

struct ShownFileEditor {
    const char* name;
    const wchar_t* caption;
    const wchar_t* file;
    int save, reload, note, close;
    int panelButton;
};

const ShownFileEditor kEditors[] = {
    {"file types", L"File Type Metadata Editor", L"Viewer.ini", IDC_FTE_SAVE, IDC_FTE_RELOAD, IDC_FTE_SOURCE_NOTE,
     IDC_FTE_CLOSE, IDC_VIZ_FILE_TYPE_EDIT_BTN},
    {"themes", L"Viewer Theme Editor", L"Themes.ini", IDC_THEME_SAVE, 9282, IDC_THEME_SOURCE_NOTE, IDC_THEME_CLOSE,
     IDC_VIZ_THEME_EDIT_BTN},
    {"fold structures", L"Fold Structures Editor", L"FoldStructs.ini", IDC_FS_SAVE, IDC_FS_RELOAD,
     IDC_FS_SOURCE_NOTE, IDC_FS_CLOSE, IDC_FOLD_DEFINE_BTN},
};

}  // namespace

void EditorSourceTest::checkEveryEditor() {
    for (const ShownFileEditor& e : kEditors) {
        SCOPED_TRACE(e.name);
        const std::filesystem::path file = host.configFolder() / L"Tavrel" / e.file;
        ASSERT_TRUE(std::filesystem::exists(file)) << "the plug-in made its configuration files at start";
        MessageBoxHook::clear();
        Lock lock(file);
        ASSERT_NE(lock.handle, INVALID_HANDLE_VALUE);
        click(e.panelButton);
        HWND dialog = findDialog(e.caption);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(MessageBoxHook::records().empty()) << "the failed read is reported";
        EXPECT_NE(MessageBoxHook::records().back().text.find(e.file), std::wstring::npos);

        const std::wstring note = itemText(dialog, e.note);
        EXPECT_EQ(note, L"Could not read " + std::wstring(e.file) + L": nothing of it is shown and saving is off.");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, e.note)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, e.save)));
        // The line lies inside the dialog and clear of every button.
        RECT noteRect{}, client{};
        GetWindowRect(GetDlgItem(dialog, e.note), &noteRect);
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT inside{};
        IntersectRect(&inside, &noteRect, &client);
        EXPECT_TRUE(EqualRect(&inside, &noteRect)) << "the line leaves the dialog";
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            RECT childRect{}, overlap{};
            GetWindowRect(child, &childRect);
            if (IsWindowVisible(child) && std::wstring(className) == L"Button" &&
                (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) {
                EXPECT_FALSE(IntersectRect(&overlap, &childRect, &noteRect)) << "covers button " << GetDlgCtrlID(child);
            }
        }
        Screenshot::save(dialog, L"editor-unreadable-" + std::wstring(e.file) + (dark ? L"-dark" : L""));

        lock.release();
        click(dialog, e.reload);
        EXPECT_EQ(itemText(dialog, e.note), L"");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, e.save)));
        click(dialog, e.close);
        EXPECT_FALSE(IsWindowVisible(dialog));
    }
}

TEST_F(EditorSourceTest, AnUnreadableFileIsNamedUnderTheButtonsWithSaveOffUntilItReadsAgain) { checkEveryEditor(); }

class EditorSourceDarkTest : public EditorSourceTest {
protected:
    EditorSourceDarkTest() { dark = true; }
};

TEST_F(EditorSourceDarkTest, TheLineShowsInDarkModeToo) { checkEveryEditor(); }
