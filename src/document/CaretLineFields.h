// CaretLineFields: the record type and field bounds of the line holding the caret, as the last
// visualization pass saw it. Offsets are bytes from lineStart.
//
// Invariants: recordType -1 means the caret line was not classified in the last pass (or was
// not on screen); then lineStart and lineEnd are 0. Otherwise fieldStarts and fieldEnds have
// one entry per field label of the record type; a field the line does not reach keeps 0 and 0;
// an empty field has fieldEnds = fieldStarts - 1.
#pragma once

#include <cstdint>
#include <vector>

struct CaretLineFields {
    int recordType = -1;
    std::int64_t lineStart = 0;  // first position of the caret line
    std::int64_t lineEnd = 0;    // position of its end, before the end-of-line characters
    std::vector<std::int32_t> fieldStarts;
    std::vector<std::int32_t> fieldEnds;

    void reset() {
        recordType = -1;
        lineStart = 0;
        lineEnd = 0;
        fieldStarts.clear();
        fieldEnds.clear();
    }
};
