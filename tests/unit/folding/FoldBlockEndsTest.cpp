// Where a fold block ends, read back from the levels the fold-level pass writes: at its end
// record, closed by the line after it, or at the end of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folding/FoldBlockEnds.h"
#include "folding/FoldLevels.h"
#include "headless/MemoryDocument.h"

namespace {

// Record types by first letter: H header (REC001), S section header (REC002), E end (REC003),
// D detail (REC004).
int classify(std::string_view text) {
    const std::string_view letters = "HSED";
    const std::size_t at = text.empty() ? std::string_view::npos : letters.find(text.front());
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

TEST(FoldBlockEndsTest, EndRecordHeaderThatClosesAndEndOfFile) {
    // H and S blocks end at E; S blocks nest inside H (higher priority number). An E closes only
    // the innermost open block.
    const std::vector<AppliedFoldBlock> blocks = {{1, 1, false, L"REC003"}, {2, 2, false, L"REC003"}};
    const struct {
        const char* text;
        int header;  // 0-based
        const char* note;
    } cases[] = {
        {"H\nD\nE\nD\n", 0, " (ends at its end record, line 3)"},
        {"H\nS\nD\nS\nD\nE\n", 1, " (closed by line 4)"},           // the next S closes S
        {"H\nS\nD\nS\nD\nE\n", 3, " (ends at its end record, line 6)"},
        {"H\nS\nD\nS\nD\nE\n", 0, " (ends at the end of file)"},    // E closed S, not H
        {"H\nS\nD\nE\nE\nD\n", 1, " (ends at its end record, line 4)"},
        {"H\nS\nD\nE\nE\nD\n", 0, " (ends at its end record, line 5)"},
        {"H\nD\nD\n\n\n", 0, " (ends at the end of file)"},          // only empty lines after it
        {"H\nD\nH\nD", 0, " (closed by line 3)"},                    // a header of equal priority
        {"H\nD\nH\nD", 2, " (ends at the end of file)"},
        {"H\nE\n", 0, " (ends at its end record, line 2)"},
    };
    for (const auto& c : cases) {
        MemoryDocument document(c.text);
        Editor editor = document.editor();
        FoldLineTypes lineTypes;
        ASSERT_TRUE(writeFoldLevels(editor, blocks, 4, classify, nullptr, &lineTypes));
        ASSERT_TRUE(isFoldHeader(editor.getFoldLevel(c.header))) << c.text;
        EXPECT_EQ(FoldBlockEnds(editor, blocks, 4, lineTypes).note(c.header), c.note) << c.text << " " << c.header;
    }
}

}  // namespace
