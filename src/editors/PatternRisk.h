// PatternRisk: tells, from a regular expression's text alone, whether matching it can take
// time that grows much faster than the line (catastrophic backtracking). These shapes are
// named, the ones seen in real configurations:
// - an unboundedly repeated group that holds an unbounded quantifier: (a+)+, ([0-9 ]+,?)+,
//   (x*y)* (a group repeated a bounded number of times, (\t\d+){3}, costs at most a power
//   of the line's length and is not named);
// - an unboundedly repeated group directly followed by the same group: (?:a|b)*(?:a|b)*;
// - a repeated alternation whose branches can start with the same byte: (a|aa)+$, (\d|\w)*;
// - a ".*" or ".+" (lazy or greedy) inside a group repeated a counted number of times:
//   (.*?,){11}P, where every repetition may end at any later comma.
// Markers of the regular subset no longer backtrack when lines are classified (LazyDfa), but
// the same expressions as detection rules still run on the engine.
// The scan is a heuristic over the pattern's syntax: it never runs the pattern.
#pragma once

#include <string>
#include <string_view>

// What makes the pattern risky, as a phrase ("nested quantifiers in (a+)+"), or empty.
std::string patternRisk(std::string_view pattern);

