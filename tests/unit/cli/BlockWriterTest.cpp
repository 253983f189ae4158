// BlockWriter: blocks written on its thread come out whole and in the order handed over, what
// the caller writes after wait() follows them, and a failure there reaches the caller.
#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/AnsiRenderer.h"
#include "cli/BlockWriter.h"

namespace {

TEST(BlockWriter, WritesBlocksInOrderAndTheCallersTextAfterWaiting) {
    for (bool threaded : {true, false}) {
        std::ostringstream out;
        std::string expected;
        {
            cli::AnsiRenderer renderer(out, {false});
            cli::BlockWriter writer(renderer, threaded);
            cli::StyledBlock block;
            for (int i = 0; i < 300; ++i) {
                block.text = "head\n";
                for (int line = 0; line < 50; ++line) block.text += "block " + std::to_string(i) + "\n";
                block.lineStarts.clear();
                for (std::size_t start = 5; start <= block.text.size();
                     start = block.text.find('\n', start) + 1) {
                    block.lineStarts.push_back(start);
                    if (start == block.text.size()) break;
                }
                expected += block.text.substr(5);
                writer.write(block);
                EXPECT_EQ(block.lineCount(), 0u);
                if (i % 100 == 99) {  // a line the caller writes itself, as a long line is
                    writer.wait();
                    renderer.renderUnstyled("long " + std::to_string(i));
                    renderer.endLine();
                    expected += "long " + std::to_string(i) + "\n";
                }
            }
            block.text = "last\n";
            block.lineStarts = {0, 5};
            writer.write(block);
            expected += "last\n";
        }  // the writer finishes before the renderer flushes
        EXPECT_TRUE(out.str() == expected) << threaded;
    }
}

// A stream that refuses every byte and throws: the writing thread's failure comes to the
// caller, and the writer still ends.
TEST(BlockWriter, AFailureOfTheWritingThreadIsThrownOnTheCallersThread) {
    struct Refusing : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } refusing;
    std::ostream out(&refusing);
    out.exceptions(std::ios::badbit);
    bool thrown = false;
    {
        cli::AnsiRenderer renderer(out, {false});
        {
            cli::BlockWriter writer(renderer, true);
            cli::StyledBlock block;
            try {
                for (int i = 0; i < 100; ++i) {  // past the renderer's buffer of 1 MiB
                    block.text = std::string(64 * 1024, 'x');
                    block.lineStarts = {0, block.text.size()};
                    writer.write(block);
                }
                writer.wait();
            } catch (const std::ios_base::failure&) {
                thrown = true;
            }
        }
        out.exceptions(std::ios::goodbit);  // the renderer's last flush fails quietly
    }
    EXPECT_TRUE(thrown);
}

}  // namespace
