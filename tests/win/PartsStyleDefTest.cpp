// The style definition group (StyleDefComponent) in a test dialog in front of the test host:
// a style shown and painted, typing and the hexadecimal filter with its balloon tip, pastes,
// the sample's font, and the system colour chooser opened, cancelled and answered.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "StyleDefIds.h"
#include "parts/PartsFixture.h"
#include "parts/StyleDefTestDialog.h"

namespace {

// Shows styles in a test dialog and checks them on three levels: the texts of the controls, the
// values the dialog reports, and the pixels on the screen. Input goes in as window messages to the
// edits, check boxes and static controls, and dialog.style, styleClean and buttonUpdates tell what
// the component made of it. Colours are compared as the same number in the edit, the style and the
// captured pixel.
class StyleDefTest : public PartsFixture {
protected:
    void SetUp() override {
        dialog.open(module(), host.window());
        ASSERT_NE(window(), nullptr);
        host.pump(20);
    }
    HWND window() const { return dialog.window(); }
    HWND edit(bool back) const { return GetDlgItem(window(), back ? IDC_STYLE_DEF_BACK_EDIT : IDC_STYLE_DEF_FORE_EDIT); }
    void clickStatic(int id) {
        // Builds the message a parent gets from a clicked static control: the id in the low word,
        // STN_CLICKED in the high word and the control's handle in lParam. Sending it straight to
        // the dialog leaves mouse position and window order out of the test.
        SendMessageW(window(), WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window(), id)));
    }
    // The colour a swatch or the sample shows in its middle, as painted on the screen.
    std::uint32_t shownColour(int id) {
        HWND control = GetDlgItem(window(), id);
        // RDW_UPDATENOW paints before the call returns, so the capture does not pick up an
        // outdated picture.
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        host.pump(20);
        ScreenImage image = Screenshot::capture(control);
        // An empty capture has no middle pixel to read. The value returned instead has its top
        // byte set, so it equals no colour the tests expect and the comparison fails.
        return image.width ? image.pixel(image.width / 2, image.height / 2) : 0xFFFFFFFFu;
    }
    LOGFONTW sampleFont() const {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(window(), IDC_STYLE_DEF_SAMPLE, WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font;
    }
    static bool setClipboard(const std::wstring& text) {
        // Only one window can have the clipboard open at a time, so this can fail while another
        // program uses it; callers assert on the result.
        if (!OpenClipboard(nullptr)) return false;
        EmptyClipboard();
        // The clipboard takes movable memory, and the size counts the terminating null: seven
        // digits need (7 + 1) * 2 = 16 bytes. Once SetClipboardData accepts the memory it belongs
        // to the system, so it is not freed here.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        return true;
    }
    // A visible balloon tool tip of this thread (the edit's error balloon).
    static HWND visibleBalloon() {
        struct Found {
            HWND window = nullptr;
        } found;
        // Tool tips are top-level windows, so they turn up among the thread's windows and not
        // among the dialog's children. The callback captures nothing, as a Windows callback
        // requires, and hands its find back through the parameter; FALSE ends the search at the
        // first match. The balloon style keeps ordinary tool tips out, and null means none is
        // visible.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM parameter) -> BOOL {
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (IsWindowVisible(window) && std::wstring(name) == TOOLTIPS_CLASSW &&
                    (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON)) {
                    reinterpret_cast<Found*>(parameter)->window = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.window;
    }

    StyleDefTestDialog dialog{nppHost};
};

}  // namespace

TEST_F(StyleDefTest, ShowsAStylePaintsItAndDrawsTheSampleInIt) {
    // The values are background, foreground, bold and italics, in that order.
    dialog.showStyle({0x0000C0, 0xFFFF00, 1, 1});
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"0000C0");
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_FORE_EDIT), L"FFFF00");
    EXPECT_EQ(IsDlgButtonChecked(window(), IDC_STYLE_DEF_BOLD), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window(), IDC_STYLE_DEF_ITALICS), BST_CHECKED);
    EXPECT_TRUE(dialog.styleClean());
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_SAMPLE), dialog.model().state().sampleText());
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_BACK_SWATCH), 0x0000C0u);
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_FORE_SWATCH), 0xFFFF00u);
    const LOGFONTW font = sampleFont();
    EXPECT_STREQ(font.lfFaceName, L"Consolas");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfItalic);
    ScreenImage sample = Screenshot::capture(GetDlgItem(window(), IDC_STYLE_DEF_SAMPLE));
    // Asks only for some pixels of the exact colour, because font smoothing may blend the edges of
    // the letters with the background.
    EXPECT_GT(sample.count(0x0000C0), 0u) << "the sample's background";
    EXPECT_GT(sample.count(0xFFFF00), 0u) << "the sample's text";
    Screenshot::save(window(), L"style-def");
    setDarkMode(true);
    Screenshot::save(window(), L"style-def-dark");
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_BACK_SWATCH), 0x0000C0u) << "swatches keep their colour in dark mode";
    setDarkMode(false);

    // Unticking both returns the sample to normal weight without italics.
    dialog.buttonUpdates = 0;
    // CheckDlgButton changes the tick without notifying the parent, so it takes the click after it
    // to make the component read the box. With the counter reset after showStyle, the two clicks
    // account for the two updates.
    CheckDlgButton(window(), IDC_STYLE_DEF_BOLD, BST_UNCHECKED);
    PartsFixture::click(window(), IDC_STYLE_DEF_BOLD);
    CheckDlgButton(window(), IDC_STYLE_DEF_ITALICS, BST_UNCHECKED);
    PartsFixture::click(window(), IDC_STYLE_DEF_ITALICS);
    EXPECT_EQ(sampleFont().lfWeight, FW_NORMAL);
    EXPECT_FALSE(sampleFont().lfItalic);
    EXPECT_FALSE(dialog.styleClean());
    EXPECT_EQ(dialog.buttonUpdates, 2);

    const std::wstring before = text(window(), IDC_STYLE_DEF_SAMPLE);
    // Allows for a click that brings up the same text again: the loop ends at the first different
    // text and gives up after 20 clicks.
    for (int i = 0; i < 20 && text(window(), IDC_STYLE_DEF_SAMPLE) == before; ++i) clickStatic(IDC_STYLE_DEF_SAMPLE);
    EXPECT_NE(text(window(), IDC_STYLE_DEF_SAMPLE), before) << "a click on the sample shows another";
}

TEST_F(StyleDefTest, TypingFiltersKeysAndPastesWithTheBalloonTip) {
    dialog.showStyle({0x000000, 0xFFFFFF, 0, 0});
    HWND back = edit(true);
    // The edit already holds six digits, its limit, so they have to be selected for the first key
    // to replace them.
    SendMessageW(back, EM_SETSEL, 0, -1);
    for (wchar_t key : std::wstring(L"00c0G0")) SendMessageW(back, WM_CHAR, key, 1);
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"00c00") << "G refused, the rest typed";
    EXPECT_NE(visibleBalloon(), nullptr) << "the refused key shows the error balloon";
    Screenshot::save(window(), L"style-def-balloon");
    EXPECT_FALSE(dialog.styleClean());
    // Five digits are read as a plain number without filling up on the right: 00c00 is 0xC00, the
    // same as 000C00.
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_BACK_SWATCH), 0x00C00u);
    EXPECT_EQ(dialog.style(), (StyleValue{0x00C00, 0xFFFFFF, 0, 0}));

    SendMessageW(back, WM_CHAR, 0x16, 1);  // Ctrl+V as a typed character
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"00c00");

    // All seven are valid digits, so only the length can be the reason for refusal. The paste is
    // dropped whole: neither cut to 123456 nor allowed to delete the selected text.
    ASSERT_TRUE(setClipboard(L"1234567"));
    SendMessageW(back, EM_SETSEL, 0, -1);
    SendMessageW(back, WM_PASTE, 0, 0);
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"00c00") << "seven digits refused";
    // Six digits in mixed case pass; the edit keeps the spelling while the value is the same as
    // for ABC12F.
    ASSERT_TRUE(setClipboard(L"abc12F"));
    SendMessageW(back, EM_SETSEL, 0, -1);
    SendMessageW(back, WM_PASTE, 0, 0);
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"abc12F");
    EXPECT_EQ(dialog.style().back, 0xABC12F);

    SendMessageW(back, EM_SETSEL, 0, -1);
    // Backspace arrives as a character too, so the filter has to let it through; with everything
    // selected it empties the edit.
    SendMessageW(back, WM_CHAR, L'\b', 1);
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"");
    EXPECT_EQ(dialog.style().back, 0) << "an empty edit reads as 000000";
    EXPECT_EQ(SendMessageW(back, EM_GETLIMITTEXT, 0, 0), 6);
}

TEST_F(StyleDefTest, TheColourChooserOpensAtTheEditsColourAndCancelChangesNothing) {
    dialog.showStyle({0x336699, 0x000000, 0, 0});
    // Prepared first, because the click on the swatch returns only after the modal chooser has
    // closed.
    whenShown(L"Color", [](HWND chooser) { PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0); });
    clickStatic(IDC_STYLE_DEF_BACK_SWATCH);
    EXPECT_TRUE(answered()) << "the colour chooser opened";
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_BACK_EDIT), L"336699");
    EXPECT_TRUE(dialog.styleClean());
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_BACK_SWATCH), 0x336699u);

    // Red, green and blue typed into the chooser's fields, then OK.
    std::wstring startRed;
    whenShown(L"Color", [&](HWND chooser) {
        wchar_t red[16] = {};
        // Fields 706, 707 and 708 hold red, green and blue. The red value has to be read before it
        // is overwritten below.
        GetDlgItemTextW(chooser, 706, red, 16);
        startRed = red;
        SetDlgItemTextW(chooser, 706, L"255");
        SetDlgItemTextW(chooser, 707, L"128");
        SetDlgItemTextW(chooser, 708, L"0");
        PostMessageW(chooser, WM_COMMAND, IDOK, 0);
    });
    clickStatic(IDC_STYLE_DEF_FORE_SWATCH);
    EXPECT_TRUE(answered());
    EXPECT_EQ(startRed, L"0") << "the chooser starts at the edit's colour";
    // The edit shows blue, green, red, the byte order of a COLORREF: red 255 becomes the last pair
    // FF, green 128 the middle pair 80 and blue 0 the first pair 00.
    EXPECT_EQ(text(window(), IDC_STYLE_DEF_FORE_EDIT), L"0080FF");
    EXPECT_FALSE(dialog.styleClean());
    EXPECT_EQ(shownColour(IDC_STYLE_DEF_FORE_SWATCH), 0x0080FFu);
}
