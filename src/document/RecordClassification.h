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

// How a line's fields are quoted: the file type's quote character (0: none) and, on a line
// that continues a record, the field that is open in a quote at the line's start.
struct QuoteRule {
    char quote = 0;
    std::int64_t openField = -1;  // -1: the line starts a record
};

struct FieldSplit {
    std::vector<FieldSpan> fields;  // at most fieldCount entries
    // The first field the line holds: the open field of a continuation line, else 0. The
    // entries before it stand for fields on earlier lines (start 0, end -1).
    std::size_t firstField = 0;
    // The line ends inside a quoted field: openField is that field, the last entry of fields,
    // or fieldCount when a quote opened in the overflow runs on. -1 when the line ends outside.
    std::int64_t openField = -1;
    bool endsInQuote() const { return openField >= 0; }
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
// With a quote character, a field that begins with it runs to its closing quote (delimiters
// inside do not cut) and on to the next delimiter; one still open at the line's end runs to
// the end (endsInQuote). Positions stay byte offsets in text, quotes included.
void splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount, FieldSplit& out,
                 const QuoteRule& rule = {});
FieldSplit splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount,
                       const QuoteRule& rule = {});

// The part of a line that is cut into fields: without the file type's record end (recordEnd,
// e.g. BAI2's "/") when the line ends in it; the whole line otherwise.
std::string_view withoutRecordEnd(std::string_view text, std::string_view recordEnd);

// For a record type whose last field runs to the end of the line: the overflow (the text after
// the last defined field, delimiters and all) becomes part of that field, so the line has none.
// A quote opened in the overflow is then open in the last field.
void extendLastField(FieldSplit& split, std::size_t fieldCount, std::size_t textSize);

// The field of the caret line that owns caret column (caret position - lineStart): the first
// field j with fieldStarts[j] <= column <= fieldEnds[j] + delimiterLength, or -1 (overflow).
// A field thus owns the positions up to delimiterLength after its last byte. Fields before
// the caret line's firstField (on earlier lines of its record) own no column.
int caretField(const CaretLineFields& caretLine, std::int64_t column, std::size_t delimiterLength);
