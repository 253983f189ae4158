/*
 * Looks for regular expression shapes that can make a backtracking engine try very many ways to
 * match, and describes the first one found, or returns an empty string. One pass from left to
 * right keeps a stack of open groups; what is learned inside a group is judged at its closing
 * parenthesis together with the quantifier that follows, then handed to the enclosing group. Only
 * the check for overlapping branches parses parts of the pattern into trees.
 */
#include "editors/PatternRisk.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <vector>

#include "model/RegularSubsetParser.h"

namespace {

// A quantifier starting at pattern[i]: its length (0: none) and whether it repeats without
// bound (*, +, {n,}).
struct Quantifier {
    size_t length = 0;
    bool unbounded = false;
    bool repeats = false;  // more than once: *, +, {n,}, {n,m} with m >= 2
    bool counted = false;  // a {...} form
};

// Length 0 means that no quantifier starts here, which includes a brace that is not a complete
// count, such as "{,5}" or "{2x}".
Quantifier quantifierAt(std::string_view pattern, size_t i) {
    Quantifier q;
    if (i >= pattern.size()) return q;
    const char c = pattern[i];
    if (c == '*' || c == '+') {
        q = {1, true, true, false};
    } else if (c == '?') {
        q = {1, false, false, false};
    } else if (c == '{') {
        size_t j = i + 1;
        size_t digits = 0;
        long upper = 0;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
            // The cap keeps a long run of digits from overflowing; only whether the bound reaches
            // 2 matters later.
            upper = std::min(upper * 10 + (pattern[j] - '0'), 1'000'000L);
            ++j, ++digits;
        }
        if (digits == 0) return q;
        bool open = false;  // {n,}
        if (j < pattern.size() && pattern[j] == ',') {
            const size_t k = ++j;
            // After a comma the second number decides: "{1,3}" repeats with upper 3, "{0,1}" does
            // not, and "{2,}" has no second digits and so is open.
            upper = 0;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
                upper = std::min(upper * 10 + (pattern[j] - '0'), 1'000'000L);
                ++j;
            }
            open = j == k;
        }
        if (j >= pattern.size() || pattern[j] != '}') return q;
        q.length = j + 1 - i;
        q.unbounded = open;
        q.repeats = open || upper >= 2;
        q.counted = true;
    }
    if (q.length > 0 && i + q.length < pattern.size() && pattern[i + q.length] == '?') ++q.length;  // lazy
    return q;
}

// Past a character class starting at pattern[i] == '['.
size_t skipClass(std::string_view pattern, size_t i) {
    size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '^') ++j;
    // A "]" directly after "[" or "[^" is a member of the class, not its end.
    if (j < pattern.size() && pattern[j] == ']') ++j;
    while (j < pattern.size() && pattern[j] != ']') j += pattern[j] == '\\' ? 2 : 1;
    // For an unclosed class this lies past the end of the pattern; the caller's loop and
    // quantifierAt both check the bound.
    return j + 1;
}

struct Group {
    size_t start = 0;           // offset of "("
    bool innerUnbounded = false;  // an unbounded quantifier somewhere inside
    bool dotStar = false;         // a ".*" or ".+", lazy or greedy, somewhere inside
    std::vector<size_t> bars;     // offsets of the "|" directly inside
};

// The bytes a text matching tree can start with; nullable tells whether it matches the empty
// text too.
std::bitset<256> firstBytes(const RegexTree& tree, bool& nullable) {
    std::bitset<256> bytes;
    nullable = false;
    switch (tree.kind) {
    case RegexTree::Kind::Bytes:
        return tree.bytes;
    case RegexTree::Kind::LineBegin:
    case RegexTree::Kind::LineEnd:
        nullable = true;
        return bytes;
    case RegexTree::Kind::Sequence:
        // Children add their first bytes up to and including the first one that cannot be empty:
        // a*b can start with a or b, and is not nullable because of b.
        nullable = true;
        for (const RegexTree& child : tree.children) {
            bool childNullable = false;
            bytes |= firstBytes(child, childNullable);
            if (!childNullable) {
                nullable = false;
                break;
            }
        }
        return bytes;
    case RegexTree::Kind::Alternation:
        for (const RegexTree& child : tree.children) {
            bool childNullable = false;
            bytes |= firstBytes(child, childNullable);
            nullable = nullable || childNullable;
        }
        return bytes;
    case RegexTree::Kind::Repeat:
        bytes = firstBytes(tree.children.front(), nullable);
        // A minimum of 0 lets the repetition match nothing, even when its child cannot.
        nullable = nullable || tree.min == 0;
        return bytes;
    }
    return bytes;
}

// True when two branches of the group's alternation can start with the same byte, as a and aa
// in (a|aa): repeated, the engine tries every way of cutting the text into branches. Branches
// outside the regular subset are not judged.
bool branchesOverlap(std::string_view pattern, const Group& group, size_t close) {
    // For (a|aa) the first branch puts a into seen, and the second starts with a as well, so the
    // two overlap.
    size_t from = group.start + 1;
    if (pattern.substr(from, 2) == "?:") from += 2;
    std::bitset<256> seen;
    std::vector<size_t> ends = group.bars;
    ends.push_back(close);
    for (size_t end : ends) {
        const std::optional<RegexTree> branch = RegularSubsetParser::parse(pattern.substr(from, end - from));
        // Moved on before the skip below, so that a branch that does not parse leaves the next
        // one's start right.
        from = end + 1;
        if (!branch) continue;
        bool nullable = false;
        const std::bitset<256> first = firstBytes(*branch, nullable);
        if ((seen & first).any()) return true;
        seen |= first;
    }
    return false;
}

}  // namespace

// In "(a+)+" the inner "+" marks the open group as innerUnbounded; at ")" the outer "+" is
// unbounded too, and the whole "(a+)+" is reported.
std::string patternRisk(std::string_view pattern) {
    std::vector<Group> groups;
    std::string_view previous;  // the last unboundedly repeated group with its quantifier
    size_t previousEnd = std::string_view::npos;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t next = i + 1;
        if (c == '\\') {
            // The escaped character is stepped over, so "\(" opens no group and "\." does not
            // count as a dot.
            next = i + 2;
        } else if (c == '[') {
            next = skipClass(pattern, i);
        } else if (c == '(') {
            groups.emplace_back();
            groups.back().start = i;
            i = next;
            // Skips the quantifier lookup below, which would take the "?" of "(?:" for a
            // quantifier.
            continue;
        } else if (c == '|' && !groups.empty()) {
            groups.back().bars.push_back(i);
        } else if (c == ')' && !groups.empty()) {
            // Copied, because pop_back destroys the element.
            const Group group = groups.back();
            groups.pop_back();
            const Quantifier q = quantifierAt(pattern, i + 1);
            const std::string_view whole = pattern.substr(group.start, i + 1 + q.length - group.start);
            if (q.unbounded && group.innerUnbounded)
                return "nested quantifiers in " + std::string(whole) +
                       " (a repeated group holding an unbounded repetition)";
            if (q.repeats && !group.bars.empty() && branchesOverlap(pattern, group, i))
                return "alternation with overlapping branches inside the repetition " + std::string(whole);
            // An unbounded count such as "{2,}" has already returned above, since ".*" also sets
            // innerUnbounded; this catches bounded ones such as "(.*,){5}".
            if (q.counted && q.repeats && group.dotStar)
                return "a .* inside the counted repetition " + std::string(whole) +
                       " (each repetition may end anywhere)";
            if (q.unbounded) {
                // Both the position and the text must match: in "(a)+(a)+" the first group ends at
                // offset 4, where the second starts with the same text and quantifier.
                if (previousEnd == group.start && whole == previous)
                    return "the repeated group " + std::string(whole) + " follows itself";
                previous = whole;
                previousEnd = group.start + whole.size();
            }
            // Passing the mark outward finds deeper nesting: in "((a+)b)+" the inner group has no
            // quantifier of its own, but its "a+" still counts against the outer "+".
            if (!groups.empty() && (q.unbounded || group.innerUnbounded)) groups.back().innerUnbounded = true;
            if (!groups.empty() && group.dotStar) groups.back().dotStar = true;
            next = i + 1 + q.length;
            i = next;
            continue;
        }
        // next is already past the whole escape or class, so the quantifier found belongs to that
        // item. Outside any group it is only skipped, so "a+b+" reports nothing.
        const Quantifier q = quantifierAt(pattern, next);
        if (q.unbounded && !groups.empty()) groups.back().innerUnbounded = true;
        if (c == '.' && q.unbounded && !groups.empty()) groups.back().dotStar = true;
        i = next + q.length;
    }
    return {};
}

