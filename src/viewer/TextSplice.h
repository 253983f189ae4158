// TextSplice: the one replacement that turns a text into another: the characters from `from`
// to `to` of the old text give way to `text`, and what the two share at the start and at the
// end stays. A box that shows a text rewrites only the part that changed, which keeps its
// scroll position and costs far less than setting the whole text on some systems.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TextSplice {
    std::size_t from = 0;
    std::size_t to = 0;
    std::wstring text;

    bool operator==(const TextSplice&) const = default;

    static TextSplice between(std::wstring_view before, std::wstring_view after);
};
