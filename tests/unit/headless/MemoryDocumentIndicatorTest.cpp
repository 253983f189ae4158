// MemoryDocument's indicators as Scintilla keeps them: fill and clear on the current
// indicator with the current value, values read back per position, and runs moved by edits
// the way Scintilla moves its decorations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "headless/MemoryDocument.h"

namespace {

// Fills, clears and edits go through an Editor bound to a MemoryDocument, and the outcome is read
// back as one digit per byte. The current indicator and the current value are state of the editor:
// they are set first and then apply to each later fill until changed, so the order of calls
// matters. Edits after a fill show how runs stretch, shrink or vanish.
constexpr int kMark = 17;

// The indicator's value at every byte, as digits: "0011100".
std::string values(const MemoryDocument& document, int indicator = kMark) {
    std::string shown;
    // One character per byte only works for values 0 to 9; the tests use 0, 1 and 2.
    for (sci::Position pos = 0; pos < document.length(); ++pos)
        shown += static_cast<char>('0' + document.indicatorValueAt(indicator, pos));
    return shown;
}

TEST(MemoryDocumentIndicatorTest, FillAndClearActOnTheCurrentIndicatorWithTheCurrentValue) {
    MemoryDocument document("abcdefghij");
    const Editor editor = document.editor();
    editor.setStyling(0, 0);
    editor.setIndicatorCurrent(kMark);
    // The arguments are a start and a length, so this sets bytes 2, 3 and 4. No value has been set
    // yet, and the fill uses 1.
    editor.indicatorFillRange(2, 3);
    EXPECT_EQ(values(document), "0011100000");
    editor.setIndicatorValue(2);
    // Covers bytes 4 to 6. Byte 4 already held 1 and is overwritten, since a byte has one value
    // per indicator.
    editor.indicatorFillRange(4, 3);
    EXPECT_EQ(values(document), "0011222000");
    // Takes the end of the 1 run and the start of the 2 run in one go, leaving byte 2 with 1 and
    // bytes 5 and 6 with 2.
    editor.indicatorClearRange(3, 2);
    EXPECT_EQ(values(document), "0010022000");
    editor.indicatorFillRange(8, 100);  // cut at the end
    // The range runs from -5 up to 1, so only byte 0 is left after the cut. Moving the start to 0
    // and keeping the length would wrongly set six bytes.
    editor.indicatorFillRange(-5, 6);   // cut at the start
    EXPECT_EQ(values(document), "2010022022");
    EXPECT_EQ(values(document, kMark + 1), "0000000000") << "other indicators stay clear";

    EXPECT_EQ(editor.indicatorValueAt(kMark, 5), 2);
    EXPECT_EQ(editor.indicatorValueAt(kMark, 10), 0) << "past the end";
    // Run ends are exclusive: the run on bytes 5 and 6 starts at 5 and ends at 7. A clear stretch
    // counts as a run too, so asking at byte 7 gives 7 to 8.
    EXPECT_EQ(editor.indicatorStart(kMark, 6), 5);
    EXPECT_EQ(editor.indicatorEnd(kMark, 6), 7);
    EXPECT_EQ(editor.indicatorStart(kMark, 7), 7);
    EXPECT_EQ(editor.indicatorEnd(kMark, 7), 8) << "the clear run between";
    EXPECT_EQ(editor.indicatorEnd(kMark, 9), 10);
    EXPECT_EQ(editor.call(sci::SCI_GETINDICATORCURRENT), kMark);
    EXPECT_EQ(editor.call(sci::SCI_GETINDICATORVALUE), 2);

    editor.setIndicatorCurrent(3);
    // The current value stays 2 when the indicator changes, which is why indicator 3 reads 2 at
    // byte 5 below.
    editor.indicatorFillRange(5, 1);
    // The result is a bit mask with one bit per indicator set at that byte, whatever its value.
    EXPECT_EQ(editor.indicatorAllOnFor(5), (1u << 3) | (1u << kMark));
    EXPECT_EQ(editor.indicatorAllOnFor(3), 0u);
    editor.setIndicatorCurrent(sci::INDICATOR_MAX + 1);
    editor.indicatorFillRange(0, 10);  // no such indicator: ignored
    EXPECT_EQ(values(document, 3), "0000020000");
}

TEST(MemoryDocumentIndicatorTest, EditsMoveTheRunsAsScintillaDoes) {
    struct Case {
        const char* name;
        std::function<void(const Editor&)> edit;
        // One digit per byte left after the edit, so its length changes too: deleting bytes 4 to 6
        // of the eight leaves "00110".
        const char* values;
    };
    // "abcdefgh" with [2, 5) set: "00111000".
    const Case cases[] = {
        {"text inserted inside a run joins it", [](const Editor& e) { e.insertText(3, "XY"); }, "0011111000"},
        {"at the start of a set run it joins the run before (clear)",
         [](const Editor& e) { e.insertText(2, "XY"); }, "0000111000"},
        {"at the start of a clear run it stays clear", [](const Editor& e) { e.insertText(5, "XY"); }, "0011100000"},
        {"at the start of the document it is clear", [](const Editor& e) { e.insertText(0, "XY"); }, "0000111000"},
        {"a deletion inside a run shortens it", [](const Editor& e) { e.deleteRange(3, 1); }, "0011000"},
        {"a deletion across the run's edge takes its part", [](const Editor& e) { e.deleteRange(4, 3); }, "00110"},
        {"a deletion of the whole run leaves nothing set", [](const Editor& e) { e.deleteRange(1, 5); }, "000"},
        {"undo brings the text back clear", [](const Editor& e) { e.deleteRange(2, 3), e.undo(); }, "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new document, so no edit or undo step carries over to the next.
        MemoryDocument document("abcdefgh");
        const Editor editor = document.editor();
        editor.setIndicatorCurrent(kMark);
        editor.indicatorFillRange(2, 3);
        c.edit(editor);
        EXPECT_EQ(values(document), c.values);
    }
}

TEST(MemoryDocumentIndicatorTest, IndicatorsLeaveStylesAloneAndNewTextClearsThem) {
    MemoryDocument document("abcdef");
    const Editor editor = document.editor();
    editor.startStyling(0);
    editor.setStyling(6, 40);
    editor.indicSetStyle(kMark, sci::INDIC_SQUIGGLEPIXMAP);
    editor.indicSetFore(kMark, 0x3050E0);
    editor.indicSetUnder(kMark, true);
    editor.setIndicatorCurrent(kMark);
    editor.indicatorFillRange(1, 2);
    EXPECT_EQ(document.styleRuns(0, 6), "40x6");
    EXPECT_EQ(document.indicatorStyle(kMark).style, sci::INDIC_SQUIGGLEPIXMAP);
    EXPECT_EQ(editor.call(sci::SCI_INDICGETFORE, kMark), 0x3050E0);
    EXPECT_EQ(editor.call(sci::SCI_INDICGETUNDER, kMark), 1);
    EXPECT_EQ(document.indicatorStyle(0).style, sci::INDIC_SQUIGGLE) << "Scintilla's default for indicator 0";
    // The new text equals the old one, so the zeros come from the replacement itself and not from
    // a change in length or content.
    editor.call(sci::SCI_SETTEXT, 0, reinterpret_cast<sci::sptr_t>("abcdef"));
    EXPECT_EQ(values(document), "000000");
}

}  // namespace
