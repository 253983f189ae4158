/*
 * Takes a fresh snapshot of the caret line: it locates the line, copies its text, classifies it
 * and splits it into field bounds. Nothing is kept between calls, and the editor is only queried.
 */
#include "document/CaretLineReader.h"

#include <string>

#include "document/RecordClassification.h"

CaretLineFields readCaretLine(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                              Editor::Position maxLineLength) {
    CaretLineFields caretLine;
    if (!editor || delimiter.empty()) return caretLine;
    const Editor::Line line = editor.lineFromPosition(editor.getCurrentPos());
    // Checked before the text is copied, so an overlong line costs no copy or classification.
    if (editor.lineLength(line) > maxLineLength) return caretLine;
    const Editor::Position s = editor.positionFromLine(line);
    const Editor::Position e = editor.lineEndPosition(line);
    if (e <= s) return caretLine;
    // The copy begins at s, so the bounds found in it are already offsets from lineStart.
    const std::string text = editor.textRange(s, e);
    const int recordType = classifyLine(table, text);
    if (recordType < 0) return caretLine;
    const std::size_t fieldCount = table.recordTypes[static_cast<std::size_t>(recordType)].fieldLabels.size();
    // Filled only after the last early return, so a refused line leaves the result in its reset
    // state.
    caretLine.recordType = recordType;
    caretLine.lineStart = s;
    caretLine.lineEnd = e;
    caretLine.fieldStarts.assign(fieldCount, 0);
    caretLine.fieldEnds.assign(fieldCount, 0);
    const FieldSplit split = splitFields(text, delimiter, fieldCount);
    for (std::size_t j = 0; j < split.fields.size(); ++j) {
        caretLine.fieldStarts[j] = static_cast<std::int32_t>(split.fields[j].start);
        caretLine.fieldEnds[j] = static_cast<std::int32_t>(split.fields[j].end);
    }
    return caretLine;
}
