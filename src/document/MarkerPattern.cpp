#include "document/MarkerPattern.h"

MarkerPattern MarkerPattern::compile(std::string_view marker) {
    MarkerPattern pattern;
    Regex regex(marker);
    if (!regex.valid()) return pattern;  // the empty marker
    pattern.regex_ = std::move(regex);
    const std::optional<std::string>& literal = pattern.regex_.literalPrefix();
    pattern.literalPath_ = literal.has_value();
    if (literal) pattern.literal_ = *literal;
    return pattern;
}
