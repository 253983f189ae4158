// Field hop, copy and paste on the caret line, as the last visualization pass saw it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document/CaretLineFields.h"
#include "document/LoadedFileType.h"
#include "host/Editor.h"

struct FieldContext {
    Editor editor;
    const CaretLineFields& caretLine;
    const LoadedFileType& table;
    int currentField = -1;  // the caret's field as the cursor position data found it
    std::string delimiter;  // the document's delimiter: Field Paste quotes a value holding it
};

struct FieldBounds {
    bool ok = false;
    Editor::Position start = 0;      // document position of the field's first byte
    Editor::Position width = 0;      // bytes; 0 for an empty field
    Editor::Position rightEdge = 0;  // start of the field's last character; start when empty
};

// Fails without an editor, when the caret line has no record type, or k is not a field of it.
// The right edge is the editor's position before the field's end (SCI_POSITIONBEFORE), so a
// caret sent there never lands inside a multi-byte character.
FieldBounds fieldBounds(const FieldContext& context, int k);

// Moves the caret to field k's left edge (or right edge); exact takes field k as it is,
// otherwise a caret already on the edge goes on to the neighbouring field. A caret in no field
// (k < 0) at or beyond the line end goes to the line's last byte. Sets the horizontal caret
// policy CARET_JUMPS | CARET_EVEN, slop 0; calls startFlash (when given) after the move; ends
// by focusing the editor.
void moveToField(const FieldContext& context, int k, bool exact, bool toRightEdge,
                 const std::function<void()>& startFlash = {});

void hopLeft(const FieldContext& context);
// leftEdgeOfNext: the preference HopRightLeftEdge.
void hopRight(const FieldContext& context, bool leftEdgeOfNext);
// The current field's bytes to the clipboard through the editor; an empty field copies nothing.
void fieldCopy(const FieldContext& context);
// Replaces the current field with text (UTF-8): the field's bytes are deleted, then the text
// is inserted at its start, both in one undo step. Empty text changes nothing. In a file type
// with a quote character, text holding the delimiter, the quote or a line break is pasted
// quoted (quotes inside doubled); a quoted field that runs over more than one line is left
// alone, as replacing the part on the caret's line would cut it.
void fieldPaste(const FieldContext& context, std::string_view text);
