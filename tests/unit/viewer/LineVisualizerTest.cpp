#include <gtest/gtest.h>

#include "ViewerTestSupport.h"

namespace {

TEST(LineVisualizer, StrideBetweenRecordTypes) {
    const int expected[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4};  // for 1 ... 10 styles
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(LineVisualizer::stride(n), expected[n - 1]) << n << " styles";
}

class LineVisualizerTest : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();
        showPanel();
    }
    // "A|" followed by x up to a line of length bytes before its end of line.
    static std::string pairLine(std::size_t length) { return "A|" + std::string(length - 2, 'x'); }
    void visualize(const std::string& fileType) { hub_.visualizeDocument(fileType, false, false, true); }
};

TEST_F(LineVisualizerTest, LineOfTheLongestLengthWithItsEndOfLineIsStyledOneMoreIsSkipped) {
    for (const std::string eol : {"\r\n", "\n"}) {
        const std::size_t longest = 32767 - eol.size();
        const std::string text = pairLine(longest) + eol + pairLine(longest + 1) + eol + "A|end" + eol;
        MemoryDocument& doc = open("/data/long" + std::to_string(eol.size()) + ".txt", text);
        visualize("FT004_OVERFLOW");
        const MemoryDocument::Position second = doc.lineStart(1);
        const MemoryDocument::Position third = doc.lineStart(2);
        EXPECT_EQ(doc.styleRuns(0, second),
                  "41x1 0x1 42x" + std::to_string(longest - 2) + " 0x" + std::to_string(eol.size()))
            << eol.size();
        EXPECT_EQ(doc.styleRuns(second, third), "0x" + std::to_string(third - second)) << eol.size();
        EXPECT_EQ(doc.styleRuns(third, third + 5), "41x1 0x1 42x3") << eol.size();
        hub_.clearVisualization(false);  // the next document starts unstyled
    }
}

TEST_F(LineVisualizerTest, OverLongCaretLineIsReportedAsNotClassified) {
    MemoryDocument& doc = open("/data/huge.txt", pairLine(40000) + "\nA|b\n");
    doc.editor().gotoPos(5);
    visualize("FT004_OVERFLOW");
    EXPECT_EQ(hub_.caretLine().recordType, -1);
    EXPECT_EQ(doc.styleAt(0), 0);
    EXPECT_EQ(view_.cursorData, L"<Unknown Record Type>\r\n    ANSI Byte: 0x78 [120]");
    EXPECT_FALSE(view_.navigationEnabled);
}

TEST_F(LineVisualizerTest, CaretLineFieldsOfThePass) {
    MemoryDocument& doc = open("/data/caret.txt", "H|a|b\nD|ab||c\n");
    doc.editor().gotoPos(doc.lineStart(1) + 2);
    visualize("FT001_ROTATION");
    const CaretLineFields& line = hub_.caretLine();
    EXPECT_EQ(line.recordType, 1);
    EXPECT_EQ(line.lineStart, 6);
    EXPECT_EQ(line.lineEnd, 13);
    // D, ab, (empty), c; the fields the line does not reach keep 0 and 0.
    EXPECT_EQ(line.fieldStarts, (std::vector<std::int32_t>{0, 2, 5, 6, 0, 0, 0}));
    EXPECT_EQ(line.fieldEnds, (std::vector<std::int32_t>{0, 3, 4, 6, 0, 0, 0}));
}

TEST_F(LineVisualizerTest, OnlyTheLinesOnScreenAndTheOneBelowAreStyled) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "H|" + std::to_string(i) + "\n";
    MemoryDocument& doc = open("/data/screen.txt", text);
    doc.setLinesOnScreen(3);
    doc.setFirstVisibleLine(4);
    visualize("FT001_ROTATION");
    for (int line = 0; line < 10; ++line) {
        const bool styled = line >= 4 && line <= 7;
        EXPECT_EQ(doc.styleAt(doc.lineStart(line)), styled ? 41 : 0) << "line " << line;
    }
}

// The host's lexer styles from the editor's end-of-styling position onwards, through the whole
// document when idle styling is on. Styling the screen must not move that position back, or
// every refresh starts another round of it over all the lines below the screen.
TEST_F(LineVisualizerTest, StylingTheScreenLeavesTheStyledPositionWhereItWas) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "H|" + std::to_string(i) + "\n";
    MemoryDocument& doc = open("/data/styled.txt", text);
    doc.setLinesOnScreen(3);
    doc.setFirstVisibleLine(4);
    visualize("FT001_ROTATION");
    doc.editor().startStyling(doc.editor().getLength());  // the lexer reached the end
    doc.setFirstVisibleLine(2);
    hub_.refreshView();
    EXPECT_EQ(doc.styleAt(doc.lineStart(2)), 41);
    EXPECT_EQ(doc.stylingPosition(), doc.editor().getLength());
    // A position before the screen is not moved back either: the screen ends up styled.
    doc.editor().startStyling(0);
    doc.setFirstVisibleLine(0);
    hub_.refreshView();
    EXPECT_GT(doc.stylingPosition(), doc.lineStart(3));
}

TEST_F(LineVisualizerTest, FieldTypeWithoutAValidStyleIsDrawnInTheDefaultStyle) {
    MemoryDocument& doc = open("/data/types.txt", "O|x|y|z|w\n");
    visualize("FT003_FIELD_TYPES");
    EXPECT_EQ(doc.styleAt(4), 43);                  // Name rotates
    EXPECT_EQ(doc.styleAt(6), sci::STYLE_DEFAULT);  // Code:Broken has a 15-character style
    const MemoryDocument::StyleDefinition& money = doc.styleDefinition(240);
    EXPECT_EQ(money.back, 0x00C000);
    EXPECT_TRUE(money.bold());
}

}  // namespace
