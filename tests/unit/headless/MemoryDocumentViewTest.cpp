// What MemoryDocument records of the view: styling runs, style definitions, caret,
// selection, scrolling, call tip, margins, markers, element colours, clipboard.
#include <gtest/gtest.h>

#include "headless/MemoryDocument.h"

namespace {

// setStyling works from the position startStyling left and moves it on by the length, so calls in
// a row need no position between them. From 1, two characters of 40 lead to 3 and three of 200
// lead to 6, the end of the text. A run reads as style, x, length.
TEST(MemoryDocumentViewTest, StylingRunsAdvanceAndStopAtTheEnd) {
    MemoryDocument document("abcdef");
    const Editor editor = document.editor();
    editor.startStyling(1);
    editor.setStyling(2, 40);
    editor.setStyling(3, 200);
    EXPECT_EQ(document.styleRuns(0, 6), "0x1 40x2 200x3");
    EXPECT_EQ(document.stylingPosition(), 6);
    EXPECT_EQ(editor.getStyleAt(4), -56);  // 200 as a signed char
    // The same stored byte read unsigned, so an index above 127 comes back as it was set.
    EXPECT_EQ(editor.getStyleIndexAt(4), 200);
    // The end is exclusive: position 2 holds the last 40 and position 3 the first 200.
    EXPECT_EQ(document.styles(2, 4), (std::vector<int>{40, 200}));

    // Restyling from 4 overwrites the last two characters of the 200 run and leaves position 3
    // alone, hence 200x1 7x2.
    editor.startStyling(4);
    editor.setStyling(100, 7);  // cut at the end of the text
    editor.setStyling(5, 8);    // nothing left to style
    editor.setStyling(-3, 9);
    EXPECT_EQ(document.styleRuns(0, 6), "0x1 40x2 200x1 7x2");
    // There is no styled character at the end of the text or before its start; both read as 0.
    EXPECT_EQ(editor.getStyleAt(6), 0);
    EXPECT_EQ(editor.getStyleAt(-1), 0);

    editor.startStyling(-5);  // clamped to the start
    editor.setStyling(1, 3);
    EXPECT_EQ(editor.getStyleAt(0), 3);
}

TEST(MemoryDocumentViewTest, StyleDefinitionsAreRecordedPerStyle) {
    MemoryDocument document;
    const Editor editor = document.editor();
    editor.styleSetFore(40, 0x123456);
    editor.styleSetBack(40, 0x7F00FF00);  // only the colour bytes are kept
    editor.styleSetItalic(40, true);
    editor.styleSetFont(40, "Consolas");
    editor.styleSetWeight(41, sci::SC_WEIGHT_SEMIBOLD);
    editor.styleSetBold(42, true);
    editor.styleSetFore(300, 0x111111);  // no such style: ignored

    const MemoryDocument::StyleDefinition& style = document.styleDefinition(40);
    EXPECT_EQ(style.fore, 0x123456);
    EXPECT_EQ(style.back, 0x00FF00);
    EXPECT_TRUE(style.italic);
    EXPECT_EQ(style.font, "Consolas");
    // The weight went to 41 and the bold flag to 42, so 40 must stay below bold: definitions do
    // not leak between styles.
    EXPECT_FALSE(style.bold());
    EXPECT_EQ(editor.styleGetFore(40), 0x123456);
    EXPECT_TRUE(editor.styleGetItalic(40));
    // Bold is a weight: semibold reads as bold, bold sets 700.
    EXPECT_TRUE(editor.styleGetBold(41));
    EXPECT_EQ(document.styleDefinition(42).weight, sci::SC_WEIGHT_BOLD);
    EXPECT_EQ(editor.styleGetFore(300), 0);
    // A style nobody has set is not all zero: its background starts out white.
    EXPECT_EQ(document.styleDefinition(0).back, 0xFFFFFF);
}

TEST(MemoryDocumentViewTest, SelectionAndCaretAreClamped) {
    MemoryDocument document("hello\nworld");
    const Editor editor = document.editor();
    editor.gotoPos(100);
    EXPECT_EQ(editor.getCurrentPos(), 11);
    // The first argument is the anchor, the second the caret. Start and end come back sorted as 2
    // and 8, while the caret stays at 2.
    editor.setSel(8, 2);
    EXPECT_EQ(editor.getSelectionStart(), 2);
    EXPECT_EQ(editor.getSelectionEnd(), 8);
    EXPECT_EQ(editor.getCurrentPos(), 2);
    EXPECT_EQ(editor.positionFromLine(-1), 0);  // start of the selection's line
    editor.setSel(7, -1);                       // to the end of the document
    EXPECT_EQ(editor.getSelectionEnd(), 11);
    // The selection now starts at 7, in the second line, which begins at 6 after the five letters
    // and the line end of hello.
    EXPECT_EQ(editor.positionFromLine(-1), 6);
    // A negative anchor collapses the selection onto the caret argument, so both ends are 3.
    editor.setSel(-1, 3);  // no selection
    EXPECT_EQ(editor.getSelectionStart(), 3);
    EXPECT_EQ(editor.getSelectionEnd(), 3);
}

TEST(MemoryDocumentViewTest, CaretMovesScrollItOnScreen) {
    std::string text;
    for (int line = 0; line < 100; ++line) text += "line\n";
    MemoryDocument document(text);
    // The page height decides how far a caret move scrolls, so it is set before the first move.
    document.setLinesOnScreen(10);
    const Editor editor = document.editor();
    EXPECT_EQ(editor.linesOnScreen(), 10);
    editor.gotoPos(editor.positionFromLine(50));
    EXPECT_EQ(editor.firstVisibleLine(), 41);
    editor.gotoPos(editor.positionFromLine(45));
    EXPECT_EQ(editor.firstVisibleLine(), 41);
    editor.gotoPos(editor.positionFromLine(3));
    // A target above the page becomes its top line.
    EXPECT_EQ(editor.firstVisibleLine(), 3);
    editor.setFirstVisibleLine(-4);
    EXPECT_EQ(editor.firstVisibleLine(), 0);
}

TEST(MemoryDocumentViewTest, RecordsWhatTheViewShows) {
    MemoryDocument document("a|b");
    const Editor editor = document.editor();
    // The argument is the tab size in pixels, which the call tip record must show as 0 below.
    editor.callTipUseStyle(0);
    editor.callTipShow(2, "Field: b");
    EXPECT_TRUE(document.callTip().shown);
    EXPECT_EQ(document.callTip().position, 2);
    EXPECT_EQ(document.callTip().text, "Field: b");
    EXPECT_EQ(document.callTip().tabSize, 0);
    editor.callTipCancel();
    EXPECT_FALSE(document.callTip().shown);

    EXPECT_EQ(editor.getCaretStyle(), sci::CARETSTYLE_LINE);
    editor.setCaretStyle(sci::CARETSTYLE_BLOCK);
    EXPECT_EQ(editor.getCaretStyle(), sci::CARETSTYLE_BLOCK);
    editor.setXCaretPolicy(sci::CARET_JUMPS | sci::CARET_EVEN, 3);
    EXPECT_EQ(document.xCaretPolicy().flags, sci::CARET_JUMPS | sci::CARET_EVEN);
    EXPECT_EQ(document.xCaretPolicy().slop, 3);
    editor.grabFocus();
    // Requests are counted rather than kept as a flag, so a repeated call shows up as 2.
    editor.grabFocus();
    EXPECT_EQ(document.focusRequests(), 2);
    editor.braceHighlight(0, 2);
    EXPECT_EQ(document.braceHighlight(), std::make_pair(Editor::Position{0}, Editor::Position{2}));
    // Set on the document and read through the editor, so this checks the answer to a query, not a
    // recorded call.
    document.setCaretLineVisible(true);
    EXPECT_TRUE(editor.getCaretLineVisible());
    EXPECT_EQ(editor.getCodePage(), sci::SC_CP_UTF8);

    editor.setMarginTypeN(2, sci::SC_MARGIN_SYMBOL);
    editor.setMarginWidthN(2, 14);
    editor.setMarginMaskN(2, sci::SC_MASK_FOLDERS);
    editor.setMarginSensitiveN(2, true);
    editor.setMarginWidthN(9, 99);  // no such margin: ignored
    const MemoryDocument::Margin margin = document.margin(2);
    EXPECT_EQ(margin.width, 14);
    EXPECT_EQ(margin.mask, sci::SC_MASK_FOLDERS);
    EXPECT_TRUE(margin.sensitive);
    // Asking for a margin that does not exist gives an empty record, which also shows that the 99
    // was not stored.
    EXPECT_EQ(document.margin(9).width, 0);

    editor.markerDefine(sci::SC_MARKNUM_FOLDER, sci::SC_MARK_BOXPLUS);
    EXPECT_EQ(editor.markerSymbolDefined(sci::SC_MARKNUM_FOLDER), sci::SC_MARK_BOXPLUS);
    EXPECT_EQ(editor.markerSymbolDefined(40), 0);
    // An optional keeps a colour that was never set apart from colour 0, so this has to be checked
    // before the set below.
    EXPECT_FALSE(document.elementColour(sci::SC_ELEMENT_FOLD_LINE).has_value());
    // Element colours carry alpha in the top byte and must keep it, unlike the style colours,
    // which drop that byte.
    editor.setElementColour(sci::SC_ELEMENT_FOLD_LINE, 0xFF102030u);
    EXPECT_EQ(editor.getElementColour(sci::SC_ELEMENT_FOLD_LINE), 0xFF102030u);
    editor.setFoldFlags(sci::SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    EXPECT_EQ(document.foldFlags(), sci::SC_FOLDFLAG_LINEAFTER_CONTRACTED);
}

TEST(MemoryDocumentViewTest, CopyRangeWritesTheClipboard) {
    MemoryDocument document("alpha|beta");
    const Editor editor = document.editor();
    // The text is 10 characters long and beta starts at 6, so the end of 100 is cut to 10.
    editor.copyRange(6, 100);
    EXPECT_EQ(document.clipboard(), "beta");
    editor.copyRange(4, 2);  // inverted: an empty clipboard, as Scintilla
    EXPECT_EQ(document.clipboard(), "");

    std::string hostClipboard = "old";
    // From here on copies go to the caller's string, which must stay alive while they are made.
    // The old content is replaced, not appended to.
    document.useClipboard(&hostClipboard);
    editor.copyRange(0, 5);
    EXPECT_EQ(hostClipboard, "alpha");
}

TEST(MemoryDocumentViewTest, DirectFunctionIsHandedOutAndUnknownMessagesAnswerZero) {
    MemoryDocument document("xyz");
    const Editor editor = document.editor();
    // The message answers with a function address as a plain integer, hence the cast. The function
    // has to be given the value of SCI_GETDIRECTPOINTER as its first argument to find its
    // document.
    auto function = reinterpret_cast<sci::DirectFunction>(editor.call(sci::SCI_GETDIRECTFUNCTION));
    const sci::sptr_t pointer = editor.call(sci::SCI_GETDIRECTPOINTER);
    // An assertion that ends the test, because the next line calls through the pointer.
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(pointer, sci::SCI_GETLENGTH, 0, 0), 3);
    EXPECT_EQ(editor.call(9999, 1, 2), 0);
}

}  // namespace
