// tavrel extract and view over a BAI2-like file type whose 88 records continue the record above:
// a 16 record over three lines gives one line of its fields, an 88 with no record above gives
// its own, and a record is extracted whole when it runs over the end of a block.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cli/TavrelFixture.h"
#include "document/ContinuedRecordCases.h"

namespace {

using namespace tavrel_test;

std::string viewer(const char* continues) {
    return std::string("[Base]\r\nFileTypes=FT001_BAI\r\n\r\n"
                       "[FT001_BAI]\r\nFileLabel=BAI2\r\nDelimiter=,\r\nRecordEnd=/\r\nADFT_Line_01=1\r\n"
                       "ADFT_Regex_01=^01,\r\nRecordTypes=REC001,REC002,REC003,REC004\r\n"
                       "REC001_Label=File Header\r\nREC001_Marker=01,\r\nREC001_FieldLabels=Code,Sender\r\n"
                       "REC002_Label=Detail\r\nREC002_Marker=16,\r\n"
                       "REC002_FieldLabels=Code,Type,Amount,Funds,Bank Ref,Customer Ref,Text\r\n"
                       "REC003_Label=Continuation\r\nREC003_Marker=88,\r\nREC003_FieldLabels=Code,Rest\r\n"
                       "REC003_ContinuesPrevious=") +
           continues + "\r\nREC004_Label=Account\r\nREC004_Marker=03,\r\nREC004_FieldLabels=Code,Account\r\n";
}

// Detail: the amount, the bank reference and the text; Continuation: its second field.
const char* const kExtracts =
    "[Detail]\r\nFileType=FT001_BAI\r\nLineItemCount=3\r\nTrimSpaces=N\r\n"
    "00_Prefix=<\r\n00_Record=1\r\n00_Field=2\r\n00_Suffix=>\r\n"
    "01_Prefix=<\r\n01_Record=1\r\n01_Field=4\r\n01_Suffix=>\r\n"
    "02_Prefix=<\r\n02_Record=1\r\n02_Field=6\r\n02_Suffix=>\r\n"
    "[Rest]\r\nFileType=FT001_BAI\r\nLineItemCount=1\r\nTrimSpaces=N\r\n"
    "00_Prefix=[\r\n00_Record=2\r\n00_Field=1\r\n00_Suffix=]\r\n";

const char* const kFile =
    "01,BANK/\r\n"
    "16,165,1500000,\r\n"  // the trailing delimiter only separates
    "88,0,BR1\r\n"
    "88,CR9,PAY, REF 7/\r\n"
    "16,115,25,0,BR2,CR2,SHORT/\r\n"
    "88,,EXTRA/\r\n"  // the record's fields are all above: overflow
    "03,ACC/\r\n"
    "88,ACCT/\r\n"
    "XX\r\n"
    "88,ALONE/\r\n";  // no record above it: a record of its own

class ContinuedExtract : public TavrelFixture {
protected:
    Result extract(const char* continues, const char* templateName, const std::string& text = kFile) {
        write(fs::path("config") / "Viewer.ini", viewer(continues));
        write(fs::path("config") / "Extracts.ini", kExtracts);
        const fs::path file = write("bai2.txt", text);
        return run({"extract", file.string(), "--template", templateName});
    }
    // The quoted file type whose 88s continue the record, and template Q: the Detail's amount and Ref.
    void writeQuotedContinued() {
        write(fs::path("config") / "FieldTypes.ini", continued_cases::kFieldTypes);
        write(fs::path("config") / "Viewer.ini", continued_cases::kQuotedContinuedViewer);
        write(fs::path("config") / "Extracts.ini",
              "[Q]\r\nFileType=FT001_BAI\r\nLineItemCount=2\r\nTrimSpaces=N\r\n"
              "00_Prefix=<\r\n00_Record=0\r\n00_Field=2\r\n00_Suffix=>\r\n"
              "01_Prefix=<\r\n01_Record=0\r\n01_Field=3\r\n01_Suffix=>\r\n");
    }
};

TEST_F(ContinuedExtract, ARecordsContinuationLinesGiveItsNextFields) {
    const struct {
        const char* continues;
        const char* templateName;
        const char* out;
    } cases[] = {
        {"Y", "Detail", "<1500000><BR1><PAY>\n<25><BR2><SHORT>\n"},
        {"Y", "Rest", "[ALONE]\n"},
        {"N", "Detail", "<1500000><><>\n<25><BR2><SHORT>\n"},
        {"N", "Rest", "[0]\n[CR9]\n[]\n[ACCT]\n[ALONE]\n"},
    };
    for (const auto& c : cases) {
        const Result result = extract(c.continues, c.templateName);
        EXPECT_EQ(result.code, 0) << c.continues << c.templateName << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.continues << c.templateName;
    }
    Result checked = run({"check"});
    EXPECT_EQ(checked.out.find("[FT001_BAI]"), std::string::npos) << checked.out;
}

// With a delimiter of two bytes a field may end in a part of it: each line is cut on its own, as
// the viewer cuts it, so joining lines never moves a cut ("2:1:" then "::" is no ":::").
TEST_F(ContinuedExtract, EachLineOfARecordIsCutOnItsOwn) {
    write(fs::path("config") / "Viewer.ini",
          "[Base]\r\nFileTypes=FT001_TWO\r\n[FT001_TWO]\r\nDelimiter=::\r\nADFT_Line_01=1\r\nADFT_Regex_01=^A\r\n"
          "RecordTypes=REC001,REC002\r\nREC001_Marker=A\r\nREC001_FieldLabels=Code,One,Two\r\n"
          "REC002_Marker=C\r\nREC002_FieldLabels=Code\r\nREC002_ContinuesPrevious=Y\r\n");
    write(fs::path("config") / "Extracts.ini",
          "[Two]\r\nFileType=FT001_TWO\r\nLineItemCount=2\r\nTrimSpaces=N\r\n00_Prefix=<\r\n00_Record=0\r\n"
          "00_Field=1\r\n00_Suffix=>\r\n01_Prefix=<\r\n01_Record=0\r\n01_Field=2\r\n01_Suffix=>\r\n");
    const struct {
        const char* file;
        const char* out;
    } cases[] = {
        {"A\nC5::2:1:\nC::x:C:\n", "<2:1:><x:C:>\n"},
        {"A\nC:::\nC::y\n", "<:><y>\n"},  // ":::" cut left to right ends in the field ":"
        {"A::\nC::1::\nC::2\n", "<1><2>\n"},  // a delimiter that ends a line only separates
    };
    for (const auto& c : cases) {
        const fs::path file = write("two.txt", c.file);
        const Result result = run({"extract", file.string(), "--template", "Two"});
        EXPECT_EQ(result.code, 0) << c.file << result.err;
        EXPECT_EQ(result.out, c.out) << c.file;
    }
}

// The view colours an 88's fields as the record's: the bank reference on the first 88 takes the
// style of the detail's fifth field, as it would on the 16 line.
TEST_F(ContinuedExtract, TheViewColoursContinuationFieldsAsTheRecords) {
    write(fs::path("config") / "Viewer.ini", viewer("Y"));
    const fs::path joined = write("joined.txt", "01,B/\r\n16,165,1500000,\r\n88,0,BR1\r\n");
    const fs::path single = write("single.txt", "01,B/\r\n16,165,1500000,0,BR1\r\n");
    auto styleOf = [&](const fs::path& file) {
        const Result view = run({"view", "--color=always", "--theme", "Spring", file.string()});
        const std::size_t at = view.out.find("BR1");
        const std::size_t escape = view.out.rfind("\x1b[", at);
        return view.out.substr(escape, at - escape);
    };
    EXPECT_EQ(styleOf(joined), styleOf(single));
    write(fs::path("config") / "Viewer.ini", viewer("N"));
    EXPECT_NE(styleOf(joined), styleOf(single));
}

// Extract reads blocks of at most 1 MiB of whole lines: after a 9-byte header, 18-byte records
// of two lines make the first block end between a 16 (11 bytes) and its 88; the record is
// extracted whole with the next block.
TEST_F(ContinuedExtract, ARecordRunningOverTheEndOfABlockIsExtractedWhole) {
    constexpr std::size_t kBlockBytes = 1024 * 1024;
    const std::size_t records = 2 * kBlockBytes / 18 + 10;
    std::string text = "01,BANK/\n";
    text.reserve(records * 18 + 8);
    for (std::size_t k = 0; k < records; ++k) text += "16,165,12,\n88,0,B\n";
    ASSERT_EQ(text.compare(text.rfind('\n', kBlockBytes - 1) + 1, 3, "88,"), 0);
    write(fs::path("config") / "Extracts.ini", kExtracts);
    const Result result = extract("Y", "Detail", text);
    EXPECT_EQ(result.code, 0) << result.err;
    std::size_t lines = 0;
    bool allWhole = true;
    for (std::size_t at = 0; at < result.out.size();) {
        const std::size_t end = result.out.find('\n', at);
        allWhole = allWhole && result.out.compare(at, end - at, "<12><B><>") == 0;
        ++lines;
        at = end + 1;
    }
    EXPECT_EQ(lines, records);
    EXPECT_TRUE(allWhole);
}


// tavrel check FILE counts and validates a record across its continuation lines, as the view and
// Validate Document do: the same errors at the same places.
TEST_F(ContinuedExtract, CheckFileValidatesARecordAcrossItsLines) {
    write(fs::path("config") / "FieldTypes.ini", continued_cases::kFieldTypes);
    for (const continued_cases::Suite& suite : continued_cases::kSuites) {
        write(fs::path("config") / "Viewer.ini", suite.viewer);
        for (const continued_cases::Case& c : suite.cases) {
            const fs::path file = write("bai2.txt", c.file);
            const Result result = run({"check", file.string()});
            const std::string prefix = file.string() + ":";
            std::vector<std::string> errors;
            for (std::size_t at = 0; at < result.out.size();) {
                const std::size_t end = result.out.find('\n', at);
                const std::string line = result.out.substr(at, end - at);
                if (line.compare(0, prefix.size(), prefix) == 0 && line.size() > prefix.size() &&
                    std::isdigit(static_cast<unsigned char>(line[prefix.size()])))
                    errors.push_back(line.substr(prefix.size()));
                at = end == std::string::npos ? result.out.size() : end + 1;
            }
            EXPECT_EQ(errors, std::vector<std::string>(c.errors.begin(), c.errors.end())) << c.name << "\n" << result.out;
            EXPECT_NE(result.out.find("; " + std::to_string(c.errors.size()) + " data error"), std::string::npos)
                << c.name << "\n" << result.out;
        }
    }
}

// Extraction reads a quote opened on an 88 over the lines it holds, as part of the 88, so the
// fields after the quote are still the record's; an 88-looking line inside a 16's quote is the 16's.
TEST_F(ContinuedExtract, AQuoteOpenedOnAnEightyEightIsPartOfTheRecord) {
    writeQuotedContinued();
    const fs::path file = write("quoted.txt", "16,x,\n88,\"a\nb\",R1\n16,\"c\n88,d\",150\n88,R2\n");
    const Result result = run({"extract", file.string(), "--template", "Q"});
    EXPECT_EQ(result.out, "<a\nb><R1>\n<150><R2>\n") << result.err;
}

// A record whose 88 opens a quote is extracted whole when a block of the extraction ends inside
// that quote, or after it with the record's next 88 opening the next block.
TEST_F(ContinuedExtract, AQuoteOpenedOnAnEightyEightAtTheEndOfABlockStaysWithItsRecord) {
    constexpr std::size_t kBlockBytes = 1024 * 1024;
    const std::string record = "16,x,\n88,\"a\nb\"\n88,R1\n";
    writeQuotedContinued();
    // A first line of no record type puts the end of the first block where each case wants it.
    const struct {
        std::size_t header;
        const char* nextBlock;
    } cases[] = {{13, "b\""}, {10, "88,R1"}};
    const std::size_t records = kBlockBytes / record.size() + 10;
    for (const auto& c : cases) {
        std::string text(c.header - 1, '#');
        text += '\n';
        std::string expected;
        for (std::size_t k = 0; k < records; ++k) {
            text += record;
            expected += "<a\nb><R1>\n";
        }
        ASSERT_EQ(text.compare(text.rfind('\n', kBlockBytes - 1) + 1, std::strlen(c.nextBlock), c.nextBlock), 0);
        const fs::path file = write("blocks.txt", text);
        const Result result = run({"extract", file.string(), "--type", "FT001_BAI", "--template", "Q"});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(result.out == expected) << c.nextBlock << ": " << result.out.size() << " bytes, " << expected.size()
                                            << " expected";
    }
}

// A record whose quoted field holds line breaks is counted once per record type, by its first
// line, as validation takes it: its later lines are no Detail lines and no lines without a type.
TEST_F(ContinuedExtract, CheckFileCountsAQuotedRecordOverLinesOnce) {
    write(fs::path("config") / "FieldTypes.ini", continued_cases::kFieldTypes);
    write(fs::path("config") / "Viewer.ini", continued_cases::kQuotedViewer);
    const fs::path file = write("quoted.txt", "16,\"two\nlines\",150,R1\n16,x,1,R2\nzz,\"a\n16,b\"\n16,\"c\nd\ne\",1,R3\n");
    const Result result = run({"check", file.string()});
    EXPECT_NE(result.out.find("  REC001 Detail: 3 lines, first 1, 3, 6\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  no record type: 1 line, first 4\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("; 1 line of " + file.string() + " without a record type"), std::string::npos)
        << result.out;
}


// View styles blocks of 10,000 lines: after a header, records of a 16 and an 88 put an 88 on the
// first line of the second block. It is coloured as the record it continues, as every other 88.
TEST_F(ContinuedExtract, AnEightyEightOpeningABlockOfTheViewContinuesTheRecordAbove) {
    constexpr std::size_t kBlockLines = 10000;
    write(fs::path("config") / "Viewer.ini", viewer("Y"));
    std::string text = "01,BANK/\n";
    for (std::size_t k = 0; k < kBlockLines; ++k) text += "16,165,12,\n88,0,BR1/\n";
    const fs::path file = write("blocks.txt", text);
    const Result view = run({"view", "--color=always", "--theme", "Spring", file.string()});
    ASSERT_EQ(view.code, 0) << view.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < view.out.size();) {
        const std::size_t end = view.out.find('\n', at);
        lines.push_back(view.out.substr(at, end - at));
        at = end == std::string::npos ? view.out.size() : end + 1;
    }
    ASSERT_GT(lines.size(), kBlockLines + 2);
    EXPECT_NE(lines[kBlockLines].find("BR1"), std::string::npos) << "the second block's first line is an 88";
    EXPECT_EQ(lines[kBlockLines], lines[2]);
    EXPECT_EQ(lines[kBlockLines + 2], lines[2]);
}


// A view of some lines reads the lines above the first one shown that its record may start on.
TEST_F(ContinuedExtract, AViewOfSomeLinesColoursAnEightyEightAsTheRecordAbove) {
    write(fs::path("config") / "Viewer.ini", viewer("Y"));
    const fs::path file = write("some.txt", "01,BANK/\n16,165,12,\n88,0,BR1/\n");
    const Result all = run({"view", "--color=always", "--theme", "Spring", file.string()});
    const Result some = run({"view", "--color=always", "--theme", "Spring", "--lines", "3:3", file.string()});
    ASSERT_EQ(some.code, 0) << some.err;
    const std::size_t third = all.out.find('\n', all.out.find('\n') + 1) + 1;
    EXPECT_EQ(some.out, all.out.substr(third));
}

}  // namespace
