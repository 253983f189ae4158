// tavrel view on a file of arbitrary bytes, with the installed default configuration: once
// with the file type detected and once with one of the default file types named (chosen by
// the input's size, so every file type meets every kind of text). Colours are always on, so
// the renderer runs too; the output is thrown away.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "cli/Command.h"
#include "cli/Dispatcher.h"
#include "config/IniDocument.h"
#include "config/TextConvert.h"

namespace {

const std::filesystem::path kInstall = TAVREL_INSTALL_DIR;

std::vector<std::string> defaultFileTypes() {
    std::ifstream in(kInstall / "default_Viewer.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    IniDocument viewer = IniDocument::parse(bytes.str());
    return splitText(viewer.value("Base", "FileTypes").value_or(""), ",");
}

int view(const TempFolder& folder, const std::filesystem::path& file, const std::string& fileType) {
    std::vector<std::string> args = {"--install", kInstall.string(),
                                     "--config",  (folder.path() / "config").string(),
                                     "view",      "--color=always"};
    if (!fileType.empty()) args.insert(args.end(), {"--file-type", fileType});
    args.push_back(file.string());
    std::ostringstream out, err;
    int code = cli::runTavrel(args, out, err, false);
    // 0: shown; 1: no file type detected. Anything else (an error) is a fault here.
    if (code != cli::kExitOk && code != cli::kExitNoMatch)
        std::fprintf(stderr, "tavrel view: exit code %d: %s", code, err.str().c_str());
    fuzzCheck(code == cli::kExitOk || code == cli::kExitNoMatch,
              "tavrel view shows the file or detects nothing");
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-view");
    static const std::vector<std::string> fileTypes = defaultFileTypes();
    static const bool configured = std::filesystem::create_directory(folder.path() / "config");
    (void)configured;
    fuzzCheck(!folder.path().empty() && !fileTypes.empty(), "a temporary folder and the default file types");
    const std::filesystem::path file = folder.path() / "input.dsv";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    view(folder, file, {});
    fuzzCheck(view(folder, file, fileTypes[size % fileTypes.size()]) == 0, "a named file type always shows");
    return 0;
}
