// A quoted file type in the viewer: quoted delimiters and doubled quotes do not cut a field,
// a line inside a quoted field is coloured as its record's open field and the fields after
// it, the cursor data names the record it continues, a stray quote is closed at the line
// limit, and Field Paste quotes what needs it.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"

namespace {

class QuotedView : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();
        writeUser(ConfigFile::Viewer, viewer("\""));
        showPanel();
    }
    static std::string viewer(const std::string& quote, const std::string& extra = {}) {
        return "[Base]\r\nFileTypes=FT001_CSV\r\n[FT001_CSV]\r\nFileLabel=Csv\r\nDelimiter=,\r\nQuote=" + quote +
               "\r\n" + extra + "FileTheme=Six\r\nRecordTypes=REC001\r\nREC001_Label=Any\r\nREC001_Marker=.\r\n"
               "REC001_FieldLabels=Id,Name,Note,Date\r\n";
    }
    MemoryDocument& show(const std::string& text) { return ViewerFixture::show("/data/quoted.csv", text, "FT001_CSV"); }
};

const char* const kSample =
    "1,\"Smith, John\",\"He said \"\"hi\"\"\",2026\n"
    "2,\"Multi\n"
    "line, still\",x\n"
    "3,b,c,d\n";

TEST_F(QuotedView, QuotedFieldsAndContinuationLinesAreColouredAsTheirRecord) {
    MemoryDocument& doc = show(kSample);
    EXPECT_EQ(runsOfLine(doc, 0), "41x1 0x1 42x13 0x1 43x16 0x1 44x4");
    EXPECT_EQ(runsOfLine(doc, 1), "41x1 0x1 42x6");
    EXPECT_EQ(runsOfLine(doc, 2), "42x12 0x1 43x1");  // the open Name field, then Note
    EXPECT_EQ(runsOfLine(doc, 3), "41x1 0x1 42x1 0x1 43x1 0x1 44x1");
}

TEST_F(QuotedView, WithoutAQuoteEveryDelimiterCutsAsBefore) {
    writeUser(ConfigFile::Viewer, viewer(""));
    MemoryDocument& doc = show(kSample);
    EXPECT_EQ(runsOfLine(doc, 0), "41x1 0x1 42x6 0x1 43x6 0x1 44x16 0x1 40x4");
    EXPECT_EQ(runsOfLine(doc, 2), "41x4 0x1 42x7 0x1 43x1");  // a record of its own
}

TEST_F(QuotedView, CursorDataOnAContinuationLineNamesTheRecordItContinues) {
    MemoryDocument& doc = show(kSample);
    caretTo(doc, 2, 3);
    EXPECT_EQ(hub_.caretLine().continuedFrom, 1);
    EXPECT_NE(view_.cursorData.find(L"  Record Type: Any\r\n    Continued: from line 2\r\n"
                                    L"Record Field#: 2/4 [Cursor/Defined]\r\n  Field Label: Name\r\n"
                                    L"  Field Start: 1\r\n  Field Width: 12\r\n Field Column: 4"),
              std::wstring::npos)
        << view_.cursorData;
    caretTo(doc, 0, 9);  // inside "Smith, John", after its comma
    EXPECT_NE(view_.cursorData.find(L"Record Field#: 2/4"), std::wstring::npos) << view_.cursorData;
    EXPECT_EQ(view_.cursorData.find(L"Continued"), std::wstring::npos);
}

TEST_F(QuotedView, AStrayQuoteIsClosedAtTheLineLimitAndSaidSo) {
    writeUser(ConfigFile::Viewer, viewer("\"", "QuoteMaxLines=2\r\n"));
    MemoryDocument& doc = show("1,\"stray\nb\nc,d\n");
    EXPECT_EQ(runsOfLine(doc, 1), "42x1");
    EXPECT_EQ(runsOfLine(doc, 2), "41x1 0x1 42x1");  // a record again
    caretTo(doc, 1, 0);
    EXPECT_NE(view_.cursorData.find(L"Quote Error: field closed at the line limit"), std::wstring::npos)
        << view_.cursorData;
    // The line whose field the limit closed is marked as the invalid fields are; the line that
    // opened it and the record after it are not.
    const int mark = LineVisualizer::kInvalidFieldIndicator;
    EXPECT_EQ(doc.editor().indicatorValueAt(mark, doc.lineStart(1)), 1);
    EXPECT_EQ(doc.editor().indicatorValueAt(mark, doc.lineStart(0) + 3), 0);
    EXPECT_EQ(doc.editor().indicatorValueAt(mark, doc.lineStart(2)), 0);
}

// An edit reported by the editor re-checks the quote states below it: a quote typed to close
// the open field makes the next line a record of its own.
TEST_F(QuotedView, AnEditChangesTheLinesBelowIt) {
    MemoryDocument& doc = show(kSample);
    EXPECT_EQ(runsOfLine(doc, 2), "42x12 0x1 43x1");
    const MemoryDocument::Position at = doc.lineStart(1) + 8;  // after 2,"Multi
    doc.editor().insertText(at, "\"");
    hub_.onTextModified(0, at, 0);
    hub_.refreshView();
    EXPECT_EQ(runsOfLine(doc, 1), "41x1 0x1 42x7");
    EXPECT_EQ(runsOfLine(doc, 2), "41x4 0x1 42x7 0x1 43x1");  // its own record now, its comma a delimiter
}

TEST_F(QuotedView, FieldPasteQuotesAValueThatNeedsIt) {
    const struct {
        std::string clipboard, line;
    } cases[] = {
        {"x,y", "3,\"x,y\",c,d"},
        {"say \"no\"", "3,\"say \"\"no\"\"\",c,d"},
        {"two\nlines", "3,\"two\nlines\",c,d"},
        {"plain", "3,plain,c,d"},
    };
    for (const auto& c : cases) {
        MemoryDocument& doc = show(kSample);
        caretTo(doc, 3, 2);
        host_.clipboard() = c.clipboard;
        hub_.fieldPaste();
        EXPECT_EQ(doc.text().substr(static_cast<std::size_t>(doc.lineStart(3))), c.line + "\n") << c.clipboard;
    }
    // A quoted field over two lines is not replaced in part.
    MemoryDocument& doc = show(kSample);
    caretTo(doc, 2, 3);
    host_.clipboard() = "z";
    hub_.fieldPaste();
    EXPECT_EQ(doc.text(), kSample);
}

}  // namespace
