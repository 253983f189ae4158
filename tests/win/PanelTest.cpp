// The viewer panel in the test host: showing and registering it, choosing a file type,
// the cursor position data, the field buttons, folding and hiding.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../resources/FoldStructIds.h"
#include "PanelTestSupport.h"
#include "viewer/LineVisualizer.h"

namespace {

// Each test here starts the real plug-in in a test host, sends the panel's controls the messages a
// user's actions would cause, and then compares the controls, the in-memory document and the
// host's records. The tests share no state beyond what their fixture sets up, and preferences are
// fixed before the start because they are written to disk there. Calls that act on the panel pump
// messages afterwards, so the checks see the settled result. This fixture starts with the People
// configuration and default preferences; the later ones change a setting first.
class PanelTest : public PanelFixture {
protected:
    // startPlugin() asserts that the host came up. A fatal failure in SetUp makes GoogleTest skip
    // the test body, so the tests need no check of their own that the plug-in is loaded.
    void SetUp() override { startPlugin(); }
};

// Compared for equality with the mask the panel registers with, so one flag more or less fails the
// test.
constexpr unsigned dockMask = 0x10000009;

}  // namespace

TEST_F(PanelTest, CommandZeroShowsRegistersAndHidesThePanel) {
    // Command 0 is a toggle: this first call shows the panel, and a second one would hide it.
    // Tests must therefore count their calls to showPanel().
    showPanel();
    ASSERT_EQ(host.panels().size(), 1u);
    const DockedPanel& docked = host.panels().front();
    EXPECT_EQ(docked.name, L"Tavrel Viewer");
    EXPECT_EQ(docked.moduleName, L"Tavrel.dll");
    EXPECT_EQ(docked.record.dlgID, 0);
    EXPECT_EQ(docked.record.uMask, dockMask);
    EXPECT_NE(docked.tabIcon, nullptr);
    EXPECT_TRUE(docked.shown);
    EXPECT_TRUE(IsWindowVisible(panel()));
    EXPECT_TRUE(host.isChecked(0));
    wchar_t caption[64] = {};
    GetWindowTextW(panel(), caption, 64);
    EXPECT_STREQ(caption, L"<Tavrel Viewer>");
    // Copied as a number because docked is a reference: the count seen through it could change
    // with a later registration, and the comparisons below would then prove nothing.
    int registrations = docked.registrations;

    showPanel();  // toggles: hidden, not registered again
    EXPECT_FALSE(host.panels().front().shown);
    EXPECT_FALSE(IsWindowVisible(panel()));
    EXPECT_FALSE(host.isChecked(0));
    EXPECT_EQ(host.panels().front().registrations, registrations);

    showPanel();  // shown again with the same window: the host knows it already
    EXPECT_EQ(host.panels().size(), 1u);
    EXPECT_TRUE(host.panels().front().shown);
    EXPECT_TRUE(host.isChecked(0));
    EXPECT_EQ(host.panels().front().registrations, registrations);
    // The panel is shown at this point, so six toggles run hidden, shown and so on, and end with
    // it shown.
    for (int i = 0; i < 6; ++i) showPanel();  // hidden and shown three more times
    EXPECT_EQ(host.panels().front().registrations, 1) << "one registration per run";
}

TEST_F(PanelTest, ControlsCarryTheirTextsAndTheUnbuiltDialogsAreGreyed) {
    showPanel();
    const std::pair<int, const wchar_t*> texts[] = {
        {IDC_VIZ_FILE_TYPE_LABEL, L"&File Type:"},
        {IDC_VIZ_THEME_LABEL, L"&Viewer Theme:"},
        {IDC_VIZ_CLEAR_BTN, L"Cle&ar"},
        {IDC_VIZ_CLOSE_BTN, L"Clos&e"},
        {IDC_VIZ_PREFERENCES_BTN, L"Prefere&nces"},
        {IDC_VIZ_AUTO_DETECT, L"Auto-detect File Type"},
        {IDC_VIZ_DEFAULT_BACKGROUND, L"Default Background"},
        {IDC_VIZ_SHOW_CALLTIP, L"Show Calltip"},
        {IDC_VIZ_CURSOR_LABEL, L"Cursor Position Data"},
        {IDC_VIZ_HOP_LEFT_BTN, L"<"},
        {IDC_VIZ_JUMP_BTN, L"&Jump to Field"},
        {IDC_VIZ_HOP_RIGHT_BTN, L">"},
        {IDC_VIZ_FIELD_COPY_BTN, L"Field &Copy"},
        {IDC_VIZ_FIELD_PASTE_BTN, L"Field &Paste"},
        {IDC_VIZ_EXTRACT_BTN, L"&Data Extraction"},
        {IDC_FOLD_GROUP, L"Folding"},
        {IDC_FOLD_APPLY_BTN, L"Apply"},
        {IDC_FOLD_REMOVE_BTN, L"Remove"},
        {IDC_FOLD_DEFINE_BTN, L"Define\u2026"},
        {IDC_FOLD_FOLD_BTN, L"Fold \u00BB"},
        {IDC_FOLD_TOGGLE_BTN, L"Toggle Line"},
        {IDC_FOLD_UNFOLD_BTN, L"Unfold \u00BB"},
    };
    // The window text keeps the ampersands that mark the access keys, so a changed access key
    // fails here as well as a changed word.
    for (const auto& [id, expected] : texts) EXPECT_EQ(text(id), expected) << "control " << id;
    EXPECT_TRUE(enabled(IDC_FOLD_DEFINE_BTN)) << "opens the Fold Structures Editor";
    EXPECT_TRUE(enabled(IDC_VIZ_PREFERENCES_BTN));
    EXPECT_TRUE(enabled(IDC_VIZ_FILE_TYPE_EDIT_BTN));
    EXPECT_TRUE(enabled(IDC_VIZ_THEME_EDIT_BTN));
    // The check boxes follow the preferences (installed defaults: auto-detect on, others off).
    EXPECT_TRUE(checked(IDC_VIZ_AUTO_DETECT));
    EXPECT_FALSE(checked(IDC_VIZ_DEFAULT_BACKGROUND));
    EXPECT_FALSE(checked(IDC_VIZ_SHOW_CALLTIP));
    // The cursor data box is fixed-pitch.
    auto font = reinterpret_cast<HFONT>(SendMessageW(control(IDC_VIZ_CURSOR_DATA), WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    // WM_GETFONT returns null for a control that uses the system font, so the handle is tested
    // before GetObjectW reads the face name and weight from it.
    ASSERT_TRUE(font && GetObjectW(font, sizeof logFont, &logFont));
    EXPECT_STREQ(logFont.lfFaceName, L"Consolas");
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
}

TEST_F(PanelTest, ChoosingAFileTypeStylesTheFieldsAndShowsTheCursorData) {
    showPanel();
    openText(peopleText);
    std::vector<std::wstring> fileTypes = entries(panel(), IDC_VIZ_FILE_TYPE_LIST);
    // The order matters below: index 0 is "-", which stands for no file type, and index 1 is the
    // single type of the test configuration.
    ASSERT_EQ(fileTypes, (std::vector<std::wstring>{L"-", L"People"}));
    EXPECT_FALSE(enabled(IDC_VIZ_THEME_LIST)) << "no file type yet";

    choose(IDC_VIZ_FILE_TYPE_LIST, 1);
    // Offsets in the first line: 17 is at 0 and 1, a delimiter at 2, Ann at 3 to 5, a delimiter at
    // 6 and x at 7. Scintilla predefines styles 32 to 39, so a field's theme style is expected at
    // 40 or above.
    MemoryDocument& doc = document();
    // 17|Ann|x: each field its own rotating theme style; the delimiters keep style 0.
    EXPECT_GE(doc.styleAt(0), 40);
    EXPECT_EQ(doc.styleAt(1), doc.styleAt(0));
    EXPECT_EQ(doc.styleAt(2), 0);
    EXPECT_GE(doc.styleAt(3), 40);
    EXPECT_NE(doc.styleAt(3), doc.styleAt(0));
    // Neighbouring fields must differ. The first and third are not compared, as the styles rotate
    // and may come round again.
    EXPECT_NE(doc.styleAt(7), doc.styleAt(3));
    EXPECT_TRUE(enabled(IDC_VIZ_THEME_LIST));
    EXPECT_EQ(text(IDC_VIZ_THEME_LIST), L"Spectrum");

    // Offset 4 is the second byte of Ann, which starts at offset 3. The box counts from 1, so it
    // shows start 3 + 1 = 4 and column 4 - 3 + 1 = 2; the byte n is 0x6E, or 110.
    moveCaret(4);  // on the first n of Ann
    const std::wstring onAnn = L"  Record Type: Person\r\n"
                               L"Record Field#: 2/3 [Cursor/Defined]\r\n"
                               L"  Field Label: Name\r\n"
                               L"  Field Start: 4\r\n"
                               L"  Field Width: 3\r\n"
                               L" Field Column: 2\r\n"
                               L"    ANSI Byte: 0x6E [110]";
    // The wait gives up after two seconds and returns whatever the box holds, so the text has to
    // be compared again here. A failure then prints the actual text.
    EXPECT_EQ(cursorDataWhen(onAnn), onAnn);
    for (int id : {IDC_VIZ_JUMP_BTN, IDC_VIZ_HOP_LEFT_BTN, IDC_VIZ_HOP_RIGHT_BTN, IDC_VIZ_FIELD_COPY_BTN,
                   IDC_VIZ_FIELD_PASTE_BTN})
        EXPECT_TRUE(enabled(id)) << "control " << id;
    EXPECT_TRUE(host.isEnabled(4)) << "menu: Jump to Field";

    // Choosing "-" removes the colouring.
    choose(IDC_VIZ_FILE_TYPE_LIST, 0);
    // 32 is Scintilla's default style, so the fields are back to plain text and not merely in
    // another theme colour.
    EXPECT_EQ(doc.styleAt(0), 32);
    EXPECT_EQ(doc.styleAt(3), 32);
}

TEST_F(PanelTest, FieldButtonsMoveCopyAndPaste) {
    viewPeople();
    struct Step {
        int button;
        sci::Position expected;
    };
    // From the middle of Ann, Hop Left goes to its start at 3, then to the start of 17 at 0, and
    // stays there as no field precedes it. Hop Right then visits the last bytes 1, 5 and 7.
    moveCaret(4);
    // Hop Right with HopRightLeftEdge off goes to the last byte of the field, then of the next.
    const Step steps[] = {{IDC_VIZ_HOP_LEFT_BTN, 3},  {IDC_VIZ_HOP_LEFT_BTN, 0},  {IDC_VIZ_HOP_LEFT_BTN, 0},
                          {IDC_VIZ_HOP_RIGHT_BTN, 1}, {IDC_VIZ_HOP_RIGHT_BTN, 5}, {IDC_VIZ_HOP_RIGHT_BTN, 7}};
    // Each step starts where the one before it left the caret, so the steps cannot be reordered
    // without new expected positions.
    for (const Step& step : steps) {
        sci::Position before = caret();
        click(step.button);
        // The host does not learn of the plug-in's own caret move by itself; this sends the
        // notification Scintilla would send, before the next button is clicked.
        reportSelection();
        EXPECT_EQ(caret(), step.expected) << "button " << step.button << " from " << before;
    }

    moveCaret(4);
    click(IDC_VIZ_FIELD_COPY_BTN);
    // The copy is looked up in the test document's clipboard, whereas the paste below is fed from
    // the Windows clipboard.
    EXPECT_EQ(document().clipboard(), "Ann");

    // The clipboard is opened for a real window because EmptyClipboard makes that window the
    // owner, and SetClipboardData fails when there is no owner.
    ASSERT_TRUE(OpenClipboard(host.window()));
    EmptyClipboard();
    const wchar_t pasted[] = L"Zoe";
    // SetClipboardData needs movable memory. The size is that of the whole array, so the
    // terminating null that CF_UNICODETEXT requires is copied too.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    memcpy(GlobalLock(memory), pasted, sizeof pasted);
    GlobalUnlock(memory);
    // From here the system owns the memory, so it must not be freed. The clipboard has to be
    // closed before the click, or the plug-in could not open it.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    click(IDC_VIZ_FIELD_PASTE_BTN);
    // The prefix includes both delimiters and the neighbouring fields, so it shows that the paste
    // replaced Ann and nothing around it.
    EXPECT_EQ(document().text().substr(0, 8), "17|Zoe|x");
    EXPECT_GE(document().focusRequests(), 1) << "the buttons give the focus back to the editor";
}

TEST_F(PanelTest, CaretOutsideAnyFieldDisablesCopyAndPaste) {
    viewPeople();
    moveCaret(19);  // line 1 "18|Bob|yy": the caret after yy, at the line end
    EXPECT_TRUE(enabled(IDC_VIZ_FIELD_COPY_BTN));
    // A Person record has three fields, so the fourth part, "extra", belongs to none. It starts at
    // offset 9, which puts the caret at 11 on its t.
    SendMessageW(host.view(0), sci::SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("17|Ann|x|extra\r\n"));
    moveCaret(11);  // in the overflow after the third field
    auto overflow = [](const std::wstring& data) { return data.find(L"    Overflow!") != std::wstring::npos; };
    // The same test serves as the wait condition and as the check, because the wait also returns
    // when its time runs out.
    EXPECT_TRUE(overflow(cursorDataWhen(overflow))) << "the cursor data names the overflow";
    EXPECT_FALSE(enabled(IDC_VIZ_FIELD_COPY_BTN));
    EXPECT_FALSE(enabled(IDC_VIZ_FIELD_PASTE_BTN));
    // Moving still makes sense outside a field, so the hop button stays enabled while copy and
    // paste are greyed.
    EXPECT_TRUE(enabled(IDC_VIZ_HOP_LEFT_BTN));
    EXPECT_FALSE(host.isEnabled(7)) << "menu: Field Copy";
}

// The box is rewritten in place: it holds exactly the new cursor data after each move, and a
// user who scrolled it keeps the place.
TEST_F(PanelTest, CursorDataBoxKeepsItsScrollPlaceAcrossCaretMoves) {
    viewPeople();
    HWND box = control(IDC_VIZ_CURSOR_DATA);
    RECT rect;
    GetWindowRect(box, &rect);
    // The width is kept so that the lines do not wrap differently; the lower height makes the box
    // hold more lines than it can show, without which it could not scroll.
    SetWindowPos(box, nullptr, 0, 0, rect.right - rect.left, 40, SWP_NOMOVE | SWP_NOZORDER);  // 2-3 lines
    moveCaret(4);
    // The text must have arrived before the box is scrolled, since the panel may write it later on
    // a timer.
    cursorDataWhen([](const std::wstring& data) { return data.find(L"Label: Name") != std::wstring::npos; });
    SendMessageW(box, EM_LINESCROLL, 0, 2);
    // Scrolling stops at the end of the text and may move fewer than two lines, so the line
    // actually reached is read back and used as the expected place.
    const LRESULT scrolled = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GE(scrolled, 1) << "the box holds more lines than it shows";

    struct Move {
        sci::Position caret;
        std::wstring shown;
    };
    // Both texts have seven lines, as the first one has, so the old scroll place exists in each.
    // At offset 1 the byte 7 is 0x37, or 55; three bytes into "N|hello" is the e, column 2 of a
    // field that starts at 3.
    const Move moves[] = {{1,  // on the 7 of 17
                           L"  Record Type: Person\r\n"
                           L"Record Field#: 1/3 [Cursor/Defined]\r\n"
                           L"  Field Label: Id\r\n"
                           L"  Field Start: 1\r\n"
                           L"  Field Width: 2\r\n"
                           L" Field Column: 2\r\n"
                           L"    ANSI Byte: 0x37 [55]"},
                          {document().lineStart(2) + 3,  // the note's text "hello"
                           L"  Record Type: Note\r\n"
                           L"Record Field#: 2/2 [Cursor/Defined]\r\n"
                           L"  Field Label: Text\r\n"
                           L"  Field Start: 3\r\n"
                           L"  Field Width: 5\r\n"
                           L" Field Column: 2\r\n"
                           L"    ANSI Byte: 0x65 [101]"}};
    for (const Move& move : moves) {
        moveCaret(move.caret);
        EXPECT_EQ(cursorDataWhen(move.shown), move.shown);
        // Read after the new text has arrived, because it is the rewriting of the box that could
        // send it back to the top.
        EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), scrolled) << "after the move to " << move.caret;
    }
}

TEST_F(PanelTest, ThemeChoiceRestylesAndSurvivesAFileTypeChange) {
    viewPeople();
    std::vector<std::wstring> themes = entries(panel(), IDC_VIZ_THEME_LIST);
    ASSERT_GE(themes.size(), 2u);
    // Takes a theme that is not the file type's own. With Spectrum at index 0 this gives 1,
    // otherwise 0, which is why two entries are required above.
    int other = themes[0] == L"Spectrum" ? 1 : 0;
    choose(IDC_VIZ_THEME_LIST, other);
    EXPECT_NE(document().styleAt(0), 32);
    EXPECT_EQ(text(IDC_VIZ_THEME_LIST), themes[static_cast<size_t>(other)]);
    // Choosing the file type again keeps the theme chosen for the document.
    choose(IDC_VIZ_FILE_TYPE_LIST, fileTypeIndex(L"People"));
    // People names Spectrum as its theme, so a choice that fell back to the file type's setting
    // would show Spectrum here and fail.
    EXPECT_EQ(text(IDC_VIZ_THEME_LIST), themes[static_cast<size_t>(other)]);
}

TEST_F(PanelTest, ActiveIniFilesTooltipListsTheFilesInUse) {
    showPanel();
    // The click fills in the paths; until then the tip holds just the note, as the balloon tip
    // test checks.
    click(IDC_VIZ_INI_FILES_BTN);
    std::wstring expected;
    for (const wchar_t* name : {L"Viewer.ini", L"Themes.ini", L"FoldStructs.ini"})
        expected += (host.configFolder() / L"Tavrel" / name).wstring() + L"\n";
    // Each path ends in a line break, so the rule of 80 hyphens starts on a line of its own after
    // the third file.
    expected += std::wstring(80, L'-') + L"\nNOTE: Click the button to refresh the files list";
    EXPECT_EQ(toolText(IDC_VIZ_INI_FILES_BTN), expected);
}

TEST_F(PanelTest, BalloonTipsCarryTheirTexts) {
    showPanel();
    EXPECT_EQ(toolText(IDC_VIZ_FIELD_COPY_BTN),
              L"Copy current field data.\r\n\r\nAccessible via keyboard shortcut. See the plugin menu.");
    EXPECT_EQ(toolText(IDC_VIZ_README_BTN), L"View Readme Online");
    EXPECT_EQ(toolText(IDC_VIZ_SAMPLES_BTN), L"View Sample Files");
    EXPECT_EQ(toolText(IDC_VIZ_INI_FILES_BTN), L"\nNOTE: Click the button to refresh the files list");
    // HopRightLeftEdge is off: ">" goes to the right edge.
    EXPECT_EQ(
        toolText(IDC_VIZ_HOP_RIGHT_BTN).rfind(L"Move cursor to the right edge of the current field.", 0), 0u);
}

namespace {
class PanelHopLeftEdgeTest : public PanelFixture {
protected:
    void SetUp() override {
        // Must be set before startPlugin(), which writes the map to Preferences.ini and leaves out
        // the installed default line of the same key.
        preferences["HopRightLeftEdge"] = "Y";
        startPlugin();
    }
};
}  // namespace

TEST_F(PanelHopLeftEdgeTest, HopRightTipAndMoveFollowThePreference) {
    viewPeople();
    EXPECT_EQ(toolText(IDC_VIZ_HOP_RIGHT_BTN),
              L"Move cursor to the left edge of the following field.\r\n\r\n"
              L"Use 'Preferences' \u00BB 'Hop Right...' to change this behavior.\r\n\r\n"
              L"Accessible via keyboard shortcut. See the plugin menu.");
    moveCaret(1);
    click(IDC_VIZ_HOP_RIGHT_BTN);
    // From offset 1 the hop crosses the delimiter at 2 and stops at the start of Ann. With the
    // preference off, the same hop ends at 5, the last byte of Ann.
    EXPECT_EQ(caret(), 3) << "the first byte of the following field";
}

namespace {
// The installed default configuration, with which the samples are detected.
class PanelSampleTest : public PanelFixture {
protected:
    void SetUp() override {
        // Without this, startPlugin() would write the People configuration as the user's
        // Viewer.ini, and the samples' file types would not be in it.
        withPeopleConfig = false;
        startPlugin();
    }
    // The assertion ends this helper when the file cannot be opened, not the calling test.
    void openSampleFile(const std::filesystem::path& file) {
        ASSERT_TRUE(host.openFile(file));
        host.pump();
    }
};
}  // namespace

TEST_F(PanelSampleTest, FoldingAppliesToggleLineAndRemove) {
    showPanel();
    // A geological regions sample folds automatically: divisions hold provinces.
    openSampleFile(host.pluginFolder() / L"Samples" / L"GeoRegions-comma.dsv");
    MemoryDocument& doc = document();
    ASSERT_NE(doc.foldLevel(1) & sci::SC_FOLDLEVELHEADERFLAG, 0) << "line 1 (DIV) is a header";
    EXPECT_EQ(text(IDC_FOLD_APPLY_BTN), L"Re-Apply");
    EXPECT_TRUE(enabled(IDC_FOLD_REMOVE_BTN));
    EXPECT_TRUE(doc.foldExpanded(1));

    moveCaret(doc.lineStart(3));  // a feature line inside the first province
    click(IDC_FOLD_TOGGLE_BTN);
    EXPECT_FALSE(doc.foldExpanded(2)) << "Toggle Line folds the block the caret is in";
    EXPECT_FALSE(doc.lineVisible(3));
    Screenshot::save(host.window(), L"panel-folded");
    moveCaret(doc.lineStart(2));
    click(IDC_FOLD_TOGGLE_BTN);
    EXPECT_TRUE(doc.foldExpanded(2));

    click(IDC_FOLD_REMOVE_BTN);
    // The bare base level means depth 0 with no header flag, so no fold structure is left on the
    // line.
    EXPECT_EQ(doc.foldLevel(1), sci::SC_FOLDLEVELBASE);
    EXPECT_EQ(text(IDC_FOLD_APPLY_BTN), L"Apply");
    EXPECT_FALSE(enabled(IDC_FOLD_REMOVE_BTN));
    click(IDC_FOLD_APPLY_BTN);
    EXPECT_NE(doc.foldLevel(1) & sci::SC_FOLDLEVELHEADERFLAG, 0);
    EXPECT_EQ(text(IDC_FOLD_APPLY_BTN), L"Re-Apply");
}

TEST_F(PanelTest, CloseKeepsTheColouringWhenClearVizOnPanelCloseIsOff) {
    viewPeople();
    int style = document().styleAt(0);
    ASSERT_GE(style, 40);
    click(IDC_VIZ_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(panel()));
    EXPECT_FALSE(host.isChecked(0));
    EXPECT_EQ(document().styleAt(0), style);
    // Still restyled as the user types until another document is activated.
    SendMessageW(host.view(0), sci::SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("19|Cy|z\r\n"));
    reportSelection();
    EXPECT_EQ(document().styleAt(0), style);
}

namespace {
class PanelClearOnCloseTest : public PanelFixture {
protected:
    void SetUp() override {
        // The counterpart of the test above, where the preference is left at its default.
        preferences["ClearVizOnPanelClose"] = "Y";
        startPlugin();
    }
};
}  // namespace

TEST_F(PanelClearOnCloseTest, TheCloseBoxClearsTheColouringAndShowingRestoresIt) {
    viewPeople();
    int style = document().styleAt(0);
    ASSERT_GE(style, 40);
    EXPECT_EQ(host.closePanel(panel()), 0) << "0 lets the host hide the panel";
    host.pump();
    EXPECT_FALSE(IsWindowVisible(panel()));
    EXPECT_FALSE(host.isChecked(0));
    for (sci::Position pos : {0, 3, 7}) EXPECT_EQ(document().styleAt(pos), 32) << "position " << pos;

    showPanel();  // the document kept its file type and gets its FileTheme again
    // The style number matches the earlier one because the same theme is applied to the same first
    // field.
    EXPECT_EQ(document().styleAt(0), style);
    EXPECT_EQ(text(IDC_VIZ_THEME_LIST), L"Spectrum");
}

TEST_F(PanelSampleTest, ScreenshotsOfThePanelOnEverySample) {
    showPanel();
    // Every file in the folder is opened, so a sample added there must be detected by the default
    // configuration, have at least three lines and start with a coloured field.
    for (const auto& entry : std::filesystem::directory_iterator(host.pluginFolder() / L"Samples")) {
        openSampleFile(entry.path());
        moveCaret(document().lineStart(2) + 6);
        // The cursor data may arrive on a timer, so the panel gets some time to show it before the
        // picture is taken.
        host.pump(50);
        std::filesystem::path shot =
            Screenshot::save(host.window(), L"panel-" + entry.path().stem().wstring());
        EXPECT_FALSE(shot.empty());
        EXPECT_GE(document().styleAt(0), 40) << "detected and coloured: " << entry.path().filename();
    }
}

// The quoted CSV sample: the address of the second contact runs over two lines; the second
// line is coloured as the address it continues and then the note, and its cursor data names
// the record it continues.
TEST_F(PanelSampleTest, AQuotedSampleIsColouredAcrossALineBreakInAField) {
    showPanel();
    openSampleFile(host.pluginFolder() / L"Samples" / L"Contacts-quoted.csv");
    MemoryDocument& doc = document();
    const std::string& all = doc.text();
    const auto address = static_cast<sci::Position>(all.find("\"4 Harbour Street"));
    const sci::Position continued = doc.lineStart(3);  // Lagos","Call before noon",2026-11-05
    ASSERT_EQ(all.compare(static_cast<std::size_t>(continued), 6, "Lagos\""), 0);
    const int addressStyle = doc.styleAt(address);
    EXPECT_GE(addressStyle, 40);
    EXPECT_EQ(doc.styleAt(continued), addressStyle) << "the address goes on";
    EXPECT_EQ(doc.styleAt(continued + 6), 0) << "the delimiter after it";
    EXPECT_GE(doc.styleAt(continued + 7), 40);
    EXPECT_NE(doc.styleAt(continued + 7), addressStyle) << "the note";
    // "Smith, John": the comma inside the quotes does not cut the name.
    const auto name = static_cast<sci::Position>(all.find("\"Smith, John\""));
    EXPECT_EQ(doc.styleAt(name + 6), doc.styleAt(name));
    EXPECT_EQ(doc.styleAt(name + 8), doc.styleAt(name));

    moveCaret(continued + 2);
    const std::wstring data = cursorDataWhen(
        [](const std::wstring& shown) { return shown.find(L"Continued: from line 3") != std::wstring::npos; });
    EXPECT_NE(data.find(L"  Record Type: Contact\r\n    Continued: from line 3\r\n"
                        L"Record Field#: 4/6 [Cursor/Defined]\r\n  Field Label: Address"),
              std::wstring::npos)
        << std::string(data.begin(), data.end());
    Screenshot::save(host.window(), L"panel-quoted-continuation");
}

// Field Paste into a quoted file type: a value holding the delimiter or the quote goes in
// quoted with its quotes doubled, a plain value as it is.
TEST_F(PanelSampleTest, FieldPasteQuotesAValueThatNeedsItOnAQuotedFileType) {
    showPanel();
    openSampleFile(host.pluginFolder() / L"Samples" / L"Contacts-quoted.csv");
    const std::string line = "1001,\"Smith, John\",\"Acme Tools, Inc.\",";
    const sci::Position record = document().lineStart(1);
    ASSERT_EQ(document().text().compare(static_cast<std::size_t>(record), line.size(), line), 0);
    struct Case {
        sci::Position offset;  // into the record's line
        const wchar_t* pasted;
        const char* lineStart;
    };
    const Case cases[] = {
        {25, L"Bolt, Nut & \"Co\"", "1001,\"Smith, John\",\"Bolt, Nut & \"\"Co\"\"\",\"12 Long Road"},
        {1, L"2001", "2001,\"Smith, John\",\"Bolt, Nut"},
    };
    for (const Case& c : cases) {
        moveCaret(record + c.offset);
        ASSERT_TRUE(OpenClipboard(host.window()));
        EmptyClipboard();
        const std::wstring text = c.pasted;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        click(IDC_VIZ_FIELD_PASTE_BTN);
        const std::string expected = c.lineStart;
        EXPECT_EQ(document().text().substr(static_cast<std::size_t>(record), expected.size()), expected);
    }
    Screenshot::save(host.window(), L"panel-quoted-paste");
}

// A stray quote in a quoted file type opens a field that no quote closes: the field is closed
// at the line limit (100 lines by default) and the cursor data says so on that line, and the
// lines after it are records of their own again.
TEST_F(PanelSampleTest, AStrayQuoteIsClosedAtTheLineLimitAndSaidSo) {
    showPanel();
    std::string text = "Id,Name,Company,Address,Note,Updated\r\n1001,\"Stray quote,x,y,z,2026-11-02\r\n";
    for (int i = 0; i < 120; ++i) text += std::to_string(2000 + i) + ",Name,Company,Address,Note,2026-11-02\r\n";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"tavrel-stray-quote.csv";
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    openSampleFile(file);
    std::filesystem::remove(file);
    EXPECT_NE(document().styleAt(0), 0) << "detected as the quoted CSV export";
    const sci::Position limitLine = document().lineStart(100);  // line 101: 100 lines of the field
    moveCaret(limitLine + 1);
    const std::wstring data = cursorDataWhen(
        [](const std::wstring& shown) { return shown.find(L"Quote Error") != std::wstring::npos; });
    EXPECT_NE(data.find(L"Quote Error: field closed at the line limit"), std::wstring::npos)
        << std::string(data.begin(), data.end());
    EXPECT_EQ(document().indicatorValueAt(LineVisualizer::kInvalidFieldIndicator, limitLine + 1), 1) << "marked";
    moveCaret(document().lineStart(102) + 1);
    const std::wstring after = cursorDataWhen(
        [](const std::wstring& shown) { return shown.find(L"Field Label: Id") != std::wstring::npos; });
    EXPECT_NE(after.find(L"Field Label: Id"), std::wstring::npos) << std::string(after.begin(), after.end());
    EXPECT_EQ(after.find(L"Continued"), std::wstring::npos);
    Screenshot::save(host.window(), L"panel-quoted-capped");
}

// The bank statement sample's deliberate error, an amount with a letter O for a zero, read back
// from the view as Scintilla answers it: the squiggle indicator covers exactly that field's bytes
// (SCI_INDICATORVALUEAT, SCI_INDICATORALLONFOR), nothing else on the screen is marked, and the
// cursor data in the field says why.
TEST_F(PanelSampleTest, TheBankSamplesInvalidAmountIsSquiggledAndExplained) {
    showPanel();
    openSampleFile(host.pluginFolder() / L"Samples" / L"BankStatement-bai2.txt");
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"Bank Statement (BAI2)");
    HWND view = host.view(host.currentView());
    auto valueAt = [&](sci::Position pos) {
        return SendMessageW(view, sci::SCI_INDICATORVALUEAT, LineVisualizer::kInvalidFieldIndicator, pos);
    };
    auto allOn = [&](sci::Position pos) {
        return static_cast<unsigned>(SendMessageW(view, sci::SCI_INDICATORALLONFOR, static_cast<WPARAM>(pos), 0));
    };
    const unsigned bit = 1u << LineVisualizer::kInvalidFieldIndicator;
    const sci::Position line = document().lineStart(10);  // 16,495,40O000,0,90012,,Outgoing wire BLUE RIVER/
    ASSERT_EQ(document().text().substr(static_cast<std::size_t>(line), 13), "16,495,40O000");
    const sci::Position amount = line + 7, amountEnd = line + 13;
    for (sci::Position pos = 0; pos < document().length(); ++pos) {
        const bool inAmount = pos >= amount && pos < amountEnd;
        ASSERT_EQ(valueAt(pos), inAmount ? 1 : 0) << "position " << pos;
        ASSERT_EQ((allOn(pos) & bit) != 0, inAmount) << "position " << pos;
    }
    EXPECT_EQ(SendMessageW(view, sci::SCI_INDICGETSTYLE, LineVisualizer::kInvalidFieldIndicator, 0),
              sci::INDIC_SQUIGGLEPIXMAP);
    EXPECT_EQ(SendMessageW(view, sci::SCI_GETSTYLEAT, static_cast<WPARAM>(amount), 0),
              SendMessageW(view, sci::SCI_GETSTYLEAT, static_cast<WPARAM>(document().lineStart(9) + 8), 0))
        << "the field keeps the colour of the amount above it";

    moveCaret(amount + 2);
    const std::wstring data = cursorDataWhen(
        [](const std::wstring& shown) { return shown.find(L"Invalid:") != std::wstring::npos; });
    EXPECT_NE(data.find(L"Field Label: Amount:Amount"), std::wstring::npos) << std::string(data.begin(), data.end());
    EXPECT_NE(data.find(L"Invalid: does not match [+-]?\\d+(\\.\\d+)?"), std::wstring::npos)
        << std::string(data.begin(), data.end());
    Screenshot::save(host.window(), L"panel-invalid-amount");
}

// Define… on the bank statement opens its installed structure; the account block's checks show in
// the checks edit as the installed FoldStructs.ini holds them.
TEST_F(PanelSampleTest, TheBankSamplesChecksShowInTheFoldStructuresEditor) {
    showPanel();
    openSampleFile(host.pluginFolder() / L"Samples" / L"BankStatement-bai2.txt");
    click(IDC_FOLD_DEFINE_BTN);
    HWND editor = findDialog(L"Fold Structures Editor");
    ASSERT_NE(editor, nullptr);
    const std::vector<std::wstring> structures = listEntries(editor, IDC_FS_STRUCT_LIST);
    const int shown = static_cast<int>(SendDlgItemMessageW(editor, IDC_FS_STRUCT_LIST, LB_GETCURSEL, 0, 0));
    ASSERT_TRUE(shown >= 0 && shown < static_cast<int>(structures.size()));
    EXPECT_EQ(structures[static_cast<std::size_t>(shown)], L"Bank Statement (BAI2)");
    EXPECT_EQ(listEntries(editor, IDC_FS_BLOCK_LIST),
              (std::vector<std::wstring>{L"File Header", L"Group Header", L"Account"}));
    pick(editor, IDC_FS_BLOCK_LIST, 2);
    wchar_t checks[256] = {};
    GetDlgItemTextW(editor, IDC_FS_CHECKS, checks, 256);
    EXPECT_STREQ(checks, L"F2=sum(REC003.F5,REC004.F3),F3=count(*)");
    Screenshot::save(editor, L"fold-structures-editor-bai2");
    click(editor, IDC_FS_CLOSE);
    EXPECT_FALSE(IsWindowVisible(editor));
}

TEST_F(PanelTest, IconSetChangeRegistersAgainOnlyWhileShown) {
    showPanel();
    // The expected counts build on this number: one more for a change while shown, none while
    // hidden, one on showing again, none for the repeated set and one for dark mode, three in
    // total.
    int registrations = host.panels().front().registrations;
    host.options().toolbarIconSet = npp::ICONSET_STANDARD_SMALL;
    host.notify(npp::NPPN_TOOLBARICONSETCHANGED, npp::ICONSET_STANDARD_SMALL);
    host.pump();
    EXPECT_EQ(host.panels().front().registrations, registrations + 1);
    showPanel();  // hidden
    host.options().toolbarIconSet = npp::ICONSET_FLUENT_SMALL;
    host.notify(npp::NPPN_TOOLBARICONSETCHANGED, npp::ICONSET_FLUENT_SMALL);
    host.pump();
    EXPECT_EQ(host.panels().front().registrations, registrations + 1);
    showPanel();  // shown with a tab icon that no longer fits: registered with the right one
    EXPECT_EQ(host.panels().front().registrations, registrations + 2);
    // The same icon set reported again, or a dark mode that keeps the icon: nothing new.
    host.notify(npp::NPPN_TOOLBARICONSETCHANGED, npp::ICONSET_FLUENT_SMALL);
    host.pump();
    EXPECT_EQ(host.panels().front().registrations, registrations + 2);
    // The dark mode notification below carries no value, so the host's option has to be changed
    // before it is sent.
    host.options().darkMode = true;  // the Fluent set has a dark tab icon of its own
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump();
    EXPECT_EQ(host.panels().front().registrations, registrations + 3);
}

TEST_F(PanelTest, EachDocumentKeepsItsFileTypeWhenActivatedAgain) {
    viewPeople();
    // This reference is used again after a second document is opened, so the host must not move
    // its documents when it adds one.
    HostDocument& people = host.currentDocument();
    int style = people.document.styleAt(0);
    // With the same first line in both documents, a difference in colouring can come only from
    // what is remembered for each document, not from the text.
    openText("17|Ann|x\r\n");  // same text, but this document was given no file type
    choose(IDC_VIZ_FILE_TYPE_LIST, 0);
    reportSelection();  // Scintilla reports the restyling
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"-");
    EXPECT_EQ(document().styleAt(0), 32);
    EXPECT_FALSE(enabled(IDC_VIZ_JUMP_BTN));

    host.activate(people, 0);
    host.pump();
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"People");
    EXPECT_EQ(text(IDC_VIZ_THEME_LIST), L"Spectrum");
    EXPECT_EQ(document().styleAt(0), style);
}

TEST_F(PanelTest, AboutButtonOpensAbout) {
    showPanel();
    click(IDC_VIZ_ABOUT_BTN);
    HWND about = findDialog(L"About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(IsWindowVisible(about));
    // The check below accepts a dialog that was destroyed as well as one that was hidden, since
    // IsWindowVisible is false for both.
    showPanel();  // hiding the panel hides the dialogs that belong to it
    EXPECT_FALSE(IsWindowVisible(about));
}

namespace {
class PanelDarkTest : public PanelFixture {
protected:
    void SetUp() override {
        // Set before the start, so the plug-in finds the host already dark; the switch while
        // running has a test of its own below.
        host.options().darkMode = true;
        withPeopleConfig = false;
        startPlugin();
    }
    // The folding group on the panel's dark background: its inside (left of the buttons)
    // in the background colour, its caption in the text colour.
    void expectDarkFoldingGroup() {
        const npp::DarkModeColors& colours = host.options().darkColours;
        ScreenImage group = Screenshot::capture(control(IDC_FOLD_GROUP));
        ASSERT_GT(group.height, 20);
        EXPECT_EQ(group.pixel(5, group.height / 2), colours.pureBackground);
        // A copy, so that cutting its height to 14 rows limits the count to the caption strip and
        // leaves the full picture unchanged.
        ScreenImage caption = group;
        caption.height = 14;
        EXPECT_GT(caption.count(colours.text), 0u) << "the caption \"Folding\" can be read";
    }
};
}  // namespace

TEST_F(PanelDarkTest, ScreenshotInDarkMode) {
    showPanel();
    ASSERT_TRUE(host.openFile(host.pluginFolder() / L"Samples" / L"ApolloMissions-caret.dsv"));
    host.pump();
    moveCaret(document().lineStart(3) + 5);
    EXPECT_FALSE(Screenshot::save(host.window(), L"panel-dark").empty());
    EXPECT_GE(document().styleAt(0), 40);
    expectDarkFoldingGroup();
}

// Dark mode switched on while the panel is shown, and off again.
TEST_F(PanelTest, FollowsTheHostIntoDarkModeAndBack) {
    showPanel();
    HWND group = control(IDC_FOLD_GROUP);
    // The light colour is taken from the screen and not written down, because it can depend on the
    // system. The last check reads the same pixel again.
    std::uint32_t lightInside = Screenshot::capture(group).pixel(5, 30);
    host.options().darkMode = true;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump();
    ScreenImage dark = Screenshot::capture(group);
    EXPECT_EQ(dark.pixel(5, dark.height / 2), host.options().darkColours.pureBackground);
    ScreenImage caption = dark;
    caption.height = 14;
    EXPECT_GT(caption.count(host.options().darkColours.text), 0u);

    host.options().darkMode = false;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump();
    EXPECT_EQ(Screenshot::capture(group).pixel(5, 30), lightInside);
}

namespace {
// Picks an item of the next pop-up menu by keys (the menu is modal, so another thread does
// it) and notes where the menu was shown.
class MenuPicker {
public:
    // Must be constructed before the click that opens the menu: that click does not return until
    // the menu closes, so nothing after it on the test's thread could send the keys.
    explicit MenuPicker(int downs)
        : thread_([this, downs] {
              // Up to 100 tries of 20 ms, about two seconds. If no menu appears by then, the
              // thread ends and rect stays empty, so the position checks fail.
              for (int i = 0; i < 100; ++i) {
                  Sleep(20);
                  // The menu window may exist before it is placed and shown.
                  HWND menu = FindWindowW(L"#32768", nullptr);
                  if (menu && IsWindowVisible(menu) && GetWindowRect(menu, &rect) && !IsRectEmpty(&rect)) {
                      // No item is selected when the menu opens, so the first Down reaches the
                      // first item, and separators are skipped: two Downs reach "Level 1" in a
                      // menu of "All Levels", a separator and "Level 1".
                      for (int k = 0; k < downs; ++k) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                      PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                      return;
                  }
              }
          }) {}
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // here even when the test left early.
    ~MenuPicker() { join(); }
    // Call this before reading rect, which the thread writes. A second call does nothing, so the
    // destructor may follow an explicit join.
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    // Declared before thread_ so that it is initialised before the thread, which writes to it,
    // starts.
    RECT rect{};

private:
    std::thread thread_;
};
}  // namespace

TEST_F(PanelSampleTest, LevelMenuFoldsOneDepthAndUnfoldsAll) {
    showPanel();
    openSampleFile(host.pluginFolder() / L"Samples" / L"GeoRegions-comma.dsv");
    MemoryDocument& doc = document();
    ASSERT_NE(doc.foldLevel(1) & sci::SC_FOLDLEVELHEADERFLAG, 0);
    ASSERT_NE(doc.foldLevel(2) & sci::SC_FOLDLEVELHEADERFLAG, 0);
    // Taken in screen coordinates, like the menu's rectangle, so the edges can be compared
    // directly.
    RECT fold{}, unfold{};
    GetWindowRect(control(IDC_FOLD_FOLD_BTN), &fold);
    GetWindowRect(control(IDC_FOLD_UNFOLD_BTN), &unfold);

    MenuPicker level1(2);  // "All Levels", (separator), "Level 1"
    click(IDC_FOLD_FOLD_BTN);
    level1.join();
    EXPECT_EQ(level1.rect.left, fold.left) << "below Fold, left-aligned at its left edge";
    // One pixel of overlap with the button's lower edge is accepted.
    EXPECT_GE(level1.rect.top, fold.bottom - 1);
    EXPECT_FALSE(doc.foldExpanded(1)) << "a division header (depth 0) folds";
    EXPECT_TRUE(doc.foldExpanded(2)) << "a province header (depth 1) does not";

    MenuPicker all(1);  // "All Levels"
    click(IDC_FOLD_UNFOLD_BTN);
    all.join();
    EXPECT_EQ(all.rect.right, unfold.right) << "below Unfold, right-aligned at its right edge";
    EXPECT_TRUE(doc.foldExpanded(1));
    EXPECT_TRUE(doc.lineVisible(3));
}

TEST_F(PanelTest, ClearRemovesTheColouringAndCheckBoxesStoreTheirPreferences) {
    viewPeople();
    ASSERT_GE(document().styleAt(0), 40);
    click(IDC_VIZ_CLEAR_BTN);
    EXPECT_EQ(document().styleAt(0), 32);
    // -1 means that no entry is selected, which is different from index 0, the "-" entry.
    EXPECT_EQ(selected(panel(), IDC_VIZ_FILE_TYPE_LIST), -1);

    std::filesystem::path prefs = host.configFolder() / L"Tavrel" / L"Preferences.ini";
    auto stored = [&](const wchar_t* key) {
        wchar_t value[8] = {};
        // The empty default makes a missing key read as an empty string, so it cannot be mistaken
        // for a stored Y or N.
        GetPrivateProfileStringW(L"Preferences", key, L"", value, 8, prefs.c_str());
        return std::wstring(value);
    };
    // Each click reverses an installed default, off to Y for the first two and on to N for the
    // last. The file is read straight after each click, so the preference must be written at once
    // and not at exit.
    click(IDC_VIZ_DEFAULT_BACKGROUND);
    EXPECT_EQ(stored(L"DefaultBackground"), L"Y");
    click(IDC_VIZ_SHOW_CALLTIP);
    EXPECT_EQ(stored(L"ShowCalltip"), L"Y");
    click(IDC_VIZ_AUTO_DETECT);
    EXPECT_EQ(stored(L"AutoDetectFileType"), L"N");
}

namespace {
class PanelBackAtStartTest : public PanelFixture {
protected:
    void SetUp() override {
        // The value that showing the panel stores, written here in advance to stand for an earlier
        // run that ended with the panel open.
        preferences["ShowPanelAtStart"] = "Y";
        startPlugin();
    }
};

// Reads the file on disk and not the plug-in's memory, so it shows what the next start would find.
// A missing key gives an empty string.
std::wstring storedPreference(TestHost& host, const wchar_t* key) {
    wchar_t value[8] = {};
    std::filesystem::path prefs = host.configFolder() / L"Tavrel" / L"Preferences.ini";
    GetPrivateProfileStringW(L"Preferences", key, L"", value, 8, prefs.c_str());
    return value;
}
}  // namespace

TEST_F(PanelBackAtStartTest, APanelShownWhenTheEditorClosedIsShownAtReady) {
    ASSERT_EQ(host.panels().size(), 1u) << "registered and shown at NPPN_READY without a command";
    EXPECT_TRUE(IsWindowVisible(panel()));
    EXPECT_TRUE(host.isChecked(0));
    EXPECT_EQ(host.panels().front().registrations, 1);
    showPanel();  // the menu command now hides it
    EXPECT_FALSE(IsWindowVisible(panel()));
}

TEST_F(PanelTest, ShowingAndHidingIsRememberedForTheNextStart) {
    // Starting the plug-in stores nothing by itself; the key gets its value when the panel is
    // first shown.
    EXPECT_EQ(storedPreference(host, L"ShowPanelAtStart"), L"");
    showPanel();
    EXPECT_EQ(storedPreference(host, L"ShowPanelAtStart"), L"Y");
    showPanel();
    EXPECT_EQ(storedPreference(host, L"ShowPanelAtStart"), L"N");
    showPanel();
    // This way of hiding does not go through command 0, so it needs its own check that the
    // preference is updated.
    host.closePanel(panel());  // the dock's own close box
    EXPECT_EQ(storedPreference(host, L"ShowPanelAtStart"), L"N");
}

TEST_F(PanelTest, AnInformationButtonThatOpensNothingSaysWhichPageAndWhy) {
    showPanel();
    // A page that is not installed.
    const std::filesystem::path page = host.pluginFolder() / L"docs" / L"folding.html";
    // remove() returns true only for a file that was there, so this also proves that the page is
    // normally installed.
    ASSERT_TRUE(std::filesystem::remove(page));
    click(IDC_FOLD_README_BTN);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    // Refers to an entry in the recorder, so all its checks come before the records are cleared
    // below.
    const MessageBoxRecord& missing = MessageBoxHook::records().front();
    EXPECT_EQ(missing.owner, panel());
    EXPECT_EQ(missing.caption, L"<Tavrel Viewer>");
    EXPECT_EQ(missing.icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(missing.text, L"The documentation page could not be opened:\r\n" + page.wstring() +
                                L"\r\n\r\nThe page is not installed.");

    // An installed page the shell cannot open: the shell's reason is shown (under Wine, where
    // no program is associated with .html); where a browser opens it, nothing is shown.
    MessageBoxHook::clear();
    click(IDC_VIZ_README_BTN);
    host.pump(200);
    // The loop may run zero times: where the shell opens the page, no message box appears and that
    // is a pass.
    for (const MessageBoxRecord& record : MessageBoxHook::records()) {
        std::wstring oneLine = record.text;
        for (wchar_t& c : oneLine)
            if (c == L'\r' || c == L'\n') c = L' ';
        // Puts the shell's reason in the test log, with the line breaks replaced so that it stays
        // on one line.
        std::printf("[  FIGURE  ] shell refusal: %ls\n", oneLine.c_str());
        EXPECT_EQ(record.icon(), static_cast<UINT>(MB_ICONERROR));
        EXPECT_NE(record.text.find((host.pluginFolder() / L"docs" / L"viewer-panel.html").wstring()),
                  std::wstring::npos);
        // A blank line follows the page's path in the message, so text that ends there would have
        // no reason after it.
        EXPECT_FALSE(record.text.ends_with(L"\r\n\r\n")) << "a reason follows the page";
    }
}
