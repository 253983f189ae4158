// RegexTree: the syntax tree of a regular expression of the regular subset (no back-references,
// no look-around), over bytes. RegularSubsetParser builds it; ByteNfa turns it into an automaton.
#pragma once

#include <bitset>
#include <vector>

struct RegexTree {
    enum class Kind {
        Bytes,        // one byte of the set `bytes`
        LineBegin,    // "^": only at the start of the text
        LineEnd,      // "$": only at the end of the text
        Sequence,     // children one after the other (none: the empty text)
        Alternation,  // one of the children, at least two
        Repeat,       // children[0] between min and max times (max -1: without bound)
    };

    Kind kind = Kind::Sequence;
    std::bitset<256> bytes;
    std::vector<RegexTree> children;
    int min = 0;
    int max = -1;
};
