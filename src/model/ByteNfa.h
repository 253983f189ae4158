// ByteNfa: a Thompson automaton over bytes for several patterns at once, each pattern a
// RegexTree with its number (its priority: a lower number wins). The nodes of one pattern are
// numbered in one run, and the patterns in the order they were added, so that "every node of
// patterns from p on" is a range of node numbers. LazyDfa runs it.
#pragma once

#include <bitset>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/RegexTree.h"

class ByteNfa {
public:
    enum class Kind : std::uint8_t {
        Bytes,      // consumes one byte of set `bytes`, then goes to out
        Split,      // goes to out and to out2
        Empty,      // goes to out
        LineBegin,  // goes to out at the start of the text only
        LineEnd,    // goes to out at the end of the text only
        Match,      // pattern `pattern` matches here
    };

    struct Node {
        Kind kind = Kind::Empty;
        std::int32_t out = -1;
        std::int32_t out2 = -1;
        std::int32_t bytes = -1;  // index into byteSets() for Kind::Bytes
        std::int32_t pattern = 0;
    };

    // Adds pattern number `pattern`, which must be larger than every number added before.
    void add(const RegexTree& tree, int pattern);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<std::bitset<256>>& byteSets() const { return byteSets_; }
    // The entry node of each pattern added, in the order added.
    const std::vector<std::int32_t>& entries() const { return entries_; }
    // The first node number of pattern p and of every pattern after it (nodes().size() when
    // no node of pattern p or later exists).
    std::int32_t firstNodeFrom(int pattern) const;

private:
    std::int32_t node(Kind kind, std::int32_t out, std::int32_t out2 = -1);
    std::int32_t emit(const RegexTree& tree, std::int32_t next);
    std::int32_t emitRepeat(const RegexTree& tree, std::int32_t next);
    std::int32_t byteSet(const std::bitset<256>& bytes);

    std::vector<Node> nodes_;
    std::vector<std::bitset<256>> byteSets_;
    std::unordered_map<std::bitset<256>, std::int32_t> byteSetIndex_;
    std::vector<std::int32_t> entries_;
    std::vector<std::pair<int, std::int32_t>> patternStarts_;  // (pattern, its first node)
    int currentPattern_ = 0;
};
