// ContinuedRecord: where a line stands in a record that goes on over lines of a record type that
// continues the previous record (BAI2's 88 after a 16). Such a line's first field is its record
// code; the fields after it are the record's next fields, numbered and labelled as the first
// line's record type numbers and labels them.
//
// A record's fields are counted on each of its lines without the file type's record end and
// without one delimiter that ends the line (it only separates, as in "03,…,040," before an 88).
// A line of a continuing record type goes on with the record of the line above when that line
// is the record's first line or a continuation of it, and at most kMaxContinuationLines follow
// one first line; any other such line (at the top, after an unclassified or empty line, or past
// the limit) is a record of its own.
//
// With quoted fields holding line breaks, a line that starts inside a quote belongs to the
// record of the lines above it and is never classified by its own text: it neither starts a
// record nor goes on with one as a continuation line. The record a continuation line goes on
// with is then the whole quoted record above it, its fields counted over all of its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/FieldValidator.h"
#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"
#include "document/RecordClassification.h"
#include "host/Editor.h"

struct ContinuedRecord {
    Editor::Line firstLine = -1;  // the record's first line; -1: no record to go on with
    int recordType = -1;          // the first line's record type
    std::size_t nextField = 0;    // the record's field that a continuation line's second field is
    int continuationLines = 0;    // lines that went on with the record so far

    // Whether a line of record type lineType, standing where this state holds, goes on with
    // the record.
    bool takes(const LoadedFileType& table, int lineType) const;
};

inline constexpr int kMaxContinuationLines = 1000;

// Some record type of the table continues the previous record.
bool hasContinuingRecordTypes(const LoadedFileType& table);

// The state for the line after line (its text without line end, classified as lineType), from
// the state at line: a new record, the record gone on with, or none.
ContinuedRecord continuedAfter(const ContinuedRecord& at, const LoadedFileType& table, std::string_view delimiter,
                               int lineType, std::string_view text, Editor::Line line);

// The state for the line after a line that starts inside a quoted field (text without line
// end, openField the field open at its start), from the state at that line: the record it
// belongs to goes on with the fields the line adds.
ContinuedRecord continuedAfterQuoted(const ContinuedRecord& at, const LoadedFileType& table,
                                     std::string_view delimiter, std::string_view text, std::int64_t openField);

// Where a line of record type lineType stands in its record for validation: at is the state at
// the line, after the state for the next line (continuedAfter), nextType the next line's record
// type (-1: none, no next line, or a next line inside a quote). A line inside a quote has
// lineType -1: it is no continuation line, though the record may go on after it.
RecordLine recordLineOf(const ContinuedRecord& at, const ContinuedRecord& after, const LoadedFileType& table,
                        int lineType, int nextType);

// The record type of line k, whose text (without line end) is left in text; -1 for an empty
// line, a line past the document's last or one longer than maxLineLength (text left empty).
int recordTypeOfLine(const Editor& editor, const LoadedFileType& table, Editor::Line k,
                     Editor::Position maxLineLength, std::string& text);

// The state at line, read from the lines above it (lines longer than maxLineLength with their
// line end are unclassified, as the viewer leaves them). With quotes (null: no quoting), the
// lines inside a quote are read as lines of their quoted record.
ContinuedRecord continuedRecordAt(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                                  Editor::Line line, Editor::Position maxLineLength,
                                  QuoteCheckpoints* quotes = nullptr);

// The record type a line following others is read with to tell whether the record above goes
// on with it: -1 for a line inside a quote (quotes may be null), else recordTypeOfLine.
int nextRecordTypeOfLine(const Editor& editor, const LoadedFileType& table, Editor::Line k,
                         Editor::Position maxLineLength, QuoteCheckpoints* quotes, std::string& text);

// The first line of the record that a line after line last could still go on with (a record
// with fewer than kMaxContinuationLines continuation lines, ending with line last); -1 when
// there is none.
Editor::Line openRecordStart(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                             Editor::Line last, Editor::Position maxLineLength, QuoteCheckpoints* quotes = nullptr);

// The line of the record that starts at line first whose fields hold the record's field: the
// last of its lines on which the record has reached field, first itself when no line goes on
// with the record. With quotes (null: no quoting), the lines inside a quote are lines of the record.
Editor::Line recordLineOfField(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                               Editor::Line first, std::size_t field, Editor::Position maxLineLength,
                               QuoteCheckpoints* quotes = nullptr);

// Cuts a continuation line (text without the record end) as part of a record of fieldCount
// fields whose field nextField its second field is: the entries before nextField stand for
// fields on earlier lines (firstField = nextField, at most fieldCount); fields after the last
// are overflow. Returns the length of the record code (the bytes before the first delimiter).
std::size_t splitContinuedLine(std::string_view text, std::string_view delimiter, std::size_t fieldCount,
                               std::size_t nextField, char quote, FieldSplit& out);

// How many of the record's fields a line (text without line end) adds, at most limit: a first
// line its fields without the record end and the trailing delimiter; a continuation line the
// same after its record code and the delimiter after it (none without a delimiter).
std::size_t fieldsAdded(std::string_view text, bool continuation, std::string_view delimiter,
                        std::string_view recordEnd, std::size_t limit, char quote);

// The text of a continuation line (without the record end) that holds its fields of the record:
// what follows the record code and its delimiter; false when the line holds no delimiter.
bool continuedFieldsText(std::string_view text, std::string_view delimiter, std::string_view& fields);
