// tavrel fold: the outline of a file's fold blocks under its fold structure.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "document/DocumentQuotes.h"
#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/InputFile.h"
#include "config/TextConvert.h"
#include "document/MarkerProblem.h"
#include "document/RecordClassification.h"
#include "document/RecordClassifier.h"
#include "document/RecordTypeLoader.h"
#include "folding/FoldBlockEnds.h"
#include "folding/FoldLevels.h"
#include "folding/FoldLineTypes.h"
#include "folding/FoldOutline.h"
#include "folding/FoldStructs.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel fold FILE [--file-type KEY] [--depth N]\n"
    "\n"
    "Applies the fold structure of FILE's file type (the first of FoldStructs.ini that names\n"
    "it) as the plug-in does and prints one line per header line: indented by two spaces per\n"
    "depth (at most 40 spaces: deeper headers show their depth by the number only), its depth\n"
    "(0 outermost), its line number (1 first), the start of its text and where its block\n"
    "ends: \"(ends at its end record, line N)\", \"(closed by line N)\" (the first line after\n"
    "the block: a header that closes it, a line outside it or an empty line) or \"(ends at the\n"
    "end of file)\".\n"
    "\n"
    "  --file-type KEY  the file's file type (a section of Viewer.ini). Default: auto-detected.\n"
    "                   --type KEY is the same\n"
    "  --depth N        only headers of the N outermost depths (N >= 1)\n"
    "\n"
    "FILE - reads standard input. The file is held in memory once, as the editor holds it.\n"
    "Exit code 1 when the file type has no fold structure or no header line occurs; 2 (after\n"
    "the outline) when a marker does not compile or gave up on a line.\n";

// Every refusal of the arguments comes before the file is opened, and the file is opened before
// the session. Failures return kExitError; a file type without a fold structure, or a text without
// any header line, returns kExitNoMatch.
int run(CommandContext& context) {
    std::string file, fileType, depthText;
    ArgScanner scan(context.args);
    while (scan.next()) {
        std::string value;
        bool missing = false;
        // Points at the string that receives the option's value. Each branch that reaches the code
        // below the chain has set it; the others return or continue, so it is never dereferenced
        // while null.
        std::string* target = nullptr;
        if (scan.isValueOption("--file-type", value, missing) || scan.isValueOption("--type", value, missing)) {
            target = &fileType;
        } else if (scan.isValueOption("--depth", value, missing)) {
            target = &depthText;
        } else if (scan.isOption()) {
            context.err << "tavrel fold: unknown option '" << scan.current()
                        << "' (see tavrel fold --help)\n";
            return kExitError;
        } else if (!file.empty()) {
            context.err << "tavrel fold: one FILE only, got also '" << scan.current() << "'\n";
            return kExitError;
        } else {
            // A plain argument carries no value, so the loop goes on here, past the steps that
            // store one through target.
            file = scan.current();
            continue;
        }
        // Checked before the value is stored, so an option at the end of the line is reported and
        // not taken as an empty value.
        if (missing) {
            context.err << "tavrel fold: option " << scan.current() << " needs a value\n";
            return kExitError;
        }
        *target = value;
    }
    if (file.empty()) {
        context.err << "tavrel fold: no FILE given (see tavrel fold --help)\n";
        return kExitError;
    }
    // -1 stands for no limit. It cannot come from the user, because a given depth below 1 is
    // refused.
    int depthLimit = -1;
    if (!depthText.empty()) {
        depthLimit = toInt(depthText, 10);
        // The digits test works beside the range test: "2x" and "+3" are refused whatever number
        // toInt makes of them, and "0" fails as less than 1. An empty depthText never gets here
        // and counts as not given.
        if (depthLimit < 1 || depthText.find_first_not_of("0123456789") != std::string::npos) {
            context.err << "tavrel fold: --depth needs a whole number of at least 1, got '" << depthText
                        << "'\n";
            return kExitError;
        }
    }
    InputFile input;
    std::string error;
    if (!input.open(file, context.in, error)) {
        context.err << "tavrel fold: " << error << "\n";
        return kExitError;
    }
    CliSession session;
    if (!session.open(context, error)) {
        context.err << "tavrel fold: " << error << "\n";
        return kExitError;
    }
    {
        // The string lives in a block of its own, so whatever buffer it is left with after the
        // swap is freed before the folding pass starts.
        std::string text;
        if (!input.readAll(text)) {
            context.err << "tavrel fold: cannot read " << file << ": error while reading\n";
            return kExitError;
        }
        // The document has to be shown first, because the next line puts the text into the
        // session's current document.
        session.showDocument(input.path(), {});
        session.host().currentDocument()->swapText(text);  // the one copy of the file
    }
    std::string key;
    // fileType is still empty when neither --file-type nor --type was given; key receives the file
    // type that the rest of the run works with. This comes after the text is in place, so that
    // detection has a document to look at.
    if (!session.chooseFileType(fileType, key, error)) {
        context.err << "tavrel fold: " << file << ": " << error << "\n";
        return kExitError;
    }
    // An empty section name means that no fold structure names this file type. That is reported as
    // no match, not as an error, and before the record types are loaded.
    const std::string section = FoldStructs::findFoldStructForFileType(key);
    if (section.empty()) {
        context.err << "tavrel fold: file type " << key << " has no fold structure\n";
        return kExitNoMatch;
    }
    const LoadedFileType loaded = loadFileType(key, Editor());
    Editor editor = session.editor();
    const std::vector<AppliedFoldBlock> blocks = FoldStructs::loadFoldBlocks(section);
    // The table is not changed during the pass: its classifier is looked up once.
    const RecordClassifier& classifier = loaded.classifier();
    // The lambda holds only a reference to the classifier inside loaded, so loaded must outlive
    // every use of classify. Both last until run returns.
    const LineClassifier classify = [&classifier](std::string_view text) { return classifier.classify(text); };
    QuoteCheckpoints quotes;
    // The quote rules come from the loaded file type and the session's delimiter, and must be set
    // before the pass that receives the checkpoints.
    quotes.reset(quoteSyntax(loaded, session.states().documentDelimiter()));
    const int recordTypeCount = static_cast<int>(loaded.recordTypes.size());
    FoldLineTypes lineTypes;
    // The pass writes the fold levels through the editor and is handed lineTypes, which
    // FoldBlockEnds reads below. The block ends can therefore only be built after it.
    const bool headerMet = writeFoldLevels(editor, blocks, recordTypeCount, classify, &quotes, &lineTypes);
    // Asked for after the pass, because a marker that gives up on a line can only do so once lines
    // have been classified.
    const std::vector<MarkerProblem> problems = markerProblems(loaded);
    for (const MarkerProblem& problem : problems)
        context.err << "tavrel fold: " << describeMarkerProblem(problem) << "\n";
    // This test precedes the final exit code: with no header line the result is kExitNoMatch even
    // when marker problems were printed above.
    if (!headerMet) {
        context.err << "tavrel fold: " << file << ": no header line of fold structure " << section
                    << " occurs\n";
        return kExitNoMatch;
    }
    const FoldBlockEnds ends(editor, blocks, recordTypeCount, lineTypes);
    writeFoldOutline(
        editor, depthLimit,
        [&context](std::string_view entry) {
            // Written by length, since a string_view need not end in a zero byte. Entries go
            // straight to the output and are not gathered into one string first.
            context.out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
        },
        [&ends](Editor::Line header) { return ends.note(header); });
    // Flushed before the stream is tested, so that a write that fails only when the buffer is
    // emptied still turns the exit code into kExitError.
    context.out.flush();
    // Lines a broken marker left unclassified were folded wrongly.
    return context.out && problems.empty() ? kExitOk : kExitError;
}

}  // namespace

// The one name visible outside this file. kUsage and run sit in the unnamed namespace, so other
// commands can use the same names without a clash.
Command foldCommand() { return {"fold", "print the outline of a file's fold blocks", kUsage, run}; }

}  // namespace cli
