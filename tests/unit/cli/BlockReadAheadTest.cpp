// BlockReadAhead: blocks read on its thread come in order and whole, a line too long for the
// request is left to the caller, and a failure of the reading thread reaches the caller.
#include <gtest/gtest.h>

#include <ios>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "cli/BlockReadAhead.h"
#include "cli/LineReader.h"

namespace {

TEST(BlockReadAhead, ReadsBlocksInOrderAndLeavesALongLineToTheCaller) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    text += std::string(500, 'x') + "\r";  // longer than the requests' longest line
    text += "after\nlast";
    for (bool threaded : {true, false}) {
        std::istringstream in(text);
        cli::LineReader reader;
        reader.attach(in);
        cli::BlockReadAhead ahead(reader, threaded);
        std::string read;
        std::string block;
        std::int64_t lines = 0;
        ahead.start({300, 1 << 20, 100});
        for (;;) {
            const std::int64_t got = ahead.take(block);
            if (got == 0) break;
            if (got == cli::BlockReadAhead::kLongLine) {
                EXPECT_EQ(lines, 2000);
                std::string line;
                const auto end = reader.passLine([&line](std::string_view part) { line += part; });
                ASSERT_TRUE(end);
                read += line + std::string(*end);
                ++lines;
            } else {
                EXPECT_LE(got, 300);
                read += block;
                lines += got;
            }
            ahead.start({300, 1 << 20, 100});
        }
        EXPECT_EQ(lines, 2003) << threaded;
        EXPECT_TRUE(read == text) << threaded;
    }
}

TEST(BlockReadAhead, AFailureOfTheReadingThreadIsThrownByTake) {
    struct Throwing : std::streambuf {
        int_type underflow() override { throw std::runtime_error("disk gone"); }
    } throwing;
    std::istream in(&throwing);
    in.exceptions(std::ios::badbit);
    cli::LineReader reader;
    reader.attach(in);
    cli::BlockReadAhead ahead(reader, true);
    ahead.start({10, 1000});
    std::string block;
    EXPECT_ANY_THROW(ahead.take(block));
}

}  // namespace
