#include "editors/PatternRisk.h"

#include <cctype>
#include <vector>

namespace {

// A quantifier starting at pattern[i]: its length (0: none) and whether it repeats without
// bound (*, +, {n,}).
struct Quantifier {
    size_t length = 0;
    bool unbounded = false;
};

Quantifier quantifierAt(std::string_view pattern, size_t i) {
    Quantifier q;
    if (i >= pattern.size()) return q;
    const char c = pattern[i];
    if (c == '*' || c == '+') {
        q = {1, true};
    } else if (c == '?') {
        q = {1, false};
    } else if (c == '{') {
        size_t j = i + 1;
        size_t digits = 0;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j, ++digits;
        if (digits == 0) return q;
        bool open = false;  // {n,}
        if (j < pattern.size() && pattern[j] == ',') {
            const size_t k = ++j;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
            open = j == k;
        }
        if (j >= pattern.size() || pattern[j] != '}') return q;
        q.length = j + 1 - i;
        q.unbounded = open;
    }
    if (q.length > 0 && i + q.length < pattern.size() && pattern[i + q.length] == '?') ++q.length;  // lazy
    return q;
}

// Past a character class starting at pattern[i] == '['.
size_t skipClass(std::string_view pattern, size_t i) {
    size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '^') ++j;
    if (j < pattern.size() && pattern[j] == ']') ++j;
    while (j < pattern.size() && pattern[j] != ']') j += pattern[j] == '\\' ? 2 : 1;
    return j + 1;
}

struct Group {
    size_t start = 0;           // offset of "("
    bool innerUnbounded = false;  // an unbounded quantifier somewhere inside
};

}  // namespace

std::string patternRisk(std::string_view pattern) {
    std::vector<Group> groups;
    std::string_view previous;  // the last unboundedly repeated group with its quantifier
    size_t previousEnd = std::string_view::npos;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t next = i + 1;
        if (c == '\\') {
            next = i + 2;
        } else if (c == '[') {
            next = skipClass(pattern, i);
        } else if (c == '(') {
            groups.push_back({i, false});
            i = next;
            continue;
        } else if (c == ')' && !groups.empty()) {
            const Group group = groups.back();
            groups.pop_back();
            const Quantifier q = quantifierAt(pattern, i + 1);
            const std::string_view whole = pattern.substr(group.start, i + 1 + q.length - group.start);
            if (q.unbounded && group.innerUnbounded)
                return "nested quantifiers in " + std::string(whole) +
                       " (a repeated group holding an unbounded repetition)";
            if (q.unbounded) {
                if (previousEnd == group.start && whole == previous)
                    return "the repeated group " + std::string(whole) + " follows itself";
                previous = whole;
                previousEnd = group.start + whole.size();
            }
            if (!groups.empty() && (q.unbounded || group.innerUnbounded)) groups.back().innerUnbounded = true;
            next = i + 1 + q.length;
            i = next;
            continue;
        }
        const Quantifier q = quantifierAt(pattern, next);
        if (q.unbounded && !groups.empty()) groups.back().innerUnbounded = true;
        i = next + q.length;
    }
    return {};
}

