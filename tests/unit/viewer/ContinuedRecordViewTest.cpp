// A record type that continues the previous record (BAI2's 88) in the viewer: the fields after
// its record code are coloured, described and jumped to as the record's next fields, and a
// continuation line with no record above it is a record of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ViewerTestSupport.h"
#include "document/ContinuedRecordCases.h"
#include "navigation/CaretFlash.h"

namespace {

class ContinuedRecordView : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();
        writeUser(ConfigFile::Viewer, viewer("Y"));
        showPanel();
    }
    static std::string viewer(const std::string& continues) {
        return "[Base]\r\nFileTypes=FT001_BAI\r\n[FT001_BAI]\r\nFileLabel=Bai\r\nDelimiter=,\r\nRecordEnd=/\r\n"
               "FileTheme=Six\r\nRecordTypes=REC001,REC002,REC003\r\n"
               "REC001_Label=Detail\r\nREC001_Marker=16,\r\n"
               "REC001_FieldLabels=Code,Type,Amount,Funds,Bank Ref,Customer Ref,Text\r\n"
               "REC002_Label=Continuation\r\nREC002_Marker=88,\r\nREC002_FieldLabels=Continuation Code\r\n"
               "REC002_ContinuesPrevious=" + continues + "\r\n"
               "REC003_Label=Account\r\nREC003_Marker=03,\r\nREC003_FieldLabels=Code,Account\r\n";
    }
    MemoryDocument& show(const std::string& text) { return ViewerFixture::show("/data/bai.txt", text, "FT001_BAI"); }
};

// A 16 record over three lines (its trailing delimiter only separates), an 88 after an account
// record whose fields are all on its first line, and an 88 after a line of no record type.
const char* const kSample =
    "16,165,1500000,\n"
    "88,0,BR1\n"
    "88,CR9,PAYMENT/\n"
    "03,ACC/\n"
    "88,LOST/\n"
    "XX,unknown\n"
    "88,ALONE/\n";

TEST_F(ContinuedRecordView, ContinuationLinesAreColouredAsTheRecordsNextFields) {
    MemoryDocument& doc = show(kSample);
    // Detail's fields rotate from style 41, Continuation's from 43, Account's from 45.
    EXPECT_EQ(runsOfLine(doc, 0), "41x2 0x1 42x3 0x1 43x7 0x1");
    EXPECT_EQ(runsOfLine(doc, 1), "43x2 0x1 44x1 0x1 45x3");  // Funds, Bank Ref
    EXPECT_EQ(runsOfLine(doc, 2), "43x2 0x1 46x3 0x1 41x7 0x1");  // Customer Ref, Text, the record end
    EXPECT_EQ(runsOfLine(doc, 4), "43x2 0x1 40x5");  // the account's fields are all above: overflow
    EXPECT_EQ(runsOfLine(doc, 6), "43x2 0x1 40x6");  // a record of its own, of one field

    writeUser(ConfigFile::Viewer, viewer("N"));
    hub_.fileTypesSaved({});
    EXPECT_EQ(runsOfLine(doc, 2), "43x2 0x1 40x12");  // without the option: a record of its own
}

TEST_F(ContinuedRecordView, CursorDataNumbersAndLabelsTheFieldsAsTheRecords) {
    MemoryDocument& doc = show(kSample);
    const struct {
        MemoryDocument::Line line;
        int column;
        const wchar_t* data;
    } cases[] = {
        {2, 8,
         L"  Record Type: Detail\r\n    Continued: from line 1\r\nRecord Field#: 7/7 [Cursor/Defined]\r\n"
         L"  Field Label: Text\r\n  Field Start: 8\r\n  Field Width: 7\r\n Field Column: 2"},
        {1, 5, L"Record Field#: 5/7 [Cursor/Defined]\r\n  Field Label: Bank Ref\r\n  Field Start: 6\r\n"},
        {2, 1,
         L"  Record Type: Continuation\r\n    Continues: the record of line 1\r\nRecord Field#: 1/1 [Cursor/Defined]\r\n"
         L"  Field Label: Continuation Code\r\n  Field Start: 1\r\n  Field Width: 2\r\n Field Column: 2"},
        {4, 4, L"  Record Type: Account\r\n    Continued: from line 4\r\nRecord Field#: _/2 [Cursor/Defined]\r\n    Overflow!"},
        {6, 0, L"  Record Type: Continuation\r\nRecord Field#: 1/1 [Cursor/Defined]\r\n  Field Label: Continuation Code"},
    };
    for (const auto& c : cases) {
        caretTo(doc, c.line, c.column);
        EXPECT_NE(view_.cursorData.find(c.data), std::wstring::npos)
            << c.line << ":" << c.column << "\n" << testing::PrintToString(view_.cursorData);
    }
    caretTo(doc, 6, 4);
    EXPECT_EQ(view_.cursorData.find(L"Continue"), std::wstring::npos);
}

// Jump to Field offers the record's labels on a continuation line and goes to the field where
// it stands: on the line, or on a line above. The caret line is read afresh, from the lines
// above, without a pass having seen it.
TEST_F(ContinuedRecordView, JumpToFieldGoesToTheRecordsFieldWhereverItStands) {
    MemoryDocument& doc = show(kSample);
    // No flash: its worker would outlive the fixture's editor.
    hub_.setFlashEditorSource({});
    const struct {
        int field;
        MemoryDocument::Line from, line;
        int column;
    } cases[] = {{6, 2, 2, 7}, {5, 2, 2, 3}, {4, 2, 1, 5}, {3, 2, 1, 3}, {2, 2, 0, 7}, {0, 2, 0, 0},
                 {6, 0, 2, 7}, {3, 0, 1, 3}, {1, 1, 0, 3}, {1, 3, 3, 3}};
    caretTo(doc, 2, 0);
    const JumpToFieldContext context = hub_.jumpToFieldContext();
    EXPECT_EQ(context.recordType, 0);
    EXPECT_EQ(context.fieldLabels.size(), 7u);
    for (const auto& c : cases) {
        doc.editor().gotoPos(doc.lineStart(c.from));
        hub_.jumpToField("FT001_BAI", c.from == 3 ? 2 : 0, c.field);
        for (int i = 0; i < 5000 && CaretFlash::running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(doc.editor().getCurrentPos(), doc.lineStart(c.line) + c.column) << c.from << ": " << c.field;
        EXPECT_TRUE(view_.messages.empty());
    }
}


// Jump to Field from a record's first line passes over a quoted field's later lines, an
// 88-looking one among them, to the line that holds the field.
TEST_F(ContinuedRecordView, JumpToFieldReadsALineInsideAQuoteAsALineOfTheRecord) {
    writeUser(ConfigFile::Viewer, continued_cases::kQuotedContinuedViewer);
    writeUser(ConfigFile::FieldTypes, continued_cases::kFieldTypes);
    MemoryDocument& doc = show("16,\"two\n88,x\",150\n88,R1\n");
    hub_.setFlashEditorSource({});
    const struct {
        int field;
        MemoryDocument::Line line;
        int column;
    } cases[] = {{2, 1, 6}, {3, 2, 3}};
    for (const auto& c : cases) {
        doc.editor().gotoPos(0);
        hub_.jumpToField("FT001_BAI", 0, c.field);
        EXPECT_EQ(doc.editor().getCurrentPos(), doc.lineStart(c.line) + c.column) << c.field;
    }
}

// The squiggles of the lines on screen and Validate Document find the same errors in a record
// over lines: the squiggle of each error stands at its column (a missing field's on the last
// byte before it), and the caret line's problems name it.
// Records continued by a record type, and records whose quoted field holds a line break.
class ContinuedRecordValidation : public ViewerFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    const continued_cases::Suite& suite() const { return continued_cases::kSuites[GetParam()]; }
    void SetUp() override {
        useGoldenConfiguration();
        writeUser(ConfigFile::Viewer, suite().viewer);
        writeUser(ConfigFile::FieldTypes, continued_cases::kFieldTypes);
        showPanel();
    }
    static bool markedAt(MemoryDocument& doc, MemoryDocument::Line line, Editor::Position column) {
        const Editor::Position at = doc.lineStart(line) + column;
        const int mark = LineVisualizer::kInvalidFieldIndicator;
        return doc.indicatorValueAt(mark, at) != 0 || (column > 0 && doc.indicatorValueAt(mark, at - 1) != 0);
    }
};

TEST_P(ContinuedRecordValidation, TheViewAndValidateDocumentCountAndCheckARecordAcrossItsLines) {
    for (const continued_cases::Case& c : suite().cases) {
        MemoryDocument& doc = show("/data/bai.txt", c.file, "FT001_BAI");
        std::vector<std::string> listed;
        ASSERT_TRUE(hub_.startValidation()) << c.name;
        while (hub_.validationStep()) {
        }
        for (const DataError& error : hub_.validation().errors())
            listed.push_back(std::to_string(error.line + 1) + ":" + std::to_string(error.column + 1) + ": " +
                             error.recordTypeLabel + " \"" + error.fieldLabel + "\": " + error.problem);
        EXPECT_EQ(listed, std::vector<std::string>(c.errors.begin(), c.errors.end())) << c.name;

        std::vector<std::string> shown;     // the caret line's problems, line by line
        std::vector<std::string> expected;  // the same from the list, with the marks where they stand
        for (const DataError& error : hub_.validation().errors()) {
            expected.push_back(std::to_string(error.line + 1) + ": " + error.problem);
            EXPECT_TRUE(markedAt(doc, error.line, error.column)) << c.name << ": " << error.problem;
        }
        for (MemoryDocument::Line line = 0; line + 1 < doc.editor().lineCount(); ++line) {
            caretTo(doc, line, 0);
            for (const auto& problem : hub_.caretLine().problems)
                shown.push_back(std::to_string(line + 1) + ": " + problem.text);
        }
        EXPECT_EQ(shown, expected) << c.name;
        // As the editor closes it: the next case opens other text under the same path.
        hub_.onFileBeforeClose(host_.currentBufferId());
        host_.closeDocument(host_.currentBufferId());
    }
}

INSTANTIATE_TEST_SUITE_P(ContinuedAndQuoted, ContinuedRecordValidation,
                         ::testing::Range<std::size_t>(0, continued_cases::kSuites.size()));

}  // namespace
