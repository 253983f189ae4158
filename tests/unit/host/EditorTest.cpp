#include <gtest/gtest.h>

#include "host/Editor.h"

// An Editor without a direct function stands for a view without an editor: every call
// must answer a neutral value instead of crashing.
TEST(EditorTest, EmptyEditorAnswersNeutralValues) {
    Editor editor;
    EXPECT_TRUE(editor.empty());
    EXPECT_FALSE(static_cast<bool>(editor));
    EXPECT_EQ(editor.getLength(), 0);
    EXPECT_EQ(editor.lineCount(), 0);
    EXPECT_EQ(editor.lineText(0), "");
    EXPECT_EQ(editor.textRange(0, 10), "");
    EXPECT_EQ(editor.text(), "");
    editor.setText("ignored");
}
