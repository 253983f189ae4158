// The Viewer Theme Editor in the test host: opened from the panel's button and the menu, a
// style edited and saved (the file, the sample and the document change), the swatch column
// following the style list as it scrolls, the exchange round trip, and the discard question
// when the panel hides the editor.
#include <fstream>
#include <sstream>

#include "../../resources/EximFileTypeDialogIds.h"
#include "../../resources/StyleDefIds.h"
#include "../../resources/ThemeIds.h"
#include "PanelTestSupport.h"

namespace {

// Spectrum (two styles) and Long (40 styles, the background of style i is i * 0x010101).
std::string themesIni() {
    // The editor's expectations are taken from these values: Spectrum has few enough styles to
    // leave swatch rows empty, and Long has enough to make the style list scroll.
    std::ostringstream text;
    text << "[Base]\r\nThemes=Spectrum,Long\r\n\r\n"
         << "[Spectrum]\r\nCount=2\r\nEOL=F0F0F0 666666 01\r\nBFBI_00=DEDEFC 0B0B84 00\r\n"
         << "BFBI_01=DEFCDE 0A760A 00\r\n\r\n[Long]\r\nCount=40\r\nEOL=000000 FFFFFF 00\r\n";
    // Multiplying by 0x010101 repeats i in all three bytes: style 5 is 050505 and style 39 is
    // 272727. Each style has its own grey, so a swatch's colour tells which style its row shows.
    for (int i = 0; i < 40; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "BFBI_%02i=%06X 000000 00\r\n", i, i * 0x010101);
        text << line;
    }
    return text.str();
}

// Writes its own Themes.ini before the plug-in starts, then views the People document. The helpers
// work on the real controls, the file on disk and captured pixels.
class ThemeEditorTest : public PanelFixture {
protected:
    // Read by SetUp(), so a derived fixture has to set it in its constructor; a later change has
    // no effect.
    bool dark = false;

    void SetUp() override {
        if (dark) {
            // A host without the dark-mode service: the plug-in draws its windows dark itself,
            // which a screenshot shows.
            host.options().darkMode = true;
            host.options().minorVersion = 530;
        }
        const auto config = host.configFolder() / L"Tavrel";
        std::filesystem::create_directories(config);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before startPlugin(). Binary mode keeps the \r\n pairs as written.
        std::ofstream(config / L"Themes.ini", std::ios::binary) << themesIni();
        startPlugin();
        viewPeople();
    }
    std::filesystem::path themesFile() const { return host.configFolder() / L"Tavrel" / L"Themes.ini"; }
    // Binary mode again, so the text can be compared with \r\n included. A file that cannot be
    // opened gives an empty string.
    std::string themesText() const {
        std::ifstream in(themesFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    HWND openFromPanel() {
        click(IDC_VIZ_THEME_EDIT_BTN);
        return findDialog(L"Viewer Theme Editor");
    }
    // Replaces the whole text in one step; a single-line edit control reports this to its parent
    // with EN_CHANGE, as it does for typing.
    void type(HWND dialog, int id, const wchar_t* text) {
        SetDlgItemTextW(dialog, id, text);
        host.pump();
    }
    // The colour the dialog paints a static control with.
    std::uint32_t shownColour(HWND dialog, int id) {
        // Forces a repaint first, then takes the pixel in the middle, away from any border. A
        // failed capture gives 0xFFFFFFFF, which equals no 24-bit colour, not even the white
        // 0xFFFFFF.
        HWND control = GetDlgItem(dialog, id);
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        host.pump(20);
        ScreenImage image = Screenshot::capture(control);
        return image.width ? image.pixel(image.width / 2, image.height / 2) : 0xFFFFFFFFu;
    }
    // IsWindowVisible also looks at the parents, so this is false for every control while the
    // dialog itself is hidden.
    bool visible(HWND dialog, int id) const { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
};

}  // namespace

TEST_F(ThemeEditorTest, OpensFromThePanelAndTheMenuWithTheThemesOfTheFile) {
    EXPECT_TRUE(enabled(IDC_VIZ_THEME_EDIT_BTN));
    EXPECT_TRUE(host.isEnabled(2));
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(listEntries(dialog, IDC_THEME_LIST), (std::vector<std::wstring>{L"Spectrum", L"Long"}));
    // The marker style is listed last, after the numbered styles, although its EOL line comes
    // first in the file.
    EXPECT_EQ(listEntries(dialog, IDC_THEME_STYLE_LIST),
              (std::vector<std::wstring>{L"Style #00", L"Style #01", L"EOL Marker Style"}));
    wchar_t text[300] = {};
    GetDlgItemTextW(dialog, IDC_THEME_SAVE, text, 300);
    EXPECT_STREQ(text, L"&Save as Primary Themes File");
    GetDlgItemTextW(dialog, IDC_STYLE_DEF_BACK_EDIT, text, 300);
    EXPECT_STREQ(text, L"DEDEFC");
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH), 0xDEDEFCu);
    // Swatch ids are consecutive by row, so the base id plus 2 is the third row. Three list items
    // fill rows 0 to 2, and row 3 has to be hidden.
    EXPECT_EQ(shownColour(dialog, IDC_THEME_FORE_SWATCH + 2), 0x666666u) << "row 2: the marker style";
    EXPECT_FALSE(visible(dialog, IDC_THEME_BACK_SWATCH + 3));
    Screenshot::save(dialog, L"theme-editor");

    SendMessageW(dialog, WM_COMMAND, IDC_THEME_CLOSE, 0);
    host.pump();
    EXPECT_FALSE(IsWindowVisible(dialog));
    host.runCommand(2);
    host.pump();
    EXPECT_EQ(findDialog(L"Viewer Theme Editor"), dialog) << "one window, shown again by the menu";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Follows one colour through its three stages: typing changes only the sample, Accept brings it to
// the swatch and marks the file as unsaved, and Save writes it and restyles the document.
TEST_F(ThemeEditorTest, AnEditedStyleReachesTheSampleTheFileAndTheDocument) {
    const int firstStyle = document().styleAt(0);
    ASSERT_GE(firstStyle, 41);
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_STYLE_DEF_BACK_EDIT, L"0000C0");
    // Only some matching pixels are required, because the sample's text covers part of the
    // background.
    EXPECT_GT(Screenshot::capture(GetDlgItem(dialog, IDC_STYLE_DEF_SAMPLE)).count(0x0000C0), 0u)
        << "the sample takes the colour at once";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_THEME_LIST)))
        << "locked while the style is not accepted";
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, IDC_THEME_STYLE_ACCEPT, text, 64);
    EXPECT_STREQ(text, L"Accept*");
    click(dialog, IDC_THEME_STYLE_ACCEPT);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_THEME_LIST)));
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH), 0x0000C0u) << "the swatch row follows";
    GetDlgItemTextW(dialog, IDC_THEME_SAVE, text, 64);
    EXPECT_STREQ(text, L"&Save as Primary Themes File*");

    click(dialog, IDC_THEME_SAVE);
    // The search spans the section from its header, so it also proves that Count, the EOL line and
    // the text colour 0B0B84 were left alone.
    EXPECT_NE(
        themesText().find("[Spectrum]\r\nCount=2\r\nEOL=F0F0F0 666666 01\r\nBFBI_00=0000C0 0B0B84 00\r\n"),
        std::string::npos)
        << themesText();
    EXPECT_FALSE(std::filesystem::is_empty(host.configFolder() / L"Tavrel" / L"Backup")) << "a backup first";
    EXPECT_EQ(document().styleDefinition(document().styleAt(0)).back, 0x0000C0)
        << "the document is drawn again";
    GetDlgItemTextW(dialog, IDC_THEME_SAVE, text, 64);
    EXPECT_STREQ(text, L"&Save as Primary Themes File");
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

TEST_F(ThemeEditorTest, ARenamedThemeKeepsItsFileTypeAndDocument) {
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_THEME_LABEL_EDIT, L"Rainbow");
    click(dialog, IDC_THEME_ACCEPT);
    // The answer is queued before the click because the question comes up while Save is being
    // handled.
    MessageBoxHook::queueAnswers({IDYES});
    click(dialog, IDC_THEME_SAVE);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_NE(
        MessageBoxHook::records()[0].text.find(L"File type \"People\": \"Spectrum\" (renamed \"Rainbow\")"),
        std::wstring::npos);
    wchar_t value[64] = {};
    // The file type refers to its theme by name, so saving the rename has to update Viewer.ini as
    // well as the themes file.
    GetPrivateProfileStringW(L"FT001_PEOPLE", L"FileTheme", L"", value, 64,
                             (host.configFolder() / L"Tavrel" / L"Viewer.ini").c_str());
    EXPECT_STREQ(value, L"Rainbow");
    EXPECT_EQ(entries(panel(), IDC_VIZ_THEME_LIST).front(), L"Rainbow");
    EXPECT_EQ(document().styleDefinition(document().styleAt(0)).back, 0xDEDEFC)
        << "still drawn with the theme";
}

TEST_F(ThemeEditorTest, TheSwatchColumnFollowsTheStyleListAsItScrolls) {
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    pick(dialog, IDC_THEME_LIST, 1);
    // 40 numbered styles plus the marker style, which therefore has index 40.
    ASSERT_EQ(listEntries(dialog, IDC_THEME_STYLE_LIST).size(), 41u);
    HWND list = GetDlgItem(dialog, IDC_THEME_STYLE_LIST);
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH + 5), 0x050505u);

    // Each SB_LINEDOWN moves the list by one item, so two of them put style 2 in the first row.
    SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    host.pump();
    ASSERT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH), 0x020202u) << "scroll bar";

    // How far one wheel notch scrolls is a Windows user setting, so the test only requires
    // movement and works out the expected grey from the top index it reads back.
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    host.pump();
    const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 2);
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH), static_cast<std::uint32_t>(top * 0x010101))
        << "wheel";

    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_END, 0);
    host.pump();
    const int last = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(last, top);
    // Turns the marker's list index into a swatch row: with a top index of 30 it would be row 10.
    // The row below it has no item, so its swatch must be hidden.
    const int markerRow = 40 - last;
    EXPECT_EQ(shownColour(dialog, IDC_THEME_FORE_SWATCH + markerRow), 0xFFFFFFu) << "End key: the marker row";
    EXPECT_FALSE(visible(dialog, IDC_THEME_BACK_SWATCH + markerRow + 1));
    Screenshot::save(dialog, L"theme-editor-scrolled");

    // A click on a swatch selects the item of its row.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_THEME_BACK_SWATCH + 1, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_THEME_BACK_SWATCH + 1)));
    host.pump();
    wchar_t text[16] = {};
    GetDlgItemTextW(dialog, IDC_STYLE_DEF_BACK_EDIT, text, 16);
    wchar_t expected[16];
    // Row 1 holds the item after the top one. With a top index of 30 that is style 31, giving
    // 1F1F1F.
    std::swprintf(expected, 16, L"%06X", (last + 1) * 0x010101);
    EXPECT_STREQ(text, expected);
}

TEST_F(ThemeEditorTest, ExtractAndAppendRoundTrip) {
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    click(dialog, 9285);
    HWND exchange = findDialog(L"Extract Viewer Theme Data");
    ASSERT_NE(exchange, nullptr);
    wchar_t text[4096] = {};
    GetDlgItemTextW(exchange, IDC_EXIM_TEXT, text, 4096);
    const std::wstring extracted = text;
    // 21 characters cover exactly the header and the Count line: 10 + 2 for "[Spectrum]" and 7 + 2
    // for "Count=2", line ends included.
    EXPECT_EQ(extracted.substr(0, 21), L"[Spectrum]\r\nCount=2\r\n");
    SendMessageW(exchange, WM_COMMAND, IDC_EXIM_CLOSE_BTN, 0);
    host.pump();

    click(dialog, 9286);
    exchange = findDialog(L"Append Viewer Theme Data");
    ASSERT_NE(exchange, nullptr);
    // The extracted text goes back unchanged, so its name collides with the Spectrum already in
    // the list and forces the new name.
    SetDlgItemTextW(exchange, IDC_EXIM_TEXT, extracted.c_str());
    // Drops earlier records, so the count of one below belongs to the append alone.
    MessageBoxHook::clear();
    click(exchange, IDC_EXIM_APPEND_BTN);
    EXPECT_EQ(listEntries(dialog, IDC_THEME_LIST),
              (std::vector<std::wstring>{L"Spectrum", L"Long", L"Spectrum (2)"}));
    ASSERT_EQ(MessageBoxHook::records().size(), 1u) << "the newcomer's new name is said";
    EXPECT_NE(MessageBoxHook::records()[0].text.find(L"\"Spectrum\" as \"Spectrum (2)\""),
              std::wstring::npos);
    // Index 2 is the appended theme: it becomes the selected one.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_THEME_LIST, LB_GETCURSEL, 0, 0), 2);
}

// Command 0 toggles the panel. The first hide is answered No and the second Yes, with the panel
// shown again in between, so the same pending edit meets both answers.
TEST_F(ThemeEditorTest, HidingThePanelAsksBeforeDroppingEdits) {
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_THEME_LABEL_EDIT, L"Renamed");
    MessageBoxHook::queueAnswers({IDNO});
    host.runCommand(0);  // hides the panel
    host.pump();
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].text, L"Discard changes?");
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Viewer Theme Editor");
    EXPECT_TRUE(IsWindowVisible(dialog)) << "No keeps the editor and its edit";
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, IDC_THEME_LABEL_EDIT, text, 64);
    EXPECT_STREQ(text, L"Renamed");

    host.runCommand(0);  // the panel shown again
    host.pump();
    // The edit survived the first No, so hiding the panel again needs another queued answer.
    MessageBoxHook::queueAnswers({IDYES});
    host.runCommand(0);
    host.pump();
    EXPECT_FALSE(IsWindowVisible(dialog));
}

class ThemeEditorDarkTest : public ThemeEditorTest {
protected:
    // The constructor runs before SetUp(), in time for the host options to be set before the
    // plug-in starts.
    ThemeEditorDarkTest() { dark = true; }
};

TEST_F(ThemeEditorDarkTest, DrawnDarkWithTheSwatchesInTheirColours) {
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    // The same DEDEFC as in the light test: a swatch shows theme data, so dark drawing must not
    // alter it.
    EXPECT_EQ(shownColour(dialog, IDC_THEME_BACK_SWATCH), 0xDEDEFCu)
        << "swatches keep their colour in dark mode";
    Screenshot::save(dialog, L"theme-editor-dark");
}
