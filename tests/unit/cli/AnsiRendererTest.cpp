// AnsiRenderer: the exact bytes written for styled document lines (escape sequences only where
// the drawn style changes, resets, control pictures, line ends, prefixes) and its buffering.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/AnsiRenderer.h"
#include "headless/MemoryDocument.h"
#include "host/ScintillaApi.h"

namespace {

constexpr std::string_view kReset = "\x1b[0m";
// The looks of the styles the cases use: 1 to 3 stand for the styles 41 to 43.
const std::string kStyle1 = "\x1b[0;38;2;255;0;0;48;2;255;255;255m";  // red on white
const std::string kStyle2 = "\x1b[0;1;38;2;0;0;255;48;2;0;255;0m";    // bold, blue on green
const std::string kStyle3 = "\x1b[0;3;38;2;1;2;3;48;2;255;255;255m";  // italic

// A document holding text whose bytes get the styles of marks, one character per byte:
// '.' style 0, 'D' STYLE_DEFAULT, '1' to '3' the styles 41 to 43. Empty marks: never styled.
class RenderedDocument {
public:
    RenderedDocument(std::string_view text, std::string_view marks) : document_(text) {
        Editor editor = document_.editor();
        editor.styleSetFore(41, 0x0000FF);
        editor.styleSetFore(42, 0xFF0000);
        editor.styleSetBack(42, 0x00FF00);
        editor.styleSetBold(42, true);
        editor.styleSetFore(43, 0x030201);
        editor.styleSetItalic(43, true);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            editor.startStyling(static_cast<sci::Position>(i));
            editor.setStyling(1, styleOf(marks[i]));
        }
    }
    std::string render(cli::RenderOptions options, MemoryDocument::Line first = 0,
                       MemoryDocument::Line end = 1 << 30) {
        std::ostringstream out;
        {
            cli::AnsiRenderer renderer(out, options);
            renderer.renderLines(document_, first, end);
        }
        return out.str();
    }
    MemoryDocument& document() { return document_; }

private:
    static int styleOf(char mark) {
        if (mark == '.') return 0;
        if (mark == 'D') return sci::STYLE_DEFAULT;
        return 40 + (mark - '0');
    }
    MemoryDocument document_;
};

std::string coloured(std::string_view text, std::string_view marks) {
    return RenderedDocument(text, marks).render({true});
}

TEST(AnsiRenderer, WritesAnEscapeWhereTheDrawnStyleChangesAndResetsBeforeTerminalColours) {
    const std::string r(kReset);
    struct Case {
        const char* name;
        std::string text, marks, expected;
    };
    const std::vector<Case> cases = {
        {"fields and delimiters", "ab|cd", "11.22", kStyle1 + "ab" + r + "|" + kStyle2 + "cd" + r + "\n"},
        {"adjacent styles need no reset", "abcd", "1122", kStyle1 + "ab" + kStyle2 + "cd" + r + "\n"},
        {"style 0 and the default style join", "a|b|c", "1.D.1",
         kStyle1 + "a" + r + "|b|" + kStyle1 + "c" + r + "\n"},
        {"a line ending unstyled gets no reset", "ab|", "11.", kStyle1 + "ab" + r + "|\n"},
        {"a line starting unstyled gets none before", "|ab", ".33", "|" + kStyle3 + "ab" + r + "\n"},
        {"every line end kind, styled or not, and a last line without one", "x\r\ny\rz\nw", "11111111",
         kStyle1 + "x" + r + "\n" + kStyle1 + "y" + r + "\n" + kStyle1 + "z" + r + "\n" + kStyle1 + "w" + r +
             "\n"},
        {"empty lines", "\n\r\n|", ".22.", "\n\n|\n"},
        {"control characters as pictures in their run's colour, TAB as it is",
         "a\x1f"
         "b\tc\x7f",
         "1.2222", kStyle1 + "a" + r + "\xE2\x90\x9F" + kStyle2 + "b\tc\xE2\x90\xA1" + r + "\n"},
        {"control characters of an unstyled line", "\x01|\x1b", "...", "\xE2\x90\x81|\xE2\x90\x9B\n"},
        {"a document never styled",
         "a\x1f"
         "b\r\nc",
         "",
         "a\xE2\x90\x9F"
         "b\nc\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(coloured(c.text, c.marks), c.expected) << c.name;
}

TEST(AnsiRenderer, WithoutColourWritesTheTextAsItIsWithOneLineFeedPerLine) {
    EXPECT_EQ(RenderedDocument("a\x1f"
                               "b|c\r\nd\re",
                               "11..2....")
                  .render({false}),
              "a\x1f"
              "b|c\nd\ne\n");
}

TEST(AnsiRenderer, WritesTheLinesOfTheRange) {
    RenderedDocument document("a\nb\nc", "1.2.3");
    const std::string r(kReset);
    EXPECT_EQ(document.render({true}, 1, 3), kStyle2 + "b" + r + "\n" + kStyle3 + "c" + r + "\n");
    EXPECT_EQ(document.render({false}, 2, 9), "c\n");
    EXPECT_EQ(document.render({false}, 2, 1), "");
}

// A block taken out of the document: its shown lines, each after its prefix; a line past the
// text is empty.
TEST(AnsiRenderer, WritesABlocksShownLinesAfterTheirPrefixes) {
    RenderedDocument document("", "");
    const std::string r(kReset);
    for (bool styled : {true, false}) {
        cli::StyledBlock block{"skip\r\nab|c\r\nd\n", {}, {6, 12, 14, 14}, {"[1] ", "[2] ", "[3] "}};
        if (styled) block.styles = {0, 0, 0, 0, 0, 0, 41, 41, 0, 42, 0, 0, 43, 0};
        std::ostringstream out;
        {
            cli::AnsiRenderer renderer(out, {true});
            renderer.takeStyles(document.document());
            renderer.render(block);
        }
        EXPECT_EQ(out.str(), styled ? "[1] " + kStyle1 + "ab" + r + "|" + kStyle2 + "c" + r + "\n[2] " +
                                          kStyle3 + "d" + r + "\n[3] \n"
                                    : "[1] ab|c\n[2] d\n[3] \n");
    }
}

// Escape sequences are kept between lines, not between calls: the host may restyle.
TEST(AnsiRenderer, TakesEachCallsStyleDefinitions) {
    RenderedDocument document("a\n", "1.");
    std::ostringstream out;
    cli::AnsiRenderer renderer(out, {true});
    renderer.renderLines(document.document(), 0, 1);
    document.document().editor().styleSetFore(41, 0x00FF00);
    renderer.renderLines(document.document(), 0, 1);
    renderer.flush();
    EXPECT_EQ(out.str(), kStyle1 + "a\x1b[0m\n" + "\x1b[0;38;2;0;255;0;48;2;255;255;255ma\x1b[0m\n");
}

TEST(AnsiRenderer, UnstyledPiecesMakeOneLineWithPicturesWhenColoured) {
    for (bool colour : {true, false}) {
        std::ostringstream out;
        cli::AnsiRenderer renderer(out, {colour});
        renderer.writePlain("<x> ");
        renderer.renderUnstyled("ab\x1f");
        renderer.renderUnstyled(
            "\x7f"
            "c");
        renderer.endLine();
        renderer.flush();
        EXPECT_EQ(out.str(), colour ? "<x> ab\xE2\x90\x9F\xE2\x90\xA1"
                                      "c\n"
                                    : "<x> ab\x1f\x7f"
                                      "c\n");
    }
}

// Output far past the write buffer: lines of one-byte runs (the most escape bytes per text
// byte) up to the longest styled line, and many short lines, come out whole and in order.
TEST(AnsiRenderer, OutputLargerThanItsBufferComesOutWhole) {
    const std::string r(kReset);
    std::string text, marks, expected;
    for (int line = 0; line < 3; ++line) {
        std::string one(32766, 'x');
        std::string oneMarks;
        std::string oneExpected;
        for (std::size_t i = 0; i < one.size(); ++i) {
            oneMarks += i % 3 == 2 ? '.' : static_cast<char>('1' + i % 3);
            oneExpected += i % 3 == 2 ? r + "x" : (i % 3 == 0 ? kStyle1 : kStyle2) + "x";
        }
        text += one + "\n";
        marks += oneMarks + ".";
        expected += oneExpected + "\n";
    }
    for (int line = 0; line < 40000; ++line) {
        text += "ab|c\r\n";
        marks += "11.2..";
        expected += kStyle1 + "ab" + r + "|" + kStyle2 + "c" + r + "\n";
    }
    const std::string out = RenderedDocument(text, marks).render({true}, 0, 3 + 40000);  // not the empty last
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
}

}  // namespace
