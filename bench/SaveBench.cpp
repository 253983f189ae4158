// What a save costs: an editor's whole-file save of Viewer.ini (the installed default copy's
// size, 8 KB, and a user's file of many file types, 256 KB), one value written through the
// INI engine (which rewrites the file), and a timestamped backup. Every save goes to the disk
// of the temporary folder; the figures include whatever the save does to make the new file
// durable before it replaces the old one; the same save without the flushes (through a file
// system that skips them) shows what the durability costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigStore.h"
#include "config/IniEngine.h"
#include "config/PlatformFileSystem.h"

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

// The platform's file system with fsync and the folder flush left out.
class NoFlushFileSystem : public PlatformFileSystem {
public:
    std::unique_ptr<NewFile> createNew(const Path& path, std::optional<Mode> mode) override {
        auto file = PlatformFileSystem::createNew(path, mode);
        return file ? std::make_unique<Unflushed>(std::move(file)) : nullptr;
    }
    bool flushFolder(const Path&) override { return true; }

private:
    class Unflushed : public NewFile {
    public:
        explicit Unflushed(std::unique_ptr<NewFile> file) : file_(std::move(file)) {}
        bool write(std::string_view bytes) override { return file_->write(bytes); }
        bool flush() override { return true; }
        bool close() override { return file_->close(); }

    private:
        std::unique_ptr<NewFile> file_;
    };
};

void BM_WriteWholeFileWithoutFlushes(benchmark::State& state) {
    setup();
    const std::string text = viewerText(static_cast<std::size_t>(state.range(0)) * 1024);
    const std::filesystem::path file = ConfigStore::primaryPath(ConfigFile::Viewer);
    NoFlushFileSystem files;
    IniEngine engine(files);
    for (auto _ : state) {
        if (!engine.replaceFile(file, text)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteWholeFileWithoutFlushes)->Arg(8)->Arg(256)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
