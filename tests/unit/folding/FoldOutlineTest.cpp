// The outline text of a document's fold blocks.
#include <gtest/gtest.h>

#include "folding/FoldLevels.h"
#include "folding/FoldOutline.h"
#include "headless/MemoryDocument.h"

namespace {

TEST(FoldOutlineTest, OneIndentedLinePerHeaderWithDepthLineNumberAndTextStart) {
    // "é" is two bytes; the cut at 60 bytes falls inside it, so the text stops before it.
    const std::string longHeader = "B|" + std::string(57, 'x') + "\xC3\xA9tail";
    MemoryDocument document("F|file\r\n" + longHeader + "\r\nD|1\r\nB|2\r\nE\r\n");
    Editor editor = document.editor();
    const int levels[] = {kFoldBase | kFoldHeaderFlag, (kFoldBase + 1) | kFoldHeaderFlag, kFoldBase + 2,
                          (kFoldBase + 1) | kFoldHeaderFlag, kFoldBase + 1};
    for (int line = 0; line < 5; ++line) editor.setFoldLevel(line, levels[line]);
    EXPECT_EQ(foldOutline(editor),
              "0 1: F|file\n"
              "  1 2: B|" +
                  std::string(57, 'x') +
                  "...\n"
                  "  1 4: B|2\n");
    EXPECT_EQ(foldOutline(editor, 1), "0 1: F|file\n");
    EXPECT_EQ(foldOutline(MemoryDocument("a\nb").editor()), "");
}

}  // namespace
