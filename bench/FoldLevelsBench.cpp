// The fold-level pass over the generated batch file (about 1 million lines, 110 MB): every
// line read through the direct function, classified once and given its level.
#include <benchmark/benchmark.h>

#include "BatchFile.h"
#include "folding/FoldLevels.h"
#include "headless/MemoryDocument.h"
#include "document/RecordClassification.h"

namespace {

// The order of the markers is tied to kBlocks: REC005 there is the fifth marker, "^E", and REC004
// the fourth, "^T". Field labels stay empty, as lines are only classified here.
LoadedFileType batchFileType() {
    LoadedFileType loaded;
    loaded.key = "FT001_BATCHES";
    for (const char* marker : {"^F", "^B", "^D", "^T", "^E"}) {
        RecordTypeInfo info;
        info.marker = marker;
        info.pattern = MarkerPattern::compile(marker);
        loaded.recordTypes.push_back(std::move(info));
    }
    return loaded;
}

// The applied form of bench::kFoldStructsIni.
const std::vector<AppliedFoldBlock> kBlocks = {{1, 1, false, L"REC005"}, {2, 2, false, L"REC004"}};

void BM_ApplyFoldLevels(benchmark::State& state) {
    MemoryDocument document(bench::generateBatchFile());
    const Editor editor = document.editor();
    const LoadedFileType loaded = batchFileType();
    // The classifier holds a reference to loaded, which therefore has to outlive it.
    const LineClassifier classify = [&loaded](std::string_view text) { return classifyLine(loaded, text); };
    for (auto _ : state) {
        // The 5 equals the number of markers in batchFileType. Each iteration writes the levels of
        // the same document again.
        bool headerMet = writeFoldLevels(editor, kBlocks, 5, classify);
        benchmark::DoNotOptimize(headerMet);
    }
    if (foldDepth(document.foldLevel(2)) != 2) state.SkipWithError("wrong level on the first detail");
    state.SetItemsProcessed(state.iterations() * document.lineCount());
    state.SetBytesProcessed(state.iterations() * document.length());
    state.counters["lines"] = static_cast<double>(document.lineCount());
    state.counters["MB"] = static_cast<double>(document.length()) / 1e6;
}
BENCHMARK(BM_ApplyFoldLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
