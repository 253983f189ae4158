/*
 * Turns regex trees into automaton nodes from back to front: each emit call gets the node to
 * continue at and returns the entry of what it built, so a pattern starts from its Match node and
 * ends with its entry. All patterns share one node vector and one pool of byte sets. Nodes refer
 * to each other by index, which stays valid while the vector grows.
 */
#include "model/ByteNfa.h"

#include <algorithm>

void ByteNfa::add(const RegexTree& tree, int pattern) {
    currentPattern_ = pattern;
    patternStarts_.emplace_back(pattern, static_cast<std::int32_t>(nodes_.size()));
    const std::int32_t match = node(Kind::Match, -1);
    entries_.push_back(emit(tree, match));
}

std::int32_t ByteNfa::firstNodeFrom(int pattern) const {
    // The binary search relies on patterns being added in ascending order. With patterns 2 and 5
    // added, asking for 3 gives the first node of 5.
    auto it = std::lower_bound(patternStarts_.begin(), patternStarts_.end(), pattern,
                               [](const std::pair<int, std::int32_t>& start, int p) { return start.first < p; });
    return it == patternStarts_.end() ? static_cast<std::int32_t>(nodes_.size()) : it->second;
}

std::int32_t ByteNfa::node(Kind kind, std::int32_t out, std::int32_t out2) {
    Node n;
    n.kind = kind;
    n.out = out;
    n.out2 = out2;
    n.pattern = currentPattern_;
    nodes_.push_back(n);
    return static_cast<std::int32_t>(nodes_.size() - 1);
}

std::int32_t ByteNfa::byteSet(const std::bitset<256>& bytes) {
    // Equal sets share one index, so a repeated body adds nodes but no new sets.
    auto [it, added] = byteSetIndex_.try_emplace(bytes, static_cast<std::int32_t>(byteSets_.size()));
    if (added) byteSets_.push_back(bytes);
    return it->second;
}

// The node that matches tree and then continues at next.
std::int32_t ByteNfa::emit(const RegexTree& tree, std::int32_t next) {
    switch (tree.kind) {
    case RegexTree::Kind::Bytes: {
        const std::int32_t set = byteSet(tree.bytes);
        const std::int32_t n = node(Kind::Bytes, next);
        nodes_[static_cast<std::size_t>(n)].bytes = set;
        return n;
    }
    case RegexTree::Kind::LineBegin:
        return node(Kind::LineBegin, next);
    case RegexTree::Kind::LineEnd:
        return node(Kind::LineEnd, next);
    case RegexTree::Kind::Sequence: {
        std::int32_t entry = next;
        for (auto it = tree.children.rbegin(); it != tree.children.rend(); ++it) entry = emit(*it, entry);
        return entry;
    }
    case RegexTree::Kind::Alternation: {
        // Needs at least one child. For a|b|c this builds Split(a, Split(b, c)), every branch
        // continuing at next.
        std::int32_t entry = emit(tree.children.back(), next);
        for (std::size_t i = tree.children.size() - 1; i-- > 0;) {
            const std::int32_t branch = emit(tree.children[i], next);
            entry = node(Kind::Split, branch, entry);
        }
        return entry;
    }
    case RegexTree::Kind::Repeat:
        return emitRepeat(tree, next);
    }
    return next;
}

std::int32_t ByteNfa::emitRepeat(const RegexTree& tree, std::int32_t next) {
    const RegexTree& body = tree.children.front();
    std::int32_t entry = next;
    if (tree.max < 0) {
        // A loop: the split enters the body, which comes back to it, or leaves.
        const std::int32_t loop = node(Kind::Split, -1, next);
        // The split exists first because the body must lead back to its number. emit may
        // reallocate nodes_; since C++17 the right side is evaluated before nodes_ is indexed, so
        // the reference is fresh.
        nodes_[static_cast<std::size_t>(loop)].out = emit(body, loop);
        entry = loop;
    } else {
        // max - min optional copies, each of which may leave for next.
        for (int i = tree.min; i < tree.max; ++i) entry = node(Kind::Split, emit(body, entry), next);
    }
    // The required copies go in front: a{2,4} becomes a, a, then two nested optional copies.
    for (int i = 0; i < tree.min; ++i) entry = emit(body, entry);
    return entry;
}
