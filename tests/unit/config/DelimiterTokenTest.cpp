// Delimiter tokens: the whole value names a byte, exactly so; anything else is its own text.
#include <gtest/gtest.h>

#include <string>

#include "config/DelimiterToken.h"

namespace {

TEST(DelimiterToken, TokensGiveTheirByteAndEverythingElseItsText) {
    using namespace std::string_literals;
    // Hex tokens need a lowercase x and exactly two hex digits of either case, yet zero, line feed
    // and carriage return are refused even when well formed: <0x7C> gives the one byte |, while
    // <0x0A> stays six characters.
    const struct {
        const char* value;
        std::string delimiter;
        bool token;
    } cases[] = {
        {"<TAB>", "\t", true},       {"<US>", "\x1F", true},      {"<SOH>", "\x01", true},
        {"<0x01>", "\x01", true},    {"<0x7C>", "|", true},       {"<0xfe>", "\xFE", true},
        {"<0xFF>", "\xFF", true},    {"<0x09>", "\t", true},
        // Not tokens: their own characters.
        {"<soh>", "<soh>", false},   {"<tab>", "<tab>", false},   {"<0x00>", "<0x00>", false},
        {"<0x0A>", "<0x0A>", false}, {"<0x0d>", "<0x0d>", false}, {"<0x1>", "<0x1>", false},
        {"<0x123>", "<0x123>", false}, {"<0xG1>", "<0xG1>", false}, {"<0X01>", "<0X01>", false},
        {" <SOH>", " <SOH>", false}, {"||", "||", false},         {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delimiterFromValue(c.value), c.delimiter) << c.value;
        // Checks only whether a byte is present, since its value shows in the text compared above;
        // an empty value gives an empty delimiter and no byte.
        EXPECT_EQ(delimiterTokenByte(c.value).has_value(), c.token) << c.value;
    }
}

}  // namespace
