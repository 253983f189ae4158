// Classification by all markers at once: the same answers as trying the markers one after the
// other, with markers that need the engine among them, many markers, and the pass budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/MarkerProblem.h"
#include "document/RecordClassification.h"
#include "document/RecordClassifier.h"

namespace {

LoadedFileType tableOf(const std::vector<std::string>& markers) {
    LoadedFileType table;
    table.key = "FT001_TEST";
    for (const std::string& marker : markers) {
        RecordTypeInfo info;
        info.key = "REC" + std::to_string(table.recordTypes.size() + 1);
        info.marker = marker;
        info.pattern = MarkerPattern::compile(marker);
        table.recordTypes.push_back(std::move(info));
    }
    return table;
}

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

// Once the pass's budget is spent, the engine's marker matches no further line of the pass
// (the lines go on to later record types), says so once, and the next pass starts afresh.
TEST(RecordClassifier, APassBudgetCutsTheEngineShortUntilTheNextPass) {
    const LoadedFileType table = tableOf({"(a)\\1", "."});
    table.classifier().beginPass(200);
    std::vector<int> answers;
    for (int i = 0; i < 100; ++i) answers.push_back(classifyLine(table, "aa"));
    EXPECT_EQ(answers.front(), 0);
    EXPECT_EQ(answers.back(), 1);
    EXPECT_TRUE(std::is_sorted(answers.begin(), answers.end()));
    EXPECT_EQ(classifyLine(table, "b"), 1);
    ASSERT_TRUE(table.recordTypes[0].pattern.cutShort());
    const std::vector<MarkerProblem> problems = markerProblems(table);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].cutShort);
    EXPECT_EQ(describeMarkerProblem(problems[0]),
              "FT001_TEST REC1: the marker \"(a)\\1\" was cut short on a pass over the document (the engine's "
              "steps for one pass over the document ran out): the remaining lines count as not matching");

    beginClassificationPass(table);
    EXPECT_EQ(classifyLine(table, "aa"), 0);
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
