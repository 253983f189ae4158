// Guessing a file type from 5,000 lines of 40 fields (the goal: under 50 ms), all of them given
// to the guesser (more than the 2,200 it takes from a document): a multi-record file whose
// first field names one of five record types, and a single-record export with a header line.
// Beside them the whole of what the editor's command does on a 5,000-line document: taking
// the lines it reads from the editor and guessing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "document/FileTypeGuesser.h"
#include "headless/HeadlessHost.h"

namespace {

constexpr int kLines = 5000;
constexpr int kFields = 40;

std::vector<std::string> multiRecordLines() {
    const char* codes[] = {"HDR", "DTL", "DTL", "SUB", "TRL"};
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) {
        const int code = i % 5;
        std::string line = codes[code];
        for (int f = 1; f < kFields - code; ++f) line += "|" + std::to_string((i * 31 + f * 7) % 100000);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> headerLines() {
    std::vector<std::string> lines;
    std::string header = "Id";
    for (int f = 1; f < kFields; ++f) header += ",Column " + std::to_string(f);
    lines.push_back(header);
    for (int i = 1; i < kLines; ++i) {
        std::string line = std::to_string(i);
        for (int f = 1; f < kFields; ++f) line += "," + std::to_string((i * 17 + f) % 9973) + ".5";
        lines.push_back(std::move(line));
    }
    return lines;
}

void guessLines(benchmark::State& state, const std::vector<std::string>& lines) {
    const std::vector<std::wstring> themes{L"Spectrum"};
    for (auto _ : state) {
        FileTypeGuess guess = FileTypeGuesser::guess(lines, "bench.txt", themes);
        if (!guess.found) state.SkipWithError("nothing guessed");
        benchmark::DoNotOptimize(guess);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_GuessMultiRecord5000x40(benchmark::State& state) { guessLines(state, multiRecordLines()); }
void BM_GuessHeaderExport5000x40(benchmark::State& state) { guessLines(state, headerLines()); }

void BM_GuessFromEditor5000x40(benchmark::State& state) {
    std::string text;
    for (const std::string& line : multiRecordLines()) text += line + "\r\n";
    HeadlessHost host;
    host.openDocument("bench.txt", text);
    const Editor editor = host.currentEditor();
    const std::vector<std::wstring> themes{L"Spectrum"};
    for (auto _ : state) {
        FileTypeGuess guess = FileTypeGuesser::guess(FileTypeGuesser::sampleLines(editor), "bench.txt", themes);
        benchmark::DoNotOptimize(guess);
    }
}

BENCHMARK(BM_GuessMultiRecord5000x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuessHeaderExport5000x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuessFromEditor5000x40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
