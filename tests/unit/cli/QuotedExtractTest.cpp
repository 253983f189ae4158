// tavrel extract, view and check over a quoted CSV file type: the public CSV edge cases give
// the values their JSON names, a record is extracted whole when it runs over the end of a
// block, Unquote=N keeps the raw text, and check counts a record's lines for its type.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;

const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_CSV\r\n\r\n"
    "[FT001_CSV]\r\nFileLabel=CSV\r\nDelimiter=,\r\nQuote=\"\r\nRecordTypes=REC001\r\nREC001_Label=Row\r\n"
    "REC001_Marker=.\r\nREC001_FieldLabels=A,B,C,D,E\r\n";

// Every field, each followed by a tab; Raw keeps the quotes.
std::string extracts() {
    std::string text;
    for (const char* name : {"All", "Raw"}) {
        text += std::string("[") + name + "]\r\nFileType=FT001_CSV\r\nFileLabel=CSV\r\nLineItemCount=5\r\n";
        if (std::string(name) == "Raw") text += "Unquote=N\r\n";
        for (int k = 0; k < 5; ++k) {
            const std::string n = "0" + std::to_string(k);
            text += n + "_Record=0\r\n" + n + "_Field=" + std::to_string(k) + "\r\n" + n + "_Suffix=\\t\r\n";
        }
    }
    return text;
}

// The JSON of the edge cases: an array of flat objects (or one object) of strings.
class JsonRecords {
public:
    explicit JsonRecords(std::string text) : text_(std::move(text)) {}
    std::vector<std::vector<std::pair<std::string, std::string>>> parse() {
        std::vector<std::vector<std::pair<std::string, std::string>>> records;
        skip();
        const bool array = text_[pos_] == '[';
        if (array) ++pos_;
        for (;;) {
            skip();
            if (pos_ >= text_.size() || text_[pos_] == ']') break;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            records.push_back(object());
            if (!array) break;
        }
        return records;
    }

private:
    void skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    std::vector<std::pair<std::string, std::string>> object() {
        std::vector<std::pair<std::string, std::string>> fields;
        ++pos_;  // {
        for (;;) {
            skip();
            if (text_[pos_] == '}') {
                ++pos_;
                return fields;
            }
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            std::string key = string();
            skip();
            ++pos_;  // :
            skip();
            fields.emplace_back(key, string());
        }
    }
    std::string string() {
        std::string value;
        ++pos_;  // "
        while (text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\') {
                c = text_[pos_++];
                c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
            }
            value += c;
        }
        ++pos_;
        return value;
    }
    std::string text_;
    std::size_t pos_ = 0;
};

class QuotedExtract : public TavrelFixture {
protected:
    void SetUp() override {
        TavrelFixture::SetUp();
        write(fs::path("config") / "Viewer.ini", kViewer);
        write(fs::path("config") / "Extracts.ini", extracts());
    }
    static std::string fileText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(QuotedExtract, TheCsvEdgeCasesGiveTheValuesTheirJsonNames) {
    const fs::path data = fs::path(TAVREL_SOURCE_DIR) / "tests" / "unit" / "cli" / "data" / "csv-edge-cases";
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() != ".csv") continue;
        ++cases;
        fs::path json = entry.path();
        json.replace_extension(".json");
        const auto records = JsonRecords(fileText(json)).parse();
        ASSERT_FALSE(records.empty()) << json;
        // The header line is a record too: its values are the keys.
        std::string expected;
        auto addRecord = [&expected](const std::vector<std::string>& values) {
            for (std::size_t k = 0; k < 5; ++k) expected += (k < values.size() ? values[k] : std::string()) + "\t";
            expected += "\n";
        };
        std::vector<std::string> keys;
        for (const auto& [key, value] : records.front()) keys.push_back(key);
        addRecord(keys);
        for (const auto& record : records) {
            std::vector<std::string> values;
            for (const auto& [key, value] : record) values.push_back(value);
            addRecord(values);
        }
        // The CR LF cases lost their CRs on the way here (their JSON still holds them): they
        // are given back.
        fs::path csv = entry.path();
        std::string text = fileText(csv);
        if (csv.stem().string().ends_with("_crlf") && text.find('\r') == std::string::npos) {
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, 1, '\r');
            csv = write(csv.filename().string(), text);
        }
        Result result = run({"extract", csv.string(), "--type", "FT001_CSV", "--template", "All"});
        EXPECT_EQ(result.code, 0) << csv << result.err;
        EXPECT_EQ(result.out, expected) << csv;
    }
    EXPECT_EQ(cases, 11);
}

TEST_F(QuotedExtract, ARecordOverTheEndOfABlockIsExtractedWhole) {
    // Records of two lines of 140,000 bytes: the first block of extract's (at most 1 MiB)
    // ends between the two lines of one of them.
    constexpr std::size_t kBlockBytes = 1024 * 1024;
    std::string text;
    std::string expected;
    const std::string first(140000, 'x'), second(140000, 'y');
    for (int k = 0; text.size() < 2 * kBlockBytes + 300000; ++k) {
        const std::string id = std::to_string(k % 10);
        text += id + ",\"" + first + "\n" + second + "\",z\n";
        expected += id + "\t" + first + "\n" + second + "\tz\t\t\t\n";
    }
    ASSERT_EQ(text[text.rfind('\n', kBlockBytes - 1) + 1], 'y');
    const fs::path file = write("big.csv", text);
    Result result = run({"extract", file.string(), "--type", "FT001_CSV", "--template", "All"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.out == expected) << result.out.size() << " bytes, " << expected.size() << " expected";
}

TEST_F(QuotedExtract, UnquoteNKeepsTheRawTextAndCheckCountsARecordOverLinesOnceForItsType) {
    const fs::path file = write("q.csv", "1,\"a,\"\"b\"\"\",\"two\r\nlines\"\r\n2,x\"y,\"\"\r\n");
    Result raw = run({"extract", file.string(), "--type", "FT001_CSV", "--template", "Raw"});
    EXPECT_EQ(raw.out, "1\t\"a,\"\"b\"\"\"\t\"two\r\nlines\"\t\t\t\n2\tx\"y\t\"\"\t\t\t\n");
    Result all = run({"extract", file.string(), "--type", "FT001_CSV", "--template", "All"});
    EXPECT_EQ(all.out, "1\ta,\"b\"\ttwo\r\nlines\t\t\t\n2\tx\"y\t\t\t\t\n");
    Result check = run({"check", "--type", "FT001_CSV", file.string()});
    EXPECT_NE(check.out.find("  REC001 Row: 2 lines, first 1, 3\n  no record type: 0 lines\n"), std::string::npos)
        << check.out;
    Result view = run({"view", "--record-types", "--color=never", "--type", "FT001_CSV", file.string()});
    EXPECT_NE(view.out.find("Row"), std::string::npos) << view.out;
    EXPECT_EQ(view.out.find("Unknown"), std::string::npos) << view.out;
}

TEST_F(QuotedExtract, CheckReportsAFieldClosedAtTheLineLimit) {
    write(fs::path("config") / "Viewer.ini", std::string(kViewer) + "QuoteMaxLines=2\r\n");
    const fs::path file = write("stray.csv", "1,\"stray\nb\nc\n");
    Result check = run({"check", "--type", "FT001_CSV", file.string()});
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find("  line 2: a quoted field still open after 2 lines is closed at its end (QuoteMaxLines)"),
              std::string::npos)
        << check.out;
}

}  // namespace

namespace {

// A record whose quoted field runs over the end of view's block of lines is still shown as
// one record on the next block's first line, and a range starting inside it does too.
TEST_F(QuotedExtract, ViewKnowsARecordAcrossItsBlocks) {
    std::string viewer = kViewer;
    viewer.replace(viewer.find("RecordTypes=REC001"), 18, "RecordTypes=REC002,REC001");
    write(fs::path("config") / "Viewer.ini", viewer + "REC002_Label=Other\r\nREC002_Marker=^x\r\n");
    std::string text;
    for (int line = 1; line < 10000; ++line) text += "1,2\n";
    text += "1,\"open\nx inside\",3\n";  // lines 10000 and 10001
    const fs::path file = write("blocks.csv", text);
    for (const char* range : {"9999:10001", "10001:10001"}) {
        Result view = run({"view", "--record-types", "--color=never", "--lines", range, "--type", "FT001_CSV",
                           file.string()});
        EXPECT_EQ(view.code, 0) << view.err;
        EXPECT_NE(view.out.find("Row                    x inside\",3\n"), std::string::npos) << range << "\n" << view.out;
        EXPECT_EQ(view.out.find("Other"), std::string::npos) << range;
    }
}

}  // namespace
