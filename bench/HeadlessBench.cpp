// The in-memory document under the loads the other benchmarks put on it: setting a large
// text (line index built in one pass) and reading it line by line through the Editor.
#include <benchmark/benchmark.h>

#include <string>

#include "headless/MemoryDocument.h"

namespace {

// About 100 MB of delimited records, 60 bytes a line, with the given line end.
std::string records(const char* lineEnd) {
    const std::string line = std::string("D|000123|Some field value|2026-12-20|12.50|XYZ|end-of-rec") + lineEnd;
    std::string text;
    text.reserve(100u << 20);
    while (text.size() + line.size() <= (100u << 20)) text += line;
    return text;
}

void setText(benchmark::State& state, const char* lineEnd) {
    const std::string text = records(lineEnd);
    MemoryDocument document;
    for (auto _ : state) {
        document.setText(text);
        benchmark::DoNotOptimize(document.lineCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SetTextLF(benchmark::State& state) { setText(state, "\n"); }
void BM_SetTextCRLF(benchmark::State& state) { setText(state, "\r\n"); }

// The loop every document pass of the core runs: length, then the line's bytes.
void BM_ReadLines(benchmark::State& state) {
    MemoryDocument document(records("\r\n"));
    const Editor editor = document.editor();
    std::string buffer;
    for (auto _ : state) {
        const Editor::Line lines = editor.lineCount();
        for (Editor::Line line = 0; line < lines; ++line) {
            const Editor::Position size = editor.lineLength(line);
            if (static_cast<size_t>(size) > buffer.size()) buffer.resize(static_cast<size_t>(size));
            editor.getLine(line, buffer.data());
            benchmark::DoNotOptimize(editor.positionFromLine(line));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document.length());
}

// Styling every field of every line: the visualization's inner loop.
void BM_StyleFields(benchmark::State& state) {
    MemoryDocument document(records("\n"));
    const Editor editor = document.editor();
    for (auto _ : state) {
        editor.startStyling(0);
        for (Editor::Position styled = 0; styled < document.length(); styled += 8) editor.setStyling(8, 40);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document.length());
}

}  // namespace

BENCHMARK(BM_SetTextLF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextCRLF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleFields)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
