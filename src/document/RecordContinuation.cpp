#include "document/RecordContinuation.h"

#include <string>

#include "document/RecordClassification.h"

namespace {

std::string lineWithoutEnd(const Editor& editor, Editor::Line line) {
    return editor.textRange(editor.positionFromLine(line), editor.lineEndPosition(line));
}

}  // namespace

RecordContinuation continuationAt(const Editor& editor, QuoteCheckpoints& quotes, const LoadedFileType& table,
                                  Editor::Line line) {
    RecordContinuation result;
    const QuoteState state = quotes.stateAt(editor, line);
    if (!state.continues()) return result;
    result.firstLine = state.recordStart;
    std::string text = lineWithoutEnd(editor, result.firstLine);
    result.recordType = classifyLine(table, text);
    const std::size_t fieldCount =
        result.recordType < 0 ? 0 : table.recordTypes[static_cast<std::size_t>(result.recordType)].fieldLabels.size();
    QuoteRule rule{quotes.syntax().quote, -1};
    FieldSplit split;
    for (Editor::Line k = result.firstLine; k < line; ++k) {
        if (k > result.firstLine) text = lineWithoutEnd(editor, k);
        splitFields(text, quotes.syntax().delimiter, fieldCount, split, rule);
        rule.openField = split.openField;
    }
    // The lines above end inside a quote (the state says so); 0 guards a disagreement.
    result.openField = rule.openField < 0 ? 0 : rule.openField;
    return result;
}
