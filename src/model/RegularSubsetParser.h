// RegularSubsetParser: reads a pattern of the ECMAScript grammar, as the expression engine
// (Regex) reads it, into a RegexTree when the pattern lies in the subset that an automaton
// matches without backtracking: literal bytes and escaped punctuation, bracket expressions
// with ranges and the class escapes, ".", "\d \s \w" and their negations, "\t \n \v \f \r",
// "\xHH", groups "(...)" and "(?:...)", alternation, "* + ? {n} {n,} {n,m}" greedy or lazy,
// "^" and "$", and "(?!)", which matches nothing (the marker of a record type without keys).
// Anything else (back-references, other look-around, word boundaries, possessive
// quantifiers, named classes, "\Q", inline options, and forms the engine reads in a way of its
// own such as a lone "}" or "{,3}") gives no tree: such a pattern stays with the engine.
//
// The byte sets of ".", "\d", "\s" and "\w" are the engine's own (its character traits on this
// platform), so that the tree matches exactly the bytes the engine matches: "." every byte,
// "^" and "$" only at the ends of the text.
#pragma once

#include <optional>
#include <string_view>

#include "model/RegexTree.h"

class RegularSubsetParser {
public:
    // The tree of pattern, or nothing when the pattern is outside the subset (or does not
    // compile, or would expand to more than kMaxExpandedSize byte positions).
    static std::optional<RegexTree> parse(std::string_view pattern);

    // The leading part of pattern's top-level sequence that lies in the subset: every text the
    // whole pattern matches at its start begins with a match of this part. Empty (a tree that
    // matches the empty text) when the pattern has a top-level alternation or starts outside
    // the subset. For patterns the engine has to match, as a cheap test that rejects lines.
    static RegexTree leadingPart(std::string_view pattern);

    // Counted repetitions are expanded; a pattern that expands past this many byte positions
    // stays with the engine.
    static constexpr int kMaxExpandedSize = 20'000;
};
