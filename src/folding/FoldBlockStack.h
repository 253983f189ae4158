// FoldBlockStack: the blocks of a fold structure that are open at a line, as the fold-level
// pass opens and closes them, with the relations of blocks to record types precomputed so
// that the per-line work is table look-ups. Record types are numbered from 1 (index + 1);
// 0 stands for "no record type" and is never a header nor an end record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "folding/FoldStruct.h"

class FoldBlockStack {
public:
    FoldBlockStack(const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount);

    // The first block whose header is record type r, or -1.
    int header(int r) const { return r >= 1 && r <= count_ ? headerOf_[static_cast<std::size_t>(r)] : -1; }
    // Whether block's end-record text contains the key of record type r.
    bool ends(int block, int r) const {
        return r >= 1 && r <= count_ && ends_[index(static_cast<std::size_t>(block), r)];
    }

    // Whether record type r heads a block or is an end record of one.
    bool marksBlocks(int r) const {
        return r >= 1 && r <= count_ && (headerOf_[static_cast<std::size_t>(r)] >= 0 || endsSome_[static_cast<std::size_t>(r)]);
    }

    // The open blocks above the bottom (which is never closed).
    int depth() const { return static_cast<int>(stack_.size()); }
    int top() const { return stack_.back(); }
    // The open block at depth d (0: the outermost).
    int at(int d) const { return stack_[static_cast<std::size_t>(d)]; }
    void push(int block) { stack_.push_back(block); }
    void pop() { stack_.pop_back(); }

    // Closes the blocks that a line of header block q (record type r) ends, innermost first;
    // returns how many were closed.
    int closeForHeader(int q, int r);
    // A line of record type r that is no header: closes the innermost block when r is one of
    // its end records; returns whether it did.
    bool closeForRecord(int r);

private:
    std::size_t index(std::size_t block, int r) const {
        return block * (static_cast<std::size_t>(count_) + 1) + static_cast<std::size_t>(r);
    }

    const std::vector<AppliedFoldBlock>& blocks_;
    int count_;
    std::vector<int> headerOf_;
    std::vector<bool> ends_;
    std::vector<bool> endsSome_;  // by record type: an end record of some block
    std::vector<int> stack_;
};
