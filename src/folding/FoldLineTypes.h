// FoldLineTypes: the record types that the fold-level pass gave the lines that open or may end
// a fold block (the lines of a block's header or end record type), kept so that what reads the
// blocks back after the pass asks them here instead of classifying those lines again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Editor.h"

class FoldLineTypes {
public:
    // Lines are added in ascending order, each at most once.
    void add(Editor::Line line, int recordType);
    void clear() { entries_.clear(); }

    // Reads the types of lines asked in ascending order in one walk over the kept ones.
    class Reader {
    public:
        explicit Reader(const FoldLineTypes& types) : types_(types) {}
        // The record-type index the pass gave line, or -1 when it kept none (the line opens
        // and ends no block, or the pass did not classify it).
        int typeOf(Editor::Line line);

    private:
        const FoldLineTypes& types_;
        std::size_t next_ = 0;
    };

private:
    struct Entry {
        Editor::Line line;
        std::int32_t recordType;
    };
    std::vector<Entry> entries_;
};
