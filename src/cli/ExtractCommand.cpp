// tavrel extract: the plug-in's data extraction with a saved template, written to a file or
// to standard output.
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include <string_view>
#include <system_error>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
#include "cli/LineReader.h"
#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "document/ContinuedRecord.h"
#include "document/DocumentQuotes.h"
#include "document/MarkerProblem.h"
#include "document/RecordTypeLoader.h"
#include "extraction/ExtractTemplates.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel extract FILE --template NAME [--file-type KEY] [-o OUT]\n"
    "\n"
    "Runs the data extraction of the plug-in on FILE with the template NAME of the\n"
    "configuration folder's Extracts.ini and writes exactly the text the plug-in puts into\n"
    "its new document (UTF-8, lines separated by LF) to standard output, or to OUT.\n"
    "\n"
    "  --template NAME  the template (a section of Extracts.ini)\n"
    "  --file-type KEY  the file's file type (a section of Viewer.ini). Default: the file\n"
    "                   type that auto-detection finds, or, when it finds none, the file\n"
    "                   type the template was saved for. --type KEY is the same\n"
    "  -o, --output OUT write the extraction to OUT instead of standard output; OUT may not\n"
    "                   be FILE itself (under any name)\n"
    "\n"
    "The file's file type must be the template's, as in the plug-in (exit code 2 otherwise).\n"
    "An empty FILE, or one of whose lines the template picks nothing, is said so on standard\n"
    "error (exit code 1); a marker that does not compile or gave up on a line makes the result\n"
    "wrong (warned, exit code 2).\n"
    "FILE - reads standard input. The file is read once, front to back, and extracted in\n"
    "blocks of at most 1 MiB of whole lines (a longer line is a block of its own); only one\n"
    "block is held in memory at a time.\n";

// An empty member means the option was not given. After parse succeeds, file and templateName are
// not empty.
struct Options {
    std::string file;
    std::string templateName;
    std::string fileType;
    std::string output;
};

// Reads the options; false with a message on err.
bool parse(CommandContext& context, Options& options) {
    ArgScanner scan(context.args);
    while (scan.next()) {
        std::string value;
        bool missing = false;
        // Each option branch points target at the member it fills, so the missing-value check and
        // the assignment are written once below. The FILE branch continues the loop itself, so
        // target is never null at the assignment. An option given twice keeps its last value,
        // while a second FILE is refused.
        std::string* target = nullptr;
        if (scan.isValueOption("--template", value, missing)) {
            target = &options.templateName;
        } else if (scan.isValueOption("--file-type", value, missing) ||
                   scan.isValueOption("--type", value, missing)) {
            target = &options.fileType;
        } else if (scan.isValueOption("-o", value, missing) ||
                   scan.isValueOption("--output", value, missing)) {
            target = &options.output;
        } else if (scan.isOption()) {
            context.err << "tavrel extract: unknown option '" << scan.current()
                        << "' (see tavrel extract --help)\n";
            return false;
        } else if (!options.file.empty()) {
            context.err << "tavrel extract: one FILE only, got also '" << scan.current() << "'\n";
            return false;
        } else {
            options.file = scan.current();
            continue;
        }
        if (missing) {
            context.err << "tavrel extract: option " << scan.current() << " needs a value\n";
            return false;
        }
        *target = value;
    }
    if (options.file.empty() || options.templateName.empty()) {
        context.err << "tavrel extract: FILE and --template NAME are needed (see tavrel extract --help)\n";
        return false;
    }
    return true;
}

// The FileType of the template in Extracts.ini; false when there is no such template.
bool findTemplate(const std::string& name, std::string& fileType) {
    // Template names are listed as wide strings, so the UTF-8 argument is converted once before
    // the loop. The match is exact, including case.
    const std::wstring wide = utf8ToWide(name);
    for (const ExtractTemplates::Entry& entry : ExtractTemplates::listExtractTemplates()) {
        if (entry.name == wide) {
            fileType = entry.fileType;
            return true;
        }
    }
    return false;
}

// The message box text on one line.
std::string oneLine(const std::wstring& text) {
    // Carriage returns are dropped and a run of line feeds becomes one space: "A\r\n\r\nB" gives
    // "A B". Going byte by byte is sound in UTF-8, where no byte of a multi-byte character equals
    // CR or LF.
    std::string result;
    for (char c : wideToUtf8(text)) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!result.empty() && result.back() != ' ') result += ' ';
            continue;
        }
        result += c;
    }
    return result;
}

// The output is the input file, under whatever name (it would be overwritten while read).
bool isInputFile(const InputFile& input, const std::filesystem::path& output) {
    // equivalent compares the files themselves, not the spelling of their paths, so a link to the
    // input is caught as well. With an error_code it returns false instead of throwing, which lets
    // an output that does not exist yet pass.
    std::error_code code;
    return !input.isStandardInput() && std::filesystem::equivalent(input.path(), output, code);
}

// Chooses the document's file type: the one asked for, else the detected one, else the
// template's. Detection sees the lines its rules name; the input is rewound afterwards.
// detected is false when the template's file type was taken because detection found none.
bool chooseFileType(CliSession& session, InputFile& input, const Options& options,
                    const std::string& templateType, std::string& key, std::string& error, bool& detected) {
    detected = true;
    if (options.fileType.empty()) {
        std::string text;
        const bool read = detectionText(input, ruleLineReach(), text);
        session.showDocument(input.path(), text);
        if (!read || !input.rewind()) {
            error = "cannot read " + options.file + ": error while reading";
            return false;
        }
    } else {
        session.showDocument(input.path(), {});
    }
    if (session.chooseFileType(options.fileType, key, error)) return true;
    detected = false;
    return options.fileType.empty() && !templateType.empty() && session.chooseFileType(templateType, key, error);
}

// Writes every byte of text (zero bytes included, as the new document holds them); false
// when writing failed.
bool writeText(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// Small enough that a block just read is still in the processor's cache when its lines are
// indexed and extracted (8 MiB blocks made the NMEA extraction of bench/ a fifth slower).
constexpr std::size_t kBlockBytes = 1024 * 1024;

// Lines of any length are extracted: none is left unclassified for its length.
constexpr Editor::Position kAnyLineLength = std::numeric_limits<Editor::Position>::max();

// Moves the lines from line on out of the document into carry.
void moveToCarry(MemoryDocument& document, Editor::Line line, std::string& carry) {
    const auto cut = static_cast<std::size_t>(document.editor().positionFromLine(line));
    std::string text;
    document.swapText(text);
    carry.assign(text, cut);
    text.resize(cut);
    document.swapText(text);
}

// Moves the lines of a record still open in a quote at the document's end out of it into
// carry, so that the record is extracted whole with the next block. carry is emptied first.
// When the quote opened on a line going on with a record above (BAI2's 88), that record's
// lines go too.
void holdOpenRecord(MemoryDocument& document, const LoadedFileType& table, const QuoteSyntax& syntax,
                    std::string& carry) {
    carry.clear();
    if (!syntax.quotes()) return;
    QuoteCheckpoints quotes;
    quotes.reset(syntax);
    const Editor editor = document.editor();
    // A block ends with a line end: its last line is the empty one after it.
    const QuoteState end = quotes.stateAt(editor, editor.lineCount() - 1);
    if (!end.continues()) return;
    Editor::Line first = end.recordStart;
    if (hasContinuingRecordTypes(table)) {
        std::string text;
        const int type = recordTypeOfLine(editor, table, first, kAnyLineLength, text);
        const ContinuedRecord above = continuedRecordAt(editor, table, syntax.delimiter, first, kAnyLineLength, &quotes);
        if (above.firstLine > 0 && above.takes(table, type)) first = above.firstLine;
    }
    moveToCarry(document, first, carry);
}

// Moves the block's last record, and the lines that go on with it, into carry when lines of
// the next block may go on with it too (the file type has a record type continuing the
// previous record), so that the record is extracted whole with the next block. Leaves carry
// as it is when it holds an open quoted record already, or when the record fills the block.
void holdContinuableRecord(MemoryDocument& document, const LoadedFileType& table, const QuoteSyntax& syntax,
                           std::string_view delimiter, std::string& carry) {
    if (!carry.empty() || !hasContinuingRecordTypes(table)) return;
    const Editor editor = document.editor();
    QuoteCheckpoints quotes;
    quotes.reset(syntax);
    // A block ends with a line end: its last line is the empty one after it.
    const Editor::Line first = openRecordStart(editor, table, delimiter, editor.lineCount() - 2, kAnyLineLength,
                                               syntax.quotes() ? &quotes : nullptr);
    if (first > 0) moveToCarry(document, first, carry);
}

int run(CommandContext& context) {
    Options options;
    if (!parse(context, options)) return kExitError;
    InputFile input;
    std::string error;
    if (!input.open(options.file, context.in, error)) {
        context.err << "tavrel extract: " << error << "\n";
        return kExitError;
    }
    if (!options.output.empty() && isInputFile(input, pathFromUtf8(options.output))) {
        context.err << "tavrel extract: " << options.output << " is the input file " << options.file
                    << " (it would be overwritten)\n";
        return kExitError;
    }
    CliSession session;
    if (!session.open(context, error)) {
        context.err << "tavrel extract: " << error << "\n";
        return kExitError;
    }
    std::string templateType;
    if (!findTemplate(options.templateName, templateType)) {
        context.err << "tavrel extract: no template '" << options.templateName << "' in "
                    << pathToUtf8(ConfigStore::primaryPath(ConfigFile::Extracts)) << "\n";
        return kExitError;
    }
    std::string key;
    bool detected = true;
    if (!chooseFileType(session, input, options, templateType, key, error, detected)) {
        context.err << "tavrel extract: " << options.file << ": " << error << "\n";
        return kExitError;
    }
    LoadedFileType loaded = loadFileType(key, Editor());
    std::vector<int> fieldCounts;
    for (const RecordTypeInfo& type : loaded.recordTypes)
        fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
    const ExtractTemplate extractTemplate =
        ExtractTemplates::loadExtractTemplate(utf8ToWide(options.templateName), fieldCounts);
    const std::vector<LineItem> items = lineItemsForRun(extractTemplate.lineItems);

    // The file is extracted block by block: each line gives what it gives in the whole
    // document, so the blocks' texts joined are the text the plug-in puts into its new
    // document, and only one block is held at a time.
    LineReader reader;
    reader.attach(input.stream());
    std::string block;
    reader.readBlock(block, kBlockBytes);
    if (block.empty() && !reader.failed()) {
        context.err << "tavrel extract: " << options.file << " is empty: nothing to extract\n";
        return kExitNoMatch;
    }
    MemoryDocument* document = session.host().currentDocument();
    document->swapText(block);
    const std::string delimiter = session.states().documentDelimiter();
    const QuoteSyntax quoting = quoteSyntax(loaded, delimiter);
    std::string carry;
    if (!reader.atEnd()) {
        holdOpenRecord(*document, loaded, quoting, carry);
        holdContinuableRecord(*document, loaded, quoting, delimiter, carry);
    }
    std::string message;
    const PreparedExtraction prepared = checkExtraction(
        session.host(), session.states(), items, templateType,
        [&message](const std::wstring&, const std::wstring& text) { message = oneLine(text); });
    switch (prepared.outcome) {
        case ExtractionOutcome::Done:
            break;
        case ExtractionOutcome::OtherFileType:
            context.err << "tavrel extract: " << options.file << " is of file type " << key
                        << ", the template is for " << templateType << ". " << message << "\n";
            return kExitError;
        case ExtractionOutcome::NoItems:
            context.err << "tavrel extract: template '" << options.templateName
                        << "' has no line item with a field of file type " << key << "\n";
            return kExitError;
        default:
            context.err << "tavrel extract: file type " << key << " has no delimiter\n";
            return kExitError;
    }
    // The output file is created only now that the extraction has been checked.
    std::ofstream file;
    if (!options.output.empty()) {
        file.open(pathFromUtf8(options.output), std::ios::binary | std::ios::trunc);
        if (!file.is_open()) {
            context.err << "tavrel extract: cannot write " << options.output << "\n";
            return kExitError;
        }
    }
    std::ostream& output = options.output.empty() ? context.out : file;
    std::uint64_t written = 0;
    bool more = true;
    // The text is written as it is made: a long value goes from the document to the output.
    const ExtractionSink sink = [&](std::string_view piece) {
        written += piece.size();
        if (more) more = writeText(output, piece);
    };
    for (;;) {
        extractionText(session.editor(), loaded, items, extractTemplate.trimSpaces, delimiter,
                       extractTemplate.unquote, sink);
        if (!more) break;
        block.clear();
        block.swap(carry);  // the open record of the block before, if any
        if (reader.readBlock(block, kBlockBytes) == 0 && block.empty()) break;
        document->swapText(block);
        if (!reader.atEnd()) {
            holdOpenRecord(*document, loaded, quoting, carry);
            holdContinuableRecord(*document, loaded, quoting, delimiter, carry);
        }
    }
    const std::vector<MarkerProblem> problems = markerProblems(loaded);
    for (const MarkerProblem& problem : problems)
        context.err << "tavrel extract: " << describeMarkerProblem(problem) << "\n";
    if (reader.failed()) {
        context.err << "tavrel extract: cannot read " << options.file << ": error while reading\n";
        return kExitError;
    }
    if (!output.flush()) {
        context.err << "tavrel extract: cannot write " << (options.output.empty() ? "standard output" : options.output)
                    << "\n";
        return kExitError;
    }
    // A marker that does not compile or gave up leaves lines unclassified: the result is wrong.
    if (!problems.empty()) return kExitError;
    if (written == 0) {
        context.err << "tavrel extract: nothing extracted: no line of " << options.file
                    << " is of a record type the template's items name"
                    << (detected ? std::string() : " (no file type was detected; it was read as the template's " + key + ")")
                    << "\n";
        return kExitNoMatch;
    }
    return kExitOk;
}

}  // namespace

Command extractCommand() {
    return {"extract", "write the fields a saved extraction template picks from a file", kUsage, run};
}

}  // namespace cli
