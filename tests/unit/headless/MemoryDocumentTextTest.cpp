// Text, line index and edits of MemoryDocument, checked through the Editor the core uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "headless/MemoryDocument.h"

namespace {

// A text and the lines it must split into. Joined together the lines give the text again, and a
// text that ends with a line end has one more, empty line.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // each with its end of line
};

// GoogleTest finds this by the argument type and prints the name instead of the contents, which
// for one case is over 40000 characters.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

std::string withoutLineEnd(const std::string& line) {
    size_t size = line.size();
    while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r')) --size;
    return line.substr(0, size);
}

std::vector<LinesCase> linesCases() {
    const std::string longLine(40000, 'x');
    return {
        {"LF", "a\nbb\n", {"a\n", "bb\n", ""}},
        {"CRLF", "a\r\nbb\r\n", {"a\r\n", "bb\r\n", ""}},
        {"CR", "a\rbb", {"a\r", "bb"}},
        {"Mixed", "a\r\n\rb\n\nc\r", {"a\r\n", "\r", "b\n", "\n", "c\r", ""}},
        {"LFThenCR", "\n\r", {"\n", "\r", ""}},
        {"Empty", "", {""}},
        {"NoFinalLineEnd", "x\ny", {"x\n", "y"}},
        {"LongLine", longLine + "\r\nend", {longLine + "\r\n", "end"}},
        // A CR LF split between two 16-byte pieces, one that starts a piece, a lone CR that ends one.
        {"LineEndsAtPieceBorders", std::string(15, 'a') + "\r\n" + std::string(15, 'b') + "\r\n" + std::string(13, 'c') + "\rd\n",
         {std::string(15, 'a') + "\r\n", std::string(15, 'b') + "\r\n", std::string(13, 'c') + "\r", "d\n", ""}},
    };
}

class LineIndexTest : public testing::TestWithParam<LinesCase> {};

TEST_P(LineIndexTest, AnswersEveryLineQuery) {
    const LinesCase& c = GetParam();
    MemoryDocument document(c.text);
    const Editor editor = document.editor();
    const auto count = static_cast<Editor::Line>(c.lines.size());
    ASSERT_EQ(editor.getLength(), static_cast<Editor::Position>(c.text.size()));
    ASSERT_EQ(editor.lineCount(), count);

    Editor::Position start = 0;
    for (Editor::Line line = 0; line < count; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const std::string& expected = c.lines[static_cast<size_t>(line)];
        const auto size = static_cast<Editor::Position>(expected.size());
        EXPECT_EQ(editor.positionFromLine(line), start);
        EXPECT_EQ(editor.lineLength(line), size);
        EXPECT_EQ(editor.lineEndPosition(line),
                  start + static_cast<Editor::Position>(withoutLineEnd(expected).size()));
        // Without a buffer the call only reports the size; the call below fills one that has a
        // spare byte, and that byte must still be # afterwards.
        EXPECT_EQ(editor.getLine(line, nullptr), size);
        // SCI_GETLINE writes exactly the line, with no terminating zero.
        std::string buffer(expected.size() + 1, '#');
        EXPECT_EQ(editor.getLine(line, buffer.data()), size);
        EXPECT_EQ(buffer, expected + "#");
        // Line-end characters belong to the line they end, so the walk covers them too. It stops
        // at the first wrong position to keep a broken index from reporting tens of thousands of
        // failures for the long line.
        for (Editor::Position pos = start; pos < start + size; ++pos) {
            if (editor.lineFromPosition(pos) != line) {
                ADD_FAILURE() << "position " << pos << " answered line " << editor.lineFromPosition(pos);
                break;
            }
        }
        start += size;
    }
    EXPECT_EQ(editor.lineFromPosition(editor.getLength()), count - 1);
    EXPECT_EQ(editor.text(), c.text);
}

// Out-of-range lines and positions answer as Scintilla does and never read outside.
TEST_P(LineIndexTest, AnswersOutOfRangeQueriesAsScintilla) {
    const LinesCase& c = GetParam();
    MemoryDocument document(c.text);
    const Editor editor = document.editor();
    const Editor::Line count = editor.lineCount();
    const Editor::Position length = editor.getLength();
    char buffer[4] = {'#', '#', '#', '#'};
    for (Editor::Line line : {Editor::Line{-1}, count, count + 5}) {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(editor.lineLength(line), 0);
        EXPECT_EQ(editor.getLine(line, buffer), 0);
        EXPECT_EQ(std::string(buffer, 4), "####");
    }
    // The line just past the last one still answers, with the document length, and only the one
    // after it gives -1. lineEndPosition differs: it stays at the length for lines beyond the end.
    EXPECT_EQ(editor.positionFromLine(count), length);
    EXPECT_EQ(editor.positionFromLine(count + 1), -1);
    EXPECT_EQ(editor.lineEndPosition(count + 3), length);
    EXPECT_EQ(editor.lineEndPosition(-1), -1);
    EXPECT_EQ(editor.lineFromPosition(-5), 0);
    EXPECT_EQ(editor.lineFromPosition(length + 10), count - 1);
    EXPECT_EQ(editor.getCharAt(-1), 0);
    EXPECT_EQ(editor.getCharAt(length), 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, LineIndexTest, testing::ValuesIn(linesCases()),
                         [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(MemoryDocumentTextTest, CharAtAnswersSignedBytes) {
    MemoryDocument document("a\xC3\xA9");
    EXPECT_EQ(document.editor().getCharAt(0), 'a');
    // The byte comes back sign-extended: 0xC3 is 195, and 195 - 256 is -61. Code that compares
    // with byte values above 127 has to mask with 0xFF, as the next line does.
    EXPECT_EQ(document.editor().getCharAt(1), -61);  // 0xC3
    EXPECT_EQ(document.editor().getCharAt(2) & 0xFF, 0xA9);
}

TEST(MemoryDocumentTextTest, TextRangeIsClampedAndTerminated) {
    MemoryDocument document("hello");
    const Editor editor = document.editor();
    EXPECT_EQ(editor.textRange(1, 3), "el");
    EXPECT_EQ(editor.textRange(2, 100), "llo");

    char buffer[8] = "#######";
    // An end of -1 means the end of the document, here 5, so the range is two bytes. The result
    // leaves out the terminating zero, for which the buffer needs room.
    sci::TextRangeFull toEnd{{3, -1}, buffer};
    EXPECT_EQ(editor.call(sci::SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<sci::sptr_t>(&toEnd)), 2);
    EXPECT_STREQ(buffer, "lo");

    char untouched[4] = "###";
    sci::TextRangeFull inverted{{4, 2}, untouched};
    EXPECT_EQ(editor.call(sci::SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<sci::sptr_t>(&inverted)), 0);
    EXPECT_STREQ(untouched, "###");
}

TEST(MemoryDocumentTextTest, GetTextCopiesAtMostTheDocument) {
    MemoryDocument document("abc");
    const Editor editor = document.editor();
    EXPECT_EQ(editor.getText(0, nullptr), 3);
    char buffer[8] = "#######";
    // The length excludes the zero that is written after the text, so the buffer needs one byte
    // more than is asked for.
    EXPECT_EQ(editor.getText(2, buffer), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(editor.getText(100, buffer), 3);
    EXPECT_STREQ(buffer, "abc");
}

// Each edit against the lines it must leave; edits that split or join a CR LF pair are the
// ones an index kept by hand gets wrong.
struct EditCase {
    const char* name;
    std::string before;
    // Chooses the edit: true uses pos and inserted, false uses pos and size, and the field not
    // used stays empty or 0.
    bool insert;
    Editor::Position pos;
    std::string inserted;   // for an insertion
    Editor::Position size;  // for a deletion
    std::vector<std::string> lines;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditTest, KeepsTheLineIndexRight) {
    const EditCase& c = GetParam();
    MemoryDocument document(c.before);
    const Editor editor = document.editor();
    if (c.insert) {
        editor.insertText(c.pos, c.inserted.c_str());
    } else {
        editor.deleteRange(c.pos, c.size);
    }
    std::vector<std::string> lines;
    for (Editor::Line line = 0; line < editor.lineCount(); ++line) lines.push_back(editor.lineText(line));
    EXPECT_EQ(lines, c.lines);
}

// In InsertBetweenCRAndLF position 2 lies between the CR at 1 and the LF at 2, so x breaks one
// line end into two and two lines become three. DeleteJoinsCRAndLF is the reverse: without the x
// the CR and LF become one line end. A deletion that reaches past the end, 2 + 5 in a text of 3
// bytes, is refused as a whole and not shortened.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    testing::Values(EditCase{"InsertLines", "ab", true, 1, "1\n2\n", 0, {"a1\n", "2\n", "b"}},
                    EditCase{"InsertCRBeforeLF", "a\nb", true, 1, "\r", 0, {"a\r\n", "b"}},
                    EditCase{"InsertLFAfterCR", "a\rb", true, 2, "\n", 0, {"a\r\n", "b"}},
                    EditCase{"InsertBetweenCRAndLF", "a\r\nb", true, 2, "x", 0, {"a\r", "x\n", "b"}},
                    EditCase{"InsertAtEnd", "a", true, 1, "\r\nz", 0, {"a\r\n", "z"}},
                    EditCase{"InsertOutsideIsIgnored", "a\nb", true, 9, "x\n", 0, {"a\n", "b"}},
                    EditCase{"DeleteJoinsCRAndLF", "a\rx\nb", false, 2, "", 1, {"a\r\n", "b"}},
                    EditCase{"DeleteLineEnds", "a\n\n\nb", false, 1, "", 2, {"a\n", "b"}},
                    EditCase{"DeleteHalfOfCRLF", "a\r\nb", false, 1, "", 1, {"a\n", "b"}},
                    EditCase{"DeleteEverything", "a\r\nb\n", false, 0, "", 5, {""}},
                    EditCase{"DeletePastEndIsIgnored", "a\nb", false, 2, "", 5, {"a\n", "b"}}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Many edits of line-end characters, each checked against the index built from scratch.
TEST(MemoryDocumentTextTest, EditsAgreeWithAFreshIndex) {
    MemoryDocument document("a\r\nb\rc\n");
    const Editor editor = document.editor();
    // A fixed seed repeats the same edits in each run, so a reported step number can be reached
    // again.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat in short cycles.
        // The result lies in 0 to bound - 1, so bound must not be 0.
        return (seed >> 16) % bound;
    };
    const char* pieces[] = {"\r", "\n", "\r\n", "x", "y\r", "\nz", "\r\r\n\n"};
    for (int step = 0; step < 2000; ++step) {
        const Editor::Position length = editor.getLength();
        if (length > 0 && next(3) == 0) {
            const auto pos = static_cast<Editor::Position>(next(static_cast<std::uint32_t>(length)));
            // Cut to what is left of the text, since a deletion past the end would be ignored and
            // test nothing.
            editor.deleteRange(pos, std::min<Editor::Position>(1 + next(3), length - pos));
        } else {
            const auto pos = static_cast<Editor::Position>(next(static_cast<std::uint32_t>(length + 1)));
            editor.insertText(pos, pieces[next(7)]);
        }
        MemoryDocument fresh(document.text());
        ASSERT_EQ(editor.lineCount(), fresh.lineCount()) << "step " << step;
        for (Editor::Line line = 0; line <= fresh.lineCount(); ++line) {
            ASSERT_EQ(editor.positionFromLine(line), fresh.lineStart(line))
                << "step " << step << " line " << line;
        }
    }
}

TEST(MemoryDocumentTextTest, EditsMoveCaretAndStyles) {
    MemoryDocument document("abcdef");
    const Editor editor = document.editor();
    editor.startStyling(0);
    editor.setStyling(6, 7);
    editor.gotoPos(4);

    editor.insertText(1, "XY");  // before the caret: it moves
    EXPECT_EQ(editor.getCurrentPos(), 6);
    EXPECT_EQ(document.styleRuns(0, 8), "7x1 0x2 7x5");
    editor.insertText(-1, "Z");  // at the caret: it stays
    EXPECT_EQ(editor.text(), "aXYbcdZef");
    EXPECT_EQ(editor.getCurrentPos(), 6);

    // The caret at 6 lies within 5 to 8. Removing d, Z and e takes two styled bytes and the
    // unstyled Z, which leaves three styled bytes in one run.
    editor.deleteRange(5, 3);  // holds the caret: it goes to the start of the range
    EXPECT_EQ(editor.text(), "aXYbcf");
    EXPECT_EQ(editor.getCurrentPos(), 5);
    EXPECT_EQ(document.styleRuns(0, 6), "7x1 0x2 7x3");
    editor.deleteRange(0, 2);  // before the caret: it moves back
    EXPECT_EQ(editor.getCurrentPos(), 3);
}

TEST(MemoryDocumentTextTest, SetTextResetsDocumentState) {
    MemoryDocument document("one\ntwo\nthree");
    const Editor editor = document.editor();
    editor.startStyling(0);
    editor.setStyling(5, 3);
    editor.setFoldLevel(0, sci::SC_FOLDLEVELBASE | sci::SC_FOLDLEVELHEADERFLAG);
    editor.setFoldLevel(1, sci::SC_FOLDLEVELBASE + 1);
    editor.toggleFold(0);
    editor.gotoPos(6);

    editor.call(sci::SCI_SETTEXT, 0, reinterpret_cast<sci::sptr_t>("x\r\ny"));
    EXPECT_EQ(editor.lineCount(), 2);
    EXPECT_EQ(editor.getCurrentPos(), 0);
    EXPECT_EQ(document.styleRuns(0, 4), "0x4");
    EXPECT_EQ(editor.getFoldLevel(0), sci::SC_FOLDLEVELBASE);
    EXPECT_TRUE(editor.getLineVisible(1));
}

// The styled text goes out with its styles; what comes in starts unstyled, whatever styles
// the caller's vector held.
TEST(MemoryDocumentTextTest, SwapStyledTextHandsOverTheTextWithItsStyles) {
    MemoryDocument document("ab\ncd");
    const Editor editor = document.editor();
    editor.startStyling(1);
    editor.setStyling(3, 7);
    std::string text = "x\ny\nz";
    std::vector<unsigned char> styles = {9, 9};
    document.swapStyledText(text, styles);
    EXPECT_EQ(text, "ab\ncd");
    EXPECT_EQ(styles, (std::vector<unsigned char>{0, 7, 7, 7, 0}));
    EXPECT_EQ(editor.lineCount(), 3);
    EXPECT_EQ(document.styleRuns(0, 5), "0x5");

    document.swapStyledText(text, styles);  // never styled: no styles
    EXPECT_EQ(text, "x\ny\nz");
    EXPECT_TRUE(styles.empty());
}

}  // namespace

namespace {

TEST(MemoryDocumentUndoTest, EditsBetweenBeginAndEndAreOneStep) {
    MemoryDocument document("17|Ann|xyz");
    const Editor editor = document.editor();
    editor.deleteRange(3, 3);
    editor.insertText(3, "Bob");
    EXPECT_EQ(document.undoSteps(), 2u);  // two separate changes
    editor.undo();
    EXPECT_EQ(document.text(), "17||xyz");
    editor.undo();
    EXPECT_EQ(document.text(), "17|Ann|xyz");
    EXPECT_FALSE(editor.canUndo());

    editor.beginUndoAction();
    editor.deleteRange(3, 3);
    editor.beginUndoAction();  // nested: still the one step
    editor.insertText(3, "B\nb");
    editor.endUndoAction();
    editor.insertText(0, "x");
    editor.endUndoAction();
    editor.insertText(0, "y");
    EXPECT_EQ(document.text(), "yx17|B\nb|xyz");
    EXPECT_EQ(document.undoSteps(), 2u);
    editor.undo();
    editor.undo();
    EXPECT_EQ(document.text(), "17|Ann|xyz");
    EXPECT_EQ(editor.lineCount(), 1);  // the line index follows the undo
    EXPECT_EQ(document.caret(), 3);

    editor.call(sci::SCI_SETTEXT, 0, reinterpret_cast<sci::sptr_t>("new"));  // undoable too
    editor.undo();
    EXPECT_EQ(document.text(), "17|Ann|xyz");
    // Editor::setText (clear all, append every byte) is one step, zero bytes and all.
    editor.setText(std::string("n\0w\nx", 5));
    EXPECT_EQ(document.text(), std::string("n\0w\nx", 5));
    EXPECT_EQ(editor.lineCount(), 2);
    EXPECT_EQ(document.caret(), 0);
    editor.undo();
    EXPECT_EQ(document.text(), "17|Ann|xyz");
    editor.undo();  // nothing left: no change
    EXPECT_EQ(document.text(), "17|Ann|xyz");
}

TEST(MemoryDocumentCharacterTest, PositionBeforeAndAfterStepOverWholeCharacters) {
    // a é 東 😀 CR LF b, then a lone trail byte and a cut sequence.
    MemoryDocument document("a\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80\r\nb\x80\xE6\x9D");
    const Editor editor = document.editor();
    // The characters start at 0, 1, 3, 6, 10 and 12. A position inside one, such as 7 in the four
    // bytes from 6, steps to its start or its end, and CR LF at 10 is stepped over as one. The
    // bytes from 13 form no valid character and count one by one; positions outside the text are
    // brought to its ends.
    struct Case {
        Editor::Position pos;
        Editor::Position before;
        Editor::Position after;
    } cases[] = {
        {0, 0, 1},   {1, 0, 3},    {2, 1, 3},    {3, 1, 6},    {4, 3, 6},    {6, 3, 10},
        {7, 6, 10},  {9, 6, 10},   {10, 6, 12},  {11, 10, 12}, {12, 10, 13}, {13, 12, 14},
        {14, 13, 15}, {15, 14, 16}, {16, 15, 16}, {-5, 0, 0},  {99, 16, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor.positionBefore(c.pos), c.before) << c.pos;
        EXPECT_EQ(editor.positionAfter(c.pos), c.after) << c.pos;
    }
    document.setCodePage(1252);  // a single-byte code page: bytes
    // Position 2 is inside é when the text is read as UTF-8.
    EXPECT_EQ(editor.positionBefore(3), 2);
    EXPECT_EQ(editor.positionAfter(1), 2);
}

}  // namespace
