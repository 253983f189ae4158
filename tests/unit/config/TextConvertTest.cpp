#include <gtest/gtest.h>

#include <climits>

#include "config/TextConvert.h"

TEST(TextConvertTest, ToIntFollowsTheStandardConversion) {
    struct Case {
        const char* text;
        int base;
        int expected;
    };
    const Case cases[] = {
        {"", 10, 0},
        {"abc", 10, 0},
        {"12ab", 10, 12},
        {"  -7", 10, -7},
        {"+5", 10, 5},
        {"2147483647", 10, INT_MAX},
        {"2147483648", 10, 0},
        {"-2147483648", 10, INT_MIN},
        {"99999999999", 10, 0},
        {"FFFFFF", 16, 0xFFFFFF},
        {"abcdef", 16, 0xABCDEF},
        {"0x1F", 16, 31},
        {"0xg", 16, 0},
        {"12 34", 10, 12},
        {"0", 16, 0},
        {"7", 16, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt(std::string_view(c.text), c.base), c.expected) << c.text << " base " << c.base;
    }
    EXPECT_EQ(toInt(std::wstring_view(L" 42x"), 10), 42);
    // A non-ASCII wide character is no digit even where its low byte would be one.
    EXPECT_EQ(toInt(std::wstring_view(L"\u0131"), 16), 0);
}

TEST(TextConvertTest, SplitTextDropsEmptyPiecesAndMatchesTheWholeDelimiter) {
    std::vector<std::string> pieces = {"stale"};
    EXPECT_EQ(splitText("a,,b,", ",", pieces), 2);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitText("a||b|c||", "||"), (std::vector<std::string>{"a", "b|c"}));
    EXPECT_EQ(splitText(" a, b", ","), (std::vector<std::string>{" a", " b"}));  // not trimmed
    EXPECT_EQ(splitText(",,,", ",", pieces), 0);
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(splitText(std::wstring_view(L"x,y"), std::wstring_view(L",")),
              (std::vector<std::wstring>{L"x", L"y"}));
}

TEST(TextConvertTest, Utf8RoundTripsAndInvalidBytesBecomeReplacementCharacters) {
    const std::string text = "Caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x98\x80";  // Café – and an emoji
    std::wstring wide = utf8ToWide(text);
    EXPECT_EQ(wide.substr(0, 6), L"Caf\u00E9 \u2013");
    EXPECT_EQ(wideToUtf8(wide), text);

    struct Case {
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         L"a\uFFFDb"},          // a byte that is never UTF-8
        {"a\xC3", L"a\uFFFD"},  // a sequence cut by the end of the text
        {"\xE2\x80"
         "x",
         L"\uFFFDx"},                                       // a sequence cut by an ASCII byte
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                      // an over-long form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToWide(c.bytes), c.expected);

    std::wstring lone = L"x";
    lone += static_cast<wchar_t>(0xD800);
    EXPECT_EQ(wideToUtf8(lone), "x\xEF\xBF\xBD");
}

TEST(TextConvertTest, PathsCarryUtf8OnEveryPlatform) {
    std::string name = "Caf\xC3\xA9/Viewer.ini";
    EXPECT_EQ(pathToUtf8(pathFromUtf8(name)), name);
    EXPECT_EQ(pathFromUtf8(name).filename(), std::filesystem::path("Viewer.ini"));
    // Bytes that are not UTF-8 (a path from a command line in another code page) never throw;
    // where paths are wide they become U+FFFD.
    std::string carried;
    EXPECT_NO_THROW(carried = pathToUtf8(pathFromUtf8("a\xFF.ini")));
    if constexpr (sizeof(std::filesystem::path::value_type) == sizeof(wchar_t)) {
        EXPECT_EQ(carried, "a\xEF\xBF\xBD.ini");
    } else {
        EXPECT_EQ(carried, "a\xFF.ini");
    }
}
