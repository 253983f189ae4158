// Reading a document's lines in order, in place or copied, gives the editor's own lines.
#include <gtest/gtest.h>

#include <string>

#include "headless/MemoryDocument.h"
#include "host/DocumentLines.h"

namespace {

// An editor over a document that does not hand out its text in one piece, as an editor
// without SCI_GETCHARACTERPOINTER: every line has to be copied.
struct CopyingEditor {
    MemoryDocument& document;
    static sci::sptr_t call(sci::sptr_t self, unsigned message, sci::uptr_t wParam, sci::sptr_t lParam) {
        if (message == sci::SCI_GETCHARACTERPOINTER) return 0;
        return reinterpret_cast<CopyingEditor*>(self)->document.message(message, wParam, lParam);
    }
    Editor editor() { return Editor(&CopyingEditor::call, reinterpret_cast<sci::sptr_t>(this)); }
};

void expectEditorLines(const Editor& editor, bool inPlace, const char* text) {
    DocumentLines lines(editor);
    EXPECT_EQ(lines.inPlace(), inPlace);
    ASSERT_EQ(lines.count(), editor.lineCount()) << text;
    for (Editor::Line line = 0; line < lines.count(); ++line) {
        const DocumentLines::Line read = lines.at(line);
        const Editor::Position start = editor.positionFromLine(line);
        EXPECT_EQ(read.start, start) << text << " line " << line;
        EXPECT_EQ(read.next, start + editor.lineLength(line)) << text << " line " << line;
        EXPECT_EQ(read.text, editor.textRange(start, editor.lineEndPosition(line))) << text << " line " << line;
    }
}

TEST(DocumentLinesTest, EveryLineEndAsTheEditorCutsIt) {
    const char* texts[] = {"a\nbc\r\nd\re", "", "\n", "x\r", "\r\n\r\n", "\r\r\n\n", "abc", "a\n\nb\r\rc\r\n"};
    for (const char* text : texts) {
        MemoryDocument document(text);
        expectEditorLines(document.editor(), std::string(text).size() > 0, text);
        CopyingEditor copying{document};
        expectEditorLines(copying.editor(), false, text);
    }
}

TEST(DocumentLinesTest, ALineOverTheLimitHasItsBoundsButNoText) {
    MemoryDocument document("short\r\nmuch longer line\nok");
    CopyingEditor copying{document};
    for (const Editor& editor : {document.editor(), copying.editor()}) {
        DocumentLines lines(editor);
        EXPECT_EQ(lines.at(0, 7).text, "short");  // 7 with its line end: not over
        const DocumentLines::Line overLimit = lines.at(1, 7);
        EXPECT_EQ(overLimit.text, "");
        EXPECT_EQ(overLimit.start, 7);
        EXPECT_EQ(overLimit.next, 24);
        EXPECT_EQ(lines.at(2, 7).text, "ok");
    }
}

// A line asked out of order still gets its own bounds.
TEST(DocumentLinesTest, LinesAskedOutOfOrder) {
    MemoryDocument document("one\ntwo\nthree");
    DocumentLines lines(document.editor());
    EXPECT_EQ(lines.at(2).text, "three");
    EXPECT_EQ(lines.at(0).text, "one");
    EXPECT_EQ(lines.at(1).start, 4);
    EXPECT_EQ(lines.at(1).text, "two");
}

}  // namespace
