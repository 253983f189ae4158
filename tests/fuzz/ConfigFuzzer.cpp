// tavrel view, fold and extract with a user configuration of arbitrary bytes: the user's
// Viewer.ini, Themes.ini, FieldTypes.ini, FoldStructs.ini and Extracts.ini come from the
// input, so every reader of the configuration meets text nobody wrote by hand. Input: the five
// files and the document, separated by form feeds (0x0C); a file that is not given is seeded
// from its default copy, as on a first start.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "TempFolder.h"
#include "cli/Command.h"
#include "cli/Dispatcher.h"

namespace {

const std::filesystem::path kInstall = TAVREL_INSTALL_DIR;
constexpr std::array<const char*, 5> kFiles = {"Viewer.ini", "Themes.ini", "FieldTypes.ini",
                                               "FoldStructs.ini", "Extracts.ini"};

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The user's configuration folder holding the given files and nothing else.
std::filesystem::path configure(const TempFolder& folder, const std::vector<std::string_view>& parts) {
    const std::filesystem::path config = folder.path() / "config";
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::create_directory(config, ignored);
    for (std::size_t i = 0; i < kFiles.size() && i + 1 < parts.size(); ++i)
        writeFile(config / kFiles[i], parts[i]);
    return config;
}

struct Run {
    int code = 0;
    std::string err;
};

Run tavrel(const std::filesystem::path& config, std::vector<std::string> args) {
    args.insert(args.begin(), {"--install", kInstall.string(), "--config", config.string()});
    std::ostringstream out, err;
    int code = cli::runTavrel(args, out, err, false);
    return {code, err.str()};
}

// Shown, nothing detected, or shown with a warned marker that does not compile or gave up;
// anything else is printed before the check fails.
bool shownOrNoMatch(const Run& run) {
    if (run.code == cli::kExitOk || run.code == cli::kExitNoMatch) return true;
    if (run.code == cli::kExitError && run.err.find(": the marker \"") != std::string::npos) return true;
    std::fprintf(stderr, "exit code %d: %s", run.code, run.err.c_str());
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-config");
    fuzzCheck(!folder.path().empty(), "a temporary folder");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = FuzzInput::split(input, '\f');
    const std::filesystem::path config = configure(folder, parts);
    const std::filesystem::path file = folder.path() / "input.dsv";
    writeFile(file, parts.back());

    const Run view = tavrel(config, {"view", "--color=always", file.string()});
    fuzzCheck(shownOrNoMatch(view), "tavrel view shows the file or detects nothing");
    // Fold and extract report a file that is of no file type, or of another one than the
    // template's, as the user's error; only a crash or a sanitizer report counts for them.
    tavrel(config, {"fold", file.string()});
    tavrel(config, {"extract", file.string(), "--template", "Apollo Crew Roster"});
    return 0;
}
