/*
 * Trims the common start, then the common end, and replaces what lies between.
 */
#include "viewer/TextSplice.h"

#include <algorithm>

TextSplice TextSplice::between(std::wstring_view before, std::wstring_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    // Capped at shorter - start so the two parts never overlap: "aa" to "aaa" gives {2, 2, "a"}.
    std::size_t end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    return {start, before.size() - end, std::wstring(after.substr(start, after.size() - start - end))};
}
