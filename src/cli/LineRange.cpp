/*
 * Parses a line range by cutting the text at its first colon and reading each side as a whole
 * number; an empty side keeps the default of a fresh LineRange.
 */
#include "cli/LineRange.h"

#include <charconv>

namespace cli {

namespace {

bool parseNumber(std::string_view text, std::int64_t& number) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing characters: in "1:2:3" the right side "2:3" stops at its
    // colon and fails.
    return error == std::errc() && end == text.data() + text.size() && number >= 1;
}

}  // namespace

bool parseLineRange(std::string_view text, LineRange& range) {
    LineRange parsed;
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!parseNumber(text, parsed.first)) return false;
        parsed.last = parsed.first;
    } else {
        std::string_view a = text.substr(0, colon);
        std::string_view b = text.substr(colon + 1);
        if (a.empty() && b.empty()) return false;
        if (!a.empty() && !parseNumber(a, parsed.first)) return false;
        if (!b.empty() && !parseNumber(b, parsed.last)) return false;
    }
    if (parsed.first > parsed.last) return false;
    range = parsed;
    return true;
}

}  // namespace cli
