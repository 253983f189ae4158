#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/MarkerProblem.h"
#include "document/RecordClassification.h"
#include "document/RecordClassifier.h"
#include "headless/MemoryDocument.h"
#include "model/FileTypes.h"
#include "viewer/LineVisualizer.h"

namespace {

// Record types keep the order of the markers, so an expected index in a test is a position in this
// list.
LoadedFileType tableOf(const std::vector<std::string>& markers) {
    LoadedFileType table;
    table.key = "FT001_TEST";
    for (const std::string& marker : markers) {
        RecordTypeInfo info;
        info.marker = marker;
        info.pattern = MarkerPattern::compile(marker);
        table.recordTypes.push_back(std::move(info));
    }
    return table;
}

TEST(ClassifyLine, FirstMatchingRecordTypeWins) {
    const LoadedFileType table = tableOf({"^H", "^HD", "^D"});
    // HD1 also matches ^HD at index 1, but the search stops at ^H. A more specific marker must
    // therefore stand before a general one to be reached.
    EXPECT_EQ(classifyLine(table, "HD1"), 0);
    EXPECT_EQ(classifyLine(table, "D1"), 2);
    EXPECT_EQ(classifyLine(table, "X1"), -1);
    EXPECT_EQ(classifyLine(table, ""), -1);
}

TEST(ClassifyLine, MarkerMatchesAsAPrefixAnchoredAtTheLineStart) {
    struct Case {
        const char* marker;
        const char* line;
        bool matches;
    } cases[] = {
        {"^H$", "H", true},         {"^H$", "HX", false},
        {"HDR|TRL", "TRL,5", true},  // both alternatives are prefixes
        {"HDR|TRL", "HDR,1", true}, {"HDR|TRL", "XTRL", false},
        {"DR", "HDR", false},                        // no search inside the line
        {".", "", false},                            // the default marker: every non-empty line
        {".", "x", true},           {"", "", true},  // the empty marker: every line
        {"^[HB]\\d", "B7xx", true}, {"^[HB]\\d", "Bx", false},
    };
    for (const Case& c : cases) {
        const LoadedFileType table = tableOf({c.marker});
        // The table holds a single record type, so the answer is 0 for a match and -1 for none.
        EXPECT_EQ(classifyLine(table, c.line), c.matches ? 0 : -1) << c.marker << " on " << c.line;
    }
}

// A marker that does not compile matches no line, so the record types after it still match
// (it used to become the empty marker, which claimed every line).
TEST(ClassifyLine, InvalidMarkerMatchesNoLine) {
    const MarkerPattern pattern = MarkerPattern::compile("^16,([");
    EXPECT_FALSE(pattern.valid());
    EXPECT_FALSE(pattern.error().empty());
    // The marker text survives a failed compilation, so that a report can quote it.
    EXPECT_EQ(pattern.marker(), "^16,([");
    EXPECT_FALSE(pattern.matches(""));
    // The broken marker is not used as plain text either: a line that begins with the same
    // characters after the ^ stays unmatched.
    EXPECT_FALSE(pattern.matches("16,([x"));
    LoadedFileType table;
    for (const char* marker : {"^16,([", "^88", "^49"}) {
        RecordTypeInfo info;
        info.pattern = MarkerPattern::compile(marker);
        table.recordTypes.push_back(std::move(info));
    }
    // The broken marker still occupies index 0, so the record types after it answer with 1 and 2.
    EXPECT_EQ(classifyLine(table, "88,continued"), 1);
    EXPECT_EQ(classifyLine(table, "49,100"), 2);
    EXPECT_EQ(classifyLine(table, "16,409,100"), -1);
}

// The byte comparison of literal markers must answer exactly as the expression engine.
TEST(MarkerPattern, LiteralPathAgreesWithTheEngine) {
    // Each of these stands for one fixed byte sequence, with or without the leading ^ and with
    // punctuation escaped. A bare ^ stands for the empty sequence, which is a prefix of every
    // line.
    std::vector<std::string> literalMarkers = {"^H",
                                               "H",
                                               "^",
                                               "^AB\\-1",
                                               "^\\$5",
                                               "^a\\<b\\>",
                                               "^x\\.y\\*",
                                               "^\\(\\)\\{\\}\\[\\]",
                                               "^a\\|b",
                                               "^\xC3\xA9t\xC3\xA9",
                                               "^ sp ace",
                                               "^\\\\",
                                               "^k\\=v\\:\\!\\,",
                                               "^#%&~",
                                               "^a\\/b"};
    // These are plain texts, not expressions; markerFromStartsWith turns them into markers, so
    // characters such as $, [ and * have to come out as ordinary bytes.
    for (const char* startsWith :
         {"AB-1", "a<b", "$5.00", "[x]", "a|b", "(c)", "^caret", "back\\slash", "q?*+"}) {
        literalMarkers.push_back(FileTypes::markerFromStartsWith(startsWith));
    }
    // Classes, alternatives, repetition, groups, assertions, letter escapes and unescaped closing
    // brackets do not count as literal, even where one, such as (?:H), could be reduced to fixed
    // bytes.
    const std::vector<std::string> otherMarkers = {"^[HB]\\d", "D|E",  "^H.", "^\\d", "H*",    "^a\\b",
                                                   "^H$",      "^\\w", "^a}", "^a]",  "(?:H)", "^a\\Qb"};
    // The lines include exact matches, longer ones, and near misses such as AB- for AB-1 and xzy*
    // for x.y*, where an unescaped dot would match.
    const std::vector<std::string> lines = {"",
                                            "H",
                                            "HX",
                                            "AB-1",
                                            "AB-1,2",
                                            "AB-",
                                            "$5",
                                            "$5.00",
                                            "a<b>",
                                            "a<b",
                                            "x.y*",
                                            "xzy*",
                                            "(){}[]",
                                            "a|b",
                                            "a/b",
                                            "ab",
                                            "\xC3\xA9t\xC3\xA9",
                                            " sp ace",
                                            "\\",
                                            "k=v:!,",
                                            "#%&~x",
                                            "[x]",
                                            "(c)",
                                            "^caret",
                                            "back\\slash",
                                            "q?*+",
                                            "B7",
                                            "D"};
    for (const std::string& marker : literalMarkers) {
        const MarkerPattern pattern = MarkerPattern::compile(marker);
        // Without this check a marker that fell back to the engine would pass the comparison below
        // by comparing the engine with itself.
        EXPECT_TRUE(pattern.isLiteral()) << marker;
        for (const std::string& line : lines) {
            EXPECT_EQ(pattern.matches(line), pattern.matchesWithEngine(line)) << marker << " on " << line;
        }
    }
    for (const std::string& marker : otherMarkers) {
        EXPECT_FALSE(MarkerPattern::compile(marker).isLiteral()) << marker;
    }
}

TEST(MarkerPattern, StartsWithTextIsItsOwnLiteral) {
    for (const char* text : {"AB-1", "a<b", "$5.00", "{x}", "tab\tin", "\xC3\xA9"}) {
        // Goes from text to marker and back: the escapes added for the expression must be gone
        // from literal(), which is compared byte by byte with a line.
        const MarkerPattern pattern = MarkerPattern::compile(FileTypes::markerFromStartsWith(text));
        ASSERT_TRUE(pattern.isLiteral()) << text;
        EXPECT_EQ(pattern.literal(), text);
        // The appended text shows that the marker needs to match only the beginning of the line.
        EXPECT_TRUE(pattern.matchesWithEngine(std::string(text) + "|rest")) << text;
    }
}

// One call of splitFields and its result. The count is the greatest number of fields to cut. Each
// pair holds the offsets of a field's first and last byte, so an empty field ends one before its
// start, as in {3, 2}.
struct SplitCase {
    const char* text;
    const char* delimiter;
    std::size_t count;
    std::vector<std::pair<int, int>> fields;
    int overflowStart;
    bool overflow;
};

TEST(SplitFields, CutsAtTheWholeDelimiter) {
    // The overflow starts one delimiter length after the last field's final byte: for a|||b cut by
    // || that is 4 + 1 + 2 = 7. The case with \x1f is written as two adjacent literals because a
    // directly following b would be read as another hex digit of the escape.
    const SplitCase cases[] = {
        {"a|||b", "||", 5, {{0, 0}, {3, 4}}, 7, false},  // "a" and "|b"
        {"a|||b", "|", 5, {{0, 0}, {2, 1}, {3, 2}, {4, 4}}, 6, false},
        {"a|b", "|", 3, {{0, 0}, {2, 2}}, 4, false},     // the third field does not occur
        {"a|b|c|d", "|", 2, {{0, 0}, {2, 2}}, 4, true},  // overflow c|d, its delimiter not searched
        {"a|b|", "|", 2, {{0, 0}, {2, 2}}, 4, true},     // empty overflow: the end of line alone
        {"a|b", "|", 2, {{0, 0}, {2, 2}}, 4, false},
        {"ab||c", "|", 3, {{0, 1}, {3, 2}, {4, 4}}, 6, false},
        {"||x", "||", 2, {{0, -1}, {2, 2}}, 5, false},
        {"a::b:c", "::", 3, {{0, 0}, {3, 5}}, 8, false},
        {"a\tb\tc", "\t", 3, {{0, 0}, {2, 2}, {4, 4}}, 6, false},
        {"a\x1f"
         "b",
         "\x1f",
         2,
         {{0, 0}, {2, 2}},
         4,
         false},
        {"a,b", "|", 1, {{0, 2}}, 4, false},
        {"a|b", "|", 0, {}, 0, false},
    };
    for (const SplitCase& c : cases) {
        const FieldSplit split = splitFields(c.text, c.delimiter, c.count);
        std::vector<std::pair<int, int>> fields;
        for (const FieldSpan& field : split.fields) fields.emplace_back(int(field.start), int(field.end));
        EXPECT_EQ(fields, c.fields) << c.text << " by " << c.delimiter;
        EXPECT_EQ(split.overflowStart, c.overflowStart) << c.text << " by " << c.delimiter;
        // The start alone does not tell whether there is an overflow: a|b and a|b| both give 4 for
        // two fields. Only in the second does 4 lie within the text size of 4; in the first the
        // size is 3. With a count of 0 the start is 0 and there is no overflow.
        EXPECT_EQ(split.hasOverflow(c.count, std::string_view(c.text).size()), c.overflow) << c.text;
    }
}

TEST(SplitFields, ReusedResultHoldsOnlyTheLatestLine) {
    FieldSplit split;
    splitFields("a|b|c|d", "|", 4, split);
    // The overload with a result argument lets a caller reuse the vector from line to line, so the
    // four fields of the first call must be gone.
    splitFields("x", "|", 4, split);
    ASSERT_EQ(split.fields.size(), 1u);
    EXPECT_EQ(split.fields[0].end, 0);
}

TEST(SplitFields, ALastFieldToTheEndTakesTheOverflow) {
    const struct {
        const char* text;
        std::size_t labels;
        char quote;
        std::int64_t lastEnd;  // after extendLastField
        std::int64_t openField;
    } cases[] = {
        {"16,115,PAY, REF 1, X", 3, 0, 19, -1},  // the rest, delimiters and all
        {"16,115,PAY", 3, 0, 9, -1},             // no overflow: nothing changes
        {"16,115", 3, 0, 5, -1},                 // fewer fields than labels: nothing changes
        {"16,115,", 3, 0, 6, -1},                // the empty third field stays empty
        {"16,A,B,\"open", 3, '"', 11, 2},        // a quote opened in the overflow is the last field's
    };
    for (const auto& c : cases) {
        const std::string_view text(c.text);
        FieldSplit split = splitFields(text, ",", c.labels, QuoteRule{c.quote, -1});
        extendLastField(split, c.labels, text.size());
        ASSERT_FALSE(split.fields.empty()) << c.text;
        EXPECT_EQ(split.fields.back().end, c.lastEnd) << c.text;
        EXPECT_FALSE(split.hasOverflow(c.labels, text.size())) << c.text;
        EXPECT_EQ(split.openField, c.openField) << c.text;
    }
}

TEST(SplitFields, EmptyViewWithoutDataIsOneEmptyField) {
    // A default string_view has no data pointer; the search must not hand it to memchr (the
    // sanitizer build aborts on that).
    for (std::string_view delimiter : {"|", "::"}) {
        // An empty line still has one field, with start 0 and end -1, the same form as an empty
        // field elsewhere. Delimiters of one and two bytes are both tried.
        const FieldSplit split = splitFields(std::string_view(), delimiter, 3);
        ASSERT_EQ(split.fields.size(), 1u) << delimiter;
        EXPECT_EQ(split.fields[0].start, 0);
        EXPECT_EQ(split.fields[0].end, -1);
    }
}

// Builds the caret line as a styling pass records it, with one slot for each label and 0 and 0 in
// those the line does not reach. The split returns at most that many fields, so the index stays
// within both vectors.
CaretLineFields caretLineOf(std::string_view text, std::string_view delimiter, std::size_t labels) {
    CaretLineFields line;
    line.recordType = 0;
    line.lineEnd = static_cast<std::int64_t>(text.size());
    line.fieldStarts.assign(labels, 0);
    line.fieldEnds.assign(labels, 0);
    const FieldSplit split = splitFields(text, delimiter, labels);
    for (std::size_t j = 0; j < split.fields.size(); ++j) {
        line.fieldStarts[j] = static_cast<std::int32_t>(split.fields[j].start);
        line.fieldEnds[j] = static_cast<std::int32_t>(split.fields[j].end);
    }
    return line;
}

TEST(CaretField, FieldOwnsThePositionsUpToTheDelimiterLengthAfterItsLastByte) {
    struct Case {
        const char* text;
        const char* delimiter;
        std::size_t labels;
        std::vector<int> fieldByColumn;  // for columns 0, 1, 2 ...
    } cases[] = {
        {"ab||c", "|", 3, {0, 0, 0, 1, 2, 2}},
        {"a|b|c|d", "|", 2, {0, 0, 1, 1, -1, -1, -1, -1}},  // from column 4 on: the overflow
        {"a::b", "::", 2, {0, 0, 0, 1, 1}},
        {"a|b", "|", 3, {0, 0, 1, 1}},  // the unreached third field never claims a column first
    };
    for (const Case& c : cases) {
        const CaretLineFields line = caretLineOf(c.text, c.delimiter, c.labels);
        // Columns run past the last byte on purpose, since the caret can stand at the end of the
        // line.
        for (std::size_t column = 0; column < c.fieldByColumn.size(); ++column) {
            EXPECT_EQ(
                caretField(line, static_cast<std::int64_t>(column), std::string_view(c.delimiter).size()),
                c.fieldByColumn[column])
                << c.text << " column " << column;
        }
    }
}

// Classification of the longest styled lines must not exhaust a Windows main thread's stack.
struct LongLineRun {
    // -2 is neither an index nor the -1 for no match, so a result the thread never wrote cannot
    // pass for an answer.
    int results[3] = {-2, -2, -2};
    std::vector<int> styles;  // of the first byte of each line after a pass
};

// Thread entry point with the signature pthread_create requires. It only records results; the test
// compares them after the thread has ended.
void* classifyLongLines(void* argument) {
    auto* run = static_cast<LongLineRun*>(argument);
    // One letter and 32766 more bytes make 32767, the longest length the styling pass accepts.
    const std::string anything = "H" + std::string(32766, 'x');
    const std::string noPipes = "H" + std::string(32766, 'y');
    std::string ab(32767, 'a');
    for (std::size_t i = 1; i < ab.size(); i += 2) ab[i] = 'b';
    // Each of the three markers repeats over the whole line, so a matcher that recursed for every
    // byte would go some 32767 levels deep.
    run->results[0] = classifyLine(tableOf({"^H.*"}), anything);
    run->results[1] = classifyLine(tableOf({"^H[^|]*"}), noPipes);
    run->results[2] = classifyLine(tableOf({"(a|b)*"}), ab);
    (void)splitFields(anything, "|", 40);

    // The same lines through a styling pass, as the editor's update runs it.
    MemoryDocument document(anything + "\r\n" + noPipes.substr(0, 32765) + "\r\n" + ab.substr(0, 32765));
    // The second marker can match an empty prefix and so fits every line; it has to come last, or
    // it would also claim the line of y bytes.
    LoadedFileType table = tableOf({"^H[^|]*", "(a|b)*"});
    for (RecordTypeInfo& info : table.recordTypes) {
        info.fieldLabels = {L"One", L"Two"};
        // -1 marks a field without a style of its own, one entry for each label.
        info.fieldStyles = {-1, -1};
    }
    CaretLineFields caretLine;
    // The theme slot offers 4 styles from 41 on. With four styles the stride is 1, so record type
    // 0 begins with 41 and record type 1 with 42.
    LineVisualizer().visualizeLines(document.editor(), table, "|", {ThemeSlot{L"T", 4, 41}}, L"T", 0, 3,
                                    caretLine);
    for (MemoryDocument::Line line = 0; line < 3; ++line)
        run->styles.push_back(document.styleAt(document.lineStart(line)));
    return nullptr;
}

TEST(ClassifyLine, LongestLinesClassifyInAOneMebibyteStack) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // If the size were refused, the thread would get the default stack, often larger, and the test
    // would prove nothing; so it stops here.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
    LongLineRun run;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, classifyLongLines, &run), 0);
    // The thread writes into run, a local of this function, so it must have ended before the
    // results are read and before run goes out of scope.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(run.results[0], 0);
    EXPECT_EQ(run.results[1], 0);
    EXPECT_EQ(run.results[2], 0);
    // The first line is one byte too long with its CR LF; the others are styled.
    EXPECT_EQ(run.styles, (std::vector<int>{0, 41, 42}));
}

// Classification by all markers at once: the same answers as trying the markers one after the
// other, with markers that need the engine among them, many markers, and the pass budget.

// The first marker that matches, asking the engine for each in turn.
int oneAfterTheOther(const LoadedFileType& table, std::string_view line) {
    for (std::size_t i = 0; i < table.recordTypes.size(); ++i) {
        const MarkerPattern& pattern = table.recordTypes[i].pattern;
        if (pattern.valid() && pattern.matchesWithEngine(line)) return static_cast<int>(i);
    }
    return -1;
}

TEST(RecordClassifier, EngineMarkersKeepTheirPlaceAmongTheRegularOnes) {
    const LoadedFileType table = tableOf({"(a)\\1x", "^a", "(?=b)b+", "^16,([", "\\d+(?!,)", "."});
    ASSERT_TRUE(table.recordTypes[0].pattern.needsEngine());
    ASSERT_FALSE(table.recordTypes[1].pattern.needsEngine());
    for (const char* line : {"aax", "aay", "ab", "bb", "b", "12,", "12", "1,", "c", "16,([", ""}) {
        EXPECT_EQ(classifyLine(table, line), oneAfterTheOther(table, line)) << line;
    }
    EXPECT_EQ(classifyLine(table, "aax"), 0);
    EXPECT_EQ(classifyLine(table, "bb"), 2);
    EXPECT_EQ(classifyLine(table, "12"), 4);
    EXPECT_EQ(classifyLine(table, ""), -1);
}

// 10,000 record types: each line goes to the first of them that matches, duplicates and a
// catch-all at the end included.
TEST(RecordClassifier, TenThousandRecordTypesClassifyAsInOrder) {
    std::vector<std::string> markers;
    for (int i = 0; i < 10'000; ++i) {
        const std::string number = std::to_string(100'000 + i).substr(1);
        markers.push_back(i % 2 ? "^R" + number + "\\|" : "\\s*R" + number + "[|,]");
    }
    markers.push_back("^R00004\\|");  // a duplicate of record type 4: never wins
    markers.push_back("R\\d");
    const LoadedFileType table = tableOf(markers);
    EXPECT_EQ(classifyLine(table, "R00000|x"), 0);
    EXPECT_EQ(classifyLine(table, "  R00002,x"), 2);
    EXPECT_EQ(classifyLine(table, "R09999|x"), 9999);
    EXPECT_EQ(classifyLine(table, "R00004|x"), 4);
    EXPECT_EQ(classifyLine(table, "R00003,x"), 10'001);  // record type 3 takes only "|"
    EXPECT_EQ(classifyLine(table, "  R00003|x"), -1);       // nor blanks
    EXPECT_EQ(classifyLine(table, "R1"), 10'001);
    EXPECT_EQ(classifyLine(table, "X"), -1);
}

// A marker whose cost far exceeds what a line adds to the pass's budget spends it; from then on
// no engine marker matches a line of the pass (the lines go on to later record types), the
// marker that ran out says so once, and the next pass starts afresh. A cheap engine marker
// alone never runs out.
TEST(RecordClassifier, APassBudgetCutsTheEngineShortUntilTheNextPass) {
    LoadedFileType table = tableOf({"^(x+)+\\1y", "(a)\\1", "."});
    table.recordTypes[0].key = "REC1";
    table.classifier().beginPass(20'000);
    const std::string costly(200, 'x');
    std::vector<int> answers;
    for (int i = 0; i < 20; ++i) {
        answers.push_back(classifyLine(table, "aa"));
        EXPECT_EQ(classifyLine(table, costly), 2);
    }
    EXPECT_EQ(answers.front(), 1);
    EXPECT_EQ(answers.back(), 2);
    EXPECT_TRUE(std::is_sorted(answers.begin(), answers.end()));
    ASSERT_TRUE(table.recordTypes[0].pattern.cutShort());
    EXPECT_FALSE(table.recordTypes[1].pattern.cutShort());
    const std::vector<MarkerProblem> problems = markerProblems(table);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].cutShort);
    EXPECT_EQ(describeMarkerProblem(problems[0]),
              "FT001_TEST REC1: the marker \"^(x+)+\\1y\" was cut short on a pass over the document (the "
              "engine's steps for one pass over the document ran out): the remaining lines count as not matching");

    beginClassificationPass(table);
    EXPECT_EQ(classifyLine(table, "aa"), 1);

    const LoadedFileType cheap = tableOf({"(a)\\1", "."});
    cheap.classifier().beginPass(100);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(classifyLine(cheap, "aa"), 0) << "line " << i;
}

TEST(RecordClassifier, ATableWhoseRecordTypesAreReplacedIsClassifiedAfresh) {
    LoadedFileType table = tableOf({"^A", "^B"});
    EXPECT_EQ(classifyLine(table, "B1"), 1);
    table.recordTypes = tableOf({"^B", "^A"}).recordTypes;
    EXPECT_EQ(classifyLine(table, "B1"), 0);
    table.recordTypes.pop_back();
    EXPECT_EQ(classifyLine(table, "A1"), -1);
    table.clear();
    EXPECT_EQ(classifyLine(table, "A1"), -1);
}

}  // namespace
