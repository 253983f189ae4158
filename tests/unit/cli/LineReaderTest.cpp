// Reading a file once in pieces and handing out whole lines, with the line ends the editor
// counts, and the --lines ranges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

// Blocks end after the last line end within the size asked for, whatever its kind (a CR cut
// from its LF is no line end); a line longer than that is a block of its own; joined, the
// blocks are the file.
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
        {"a\rb\rc\rd", 5, {"a\rb\r", "c\rd"}},
        {"ab\r\ncd", 3, {"ab\r\n", "cd"}},
        {"ab\r\rcd", 3, {"ab\r", "\rcd"}},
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
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i) + (i % 3 ? end : "\r\n");
        text += std::string(250000, 'z') + end;  // longer than a block
        cli::LineReader& reader = open(text);
        std::string joined, block;
        while (reader.readBlock(block, 100000) > 0) {
            EXPECT_TRUE(block.back() == end[0] || block.back() == '\n') << "a block ends with a line";
            EXPECT_TRUE(block.size() <= 100000 || block.find_first_of("\r\n") >= block.size() - 2) << "one line";
            joined += block;
            block.clear();
        }
        EXPECT_TRUE(joined == text);
        reader_ = cli::LineReader();
    }
}

// A stream that cannot be put back, as a pipe.
class PipeBuffer : public std::stringbuf {
public:
    explicit PipeBuffer(const std::string& text) : std::stringbuf(text) {}

protected:
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }
};

// A line longer than a block gets its room at once (a block grown while the line is appended
// holds it about twice); from a pipe it is grown into, and both read the same lines.
TEST_F(LineReaderTest, ALineLongerThanABlockGetsItsRoomAtOnce) {
    const std::string line(3'000'000, 'x');
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        const std::string text = "head\n" + line + end + "tail" + end;
        PipeBuffer pipe(text);
        std::istream pipeStream(&pipe);
        cli::LineReader fromPipe;
        fromPipe.attach(pipeStream);
        for (cli::LineReader* reader : {&open(text), &fromPipe}) {
            const bool seekable = reader != &fromPipe;
            std::string block;
            ASSERT_EQ(reader->readBlock(block, 1000), 5u);
            block = std::string();
            ASSERT_EQ(reader->readBlock(block, 1000), line.size() + end.size());
            EXPECT_TRUE(block == line + end);
            if (seekable) EXPECT_LE(block.capacity(), block.size() + 2) << "end " << end.size();
            block.clear();
            EXPECT_EQ(reader->readBlock(block, 1000), 4 + end.size());
            EXPECT_EQ(block, "tail" + end);
            EXPECT_TRUE(reader->atEnd());
            EXPECT_FALSE(reader->failed());
        }
        reader_ = cli::LineReader();
    }
}

// A line longer than a piece is handed out in parts, or taken whole, or skipped, and the
// lines after it are read as ever; a line too long for readLines' limit stays for the next
// call, even as the first.
TEST_F(LineReaderTest, LongLinesPassInPartsOrWholeAndALimitLeavesThemUnread) {
    const std::string longLine(3 * cli::LineReader::kPieceSize - 1, 'L');  // its CR LF cut by a piece
    cli::LineReader& reader = open("a\n" + longLine + "\r\nb\r" + longLine + "\rc");
    std::string block;
    EXPECT_FALSE(reader.nextLineLongerThan(2));
    EXPECT_EQ(reader.readLines(block, 5, SIZE_MAX, 100), 1);
    EXPECT_EQ(block, "a\n");
    EXPECT_TRUE(reader.nextLineLongerThan(100));
    EXPECT_EQ(reader.readLines(block, 5, SIZE_MAX, 100), 0);
    std::string passed;
    std::size_t parts = 0;
    const auto end = reader.passLine([&](std::string_view part) {
        EXPECT_LE(part.size(), cli::LineReader::kPieceSize + 1);
        passed += part;
        ++parts;
    });
    EXPECT_EQ(end, "\r\n");
    EXPECT_TRUE(passed == longLine);
    EXPECT_GE(parts, 3u);
    EXPECT_FALSE(reader.nextLineLongerThan(2));
    EXPECT_TRUE(reader.nextLineLongerThan(1));
    EXPECT_EQ(reader.readLines(block, 1, SIZE_MAX), 1);
    EXPECT_EQ(block, "a\nb\r");
    block.clear();
    EXPECT_EQ(reader.readLines(block, 5, SIZE_MAX), 2);
    EXPECT_TRUE(block == longLine + "\rc");
    EXPECT_FALSE(reader.passLine([](std::string_view) {}));

    cli::LineReader skipping;
    ASSERT_TRUE(skipping.open(path_));
    EXPECT_EQ(skipping.skipLines(3), 3);
    block.clear();
    EXPECT_EQ(skipping.readLines(block, 5, SIZE_MAX), 2);
    EXPECT_TRUE(block == longLine + "\rc");
    EXPECT_EQ(skipping.position(), skipping.bytesRead());
}

}  // namespace
