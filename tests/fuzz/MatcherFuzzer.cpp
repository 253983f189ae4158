// The non-backtracking marker matcher against the expression engine. Input: one byte that
// chooses how the markers are made, then
// - even byte: the markers separated by TAB, LF, then the lines (LF-separated): arbitrary
//   patterns, so that every pattern the subset parser takes is checked;
// - odd byte: the markers are generated from the following bytes (up to 4, of the regular
//   subset: literals, bracket expressions, class escapes, ".", groups, alternation, every
//   quantifier, "^" and "$"), LF, then the lines, their bytes mapped mostly onto the bytes
//   the markers use so that matches are frequent.
// For every line: each marker answers as the engine (Regex::matchPrefix), the classifier of all
// markers answers the first marker that matches, and so does an automaton with a tiny cache
// that is emptied all the time. Lines the engine gives up on are not compared.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "document/RecordClassification.h"
#include "model/ByteNfa.h"
#include "model/LazyDfa.h"
#include "model/Regex.h"

namespace {

constexpr std::size_t kMaxMarkers = 8;
constexpr std::string_view kAlphabet = "ab01 ,$*.\t-|\\\xc3";

// Builds markers of the regular subset from bytes.
class MarkerMaker {
public:
    explicit MarkerMaker(std::string_view bytes) : bytes_(bytes) {}

    std::string marker() {
        std::string out;
        alternation(out, 0);
        return out;
    }
    bool exhausted() const { return bytes_.empty(); }

private:
    unsigned next() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<unsigned char>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }

    void alternation(std::string& out, int depth) {
        sequence(out, depth);
        while (!bytes_.empty() && next() % 5 == 0) {
            out += '|';
            sequence(out, depth);
        }
    }

    void sequence(std::string& out, int depth) {
        const unsigned length = next() % 5;
        for (unsigned i = 0; i < length; ++i) item(out, depth);
    }

    void literal(std::string& out) {
        const char c = kAlphabet[next() % kAlphabet.size()];
        if (std::string_view("$*.|\\-").find(c) != std::string_view::npos && c != '-') out += '\\';
        out += c;
    }

    void bracket(std::string& out) {
        static constexpr std::string_view kMembers[] = {"a", "b", "0-9", "a-c", "\\d", "\\s", "\\w", "\\W", "\\D",
                                                        ",", "$", "*", "\\-", "-", "\\]", "\\t", " ", "\xc3",
                                                        "\x80-\xff", "\\x41-\\x5a", "^"};
        out += '[';
        if (next() % 3 == 0) out += '^';
        const unsigned members = 1 + next() % 3;
        for (unsigned i = 0; i < members; ++i) {
            std::string_view member = kMembers[next() % std::size(kMembers)];
            if (i == 0 && member == "^") member = "a";
            out += member;
        }
        out += ']';
    }

    void quantifier(std::string& out) {
        static constexpr std::string_view kQuantifiers[] = {"*", "+", "?", "{2}", "{0,1}", "{1,3}", "{2,}", "{0}", "{11}"};
        out += kQuantifiers[next() % std::size(kQuantifiers)];
        if (next() % 4 == 0) out += '?';
    }

    void item(std::string& out, int depth) {
        static constexpr std::string_view kEscapes[] = {"\\d", "\\s", "\\w", "\\D", "\\S", "\\W", "\\t", "\\x61", "\\,"};
        const unsigned kind = next() % 9;
        bool quantifiable = true;
        switch (kind) {
        case 0:
        case 1:
            literal(out);
            break;
        case 2:
            bracket(out);
            break;
        case 3:
            out += kEscapes[next() % std::size(kEscapes)];
            break;
        case 4:
            out += '.';
            break;
        case 5:
        case 6:
            if (depth >= 3) {
                literal(out);
                break;
            }
            out += next() % 2 ? "(?:" : "(";
            alternation(out, depth + 1);
            out += ')';
            break;
        default:
            out += next() % 2 ? '^' : '$';
            quantifiable = false;
        }
        if (quantifiable && next() % 3 == 0) quantifier(out);
    }

    std::string_view bytes_;
};

std::string mappedLine(std::string_view line) {
    std::string out;
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        out += b >= 0xF0 ? c : kAlphabet[b % kAlphabet.size()];
    }
    return out;
}

void checkLine(const LoadedFileType& table, const std::vector<Regex>& engines, const LazyDfa& tiny,
               std::string_view line) {
    int expected = -1;
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const bool engine = engines[i].matchPrefix(line);
        if (engines[i].gaveUp()) return;
        const MarkerPattern& pattern = table.recordTypes[i].pattern;
        const bool marker = pattern.matches(line);
        if (pattern.gaveUp()) return;
        if (marker != engine)
            std::fprintf(stderr, "marker \"%s\" on line \"%.*s\": engine %d\n", pattern.marker().c_str(),
                         static_cast<int>(line.size()), line.data(), engine);
        fuzzCheck(marker == engine, "a marker matches a line exactly when the engine does");
        if (engine && expected < 0) expected = static_cast<int>(i);
    }
    fuzzCheck(classifyLine(table, line) == expected, "the classifier answers the first marker that matches");
    const int regularFirst = tiny.firstMatch(line);
    int regularExpected = -1;
    for (std::size_t i = 0; i < engines.size(); ++i) {
        if (table.recordTypes[i].pattern.regularTree() && engines[i].matchPrefix(line)) {
            regularExpected = static_cast<int>(i);
            break;
        }
    }
    fuzzCheck(regularFirst == regularExpected, "an automaton whose cache is emptied often answers alike");
}

// The line, then lines that start as it does (the automaton recalls answers by a line's first
// bytes): its last byte changed, and the line twice over.
void checkLineAndLookalikes(const LoadedFileType& table, const std::vector<Regex>& engines, const LazyDfa& tiny,
                            std::string_view line) {
    checkLine(table, engines, tiny, line);
    if (line.empty()) return;
    std::string changed(line);
    changed.back() = changed.back() == 'a' ? 'b' : 'a';
    checkLine(table, engines, tiny, changed);
    checkLine(table, engines, tiny, std::string(line) + std::string(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool generated = input.byte() % 2 == 1;
    std::vector<std::string> markers;
    std::string_view header = input.line();
    if (generated) {
        MarkerMaker maker(header);
        while (markers.size() < 4 && (markers.empty() || !maker.exhausted())) markers.push_back(maker.marker());
    } else {
        for (std::string_view marker : FuzzInput::split(header, '\t')) {
            if (markers.size() == kMaxMarkers) break;
            markers.emplace_back(marker);
        }
    }
    LoadedFileType table;
    std::vector<Regex> engines;
    ByteNfa nfa;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        RecordTypeInfo type;
        type.pattern = MarkerPattern::compile(markers[i]);
        type.marker = markers[i];
        if (const RegexTree* tree = type.pattern.regularTree()) nfa.add(*tree, static_cast<int>(i));
        table.recordTypes.push_back(std::move(type));
        engines.emplace_back(markers[i]);
    }
    const LazyDfa tiny(std::move(nfa), 4);
    for (std::string_view line : FuzzInput::split(input.rest(), '\n')) {
        if (generated) {
            const std::string mapped = mappedLine(line);
            checkLineAndLookalikes(table, engines, tiny, mapped);
        } else {
            checkLineAndLookalikes(table, engines, tiny, line);
        }
    }
    return 0;
}
