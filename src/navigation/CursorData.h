// The cursor position data: which record type, field, column and byte the caret is on, as the
// text of the panel's box (lines separated by CR LF, each value after a 15-character label).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/CaretLineFields.h"
#include "document/LoadedFileType.h"
#include "host/Editor.h"

// What the cursor data says of a line without a record type.
inline constexpr std::wstring_view kBlankLineText = L"<Blank Line>";
inline constexpr std::wstring_view kUnknownRecordTypeText = L"<Unknown Record Type>";

struct CursorData {
    std::wstring text;
    int currentField = -1;  // the caret's field, -1 for none
};

// The text for the caret of editor, from the caret line as the last pass saw it; the line's
// problems of the caret's field and of its field count follow the record type's line.
// delimiterLength is at least 1.
CursorData buildCursorData(const Editor& editor, const CaretLineFields& caretLine,
                           const LoadedFileType& table, std::size_t delimiterLength);

// The byte line for the byte at pos: "    ANSI Byte: 0x%X [%u]" below 0x80, otherwise
// "  UTF-8 Bytes: " + the sequence's bytes + "  (U+%X)", the byte read as the first of a UTF-8
// sequence whatever the document's encoding.
std::wstring byteLine(const Editor& editor, Editor::Position pos);

// The box's text with its lines joined by LF, as the call tip breaks them.
std::wstring callTipLines(std::wstring_view boxText);

// What the call tip adds for a line's fold level: "\n" + 40 "-" + "\n  Fold Header: d+1" for a
// header, "\n   Fold Level: d" otherwise, where d = (level - 0x400) & 0xFFF; empty for a level
// of 0 or less.
std::wstring foldLineSuffix(int foldLevel);
