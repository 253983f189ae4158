/*
 * Checks that TextSplice::between() finds the one stretch that differs between two texts, and that
 * putting its text in place of [from, to) of the old one gives the new one.
 */
#include <gtest/gtest.h>

#include "viewer/TextSplice.h"

TEST(TextSpliceTest, ReplacesOnlyWhatChangedAndRebuildsTheNewText) {
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
        TextSplice expected;
    };
    // Equal text gives an empty splice at the end, {3, 3}, not at 0: the common start is counted
    // first. In "Column: 7" the digit is at 8, so [8, 9) becomes "12".
    const Case cases[] = {
        {L"", L"", {0, 0, L""}},
        {L"", L"abc", {0, 0, L"abc"}},
        {L"abc", L"", {0, 3, L""}},
        {L"abc", L"abc", {3, 3, L""}},
        {L"Column: 7\r\nByte", L"Column: 12\r\nByte", {8, 9, L"12"}},
        {L"Column: 12\r\nByte", L"Column: 7\r\nByte", {8, 10, L"7"}},
        // A repeated character is shared once: the two ends never overlap.
        {L"aaa", L"aaaa", {3, 3, L"a"}},
        {L"aaaa", L"aa", {2, 4, L""}},
        {L"x\r\ny", L"x\ny", {1, 2, L""}},
        {L"start", L"other", {0, 5, L"other"}},
    };
    for (const Case& c : cases) {
        const TextSplice splice = TextSplice::between(c.before, c.after);
        EXPECT_EQ(splice, c.expected) << "from \"" << testing::PrintToString(std::wstring(c.before)) << "\"";
        std::wstring rebuilt = c.before;
        rebuilt.replace(splice.from, splice.to - splice.from, splice.text);
        EXPECT_EQ(rebuilt, c.after);
    }
}
