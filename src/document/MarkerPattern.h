// MarkerPattern: a record type's marker, compiled once, that tells whether a line belongs to
// the record type. A line matches when the marker matches at its start; the rest of the line is
// free (Regex::matchPrefix: "(?:marker)" anchored at offset 0, so an alternation such as
// HDR|TRL recognises both prefixes).
//
// A marker that is an optional caret followed by literal characters (punctuation escaped with
// a backslash, as "Starts With" markers are stored; Regex::literalPrefix) is matched by
// comparing bytes instead of running the expression engine; the answer is the engine's for
// every line.
#pragma once

#include <string>
#include <string_view>

#include "model/Regex.h"

class MarkerPattern {
public:
    // The empty marker: matches every line, the empty one too.
    MarkerPattern() = default;
    // Compiles marker. A marker that does not compile matches no line (valid() is false,
    // error() holds the engine's description).
    static MarkerPattern compile(std::string_view marker);

    // The marker as it was given.
    const std::string& marker() const { return regex_.pattern(); }
    bool valid() const { return regex_.valid(); }
    const std::string& error() const { return regex_.error(); }
    // True once a match was given up as too costly (counted as no match).
    bool gaveUp() const { return regex_.gaveUp(); }

    // True when the marker matches at the start of line (the line's bytes without its
    // end-of-line characters). Never throws; an engine failure counts as no match, and a
    // marker that does not compile matches nothing.
    bool matches(std::string_view line) const {
        if (literalPath_)
            return line.size() >= literal_.size() && line.compare(0, literal_.size(), literal_) == 0;
        return regex_.matchPrefix(line);
    }
    // Always asks the expression engine, even for a literal marker (tests compare the two).
    bool matchesWithEngine(std::string_view line) const { return regex_.matchPrefix(line); }

    // True when matches() compares bytes.
    bool isLiteral() const { return literalPath_; }
    // The bytes a literal marker compares; empty for other markers.
    const std::string& literal() const { return literal_; }

private:
    Regex regex_;
    std::string literal_;
    bool literalPath_ = true;
};
