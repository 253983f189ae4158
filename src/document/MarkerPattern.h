// MarkerPattern: a record type's marker, compiled once, that tells whether a line belongs to
// the record type. A line matches when the marker matches at its start; the rest of the line is
// free (Regex::matchPrefix: "(?:marker)" anchored at offset 0, so an alternation such as
// HDR|TRL recognises both prefixes).
//
// Compiling analyses the marker once, and matches() then takes the cheapest way to the
// engine's answer:
// - a marker that is an optional caret followed by literal characters (punctuation escaped
//   with a backslash, as "Starts With" markers are stored; Regex::literalPrefix) compares bytes;
// - a marker of the regular subset (RegularSubsetParser) runs as an automaton that never
//   backtracks (LazyDfa), in time linear in the bytes it needs to read;
// - any other marker (back-references, look-around ...) goes to the expression engine, after a
//   cheap test: the leading part of the marker that lies in the subset must match first, which
//   rejects most lines of other record types without the engine.
// For every line the answer is the engine's, except where the engine would give up a match as
// too costly (the automaton answers those too). Copies share the automaton, whose cache grows
// while it matches: a pattern and its copies are used by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "model/LazyDfa.h"
#include "model/Regex.h"
#include "model/RegexTree.h"

class MarkerPattern {
public:
    // The empty marker: matches every line, the empty one too.
    MarkerPattern();
    // Compiles marker. A marker that does not compile matches no line (valid() is false,
    // error() holds the engine's description).
    static MarkerPattern compile(std::string_view marker);

    // The marker as it was given.
    const std::string& marker() const { return regex_.pattern(); }
    bool valid() const { return regex_.valid(); }
    const std::string& error() const { return regex_.error(); }
    // True once a match was given up as too costly (counted as no match).
    bool gaveUp() const { return regex_.gaveUp(); }
    // True once a pass budget ran out while the engine matched this marker (matchesWithin).
    bool cutShort() const { return regex_.cutShort(); }

    // True when the marker matches at the start of line (the line's bytes without its
    // end-of-line characters). Never throws; an engine failure counts as no match, and a
    // marker that does not compile matches nothing.
    bool matches(std::string_view line) const;
    // Always asks the expression engine, even for a literal or regular marker (tests compare).
    bool matchesWithEngine(std::string_view line) const { return regex_.matchPrefix(line); }
    // For a marker that needs the engine: matches() with the engine's steps taken off
    // passBudget (Regex::matchPrefix with a pass budget).
    bool matchesWithin(std::string_view line, std::ptrdiff_t& passBudget) const;

    // The same for a pattern and its copies; another compile gives another one.
    const void* identity() const { return regex_.identity() ? regex_.identity() : tree_.get(); }

    // True when matches() compares bytes.
    bool isLiteral() const { return literalPath_; }
    // The bytes a literal marker compares; empty for other markers.
    const std::string& literal() const { return literal_; }
    // The marker's tree when it lies in the regular subset (literal markers too); null for a
    // marker that needs the engine or does not compile.
    const RegexTree* regularTree() const { return tree_.get(); }
    // True when the marker needs the expression engine.
    bool needsEngine() const { return valid() && !tree_; }
    // The cheap test of a marker that needs the engine: false when the line cannot match
    // because the marker's leading regular part does not match at its start.
    bool mayMatch(std::string_view line) const;

private:
    Regex regex_;
    std::string literal_;
    bool literalPath_ = true;
    std::shared_ptr<const RegexTree> tree_;
    std::shared_ptr<const LazyDfa> automaton_;  // of tree_, or of the leading part
};
