// CaretLineFields: the record type and field bounds of the line holding the caret, as the last
// visualization pass saw it. Offsets are bytes from lineStart.
//
// Invariants: recordType -1 means the caret line was not classified in the last pass (or was
// not on screen); then lineStart and lineEnd are 0. Otherwise fieldStarts and fieldEnds have
// one entry per field label of the record type; a field the line does not reach keeps 0 and 0;
// an empty field has fieldEnds = fieldStarts - 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A data error of the caret line found by the pass: of one field, or of the line's field count.
struct CaretLineProblem {
    int field = -1;    // 0-based; -1 for the field count
    std::string text;  // "Invalid: does not match \d{8}", UTF-8
    bool operator==(const CaretLineProblem&) const = default;
};

struct CaretLineFields {
    int recordType = -1;
    std::int64_t lineStart = 0;  // first position of the caret line
    std::int64_t lineEnd = 0;    // position of its end, before the end-of-line characters
    std::vector<std::int32_t> fieldStarts;
    std::vector<std::int32_t> fieldEnds;
    // On a line that continues a quoted record: the first field the line holds (the fields
    // before it are on earlier lines and own no column) and the record's first line.
    int firstField = 0;
    std::int64_t continuedFrom = -1;  // document line, -1 when the line starts its record
    // On a line of a record type that continues the previous record (BAI2's 88): that record
    // type, whose record code (the codeLength bytes at the line's start) is no field of the
    // record; -1 on every other line.
    int continuationType = -1;
    std::int32_t codeLength = 0;
    // The line ends a quoted field that the line limit closed (a stray quote, most likely).
    bool quoteCapped = false;
    // The line's data errors, when the pass validated it.
    std::vector<CaretLineProblem> problems;

    void reset() {
        recordType = -1;
        lineStart = 0;
        lineEnd = 0;
        fieldStarts.clear();
        fieldEnds.clear();
        firstField = 0;
        continuedFrom = -1;
        continuationType = -1;
        codeLength = 0;
        quoteCapped = false;
        problems.clear();
    }
};
