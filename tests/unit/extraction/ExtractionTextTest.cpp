// The text rules of an extraction run: field bounds, escape sequences and trimming.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "extraction/ExtractionEngine.h"
#include "headless/MemoryDocument.h"

namespace {

using Bounds = std::vector<std::pair<int, int>>;

Bounds boundsOf(std::string_view line, std::string_view delimiter, int fieldCount) {
    LineFieldBounds bounds;
    computeFieldBounds(line, delimiter, fieldCount, bounds);
    Bounds result;
    for (size_t k = 0; k < bounds.starts.size(); ++k) result.emplace_back(bounds.starts[k], bounds.ends[k]);
    return result;
}

struct BoundsCase {
    const char* line;
    const char* delimiter;
    int fieldCount;
    Bounds expected;
};

TEST(FieldBoundsTest, CutsAtEveryDelimiterAndStopsAtTheLineEnd) {
    const BoundsCase cases[] = {
        // The nine-byte line with an empty second field and a trailing space in the third.
        {"A,,Bob ,7", ",", 4, {{0, 0}, {2, 1}, {3, 6}, {8, 8}}},
        // A two-character delimiter is matched as a whole.
        {"a||b", "||", 2, {{0, 0}, {3, 3}}},
        {"a|||b", "||", 2, {{0, 0}, {3, 4}}},
        // Fewer fields on the line than labels: only the reached fields are given.
        {"a|b", "|", 3, {{0, 0}, {2, 2}}},
        // A delimiter that ends the line: the empty field after it is not reached.
        {"a|b|", "|", 3, {{0, 0}, {2, 2}}},
        // More fields than labels: the last labelled field stops at its delimiter.
        {"a|b|c|d", "|", 2, {{0, 0}, {2, 2}}},
        // An empty first field.
        {"|x", "|", 2, {{0, -1}, {1, 1}}},
        // No labels, no fields.
        {"a|b", "|", 0, {}},
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(boundsOf(c.line, c.delimiter, c.fieldCount), c.expected) << c.line << " / " << c.delimiter;
    }
}

TEST(ConvertEscapesTest, TurnsBackslashNAndTIntoLineFeedAndTab) {
    EXPECT_EQ(convertEscapes(L"Name:\\t"), L"Name:\t");
    EXPECT_EQ(convertEscapes(L"\\n\\n"), L"\n\n");
    EXPECT_EQ(convertEscapes(L"a\\b\\"), L"a\\b\\");  // other escapes and a lone backslash stay
    EXPECT_EQ(convertEscapes(L"\\\\n"), L"\\\n");     // left to right: the first backslash stays
    EXPECT_EQ(convertEscapes(L"\\N\\T"), L"\\N\\T");  // case-sensitive
}

TEST(TrimWhiteSpaceTest, RemovesLeadingAndTrailingSpaceOnly) {
    EXPECT_EQ(trimWhiteSpace("  12  "), "12");
    EXPECT_EQ(trimWhiteSpace("\t a b \r\n"), "a b");
    EXPECT_EQ(trimWhiteSpace("   "), "");
    EXPECT_EQ(trimWhiteSpace(""), "");
    // No-break space, ideographic space and byte-order mark are white space in \s.
    EXPECT_EQ(trimWhiteSpace("\xC2\xA0x\xE3\x80\x80"), "x");
    EXPECT_EQ(trimWhiteSpace("\xEF\xBB\xBFx"), "x");
    // A letter whose UTF-8 form shares a lead byte with a space character is kept.
    EXPECT_EQ(trimWhiteSpace("\xC2\xA9x\xC3\xA9"), "\xC2\xA9x\xC3\xA9");
    EXPECT_EQ(trimWhiteSpace("\xE2\x80\x94"), "\xE2\x80\x94");  // an em dash is not a space
}

TEST(ExtractTextTest, FieldNumbersPastTheRecordTypeGiveNothing) {
    // The engine takes items from any caller; a field number as large as an int holds must
    // be skipped like any other field the record type does not have (the sanitizer build
    // aborts on an overflow while sizing the cut).
    MemoryDocument document("A,x,y\nB,z\n");
    const std::vector<ExtractionItem> items = {
        {0, INT_MAX, "<", ">"}, {0, 1, "[", "]"}, {1, INT_MAX - 1, "", ""}};
    const ExtractionRecordTypes recordTypes{{3, 2},
                                            [](std::string_view line) { return line[0] == 'A' ? 0 : 1; }};
    EXPECT_EQ(extractText(document.editor(), items, false, ",", recordTypes), "[x]\n");
}

}  // namespace
