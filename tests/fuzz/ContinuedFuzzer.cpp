// Records that go on over lines of a continuing record type (BAI2's 88), on arbitrary text and
// markers. The state carried from line to line (as a screen pass does) must be the one read
// afresh from the lines above each line (as the caret line and a pass starting mid-screen do),
// and every field of every record must have the same value in extraction, which joins a
// record's lines, as on the line the viewer finds it on and cuts it from. With every record type
// strict and a field validated, the view's problems of each line (that line alone on screen, as
// the caret line) are the ones a whole-document validation lists for it, also with quoted fields
// holding line breaks.
// Input: the delimiter, LF; the record end, LF; the markers separated by TAB (one beginning
// with '+' continues the previous record; the k-th record type has k % 5 + 1 fields), LF; then
// the document text.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "document/ContinuedRecord.h"
#include "document/DocumentQuotes.h"
#include "extraction/ExtractionEngine.h"
#include "folding/DocumentValidator.h"
#include "headless/MemoryDocument.h"
#include "viewer/LineVisualizer.h"

namespace {

constexpr std::size_t kMaxRecordTypes = 6;
constexpr Editor::Position kAnyLength = Editor::Position{1} << 40;

LoadedFileType tableOf(std::string_view markers, std::string_view recordEnd) {
    LoadedFileType table;
    table.key = "FT001_FUZZ";
    table.recordEnd = recordEnd;
    for (std::string_view marker : FuzzInput::split(markers, '\t')) {
        if (table.recordTypes.size() == kMaxRecordTypes) break;
        RecordTypeInfo type;
        type.continuesPrevious = marker.starts_with('+');
        if (type.continuesPrevious) marker.remove_prefix(1);
        type.pattern = MarkerPattern::compile(marker);
        type.marker = type.pattern.marker();
        type.fieldLabels.assign(table.recordTypes.size() % 5 + 1, L"f");
        table.recordTypes.push_back(std::move(type));
    }
    return table;
}

std::string lineText(const Editor& editor, Editor::Line line) {
    return editor.textRange(editor.positionFromLine(line), editor.lineEndPosition(line));
}

int typeOf(const LoadedFileType& table, const std::string& text) {
    return text.empty() ? -1 : classifyLine(table, text);
}

bool sameState(const ContinuedRecord& a, const ContinuedRecord& b) {
    if (a.firstLine < 0 || b.firstLine < 0) return a.firstLine < 0 && b.firstLine < 0;
    return a.firstLine == b.firstLine && a.recordType == b.recordType && a.nextField == b.nextField &&
           a.continuationLines == b.continuationLines;
}

// Field j of the record whose first line is first, of record type type, as the viewer cuts it on
// the line that holds it.
std::string viewerValue(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                        Editor::Line first, int type, std::size_t j) {
    const std::size_t count = table.recordTypes[static_cast<std::size_t>(type)].fieldLabels.size();
    const Editor::Line line = recordLineOfField(editor, table, delimiter, first, j, kAnyLength);
    fuzzCheck(line >= first, "a record's field lies on one of its lines");
    const std::string text = lineText(editor, line);
    const std::string_view cut = withoutRecordEnd(text, table.recordEnd);
    FieldSplit split;
    if (line == first) {
        splitFields(cut, delimiter, count, split);
    } else {
        const ContinuedRecord at = continuedRecordAt(editor, table, delimiter, line, kAnyLength);
        fuzzCheck(at.firstLine == first && at.recordType == type, "the line found goes on with the record");
        fuzzCheck(at.nextField <= j, "the line found starts at or before the field");
        splitContinuedLine(cut, delimiter, count, at.nextField, 0, split);
    }
    if (j >= split.fields.size() || j < split.firstField) return {};
    const FieldSpan& field = split.fields[j];
    if (field.end < field.start) return {};
    return std::string(cut.substr(static_cast<std::size_t>(field.start),
                                  static_cast<std::size_t>(field.end - field.start + 1)));
}

// Field j of a line of a continuing record type that is a record of its own: the line cut alone.
std::string ownValue(const Editor& editor, const LoadedFileType& table, std::string_view delimiter, Editor::Line line,
                     std::size_t j) {
    const std::string text = lineText(editor, line);
    const int type = typeOf(table, text);
    const std::string_view cut = withoutRecordEnd(text, table.recordEnd);
    const FieldSplit split =
        splitFields(cut, delimiter, table.recordTypes[static_cast<std::size_t>(type)].fieldLabels.size());
    if (j >= split.fields.size() || split.fields[j].end < split.fields[j].start) return {};
    return std::string(cut.substr(static_cast<std::size_t>(split.fields[j].start),
                                  static_cast<std::size_t>(split.fields[j].end - split.fields[j].start + 1)));
}

// Each line's problems, "LINE: problem", as a whole-document validation lists them and as the
// view finds them with only that line on screen and the caret on it.
void checkValidationAgrees(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                           char quote) {
    constexpr Editor::Line kMaxLines = 64;
    if (editor.lineCount() > kMaxLines) return;
    LoadedFileType checked = table;
    // Quoted fields may hold line breaks; a short line limit has some of them closed by it.
    checked.quote = quote;
    checked.quoteMaxLines = 3;
    for (RecordTypeInfo& type : checked.recordTypes) {
        type.strictFields = true;
        if (type.fieldLabels.size() > 1) type.fieldLabels[1] = L"f:N";
    }
    const FieldValidator fields(checked.recordTypes, {{L"N", "[0-9]*"}});
    DocumentValidator validator(checked, std::string(delimiter), fields, {});
    std::vector<std::string> listed;
    validateDocument(editor, validator, [&listed](const DataError& error) {
        listed.push_back(std::to_string(error.line) + ": " + error.problem);
        return true;
    });
    QuoteCheckpoints quotes;
    quotes.reset(quoteSyntax(checked, delimiter));
    QuoteCheckpoints* quoting = quotes.syntax().quotes() ? &quotes : nullptr;
    LineVisualizer visualizer;
    const std::vector<ThemeSlot> themes = {{L"T", 2, 40}};
    CaretLineFields caretLine;
    std::vector<std::string> shown;
    for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
        editor.gotoPos(editor.positionFromLine(line));
        beginClassificationPass(checked);
        visualizer.visualizeLines(editor, checked, delimiter, themes, L"T", line, line + 1, caretLine, quoting,
                                  &fields);
        for (const CaretLineProblem& problem : caretLine.problems)
            shown.push_back(std::to_string(line) + ": " + problem.text);
    }
    fuzzCheck(shown == listed, "the view finds the problems a whole-document validation lists");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view delimiter = input.line();
    const std::string_view recordEnd = input.line();
    const LoadedFileType table = tableOf(input.line(), recordEnd);
    if (delimiter.empty() || table.recordTypes.empty()) return 0;
    MemoryDocument document(input.rest());
    const Editor editor = document.editor();
    beginClassificationPass(table);

    // The records as the viewer sees them: first line and record type, in order.
    std::vector<std::pair<Editor::Line, int>> records;
    ContinuedRecord carried;
    for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
        fuzzCheck(sameState(carried, continuedRecordAt(editor, table, delimiter, line, kAnyLength)),
                  "the state carried down is the one read from the lines above");
        const std::string text = lineText(editor, line);
        const int type = typeOf(table, text);
        if (type >= 0 && !carried.takes(table, type)) records.emplace_back(line, type);
        carried = continuedAfter(carried, table, delimiter, type, text, line);
    }

    ExtractionRecordTypes recordTypes;
    for (const RecordTypeInfo& type : table.recordTypes) {
        recordTypes.fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
        recordTypes.continuesPrevious.push_back(type.continuesPrevious);
    }
    recordTypes.classify = [&table](std::string_view text) { return classifyLine(table, text); };
    recordTypes.recordEnd = recordEnd;
    for (std::size_t r = 0; r < table.recordTypes.size(); ++r) {
        for (std::size_t j = 0; j < table.recordTypes[r].fieldLabels.size(); ++j) {
            const std::vector<ExtractionItem> items = {{static_cast<int>(r), static_cast<int>(j), "", ""}};
            std::string expected;
            for (const auto& [first, type] : records) {
                if (type != static_cast<int>(r)) continue;
                expected += table.recordTypes[r].continuesPrevious ? ownValue(editor, table, delimiter, first, j)
                                                                   : viewerValue(editor, table, delimiter, first, type, j);
                expected += '\n';
            }
            fuzzCheck(extractText(editor, items, false, delimiter, recordTypes) == expected,
                      "extraction gives each field of a record as the viewer cuts it");
        }
    }
    checkValidationAgrees(editor, table, delimiter, '\0');
    checkValidationAgrees(editor, table, delimiter, '"');
    return 0;
}
