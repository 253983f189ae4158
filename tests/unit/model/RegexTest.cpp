#include <gtest/gtest.h>

#include "model/FileTypes.h"
#include "model/Regex.h"

TEST(RegexTest, PrefixMatchBindsTheWholeMarkerAtTheLineStart) {
    const struct {
        const char* marker;
        const char* line;
        bool prefix;
        bool whole;
    } cases[] = {
        {"HDR|TRL", "HDR,1,2", true, false},  // concatenating ".*" would bind to TRL only
        {"HDR|TRL", "TRL,9", true, false},
        {"HDR|TRL", "xHDR", false, false},
        {"^H", "H|a|b", true, false},
        {"H", "aH", false, false},
        {".", "", false, false},
        {"", "", true, true},
        {"", "anything", true, false},
        {"D[0-9]+", "D123,x", true, false},
        {"D[0-9]+", "D123", true, true},
        {"abc", "ABC", false, false},  // case-sensitive
        {"^a$", "a", true, true},
        {"Caf\xC3\xA9", "Caf\xC3\xA9;1", true, false},  // UTF-8 bytes
    };
    for (const auto& c : cases) {
        Regex regex(c.marker);
        ASSERT_TRUE(regex.valid()) << c.marker;
        EXPECT_EQ(regex.matchPrefix(c.line), c.prefix) << c.marker << " on " << c.line;
        EXPECT_EQ(regex.matchWhole(c.line), c.whole) << c.marker << " on " << c.line;
    }
    EXPECT_TRUE(Regex("B").search("aBc"));
}

TEST(RegexTest, EscapedAngleBracketsAreLiteralAsInEcmaScript) {
    // Older markers escape < and >; Boost alone would read word boundaries.
    Regex regex("^\\<HDR\\>");
    EXPECT_TRUE(regex.matchPrefix("<HDR>,1"));
    EXPECT_FALSE(regex.matchPrefix("HDR,1"));
    EXPECT_TRUE(Regex("[\\<]x").matchWhole("<x"));
}

TEST(RegexTest, InvalidPatternsAndRunawayMatchesAnswerNoMatch) {
    for (const char* bad : {"(", "[a", "a{2,1}", "*x", "(?<"}) {
        Regex regex(bad);
        EXPECT_FALSE(regex.valid()) << bad;
        EXPECT_FALSE(regex.error().empty()) << bad;
        EXPECT_FALSE(regex.matchPrefix("(((")) << bad;
        EXPECT_TRUE(regexIsInvalid(bad)) << bad;
    }
    EXPECT_FALSE(regexIsInvalid("^H.*"));
    // Exponential backtracking: Boost gives up with an exception, which counts as no match.
    Regex runaway("(x+x+)+y");
    ASSERT_TRUE(runaway.valid());
    EXPECT_FALSE(runaway.search(std::string(60, 'x')));
    EXPECT_FALSE(runaway.matchWhole(std::string(60, 'x')));
}

// Patterns whose backtracking explodes on lines they do not match: each match stops at its
// budget, counts as no match, and the pattern remembers that it gave up (to be reported).
TEST(RegexTest, CatastrophicPatternsGiveUpAndSayso) {
    std::string alternation;
    for (int i = 0; i < 2000; ++i) alternation += "(?:a|b)*";
    const struct {
        std::string pattern;
        std::string line;
    } cases[] = {
        {"^(a+)+$", std::string(5000, 'a') + "!"},
        {alternation + "c", std::string(300, 'a')},
        {"^16,([0-9A-Z. ]+,?)+$", "16,409,000000000002500,V,060316,,,,RETURNED CHEQUE   REF 2231/"},
    };
    for (const auto& c : cases) {
        Regex regex(c.pattern);
        ASSERT_TRUE(regex.valid());
        EXPECT_FALSE(regex.gaveUp());
        EXPECT_FALSE(regex.matchPrefix(c.line)) << c.pattern.substr(0, 30);
        EXPECT_TRUE(regex.gaveUp()) << c.pattern.substr(0, 30);
    }
    // The same nested pattern matches where it can, without giving up.
    Regex bank("^16,([0-9A-Z. ]+,?)+$");
    EXPECT_TRUE(bank.matchPrefix("16,409,000000000002500,V,060316,0,RETURNED CHEQUE   REF 2231"));
    EXPECT_FALSE(bank.gaveUp());
}

TEST(RegexTest, NestedQuantifiers) {
    const struct {
        const char* pattern;
        bool nested;
        int unbounded;
    } cases[] = {
        {"^(a+)+$", true, 2},
        {"^16,([0-9A-Z. ]+,?)+$", true, 2},
        {"(x+x+)+y", true, 3},
        {"((a*)b)*", true, 2},
        {"(\\d{2,})*", true, 2},
        {"(?:a|b)*(?:a|b)*c", false, 2},
        {"^H[^|]*\\|.*", false, 2},
        {"^(ab)+(cd)?", false, 1},
        {"(a?)+", false, 1},        // the inner atom does not repeat
        {"[(a+)]+", false, 1},      // a bracket expression is one atom
        {"\\(a+\\)+", false, 2},  // escaped parentheses are characters
        {"(a{1})*", false, 1},
        {"(a{2})*", true, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasNestedQuantifiers(c.pattern), c.nested) << c.pattern;
        EXPECT_EQ(unboundedQuantifierCount(c.pattern), c.unbounded) << c.pattern;
    }
}

// No recursion in the engine: a 32,767-byte line with the markers that overflow a recursive
// engine's stack.
TEST(RegexTest, LongLinesMatch) {
    std::string line = "H" + std::string(32766, 'a');
    EXPECT_TRUE(Regex("^H.*").matchWhole(line));
    EXPECT_TRUE(Regex("^H[^|]*").matchWhole(line));
    EXPECT_TRUE(Regex("(a|H)*").matchWhole(line));
}

TEST(RegexTest, CheckRegexMessageGivesContextThenTheEnginesText) {
    EXPECT_FALSE(checkRegexMessage(L"ctx", L"^ok$").has_value());
    auto message = checkRegexMessage(L"File Type - Label: A", L"(");
    ASSERT_TRUE(message.has_value());
    std::wstring expectedStart = L"File Type - Label: A\r\n";
    EXPECT_EQ(message->substr(0, expectedStart.size()), expectedStart);
    EXPECT_GT(message->size(), expectedStart.size());
    auto bare = checkRegexMessage(L"", L"(");
    ASSERT_TRUE(bare.has_value());
    EXPECT_NE(bare->substr(0, 2), L"\r\n");
}

// The literal form that a fast path may use instead of the engine: it must agree with the
// engine on every line.
TEST(RegexTest, LiteralPrefixAgreesWithTheEngine) {
    const struct {
        const char* pattern;
        const char* literal;  // null: not a plain literal
    } cases[] = {
        {"^AB\\-1", "AB-1"}, {"HDR", "HDR"},       {"^", ""},           {"", ""},
        {"^a\\.b", "a.b"},   {"^\\<x\\>", "<x>"},  {"^a,b:c", "a,b:c"}, {"^\\^\\$", "^$"},
        {"^H.*", nullptr},   {"HDR|TRL", nullptr}, {"^\\d", nullptr},   {"^a+", nullptr},
        {"^(a)", nullptr},   {"a^", nullptr},      {"^\\", nullptr},    {"x{2}", nullptr},
    };
    const char* lines[] = {"AB-1,2", "AB-",   "HDR", "a.b", "axb", "<x>", "x",
                           "",       "a,b:c", "^$",  "H",   "aa",  "1"};
    for (const auto& c : cases) {
        Regex regex(c.pattern);
        if (!c.literal) {
            EXPECT_FALSE(regex.literalPrefix().has_value()) << c.pattern;
            continue;
        }
        ASSERT_TRUE(regex.literalPrefix().has_value()) << c.pattern;
        EXPECT_EQ(*regex.literalPrefix(), c.literal);
        for (const char* line : lines) {
            EXPECT_EQ(std::string_view(line).starts_with(*regex.literalPrefix()), regex.matchPrefix(line))
                << c.pattern << " on " << line;
        }
    }
    // Every Starts With text gives a literal marker that means exactly that text.
    for (const char* text : {"AB-1", "a|b", "(x)", "[y]", "{z}", "a.b*c+d?", "x=y!z:", "\\", "<>", "$^",
                             "^$\\(){}[]<>.?*+,-|!:="}) {
        Regex regex(FileTypes::markerFromStartsWith(text));
        ASSERT_TRUE(regex.literalPrefix().has_value()) << text;
        EXPECT_EQ(*regex.literalPrefix(), text);
        EXPECT_TRUE(regex.matchPrefix(std::string(text) + "tail")) << text;
    }
}
