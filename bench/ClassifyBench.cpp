// Classification and splitting throughput over 1 million lines of about 110 bytes with 5
// record types: markers made by "Starts With" (a caret and an escaped literal, compared as
// bytes) and general expressions (run by the engine), splitFields at "|" into 40 fields, and
// beside them a plain memchr scan that finds every delimiter of the same lines: the floor of
// any splitter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "MarkerTable.h"
#include "document/RecordClassification.h"

namespace {

struct Lines {
    std::string text;
    std::vector<std::string_view> lines;
    std::size_t bytes = 0;
};

// Lines of about 110 bytes: a prefix from prefixes in turn, then "|"-delimited fields.
Lines makeLines(const std::vector<std::string>& prefixes) {
    Lines result;
    std::vector<std::size_t> starts;
    for (int i = 0; i < 1'000'000; ++i) {
        starts.push_back(result.text.size());
        std::string line = prefixes[static_cast<std::size_t>(i) % prefixes.size()];
        for (int f = 0; line.size() < 108; ++f) {
            line += '|';
            line += std::to_string((i * 31 + f * 7) % 100000);
        }
        result.text += line;
        result.text += '\n';
    }
    starts.push_back(result.text.size());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        result.lines.emplace_back(result.text.data() + starts[i], starts[i + 1] - starts[i] - 1);
        result.bytes += starts[i + 1] - starts[i] - 1;
    }
    return result;
}

// "Starts With" markers; lines of the five record types in turn.
const Lines& literalLines() {
    static const Lines lines = makeLines({"H", "AB-1", "DT", "X.9", "TRL"});
    return lines;
}
const std::vector<std::string> kLiteralMarkers = {"^H", "^AB\\-1", "^DT", "^X\\.9", "^TRL"};

const Lines& generalLines() {
    static const Lines lines = makeLines({"H1", "B7", "D", "E", "T42"});
    return lines;
}
const std::vector<std::string> kGeneralMarkers = {"^[HB]\\d", "D|E", "^T\\d+", "^X[a-z]", "^Z."};

void classify(benchmark::State& state, const Lines& lines, const std::vector<std::string>& markers) {
    const LoadedFileType table = bench::markerTable(markers);
    long long unmatched = 0;
    for (auto _ : state) {
        for (std::string_view line : lines.lines) unmatched += classifyLine(table, line) < 0;
    }
    if (unmatched) state.SkipWithError("a line was not classified");
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * lines.bytes));
}

void classifyStartsWithMarkers(benchmark::State& state) { classify(state, literalLines(), kLiteralMarkers); }
void classifyGeneralExpressions(benchmark::State& state) { classify(state, generalLines(), kGeneralMarkers); }

void splitAtPipe(benchmark::State& state) {
    const Lines& lines = literalLines();
    FieldSplit split;
    for (auto _ : state) {
        for (std::string_view line : lines.lines) {
            splitFields(line, "|", 40, split);
            benchmark::DoNotOptimize(split.overflowStart);
        }
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * lines.bytes));
}

// Finds every "|" of the same lines with memchr and nothing else.
void memchrEveryDelimiter(benchmark::State& state) {
    const Lines& lines = literalLines();
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::string_view line : lines.lines) {
            const char* p = line.data();
            const char* end = p + line.size();
            while (const void* hit = std::memchr(p, '|', static_cast<std::size_t>(end - p))) {
                ++found;
                p = static_cast<const char*>(hit) + 1;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * lines.bytes));
}

}  // namespace

BENCHMARK(memchrEveryDelimiter)->Unit(benchmark::kMillisecond);
BENCHMARK(classifyStartsWithMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK(classifyGeneralExpressions)->Unit(benchmark::kMillisecond);
BENCHMARK(splitAtPipe)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
