// tavrel detect: which file type the plug-in's auto-detection gives a file.
#include <ostream>
#include <string>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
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
    "Only the lines the rules name are kept: the first lines up to the highest rule line and,\n"
    "when a rule counts from the end, the file's last lines, read from its end.\n"
    "FILE - reads standard input. A UTF-16 file with its byte-order mark is read as UTF-8 text.\n";

// Settles the arguments first, then opens the input and only then the session, so a mistyped
// option or an unreadable file is reported before any configuration is touched. Failures return 2,
// "none matched" returns 1.
int run(CommandContext& context) {
    std::string file;
    ArgScanner scan(context.args);
    while (scan.next()) {
        if (scan.isOption()) {
            context.err << "tavrel detect: unknown option '" << scan.current()
                        << "' (see tavrel detect --help)\n";
            return kExitError;
        }
        // An empty name doubles as "no FILE yet", so an empty argument counts as none and ends in
        // the "no FILE given" message.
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
    InputFile input;
    std::string error;
    if (!input.open(file, context.in, error)) {
        context.err << "tavrel detect: " << error << "\n";
        return kExitError;
    }
    CliSession session;
    if (!session.open(context, error)) {
        context.err << "tavrel detect: " << error << "\n";
        return kExitError;
    }
    std::string text;
    // Needs the opened session: ruleLineReach reads the rules through the configuration store's
    // paths, and these decide how many lines are kept from each end.
    if (!detectionText(input, ruleLineReach(), text)) {
        context.err << "tavrel detect: cannot read " << file << ": error while reading\n";
        return kExitError;
    }
    session.showDocument(input.path(), text);
    std::string key;
    // The empty request asks for auto-detection. The outcome is held back until the rule problems
    // are printed, since a rule that could not be used may explain why nothing matched.
    const bool found = session.chooseFileType({}, key, error);
    // Problem rules are warnings on the error stream; they leave the result line and the exit code
    // as they are.
    for (const MarkerProblem& problem : session.uncompiledDetectionRules())
        context.err << "tavrel detect: " << describeMarkerProblem(problem) << "\n";
    for (const MarkerProblem& problem : session.detectionGaveUp())
        context.err << "tavrel detect: " << describeMarkerProblem(problem) << "\n";
    // No match is a result, not an error: it goes to standard output, and the message left in
    // error is not printed.
    if (!found) {
        context.out << "none matched\n";
        return kExitNoMatch;
    }
    context.out << key << "\t" << wideToUtf8(FileTypes::fileLabel(key)) << "\n";
    return kExitOk;
}

}  // namespace

Command detectCommand() { return {"detect", "print the file type detected for a file", kUsage, run}; }

}  // namespace cli
