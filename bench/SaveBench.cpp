// What a save costs: an editor's whole-file save of Viewer.ini (the installed default copy's
// size, 8 KB, and a user's file of many file types, 256 KB), one value written through the
// INI engine (which rewrites the file), and a timestamped backup. Every save goes to the disk
// of the temporary folder; the figures include whatever the save does to make the new file
// durable before it replaces the old one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigStore.h"

namespace {

// A Viewer.ini-like text of about `bytes` bytes: sections of file types with record types.
std::string viewerText(std::size_t bytes) {
    std::string text = "[Base]\r\nFileTypes=FT001\r\n\r\n";
    for (int i = 1; text.size() < bytes; ++i) {
        text += "[FT" + std::to_string(i) + "_FILE_TYPE]\r\nFileLabel=File type " + std::to_string(i) +
                "\r\nDelimiter=|\r\nFileTheme=Spring\r\nRecordTypes=REC001,REC002\r\n"
                "REC001_Label=Header\r\nREC001_Marker=^H\\|\r\nREC001_FieldLabels=Id,Name,Date,Amount\r\n"
                "REC002_Label=Detail\r\nREC002_Marker=^D\\|\r\nREC002_FieldLabels=Id,Street,City,Zip\r\n\r\n";
    }
    return text;
}

struct Setup {
    std::filesystem::path root;
    Setup() {
        root = std::filesystem::temp_directory_path() / "tavrel-save-bench";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "plugins" / "Tavrel");
        ConfigStore::initialize(root / "plugins", root / "config");
    }
    ~Setup() { std::filesystem::remove_all(root); }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void BM_WriteWholeFile(benchmark::State& state) {
    setup();
    const std::string text = viewerText(static_cast<std::size_t>(state.range(0)) * 1024);
    const std::filesystem::path file = ConfigStore::primaryPath(ConfigFile::Viewer);
    for (auto _ : state) {
        if (!ConfigStore::writeWholeFile(std::string_view(text), file)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["file_kb"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_WriteWholeFile)->Arg(8)->Arg(256)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One preference written: the engine reads the file (from its cache), changes one key and
// replaces the file.
void BM_WriteOneValue(benchmark::State& state) {
    setup();
    const std::filesystem::path file = ConfigStore::primaryPath(ConfigFile::Preferences);
    ConfigStore::writeWholeFile(std::string_view("[Preferences]\r\nCaretFlashSeconds=5\r\nHopRight=0\r\n"), file);
    int n = 0;
    for (auto _ : state) {
        if (!ConfigStore::writeString("Preferences", "CaretFlashSeconds", std::to_string(n++ % 10), file))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteOneValue)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A backup of the 8 KB Viewer.ini. Many are made per second, so most take a "_N" name; the
// folder is emptied every 20 backups so that the search for a free name stays short, as it is
// for a person saving.
void BM_BackupFile(benchmark::State& state) {
    setup();
    const std::string text = viewerText(8 * 1024);
    const std::filesystem::path file = ConfigStore::primaryPath(ConfigFile::Viewer);
    ConfigStore::writeWholeFile(std::string_view(text), file);
    int made = 0;
    for (auto _ : state) {
        if (ConfigStore::backupFile(file).empty()) {
            // A thousand names per second are taken: start again with an empty folder.
            state.PauseTiming();
            std::filesystem::remove_all(ConfigStore::backupFolder());
            std::filesystem::create_directories(ConfigStore::backupFolder());
            state.ResumeTiming();
            continue;
        }
        if (++made % 20 == 0) {
            state.PauseTiming();
            std::filesystem::remove_all(ConfigStore::backupFolder());
            std::filesystem::create_directories(ConfigStore::backupFolder());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BackupFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
