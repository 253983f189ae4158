// tavrel guess: the file type FileTypeGuesser proposes for a file, as a Viewer.ini section.
#include <ostream>
#include <string>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DetectionLines.h"
#include "cli/GuessSection.h"
#include "cli/InputFile.h"
#include "config/ConfigStore.h"
#include "config/StoreConfigFiles.h"
#include "config/TextConvert.h"
#include "document/FileTypeGuesser.h"
#include "model/FileTypes.h"

namespace cli {

namespace {

// The 2,000 and 200 lines named here are plain text, while run takes its reach from
// FileTypeGuesser::kHeadLines and kTailLines. A change to those constants has to be repeated here.
constexpr std::string_view kUsage =
    "Usage: tavrel guess FILE [--add]\n"
    "\n"
    "Proposes a file type for FILE and prints it as a Viewer.ini section ready to paste, with a\n"
    "comment (;) before each guessed key saying why: the delimiter that cuts the most lines into\n"
    "the same number of fields per record type (<SOH>, FIX's, by the lines it cuts at all;\n"
    "Quote=\" when fields in double quotes are seen);\n"
    "one record type per value of the first field when it takes a few short values that recur\n"
    "(HDR, DTL, TRL; 01, 16, 49; MSH, PID), marked by the value followed by the delimiter; the\n"
    "header line's fields as labels of a file with one record type, else \"Field 1\" ...\n"
    "\"Field N\"; a detection rule on line 1; the first theme of Themes.ini; a label from the\n"
    "file's name. Pasted by hand, the section name must also be added to FileTypes under [Base].\n"
    "\n"
    "  --add  append the section to the configuration folder's Viewer.ini and its name to\n"
    "         FileTypes under [Base], after a backup of the file into its Backup folder.\n"
    "\n"
    "Only the first 2,000 and the last 200 lines are read. When no delimiter cuts the lines\n"
    "consistently, nothing is proposed: \"no delimiter found\" (exit code 1).\n"
    "FILE - reads standard input. A UTF-16 file with its byte-order mark is read as UTF-8 text.\n";

struct Options {
    std::string file;
    bool add = false;
};

// Fills options and returns true only when exactly one FILE was given. On false the message has
// already been printed, so the caller just returns its exit code. Repeating --add changes nothing.
bool parse(CommandContext& context, Options& options) {
    ArgScanner scan(context.args);
    while (scan.next()) {
        if (scan.isOption()) {
            if (scan.current() == "--add") {
                options.add = true;
                continue;
            }
            context.err << "tavrel guess: unknown option '" << scan.current() << "' (see tavrel guess --help)\n";
            return false;
        }
        if (!options.file.empty()) {
            context.err << "tavrel guess: one FILE only, got also '" << scan.current() << "'\n";
            return false;
        }
        options.file = scan.current();
    }
    if (options.file.empty()) {
        context.err << "tavrel guess: no FILE given (see tavrel guess --help)\n";
        return false;
    }
    return true;
}

// The section appended to the primary Viewer.ini, after a backup of it.
int add(CommandContext& context, const FileTypeGuess& guess) {
    // The order protects the user's file: the encoding is made plain, the text is read and
    // extended in memory, the old file is backed up, and only then is the new text written. A
    // failure at any step before the write leaves the section unadded.
    StoreConfigFiles files;
    const auto path = files.primaryPath(ConfigFile::Viewer);
    // The section is UTF-8 text: a file with a byte-order mark is made plain UTF-8 first (with
    // a backup), as the plug-in does before it edits the file.
    if (!files.normalizeEncoding(ConfigFile::Viewer)) {
        context.err << "tavrel guess: cannot make " << pathToUtf8(path) << " plain UTF-8; nothing was added\n";
        return kExitError;
    }
    std::string text;
    const bool exists = files.read(path, text);
    // Changes text in place to the whole new Viewer.ini. The returned section is needed only for
    // the name in the closing message.
    const GuessSection section = appendGuess(text, guess);
    std::filesystem::path backup;
    // The assignment inside the condition runs only when the file was read, and an empty path from
    // backup means that the copy failed. Without an existing file there is nothing to copy: backup
    // stays empty, and the message below leaves it out.
    if (exists && (backup = files.backup(ConfigFile::Viewer)).empty()) {
        context.err << "tavrel guess: cannot back up " << pathToUtf8(path) << "; nothing was added\n";
        return kExitError;
    }
    if (!files.write(ConfigFile::Viewer, text)) {
        context.err << "tavrel guess: cannot write " << pathToUtf8(path) << "\n";
        return kExitError;
    }
    context.out << "added [" << section.name << "] to " << pathToUtf8(path);
    if (!backup.empty()) context.out << " (backup " << pathToUtf8(backup) << ")";
    context.out << "\n";
    return kExitOk;
}

// Printing and --add share every step up to the finished guess and part only after it was found. A
// failed guess therefore never reaches the code that edits Viewer.ini.
int run(CommandContext& context) {
    Options options;
    if (!parse(context, options)) return kExitError;
    InputFile input;
    std::string error;
    if (!input.open(options.file, context.in, error)) {
        context.err << "tavrel guess: " << error << "\n";
        return kExitError;
    }
    CliSession session;
    // Only --add writes: it opens the folder as the plug-in does (created and seeded).
    if (!session.open(context, error,
                      options.add ? ConfigStore::FolderUse::Maintain : ConfigStore::FolderUse::ReadOnly)) {
        context.err << "tavrel guess: " << error << "\n";
        return kExitError;
    }
    // The same two constants bound what is read here and belong to the guesser that samples the
    // lines, so the text fetched matches what the guesser is built to look at.
    const RuleLineReach reach{static_cast<std::int64_t>(FileTypeGuesser::kHeadLines),
                              static_cast<std::int64_t>(FileTypeGuesser::kTailLines)};
    std::string text;
    if (!detectionText(input, reach, text)) {
        context.err << "tavrel guess: cannot read " << options.file << ": error while reading\n";
        return kExitError;
    }
    const std::string content = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    // The path is passed along for the label, which is taken from the file's name, and the theme
    // names for the theme entry.
    const FileTypeGuess guess = FileTypeGuesser::guess(FileTypeGuesser::sampleLines(content), input.path(),
                                                       ConfigStore::themeNames(ConfigStore::primaryPath(ConfigFile::Themes)));
    // No delimiter is an ordinary outcome: guess.problem holds the text to show, and the exit code
    // is kExitNoMatch.
    if (!guess.found) {
        context.err << "tavrel guess: " << guess.problem << "\n";
        return kExitNoMatch;
    }
    if (options.add) return add(context, guess);
    // Positions count from 1, so the proposal takes the one after the listed file types: with four
    // listed it is written as the fifth.
    const int position = static_cast<int>(FileTypes::fileTypeList(ConfigStore::primaryPath(ConfigFile::Viewer)).size()) + 1;
    const GuessSection section = guessSection(guess, position);
    // Printed with plain line ends; the file's CR LF are written by --add.
    std::string printed = "; Proposed by tavrel guess. Add " + section.name + " to FileTypes under [Base].\n";
    // Dropping each CR turns "a\r\nb" into "a\nb"; the section text itself keeps its CR LF for the
    // --add path.
    for (char c : section.text) {
        if (c != '\r') printed += c;
    }
    context.out << printed;
    return kExitOk;
}

}  // namespace

// Hands the usage text and run to the command table entry; the argument checks happen inside run,
// not here.
Command guessCommand() { return {"guess", "propose a file type for a file, as a Viewer.ini section", kUsage, run}; }

}  // namespace cli
