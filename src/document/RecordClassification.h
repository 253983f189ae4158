// Classifying a line into a record type and cutting it into fields. A line's text is its bytes
// from its first position to its end, without end-of-line characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/CaretLineFields.h"
#include "document/LoadedFileType.h"

// Index of the first record type whose marker matches at the start of text, or -1. Earlier
// record types win over later ones that would match too.
// All markers are tried together (RecordClassifier); the answer is that of trying them one
// after the other.
int classifyLine(const LoadedFileType& table, std::string_view text);
// Starts a pass over a document (or a screenful of it): markers that need the expression
// engine share one budget of steps per pass (RecordClassifier::beginPass).
void beginClassificationPass(const LoadedFileType& table);

// One field: the offsets of its first and last byte; an empty field has end = start - 1.
struct FieldSpan {
    std::int64_t start = 0;
    std::int64_t end = -1;
};

struct FieldSplit {
    std::vector<FieldSpan> fields;  // at most fieldCount entries
    // Where the text after the last cut field begins. When fields holds fieldCount entries
    // and overflowStart <= text size, the bytes from here to the end are overflow (text
    // beyond the last defined field, its delimiters not searched).
    std::int64_t overflowStart = 0;

    bool hasOverflow(std::size_t fieldCount, std::size_t textSize) const {
        return fieldCount > 0 && fields.size() == fieldCount &&
               overflowStart <= static_cast<std::int64_t>(textSize);
    }
};

// Cuts text at the whole delimiter (at least one byte), left to right, into at most
// fieldCount fields. The result's vector is reused: out is overwritten, its capacity kept.
void splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount, FieldSplit& out);
FieldSplit splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount);

// The field of the caret line that owns caret column (caret position - lineStart): the first
// field j with fieldStarts[j] <= column <= fieldEnds[j] + delimiterLength, or -1 (overflow).
// A field thus owns the positions up to delimiterLength after its last byte.
int caretField(const CaretLineFields& caretLine, std::int64_t column, std::size_t delimiterLength);
