/*
 * Checks the fixed 16-character style text in both directions: two six-digit hex colours and two
 * flag digits, separated by blanks. Parsing fills a StyleValue, formatting writes one back, and
 * the last case runs a value through both.
 */
#include <gtest/gtest.h>

#include "config/StyleValue.h"

TEST(StyleValueTest, OnlyExactlySixteenCharactersParse) {
    // Non-zero fields make it visible if a refused text still overwrites part of the caller's
    // value.
    const StyleValue untouched{1, 2, 3, 4};
    const struct {
        std::string text;
        bool parsed;
        StyleValue expected;
    } cases[] = {
        {"FFFFFF 000000 10", true, {0xFFFFFF, 0, 1, 0}},
        {"abcdef 0a0b0c 01", true, {0xABCDEF, 0x0A0B0C, 0, 1}},  // lower case reads the same
        {"12XXXX ZZZZZZ 1x", true, {0x12, 0, 1, 0}},             // each group up to its first non-digit
        {"FFFFFF 000000 1", false, untouched},                   // 15 characters
        {"FFFFFF 000000 101", false, untouched},                 // 17 characters
        {"", false, untouched},
    };
    for (const auto& c : cases) {
        StyleValue style = untouched;
        EXPECT_EQ(parseStyle(c.text, style), c.parsed) << c.text;
        EXPECT_EQ(style, c.expected) << c.text;
    }
    StyleValue prefix = untouched;
    // The 17 characters refused above pass here, since only the first 16 are read and the final 1
    // is ignored.
    EXPECT_TRUE(parseStylePrefix(std::string_view("FFFFFF 000000 101"), prefix));
    EXPECT_EQ(prefix, (StyleValue{0xFFFFFF, 0, 1, 0}));
}

TEST(StyleValueTest, FormatWritesUpperCaseDigitsAndFlagDigits) {
    EXPECT_EQ(formatStyle({0x0000FF, 0xABCDEF, 1, 0}), "0000FF ABCDEF 10");
    // Out-of-range fields are reduced to fit: 0x1FFFFFF keeps its low 24 bits, and the flag 7
    // becomes the single digit 1.
    EXPECT_EQ(formatStyle({0x1FFFFFF, 0, 7, 1}), "FFFFFF 000000 11");
    StyleValue back;
    ASSERT_TRUE(parseStyle(formatStyle({0x123456, 0x654321, 0, 1}), back));
    EXPECT_EQ(back, (StyleValue{0x123456, 0x654321, 0, 1}));
}
