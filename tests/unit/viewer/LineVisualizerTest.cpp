#include <gtest/gtest.h>

#include "ViewerTestSupport.h"

namespace {

TEST(LineVisualizer, StrideBetweenRecordTypes) {
    // Equals (n - 1) / 2 in integer division, but at least 1: 4 styles give 3 / 2 = 1, 7 styles
    // give 6 / 2 = 3.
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
        // The limit of 32767 bytes counts the end of line, so the text may hold 32765 bytes before
        // CR LF and 32766 before LF.
        const std::size_t longest = 32767 - eol.size();
        const std::string text = pairLine(longest) + eol + pairLine(longest + 1) + eol + "A|end" + eol;
        MemoryDocument& doc = open("/data/long" + std::to_string(eol.size()) + ".txt", text);
        visualize("FT004_OVERFLOW");
        const MemoryDocument::Position second = doc.lineStart(1);
        const MemoryDocument::Position third = doc.lineStart(2);
        // Runs read as style x count: the A in 41, the delimiter in 0, the x bytes in 42, the end
        // of line in 0.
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
    // Position 5 is one of the x bytes, hence 0x78 in the cursor text below.
    doc.editor().gotoPos(5);
    visualize("FT004_OVERFLOW");
    EXPECT_EQ(hub_.caretLine().recordType, -1);
    EXPECT_EQ(doc.styleAt(0), 0);
    EXPECT_EQ(view_.cursorData, L"<Unknown Record Type>\r\n    ANSI Byte: 0x78 [120]");
    EXPECT_FALSE(view_.navigationEnabled);
}

TEST_F(LineVisualizerTest, CaretLineFieldsOfThePass) {
    MemoryDocument& doc = open("/data/caret.txt", "H|a|b\nD|ab||c\n");
    // The first line takes 6 bytes, so the caret lands on position 8, the a of ab.
    doc.editor().gotoPos(doc.lineStart(1) + 2);
    visualize("FT001_ROTATION");
    const CaretLineFields& line = hub_.caretLine();
    EXPECT_EQ(line.recordType, 1);
    EXPECT_EQ(line.lineStart, 6);
    EXPECT_EQ(line.lineEnd, 13);
    // D, ab, (empty), c; the fields the line does not reach keep 0 and 0.
    EXPECT_EQ(line.fieldStarts, (std::vector<std::int32_t>{0, 2, 5, 6, 0, 0, 0}));
    // Ends are inclusive and, like the starts, count from the line start. The empty third field
    // therefore ends at 4, one before its start at 5.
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
    // Offsets 4 and 6 are y and z, the third and fourth fields of the line.
    EXPECT_EQ(doc.styleAt(4), 43);                  // Name rotates
    EXPECT_EQ(doc.styleAt(6), sci::STYLE_DEFAULT);  // Code:Broken has a 15-character style
    const MemoryDocument::StyleDefinition& money = doc.styleDefinition(240);
    EXPECT_EQ(money.back, 0x00C000);
    EXPECT_TRUE(money.bold());
}

}  // namespace

// Invalid fields of the lines on screen carry the squiggle indicator, computed in the same
// pass; their styles are those of any field, and the caret line's reasons reach the cursor data.
class InvalidFieldMarksTest : public ViewerFixture {
protected:
    void SetUp() override {
        writeUser(ConfigFile::Viewer,
                  "[Base]\r\nFileTypes=FT001_PAY,FT002_PAY_END\r\n[FT001_PAY]\r\nFileLabel=Pay\r\nDelimiter=|\r\n"
                  "FileTheme=T\r\nRecordTypes=REC001,REC002\r\nREC001_Marker=D\r\n"
                  "REC001_FieldLabels=Code,Day:Date,Amount:Money\r\nREC001_StrictFields=Y\r\n"
                  "REC002_Marker=N\r\nREC002_FieldLabels=Code,Note\r\n"
                  // The same with BAI2's record end "/" after the last field.
                  "[FT002_PAY_END]\r\nFileLabel=Pay End\r\nDelimiter=|\r\nRecordEnd=/\r\n"
                  "FileTheme=T\r\nRecordTypes=REC001\r\nREC001_Marker=D\r\n"
                  "REC001_FieldLabels=Code,Day:Date,Amount:Money\r\nREC001_StrictFields=Y\r\n");
        writeUser(ConfigFile::Themes, "[Base]\r\nThemes=T\r\n[T]\r\nCount=2\r\nEOL=FFFFFF 0000FF 00\r\n"
                                      "BFBI_00=E0E0FF 000000 00\r\nBFBI_01=E0FFE0 000000 00\r\n");
        writeUser(ConfigFile::FieldTypes, "[Styles]\r\nDate=FFFFFF 000000 00\r\nMoney=FFFFFF 000000 00\r\n"
                                          "[Validations]\r\nDate=\\d{8}\r\nMoney=-?\\d+\\.\\d\\d\r\n");
        showPanel();
    }
    // The indicator at every byte of a line: '~' marked, '.' not.
    std::string marks(const MemoryDocument& doc, int line) {
        std::string shown;
        for (auto pos = doc.lineStart(line); pos < doc.lineStart(line + 1) - 1; ++pos)
            shown += doc.indicatorValueAt(LineVisualizer::kInvalidFieldIndicator, pos) ? '~' : '.';
        return shown;
    }
};

TEST_F(InvalidFieldMarksTest, InvalidFieldsAndFieldCountsAreMarkedOnTheLinesOnScreen) {
    MemoryDocument& doc = open("/data/pay.txt",
                               "D|20261231|1.50\n"    // valid
                               "D|2026123|1.5x\n"     // both fields invalid
                               "D||9.99|extra\n"      // empty date, one field too many
                               "D|20261231\n"         // one field missing
                               "N|anything goes\n"    // a record type without checks
                               "D|bad|bad\n");        // below the screen
    doc.setLinesOnScreen(4);
    hub_.visualizeDocument("FT001_PAY", false, false, true);
    EXPECT_EQ(marks(doc, 0), "...............");
    EXPECT_EQ(marks(doc, 1), "..~~~~~~~.~~~~");
    EXPECT_EQ(marks(doc, 2), "..~.....~~~~~") << "the empty field by its place, the surplus from its delimiter";
    EXPECT_EQ(marks(doc, 3), ".........~") << "missing fields: the line's last byte";
    EXPECT_EQ(marks(doc, 4), "...............");
    EXPECT_EQ(marks(doc, 5), ".........") << "only the lines on screen and the one below are checked";
    EXPECT_EQ(doc.styleRuns(doc.lineStart(1), doc.lineStart(1) + 9), doc.styleRuns(0, 9)) << "styles untouched";
    EXPECT_EQ(doc.indicatorStyle(LineVisualizer::kInvalidFieldIndicator).style, sci::INDIC_SQUIGGLEPIXMAP);

    // Corrected, the line loses its marks at the next pass.
    doc.editor().deleteRange(doc.lineStart(1) + 13, 1);
    doc.editor().insertText(doc.lineStart(1) + 13, "0");
    doc.editor().insertText(doc.lineStart(1) + 2, "1");
    hub_.refreshView();
    EXPECT_EQ(marks(doc, 1), "..............." );
}

// The record end is no field: not surplus, not part of the last field's value.
TEST_F(InvalidFieldMarksTest, TheRecordEndIsNeitherSurplusNorPartOfTheLastField) {
    MemoryDocument& doc = open("/data/pay.txt",
                               "D|20261231|1.50/\n"     // valid
                               "D|20261231|1.5x/\n"     // the amount invalid, the "/" not marked
                               "D|20261231/\n"          // one field missing: the last byte before "/"
                               "D|20261231|1.50|x/\n");  // one field too many: the surplus, not the "/"
    hub_.visualizeDocument("FT002_PAY_END", false, false, true);
    EXPECT_EQ(marks(doc, 0), "................");
    EXPECT_EQ(marks(doc, 1), "...........~~~~.");
    EXPECT_EQ(marks(doc, 2), ".........~.");
    EXPECT_EQ(marks(doc, 3), "................~.");
}

// The document, with every indicator fill and clear counted on the way.
struct CountedDocument {
    MemoryDocument* document;
    int indicatorChanges = 0;

    static sci::sptr_t call(sci::sptr_t pointer, unsigned message, sci::uptr_t wParam, sci::sptr_t lParam) {
        auto* self = reinterpret_cast<CountedDocument*>(pointer);
        if (message == sci::SCI_INDICATORFILLRANGE || message == sci::SCI_INDICATORCLEARRANGE) ++self->indicatorChanges;
        return MemoryDocument::directFunction(reinterpret_cast<sci::sptr_t>(self->document), message, wParam, lParam);
    }
    Editor editor() { return Editor(&CountedDocument::call, reinterpret_cast<sci::sptr_t>(this)); }
};

// A pass gives each line exactly its marks, whatever it held before, and a pass over lines
// that hold them already changes no indicator (every scroll and caret move makes one).
TEST_F(InvalidFieldMarksTest, APassChangesOnlyTheMarksThatDiffer) {
    MemoryDocument& doc = open("/data/pay.txt",
                               "D|20261231|1.50\n"   // valid
                               "D|2026123|1.5x\n"    // two invalid fields
                               "D|2026123|1.50|x\n"  // an invalid field and a surplus field
                               "N|free text\n");
    hub_.visualizeDocument("FT001_PAY", false, false, true);
    const std::string expected[] = {"...............", "..~~~~~~~.~~~~", "..~~~~~~~......~", "..........."};
    CountedDocument counted{&doc};
    auto pass = [&] {
        counted.indicatorChanges = 0;
        CaretLineFields caretLine;
        LineVisualizer().visualizeLines(counted.editor(), hub_.loadedFileType(), "|", hub_.loadedThemes().slots,
                                        L"T", 0, 4, caretLine, nullptr, &hub_.fieldValidator());
        for (int line = 0; line < 4; ++line) EXPECT_EQ(marks(doc, line), expected[line]) << "line " << line;
    };
    pass();
    pass();
    EXPECT_EQ(counted.indicatorChanges, 0) << "the lines hold their marks already";

    // Marks that are wrong in place, in length or in value, on lines with and without problems.
    const Editor editor = doc.editor();
    editor.setIndicatorCurrent(LineVisualizer::kInvalidFieldIndicator);
    editor.setIndicatorValue(1);
    editor.indicatorFillRange(doc.lineStart(0) + 3, 2);  // on a valid line
    editor.indicatorFillRange(doc.lineStart(1) + 9, 1);  // joins the two marks of line 1
    editor.indicatorFillRange(doc.lineStart(3), 1);      // on a record type without checks
    editor.setIndicatorValue(2);
    editor.indicatorFillRange(doc.lineStart(2) + 2, 7);  // the right place, another value
    pass();
    EXPECT_EQ(doc.indicatorValueAt(LineVisualizer::kInvalidFieldIndicator, doc.lineStart(2) + 2), 1);
    EXPECT_EQ(counted.indicatorChanges, 4 * 1 + 2 + 2) << "each wrong line cleared once and its marks filled";
}

TEST_F(InvalidFieldMarksTest, TheCursorDataSaysWhyTheCaretsFieldIsInvalid) {
    MemoryDocument& doc = open("/data/pay.txt", "D|2026123|1.50|x\n");
    const struct {
        int column;
        const wchar_t* said;       // a line the box holds
        const wchar_t* notSaid;    // a line it does not
    } cases[] = {
        {4, L"\r\nInvalid: does not match \\d{8}\r\n", L"-?\\d+"},
        {11, L"\r\nField count: 4 fields, 3 expected\r\n", L"\\d{8}"},
        {16, L"\r\nField count: 4 fields, 3 expected\r\n", L"\\d{8}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        doc.editor().gotoPos(c.column);
        hub_.visualizeDocument("FT001_PAY", false, false, true);
        EXPECT_NE(view_.cursorData.find(c.said), std::wstring::npos) << std::string(view_.cursorData.begin(), view_.cursorData.end());
        EXPECT_EQ(view_.cursorData.find(c.notSaid), std::wstring::npos);
        // Second, under the record type, so that a box a few lines high shows it.
        EXPECT_EQ(view_.cursorData.find(c.said), view_.cursorData.find(L"\r\n")) << "the reason on the second line";
    }
}
