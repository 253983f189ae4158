// Reading a file once in pieces and handing out whole lines, with the line ends the editor
// counts, and the --lines ranges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/LineRange.h"
#include "cli/LineReader.h"

namespace fs = std::filesystem;

namespace {

class LineReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() /
                ("tavrel-linereader-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove(path_); }
    cli::LineReader& open(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        EXPECT_TRUE(reader_.open(path_));
        return reader_;
    }
    fs::path path_;
    cli::LineReader reader_;
};

TEST_F(LineReaderTest, LinesEndAtCrLfLfOrLoneCrAndTheLastNeedsNoEnd) {
    cli::LineReader& reader = open("a\r\nb\nc\rd");
    std::string block;
    EXPECT_EQ(reader.readLines(block, 3, 1000), 3);
    EXPECT_EQ(block, "a\r\nb\nc\r");
    block.clear();
    EXPECT_EQ(reader.readLines(block, 10, 1000), 1);
    EXPECT_EQ(block, "d");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readLines(block, 10, 1000), 0);
}

// A CR LF pair cut by the boundary between two pieces is one line end, not two.
TEST_F(LineReaderTest, CrLfAcrossAPieceBoundaryIsOneLineEnd) {
    std::string first(cli::LineReader::kPieceSize - 1, 'x');
    cli::LineReader& reader = open(first + "\r\nnext\r\n");
    std::string block;
    EXPECT_EQ(reader.readLines(block, 1, SIZE_MAX), 1);
    EXPECT_EQ(block, first + "\r\n");
    block.clear();
    EXPECT_EQ(reader.readLines(block, 5, SIZE_MAX), 1);
    EXPECT_EQ(block, "next\r\n");
}

// The first lines of a big file cost one piece of reading; skipping keeps nothing.
TEST_F(LineReaderTest, ReadsOnlyWhatTheLinesAskedNeed) {
    std::string line(99, 'y');
    std::string text;
    for (int i = 0; i < 20000; ++i) text += line + "\n";  // 2 MB
    cli::LineReader& reader = open(text);
    std::string block;
    EXPECT_EQ(reader.readLines(block, 40, SIZE_MAX), 40);
    EXPECT_EQ(reader.bytesRead(), cli::LineReader::kPieceSize);
    EXPECT_EQ(reader.skipLines(19000), 19000);
    block.clear();
    EXPECT_EQ(reader.readLines(block, 5000, 250), 2);  // the byte limit, but at least one line
    EXPECT_EQ(block, line + "\n" + line + "\n");
    EXPECT_LE(reader.bytesRead(), 19042 * 100 + cli::LineReader::kPieceSize);  // each byte read once
}

TEST(LineRange, ParsesTheFormsOfLines) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t first, last;
    };
    const std::int64_t end = cli::LineRange().last;
    const Case cases[] = {
        {"2:5", true, 2, 5},  {"3", true, 3, 3},     {"7:", true, 7, end},  {":4", true, 1, 4},
        {"5:2", false, 0, 0}, {"0:3", false, 0, 0},  {":", false, 0, 0},    {"", false, 0, 0},
        {"a:b", false, 0, 0}, {"2:3x", false, 0, 0}, {"-1:2", false, 0, 0},
    };
    for (const Case& c : cases) {
        cli::LineRange range;
        EXPECT_EQ(cli::parseLineRange(c.text, range), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(range.first, c.first) << c.text;
            EXPECT_EQ(range.last, c.last) << c.text;
        }
    }
}

// Blocks end after the last LF within the size asked for; a line longer than that, or lines
// ended by CR alone, come one line at a time; joined, the blocks are the file.
TEST_F(LineReaderTest, BlocksHoldWholeLinesAndJoinToTheFile) {
    const std::string longLine = std::string(100, 'x') + "\n";
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::vector<std::string> blocks;
    } cases[] = {
        {"ab\ncd\nef\n", 7, {"ab\ncd\n", "ef\n"}},
        {"ab\r\ncd\r\nef", 8, {"ab\r\ncd\r\n", "ef"}},
        {"a\rb\rc\n", 3, {"a\r", "b\r", "c\n"}},
        {"s\n" + longLine + "t", 10, {"s\n", longLine, "t"}},
        {"", 10, {}},
    };
    for (const auto& c : cases) {
        cli::LineReader& reader = open(c.text);
        std::vector<std::string> blocks;
        std::string block;
        while (reader.readBlock(block, c.maxBytes) > 0) {
            blocks.push_back(block);
            block.clear();
        }
        EXPECT_EQ(blocks, c.blocks) << c.text;
        reader_ = cli::LineReader();
    }
    // Pieces of the file beyond one read are joined the same way.
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
    cli::LineReader& reader = open(text);
    std::string joined, block;
    while (reader.readBlock(block, 100000) > 0) {
        EXPECT_TRUE(block.back() == '\n') << "a block ends with a line";
        joined += block;
        block.clear();
    }
    EXPECT_TRUE(joined == text);
}

}  // namespace
