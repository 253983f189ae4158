// The regular-subset parser and the automaton that runs it, against the expression engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/ByteNfa.h"
#include "model/LazyDfa.h"
#include "model/Regex.h"
#include "model/RegularSubsetParser.h"

namespace {

// The first of markers that matches line as a prefix, by one automaton over all of them.
int firstMatch(const std::vector<std::string>& markers, std::string_view line, std::size_t maxStates = 4096) {
    ByteNfa nfa;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        auto tree = RegularSubsetParser::parse(markers[i]);
        EXPECT_TRUE(tree.has_value()) << markers[i];
        if (tree) nfa.add(*tree, static_cast<int>(i));
    }
    return LazyDfa(std::move(nfa), maxStates).firstMatch(line);
}

TEST(RegularSubsetParser, TakesTheRegularSubsetAndLeavesTheRestToTheEngine) {
    const struct {
        const char* pattern;
        bool regular;
    } cases[] = {
        {"\\$[A-Z]{2}GGA,", true},
        {"\\s*(GS|GE)\\*", true},
        {"(a|aa)+$", true},
        {"(.*?,){11}P", true},
        {"^[^|]*\\|x{2,}y{1,3}?.\\d\\D\\w\\W\\s\\S\\t\\x41(?:a|)", true},
        {"[]a-][\\]\\-\\\\^]", true},
        {"", true},
        {"(a)\\1", false},        // back-reference
        {"a(?=b)", false},        // look-ahead
        {"(?!)", true},           // matches nothing: no look-around needed
        {"(?!)*", false},
        {"(?!a)", false},
        {"\\bword", false},       // word boundary
        {"a*+", false},           // possessive
        {"[[:alpha:]]", false},   // named class
        {"a{,3}", false},         // read by the engine in a way of its own
        {"a}", false},
        {"x{99999}", false},      // too large to expand
        {"(?i)a", false},
        {"\\Qa", false},
        {"\\`a", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Regex(c.pattern).valid()) << c.pattern;
        EXPECT_EQ(RegularSubsetParser::parse(c.pattern).has_value(), c.regular) << c.pattern;
    }
}

// Each marker on each line answers as the engine's prefix match.
TEST(LazyDfa, AnswersAsTheEngine) {
    const std::vector<std::string> markers = {
        "\\$[A-Z]{2}GGA,", "\\$PGRM[A-Z],", "\\s*ST\\*", "\\s*(GS|GE)\\*", "^H$", "a$", "^$", "$", "x*",
        "[^a-c]+,", "(ab|a)(c|bcd)(d*)", "a{2,3}b", "a{0}b", "(a?){3}a{3}", ".*Z", "\\d+\\.\\d{2}", "[\\s\\d]x",
        "[^\\D]", "[\\D\\W]", "[^\\S\\d]", "[\\x80-\\xff]+\xc3", "(|a)b", "a||b", "(?:^a|b)c", "(?!)", "a|(?!)", "\\w+@", "[\\W]", "\\<H\\>",
    };
    const std::vector<std::string> lines = {
        "",      "$GPGGA,1", "$GPGSA,", "$PGRMZ,9", "   ST*01", "ST*", "\tGE*x", "  GX*", "H", "HX", "a",
        "ba",    "dd,",  "abcd",  "abcdd", "aab", "aaab", "b", "aaaa", "xxZ", "3.14", "3.1", " x", "5x",
        "7",     "\xc3\xa9\xc3", "\xe9", "ab", "||b", "ac", "bc", "cc", "a_1@", "@", "<H>", "x",
    };
    for (const std::string& marker : markers) {
        const Regex engine(marker);
        ASSERT_TRUE(engine.valid()) << marker;
        for (const std::string& line : lines) {
            const bool expected = engine.matchPrefix(line);
            EXPECT_EQ(firstMatch({marker}, line), expected ? 0 : -1) << marker << " on \"" << line << "\"";
        }
    }
}

// States that loop on every byte but one skip ahead to it (or, looping on every byte, to the
// end); the answers stay the engine's on long lines.
TEST(LazyDfa, LoopingStatesSkipAheadAndAnswerAsTheEngine) {
    const std::string body(5000, 'a');
    const std::vector<std::string> markers = {"^H[^|]*\\|", ".*X", "[^|]*\\|x", "(?:.|\\n)*$", "a*(b|c)", ".*X|.*Y"};
    const std::vector<std::string> lines = {"H" + body + "|", "H" + body,       body + "X" + body, body + "Y",
                                            body + "|x",      body + "|y|x",    body + "c",        "",
                                            "H|" + body,      body + "\n|x"};
    for (const std::string& marker : markers) {
        const Regex engine(marker);
        for (const std::string& line : lines) {
            const bool expected = engine.matchPrefix(line);
            ASSERT_FALSE(engine.gaveUp()) << marker;
            EXPECT_EQ(firstMatch({marker}, line), expected ? 0 : -1) << marker << " on a line of " << line.size();
        }
    }
}

// All markers together: the first one that matches wins, whatever matches after it, and a
// cache that is emptied after every few states answers the same.
TEST(LazyDfa, FirstOfSeveralPatternsWins) {
    const std::vector<std::string> markers = {"^HD", "^H", ".*X$", "\\d+", "."};
    const struct {
        const char* line;
        int first;
    } cases[] = {{"HD1", 0}, {"HX", 1}, {"aaX", 2}, {"aaXa", 4}, {"12X", 2}, {"12", 3}, {"", -1}, {"q", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(firstMatch(markers, c.line), c.first) << c.line;
        EXPECT_EQ(firstMatch(markers, c.line, 4), c.first) << c.line << " (small cache)";
    }
}

// One automaton answers line after line: lines that start alike but differ where the answer
// is decided (within and after the first 8 and 16 bytes, and short lines that are prefixes of
// each other) each get their own answer, in either order.
TEST(LazyDfa, LinesThatStartAlikeKeepTheirOwnAnswers) {
    const std::vector<std::string> markers = {"12345678X", "12345678", "ABCDEFGHIJKLMNOPQ", "AB$",
                                              "\\$[A-Z]{2}GGA,", "\\$[A-Z]{5},", "\\s*CLP\\*"};
    std::vector<std::string> lines = {"12345678X-tail", "12345678Y-tail", "12345678X", "12345678",
                                      "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPX", "ABCDEFGHIJKLMNOP",
                                      "AB", "ABC", "AB" + std::string(20, 'x'), "$GPGGA,123519,4807.038,N",
                                      "$GPGGA,123520,4807.038,N", "$GPGSA,A,3,04,05", "$GPGG", "$GPGGA,",
                                      "          CLP*1*2", "          CLQ*1*2", "          CL"};
    ByteNfa nfa;
    std::vector<Regex> engines;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        nfa.add(*RegularSubsetParser::parse(markers[i]), static_cast<int>(i));
        engines.emplace_back(markers[i]);
    }
    const LazyDfa dfa(std::move(nfa));
    auto expected = [&engines](const std::string& line) {
        for (std::size_t i = 0; i < engines.size(); ++i)
            if (engines[i].matchPrefix(line)) return static_cast<int>(i);
        return -1;
    };
    for (int round = 0; round < 3; ++round) {
        for (const std::string& line : lines) EXPECT_EQ(dfa.firstMatch(line), expected(line)) << line;
        std::reverse(lines.begin(), lines.end());
        // Lines whose first bytes never repeat make the look-ups pause: the next round runs so.
        for (int k = 0; round == 1 && k < 200; ++k) {
            const std::string numbered = std::to_string(10000000 + k * 7919) + "X-tail";
            EXPECT_EQ(dfa.firstMatch(numbered), expected(numbered)) << numbered;
        }
    }
}

TEST(LazyDfa, ACacheThatFillsUpIsEmptiedAndTheAnswersStay) {
    ByteNfa nfa;
    nfa.add(*RegularSubsetParser::parse("(a|b)*a(a|b){6}c"), 0);  // needs 2^7 states
    const LazyDfa dfa(std::move(nfa), 16);
    std::string line;
    unsigned seed = 12345;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        line += (seed >> 16) % 2 ? 'a' : 'b';
    }
    EXPECT_EQ(dfa.firstMatch(line + "c"), Regex("(a|b)*a(a|b){6}c").matchPrefix(line + "c") ? 0 : -1);
    EXPECT_EQ(dfa.firstMatch(line), -1);
    EXPECT_GT(dfa.flushCount(), 0u);
    EXPECT_LE(dfa.stateCount(), 16u);
}

// The shapes whose backtracking the engine gives up on run to the right answer.
TEST(LazyDfa, OverlappingAlternationAndCountedDotStarNeedNoBacktracking) {
    const std::string as(20000, 'a');
    EXPECT_EQ(firstMatch({"(a|aa)+$"}, as), 0);
    EXPECT_EQ(firstMatch({"(a|aa)+$"}, as + "b"), -1);
    std::string fields;
    for (int i = 0; i < 11; ++i) fields += std::string(200, 'x') + ",";
    EXPECT_EQ(firstMatch({"(.*?,){11}P"}, fields + "P"), 0);
    EXPECT_EQ(firstMatch({"(.*?,){11}P"}, fields + std::string(5000, ',') + "Q"), -1);
}

TEST(RegularSubsetParser, LeadingPartIsTheRegularStartOfTheSequence) {
    ByteNfa nfa;
    nfa.add(RegularSubsetParser::leadingPart("\\d{2}(x)\\1(?=y)z"), 0);
    const LazyDfa leading(std::move(nfa));
    EXPECT_EQ(leading.firstMatch("12xq"), 0);  // the "\d{2}(x)" part
    EXPECT_EQ(leading.firstMatch("1x"), -1);
    EXPECT_TRUE(RegularSubsetParser::leadingPart("a(?=b)|c").children.empty());  // top-level "|"
    EXPECT_TRUE(RegularSubsetParser::leadingPart("(?=b)a").children.empty());
}

}  // namespace
