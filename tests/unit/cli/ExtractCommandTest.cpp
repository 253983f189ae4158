// tavrel extract over a configuration of its own (an NMEA-like file type and a template that
// picks one field): every byte of a value is written, and the runs that give nothing or a
// wrong result say so.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
