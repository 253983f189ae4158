// The cost of one marker match on one line, for markers whose backtracking explodes on lines
// they do not match (nested quantifiers), beside ordinary markers on lines of the same sizes:
//   nested_plus       ^(a+)+$ on 5,000 "a" and a "!"
//   alternation_star  (?:a|b)* repeated 2,000 times, then c, on "ab" repeated (no c); the
//                     argument is the line length
//   bank_16           ^16,([0-9A-Z. ]+,?)+$ on a balance record with a "/" (no match) and
//                     on one it matches
//   ordinary          ^H[^|]*\| and ^D\|.*X on a 32,000-byte line
// Each iteration is one line; the time per iteration is the per-line cost. "matched" counts
// the iterations that matched (a match that the engine gave up on counts as no match).
#include <benchmark/benchmark.h>

#include <string>

#include "document/MarkerPattern.h"

namespace {

void runMarker(benchmark::State& state, const std::string& marker, const std::string& line) {
    const MarkerPattern pattern = MarkerPattern::compile(marker);
    if (pattern.isLiteral()) state.SkipWithError("literal marker: the engine is not asked");
    std::int64_t matched = 0;
    for (auto _ : state) {
        const bool match = pattern.matches(line);
        matched += match ? 1 : 0;
        benchmark::DoNotOptimize(match);
    }
    state.counters["matched"] = static_cast<double>(matched);
    state.counters["bytes"] = static_cast<double>(line.size());
}

std::string repeated(const std::string& piece, std::size_t length) {
    std::string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

void BM_NestedPlus(benchmark::State& state) { runMarker(state, "^(a+)+$", std::string(5000, 'a') + "!"); }
BENCHMARK(BM_NestedPlus)->Unit(benchmark::kMicrosecond);

void BM_AlternationStar(benchmark::State& state) {
    std::string marker;
    for (int i = 0; i < 2000; ++i) marker += "(?:a|b)*";
    marker += "c";
    runMarker(state, marker, repeated("ab", static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_AlternationStar)->Arg(30)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_Bank16NoMatch(benchmark::State& state) {
    runMarker(state, "^16,([0-9A-Z. ]+,?)+$", "16,409,000000000002500,V,060316,,,,RETURNED CHEQUE   REF 2231/");
}
BENCHMARK(BM_Bank16NoMatch)->Unit(benchmark::kMicrosecond);

void BM_Bank16Match(benchmark::State& state) {
    runMarker(state, "^16,([0-9A-Z. ]+,?)+$", "16,409,000000000002500,V,060316,0,RETURNED CHEQUE   REF 2231");
}
BENCHMARK(BM_Bank16Match)->Unit(benchmark::kMicrosecond);

void BM_OrdinaryNegatedClass(benchmark::State& state) {
    runMarker(state, "^H[^|]*\\|", "H" + std::string(32000, 'x') + "|end");
}
BENCHMARK(BM_OrdinaryNegatedClass)->Unit(benchmark::kMicrosecond);

void BM_OrdinaryDotStarNoMatch(benchmark::State& state) {
    runMarker(state, "^D\\|.*X", "D|" + std::string(32000, 'x'));
}
BENCHMARK(BM_OrdinaryDotStarNoMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
