/*
 * Checks the text that describes the byte and field under the caret, both in the panel's box and
 * in the editor's call tip. The tests open a small delimited text through the fixture's view(),
 * which visualizes it, then move the caret with caretTo(), whose update notification makes the hub
 * refresh the view. The results are read back from view_, hub_ and the in-memory document, so a
 * caret move without that notification would leave the old text to compare.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "config/Preferences.h"
#include "config/TextConvert.h"
#include "navigation/CursorData.h"

namespace {

class CursorDataTest : public NavigationFixture {};

// Caret offsets count from 0, the box's numbers from 1: offset 4 is the first n of Ann, which
// begins at offset 3, hence start 4 and column 2.
TEST_F(CursorDataTest, ExampleOfAPersonLine) {
    view("17|Ann|x\n");
    caretTo(4);
    EXPECT_EQ(view_.cursorData,
              L"  Record Type: Entry\r\n"
              L"Record Field#: 2/3 [Cursor/Defined]\r\n"
              L"  Field Label: Name\r\n"
              L"  Field Start: 4\r\n"
              L"  Field Width: 3\r\n"
              L" Field Column: 2\r\n"
              L"    ANSI Byte: 0x6E [110]");
    // The hub's index is zero-based, so the box's field 2 is 1 here.
    EXPECT_EQ(hub_.currentField(), 1);
    EXPECT_TRUE(view_.copyPasteEnabled);
}

// Offset 2 holds the first delimiter, so the column is one more than the field's width, 3 against
// 2, and the byte shown is the delimiter's own.
TEST_F(CursorDataTest, CaretJustBeforeTheDelimiterBelongsToTheFieldOnItsLeft) {
    view("17|Ann|x\n");
    caretTo(2);
    EXPECT_EQ(view_.cursorData,
              L"  Record Type: Entry\r\n"
              L"Record Field#: 1/3 [Cursor/Defined]\r\n"
              L"  Field Label: >>Id\r\n"
              L"  Field Start: 1\r\n"
              L"  Field Width: 2\r\n"
              L" Field Column: 3\r\n"
              L"    ANSI Byte: 0x7C [124]");
}

// Three labels cover P, 1 and 2, so the 4 at offset 8 lies beyond them. Bare has no labels, so its
// line is overflow from the start.
TEST_F(CursorDataTest, OverflowAndRecordTypesWithoutLabels) {
    view("P|1|2|3|4\nB|x\n");
    caretTo(8);
    EXPECT_EQ(view_.cursorData,
              L"  Record Type: Person\r\n"
              L"Record Field#: _/3 [Cursor/Defined]\r\n"
              L"    Overflow!\r\n"
              L"    ANSI Byte: 0x34 [52]");
    EXPECT_EQ(hub_.currentField(), -1);
    EXPECT_FALSE(view_.copyPasteEnabled);
    // Overflow has no field to copy or paste, yet the line's record type is known, so navigation
    // stays enabled.
    EXPECT_TRUE(view_.navigationEnabled);

    caretTo(11);
    EXPECT_EQ(view_.cursorData,
              L"  Record Type: Bare\r\n"
              L"Record Field#: _/0 [Cursor/Defined]\r\n"
              L"    Overflow!\r\n"
              L"    ANSI Byte: 0x7C [124]");
}

TEST_F(CursorDataTest, BlankUnknownAndEndOfDocument) {
    view("P|1\n\nX|2\n");
    caretTo(4);
    EXPECT_EQ(view_.cursorData, L"<Blank Line>\r\n    ANSI Byte: 0xA [10]");
    EXPECT_FALSE(view_.navigationEnabled);
    EXPECT_TRUE(view_.cursorDataEnabled);
    caretTo(6);
    EXPECT_EQ(view_.cursorData, L"<Unknown Record Type>\r\n    ANSI Byte: 0x7C [124]");
    // The caret stands after the last line feed, on an empty last line with no byte under it,
    // which is shown as 0.
    caretTo(document().length());
    EXPECT_EQ(view_.cursorData, L"<Blank Line>\r\n    ANSI Byte: 0x0 [0]");
}

// The leading byte alone sets the length. For E9 74 E9 the payload bits are 9, 34 and 29 in hex,
// and 0x9000 + 0xD00 + 0x29 gives U+9D29.
TEST_F(CursorDataTest, BytesFromTheLeadingByteOfAUtf8Sequence) {
    struct Case {
        const char* text;
        const wchar_t* line;
    } cases[] = {
        {"P|\xC3\xA9t\xC3\xA9", L"  UTF-8 Bytes: C3 A9  (U+E9)"},
        {"P|\xE2\x82\xAC", L"  UTF-8 Bytes: E2 82 AC  (U+20AC)"},
        {"P|\xF0\x9F\x98\x80", L"  UTF-8 Bytes: F0 9F 98 80  (U+1F600)"},
        // A single-byte code page's e-acute is still read as the start of three bytes.
        {"P|\xE9t\xE9", L"  UTF-8 Bytes: E9 74 E9  (U+9D29)"},
    };
    for (const Case& c : cases) {
        MemoryDocument& doc = view(c.text);
        caretTo(2);
        EXPECT_EQ(byteLine(doc.editor(), 2), c.line) << c.text;
        EXPECT_TRUE(view_.cursorData.ends_with(c.line)) << c.text;
    }
}

TEST_F(CursorDataTest, CallTipAddsTheFoldLineThatTheBoxLeavesOut) {
    setPrefBool(PrefKey::ShowCalltip, true);
    MemoryDocument& doc = view("P|1\nP|2\n");
    doc.editor().setFoldLevel(0, sci::SC_FOLDLEVELBASE | sci::SC_FOLDLEVELHEADERFLAG);
    doc.editor().setFoldLevel(1, sci::SC_FOLDLEVELBASE + 1);
    const std::string rule = "\n" + std::string(40, '-');

    caretTo(0);
    // The call tip breaks lines at LF only: the box's CR LF would show the CR as a glyph.
    EXPECT_EQ(doc.callTip().text,
              "  Record Type: Person\n"
              "Record Field#: 1/3 [Cursor/Defined]\n"
              "  Field Label: Id\n"
              "  Field Start: 1\n"
              "  Field Width: 1\n"
              " Field Column: 1\n"
              "    ANSI Byte: 0x50 [80]" +
                  rule + "\n  Fold Header: 1");
    EXPECT_NE(view_.cursorData.find(L"\r\n"), std::wstring::npos);
    EXPECT_EQ(doc.callTip().position, 0);
    EXPECT_EQ(view_.cursorData.find(L"Fold"), std::wstring::npos);
    caretTo(5);
    // Offset 5 is in the second line, which starts at 4 and is no fold header, so its level is
    // shown instead.
    EXPECT_EQ(doc.callTip().text, wideToUtf8(callTipLines(view_.cursorData)) + rule + "\n   Fold Level: 1");
    EXPECT_EQ(doc.callTip().text.find('\r'), std::string::npos);
    EXPECT_EQ(hub_.callTipText(), doc.callTip().text);
}

// The preference is read at every flow and, between flows, at most once a second: a hand edit
// of Preferences.ini is seen at the next activation or within a second.
TEST_F(CursorDataTest, AHandEditOfTheCallTipChoiceIsSeenWithinASecondOrAtActivation) {
    std::uint64_t now = 5000;
    // The clock captures now by reference, so adding to it moves the hub's time without waiting.
    hub_.setClock([&now] { return now; });
    MemoryDocument& doc = view("P|1\nP|2\n");
    caretTo(0);
    EXPECT_FALSE(doc.callTip().shown);

    setPrefBool(PrefKey::ShowCalltip, true);
    now += 999;
    caretTo(5);
    EXPECT_FALSE(doc.callTip().shown);  // read at 5000: kept
    // Now 6000, a full 1000 after the last read, so the preference is read again.
    now += 1;
    caretTo(0);
    EXPECT_TRUE(doc.callTip().shown);

    setPrefBool(PrefKey::ShowCalltip, false);
    doc.editor().callTipCancel();
    // The clock still stands at 6000, so only the activation can bring in the new choice.
    hub_.onBufferActivated();
    caretTo(5);
    EXPECT_FALSE(doc.callTip().shown);
}

}  // namespace
