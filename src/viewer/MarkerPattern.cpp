#include "viewer/MarkerPattern.h"

#include <optional>
#include <string_view>

namespace {

// Bytes that the engine reads as themselves when they stand unescaped.
bool plainByte(char c) { return std::string_view(".[]{}()\\*+?|^$").find(c) == std::string_view::npos; }

// Punctuation whose backslash form the engine reads as the character itself (the wrapper
// reads \< and \> as the characters too, as ECMAScript does).
bool escapedLiteral(char c) {
    return std::string_view("^$\\(){}[]<>.?*+,-|!:=/").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> MarkerPattern::literalPrefixOf(std::string_view marker) {
    std::string literal;
    std::size_t i = 0;
    if (!marker.empty() && marker[0] == '^') i = 1;
    for (; i < marker.size(); ++i) {
        char c = marker[i];
        if (c == '\\') {
            if (i + 1 >= marker.size() || !escapedLiteral(marker[i + 1])) return std::nullopt;
            literal.push_back(marker[++i]);
        } else if (plainByte(c)) {
            literal.push_back(c);
        } else {
            return std::nullopt;
        }
    }
    return literal;
}

MarkerPattern MarkerPattern::compile(std::string_view marker) {
    MarkerPattern pattern;
    Regex regex(marker);
    if (!regex.valid()) return pattern;  // the empty marker
    pattern.regex_ = std::move(regex);
    if (auto literal = literalPrefixOf(marker)) {
        pattern.literal_ = std::move(*literal);
        pattern.literalPath_ = true;
    } else {
        pattern.literalPath_ = false;
    }
    return pattern;
}
