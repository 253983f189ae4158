/*
 * Works out once, at construction, which record type heads which block and which types end it, so
 * that closing blocks for a line needs no text search. Slot 0 of each table stays unset. The
 * blocks are held by reference and must outlive the stack.
 */
#include "folding/FoldBlockStack.h"

#include "model/FileTypes.h"

FoldBlockStack::FoldBlockStack(const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount)
    : blocks_(blocks),
      count_(recordTypeCount < 0 ? 0 : recordTypeCount),
      headerOf_(static_cast<std::size_t>(count_) + 1, -1),
      ends_(blocks.size() * (static_cast<std::size_t>(count_) + 1), false),
      endsSome_(static_cast<std::size_t>(count_) + 1, false) {
    std::vector<std::wstring> keys(static_cast<std::size_t>(count_) + 1);
    for (int t = 1; t <= count_; ++t) {
        const std::string key = FileTypes::recordTypeKey(t);
        keys[static_cast<std::size_t>(t)].assign(key.begin(), key.end());
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int r = blocks[b].recordTypeNumber;
        // The first block wins when two name the same record type; a number outside 1 to count_
        // heads nothing.
        if (r >= 1 && r <= count_ && headerOf_[static_cast<std::size_t>(r)] < 0)
            headerOf_[static_cast<std::size_t>(r)] = static_cast<int>(b);
        if (blocks[b].endRecordsText.empty()) continue;
        // Starts at 1 because keys[0] is empty, and an empty key would be found in every text.
        for (int t = 1; t <= count_; ++t) {
            const bool ends = blocks[b].endRecordsText.find(keys[static_cast<std::size_t>(t)]) != std::wstring::npos;
            ends_[index(b, t)] = ends;
            if (ends) endsSome_[static_cast<std::size_t>(t)] = true;
        }
    }
}

// With priorities 1, 2, 3 open (3 innermost) and a non-recursive header of priority 2, the blocks
// of 3 and 2 close and 1 stays, unless r is one of its end records.
int FoldBlockStack::closeForHeader(int q, int r) {
    const AppliedFoldBlock& header = blocks_[static_cast<std::size_t>(q)];
    int closed = 0;
    while (depth() > 0) {
        const AppliedFoldBlock& t = blocks_[static_cast<std::size_t>(top())];
        bool close = false;
        if (t.priority > header.priority) {
            close = true;
        } else if (t.priority == header.priority && !header.recursive) {
            close = true;
        } else {
            close = ends(top(), r);
        }
        if (!close) return closed;
        pop();
        ++closed;
        if (depth() > 0) {
            const AppliedFoldBlock& outer = blocks_[static_cast<std::size_t>(top())];
            // Checked only after a close: a recursive outer block that does not rank below the
            // header stays open, even if r would end it.
            if (outer.recursive && outer.priority <= header.priority) return closed;
        }
    }
    return closed;
}

bool FoldBlockStack::closeForRecord(int r) {
    if (depth() == 0 || !ends(top(), r)) return false;
    pop();
    return true;
}
