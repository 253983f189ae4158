// tavrel check: what in the configuration the viewer would silently take otherwise than
// meant, and, for a data file, which record type each of its lines gets.
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "config/ConfigStore.h"
#include "config/StoreConfigFiles.h"
#include "editors/ConfigChecker.h"
#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
#include "cli/LineReader.h"
#include "config/TextConvert.h"
#include "document/DocumentQuotes.h"
#include "document/MarkerProblem.h"
#include "document/RecordClassification.h"
#include "document/RecordTypeLoader.h"
#include "folding/DocumentValidator.h"
#include "folding/FoldStructs.h"
#include "model/FileTypes.h"
#include "viewer/LineVisualizer.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel check [FILE] [--file-type KEY] [--max-errors N]\n"
    "\n"
    "Checks the configuration folder's Viewer.ini, Themes.ini, FieldTypes.ini, FoldStructs.ini\n"
    "and Extracts.ini and prints one line per problem, naming the file, the [section] and the\n"
    "key:\n"
    "  - markers and detection expressions that do not compile (with the engine's message),\n"
    "    and those whose matching can take time without bound on a long line (nested\n"
    "    quantifiers such as (a+)+, a repeated group followed by itself);\n"
    "  - list entries without their section or keys (a RecordTypes entry without a marker),\n"
    "    sections no list names, entries listed twice;\n"
    "  - values longer than 32,766 bytes (cut when read), second sections or keys of a name\n"
    "    (never read);\n"
    "  - empty delimiters, delimiters of white space (trimmed to nothing) and unknown tokens\n"
    "    (the tokens are <TAB>, <US>, <SOH> and <0xNN>);\n"
    "  - themes, field types, file types, record types and fields that are named but do not\n"
    "    exist (FileTheme, record-type themes, Label:FieldType, fold structures, templates),\n"
    "    and a LineItemCount beyond the items a template defines;\n"
    "  - field validations (FieldTypes.ini [Validations]) that do not compile or are risky,\n"
    "    and control totals (RECnnn_Checks of FoldStructs.ini) that do not parse or name\n"
    "    record types or fields that do not exist.\n"
    "\n"
    "With FILE (- for standard input), also the file's file type (--file-type KEY, or\n"
    "--type KEY, names it; by default it is detected) and, for each of its record types, how\n"
    "many lines it gets and the first of their line numbers (a record whose quoted fields\n"
    "hold line breaks counts as one line, its first), then the lines no record type\n"
    "claims, the lines longer than 32,767 bytes with their line end (the viewer and folding\n"
    "leave them unclassified; they count as lines without a record type), and the markers the\n"
    "expression engine gave up on as too costly on some line (such a line counts as not\n"
    "matching; each such marker is a problem).\n"
    "Then the file's data errors, one per line as FILE:LINE:COLUMN: RECORDTYPE \"Field\":\n"
    "problem (COLUMN counts bytes from 1): fields that do not match their field type's\n"
    "validation, lines of a record type with RT_StrictFields=Y with more or fewer fields\n"
    "than labelled, and fold blocks whose end record disagrees with its control totals or\n"
    "that close without one. At most N errors are listed (--max-errors N, default 100),\n"
    "then the count of the rest; 0 lists none.\n"
    "\n"
    "The last line always reads \"N problems in FOLDER\", with FILE followed by \"; M lines of\n"
    "FILE without a record type\", and by \"; E data errors\" when the file type validates.\n"
    "\n"
    "Exit code 0 when nothing is wrong, 1 when a problem or a data error was found or a line\n"
    "of FILE belongs to no record type, 2 on an error.\n";

// The data errors of a file: the first max of them as lines, and how many there are.
struct DataErrors {
    std::int64_t max = 100;
    std::int64_t count = 0;
    bool validates = false;  // the file type has something to check
    std::string lines;

    void add(const std::string& file, const DataError& error) {
        if (count++ >= max) return;
        lines += file + ":" + std::to_string(error.line + 1) + ":" + std::to_string(error.column + 1) + ": " +
                 error.recordTypeLabel + " \"" + error.fieldLabel + "\": " + error.problem + "\n";
    }
};

// How many first line numbers are shown per record type.
constexpr size_t kFirstLines = 5;

// Tally for one record type, or for the lines that none takes. It counts every line but keeps only
// the first kFirstLines numbers, so memory stays small however long the file is.
struct LineCount {
    std::int64_t lines = 0;
    std::vector<std::int64_t> first;

    void add(std::int64_t line) {
        ++lines;
        if (first.size() < kFirstLines) first.push_back(line);
    }
    std::string text() const {
        std::string result = std::to_string(lines) + (lines == 1 ? " line" : " lines");
        for (size_t i = 0; i < first.size(); ++i) result += (i == 0 ? ", first " : ", ") + std::to_string(first[i]);
        if (lines > static_cast<std::int64_t>(first.size()) && !first.empty()) result += ", ...";
        return result;
    }
};

// The type given to a line that continues a quoted record: counted nowhere.
constexpr int kContinuesRecord = -2;

// Removes every trailing CR and LF, so "a\r\n" and "a\n" both become "a". The result is a view
// into the caller's string and must not be used after that string changes.
std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The record type of every line of the file; false (with a message) when the file cannot
// be read or its file type not chosen. unclaimed is set to the lines no record type takes,
// costly to the markers the engine gave up on.
bool classifyFile(CommandContext& context, CliSession& session, const std::string& file, const std::string& fileType,
                  std::ostream& report, std::int64_t& unclaimed, std::int64_t& costly, DataErrors& dataErrors) {
    InputFile input;
    std::string error;
    if (!input.open(file, context.in, error)) {
        context.err << "tavrel check: " << error << "\n";
        return false;
    }
    std::string text;
    const bool read = fileType.empty() ? detectionText(input, ruleLineReach(), text) : true;
    session.showDocument(input.path(), text);
    std::string key;
    if (!read || !input.rewind() || !session.chooseFileType(fileType, key, error)) {
        context.err << "tavrel check: " << file << ": " << (error.empty() ? "error while reading" : error) << "\n";
        return false;
    }
    const LoadedFileType loaded = loadFileType(key, Editor());
    std::vector<LineCount> counts(loaded.recordTypes.size());
    LineCount none, tooLong;
    LineReader lines;
    lines.attach(input.stream());
    std::string line;
    // With quoted fields, a record whose fields hold line breaks is counted once, by its first
    // line: a line that continues it is no record of its own. A line whose quoted field the
    // line limit closed is a problem of the file.
    const QuoteSyntax quoting = quoteSyntax(loaded, session.states().documentDelimiter());
    QuoteState state;
    const std::string foldSection = FoldStructs::findFoldStructForFileType(key);
    DocumentValidator validator(loaded, session.states().documentDelimiter(), loadFieldValidator(loaded),
                                foldSection.empty() ? std::vector<BlockChecks>{} : loadBlockChecks(foldSection));
    dataErrors.validates = !validator.empty();
    const DocumentValidator::Sink sink = [&](const DataError& error) {
        dataErrors.add(file, error);
        return true;
    };
    std::vector<std::int64_t> closedLines;
    for (std::int64_t number = 1;; ++number) {
        // The viewer and folding leave such a line unclassified (extraction reads it); it is
        // passed over, never held, and taken to end outside a quote. Inside a quote it is a
        // line of the record it continues.
        if (lines.nextLineLongerThan(static_cast<std::size_t>(LineVisualizer::kMaxLineLength))) {
            lines.skipLines(1);
            if (!state.continues()) tooLong.add(number);
            state = {};
            continue;
        }
        if (lines.readLines(line, 1, std::numeric_limits<size_t>::max()) != 1) break;
        const std::string_view text = withoutLineEnd(line);
        const QuoteState atStart = state;
        if (closedByLimit(quoting, atStart, number - 1, text)) closedLines.push_back(number);
        state = stateAfterLine(quoting, atStart, number - 1, text);
        if (dataErrors.validates) validator.addLine(number - 1, text, sink);
        // A line inside a quote is counted with the record's first line.
        const int type = atStart.continues() ? kContinuesRecord : classifyLine(loaded, text);
        if (type >= 0 && type < static_cast<int>(counts.size()))
            counts[static_cast<size_t>(type)].add(number);
        else if (type != kContinuesRecord)
            none.add(number);
        line.clear();
    }
    if (lines.failed()) {
        context.err << "tavrel check: cannot read " << file << ": error while reading\n";
        return false;
    }
    if (dataErrors.validates) validator.finish(sink);
    for (const ValidationRegexProblem& problem : validator.fields().regexProblems()) {
        if (problem.message.starts_with("does not compile")) continue;  // named with the configuration's problems
        report << "  validation of field type " << wideToUtf8(problem.fieldType) << " (" << problem.pattern
               << "): " << problem.message << "\n";
        ++costly;
    }
    report << file << ": file type " << key << " (" << wideToUtf8(FileTypes::fileLabel(key)) << ")\n";
    const std::vector<std::string> keys = FileTypes::recordTypeList(key);
    for (size_t i = 0; i < counts.size(); ++i) {
        report << "  " << (i < keys.size() ? keys[i] : std::to_string(i + 1)) << " "
                    << wideToUtf8(loaded.recordTypes[i].label) << ": " << counts[i].text() << "\n";
    }
    report << "  no record type: " << none.text() << "\n";
    if (tooLong.lines > 0)
        report << "  longer than 32,767 bytes with the line end (not classified): " << tooLong.text() << "\n";
    for (const std::int64_t number : closedLines)
        report << "  line " << number << ": a quoted field still open after " << quoting.maxLines
               << " lines is closed at its end (QuoteMaxLines)\n";
    costly += static_cast<std::int64_t>(closedLines.size());
    // Markers the engine gave up on, as too costly (those that do not compile are named with
    // the configuration's problems).
    for (const MarkerProblem& problem : markerProblems(loaded)) {
        if (!problem.tooCostly) continue;
        report << "  " << describeMarkerProblem(problem) << "\n";
        ++costly;
    }
    unclaimed = none.lines + tooLong.lines;
    return true;
}

int run(CommandContext& context) {
    std::string file, fileType;
    DataErrors dataErrors;
    ArgScanner scan(context.args);
    while (scan.next()) {
        std::string value;
        bool missing = false;
        if (scan.isValueOption("--file-type", value, missing) || scan.isValueOption("--type", value, missing)) {
            if (missing) {
                context.err << "tavrel check: option " << scan.current() << " needs a value\n";
                return kExitError;
            }
            fileType = value;
        } else if (scan.isValueOption("--max-errors", value, missing)) {
            if (missing || value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
                value.size() > 15) {
                context.err << "tavrel check: option --max-errors needs a number of 0 or more\n";
                return kExitError;
            }
            dataErrors.max = std::stoll(value);
        } else if (scan.isOption() && scan.current() != "-") {
            context.err << "tavrel check: unknown option '" << scan.current() << "' (see tavrel check --help)\n";
            return kExitError;
        } else if (!file.empty()) {
            context.err << "tavrel check: one FILE only, got also '" << scan.current() << "'\n";
            return kExitError;
        } else {
            file = scan.current();
        }
    }
    if (file.empty() && !fileType.empty()) {
        context.err << "tavrel check: --file-type needs a FILE (see tavrel check --help)\n";
        return kExitError;
    }
    CliSession session;
    std::string error;
    if (!session.open(context, error)) {
        context.err << "tavrel check: " << error << "\n";
        return kExitError;
    }
    // The file first: an error there is the only output.
    std::ostringstream report;
    std::int64_t unclaimed = 0, costly = 0;
    if (!file.empty() && !classifyFile(context, session, file, fileType, report, unclaimed, costly, dataErrors))
        return kExitError;
    StoreConfigFiles files;
    const std::vector<ConfigProblem> problems =
        ConfigChecker().check(ConfigTexts::read(files, ConfigStore::defaultPath(ConfigFile::Viewer)));
    for (const ConfigProblem& problem : problems) context.out << problem.text() << "\n";
    context.out << report.str();
    context.out << dataErrors.lines;
    if (dataErrors.count > dataErrors.max)
        context.out << file << ": " << dataErrors.count - dataErrors.max << " more data "
                    << (dataErrors.count - dataErrors.max == 1 ? "error" : "errors") << " not listed\n";
    const size_t count = problems.size() + static_cast<size_t>(costly);
    // One wording whatever the outcome: "N problems in DIR[; M lines of FILE without a record type]".
    context.out << count << (count == 1 ? " problem" : " problems") << " in " << pathToUtf8(session.configFolder());
    if (!file.empty())
        context.out << "; " << unclaimed << (unclaimed == 1 ? " line" : " lines") << " of " << file
                    << " without a record type";
    if (dataErrors.validates)
        context.out << "; " << dataErrors.count << (dataErrors.count == 1 ? " data error" : " data errors");
    context.out << "\n";
    return count == 0 && unclaimed == 0 && dataErrors.count == 0 ? kExitOk : kExitNoMatch;
}

}  // namespace

// The only function here visible to other code; run and its helpers are reached through the
// Command it returns.
Command checkCommand() {
    return {"check", "check the configuration files, and which record type each line of a file gets", kUsage, run};
}

}  // namespace cli
