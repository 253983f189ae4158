// The configuration store under the panel's load: a Viewer.ini of 999 file types with 20
// record types each. Reading every FileLabel one by one (cold cache: the first read parses)
// is compared with one full parse of the file; one cached readString; and the reads that
// loading one file type's 20 record types makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigStore.h"
#include "config/IniEngine.h"
#include "model/FileTypes.h"

namespace {

// The number appears padded to three digits and then plain, so 7 gives "FT007_FILE_TYPE_7". The
// benchmarks below spell such names out for 500 and 777 and depend on this format.
std::string sectionName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "FT%03d_FILE_TYPE_%d", i, i);
    return name;
}

std::string makeViewerIni() {
    std::string text = "[Base]\r\nFileTypes=";
    // The last name is followed by a line end and a blank line instead of a comma, which closes
    // the list and the [Base] section.
    for (int i = 1; i <= 999; ++i) text += sectionName(i) + (i < 999 ? "," : "\r\n\r\n");
    for (int i = 1; i <= 999; ++i) {
        text += "[" + sectionName(i) + "]\r\nFileLabel=File type number " + std::to_string(i) +
                "\r\nDelimiter=|\r\nFileTheme=Spring\r\n";
        for (int n = 1; n <= 3; ++n) {
            text += "ADFT_Line_0" + std::to_string(n) + "=" + std::to_string(n) + "\r\nADFT_Regex_0" +
                    std::to_string(n) + "=^H" + std::to_string(i) + "\r\n";
        }
        text += "RecordTypes=";
        for (int j = 1; j <= 20; ++j) text += FileTypes::recordTypeKey(j) + (j < 20 ? "," : "\r\n");
        for (int j = 1; j <= 20; ++j) {
            std::string key = FileTypes::recordTypeKey(j);
            // For j = 1 the marker is ^R1\|: the escaped bar ends the number, so it cannot match a
            // line that starts with "R10|".
            text += key + "_Label=Record type " + std::to_string(j) + "\r\n" + key + "_Marker=^R" +
                    std::to_string(j) + "\\|\r\n" + key +
                    "_FieldLabels=Id,Name,Street,City,Zip,Country,Amount:Currency,Date,Code,Note\r\n" + key +
                    "_Theme=Autumn\r\n";
        }
        text += "\r\n";
    }
    return text;
}

// One configuration folder for the whole run.
struct Setup {
    std::filesystem::path root;
    // Leftovers of an earlier run go first, so no old file can be read. initialize comes before
    // primaryPath, which is given no folder and needs the store to know it. The stream is a
    // temporary, closed at the end of its statement and so before the first read; binary mode
    // keeps each \r\n as written.
    Setup() {
        root = std::filesystem::temp_directory_path() / "tavrel-config-bench";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "plugins" / "Tavrel");
        ConfigStore::initialize(root / "plugins", root / "config");
        std::string text = makeViewerIni();
        std::ofstream(ConfigStore::primaryPath(ConfigFile::Viewer), std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        std::printf("Viewer.ini: %.1f MB\n", static_cast<double>(text.size()) / 1e6);
    }
    ~Setup() { std::filesystem::remove_all(root); }
};

// Built at the first call and destroyed at program exit, so the benchmarks share one folder
// whichever runs first, and repeated calls of a benchmark do not write the file again.
Setup& setup() {
    static Setup instance;
    return instance;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_AllFileLabelsVersusOneParse(benchmark::State& state) {
    setup();
    std::vector<std::string> keys = FileTypes::fileTypeList();
    double parseTime = 0, labelTime = 0;
    for (auto _ : state) {
        // Both halves start from an empty cache. The second also pays for one parse and adds a
        // lookup per label, so labels_per_parse near 1 means that the 999 lookups cost little, and
        // 2 that they cost as much as the parse.
        ConfigStore::flushCache();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ConfigStore::readString("Base", "FileTypes"));
        auto parsed = std::chrono::steady_clock::now();
        ConfigStore::flushCache();
        auto labelsStart = std::chrono::steady_clock::now();
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(ConfigStore::readWString(key, "FileLabel"));
        auto end = std::chrono::steady_clock::now();
        parseTime += seconds(parsed - start);
        labelTime += seconds(end - labelsStart);
    }
    // The library's own time per iteration covers both halves and both flushes; only these
    // counters tell them apart.
    auto n = static_cast<double>(state.iterations());
    state.counters["labels_ms"] = labelTime / n * 1e3;
    state.counters["parse_ms"] = parseTime / n * 1e3;
    state.counters["labels_per_parse"] = labelTime / parseTime;
    state.counters["file_types"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_AllFileLabelsVersusOneParse)->Unit(benchmark::kMillisecond);

void BM_CachedReadString(benchmark::State& state) {
    setup();
    // Fills the cache before timing starts, so that no parse falls inside the loop.
    benchmark::DoNotOptimize(ConfigStore::readString("FT500_FILE_TYPE_500", "FileLabel"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigStore::readString("FT500_FILE_TYPE_500", "REC020_Theme"));
}
BENCHMARK(BM_CachedReadString);

// The reads of loading one file type's record types: the list, then label, marker, theme and
// field labels of each of the 20.
void BM_LoadTwentyRecordTypes(benchmark::State& state) {
    setup();
    const std::string fileType = "FT777_FILE_TYPE_777";
    for (auto _ : state) {
        // One call for the list and four for each of its 20 entries make 81 calls an iteration,
        // with no flush between iterations.
        for (const std::string& recordType : FileTypes::recordTypeList(fileType)) {
            benchmark::DoNotOptimize(FileTypes::recordTypeLabel(fileType, recordType));
            benchmark::DoNotOptimize(FileTypes::recordTypeMarker(fileType, recordType));
            benchmark::DoNotOptimize(FileTypes::recordTypeTheme(fileType, recordType));
            benchmark::DoNotOptimize(FileTypes::recordTypeFieldLabels(fileType, recordType));
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_LoadTwentyRecordTypes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
