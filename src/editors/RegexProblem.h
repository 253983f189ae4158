// regexProblem: why a regular expression can't be used where lines or fields are matched, in
// the words `tavrel check` reports it: it does not compile (with the engine's description), or
// its matching can take time without bound on a long line (the shape PatternRisk names).
#pragma once

#include <string>
#include <string_view>

// Empty for an expression that is fine.
std::string regexProblem(std::string_view pattern);
