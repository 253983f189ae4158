// The extraction engine over the generated batch file (about 1 million lines, 110 MB): two
// fields of every detail record into the new document's text. With --generate FILE the
// program only writes the generated file (used by compare-extract.sh).
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>

#include "BatchFile.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"
#include "headless/MemoryDocument.h"
#include "document/RecordClassification.h"

namespace {

// Builds in memory what bench::kViewerIni describes, without the configuration store. The order of
// the markers matters: a record type is known by its index, so "^D" at index 2 is what the line
// items below refer to. The field counts are those of the label lists there, such as 8 for a
// detail.
LoadedFileType batchFileType() {
    LoadedFileType loaded;
    loaded.key = "FT001_BATCHES";
    const int fieldCounts[] = {5, 6, 8, 4, 3};
    const char* markers[] = {"^F", "^B", "^D", "^T", "^E"};
    for (int i = 0; i < 5; ++i) {
        RecordTypeInfo info;
        info.marker = markers[i];
        info.pattern = MarkerPattern::compile(markers[i]);
        info.fieldLabels.resize(static_cast<size_t>(fieldCounts[i]), L"field");
        loaded.recordTypes.push_back(std::move(info));
    }
    return loaded;
}

void BM_ExtractTwoFields(benchmark::State& state) {
    MemoryDocument document(bench::generateBatchFile());
    const Editor editor = document.editor();
    const LoadedFileType loaded = batchFileType();
    // Record and field numbers count from 0: in "D|0000000001|Ada Lovelace|..." field 1 is the id
    // and field 4 the amount. The suffix is a backslash and a "t", as Extracts.ini holds it, not a
    // tab character.
    const std::vector<LineItem> items = lineItemsForRun({{L"", 2, 1, L"\\t"}, {L"", 2, 4, L""}});
    size_t outputSize = 0;
    for (auto _ : state) {
        std::string text = extractionText(editor, loaded, items, false, "|");
        outputSize = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Both rates are for the input: all lines count, also the headers and trailers that give no
    // output.
    state.SetItemsProcessed(state.iterations() * document.lineCount());
    state.SetBytesProcessed(state.iterations() * document.length());
    state.counters["output_MB"] = static_cast<double>(outputSize) / 1e6;
}
BENCHMARK(BM_ExtractTwoFields)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

// The two file-writing options are handled before the library sees the arguments, since it would
// report them as unrecognized. Without its path argument, an option falls through to that report
// and the program returns 1.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0) {
        const std::string text = bench::generateBatchFile();
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        return out.write(text.data(), static_cast<std::streamsize>(text.size())) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--config") == 0) {
        // Writes the configuration of the generated file into a folder: Viewer.ini,
        // FoldStructs.ini and Extracts.ini.
        const std::string folder = argv[2];
        // The folder must exist already, because opening a stream creates no directories.
        std::ofstream(folder + "/Viewer.ini", std::ios::binary) << bench::kViewerIni;
        std::ofstream(folder + "/FoldStructs.ini", std::ios::binary) << bench::kFoldStructsIni;
        std::ofstream(folder + "/Extracts.ini", std::ios::binary) << bench::kExtractsIni;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
