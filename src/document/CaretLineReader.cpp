/*
 * Finds the caret line's record type and the byte bounds of its fields from the editor's current
 * text. The line is first placed: inside a quoted record, as a continuation of the record above,
 * or by its own text. That place decides which splitter cuts it and how its fields are numbered,
 * and the bounds are then copied into the result.
 */
#include "document/CaretLineReader.h"

#include <string>

#include "document/ContinuedRecord.h"
#include "document/RecordClassification.h"
#include "document/RecordContinuation.h"

CaretLineFields readCaretLine(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                              Editor::Position maxLineLength, QuoteCheckpoints* quotes) {
    CaretLineFields caretLine;
    if (!editor || delimiter.empty()) return caretLine;
    // With quoting off the pointer is dropped, so the later tests for null cover both cases.
    if (quotes && !quotes->syntax().quotes()) quotes = nullptr;
    const Editor::Line line = editor.lineFromPosition(editor.getCurrentPos());
    if (editor.lineLength(line) > maxLineLength) return caretLine;
    const Editor::Position s = editor.positionFromLine(line);
    const Editor::Position e = editor.lineEndPosition(line);
    if (e <= s) return caretLine;
    const std::string text = editor.textRange(s, e);
    const RecordContinuation continuation = quotes ? continuationAt(editor, *quotes, table, line, maxLineLength) : RecordContinuation{};
    int recordType = continuation.firstLine >= 0 ? continuation.recordType : classifyLine(table, text);
    // A line going on with the record above (BAI2's 88) is read as that record's next fields.
    ContinuedRecord continued;
    // The walk over the lines above is made only when the table has continuing types and the line
    // does not start inside a quote, which has already settled its record.
    if (continuation.firstLine < 0 && hasContinuingRecordTypes(table)) {
        continued = continuedRecordAt(editor, table, delimiter, line, maxLineLength, quotes);
        if (continued.takes(table, recordType)) {
            caretLine.continuationType = recordType;
            recordType = continued.recordType;
        } else {
            // Cleared because firstLine is tested again below to choose the splitter and to set
            // continuedFrom.
            continued = {};
        }
    }
    if (recordType < 0) return caretLine;
    const std::size_t fieldCount = table.recordTypes[static_cast<std::size_t>(recordType)].fieldLabels.size();
    caretLine.recordType = recordType;
    caretLine.lineStart = s;
    caretLine.lineEnd = e;
    caretLine.fieldStarts.assign(fieldCount, 0);
    caretLine.fieldEnds.assign(fieldCount, 0);
    const QuoteRule rule{quotes ? quotes->syntax().quote : '\0', continuation.openField};
    const std::string_view fieldsText = withoutRecordEnd(text, table.recordEnd);
    FieldSplit split;
    if (continued.firstLine >= 0)
        caretLine.codeLength = static_cast<std::int32_t>(
            splitContinuedLine(fieldsText, delimiter, fieldCount, continued.nextField, rule.quote, split));
    else
        splitFields(fieldsText, delimiter, fieldCount, split, rule);
    // When firstField equals fieldCount the line holds no field of the record, so there is nothing
    // to extend.
    if (table.recordTypes[static_cast<std::size_t>(recordType)].lastFieldToEnd && split.firstField < fieldCount)
        extendLastField(split, fieldCount, fieldsText.size());
    caretLine.firstField = static_cast<int>(split.firstField);
    caretLine.continuedFrom = continued.firstLine >= 0 ? continued.firstLine : continuation.firstLine;
    caretLine.quoteCapped = quotes && split.endsInQuote() && !quotes->stateAt(editor, line + 1).continues();
    // Entries before firstField are placeholders for fields on earlier lines. Skipping them leaves
    // their bounds at 0 and 0.
    for (std::size_t j = split.firstField; j < split.fields.size(); ++j) {
        caretLine.fieldStarts[j] = static_cast<std::int32_t>(split.fields[j].start);
        caretLine.fieldEnds[j] = static_cast<std::int32_t>(split.fields[j].end);
    }
    return caretLine;
}
