// The Preferences dialog in the test host: opened from the panel, each control writing its key
// at once, the panel's ">" tool tip following Hop Right, the fold line applied to the view, and
// the colour chooser cancelled.
#include <atomic>
#include <thread>

#include "../../resources/PreferencesIds.h"
#include "PanelTestSupport.h"

namespace {

// Drives the real dialog with window messages and then looks for the effect in the ini file on
// disk, in the controls and in the view. SetUp stores known fold line values and shows the panel,
// because the dialog is opened from a button there. Each test gets the window from openDialog,
// stops if there is none, and compares through stored and boxChecked or by asking the controls
// directly.
class PreferencesTest : public PanelFixture {
protected:
    void SetUp() override {
        preferences["FoldLineColor"] = "0000FF";
        preferences["FoldLineAlpha"] = "200";
        startPlugin();
        viewPeople();
    }
    HWND openDialog() {
        click(IDC_VIZ_PREFERENCES_BTN);
        return findDialog(L"Preferences");
    }
    std::wstring stored(const wchar_t* key) const {
        wchar_t value[32] = {};
        // A missing key comes back as "<absent>", so it cannot be mistaken for an empty value. The
        // full path matters: given a bare file name, Windows looks in its own folder.
        GetPrivateProfileStringW(L"Preferences", key, L"<absent>", value, 32,
                                 (host.configFolder() / L"Tavrel" / L"Preferences.ini").c_str());
        return value;
    }
    bool boxChecked(HWND dialog, int id) const {
        return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

}  // namespace

TEST_F(PreferencesTest, ShowsTheStoredValuesAndWritesEachChangeAtOnce) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_PREF_CLEAR_AUTO_DETECT, text, 128);
    EXPECT_STREQ(text, L"\"Clear\" button click unchecks Auto-detect File Type");
    EXPECT_FALSE(boxChecked(dialog, IDC_PREF_CLEAR_ON_CLOSE));
    HWND slider = GetDlgItem(dialog, IDC_PREF_FOLD_LINE_ALPHA);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 255);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 200);
    // The alpha goes in the top byte above the colour: 200 is 0xC8, so the value expected is
    // 0xC80000FF.
    EXPECT_EQ(document().elementColour(sci::SC_ELEMENT_FOLD_LINE), (200u << 24) | 0x0000FFu)
        << "opening applies the fold line";
    Screenshot::save(dialog, L"preferences");

    click(dialog, IDC_PREF_CLEAR_ON_CLOSE);
    EXPECT_EQ(stored(L"ClearVizOnPanelClose"), L"Y");
    click(dialog, IDC_PREF_CLEAR_AUTO_DETECT);
    EXPECT_EQ(stored(L"ClearVizWithAutoDetect"), L"Y");

    EXPECT_NE(toolText(IDC_VIZ_HOP_RIGHT_BTN).find(L"right edge of the current field"), std::wstring::npos);
    click(dialog, IDC_PREF_HOP_RIGHT_LEFT_EDGE);
    EXPECT_EQ(stored(L"HopRightLeftEdge"), L"Y");
    EXPECT_NE(toolText(IDC_VIZ_HOP_RIGHT_BTN).find(L"left edge of the following field"), std::wstring::npos)
        << "the panel's tool tip follows at once";
    moveCaret(4);  // in Name of 17|Ann|x
    click(IDC_VIZ_HOP_RIGHT_BTN);
    // Ann is bytes 3 to 5 and the delimiter byte 6, so the following field starts at 7.
    EXPECT_EQ(caret(), 7) << "Hop Right now goes to the left edge of the following field";

    SendMessageW(slider, TBM_SETPOS, TRUE, 255);
    // TBM_SETPOS moves the thumb without telling the parent, so the message a user's drag would
    // cause is sent by hand.
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 255), reinterpret_cast<LPARAM>(slider));
    host.pump();
    EXPECT_EQ(stored(L"FoldLineAlpha"), L"255");
    EXPECT_EQ(document().elementColour(sci::SC_ELEMENT_FOLD_LINE), 0xFF0000FFu);

    click(dialog, IDC_PREF_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(openDialog(), dialog) << "one window, shown again";
    EXPECT_TRUE(boxChecked(dialog, IDC_PREF_HOP_RIGHT_LEFT_EDGE));
}

TEST_F(PreferencesTest, CancellingTheColourChooserKeepsTheColour) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The chooser is modal: a watcher cancels it once it appears.
    std::atomic<bool> seen{false};
    // Started before the click, because the SendMessageW below does not return while the chooser
    // is open. It gives up after 400 rounds of 25 ms, about ten seconds, so the join always ends.
    std::thread watcher([&] {
        for (int i = 0; i < 400 && !seen; ++i) {
            HWND chooser = FindWindowW(L"#32770", L"Color");
            // The owner check leaves alone a window of the same title that belongs to something
            // else.
            if (chooser && GetWindow(chooser, GW_OWNER) == dialog) {
                seen = true;
                PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
            }
            Sleep(25);
        }
    });
    HWND swatch = GetDlgItem(dialog, IDC_PREF_FOLD_LINE_COLOR);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PREF_FOLD_LINE_COLOR, STN_CLICKED),
                 reinterpret_cast<LPARAM>(swatch));
    // Joined before seen is read and before it goes out of scope, as the thread holds a reference
    // to it.
    watcher.join();
    host.pump();
    EXPECT_TRUE(seen) << "the colour chooser opened, owned by the dialog";
    EXPECT_EQ(stored(L"FoldLineColor"), L"0000FF");
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Themed by the host in dark mode, the colour swatch still shows the fold line colour: the
// dialog's own colour for it comes before the host's dark brush.
TEST_F(PreferencesTest, TheSwatchKeepsItsColourWhereTheHostThemesTheDialog) {
    // The plug-in is already running from SetUp, so the notification has to tell it of the change
    // before the dialog is opened.
    host.options().darkMode = true;
    host.options().themeLikeTheHost = true;
    host.notify(npp::NPPN_DARKMODECHANGED);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    HDC dc = GetDC(dialog);
    // Asks the dialog as Windows does before a static control is painted; the result is the brush
    // itself, whose colour GetObjectW then reads.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_PREF_FOLD_LINE_COLOR))));
    ReleaseDC(dialog, dc);
    ASSERT_NE(brush, nullptr);
    EXPECT_NE(brush, host.hostDarkBrush());
    LOGBRUSH logBrush{};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    EXPECT_EQ(logBrush.lbColor, static_cast<COLORREF>(0x0000FF));
    Screenshot::save(dialog, L"preferences-dark-host-themed");
}
