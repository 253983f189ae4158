// The line-start quote states of a 100 MB quoted CSV file (1.6 million lines of quoted
// fields with commas and doubled quotes inside, every tenth record with a line break in a
// field): the whole file from the top, as the first look at its end needs it, and the cost of
// an edit in the middle followed by a look at the end (the lines up to the next checkpoint
// that agrees).
#include <benchmark/benchmark.h>

#include <string>

#include "document/QuoteCheckpoints.h"
#include "headless/MemoryDocument.h"

namespace {

std::string quotedCsv(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 200);
    for (long long k = 0; text.size() < bytes; ++k) {
        text += std::to_string(k);
        text += ",\"Smith, John\",\"He said \"\"hi\"\" twice\",2026-12-31,";
        text += k % 10 == 0 ? "\"12 Long Road\nSpringfield\"" : "\"12 Long Road, Springfield\"";
        text += ",42.50,plain text here\n";
    }
    return text;
}

MemoryDocument& document() {
    static MemoryDocument doc(quotedCsv(100u * 1000 * 1000));
    return doc;
}

void wholeFile(benchmark::State& state) {
    MemoryDocument& doc = document();
    const Editor editor = doc.editor();
    QuoteCheckpoints quotes;
    for (auto _ : state) {
        quotes.reset({'"', ",", 100});
        benchmark::DoNotOptimize(quotes.stateAt(editor, editor.lineCount()));
    }
    state.counters["MB"] = static_cast<double>(doc.length()) / 1e6;
    state.counters["lines"] = static_cast<double>(editor.lineCount());
    state.counters["checkpoints"] = static_cast<double>(quotes.checkpointCount());
}

void editInTheMiddle(benchmark::State& state) {
    MemoryDocument& doc = document();
    const Editor editor = doc.editor();
    QuoteCheckpoints quotes;
    quotes.reset({'"', ",", 100});
    quotes.stateAt(editor, editor.lineCount());
    const Editor::Line middle = editor.lineCount() / 2;
    std::int64_t scanned = 0;
    for (auto _ : state) {
        const std::int64_t before = quotes.linesScanned();
        quotes.edited(middle, 0);  // a character typed on the line: the states below are checked again
        benchmark::DoNotOptimize(quotes.stateAt(editor, editor.lineCount()));
        scanned = quotes.linesScanned() - before;
    }
    state.counters["lines_rescanned"] = static_cast<double>(scanned);
}

}  // namespace

BENCHMARK(wholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(editInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
