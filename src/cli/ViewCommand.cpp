// tavrel view: the file's fields coloured as the plug-in colours them in the editor.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "cli/AnsiRenderer.h"
#include "cli/ArgScanner.h"
#include "cli/BlockReadAhead.h"
#include "cli/BlockWriter.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
#include "cli/LineRange.h"
#include "cli/LineReader.h"
#include "cli/RecordTypeColumn.h"
#include "cli/StyledBlock.h"
#include "config/TextConvert.h"
#include "document/ContinuedRecord.h"
#include "document/DocumentQuotes.h"
#include "document/MarkerProblem.h"
#include "document/RecordTypeLoader.h"
#include "model/LoadedThemes.h"
#include "viewer/LineVisualizer.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel view [OPTIONS] FILE\n"
    "\n"
    "Prints FILE with every field coloured the way the Tavrel Viewer plug-in colours it in\n"
    "Notepad++: each line is classified into a record type, cut at the file type's delimiter,\n"
    "and each field drawn with its field type's style or the next style of the theme.\n"
    "The file type is detected from the file's contents unless --file-type names one.\n"
    "\n"
    "Options:\n"
    "  --file-type SECTION  use this file type (a section name of Viewer.ini, for example\n"
    "                       FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)); no detection.\n"
    "                       --type SECTION is the same\n"
    "  --theme NAME         draw with this theme instead of the file type's own\n"
    "  --lines A:B          print only lines A to B (1-based, inclusive); A: to the end,\n"
    "                       :B from the start\n"
    "  --color=WHEN         auto (default: colour when writing to a terminal), always, never\n"
    "  --record-types       print in front of each line the label of its record type (as the\n"
    "                       panel names it: <Unknown Record Type>, <Blank Line>), padded to\n"
    "                       the widest label\n"
    "\n"
    "Reading: the file is read once, front to back, in 64 KiB pieces, and styled and printed\n"
    "in blocks of at most 10,000 lines or 8 MiB; with --lines it stops reading after line B,\n"
    "so the first screenful of a 1 GB file reads only its first pieces. Coloured, the next\n"
    "block is read and the last one written by two more threads while a block is styled.\n"
    "Detection reads the lines its rules name, as tavrel detect does: a rule counting lines\n"
    "from the end reads the file's own last lines, from its end. A line too long to be styled\n"
    "is passed through in pieces, never held as a whole.\n"
    "\n"
    "FILE - reads standard input (held in memory as a whole). A UTF-16 file with its\n"
    "byte-order mark is decoded to UTF-8 as the editor decodes it.\n"
    "\n"
    "Lines longer than 32,767 bytes are printed without colours, as the plug-in leaves them.\n"
    "A marker that does not compile or gave up on a line is warned on standard error after\n"
    "the text, with exit code 2 (the lines it should have claimed are shown unclassified).\n";

// The usage text states both block limits (10,000 lines, 8 MiB), so a change here has to be made
// there too.
constexpr std::int64_t kBlockLines = 10000;
constexpr std::size_t kBlockBytes = 8 * 1024 * 1024;

struct ViewOptions {
    std::string file;
    std::string fileType;
    std::string theme;
    LineRange range;
    std::string colour = "auto";
    bool recordTypes = false;
};

bool parse(CommandContext& context, ViewOptions& options) {
    ArgScanner scan(context.args);
    std::string value;
    bool missing = false;
    while (scan.next()) {
        if (scan.isValueOption("--file-type", options.fileType, missing) ||
            scan.isValueOption("--type", options.fileType, missing) ||
            scan.isValueOption("--theme", options.theme, missing) ||
            scan.isValueOption("--color", options.colour, missing)) {
            if (missing)
                return context.err << "tavrel view: option " << scan.current() << " needs a value\n", false;
        } else if (scan.isValueOption("--lines", value, missing)) {
            if (missing || !parseLineRange(value, options.range)) {
                context.err << "tavrel view: --lines wants A:B with 1 <= A <= B, got '" << value << "'\n";
                return false;
            }
        } else if (scan.current() == "--record-types" && scan.isOption()) {
            options.recordTypes = true;
        } else if (scan.isOption()) {
            context.err << "tavrel view: unknown option '" << scan.current()
                        << "' (see tavrel view --help)\n";
            return false;
        } else if (options.file.empty()) {
            options.file = scan.current();
        } else {
            context.err << "tavrel view: one FILE only, got also '" << scan.current() << "'\n";
            return false;
        }
    }
    if (options.file.empty()) {
        context.err << "tavrel view: no FILE given (see tavrel view --help)\n";
        return false;
    }
    if (options.colour != "auto" && options.colour != "always" && options.colour != "never") {
        context.err << "tavrel view: --color wants auto, always or never, got '" << options.colour << "'\n";
        return false;
    }
    return true;
}

// The viewer's run-time tables for the document's file type, loaded once as the panel's
// visualize flow loads them, and reused for every block.
struct Visualization {
    LoadedThemes themes;
    LoadedFileType table;
    std::string delimiter;
    std::wstring theme;
    LineVisualizer visualizer;
    CaretLineFields caretLine;

    void load(CliSession& session, const std::string& key) {
        delimiter = session.states().documentDelimiter();
        theme = session.states().documentTheme();
        themes.loadDocumentThemes(session.host(), key, theme);
        table = loadFileType(key, session.editor());
    }
    void style(const Editor& editor, Editor::Line first, Editor::Line end, QuoteCheckpoints* quotes) {
        visualizer.visualizeLines(editor, table, delimiter, themes.slots, theme, first, end, caretLine, quotes);
    }
};

// The shown lines [from, to) of the styled document as a block, with their record-type
// column when there is one, taken out of the document.
void takeShown(MemoryDocument& document, Editor::Line from, Editor::Line to, const RecordTypeColumn* column,
               StyledBlock& block) {
    block.lineStarts.clear();
    for (Editor::Line line = from; line <= to; ++line)
        block.lineStarts.push_back(static_cast<std::size_t>(document.lineStart(line)));
    block.prefixes.clear();
    if (column) {
        const Editor editor = document.editor();
        for (Editor::Line line = from; line < to; ++line) block.prefixes.push_back(column->of(editor, line));
    }
    block.text.clear();  // the document takes the buffer empty
    document.swapStyledText(block.text, block.styles);
}

// Prints the lines of range: blocks of whole lines, each read ahead by a reading thread while
// the one before is styled through the document and, coloured, written by a writer thread
// while the next is styled; and each line too long to be styled passed from the reader to the
// output in pieces, once the blocks before it are written. column, when given, is written in
// front of each line.
//
// With quoted fields (quotes' syntax quotes), no line is skipped unread, since its quotes
// count, and a record still open in a quote at a block's end is read again at the start of
// the next block (carried lines, shown already), so that its lines there are coloured as the
// record they continue. A line too long to be styled is taken to end outside a quote. In the
// same way a block's last record is read again with the next block when a record type
// continues the previous record, so that continuation lines there go on with it.
bool printLines(CliSession& session, Visualization& view, LineReader& reader, const LineRange& range,
                AnsiRenderer& renderer, const RecordTypeColumn* column, QuoteCheckpoints& quotes) {
    constexpr std::size_t kLongLine = static_cast<std::size_t>(LineVisualizer::kMaxLineLength);
    const bool quoted = quotes.syntax().quotes();
    // File line number of the next line.
    // Lines that continue the previous record look up to the record's first line: as many are
    // read (not shown) before the first line shown.
    const std::int64_t lookBack = hasContinuingRecordTypes(view.table) ? kMaxContinuationLines + 1 : 0;
    std::int64_t next = quoted ? 1 : 1 + reader.skipLines(std::max<std::int64_t>(range.first - 1 - lookBack, 0));
    MemoryDocument& document = *session.host().currentDocument();
    renderer.takeStyles(document);
    // Plain text costs next to nothing to write: threads would not pay for themselves.
    BlockWriter writer(renderer, renderer.colour());
    BlockReadAhead ahead(reader, renderer.colour());
    auto readFrom = [&ahead, &range](std::int64_t line) {
        if (line <= range.last) ahead.start({std::min(range.last - line + 1, kBlockLines), kBlockBytes, kLongLine});
    };
    StyledBlock shown;
    std::string block;
    std::string carry;
    std::int64_t carried = 0;  // lines of carry
    readFrom(next);
    while (next <= range.last) {
        const std::int64_t lines = ahead.take(block);
        if (lines == BlockReadAhead::kLongLine) {
            const bool show = next >= range.first;
            writer.wait();
            if (column && show) renderer.writePlain(column->ofLongLine());
            reader.passLine([&renderer, show](std::string_view part) {
                if (show) renderer.renderUnstyled(part);
            });
            if (show) renderer.endLine();
            carry.clear();
            carried = 0;
            readFrom(++next);
            continue;
        }
        if (lines == 0) break;
        readFrom(next + lines);  // while this block is styled
        if (!carry.empty()) {  // the carried lines come first
            carry += block;
            block.swap(carry);
            carry.clear();
        }
        document.swapText(block);
        Editor editor = session.editor();
        quotes.reset(quotes.syntax());
        const std::int64_t from = carried + std::max<std::int64_t>(range.first - next, 0);
        const std::int64_t to = carried + lines;
        if (from < to && renderer.colour())
            view.style(editor, from, to, &quotes);  // plain text needs no styles
        next += lines;
        carried = 0;
        Editor::Line openFrom = -1;
        if (quoted) {
            const QuoteState end = quotes.stateAt(editor, editor.lineCount() - 1);
            if (end.continues()) openFrom = end.recordStart;
        }
        // A record that the next block's first lines may go on with (BAI2's 88 after a 16).
        if (openFrom < 0)
            openFrom = openRecordStart(editor, view.table, view.delimiter, editor.lineCount() - 2,
                                       LineVisualizer::kMaxLineLength, quoted ? &quotes : nullptr);
        if (openFrom >= 0) {
            carry = editor.textRange(editor.positionFromLine(openFrom), editor.getLength());
            carried = editor.lineCount() - 1 - openFrom;
        }
        if (from >= to) continue;
        takeShown(document, from, to, column, shown);
        writer.write(shown);
    }
    return !reader.failed();
}

int run(CommandContext& context) {
    ViewOptions options;
    if (!parse(context, options)) return kExitError;
    InputFile input;
    std::string error;
    if (!input.open(options.file, context.in, error)) {
        context.err << "tavrel view: " << error << "\n";
        return kExitError;
    }
    CliSession session;
    if (!session.open(context, error)) {
        context.err << "tavrel view: " << error << "\n";
        return kExitError;
    }
    {
        std::string detection;
        if (options.fileType.empty() && !detectionText(input, ruleLineReach(), detection)) {
            context.err << "tavrel view: cannot read " << options.file << ": error while reading\n";
            return kExitError;
        }
        session.showDocument(input.path(), detection);
    }
    std::string key;
    if (!session.chooseFileType(options.fileType, key, error)) {
        if (error == "none matched") {
            context.err << "tavrel view: " << options.file
                        << ": no file type matched (use --file-type SECTION)\n";
            return kExitNoMatch;
        }
        context.err << "tavrel view: " << error << "\n";
        return kExitError;
    }
    if (!options.theme.empty() && !session.chooseTheme(options.theme, error)) {
        context.err << "tavrel view: " << error << "\n";
        return kExitError;
    }

    Visualization view;
    view.load(session, key);
    const bool colour = options.colour == "always" || (options.colour == "auto" && context.outIsTerminal);
    RecordTypeColumn column(view.table);
    QuoteCheckpoints quotes;
    quotes.reset(quoteSyntax(view.table, view.delimiter));
    column.setQuotes(&quotes);
    AnsiRenderer renderer(context.out, RenderOptions{colour});
    bool read = input.rewind();
    if (read) {
        LineReader reader;
        reader.attach(input.stream());
        read = printLines(session, view, reader, options.range, renderer, options.recordTypes ? &column : nullptr,
                          quotes);
    }
    renderer.flush();
    context.out.flush();
    const std::vector<MarkerProblem> problems = markerProblems(view.table);
    for (const MarkerProblem& problem : problems)
        context.err << "tavrel view: " << describeMarkerProblem(problem) << "\n";
    if (!read) {
        context.err << "tavrel view: cannot read " << options.file << ": error while reading\n";
        return kExitError;
    }
    // Lines a broken marker left unclassified were shown wrongly.
    return problems.empty() ? kExitOk : kExitError;
}

}  // namespace

Command viewCommand() {
    return {"view", "print a file with its fields coloured as the plug-in colours them", kUsage, run};
}

}  // namespace cli
