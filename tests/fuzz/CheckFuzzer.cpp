// tavrel check with a user configuration of arbitrary bytes, and the pieces it is made of: its
// own INI scanner must read what the INI layer reads, the regular-expression risk analysis
// must answer every pattern, and check's output must be one line per problem and a summary
// that counts them, with exit code 1 exactly when there is a problem (or, with a data file, a
// line without a record type or a data error).
// Input: Viewer.ini, Themes.ini, FieldTypes.ini, FoldStructs.ini, Extracts.ini and a data file,
// separated by form feeds (0x0C); a file that is not given is seeded from its default copy.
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
#include "config/IniDocument.h"
#include "config/IniQuoting.h"
#include "editors/IniFileScan.h"
#include "editors/PatternRisk.h"

namespace {

const std::filesystem::path kInstall = TAVREL_INSTALL_DIR;
constexpr std::array<const char*, 5> kFiles = {"Viewer.ini", "Themes.ini", "FieldTypes.ini", "FoldStructs.ini",
                                               "Extracts.ini"};

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The scanner's first section and first key of each name read as the INI layer reads them.
void checkScan(std::string_view bytes) {
    IniFileScan scan;
    scan.scan(bytes);
    const IniDocument document = IniDocument::parse(bytes);
    for (const IniFileScan::Section& section : scan.sections()) {
        if (scan.section(section.name) != &section) continue;
        fuzzCheck(document.hasSection(section.name), "a section the scanner finds is one the INI layer finds");
        for (const IniFileScan::Key& key : section.keys) {
            if (scan.key(section.name, key.name) != &key || trimmed(key.name).empty()) continue;
            std::string expected(iniUnquoted(trimmed(key.rawValue)));
            expected = expected.substr(0, expected.find('\0'));
            const auto value = document.value(section.name, key.name);
            fuzzCheck(value.has_value(), "a key the scanner finds is one the INI layer finds");
            fuzzCheck(*value == expected, "the scanner's value is the INI layer's");
        }
    }
}

struct Run {
    int code = 0;
    std::string out, err;
};

Run tavrel(const std::filesystem::path& config, std::vector<std::string> args) {
    args.insert(args.begin(), {"--install", kInstall.string(), "--config", config.string()});
    std::ostringstream out, err;
    Run run;
    run.code = cli::runTavrel(args, out, err, false);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The problem lines, each starting with a configuration file's path (or its default copy's),
// then the summary
// "N problems in DIR", with a file followed by "; M lines of FILE without a record type". N
// counts the problem lines (and, with a file, the markers the engine gave up on, which are
// indented lines of the file's report), and "; E data errors" when the file's type validates;
// the exit code is 1 exactly when N, M or E is not 0.
void checkReport(const Run& run, const std::filesystem::path& config, bool withFile) {
    if (run.code != cli::kExitOk && run.code != cli::kExitNoMatch) {
        std::fprintf(stderr, "exit code %d: %s", run.code, run.err.c_str());
        fuzzCheck(false, "check exits with 0 or 1 on a configuration");
    }
    fuzzCheck(!run.out.empty() && run.out.back() == '\n', "check ends its output with a line end");
    const std::size_t lastStart = run.out.rfind('\n', run.out.size() - 2);
    const std::string summary = run.out.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
    unsigned long count = 0, unclaimed = 0;
    char word[16] = {};
    fuzzCheck(std::sscanf(summary.c_str(), "%lu %15s in ", &count, word) == 2, "the summary starts with a count");
    fuzzCheck(std::string(word) == (count == 1 ? "problem" : "problems"), "the summary says problem(s)");
    const std::string folderPart = " in " + config.string();
    fuzzCheck(summary.find(folderPart) != std::string::npos, "the summary names the folder");
    const std::size_t rest = summary.find(folderPart) + folderPart.size();
    unsigned long dataErrors = 0;
    if (withFile) {
        fuzzCheck(std::sscanf(summary.c_str() + rest, "; %lu line", &unclaimed) == 1,
                  "with a file the summary counts its lines without a record type");
        // A file type that validates adds its data errors: "; 7 data errors".
        const std::size_t errors = summary.find("; ", summary.find("; ", rest) + 2);
        if (errors != std::string::npos) {
            fuzzCheck(std::sscanf(summary.c_str() + errors, "; %lu data error", &dataErrors) == 1,
                      "the summary's third part counts data errors");
        }
    } else {
        fuzzCheck(summary.substr(rest) == "\n", "without a file the summary ends at the folder");
    }
    unsigned long lines = 0;
    std::istringstream text(run.out);
    // A file missing from the folder is read, and checked, as its installed default copy.
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with(config.string()) || line.starts_with(kInstall.string())) ++lines;
    }
    fuzzCheck(withFile ? lines <= count : lines == count, "the count is the number of problem lines");
    fuzzCheck(run.code == (count > 0 || unclaimed > 0 || dataErrors > 0 ? cli::kExitNoMatch : cli::kExitOk),
              "exit code 1 exactly when there is a problem, a line without a record type or a data error");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-check");
    fuzzCheck(!folder.path().empty(), "a temporary folder");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = FuzzInput::split(input, '\f');
    const std::filesystem::path config = folder.path() / "config";
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::create_directory(config, ignored);
    for (std::size_t i = 0; i < kFiles.size() && i + 1 < parts.size(); ++i) {
        writeFile(config / kFiles[i], parts[i]);
        checkScan(parts[i]);
    }
    // Every line of every part as a pattern.
    for (std::string_view part : parts) {
        for (std::string_view line : FuzzInput::split(part.substr(0, 2048), '\n')) (void)patternRisk(line);
    }
    const std::filesystem::path file = folder.path() / "input.dsv";
    writeFile(file, parts.back());

    checkReport(tavrel(config, {"check"}), config, false);
    const Run withFile = tavrel(config, {"check", file.string()});
    // A file of no file type is the user's error, said in one line.
    if (withFile.code == cli::kExitError && withFile.err.find("none matched") != std::string::npos) return 0;
    checkReport(withFile, config, true);
    return 0;
}
