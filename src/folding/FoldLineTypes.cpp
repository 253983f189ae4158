/*
 * Keeps entries in the order added and reads them through a cursor that never moves back, so lines
 * must be asked in ascending order.
 */
#include "folding/FoldLineTypes.h"

void FoldLineTypes::add(Editor::Line line, int recordType) { entries_.push_back({line, recordType}); }

int FoldLineTypes::Reader::typeOf(Editor::Line line) {
    const std::vector<Entry>& entries = types_.entries_;
    while (next_ < entries.size() && entries[next_].line < line) ++next_;
    return next_ < entries.size() && entries[next_].line == line ? entries[next_].recordType : -1;
}
