#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "config/Preferences.h"

namespace {

enum class Command { HopLeft, HopRight, HopRightToNextLeftEdge };

class FieldNavigationTest : public NavigationFixture {
protected:
    MemoryDocument::Position run(Command command) {
        setPrefBool(PrefKey::HopRightLeftEdge, command == Command::HopRightToNextLeftEdge);
        if (command == Command::HopLeft) {
            hub_.hopLeft();
        } else {
            hub_.hopRight();
        }
        settle();
        return document().caret();
    }
};

TEST_F(FieldNavigationTest, HopsAlongTheCaretLine) {
    struct Case {
        const char* text;
        MemoryDocument::Position from;
        Command command;
        MemoryDocument::Position to;
    } cases[] = {
        // 17|Ann|xyz: fields at 0-1, 3-5, 7-9; the line ends at 10.
        {"17|Ann|xyz", 4, Command::HopLeft, 3},   // to the field's first byte
        {"17|Ann|xyz", 3, Command::HopLeft, 0},   // already there: the preceding field's
        {"17|Ann|xyz", 0, Command::HopLeft, 0},   // first field at the line start stays
        {"17|Ann|xyz", 6, Command::HopLeft, 3},   // on the delimiter: still Ann's
        {"17|Ann|xyz", 4, Command::HopRight, 5},  // to the field's last byte
        {"17|Ann|xyz", 5, Command::HopRight, 9},  // already there: the following field's
        {"17|Ann|xyz", 6, Command::HopRight, 9},  // on the delimiter after it: the same
        {"17|Ann|xyz", 9, Command::HopRight, 9},  // the last label's field stays
        {"17|Ann|xyz", 4, Command::HopRightToNextLeftEdge, 7},
        {"17|Ann|xyz", 8, Command::HopRightToNextLeftEdge, 8},  // no following field
        // 1|2|3|4 with three labels: "4" at 6 is overflow; the line ends at 7.
        {"1|2|3|4", 7, Command::HopLeft, 6},  // from the line end onto its last byte
        {"1|2|3|4", 6, Command::HopLeft, 6},  // inside the overflow nothing happens
        {"1|2|3|4", 7, Command::HopRight, 6},
        {"1|2|3|4", 6, Command::HopRightToNextLeftEdge, 0},  // field 1 of the line
        // 1||3: the second field is empty, after the delimiter at 1.
        {"1||3", 0, Command::HopRightToNextLeftEdge, 2},
        {"1||3", 0, Command::HopRight, 2},
        // 5|x reaches two of three fields: the third's kept bounds are the line start.
        {"5|x", 2, Command::HopRight, 0},
    };
    for (const Case& c : cases) {
        view(c.text);
        caretTo(c.from);
        EXPECT_EQ(run(c.command), c.to) << c.text << " from " << c.from << " command " << int(c.command);
    }
}

TEST_F(FieldNavigationTest, MoveSetsTheCaretPolicyAndFocusesTheEditor) {
    MemoryDocument& doc = view("17|Ann|xyz");
    caretTo(4);
    const int focus = doc.focusRequests();
    hub_.hopLeft();
    EXPECT_EQ(doc.xCaretPolicy().flags, sci::CARET_JUMPS | sci::CARET_EVEN);
    EXPECT_EQ(doc.xCaretPolicy().slop, 0);
    EXPECT_EQ(doc.focusRequests(), focus + 1);
}

TEST_F(FieldNavigationTest, NothingMovesOnALineNoRecordTypeRecognises) {
    MemoryDocument& doc = view("P|1\nX|2");
    caretTo(doc.length());
    hub_.hopLeft();
    hub_.hopRight();
    EXPECT_EQ(doc.caret(), doc.length());
}

TEST_F(FieldNavigationTest, CommandsAfterClearDoNothingUntilTheNextPass) {
    MemoryDocument& doc = view("17|Ann|xyz");
    caretTo(4);
    hub_.onClear();  // the record types are gone, the caret line of the last pass is not
    host_.clipboard() = "Bob";
    hub_.hopLeft();
    hub_.hopRight();
    hub_.fieldCopy();
    hub_.fieldPaste();
    hub_.jumpToField("FT001_PEOPLE", 2, 1);
    EXPECT_EQ(doc.caret(), 4);
    EXPECT_EQ(doc.text(), "17|Ann|xyz");
    EXPECT_EQ(host_.clipboard(), "Bob");
}

TEST_F(FieldNavigationTest, CopyTakesTheFieldsBytesAndLeavesTheClipboardForAnEmptyField) {
    view("17|Ann||x");
    caretTo(4);
    hub_.fieldCopy();
    EXPECT_EQ(host_.clipboard(), "Ann");
    caretTo(7);  // the empty third field
    hub_.fieldCopy();
    EXPECT_EQ(host_.clipboard(), "Ann");
}

TEST_F(FieldNavigationTest, PasteReplacesTheFieldInOneUndoStep) {
    struct Case {
        const char* text;
        MemoryDocument::Position caret;
        const char* clipboard;
        const char* result;
    } cases[] = {
        {"17|Ann|xyz", 4, "Bob", "17|Bob|xyz"},
        {"1||3", 2, "Q", "1|Q|3"},            // into an empty field, at its start
        {"17|Ann|xyz", 4, "", "17|Ann|xyz"},  // empty clipboard: nothing
        {"1|2|3|4", 6, "Q", "1|2|3|4"},       // in the overflow: nothing
        {"17|Ann|xyz", 4, "\xC3\xA9", "17|\xC3\xA9|xyz"},
    };
    for (const Case& c : cases) {
        MemoryDocument& doc = view(c.text);
        caretTo(c.caret);
        host_.clipboard() = c.clipboard;
        hub_.fieldPaste();
        EXPECT_EQ(doc.text(), c.result) << c.text << " + " << c.clipboard;
        // One Ctrl+Z gives the field back whole.
        const std::size_t steps = doc.undoSteps();
        EXPECT_LE(steps, 1u) << c.text;
        doc.editor().undo();
        EXPECT_EQ(doc.text(), c.text) << c.text << " + " << c.clipboard;
    }
}

TEST_F(FieldNavigationTest, HopRightLandsOnTheStartOfTheFieldsLastCharacter) {
    // 9Zoë|東京|a😀 (UTF-8): 9Zoë at 0-4 (ë at 3-4), 東京 at 6-11 (京 at 9), a😀 at 13-17 (😀 at 14).
    const std::string line = "9Zo\xC3\xAB|\xE6\x9D\xB1\xE4\xBA\xAC|a\xF0\x9F\x98\x80";
    struct Case {
        MemoryDocument::Position from;
        MemoryDocument::Position to;
    } cases[] = {
        {1, 3},    // two-byte character
        {3, 9},    // on ë: on to the next field's last character, three bytes
        {6, 9},
        {9, 14},   // four bytes
        {13, 14},
        {14, 14},  // the last label's field stays
        {4, 9},    // a caret on a second byte still stands on the field's right edge
    };
    for (const Case& c : cases) {
        view(line);
        caretTo(c.from);
        EXPECT_EQ(run(Command::HopRight), c.to) << "from " << c.from;
    }
}

}  // namespace

namespace {

// The panel hidden with the colouring kept (ClearVizOnPanelClose off): the field commands act
// on the caret's field where the caret is at the command, not where the panel last saw it.
TEST_F(FieldNavigationTest, CommandsWithThePanelHiddenActOnTheCaretsFieldNow) {
    MemoryDocument& doc = view("17|Ann|xyz\n");
    caretTo(4);  // Ann, seen by the panel
    hub_.display(false);
    ASSERT_EQ(hub_.currentField(), 1);

    caretTo(1);  // into 17 while hidden
    host_.clipboard() = "99";
    hub_.fieldPaste();
    EXPECT_EQ(doc.text(), "99|Ann|xyz\n");

    caretTo(8);  // into xyz
    hub_.fieldCopy();
    EXPECT_EQ(host_.clipboard(), "xyz");
    hub_.hopLeft();
    EXPECT_EQ(doc.caret(), 7);

    doc.editor().gotoPos(4);  // moved with no update at all: still the field under the caret
    hub_.hopRight();
    EXPECT_EQ(doc.caret(), 5);
}

}  // namespace
