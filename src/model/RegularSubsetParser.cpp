/*
 * Turns a pattern into a RegexTree by recursive descent: alternation reads sequences, a sequence
 * reads quantified atoms, and a group calls alternation again. The reading functions share one
 * position in the pattern, which moves forward except where sequence sets it back to the start of
 * an item it could not read. parse accepts a tree when the whole pattern was consumed and its
 * expanded size is within the limit. leadingPart instead keeps the items before the first
 * unreadable one and drops further items from the end until the size fits.
 */
#include "model/RegularSubsetParser.h"

#include <algorithm>
#include <cstddef>

#include <boost/regex.hpp>

namespace {

using ByteSet = std::bitset<256>;

// The bytes of "\d", "\s" and "\w" as the engine's character traits on this platform see them.
struct ClassEscapes {
    ByteSet digit, space, word;
};

// The tables are filled on the first call and shared afterwards; initialization of a
// function-local static is thread-safe.
const ClassEscapes& classEscapes() {
    static const ClassEscapes escapes = [] {
        ClassEscapes result;
        const boost::regex_traits<char> traits;
        // lookup_classname takes a range of characters, so the one-letter name is passed with
        // &name + 1 as its end.
        auto classOf = [&traits](char name) { return traits.lookup_classname(&name, &name + 1); };
        const auto digit = classOf('d');
        const auto space = classOf('s');
        const auto word = classOf('w');
        for (int b = 0; b < 256; ++b) {
            // Where char is signed, c is negative from 128 on, so the tables are indexed by b and
            // not by c.
            const char c = static_cast<char>(b);
            result.digit[static_cast<std::size_t>(b)] = traits.isctype(c, digit);
            result.space[static_cast<std::size_t>(b)] = traits.isctype(c, space);
            result.word[static_cast<std::size_t>(b)] = traits.isctype(c, word);
        }
        return result;
    }();
    return escapes;
}

bool isAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Punctuation that a backslash makes literal. The quote and the back-quote are the engine's
// buffer anchors; a space or a byte beyond ASCII is left to the engine.
bool isEscapablePunctuation(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Letters and digits are refused because after a backslash they can name a class, a control
    // byte or a construct outside the subset; escape picks out the ones it knows before it asks
    // here.
    return u > 0x20 && u < 0x7F && !isAsciiLetterOrDigit(c) && c != '\'' && c != '`';
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other byte, which callers
// test by sign.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

RegexTree bytesNode(const ByteSet& bytes) {
    RegexTree node;
    node.kind = RegexTree::Kind::Bytes;
    node.bytes = bytes;
    return node;
}

RegexTree byteNode(unsigned char byte) {
    ByteSet bytes;
    bytes.set(byte);
    return bytesNode(bytes);
}

// Byte positions the tree expands to, saturated well above any limit.
long long expandedSize(const RegexTree& tree) {
    // Sizes stay near 2^40 and a repeat makes at most 100,001 copies (see number), so the product
    // in the Repeat case stays below 2^57 and cannot overflow.
    constexpr long long kCap = 1LL << 40;
    long long size = 0;
    switch (tree.kind) {
    case RegexTree::Kind::Bytes:
    case RegexTree::Kind::LineBegin:
    case RegexTree::Kind::LineEnd:
        return 1;
    case RegexTree::Kind::Sequence:
    case RegexTree::Kind::Alternation:
        for (const RegexTree& child : tree.children) size = std::min(kCap, size + expandedSize(child));
        // The extra one counts the node itself, so even an empty sequence has a size and repeating
        // it adds to the total.
        return size + 1;
    case RegexTree::Kind::Repeat: {
        // An unbounded repeat counts its required copies plus one for the loop. "a{2,5}" gives 5 *
        // (1 + 1) = 10, "a{3,}" gives 4 * 2 = 8, and "a{0}" still counts one copy, 2.
        const long long copies = tree.max < 0 ? tree.min + 1LL : std::max(1, tree.max);
        return std::min(kCap, copies * (expandedSize(tree.children.front()) + 1));
    }
    }
    return kCap;
}

// One pass over the pattern; every reading function answers false when the text at the
// reading position lies outside the subset.
class Reader {
public:
    explicit Reader(std::string_view pattern) : pattern_(pattern) {}

    bool atEnd() const { return i_ >= pattern_.size(); }

    // Reads branches up to a ")" or the end and leaves the ")" for the caller to judge. A single
    // branch is handed over as its plain sequence, so an Alternation node has at least two
    // children; in "a|" the second one is an empty sequence.
    bool alternation(RegexTree& out) {
        RegexTree first;
        if (!sequence(first)) return false;
        if (atEnd() || pattern_[i_] != '|') {
            out = std::move(first);
            return true;
        }
        out = RegexTree{};
        out.kind = RegexTree::Kind::Alternation;
        out.children.push_back(std::move(first));
        while (!atEnd() && pattern_[i_] == '|') {
            ++i_;
            RegexTree next;
            if (!sequence(next)) return false;
            out.children.push_back(std::move(next));
        }
        return true;
    }

    // Items up to "|", ")" or the end. With stopEarly the items read before one outside the
    // subset are kept and true is answered.
    bool sequence(RegexTree& out, bool stopEarly = false) {
        out = RegexTree{};
        out.kind = RegexTree::Kind::Sequence;
        while (!atEnd() && pattern_[i_] != '|' && pattern_[i_] != ')') {
            const std::size_t start = i_;
            RegexTree item;
            if (!quantifiedAtom(item)) {
                // A failed item may already have moved i_, so it goes back to where the item
                // began. The item includes its quantifier: in "ab*+" the possessive mark makes all
                // of "b*+" fail, and with stopEarly only "a" is kept.
                i_ = start;
                return stopEarly;
            }
            out.children.push_back(std::move(item));
        }
        return true;
    }

private:
    bool quantifiedAtom(RegexTree& out) {
        RegexTree atomTree;
        if (!atom(atomTree)) return false;
        if (atEnd() || !isQuantifierStart(pattern_[i_])) {
            out = std::move(atomTree);
            return true;
        }
        // A repeated anchor such as "^*" is left to the engine.
        if (atomTree.kind == RegexTree::Kind::LineBegin || atomTree.kind == RegexTree::Kind::LineEnd) return false;
        int min = 0, max = -1;
        if (!quantifier(min, max)) return false;
        if (!atEnd() && pattern_[i_] == '?') ++i_;  // lazy: the same texts match
        if (!atEnd() && isQuantifierStart(pattern_[i_])) return false;  // possessive or doubled
        out = RegexTree{};
        out.kind = RegexTree::Kind::Repeat;
        out.min = min;
        out.max = max;
        out.children.push_back(std::move(atomTree));
        return true;
    }

    static bool isQuantifierStart(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

    // Expects i_ on a character that isQuantifierStart accepts. "{3}" gives 3 and 3, "{3,}" gives
    // 3 and -1, "{3,5}" gives 3 and 5. "{,3}" fails because number needs a digit, and "{5,3}"
    // fails the last comparison.
    bool quantifier(int& min, int& max) {
        const char c = pattern_[i_++];
        if (c == '*') return min = 0, max = -1, true;
        if (c == '+') return min = 1, max = -1, true;
        if (c == '?') return min = 0, max = 1, true;
        if (!number(min)) return false;
        max = min;
        if (!atEnd() && pattern_[i_] == ',') {
            ++i_;
            max = -1;
            if (!atEnd() && pattern_[i_] != '}' && !number(max)) return false;
        }
        if (atEnd() || pattern_[i_] != '}') return false;
        ++i_;
        return max < 0 || min <= max;
    }

    // Reads at least one digit. The limit is tested after each digit, so value reaches at most
    // 1,000,009 before the function gives up and cannot overflow an int.
    bool number(int& value) {
        constexpr int kLargest = 100'000;
        const std::size_t start = i_;
        value = 0;
        while (!atEnd() && pattern_[i_] >= '0' && pattern_[i_] <= '9') {
            value = value * 10 + (pattern_[i_] - '0');
            if (value > kLargest) return false;
            ++i_;
        }
        return i_ > start;
    }

    // Needs a byte at i_. The loop in sequence guarantees that, and it also stops at "|" and ")",
    // so neither of them arrives here as a literal.
    bool atom(RegexTree& out) {
        const char c = pattern_[i_];
        switch (c) {
        case '(':
            return group(out);
        case '[':
            return bracket(out);
        case '.':
            ++i_;
            out = bytesNode(ByteSet().set());
            return true;
        case '^':
        case '$':
            ++i_;
            out = RegexTree{};
            out.kind = c == '^' ? RegexTree::Kind::LineBegin : RegexTree::Kind::LineEnd;
            return true;
        case '\\': {
            ByteSet bytes;
            bool isClass = false;
            bool negated = false;
            if (!escape(bytes, isClass, negated)) return false;
            // escape reports "\D" as the digits plus a flag, so the complement is taken here;
            // bracket needs the class itself and joins it differently.
            out = bytesNode(negated ? ~bytes : bytes);
            return true;
        }
        case '*':
        case '+':
        case '?':
        case '{':
        case '}':
        case ']':
            // A quantifier with nothing before it and a lone closing bracket or brace are not read
            // as literals.
            return false;
        default:
            // Each byte becomes its own node, so a multi-byte UTF-8 character is a run of nodes
            // and a quantifier after it repeats only its last byte.
            ++i_;
            out = byteNode(static_cast<unsigned char>(c));
            return true;
        }
    }

    bool group(RegexTree& out) {
        if (pattern_.substr(i_, 4) == "(?!)") {  // looks ahead for nothing: never holds
            i_ += 4;
            // A Bytes node with an empty set has no byte that satisfies it, which expresses
            // "matches nothing" without a separate kind of node.
            out = bytesNode(ByteSet());
            return atEnd() || !isQuantifierStart(pattern_[i_]);
        }
        ++i_;
        if (!atEnd() && pattern_[i_] == '?') {
            // After "(?" only ":" is accepted, so look-around, named groups and inline options end
            // here.
            if (i_ + 1 >= pattern_.size() || pattern_[i_ + 1] != ':') return false;
            i_ += 2;
        }
        // Both group forms yield the inner tree itself; the tree does not record captures.
        if (!alternation(out)) return false;
        if (atEnd() || pattern_[i_] != ')') return false;
        ++i_;
        return true;
    }

    // A backslash escape at i_, outside or inside a bracket expression: the bytes it stands for,
    // whether it is a class ("\d" ...) rather than one byte, and whether the class is negated
    // ("\D" ...: bytes then holds the class itself, "\d").
    bool escape(ByteSet& bytes, bool& isClass, bool& negated) {
        // A backslash as the last byte escapes nothing and is refused.
        if (i_ + 1 >= pattern_.size()) return false;
        const char c = pattern_[i_ + 1];
        i_ += 2;
        isClass = true;
        negated = c == 'D' || c == 'S' || c == 'W';
        const ClassEscapes& classes = classEscapes();
        switch (c) {
        case 'd': case 'D': bytes = classes.digit; return true;
        case 's': case 'S': bytes = classes.space; return true;
        case 'w': case 'W': bytes = classes.word; return true;
        default: break;
        }
        isClass = false;
        negated = false;
        unsigned char byte = 0;
        switch (c) {
        case 't': byte = '\t'; break;
        case 'n': byte = '\n'; break;
        case 'v': byte = '\v'; break;
        case 'f': byte = '\f'; break;
        case 'r': byte = '\r'; break;
        case 'x': {
            // i_ is on the first digit here and two are required: "\x41" gives 4 * 16 + 1 = 65,
            // the byte "A".
            if (i_ + 1 >= pattern_.size()) return false;
            const int high = hexDigit(pattern_[i_]);
            const int low = hexDigit(pattern_[i_ + 1]);
            if (high < 0 || low < 0) return false;
            i_ += 2;
            byte = static_cast<unsigned char>(high * 16 + low);
            break;
        }
        default:
            if (!isEscapablePunctuation(c)) return false;
            byte = static_cast<unsigned char>(c);
        }
        bytes.reset();
        bytes.set(byte);
        return true;
    }

    // "[:", "[." and "[=" open the engine's named classes and collating elements.
    bool atNamedClass() const {
        return i_ + 1 < pattern_.size() && pattern_[i_] == '[' &&
               (pattern_[i_ + 1] == ':' || pattern_[i_ + 1] == '.' || pattern_[i_ + 1] == '=');
    }

    // One member of a bracket expression: a byte or, for a class escape, a set (for a negated
    // one, the class it negates).
    bool member(ByteSet& bytes, bool& isClass, bool& negated) {
        // Expects a byte at i_; bracket has tested that before both of its calls.
        if (atNamedClass()) return false;
        if (pattern_[i_] == '\\') return escape(bytes, isClass, negated);
        isClass = false;
        negated = false;
        bytes.reset();
        bytes.set(static_cast<unsigned char>(pattern_[i_++]));
        return true;
    }

    // For the ends of a range, which hold exactly one byte once class escapes are ruled out.
    static unsigned char onlyByte(const ByteSet& bytes) {
        for (std::size_t b = 0; b < 256; ++b)
            if (bytes[b]) return static_cast<unsigned char>(b);
        return 0;
    }

    // The engine joins the negated class escapes of a bracket expression into one class and
    // takes the bytes outside all of them: [\D\W] is neither a digit nor a word byte.
    bool bracket(RegexTree& out) {
        ++i_;
        const bool negatedBracket = !atEnd() && pattern_[i_] == '^';
        if (negatedBracket) ++i_;
        ByteSet set;
        ByteSet negatedClasses;
        bool anyNegatedClass = false;
        bool first = true;
        // A "]" in first place, also after "^", is a member and not the end: "[]a]" holds "]" and
        // "a".
        while (!atEnd() && (first || pattern_[i_] != ']')) {
            first = false;
            ByteSet low;
            bool lowIsClass = false;
            bool lowNegated = false;
            if (!member(low, lowIsClass, lowNegated)) return false;
            // A "-" right before the closing "]" is a plain byte, so "[a-]" holds "a" and "-".
            const bool range = i_ + 1 < pattern_.size() && pattern_[i_] == '-' && pattern_[i_ + 1] != ']';
            if (!range) {
                if (lowNegated) {
                    negatedClasses |= low;
                    anyNegatedClass = true;
                } else {
                    set |= low;
                }
                continue;
            }
            ++i_;
            ByteSet high;
            bool highIsClass = false;
            bool highNegated = false;
            // A class cannot be either end of a range: "[\d-z]" is refused.
            if (lowIsClass || !member(high, highIsClass, highNegated) || highIsClass) return false;
            const unsigned char from = onlyByte(low);
            const unsigned char to = onlyByte(high);
            if (from > to) return false;
            // The counter is wider than a byte: an unsigned char would wrap from 255 to 0 and
            // never end a range up to 0xFF.
            for (unsigned b = from; b <= to; ++b) set.set(b);
        }
        if (atEnd()) return false;
        ++i_;
        // Without the flag, the complement of the empty negatedClasses would add every byte to a
        // plain "[a]". In "[^\D]" set becomes all non-digits here, and the next line turns it back
        // into the digits.
        if (anyNegatedClass) set |= ~negatedClasses;
        out = bytesNode(negatedBracket ? ~set : set);
        return true;
    }

    // A view, so the caller's pattern must outlive the reader.
    std::string_view pattern_;
    std::size_t i_ = 0;
};

// True when the pattern has a "|" outside every group and bracket expression.
bool hasTopLevelAlternation(std::string_view pattern) {
    // Scans the text instead of using Reader, because the pattern may contain constructs that
    // Reader refuses.
    int depth = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            // Skips the bracket expression so that the "|" in "[|]" does not count. A leading "]"
            // is a member here as in bracket, and a backslash takes the next byte with it. i ends
            // on the closing "]", which the loop then passes.
            std::size_t k = i + 1;
            if (k < pattern.size() && pattern[k] == '^') ++k;
            if (k < pattern.size() && pattern[k] == ']') ++k;
            while (k < pattern.size() && pattern[k] != ']') k += pattern[k] == '\\' ? 2 : 1;
            i = k;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == '|' && depth <= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<RegexTree> RegularSubsetParser::parse(std::string_view pattern) {
    Reader reader(pattern);
    RegexTree tree;
    // alternation also succeeds when it stops at a ")" that closes nothing, so "a)" is refused by
    // the atEnd test.
    if (!reader.alternation(tree) || !reader.atEnd()) return std::nullopt;
    // Nested counts multiply: "(a{100}){200}" has a size of 40,401 and is refused, although
    // neither count is large by itself.
    if (expandedSize(tree) > kMaxExpandedSize) return std::nullopt;
    return tree;
}

RegexTree RegularSubsetParser::leadingPart(std::string_view pattern) {
    RegexTree tree;
    // With a top-level "|" no single branch has to begin every match: taking "abc" from "abc|x"
    // would reject the text "x".
    if (hasTopLevelAlternation(pattern)) return tree;
    Reader reader(pattern);
    // For "ab(?=c)d" this keeps "a" and "b". Dropping items from the end below is sound because a
    // shorter beginning still begins every match; it only rejects fewer texts.
    reader.sequence(tree, true);
    while (!tree.children.empty() && expandedSize(tree) > kMaxExpandedSize) tree.children.pop_back();
    return tree;
}
