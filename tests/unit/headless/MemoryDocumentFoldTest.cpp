// Folding in MemoryDocument: fold extents, parents, hidden lines and display lines, as
// Scintilla decides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/MemoryDocument.h"

namespace {

constexpr int base = sci::SC_FOLDLEVELBASE;
constexpr int header = sci::SC_FOLDLEVELHEADERFLAG;
constexpr int white = sci::SC_FOLDLEVELWHITEFLAG;

// 0 H          top-level fold 0..5
// 1   .
// 2   H        nested fold 2..4
// 3     .
// 4     .
// 5   .
// 6 .          top level, no fold
// 7 H          top-level fold 7..8
// 8   .
class FoldTest : public testing::Test {
protected:
    FoldTest() : document("0\n1\n2\n3\n4\n5\n6\n7\n8"), editor(document.editor()) {
        const int levels[] = {base | header, base + 1, (base + 1) | header, base + 2, base + 2,
                              base + 1,      base,     base | header,       base + 1};
        for (int line = 0; line < 9; ++line) editor.setFoldLevel(line, levels[line]);
    }

    std::string visibleLines() const {
        std::string shown;
        for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
            if (editor.getLineVisible(line)) shown += std::to_string(line);
        }
        return shown;
    }

    MemoryDocument document;
    Editor editor;
};

TEST_F(FoldTest, FindsFoldExtentsAndParents) {
    const Editor::Line lastChildren[] = {5, 1, 4, 3, 4, 5, 6, 8, 8};
    const Editor::Line parents[] = {-1, 0, 0, 2, 2, 0, -1, -1, 7};
    for (Editor::Line line = 0; line < 9; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(editor.getLastChild(line), lastChildren[line]);
        EXPECT_EQ(editor.getFoldParent(line), parents[line]);
    }
    EXPECT_EQ(editor.getLastChild(2, base), 5);  // measured at an explicit level
    EXPECT_EQ(editor.getFoldParent(100), -1);
    EXPECT_EQ(editor.getFoldParent(-3), -1);
    EXPECT_EQ(editor.getFoldLevel(100), base);
}

TEST_F(FoldTest, ToggleHidesAndShowsChildren) {
    editor.toggleFold(2);
    EXPECT_FALSE(editor.getFoldExpanded(2));
    EXPECT_EQ(visibleLines(), "0125678");

    editor.toggleFold(0);
    EXPECT_EQ(visibleLines(), "0678");
    // Re-expanding the parent leaves the contracted nested fold contracted.
    editor.toggleFold(0);
    EXPECT_EQ(visibleLines(), "0125678");
    EXPECT_FALSE(editor.getFoldExpanded(2));

    // Toggling a line that is not a header toggles the fold that holds it.
    editor.toggleFold(8);
    EXPECT_EQ(visibleLines(), "012567");
    editor.toggleFold(3);
    EXPECT_TRUE(editor.getFoldExpanded(2));
    EXPECT_EQ(visibleLines(), "01234567");
}

// A hidden contracted header is shown by expanding its parents, and the caret goes to it.
TEST_F(FoldTest, TogglingAHiddenHeaderRevealsIt) {
    editor.toggleFold(2);
    editor.toggleFold(0);
    editor.toggleFold(2);
    EXPECT_EQ(visibleLines(), "012345678");
    EXPECT_TRUE(editor.getFoldExpanded(0));
    EXPECT_EQ(editor.getCurrentPos(), editor.positionFromLine(2));
}

TEST_F(FoldTest, ToggleOnLineWithoutChildrenStaysExpanded) {
    editor.setFoldLevel(6, base | header);  // a header whose next line is not deeper
    editor.toggleFold(6);
    EXPECT_TRUE(editor.getFoldExpanded(6));
    EXPECT_EQ(visibleLines(), "012345678");
}

TEST_F(FoldTest, DisplayLinesSkipHiddenLines) {
    // No hidden line: Scintilla passes line numbers through.
    EXPECT_EQ(editor.visibleFromDocLine(4), 4);
    EXPECT_EQ(editor.docLineFromVisible(40), 40);

    editor.toggleFold(2);  // hides 3, 4
    editor.toggleFold(7);  // hides 8
    const Editor::Line display[] = {0, 1, 2, 3, 3, 3, 4, 5, 6};
    for (Editor::Line line = 0; line < 9; ++line) {
        EXPECT_EQ(editor.visibleFromDocLine(line), display[line]) << "line " << line;
    }
    const Editor::Line documentLines[] = {0, 1, 2, 5, 6, 7};
    for (Editor::Line shown = 0; shown < 6; ++shown) {
        EXPECT_EQ(editor.docLineFromVisible(shown), documentLines[shown]) << "display line " << shown;
    }
    EXPECT_EQ(editor.docLineFromVisible(6), 8);  // past the last display line: the last line
    EXPECT_EQ(editor.docLineFromVisible(-2), 0);
    EXPECT_EQ(editor.visibleFromDocLine(50), 6);
    EXPECT_EQ(document.displayLineCount(), 6);
}

TEST_F(FoldTest, FirstVisibleLineCountsDisplayLines) {
    document.setLinesOnScreen(3);
    editor.setFirstVisibleLine(100);
    EXPECT_EQ(editor.firstVisibleLine(), 6);  // the last line at the bottom of the screen
    editor.toggleFold(0);                     // 4 display lines remain
    EXPECT_EQ(editor.firstVisibleLine(), 1);
    editor.gotoPos(editor.positionFromLine(8));
    EXPECT_EQ(editor.firstVisibleLine(), 1);
    editor.gotoPos(0);
    EXPECT_EQ(editor.firstVisibleLine(), 0);
}

TEST_F(FoldTest, RemovingTheHeaderFlagShowsHiddenChildren) {
    editor.toggleFold(7);
    EXPECT_FALSE(editor.getLineVisible(8));
    editor.setFoldLevel(7, base);
    EXPECT_TRUE(editor.getLineVisible(8));
    EXPECT_TRUE(editor.getFoldExpanded(7));
}

TEST_F(FoldTest, ALineLeavingAContractedFoldIsShown) {
    editor.toggleFold(7);
    editor.setFoldLevel(8, base);
    EXPECT_TRUE(editor.getLineVisible(8));
}

TEST_F(FoldTest, EditsKeepPerLineState) {
    editor.toggleFold(2);
    editor.insertText(editor.positionFromLine(6), "new\n");  // a line before line 6
    EXPECT_EQ(editor.lineCount(), 10);
    EXPECT_EQ(editor.getFoldLevel(8), base | header);  // old line 7
    EXPECT_FALSE(editor.getLineVisible(4));
    EXPECT_TRUE(editor.getLineVisible(6));
    editor.deleteRange(editor.positionFromLine(3), 4);  // lines 3 and 4 (hidden) go
    EXPECT_EQ(editor.lineCount(), 8);
    EXPECT_EQ(document.displayLineCount(), 8);
}

// A blank line at the end of a fold goes to the parent when the next line is shallower.
TEST(MemoryDocumentFoldTest, LastChildGivesBackATrailingBlankLine) {
    MemoryDocument document("a\nb\n\nc\n");
    const Editor editor = document.editor();
    editor.setFoldLevel(0, (base + 1) | header);
    editor.setFoldLevel(1, base + 2);
    editor.setFoldLevel(2, base | white);
    editor.setFoldLevel(3, base);
    EXPECT_EQ(editor.getLastChild(0), 1);
    editor.setFoldLevel(3, base + 1);
    EXPECT_EQ(editor.getLastChild(0), 2);
}

}  // namespace
