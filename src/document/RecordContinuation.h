// RecordContinuation: what a line that continues a quoted record takes over from the lines
// above it: the record's first line, its record type and the field open at the line's start.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"
#include "host/Editor.h"

struct RecordContinuation {
    Editor::Line firstLine = -1;   // the record's first line; -1: the line starts a record
    int recordType = -1;           // classified from the first line
    std::int64_t openField = -1;   // field open at the line's start (the field count or more: overflow)
};

// For a line whose state (quotes.stateAt) continues a record: its first line is classified
// and the record's lines are cut up to line to find the open field. Otherwise firstLine -1.
// When the first line goes on with a record above it (a line of a continuing record type,
// BAI2's 88), the record is that one: its type, and the first line cut as its next fields
// (lines longer than maxLineLength are unclassified there).
RecordContinuation continuationAt(const Editor& editor, QuoteCheckpoints& quotes, const LoadedFileType& table,
                                  Editor::Line line, Editor::Position maxLineLength);
