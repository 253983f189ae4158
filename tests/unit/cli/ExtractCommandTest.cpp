// tavrel extract over a configuration of its own (an NMEA-like file type and a template that
// picks one field): every byte of a value is written, and the runs that give nothing or a
// wrong result say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;
using namespace std::string_literals;

const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_GPS\r\n\r\n"
    "[FT001_GPS]\r\nFileLabel=GPS\r\nDelimiter=,\r\nADFT_Line_01=1\r\nADFT_Regex_01=^\\$GP\r\n"
    "RecordTypes=REC001\r\nREC001_Label=Fix\r\nREC001_Marker=^\\$GPGGA\r\n"
    "REC001_FieldLabels=Sentence,Time,Latitude\r\n";

const char* const kExtracts =
    "[Times]\r\nFileType=FT001_GPS\r\nFileLabel=GPS\r\nLineItemCount=1\r\nTrimSpaces=N\r\n"
    "00_Prefix=<\r\n00_Record=0\r\n00_Field=1\r\n00_Suffix=>\r\n";

class ExtractCommand : public TavrelFixture {
protected:
    void SetUp() override {
        TavrelFixture::SetUp();
        write(fs::path("config") / "Viewer.ini", kViewer);
        write(fs::path("config") / "Extracts.ini", kExtracts);
    }
};

TEST_F(ExtractCommand, EveryByteOfAValueIsWritten) {
    // A log mixing sentences with binary frames: zero bytes and other control bytes in a value
    // are copied, and the lines after them are extracted too, to standard output and to a file.
    const struct {
        std::string time;
    } cases[] = {{"A\0B"s}, {"\0"s}, {"\x01\x02\x1F\x7F"s}, {"\xFF\0\xC3"s}, {"1\0"s + std::string(40000, 'x')}};
    for (const auto& c : cases) {
        const fs::path file = write("gps.log", "$GPGGA,1,N\n$GPGGA," + c.time + ",N\n$GPGGA,4,N\n");
        const std::string expected = "<1>\n<" + c.time + ">\n<4>\n";
        Result shown = run({"extract", file.string(), "--template", "Times"});
        EXPECT_EQ(shown.code, 0) << shown.err;
        EXPECT_EQ(shown.out, expected) << c.time.size();
        const fs::path output = root_ / "times.txt";
        Result written = run({"extract", file.string(), "--template", "Times", "-o", output.string()});
        EXPECT_EQ(written.code, 0) << written.err;
        EXPECT_EQ(read(output), expected) << c.time.size();
    }
}

// FIX over SOH, the delimiter written as <SOH> or as the byte token <0x01>: fields are cut at
// the byte, and the same file with "|" in its place under <0x7C>.
TEST_F(ExtractCommand, ByteTokensNameTheDelimiter) {
    const std::string message = "8=FIX.4.2\x01" "35=D\x01" "55=IBM\x01";
    for (const char* token : {"<SOH>", "<0x01>", "<0x7C>"}) {
        std::string viewer = kViewer;
        viewer.replace(viewer.find("Delimiter=,"), 11, std::string("Delimiter=") + token);
        write(fs::path("config") / "Viewer.ini", viewer);
        std::string line = "$GPGGA\x01" + message;
        if (std::string(token) == "<0x7C>") std::replace(line.begin(), line.end(), '\x01', '|');
        const fs::path file = write("fix.log", line + "\n");
        Result result = run({"extract", file.string(), "--template", "Times"});
        EXPECT_EQ(result.code, 0) << token << ": " << result.err;
        EXPECT_EQ(result.out, "<8=FIX.4.2>\n") << token;
        Result checked = run({"check"});
        EXPECT_EQ(checked.out.find("] Delimiter"), std::string::npos) << token << ": " << checked.out;
    }
}

// A record type whose last field runs to the end of the line (BAI2's 16 text field holds
// commas): the extraction gives the whole rest, the view colours it as one field, and the
// cursor data counts it as that field; without the option the rest is cut and overflow.
TEST_F(ExtractCommand, LastFieldRunsToTheEndOfTheLine) {
    const std::string line = "$GPGGA,1,PAYMENT, REF 12, INV 7";
    const fs::path file = write("bai.txt", line + "\n");
    for (const bool toEnd : {false, true}) {
        std::string viewer = kViewer;
        if (toEnd) viewer += "REC001_LastFieldToEnd=Y\r\n";
        write(fs::path("config") / "Viewer.ini", viewer);
        write(fs::path("config") / "Extracts.ini",
              "[Text]\r\nFileType=FT001_GPS\r\nLineItemCount=1\r\nTrimSpaces=N\r\n00_Prefix=<\r\n00_Record=0\r\n"
              "00_Field=2\r\n00_Suffix=>\r\n");
        Result result = run({"extract", file.string(), "--template", "Text"});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, toEnd ? "<PAYMENT, REF 12, INV 7>\n" : "<PAYMENT>\n");
        // Coloured: one style run over the whole last field with the option; without it the
        // field stops at the next delimiter (left unstyled) and the rest is overflow.
        Result view = run({"view", "--color=always", "--theme", "Spring", file.string()});
        EXPECT_EQ(view.code, 0) << view.err;
        EXPECT_NE(view.out.find(toEnd ? "mPAYMENT, REF 12, INV 7\x1b[0m\n" : "mPAYMENT\x1b[0m,\x1b["), std::string::npos)
            << view.out;
    }
}

// BAI2's record end "/": a line ending in it is cut into fields without it, so the last
// field's value does not hold it; a "/" elsewhere is text.
TEST_F(ExtractCommand, TheRecordEndIsNoPartOfTheLastField) {
    const struct {
        const char* line;
        const char* options;  // added to the file type
        const char* value;    // the third field
    } cases[] = {
        {"$GPGGA,1,PAYMENT/", "", "PAYMENT/"},
        {"$GPGGA,1,PAYMENT/", "RecordEnd=/\r\n", "PAYMENT"},
        {"$GPGGA,1,PAY/MENT", "RecordEnd=/\r\n", "PAY/MENT"},
        {"$GPGGA,1,REF 1, INV 7/", "RecordEnd=/\r\nREC001_LastFieldToEnd=Y\r\n", "REF 1, INV 7"},
        {"$GPGGA,1,/", "RecordEnd=/\r\n", ""},
    };
    write(fs::path("config") / "Extracts.ini",
          "[Text]\r\nFileType=FT001_GPS\r\nLineItemCount=1\r\nTrimSpaces=N\r\n00_Prefix=<\r\n00_Record=0\r\n"
          "00_Field=2\r\n00_Suffix=>\r\n");
    for (const auto& c : cases) {
        write(fs::path("config") / "Viewer.ini", std::string(kViewer) + c.options);
        const fs::path file = write("bai.txt", std::string(c.line) + "\r\n");
        Result result = run({"extract", file.string(), "--template", "Text"});
        EXPECT_EQ(result.code, 0) << c.line << ": " << result.err;
        EXPECT_EQ(result.out, "<" + std::string(c.value) + ">\n") << c.line << " " << c.options;
        // Coloured, the last field's style run stops before a record end.
        Result view = run({"view", "--color=always", "--theme", "Spring", file.string()});
        const std::string run = "m" + std::string(c.value) + "\x1b[0m";
        if (*c.value) EXPECT_NE(view.out.find(run + (std::string(c.line).ends_with(c.value) ? "\n" : "/\n")), std::string::npos)
            << c.line << " " << c.options << view.out;
    }
}

TEST_F(ExtractCommand, RunsThatGiveNothingOrAWrongResultSaySoAndFail) {
    const std::string fix = "$GPGGA,1,N\n";
    std::string brokenMarker = kViewer;
    brokenMarker.replace(brokenMarker.find("^\\$GPGGA"), 8, "^\\$GPGGA,([");
    const struct {
        const char* what;
        std::string viewer;  // empty: the file type above
        std::string data;
        std::vector<std::string> options;
        int code;
        const char* message;  // empty: nothing on standard error
    } cases[] = {
        {"values", "", fix, {}, 0, ""},
        {"empty file", "", "", {}, 1, "gps.log is empty: nothing to extract"},
        {"empty file, type given", "", "", {"--type", "FT001_GPS"}, 1, "is empty"},
        {"no line the items name", "", "$GPRMC,1\n$GPGSV,2\n", {}, 1,
         "nothing extracted: no line of"},
        {"another kind of file", "", "just text\n", {}, 1,
         "(no file type was detected; it was read as the template's FT001_GPS)"},
        {"marker does not compile", brokenMarker, fix, {}, 2, "does not compile"},
    };
    for (const auto& c : cases) {
        if (!c.viewer.empty()) write(fs::path("config") / "Viewer.ini", c.viewer);
        const fs::path file = write("gps.log", c.data);
        std::vector<std::string> args = {"extract", file.string(), "--template", "Times"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Result result = run(args);
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.err;
        if (*c.message == '\0') {
            EXPECT_EQ(result.err, "") << c.what;
        } else {
            EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
        }
        write(fs::path("config") / "Viewer.ini", kViewer);
    }
}

TEST_F(ExtractCommand, DetectWarnsOfDetectionRulesThatDoNotCompile) {
    write(fs::path("config") / "Viewer.ini",
          std::string(kViewer) + "ADFT_Line_02=2\r\nADFT_Regex_02=^\\$GP([\r\n");
    const fs::path file = write("gps.log", "$GPGGA,1,N\n$GPGGA,2,N\n");
    Result result = run({"detect", file.string()});
    // The rule takes no part, so the other rule still finds the file type.
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "FT001_GPS\tGPS\n");
    EXPECT_NE(result.err.find("tavrel detect: FT001_GPS ADFT_Regex_02: the detection rule \"^\\$GP([\" does not "
                              "compile ("),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("the rule takes no part in detection\n"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
