// tavrel detect: which file type the plug-in's auto-detection gives a file.
#include <limits>
#include <ostream>
#include <string>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/LineReader.h"
#include "config/TextConvert.h"
#include "model/FileTypes.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel detect FILE\n"
    "\n"
    "Runs the plug-in's auto-detection on FILE: the file types of the configuration folder's\n"
    "Viewer.ini are tried in their listed order, then those of the installed default_Viewer.ini;\n"
    "the first whose detection rules hold wins. Prints its section name and label, separated\n"
    "by a TAB, or \"none matched\" (exit code 1).\n"
    "\n"
    "The whole file is read once (rules may count lines from the end).\n";

int run(CommandContext& context) {
    std::string file;
    ArgScanner scan(context.args);
    while (scan.next()) {
        if (scan.isOption()) {
            context.err << "tavrel detect: unknown option '" << scan.current()
                        << "' (see tavrel detect --help)\n";
            return kExitError;
        }
        if (!file.empty()) {
            context.err << "tavrel detect: one FILE only, got also '" << scan.current() << "'\n";
            return kExitError;
        }
        file = scan.current();
    }
    if (file.empty()) {
        context.err << "tavrel detect: no FILE given (see tavrel detect --help)\n";
        return kExitError;
    }
    std::filesystem::path path = pathFromUtf8(file);
    LineReader reader;
    if (!reader.open(path)) {
        context.err << "tavrel detect: " << file << ": " << cannotReadReason(path) << "\n";
        return kExitError;
    }
    std::string text;
    reader.readLines(text, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::size_t>::max());
    if (reader.failed()) {
        context.err << "tavrel detect: error reading " << file << "\n";
        return kExitError;
    }
    CliSession session;
    std::string error;
    if (!session.open(context, error)) {
        context.err << "tavrel detect: " << error << "\n";
        return kExitError;
    }
    session.showDocument(path, text);
    std::string key;
    if (!session.chooseFileType({}, key, error)) {
        context.out << "none matched\n";
        return kExitNoMatch;
    }
    context.out << key << "\t" << wideToUtf8(FileTypes::fileLabel(key)) << "\n";
    return kExitOk;
}

}  // namespace

Command detectCommand() { return {"detect", "print the file type detected for a file", kUsage, run}; }

}  // namespace cli
