/*
 * Compiles a marker into a Regex and sets a flag for the literal path, copying the engine's
 * literal prefix when it offers one.
 */
#include "document/MarkerPattern.h"

MarkerPattern MarkerPattern::compile(std::string_view marker) {
    MarkerPattern pattern;
    pattern.regex_ = Regex(marker);
    if (!pattern.regex_.valid()) {
        pattern.literalPath_ = false;  // the engine answers no match for every line
        return pattern;
    }
    const std::optional<std::string>& literal = pattern.regex_.literalPrefix();
    // Presence decides, not length: an empty literal also sets the flag.
    pattern.literalPath_ = literal.has_value();
    if (literal) pattern.literal_ = *literal;
    return pattern;
}
