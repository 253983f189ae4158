/*
 * Works out which record a line belongs to, and which of its fields is open, when the line begins
 * inside a quote. The checkpoints name the record's first line, which is classified and may give
 * way to a record above it. The lines from there are then cut in order, each handing its open
 * field to the next through the QuoteRule.
 */
#include "document/RecordContinuation.h"

#include <string>

#include "document/ContinuedRecord.h"
#include "document/RecordClassification.h"

RecordContinuation continuationAt(const Editor& editor, QuoteCheckpoints& quotes, const LoadedFileType& table,
                                  Editor::Line line, Editor::Position maxLineLength) {
    RecordContinuation result;
    const QuoteState state = quotes.stateAt(editor, line);
    if (!state.continues()) return result;
    result.firstLine = state.recordStart;
    std::string text = editor.lineTextWithoutEnd(result.firstLine);
    result.recordType = classifyLine(table, text);
    const std::string_view delimiter = quotes.syntax().delimiter;
    ContinuedRecord above;
    if (hasContinuingRecordTypes(table)) {
        above = continuedRecordAt(editor, table, delimiter, result.firstLine, maxLineLength, &quotes);
        if (above.takes(table, result.recordType))
            result.recordType = above.recordType;
        else
            above = {};
    }
    // An unclassified record has no labels, so its count is 0: all its text is overflow and an
    // open quote is reported as field 0.
    const std::size_t fieldCount =
        result.recordType < 0 ? 0 : table.recordTypes[static_cast<std::size_t>(result.recordType)].fieldLabels.size();
    QuoteRule rule{quotes.syntax().quote, -1};
    FieldSplit split;
    // Stops before line itself, as the result describes the state at that line's start.
    for (Editor::Line k = result.firstLine; k < line; ++k) {
        if (k > result.firstLine) text = editor.lineTextWithoutEnd(k);
        // Cut as the view and validation cut a line: without the record end.
        const std::string_view fields = withoutRecordEnd(text, table.recordEnd);
        if (k == result.firstLine && above.firstLine >= 0)
            splitContinuedLine(fields, delimiter, fieldCount, above.nextField, rule.quote, split);
        else
            splitFields(fields, delimiter, fieldCount, split, rule);
        rule.openField = split.openField;
    }
    // The lines above end inside a quote (the state says so); 0 guards a disagreement.
    result.openField = rule.openField < 0 ? 0 : rule.openField;
    return result;
}
