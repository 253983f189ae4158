// Finding line ends and control characters eight bytes at a time: the first wanted byte is
// found at every place of a word and across words, and other bytes (TAB, UTF-8 sequences,
// bytes just beside the wanted ones) are passed over.
#include <gtest/gtest.h>

#include <string>

#include "cli/ByteScan.h"

namespace {

TEST(ByteScan, FindsTheFirstWantedByteAtEveryPlace) {
    const struct {
        char byte;
        bool lineEnd, control;
    } cases[] = {
        {'\n', true, true}, {'\r', true, true},   {'\x1f', false, true}, {'\x7f', false, true},
        {'\0', false, true}, {'\t', false, false}, {'\x0b', false, true}, {'\x0e', false, true},
        {' ', false, false}, {'\x80', false, false}, {'\xe2', false, false}, {'\xff', false, false},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {1u, 7u, 8u, 9u, 17u, 24u}) {
            for (std::size_t at = 0; at < size; ++at) {
                std::string text(size, 'a');
                if (at > 0) text[at - 1] = '\t';  // a byte that the word test lets through
                text[at] = c.byte;
                EXPECT_EQ(cli::findLineEnd(text.data(), size), c.lineEnd ? at : size)
                    << int(c.byte) << " at " << at << " of " << size;
                EXPECT_EQ(cli::findControl(text.data(), size), c.control ? at : size)
                    << int(c.byte) << " at " << at << " of " << size;
            }
        }
    }
    const std::string utf8 = "caf\xc3\xa9 \xe2\x90\x9f \xf0\x9f\x98\x80 plain";  // no control character
    EXPECT_EQ(cli::findControl(utf8.data(), utf8.size()), utf8.size());
    EXPECT_EQ(cli::findLineEnd("", 0), 0u);
}

}  // namespace
