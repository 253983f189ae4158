// A whole extraction over the headless host: values, prefixes and suffixes, trimming, line
// feeds, the new document, and the stops.
#include <gtest/gtest.h>

#include "document/RecordTypeLoader.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"
#include "folding/ConfigFolder.h"
#include "headless/HeadlessHost.h"

namespace {

const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_CSV,FT002_PIPES\r\n\r\n"
    "[FT001_CSV]\r\nDelimiter=,\r\nRecordTypes=REC001,REC002,REC003\r\n"
    "REC001_Marker=^A\r\nREC001_FieldLabels=Kind,Empty,Name,Count\r\n"
    "REC002_Marker=^B\r\nREC002_FieldLabels=Kind,Value\r\n"
    "REC003_Marker=^C\r\nREC003_FieldLabels=Kind,Other\r\n\r\n"
    "[FT002_PIPES]\r\nDelimiter=||\r\nRecordTypes=REC001\r\nREC001_FieldLabels=Left,Right\r\n";

LineItem item(const wchar_t* prefix, int recordType, int field, const wchar_t* suffix) {
    return {prefix, recordType, field, suffix};
}

class ExtractionRunTest : public ::testing::Test {
protected:
    void SetUp() override { folder.write(ConfigFile::Viewer, kViewer); }

    // Opens text as the current document of the file type and loads its record types.
    void open(const std::string& text, const char* fileType = "FT001_CSV") {
        source = host.openDocument("/data/input.csv", text);
        documents.panelVisible = true;
        documents.setDocumentFileType(fileType);
        loaded = {fileType, readRecordTypes(fileType, Editor())};
    }
    // Runs the extraction on the source document as the dialog does (escape sequences
    // converted first) and answers the new document's text.
    std::string run(const std::vector<LineItem>& items, bool trim, const char* fileType = "FT001_CSV") {
        host.showDocument(host.currentView(), source);
        outcome = runExtraction(host, documents, loaded, lineItemsForRun(items), trim, fileType,
                                [this](const std::wstring& caption, const std::wstring& text) {
                                    messages.push_back(caption + L": " + text);
                                });
        if (host.currentBufferId() == source) return "<no new document>";
        return host.currentDocument()->text();
    }

    ConfigFolder folder;
    HeadlessHost host;
    DocumentViewStates documents{host};
    LoadedFileType loaded;
    BufferId source = 0;
    ExtractionOutcome outcome = ExtractionOutcome::NoItems;
    std::vector<std::wstring> messages;
};

TEST_F(ExtractionRunTest, ValuesOfTheExampleLine) {
    open("A,,Bob ,7\n");
    EXPECT_EQ(run({item(L"[", 0, 1, L"]"), item(L"<", 0, 2, L">"), item(L"", 0, 3, L"")}, false),
              "[]<Bob >7\n");
    EXPECT_EQ(outcome, ExtractionOutcome::Done);
    EXPECT_EQ(run({item(L"<", 0, 2, L">")}, true), "<Bob>\n");
}

TEST_F(ExtractionRunTest, ItemsOfARecordTypeGiveOneLinePerLineInTemplateOrder) {
    open("A,x,first,1\r\nB,b1\r\nC,skipped\r\n\r\nzzz\r\nA,y,second,2\r\nB,b2");
    // Template order, not field order; lines of C, empty lines and unknown lines give nothing.
    EXPECT_EQ(run({item(L"", 0, 3, L"="), item(L"", 0, 2, L""), item(L"b:", 1, 1, L"")}, false),
              "1=first\nb:b1\n2=second\nb:b2\n");
}

TEST_F(ExtractionRunTest, EscapeSequencesAndTrimming) {
    open("B,  12  \n");
    EXPECT_EQ(run({item(L"\\t", 1, 1, L"\\n")}, true), "\t12\n\n");
    EXPECT_EQ(run({item(L"\\t", 1, 1, L"\\n")}, false), "\t  12  \n\n");
    EXPECT_EQ(run({item(L"only text", -1, -1, L""), item(L"no field", 1, -1, L"")}, false),
              "<no new document>");
    EXPECT_EQ(outcome, ExtractionOutcome::NoItems);
}

TEST_F(ExtractionRunTest, FieldsTheLineDoesNotReach) {
    // An empty first field on the first line is an empty value, not the whole line; a field
    // the line does not reach (after a delimiter that ends the line, or beyond the line's
    // fields) is an empty value with its prefix and suffix, exactly like an empty field.
    open("A,,,\nA,only\nA\n");
    EXPECT_EQ(run({item(L"(", 0, 0, L")"), item(L"[", 0, 1, L"]"), item(L"{", 0, 3, L"}")}, false),
              "(A)[]{}\n(A)[only]{}\n(A)[]{}\n");
    // The columns of a tab-separated extraction stay in place; a line whose items are all
    // beyond its fields still gives its line.
    open("A,x,n1,7\nA,y\nA,z,n3,\nB,b\n");
    EXPECT_EQ(run({item(L"", 0, 2, L"\\t"), item(L"", 0, 3, L"")}, false), "n1\t7\n\t\nn3\t\n");
    open("||right\n", "FT002_PIPES");
    EXPECT_EQ(run({item(L"<", 0, 0, L">"), item(L"<", 0, 1, L">")}, false, "FT002_PIPES"), "<><right>\n");
}

TEST_F(ExtractionRunTest, EveryByteOfAValueReachesTheNewDocument) {
    // Zero bytes and other control bytes are data: the new document holds them all, and the
    // lines after them too (SCI_SETTEXT would have ended the text at the first zero byte).
    using namespace std::string_literals;
    const struct {
        std::string line;
        std::string value;
    } cases[] = {
        {"B,A\0B"s, "A\0B"s},
        {"B,\0"s, "\0"s},
        {"B,\x01\x02\x1F\x7F"s, "\x01\x02\x1F\x7F"s},
        {"B,\xFF\xFE\0\xC3"s, "\xFF\xFE\0\xC3"s},
    };
    for (const auto& c : cases) {
        open(c.line + "\nB,after\n");
        EXPECT_EQ(run({item(L"<", 1, 1, L">")}, false), "<"s + c.value + ">\n<after>\n") << c.value.size();
    }
}

TEST_F(ExtractionRunTest, TwoCharacterDelimiter) {
    open("a||b\na|||b\n", "FT002_PIPES");
    EXPECT_EQ(run({item(L"", 0, 0, L"/"), item(L"", 0, 1, L"")}, false, "FT002_PIPES"), "a/b\na/|b\n");
}

TEST_F(ExtractionRunTest, NoMatchingLineGivesANewEmptyDocument) {
    open("C,1\nC,2\n");
    const size_t before = host.buffers().size();
    EXPECT_EQ(run({item(L"x", 0, 0, L"")}, false), "");
    EXPECT_EQ(outcome, ExtractionOutcome::Done);
    EXPECT_EQ(host.buffers().size(), before + 1);
}

TEST_F(ExtractionRunTest, AnotherFileTypeShowsTheMessageAndCreatesNoDocument) {
    open("A,1,2,3\n");
    const size_t before = host.buffers().size();
    EXPECT_EQ(run({item(L"", 0, 0, L"")}, false, "FT002_PIPES"), "<no new document>");
    EXPECT_EQ(outcome, ExtractionOutcome::OtherFileType);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              L"Tavrel Data Extraction: The currently active document is of a different File Type.\r\n\r\n"
              L"Unable to proceed with data extraction.");
    EXPECT_EQ(host.buffers().size(), before);
}

TEST_F(ExtractionRunTest, SilentStops) {
    open("A,1,2,3\n");
    host.setCurrentView(1);  // no document in the second view: no editor
    EXPECT_EQ(runExtraction(host, documents, loaded, {item(L"", 0, 0, L"")}, false, "FT001_CSV", nullptr),
              ExtractionOutcome::NoEditor);
    host.setCurrentView(0);
    EXPECT_EQ(runExtraction(host, documents, loaded, {}, false, "FT001_CSV", nullptr),
              ExtractionOutcome::NoItems);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExtractionRunTest, LinesOfAnyLengthAreExtracted) {
    // Beyond the viewer's 32,767-byte styling limit, for example an HL7 segment that carries
    // a base64 document; a long line after a shorter one and before a short one.
    const std::string longValue(80062, 'x');
    open("B,mid" + std::string(32767, 'm') + "\r\nB," + longValue + "\r\nB,short\r\n");
    EXPECT_EQ(run({item(L"", 1, 1, L"")}, false),
              "mid" + std::string(32767, 'm') + "\n" + longValue + "\nshort\n");
}

}  // namespace
