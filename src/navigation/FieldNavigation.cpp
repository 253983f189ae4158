/*
 * Moves the caret between the fields of the caret line, and copies or replaces the current field.
 * fieldBounds turns a field number into document positions, and its ok flag tells the other
 * functions when there is no such field. hopLeft and hopRight choose the arguments of moveToField,
 * which decides between the given field and its neighbour. The positions come from the context's
 * caret line, so it must describe the document's present text.
 */
#include "navigation/FieldNavigation.h"

#include <algorithm>
#include <string>

#include "document/QuotedText.h"
#include "host/ScintillaApi.h"

FieldBounds fieldBounds(const FieldContext& context, int k) {
    const CaretLineFields& line = context.caretLine;
    if (!context.editor || line.recordType < 0 || k < 0) return {};
    const auto recordType = static_cast<std::size_t>(line.recordType);
    if (recordType >= context.table.recordTypes.size()) return {};
    const auto field = static_cast<std::size_t>(k);
    if (field >= context.table.recordTypes[recordType].fieldLabels.size()) return {};
    if (field >= line.fieldStarts.size() || field >= line.fieldEnds.size()) return {};
    const Editor::Position start = line.lineStart + line.fieldStarts[field];
    // fieldEnds is inclusive, hence the + 1; an empty field has width 0.
    const Editor::Position width = std::max<Editor::Position>(line.fieldEnds[field] - line.fieldStarts[field] + 1, 0);
    // positionBefore steps back a whole character: for 5 bytes from 10 that end in a two-byte
    // character, the right edge is 13 and not 14. An empty field skips the clamp, whose upper
    // bound would lie below start.
    const Editor::Position rightEdge =
        width > 0 ? std::clamp(context.editor.positionBefore(start + width), start, start + width - 1) : start;
    return {true, start, width, rightEdge};
}

void moveToField(const FieldContext& context, int k, bool exact, bool toRightEdge,
                 const std::function<void()>& startFlash) {
    const Editor& editor = context.editor;
    if (!editor) return;
    const Editor::Position pos = editor.getCurrentPos();
    const CaretLineFields& line = context.caretLine;
    if (k < 0) {
        // In no field (the overflow): a caret at the line end steps back onto its last byte.
        // Without a classified caret line there is no line end to go to.
        if (line.recordType >= 0 && pos >= line.lineEnd) editor.gotoPos(line.lineEnd - 1);
        return;
    }
    FieldBounds target = fieldBounds(context, k);
    if (!target.ok) return;
    if (!exact) {
        if (toRightEdge) {
            // A caret already on the right edge goes on to the next field; otherwise the first hop
            // only reaches this field's edge.
            if (pos >= target.rightEdge && pos < line.lineEnd) target = fieldBounds(context, k + 1);
        } else if (pos == target.start && pos > line.lineStart) {
            target = fieldBounds(context, k - 1);
        }
        // There is no neighbour beyond the first or last field, so the caret stays.
        if (!target.ok) return;
    }
    // Set before gotoPos, because the policy governs how that call scrolls the caret into view.
    editor.setXCaretPolicy(sci::CARET_JUMPS | sci::CARET_EVEN, 0);
    editor.gotoPos(toRightEdge ? target.rightEdge : target.start);
    if (startFlash) startFlash();
    editor.grabFocus();
}

void hopLeft(const FieldContext& context) { moveToField(context, context.currentField, false, false); }

void hopRight(const FieldContext& context, bool leftEdgeOfNext) {
    if (leftEdgeOfNext) {
        moveToField(context, context.currentField + 1, false, false);
    } else {
        moveToField(context, context.currentField, false, true);
    }
}

void fieldCopy(const FieldContext& context) {
    // With no field, or an empty one, nothing is copied and the clipboard keeps its content.
    if (context.currentField < 0) return;
    const FieldBounds bounds = fieldBounds(context, context.currentField);
    if (!bounds.ok || bounds.width <= 0) return;
    context.editor.copyRange(bounds.start, bounds.start + bounds.width);
}

namespace {

// The caret's quoted field began on a line above, or is still open at the line's end.
bool spansLines(const FieldContext& context, const FieldBounds& bounds) {
    const CaretLineFields& line = context.caretLine;
    // The first field of a continued line is the rest of a field opened above, unless the line
    // begins with a record code of its own (continuationType >= 0).
    if (line.continuedFrom >= 0 && line.continuationType < 0 && context.currentField == line.firstField) return true;
    const std::string field = context.editor.textRange(bounds.start, bounds.start + bounds.width);
    const char quote = context.table.quote;
    // The search starts at 1 to pass the opening quote.
    return !field.empty() && field[0] == quote && QuotedText::closingQuote(field, quote, 1) == QuotedText::npos;
}

}  // namespace

void fieldPaste(const FieldContext& context, std::string_view text) {
    if (context.currentField < 0) return;
    const FieldBounds bounds = fieldBounds(context, context.currentField);
    if (!bounds.ok || text.empty()) return;
    const char quote = context.table.quote;
    // Replacing only this line's part of such a field would leave a quote on another line without
    // its partner. A quote of 0 means the table has no quoting.
    if (quote != 0 && spansLines(context, bounds)) return;
    const std::string copy = QuotedText::quotedForField(text, context.delimiter, quote);
    // One paste is one undo step: Ctrl+Z gives the field back in one go.
    context.editor.beginUndoAction();
    // The old bytes go first, so the new text lands at the same start; an empty field has nothing
    // to delete.
    if (bounds.width > 0) context.editor.deleteRange(bounds.start, bounds.width);
    context.editor.insertText(bounds.start, copy.c_str());
    context.editor.endUndoAction();
}
