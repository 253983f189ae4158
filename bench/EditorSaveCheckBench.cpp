// What the check before an editor's save costs, over the installed default configuration held
// in memory: a File Type Metadata Editor save (one delimiter changed back and forth, the check
// included), the check of one such save with a checker that has seen the files before (as an
// editor's own checker has after its first save) and with a new one each time, and the whole
// check of tavrel check over the five files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "editors/ConfigChecker.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/SaveCheck.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

std::string installed(const char* name) {
    std::ifstream in(std::string(TAVREL_INSTALL_DIR) + "/default_" + name + ".ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void seed(MemoryConfigFiles& files) {
    const std::pair<ConfigFile, const char*> slots[] = {
        {ConfigFile::Viewer, "Viewer"},           {ConfigFile::Themes, "Themes"},
        {ConfigFile::Preferences, "Preferences"}, {ConfigFile::Extracts, "Extracts"},
        {ConfigFile::FieldTypes, "FieldTypes"},   {ConfigFile::FoldStructs, "FoldStructs"}};
    for (const auto& [file, name] : slots) {
        files.setPrimary(file, installed(name));
        files.setDefault(file, installed(name));
    }
}

void BM_FileTypeEditorSave(benchmark::State& state) {
    MemoryConfigFiles files;
    seed(files);
    ScriptedServices services;
    FileTypeEditorModel model(services, files);
    model.open();
    bool comma = false;
    for (auto _ : state) {
        comma = !comma;
        model.editFileType([&](auto& form) { form.delimiter = comma ? "," : "|"; });
        services.calls.clear();
        if (!model.save().saved) state.SkipWithError("save refused");
    }
}
BENCHMARK(BM_FileTypeEditorSave)->Unit(benchmark::kMicrosecond);

// range(0): 1 keeps one SaveCheck (an editor's), 0 makes a new one for every save. Each save
// changes the file in another way than the one before.
void BM_SaveCheckOfViewer(benchmark::State& state) {
    MemoryConfigFiles files;
    seed(files);
    std::string changed[2] = {files.primary(ConfigFile::Viewer), files.primary(ConfigFile::Viewer)};
    changed[0].replace(changed[0].find("Delimiter=|"), 11, "Delimiter=;");
    changed[1].replace(changed[1].find("Delimiter=|"), 11, "Delimiter=:");
    SaveCheck kept;
    int turn = 0;
    for (auto _ : state) {
        SaveCheck fresh;
        SaveCheck& check = state.range(0) ? kept : fresh;
        turn = 1 - turn;
        benchmark::DoNotOptimize(check.run(files, ConfigFile::Viewer, changed[turn]));
    }
    state.SetLabel(state.range(0) ? "one checker" : "a new checker per save");
}
BENCHMARK(BM_SaveCheckOfViewer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_CheckAllFiles(benchmark::State& state) {
    MemoryConfigFiles files;
    seed(files);
    const ConfigTexts texts = ConfigTexts::read(files, MemoryConfigFiles::defaultPath(ConfigFile::Viewer));
    for (auto _ : state) benchmark::DoNotOptimize(ConfigChecker().check(texts));
}
BENCHMARK(BM_CheckAllFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
