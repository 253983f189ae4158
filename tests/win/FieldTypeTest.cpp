// The Define Field Types dialog in front of the test host, with Tavrel.dll loaded as the
// viewer: the dialog (built into this program with its template, as the File Type Metadata
// Editor will open it) lists FieldTypes.ini, a new field type is typed, styled and saved, and
// the loaded plug-in then draws the field that names it in that style. The label edit's comma
// filter and a label the INI file can't hold are refused; screenshots light and dark.
#include <windows.h>

#include <commctrl.h>

#include <fstream>

#include "../../resources/FieldTypeIds.h"
#include "../../resources/StyleDefIds.h"
#include "PanelTestSupport.h"
#include "config/ConfigStore.h"
#include "host/CommandTable.h"
#include "win/framework/NppHost.h"
#include "editors/ConfigFieldTypeStore.h"
#include "win/dialogs/FieldTypeDialog.h"
#include "win/framework/DarkMode.h"

namespace {

// The People file type with its Name field drawn as the field type Money.
constexpr const char* moneyViewerIni =
    "[Base]\r\n"
    "FileTypes=FT001_PEOPLE\r\n"
    "\r\n"
    "[FT001_PEOPLE]\r\n"
    "FileLabel=People\r\n"
    "Delimiter=|\r\n"
    "FileTheme=Spectrum\r\n"
    "RecordTypes=REC001\r\n"
    "REC001_Label=Person\r\n"
    "REC001_Marker=^[0-9]\r\n"
    "REC001_FieldLabels=Id,Name:Money,Code\r\n";

// Blue is the high byte: 0x00D7FF is red FF, green D7, blue 00, and 0x800000 is blue 80 alone. The
// dialog's colour boxes take their digits in the same order.
constexpr std::uint32_t kGold = 0x00D7FF;  // 0x00BBGGRR
constexpr std::uint32_t kNavy = 0x800000;

// Two sides share one configuration folder: the loaded plug-in draws the document, while the
// dialog, store and dark-mode support under test are linked into this program. What the dialog
// saves reaches the plug-in through the files, when it next loads the file type.
class FieldTypeTest : public PanelFixture {
protected:
    void SetUp() override {
        // Must be set before startPlugin; the Viewer.ini written below is used in place of the
        // fixture's People configuration.
        withPeopleConfig = false;
        std::filesystem::create_directories(host.configFolder() / L"Tavrel");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before the plug-in starts. Binary mode keeps the "\r\n" in the text from
        // being changed.
        std::ofstream(host.configFolder() / L"Tavrel" / L"Viewer.ini", std::ios::binary) << moneyViewerIni;
        startPlugin();
        viewPeople();
        // This program's own store and dark-mode support, over the folders the plug-in uses.
        handles = host.nppData();
        ConfigStore::initialize(nppHost);
        darkMode().setHostWindow(host.window());
        darkMode().start();
        // Hooks this program's module, because the dialog's code runs here and not in the
        // plug-in's DLL.
        MessageBoxHook::install(GetModuleHandleW(nullptr));
        // Drops anything recorded during the start, so that the tests can count message boxes from
        // zero.
        MessageBoxHook::clear();
        MessageBoxHook::setDefaultAnswer(IDOK);
        dialog.open(GetModuleHandleW(nullptr), host.window());
        host.pump(20);
    }
    void TearDown() override {
        dialog.hide();
        host.pump(20);
    }
    HWND window() const { return dialog.window(); }
    void type(int id, const wchar_t* text) {
        SetDlgItemTextW(window(), id, text);
        host.pump(5);
    }
    void press(int id) {
        click(window(), id);
        host.pump(5);
    }
    // Gives the entries in list order, which the tests compare with the order of the store.
    // LB_GETTEXT takes no buffer size, so an entry must stay below 512 characters.
    std::vector<std::wstring> listed() const {
        std::vector<std::wstring> result;
        const int count = static_cast<int>(SendDlgItemMessageW(window(), IDC_FT_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[512] = {};
            SendDlgItemMessageW(window(), IDC_FT_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(buffer));
            result.push_back(buffer);
        }
        return result;
    }
    // Gives -1 (LB_ERR) when nothing is selected.
    int listSelection() const { return static_cast<int>(SendDlgItemMessageW(window(), IDC_FT_LIST, LB_GETCURSEL, 0, 0)); }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(window(), id)) != FALSE; }
    std::wstring shown(int id) const { return TestHost::controlText(window(), id); }
    // Dark mode goes with minor version 530, a host without the theming service, so the dialog has
    // to draw itself dark. This program's dark-mode support is told of the change directly, not by
    // a host notification.
    void setDarkMode(bool on) {
        host.options().darkMode = on;
        host.options().minorVersion = on ? 530 : 970;
        darkMode().changed();
        host.pump(20);
    }
    std::size_t paintedPixels(HWND target, std::uint32_t colour) {
        // RDW_UPDATENOW paints before the call returns, so the capture does not show an earlier
        // state.
        RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        host.pump(20);
        return Screenshot::capture(target).count(colour);
    }

    // The order of these members matters: nppHost is built from the two above it and dialog from
    // nppHost. Destruction runs in reverse, so the dialog goes before the host object it was
    // given.
    npp::NppData handles{};
    CommandTable commands;
    NppHost nppHost{handles, commands};
    FieldTypeDialog dialog{nppHost};
    ConfigFieldTypeStore store;
};

}  // namespace

TEST_F(FieldTypeTest, ANewFieldTypeIsSavedAndColoursTheFieldThatNamesIt) {
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(window()));
    // Position 3 lies in the Name field, which Viewer.ini declares as Name:Money. A field type
    // that is not defined leaves the default style.
    EXPECT_EQ(document().styleAt(3), sci::STYLE_DEFAULT) << "Money is not defined yet";
    const std::vector<std::wstring> keys = store.labels();
    ASSERT_FALSE(keys.empty()) << "the installed field types";
    EXPECT_EQ(listed(), keys);
    EXPECT_EQ(listSelection(), 0);
    EXPECT_EQ(shown(IDC_FT_LABEL_EDIT), keys[0]);
    EXPECT_TRUE(enabled(IDC_FT_REGEX_EDIT));

    // The new entry joins the list at once, though nothing is saved yet. Until it is, the list,
    // New and Clone are greyed, so the unfinished entry cannot be left for another.
    press(IDC_FT_NEW_BTN);
    ASSERT_EQ(listed().size(), keys.size() + 1);
    EXPECT_EQ(shown(IDC_FT_LABEL_EDIT), L"");
    EXPECT_FALSE(enabled(IDC_FT_SAVE_BTN)) << "nothing to save under until a label is typed";
    EXPECT_FALSE(enabled(IDC_FT_LIST));
    EXPECT_FALSE(enabled(IDC_FT_NEW_BTN));
    EXPECT_FALSE(enabled(IDC_FT_CLONE_BTN));

    type(IDC_FT_LABEL_EDIT, L"Money");
    // Matches amounts with two decimals, such as -12.50, but not 12.5.
    type(IDC_FT_REGEX_EDIT, L"-?\\d+\\.\\d{2}");
    type(IDC_STYLE_DEF_BACK_EDIT, L"00d7ff");
    type(IDC_STYLE_DEF_FORE_EDIT, L"800000");
    press(IDC_STYLE_DEF_BOLD);
    EXPECT_TRUE(enabled(IDC_FT_SAVE_BTN));
    // The star marks unsaved changes; it goes again after a save or a reset.
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save*");
    HWND sample = GetDlgItem(window(), IDC_STYLE_DEF_SAMPLE);
    EXPECT_GT(paintedPixels(sample, kGold), 0u) << "the sample's background";
    EXPECT_GT(paintedPixels(sample, kNavy), 0u) << "the sample's text";
    Screenshot::save(window(), L"field-types");

    press(IDC_FT_SAVE_BTN);
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save");
    EXPECT_TRUE(enabled(IDC_FT_NEW_BTN));
    // The stored text holds the background, the text colour and then the flags, here 10 with bold
    // pressed.
    EXPECT_EQ(store.styleText(L"Money"), "00D7FF 800000 10") << "lower-case digits saved in upper case";
    EXPECT_EQ(store.validation(L"Money"), "-?\\d+\\.\\d{2}");
    ASSERT_FALSE(listed().empty());
    EXPECT_EQ(listed().back(), L"Money");
    EXPECT_TRUE(MessageBoxHook::records().empty());

    // The viewer reads field types when it next loads the file type's record types.
    choose(IDC_VIZ_FILE_TYPE_LIST, fileTypeIndex(L"People"));
    // The same position as at the start of the test, where it still had the default style.
    const int style = document().styleAt(3);
    EXPECT_EQ(style, 240) << "the first field-type style";
    EXPECT_EQ(document().styleDefinition(style).back, static_cast<int>(kGold));
    EXPECT_EQ(document().styleDefinition(style).fore, static_cast<int>(kNavy));
    EXPECT_TRUE(document().styleDefinition(style).bold());
    EXPECT_GT(paintedPixels(host.view(host.currentView()), kGold), 0u) << "Ann drawn on gold";

    setDarkMode(true);
    Screenshot::save(window(), L"field-types-dark");
    EXPECT_GT(paintedPixels(sample, kGold), 0u) << "the sample keeps its colours in dark mode";
    // Also puts the host's version back to one with the theming service.
    setDarkMode(false);

    press(IDC_FT_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(window()));
}

TEST_F(FieldTypeTest, CommasAndLabelsTheFileCannotHoldAreRefused) {
    ASSERT_NE(window(), nullptr);
    HWND label = GetDlgItem(window(), IDC_FT_LABEL_EDIT);
    // The first entry is selected on opening, so this is also the label expected at the head of
    // the store below.
    const std::wstring before = shown(IDC_FT_LABEL_EDIT);
    // A typed character is sent here because the filter acts on typing; setting the whole text
    // would not go through WM_CHAR.
    SendMessageW(label, WM_CHAR, L',', 0);
    host.pump(5);
    EXPECT_EQ(shown(IDC_FT_LABEL_EDIT), before) << "the comma was not typed";
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save") << "and changed nothing";
    Screenshot::save(window(), L"field-types-comma");

    // In an INI file the first "=" ends the key, so this label would be read back as the key
    // "Net".
    type(IDC_FT_LABEL_EDIT, L"Net=Gross");
    press(IDC_FT_SAVE_BTN);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Define Field Types");
    ASSERT_FALSE(store.labels().empty());
    EXPECT_EQ(store.labels()[0], before) << "the field type is kept under its old label";
    // The refused label stays in the box as an unsaved change, so the user can correct it or, as
    // below, reset it.
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save*");

    press(IDC_FT_RESET_BTN);
    EXPECT_EQ(shown(IDC_FT_LABEL_EDIT), before);
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save");
}

TEST_F(FieldTypeTest, AValidationRegexThatDoesNotCompileIsRefusedWithTheEnginesMessage) {
    ASSERT_NE(window(), nullptr);
    const std::wstring label = shown(IDC_FT_LABEL_EDIT);
    const std::string before = store.validation(label);
    // The character class is never closed, so the expression cannot compile.
    type(IDC_FT_REGEX_EDIT, L"[0-9");
    EXPECT_EQ(shown(IDC_FT_SAVE_BTN), L"&Save*");
    press(IDC_FT_SAVE_BTN);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Invalid Regular Expression");
    // Only the fixed part of the message is compared; the engine's own words follow it.
    EXPECT_NE(MessageBoxHook::records()[0].text.find(L"does not compile: "), std::wstring::npos);
    // The refusal comes before anything is written, so the stored expression is unchanged.
    EXPECT_EQ(store.validation(label), before);
    Screenshot::save(window(), L"field-types-regex");

    // Without this the earlier refusal would still be on record and the check for no message would
    // fail.
    MessageBoxHook::clear();
    type(IDC_FT_REGEX_EDIT, L"\\d{8}");
    press(IDC_FT_SAVE_BTN);
    EXPECT_TRUE(MessageBoxHook::records().empty());
    EXPECT_EQ(store.validation(shown(IDC_FT_LABEL_EDIT)), "\\d{8}");
    press(IDC_FT_DELETE_BTN);
    // The label was read at the start and only the expression was edited, so it still names the
    // deleted entry. A label without an entry gives an empty expression.
    EXPECT_EQ(store.validation(label), "") << "deleted with its field type";
}
