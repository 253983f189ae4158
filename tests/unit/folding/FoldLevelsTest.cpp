// The fold-level pass: nesting by priority, recursion, end records, skipped lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folding/FoldLevels.h"
#include "headless/MemoryDocument.h"

namespace {

// A line's record type is its first character: "1" is record type 1 (index 0) ... "9".
int classifyByDigit(std::string_view text) {
    return !text.empty() && text[0] >= '1' && text[0] <= '9' ? text[0] - '1' : -1;
}

AppliedFoldBlock block(int recordType, int priority, bool recursive, const wchar_t* endRecords) {
    return {recordType, priority, recursive, endRecords};
}

// Runs the pass and describes every line as depth + "h" for headers, so a table reads at a
// glance: {"0h", "1h", "2"} means a header at depth 0, one at depth 1, a plain line at depth 2.
std::vector<std::string> foldLevelsOf(const std::string& text, const std::vector<AppliedFoldBlock>& blocks,
                                      bool* headerMet = nullptr) {
    MemoryDocument document(text);
    bool met = writeFoldLevels(document.editor(), blocks, 9, classifyByDigit);
    if (headerMet) *headerMet = met;
    std::vector<std::string> levels;
    for (MemoryDocument::Line line = 0; line < document.lineCount(); ++line) {
        int level = document.foldLevel(line);
        levels.push_back(std::to_string(foldDepth(level)) + (isFoldHeader(level) ? "h" : ""));
    }
    return levels;
}

using Levels = std::vector<std::string>;

// 1 file header (priority 1, ends at REC005), 2 batch header (priority 2, ends at REC004),
// 3 detail, 4 batch trailer, 5 file trailer.
const std::vector<AppliedFoldBlock> kFileAndBatches = {block(1, 1, false, L"REC005"),
                                                       block(2, 2, false, L"REC004")};

TEST(FoldLevelsTest, WorkedExampleOfFileAndBatches) {
    struct Row {
        const char* line;
        const char* level;
        int depthAfter;
    };
    const Row rows[] = {
        {"1 file", "0h", 1},   {"2 batch", "1h", 2},   {"3 detail", "2", 2}, {"4 trailer", "2", 1},
        {"2 batch", "1h", 2},  {"3 detail", "2", 2},   {"2 batch", "1h", 2}, {"3 detail", "2", 2},
        {"4 trailer", "2", 1}, {"5 file end", "1", 0},
    };
    std::string text;
    Levels expected;
    for (const Row& row : rows) {
        text += std::string(row.line) + "\n";
        expected.push_back(row.level);
    }
    text += "3 after the file block\n";  // shows the depth after the last row
    expected.push_back(std::to_string(rows[std::size(rows) - 1].depthAfter));
    expected.push_back("0");  // the empty last line keeps its level
    bool headerMet = false;
    EXPECT_EQ(foldLevelsOf(text, kFileAndBatches, &headerMet), expected);
    EXPECT_TRUE(headerMet);
}

TEST(FoldLevelsTest, OnlyTheInnermostBlocksEndRecordsCount) {
    // Without the batch trailer, the file trailer closes nothing: only the open batch's end
    // records are consulted.
    EXPECT_EQ(foldLevelsOf("1\n2\n3\n5\n3", kFileAndBatches), (Levels{"0h", "1h", "2", "2", "2"}));
}

TEST(FoldLevelsTest, LinesBeforeAnyHeaderAndUnknownLinesStayAtTheOpenDepth) {
    EXPECT_EQ(foldLevelsOf("3\nx\n1\nx\n3", kFileAndBatches), (Levels{"0", "0", "0h", "1", "1"}));
}

TEST(FoldLevelsTest, NestingByPriority) {
    struct Case {
        const char* name;
        std::vector<AppliedFoldBlock> blocks;
        const char* text;
        Levels expected;
    };
    const Case cases[] = {
        {"two consecutive non-recursive headers are siblings",
         {block(1, 1, false, L"")},
         "1\n3\n1\n3",
         {"0h", "1", "0h", "1"}},
        {"a lower priority number ends the open block implicitly",
         {block(1, 1, false, L""), block(2, 2, false, L"")},
         "1\n2\n3\n1\n3",
         {"0h", "1h", "2", "0h", "1"}},
        {"a higher priority number nests unless the open block lists it as an end record",
         {block(1, 1, false, L"REC002"), block(2, 2, false, L"")},
         "1\n2\n3",
         {"0h", "0h", "1"}},
        {"a recursive header nests inside its own type",
         {block(2, 2, true, L"")},
         "2\n2\n2\n3",
         {"0h", "1h", "2h", "3"}},
        {"a recursive header that the open block lists as an end record becomes a sibling",
         {block(2, 2, true, L"REC002")},
         "2\n2\n3",
         {"0h", "0h", "1"}},
        {"a recursive block below a closed one stays open, even when it lists the new header",
         // R (record type 2, recursive, priority 2, ends at REC003) holds X (record type 4,
         // priority 3); a header 3 of priority 3 closes X (equal priority) and stops at R,
         // whose priority is not greater, although R lists REC003.
         {block(2, 2, true, L"REC003"), block(4, 3, false, L""), block(3, 3, false, L"")},
         "2\n4\n5\n3\n5",
         {"0h", "1h", "2", "1h", "2"}},
        {"an outer end record while an inner block is open closes nothing",
         {block(1, 1, false, L"REC005"), block(2, 2, false, L"REC004")},
         "1\n2\n5\n4\n5\n3",
         {"0h", "1h", "2", "2", "1", "0"}},
        {"one end record closes one block",
         {block(1, 1, false, L"REC004"), block(2, 2, false, L"REC004")},
         "1\n2\n4\n3",
         {"0h", "1h", "2", "1"}},
        {"negative priorities order like any others",
         {block(1, -2, false, L""), block(2, 0, false, L"")},
         "1\n2\n1",
         {"0h", "1h", "0h"}},
        {"a header key that names no record type never matches",
         {block(0, 1, false, L""), block(12, 1, false, L"")},
         "1\n2",
         {"0", "0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(foldLevelsOf(c.text, c.blocks), c.expected) << c.name;
}

TEST(FoldLevelsTest, EmptyAndOverlongLinesKeepTheirLevelAndTheOpenBlocks) {
    const std::string longLine = "4" + std::string(kFoldLineLimit, 'x');  // over the limit with its LF
    MemoryDocument document("1\n2\n\n" + longLine + "\n3\r\n\r\n4\n3");
    Editor editor = document.editor();
    editor.setFoldLevel(2, kFoldBase + 7);
    editor.setFoldLevel(3, kFoldBase + 9);
    editor.setFoldLevel(5, kFoldBase + 8);
    writeFoldLevels(editor, kFileAndBatches, 9, classifyByDigit);
    // The batch trailer on the long line is not seen: the batch is still open at line 4.
    const int expected[] = {kFoldBase | kFoldHeaderFlag,
                            (kFoldBase + 1) | kFoldHeaderFlag,
                            kFoldBase + 7,
                            kFoldBase + 9,
                            kFoldBase + 2,
                            kFoldBase + 8,
                            kFoldBase + 2,
                            kFoldBase + 1};
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(document.foldLevel(line), expected[line]) << "line " << line;
}

TEST(FoldLevelsTest, NoHeaderMetStillWritesBaseLevels) {
    bool headerMet = true;
    EXPECT_EQ(foldLevelsOf("3\n4", kFileAndBatches, &headerMet), (Levels{"0", "0"}));
    EXPECT_FALSE(headerMet);
}

TEST(FoldLevelsTest, DeepNestingStaysWithinTheLevelNumber) {
    // More nested recursive headers than Scintilla's 12-bit level number holds: the deepest
    // ones share the deepest level instead of setting flag bits.
    std::string text;
    for (int i = 0; i < 3100; ++i) text += "2\n";
    MemoryDocument document(text);
    writeFoldLevels(document.editor(), {block(2, 2, true, L"")}, 9, classifyByDigit);
    EXPECT_EQ(document.foldLevel(3099), sci::SC_FOLDLEVELNUMBERMASK | kFoldHeaderFlag);
    EXPECT_EQ(document.foldLevel(3070), (kFoldBase + 3070) | kFoldHeaderFlag);
}

}  // namespace

namespace {

// A line inside a quoted field is not classified: it folds with its record, at the record's
// level, or inside the block when the record is the block's header. A "2" opening a line
// inside the field would otherwise start a batch.
TEST(FoldLevelsTest, LinesInsideAQuotedFieldFoldWithTheirRecord) {
    const std::string text = "1,\"file\n2 not a batch\",x\n2,\"batch\n4 not a trailer\"\n3,\"detail\n2\"\n4\n5\n";
    MemoryDocument document(text);
    QuoteCheckpoints quotes;
    quotes.reset({'"', ",", 100});
    EXPECT_TRUE(writeFoldLevels(document.editor(), kFileAndBatches, 9, classifyByDigit, &quotes));
    const Levels expected = {"0h", "1", "1h", "2", "2", "2", "2", "1"};
    Levels levels;
    for (MemoryDocument::Line line = 0; line + 1 < document.lineCount(); ++line) {
        const int level = document.foldLevel(line);
        levels.push_back(std::to_string(foldDepth(level)) + (isFoldHeader(level) ? "h" : ""));
    }
    EXPECT_EQ(levels, expected);
}

}  // namespace
