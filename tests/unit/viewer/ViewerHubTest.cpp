/*
 * Drives the viewer hub through the calls a host and a panel would make and checks what comes out,
 * against a headless host, in-memory documents and a panel view that only records. Each test
 * starts from the same configuration, opens documents, shows the panel with display(true) and then
 * sends user actions or notifications to the hub. Results are read in three places: the style runs
 * of a document, the recorded state of the panel, and the hub's own record of file type and theme
 * per document. The hub learns of a view or buffer change only when the test tells it, so the
 * order of host calls and notifications matters throughout.
 */
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "config/Preferences.h"
#include "config/TextConvert.h"

namespace {

// Two file types that differ in delimiter, theme and detection pattern but share the record key
// REC001 and its three fields. A first line with P is detected as pipe, one with C as comma, and
// text with neither stays without a file type, which several tests rely on.
const char* kViewer =
    "[Base]\n"
    "FileTypes=FT001_PIPE_ORDERS,FT002_COMMA_ORDERS\n"
    "\n"
    "[FT001_PIPE_ORDERS]\n"
    "FileLabel=Pipe Orders\n"
    "Delimiter=|\n"
    "FileTheme=Six\n"
    "ADFT_Line_01=1\n"
    "ADFT_Regex_01=P\n"
    "RecordTypes=REC001\n"
    "REC001_Label=Order\n"
    "REC001_FieldLabels=A,B,C\n"
    "\n"
    "[FT002_COMMA_ORDERS]\n"
    "FileLabel=Comma Orders\n"
    "Delimiter=,\n"
    "FileTheme=Four\n"
    "ADFT_Line_01=1\n"
    "ADFT_Regex_01=C\n"
    "RecordTypes=REC001\n"
    "REC001_Label=Order\n"
    "REC001_FieldLabels=A,B,C\n";

// Starts each test with the hub initialised but the panel still hidden and no document open, so a
// test can still rewrite the configuration or set up its views before the first display(true).
class ViewerHubTest : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();  // themes Six (41-46), Three, Four
        // Must follow useGoldenConfiguration(), which writes a Viewer.ini of its own; this write
        // truncates and replaces it, while the golden themes and field types stay.
        writeUser(ConfigFile::Viewer, kViewer);
        initialiseStore();
        ASSERT_TRUE(hub_.initialise());
    }
    // The whole document as "style x length" runs in text order. "P|a|b\n" gives "41x1 0x1 42x1
    // 0x1 43x1 0x1": three fields in 41 to 43, with both delimiters and the line end in 0.
    std::string runs(MemoryDocument& doc) { return doc.styleRuns(0, doc.length()); }
    // Switching the view in the host does not inform the hub, so the notification has to follow.
    // Tests that open a document in the other view make the two calls themselves, with the opening
    // in between.
    void activate(int view) {
        host_.setCurrentView(view);
        hub_.onBufferActivated();
    }
};

TEST_F(ViewerHubTest, ShowingThePanelFillsTheListsAndDetects) {
    MemoryDocument& doc = open("/data/p.txt", "P|a|b\n");
    hub_.display(true);
    EXPECT_TRUE(view_.windowShown);
    EXPECT_EQ(host_.menuItemCheck(command::ShowPanel), true);
    // The dash entry takes index 0, so file types start at index 1 of the list.
    EXPECT_EQ(view_.fileTypeEntries, (std::vector<std::wstring>{L"-", L"Pipe Orders", L"Comma Orders"}));
    EXPECT_EQ(view_.selectedFileTypeText(), L"Pipe Orders");
    EXPECT_EQ(view_.themeEntries, (std::vector<std::wstring>{L"Six", L"Three", L"Four"}));
    EXPECT_EQ(view_.selectedThemeText(), L"Six");
    EXPECT_TRUE(view_.themeListEnabled);
    EXPECT_TRUE(view_.autoDetectChecked);
    EXPECT_EQ(runs(doc), "41x1 0x1 42x1 0x1 43x1 0x1");
    EXPECT_EQ(view_.fileTypeListFocused, 0);  // a file type loaded: focus to the editor
    EXPECT_GE(doc.focusRequests(), 1);
}

TEST_F(ViewerHubTest, HandChosenFileTypeSplitsWithItsDelimiterAndKeepsAChosenTheme) {
    // Matches neither detection pattern, and splits differently by each delimiter: x and y,z by
    // pipe, x|y and z by comma. The runs therefore show which file type was applied.
    MemoryDocument& doc = open("/data/x.txt", "x|y,z\n");
    hub_.display(true);
    EXPECT_EQ(hub_.documents().documentFileType(), "");  // nothing detected
    EXPECT_EQ(view_.fileTypeListFocused, 1);
    EXPECT_FALSE(view_.themeListEnabled);

    view_.chooseFileType(L"Pipe Orders");
    hub_.onFileTypeSelected();
    EXPECT_EQ(runs(doc), "41x1 0x1 42x3 0x1");            // x | y,z
    EXPECT_EQ(hub_.documents().documentTheme(), L"Six");  // no theme yet: the file type's

    hub_.onThemeSelected(L"Three");  // now the document theme: loaded first, at 40-43
    EXPECT_EQ(runs(doc), "41x1 0x1 42x3 0x1");
    // The runs are the same under Six and Three, so only the background of style 41 tells which
    // theme is loaded.
    EXPECT_EQ(doc.styleDefinition(41).back, 0xC0C0C0);

    view_.chooseFileType(L"Comma Orders");
    hub_.onFileTypeSelected();
    EXPECT_EQ(hub_.documents().documentDelimiter(), ",");
    EXPECT_EQ(hub_.documents().documentTheme(), L"Three");
    EXPECT_EQ(runs(doc), "41x3 32x1 42x1 32x1");  // x|y , z; cleared before, so the delimiter is 32
    EXPECT_EQ(doc.styleDefinition(41).back, 0xC0C0C0);
    EXPECT_EQ(view_.selectedThemeText(), L"Three");
}

TEST_F(ViewerHubTest, TwoDocumentsInTwoViewsKeepTheirOwnFileTypesAndThemes) {
    MemoryDocument& pipe = open("/data/pipe.txt", "P|1|2\n");
    hub_.display(true);
    host_.setCurrentView(1);
    MemoryDocument& comma = open("/data/comma.txt", "C,1,2\n");
    hub_.onBufferActivated();
    EXPECT_EQ(hub_.loadedFileType().key, "FT002_COMMA_ORDERS");
    EXPECT_EQ(hub_.documents().documentTheme(), L"Four");

    activate(0);
    EXPECT_EQ(hub_.loadedFileType().key, "FT001_PIPE_ORDERS");
    EXPECT_EQ(hub_.documents().documentTheme(), L"Six");
    EXPECT_EQ(view_.selectedFileTypeText(), L"Pipe Orders");
    // Both documents use the same style numbers, so the runs cannot tell the themes apart; the
    // background colours below do. The 32 on delimiters and line ends is what clearing before
    // styling leaves.
    EXPECT_EQ(runs(pipe), "41x1 32x1 42x1 32x1 43x1 32x1");
    EXPECT_EQ(runs(comma), "41x1 32x1 42x1 32x1 43x1 32x1");
    EXPECT_EQ(pipe.styleDefinition(41).back, 0xE0E0FF);   // Six's first style
    EXPECT_EQ(comma.styleDefinition(41).back, 0xF0F0F0);  // Four's, defined in the other view
    // One record per document: going back to the first view reused its record instead of adding a
    // third.
    EXPECT_EQ(hub_.documents().records().size(), 2u);
}

TEST_F(ViewerHubTest, ClosedDocumentIsDetectedAfreshWhenOpenedAgain) {
    open("/data/p.txt", "P|a\n");
    hub_.display(true);
    // Chosen against what detection would give for this text, so a leftover record would show up
    // as the comma type after reopening.
    view_.chooseFileType(L"Comma Orders");
    hub_.onFileTypeSelected();
    ASSERT_EQ(hub_.documents().documentFileType(), "FT002_COMMA_ORDERS");

    // The id is taken while the document is still open, and the hub is told before the host closes
    // it, as the name of the notification implies.
    const BufferId closing = host_.currentBufferId();
    hub_.onFileBeforeClose(closing);
    host_.closeDocument(closing);
    open("/data/p.txt", "P|a\n");
    hub_.onBufferActivated();
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_PIPE_ORDERS");
}

TEST_F(ViewerHubTest, HidingThePanelClearsOnlyWithClearVizOnPanelClose) {
    MemoryDocument& doc = open("/data/p.txt", "P|a\n");
    hub_.display(true);
    const std::string coloured = runs(doc);

    hub_.display(false);
    EXPECT_FALSE(view_.windowShown);
    EXPECT_EQ(view_.dialogsClosed, 1);
    EXPECT_EQ(host_.menuItemCheck(command::ShowPanel), false);
    EXPECT_EQ(runs(doc), coloured);
    // The new text reads P|z on the first line, so position 2 is the z, the second field, and must
    // get style 42.
    doc.editor().insertText(0, "P|z\n");  // typing while hidden still restyles
    hub_.refreshView();
    EXPECT_EQ(doc.styleAt(2), 42);

    hub_.display(true);
    setPrefBool(PrefKey::ClearVizOnPanelClose, true);
    hub_.display(false);
    // A cleared document is one single run of the default style 32, here eight characters long
    // after the insertion.
    EXPECT_EQ(runs(doc), "32x" + std::to_string(doc.length()));
    // Clearing on close drops the theme but keeps the file type. That is why showing the panel
    // again below can bring back Six, the theme named by the file type.
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_PIPE_ORDERS");
    EXPECT_EQ(hub_.documents().documentTheme(), L"");
    hub_.refreshView();  // held back while hidden
    EXPECT_EQ(doc.styleAt(0), sci::STYLE_DEFAULT);

    hub_.display(true);
    EXPECT_EQ(hub_.documents().documentTheme(), L"Six");
    EXPECT_EQ(doc.styleAt(0), 41);
}

TEST_F(ViewerHubTest, ClearWithClearVizWithAutoDetectTurnsDetectionOff) {
    MemoryDocument& doc = open("/data/p.txt", "P|a\n");
    hub_.display(true);
    setPrefBool(PrefKey::ClearVizWithAutoDetect, true);
    hub_.onClear();
    EXPECT_FALSE(view_.autoDetectChecked);
    // The fallback passed is true, so false can only come from a stored value.
    EXPECT_FALSE(getPrefBool(PrefKey::AutoDetectFileType, true));
    EXPECT_EQ(view_.selectedFileType, -1);
    EXPECT_EQ(runs(doc), "32x" + std::to_string(doc.length()));
    // Activation would normally detect the P line again; with detection switched off by the clear,
    // the document stays plain.
    hub_.onBufferActivated();
    EXPECT_EQ(hub_.documents().documentFileType(), "");
    EXPECT_EQ(doc.styleAt(0), sci::STYLE_DEFAULT);
}

TEST_F(ViewerHubTest, CheckingAutoDetectRedetectsADocumentWithAFileType) {
    open("/data/p.txt", "P|a\n");
    hub_.display(true);
    view_.chooseFileType(L"Comma Orders");
    hub_.onFileTypeSelected();
    // Ticking the box replaces even a file type chosen by hand: the text starts with P, so comma
    // gives way to pipe. Unticking it below only stores the preference and leaves the document's
    // file type alone.
    hub_.onAutoDetectClicked(true);
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_PIPE_ORDERS");
    hub_.onAutoDetectClicked(false);
    EXPECT_FALSE(getPrefBool(PrefKey::AutoDetectFileType, true));
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_PIPE_ORDERS");
}

TEST_F(ViewerHubTest, SingleCharacterThemeOrDashEntryClears) {
    MemoryDocument& doc = open("/data/p.txt", "P|a\n");
    hub_.display(true);
    setPrefBool(PrefKey::AutoDetectFileType, false);  // else refreshing the lists detects again
    hub_.onThemeSelected(L"-");
    EXPECT_EQ(doc.styleAt(0), sci::STYLE_DEFAULT);
    EXPECT_EQ(view_.selectedTheme, -1);
    EXPECT_FALSE(view_.themeListEnabled);

    // Turns detection back on and colours the document, so the second half starts from a styled
    // state. Without the assertion after it, the later check for the default style could pass on a
    // document that had never been coloured.
    hub_.onAutoDetectClicked(true);
    ASSERT_EQ(doc.styleAt(0), 41);
    view_.chooseFileType(L"-");
    hub_.onFileTypeSelected();
    EXPECT_EQ(doc.styleAt(0), sci::STYLE_DEFAULT);
    EXPECT_EQ(hub_.loadedFileType().key, "");
}

TEST_F(ViewerHubTest, VerticalScrollOfTheOtherViewRefreshesItBetweenTwoSwitches) {
    hub_.display(true);
    host_.setCurrentView(1);
    MemoryDocument& other = open("/data/other.txt", "P|1\nP|2\n");
    hub_.onBufferActivated();
    activate(0);
    open("/data/current.txt", "C,1\n");
    hub_.onBufferActivated();
    // Overwrites all styles with 0 behind the hub's back, so a 41 found later proves that the hub
    // restyled the document.
    other.editor().startStyling(0);
    other.editor().setStyling(other.length(), 0);
    const int switches = host_.viewSwitches();

    hub_.onUpdateUI(1, sci::SC_UPDATE_H_SCROLL);
    EXPECT_EQ(other.styleAt(0), 0);
    EXPECT_EQ(host_.viewSwitches(), switches);

    hub_.onUpdateUI(1, sci::SC_UPDATE_V_SCROLL);
    EXPECT_EQ(other.styleAt(0), 41);
    // Position 4 is the P of the second line, as "P|1\n" takes four characters, so the refresh
    // reached beyond the first line.
    EXPECT_EQ(other.styleAt(4), 41);
    // One switch to view 1 and one back; the current view ends up where it was.
    EXPECT_EQ(host_.viewSwitches(), switches + 2);
    EXPECT_EQ(host_.currentView(), 0);

    // The current view's own scroll is refreshed where it is.
    MemoryDocument& current = document();
    current.editor().startStyling(0);
    current.editor().setStyling(current.length(), 0);
    hub_.onUpdateUI(0, sci::SC_UPDATE_V_SCROLL);
    EXPECT_EQ(current.styleAt(0), 41);
    EXPECT_EQ(host_.viewSwitches(), switches + 2);
}

// View 1 shows a comma file with the 4-style theme Four, view 0 (current) a pipe file with the
// 6-style theme Six: a scroll of view 1 restyles it with Four, whose styles that view defines.
TEST_F(ViewerHubTest, ScrollOfTheOtherViewStylesItWithItsOwnFileTypeAndTheme) {
    writeUser(ConfigFile::Viewer,
              "[Base]\nFileTypes=FT001_PIPE,FT002_COMMA\n\n"
              "[FT001_PIPE]\nFileLabel=Pipe\nDelimiter=|\nFileTheme=Six\nADFT_Line_01=1\nADFT_Regex_01=P\n"
              "RecordTypes=REC001\nREC001_FieldLabels=A,B,C,D,E,F\n\n"
              "[FT002_COMMA]\nFileLabel=Comma\nDelimiter=,\nFileTheme=Four\nADFT_Line_01=1\nADFT_Regex_01=C\n"
              "RecordTypes=REC001\nREC001_FieldLabels=A,B,C,D,E,F\n");
    hub_.display(true);
    host_.setCurrentView(1);
    MemoryDocument& comma = open("/data/comma.txt", "C,1,2,3,4,5\n");
    hub_.onBufferActivated();
    // Six fields against four styles make the theme wrap: fields one to four take 41 to 44, the
    // fifth starts again at 41 and the sixth takes 42. With Six the run would go on to 45 and 46,
    // so a wrong theme cannot go unnoticed.
    const std::string commaRuns = "41x1 0x1 42x1 0x1 43x1 0x1 44x1 0x1 41x1 0x1 42x1 0x1";
    ASSERT_EQ(runs(comma), commaRuns);
    activate(0);
    MemoryDocument& pipe = open("/data/pipe.txt", "P|1|2|3|4|5\n");
    hub_.onBufferActivated();
    ASSERT_EQ(hub_.documents().documentTheme(), L"Six");
    // Kept from before the scroll, to show that styling the other view leaves the current view's
    // caret line and cursor data untouched.
    const CaretLineFields caretLine = hub_.caretLine();
    const std::wstring cursorData = view_.cursorData;

    comma.editor().startStyling(0);
    comma.editor().setStyling(comma.length(), 0);
    hub_.onUpdateUI(1, sci::SC_UPDATE_V_SCROLL);
    EXPECT_EQ(runs(comma), commaRuns);
    EXPECT_EQ(comma.styleDefinition(44).back, 0xF0F0F0);  // Four's last style, in view 1
    EXPECT_EQ(host_.currentView(), 0);
    // The current view keeps its own tables, caret line and cursor data.
    EXPECT_EQ(hub_.loadedFileType().key, "FT001_PIPE");
    EXPECT_EQ(hub_.loadedThemes().slots.front().name, L"Six");
    EXPECT_EQ(hub_.caretLine().fieldStarts, caretLine.fieldStarts);
    EXPECT_EQ(view_.cursorData, cursorData);
    // Restyles the current document from the tables now loaded. Reaching 45 and 46 without
    // wrapping shows they are still those of Six.
    hub_.onUpdateUI(0, sci::SC_UPDATE_SELECTION);
    EXPECT_EQ(runs(pipe), "41x1 32x1 42x1 32x1 43x1 32x1 44x1 32x1 45x1 32x1 46x1 32x1");

    // Scrolled again after the other view's document got another theme: styled with that.
    host_.setCurrentView(1);
    // The theme goes to the document of the current view, hence the switch to view 1 and back
    // around this call.
    hub_.onThemeSelected(L"Three");
    host_.setCurrentView(0);
    comma.editor().startStyling(0);
    comma.editor().setStyling(comma.length(), 0);
    hub_.onUpdateUI(1, sci::SC_UPDATE_V_SCROLL);
    // Three styles for six fields, so 41 to 43 run twice. The delimiters show 0 because the reset
    // above put it there and field styling leaves them alone.
    EXPECT_EQ(runs(comma), "41x1 0x1 42x1 0x1 43x1 0x1 41x1 0x1 42x1 0x1 43x1 0x1");
}

// A marker that does not compile matches no line and one too costly on a line gives that line
// up: both are told once per file type, naming the file type, the record type and the engine's
// error, and the record types after them still match.
TEST_F(ViewerHubTest, MarkerProblemsAreReportedOnceAndMatchNothing) {
    writeUser(ConfigFile::Viewer,
              "[Base]\nFileTypes=FT001_BANK\n\n"
              "[FT001_BANK]\nFileLabel=Bank\nDelimiter=,\nFileTheme=Six\nADFT_Line_01=2\nADFT_Regex_01=88\n"
              "RecordTypes=REC001,REC002,REC003\n"
              "REC001_Label=Balance\nREC001_Marker=^16,([\nREC001_FieldLabels=A,B\n"
              "REC002_Label=Runaway\nREC002_Marker=^(a+)+\\1$\nREC002_FieldLabels=A\n"
              "REC003_Label=Continuation\nREC003_Marker=.\nREC003_FieldLabels=A,B\n");
    // Lines start at positions 0, 5 and 10. The second line holds the 88 that detection looks for,
    // and the final exclamation mark makes the runaway marker fail at the end, after the engine
    // has tried a huge number of ways to split the run of a's.
    MemoryDocument& doc = open("/data/bank.txt", "16,1\n88,2\n" + std::string(5000, 'a') + "!\n");
    hub_.display(true);
    ASSERT_EQ(hub_.documents().documentFileType(), "FT001_BANK");
    EXPECT_EQ(doc.styleAt(0), 45);  // 16,1 is a continuation now: record type 2 of a 6-style theme
    EXPECT_EQ(doc.styleAt(5), 45);
    EXPECT_EQ(doc.styleAt(10), 45);  // the long line too, once the runaway marker gave up on it
    // Both marker problems share one message. An assertion rather than an expectation, since the
    // next line indexes the list.
    ASSERT_EQ(view_.messages.size(), 1u);
    const FakePanelView::Message& message = view_.messages[0];
    EXPECT_EQ(message.caption, L"Tavrel Viewer");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_TRUE(message.text.starts_with(L"File Type \"Bank\" (FT001_BANK):\r\n\r\nRecord Type \"Balance\" "
                                         L"(REC001): the marker ^16,([ is not a valid regular expression; it "
                                         L"matches no line.\r\n"))
        << wideToUtf8(message.text);
    EXPECT_NE(message.text.find(L"Record Type \"Runaway\" (REC002): the marker ^(a+)+\\1$ took too long on a line"),
              std::wstring::npos)
        << wideToUtf8(message.text);

    hub_.onBufferActivated();  // visualized again, the table reloaded: nothing new to tell
    hub_.onUpdateUI(0, sci::SC_UPDATE_SELECTION);
    EXPECT_EQ(view_.messages.size(), 1u);
}

TEST_F(ViewerHubTest, FieldControlsAndMenuFollowTheCaret) {
    MemoryDocument& doc = open("/data/p.txt", "P|a|b|overflow\n");
    hub_.display(true);
    EXPECT_TRUE(view_.navigationEnabled);
    EXPECT_TRUE(view_.copyPasteEnabled);
    EXPECT_EQ(host_.menuItemEnabled(command::FieldPaste), true);

    // The file type has three fields, so P, a and b use them up and the text from position 6 on
    // belongs to no field. There the caret can still hop between fields, but copy and paste are
    // off.
    doc.editor().gotoPos(8);  // in the overflow
    hub_.onUpdateUI(0, sci::SC_UPDATE_SELECTION);
    EXPECT_TRUE(view_.navigationEnabled);
    EXPECT_FALSE(view_.copyPasteEnabled);
    for (int index : {command::JumpToField, command::HopLeft, command::HopRight}) {
        EXPECT_EQ(host_.menuItemEnabled(index), true) << index;
    }
    EXPECT_EQ(host_.menuItemEnabled(command::DataExtraction), true)
        << "Data Extraction follows the caret line";
    EXPECT_EQ(host_.menuItemEnabled(command::FieldCopy), false);
    EXPECT_EQ(host_.menuItemEnabled(command::FieldPaste), false);

    // open() makes the whole document count as on screen, so the window is cut to one line first.
    // The caret then goes to the last P line, and the scroll position is set after that because
    // moving the caret in Scintilla scrolls it into view.
    doc.setLinesOnScreen(1);
    doc.editor().insertText(doc.length(), "P|1\nP|2\nP|3\n");
    doc.editor().gotoPos(doc.length() - 1);
    doc.setFirstVisibleLine(0);  // the caret's line scrolled out of view
    hub_.onUpdateUI(0, sci::SC_UPDATE_V_SCROLL);
    EXPECT_EQ(view_.cursorData, L"");
    EXPECT_FALSE(view_.cursorDataEnabled);
    EXPECT_FALSE(view_.navigationEnabled);
    EXPECT_EQ(host_.menuItemEnabled(command::HopLeft), false);
}

}  // namespace

// A save of Viewer.ini reaches the open document at once, whether the save gave it a file
// type (one just added that detects it) or took its file type away.
TEST_F(ViewerHubTest, ASavedViewerIniRecoloursOrClearsTheOpenDocumentAtOnce) {
    MemoryDocument& doc = open("/data/x.txt", "X|y\n");
    hub_.display(true);
    ASSERT_EQ(hub_.documents().documentFileType(), "");
    ASSERT_FALSE(view_.themeListEnabled);

    // The editor's save: a new section, listed in FileTypes.
    writeUser(ConfigFile::Viewer, [] {
        std::string text = std::string(kViewer) +
                           "\n[FT003_NEW]\nFileLabel=New\nDelimiter=|\nFileTheme=Six\n"
                           "ADFT_Line_01=1\nADFT_Regex_01=X\nRecordTypes=REC001\nREC001_Label=Row\n"
                           "REC001_FieldLabels=A,B\n";
        // The 19 characters replaced are the name and its line break. The first match is the end
        // of the FileTypes line, as in the section header a bracket follows the name.
        text.replace(text.find("FT002_COMMA_ORDERS\n"), 19, "FT002_COMMA_ORDERS,FT003_NEW\n");
        return text;
    }());
    hub_.fileTypesSaved({});
    EXPECT_EQ(hub_.documents().documentFileType(), "FT003_NEW");
    EXPECT_EQ(runs(doc), "41x1 0x1 42x1 0x1");
    EXPECT_EQ(view_.selectedFileTypeText(), L"New");
    EXPECT_TRUE(view_.themeListEnabled);
    EXPECT_EQ(view_.cursorData.find(L"Unknown"), std::wstring::npos) << view_.cursorData;

    // Deleted again (the others renumbered): its colours go and the theme list is disabled.
    writeUser(ConfigFile::Viewer, kViewer);
    FileTypeRenames renames;
    // An empty new name marks the section as deleted rather than renamed.
    renames.sections["FT003_NEW"] = "";
    hub_.fileTypesSaved(renames);
    EXPECT_EQ(hub_.documents().documentFileType(), "");
    EXPECT_EQ(runs(doc), "32x" + std::to_string(doc.length()));
    EXPECT_FALSE(view_.themeListEnabled);
    EXPECT_EQ(view_.selectedFileType, -1);
}

// Counterpart to the clear that turns detection off: here ClearVizWithAutoDetect is not set, so
// the clear drops the comma type chosen by hand and detection at once finds pipe from the P line.
TEST_F(ViewerHubTest, ClearWithAutoDetectOnDetectsAndColoursAtOnce) {
    MemoryDocument& doc = open("/data/p.txt", "P|a\n");
    hub_.display(true);
    view_.chooseFileType(L"Comma Orders");
    hub_.onFileTypeSelected();
    ASSERT_EQ(hub_.documents().documentFileType(), "FT002_COMMA_ORDERS");
    hub_.onClear();
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_PIPE_ORDERS");
    EXPECT_EQ(runs(doc), "41x1 32x1 42x1 32x1") << "cleared before, so the delimiter is 32";
    EXPECT_EQ(view_.selectedFileTypeText(), L"Pipe Orders");

    setPrefBool(PrefKey::AutoDetectFileType, false);
    hub_.onClear();
    EXPECT_EQ(hub_.documents().documentFileType(), "") << "without detection Clear only clears";
    EXPECT_EQ(runs(doc), "32x" + std::to_string(doc.length()));
}
