/*
 * Tests the jump to a field from the hub down to the caret flash. A jump first compares the
 * remembered file type and record type with those at the caret and reports a mismatch instead of
 * moving; otherwise it moves the caret and may start a flash. The flash takes its sleep as a
 * function, so the tests can hold it or record its length instead of waiting.
 * CaretFlash::running() is shared by all flashes, so a test that starts a held one must see it end
 * before it returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "NavigationFixture.h"
#include "config/Preferences.h"
#include "navigation/CaretFlash.h"
#include "navigation/FieldJump.h"

namespace {

// A sleeper the test controls: it reports that the flash is in its sleep, and the flash goes on
// only when the test releases it.
struct HeldSleep {
    // A promise takes one value, so a HeldSleep serves a single sleep; a second set_value would
    // throw.
    std::promise<std::chrono::milliseconds> entered;
    std::promise<void> release;
    // Must stay below release, since members are initialised in the order of their declaration.
    std::shared_future<void> released = release.get_future().share();
};

// The lambda holds its own shared_ptr, so the promises live as long as the sleeper does, even past
// the end of the test body.
CaretFlash::Sleeper heldSleeper(const std::shared_ptr<HeldSleep>& held) {
    return [held](std::chrono::milliseconds duration) {
        held->entered.set_value(duration);
        held->released.wait();
    };
}

// Gives up after 5000 waits of at least 1 ms, about five seconds, so that a stuck flash fails the
// test instead of hanging it.
void waitUntilNoFlashRuns() {
    for (int i = 0; i < 5000 && CaretFlash::running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(CaretFlash::running());
}

class JumpToFieldTest : public NavigationFixture {};

TEST_F(JumpToFieldTest, RefusesWhenTheDocumentOrTheRecordTypeChanged) {
    MemoryDocument& doc = view("17|Ann|xyz\nP|a|b\n");
    caretTo(4);
    const JumpToFieldContext state = hub_.jumpToFieldContext();
    EXPECT_EQ(state.fileType, "FT001_PEOPLE");
    EXPECT_EQ(state.recordType, 2);
    EXPECT_EQ(state.fieldLabels, (std::vector<std::wstring>{L"Id", L"Name", L"Code"}));
    EXPECT_EQ(state.currentField, 1);

    // The first line takes bytes 0-10, so 13 is the "a" of P|a|b, whose record type is 0, not the
    // remembered 2.
    caretTo(13);  // a Person line
    hub_.jumpToField(state.fileType, state.recordType, 2);
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].caption, L"Jump to Field");
    EXPECT_EQ(view_.messages[0].text,
              L"Caret has moved to a different Record Type.\r\n\r\nUnable to jump to the specified field.");
    EXPECT_EQ(view_.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(doc.caret(), 13);

    // The text 17|x would suit the record type, but this document has no file type, so the message
    // is about the File Type.
    host_.setCurrentView(1);
    open("/data/other.txt", "17|x\n");
    hub_.onBufferActivated();  // not detected: no file type
    hub_.jumpToField(state.fileType, state.recordType, 2);
    ASSERT_EQ(view_.messages.size(), 2u);
    EXPECT_EQ(
        view_.messages[1].text,
        L"The currently active document is of a different File Type.\r\n\r\nUnable to jump to the specified "
        L"field.");
    EXPECT_EQ(document().caret(), 0);
    EXPECT_FALSE(CaretFlash::running());
}

TEST_F(JumpToFieldTest, JumpMovesToTheFieldsFirstByteAndFlashesTheCaretOnce) {
    MemoryDocument& doc = view("17|Ann|xyz\n");
    caretTo(0);
    setPrefInt(PrefKey::CaretFlashSeconds, 3);
    auto held = std::make_shared<HeldSleep>();
    hub_.setFlashSleeper(heldSleeper(held));

    hub_.jumpToField("FT001_PEOPLE", 2, 2);
    EXPECT_EQ(doc.caret(), 7);
    // Blocks until the flash is in its sleep. Without this wait the checks of running() and the
    // block caret below would race with the flash.
    EXPECT_EQ(held->entered.get_future().get(), std::chrono::milliseconds(3000));
    EXPECT_TRUE(CaretFlash::running());
    EXPECT_EQ(doc.caretStyle(), sci::CARETSTYLE_BLOCK);

    // A second flash while the first runs does nothing at all.
    bool secondSlept = false;
    CaretFlash::flashCaret([this] { return host_.currentEditor(); },
                           [&](std::chrono::milliseconds) { secondSlept = true; });
    EXPECT_FALSE(secondSlept);
    EXPECT_EQ(doc.caretStyle(), sci::CARETSTYLE_BLOCK);

    // The release has to come before the wait, as the flash cannot end while its sleeper is held.
    held->release.set_value();
    waitUntilNoFlashRuns();
    EXPECT_EQ(doc.caretStyle(), sci::CARETSTYLE_LINE);
    EXPECT_EQ(doc.braceHighlight(),
              std::make_pair(MemoryDocument::Position{7}, MemoryDocument::Position{-1}));
}

TEST_F(JumpToFieldTest, NoEntrySelectedAtTheLineEndGoesToTheLastByteWithoutAFlash) {
    // The line end is at 15 and "more" covers 11-14. With -1 no field is chosen, so the caret goes
    // back one byte to 14.
    MemoryDocument& doc = view("17|Ann|xyz|more\n");
    caretTo(15);
    hub_.jumpToField("FT001_PEOPLE", 2, -1);
    EXPECT_EQ(doc.caret(), 14);
    EXPECT_FALSE(CaretFlash::running());
}

TEST_F(JumpToFieldTest, FlashOfNoSecondsSleepsNoTime) {
    MemoryDocument& doc = view("17|Ann\n");
    setPrefInt(PrefKey::CaretFlashSeconds, 0);
    // Starts at -1 so that a recorded 0 proves the sleeper was called.
    std::chrono::milliseconds slept{-1};
    CaretFlash::flashCaret([&doc] { return doc.editor(); }, [&](std::chrono::milliseconds d) { slept = d; });
    EXPECT_EQ(slept, std::chrono::milliseconds(0));
    EXPECT_FALSE(CaretFlash::running());
    // The sleeper would record an hour; the unchanged 0 shows that it was not called.
    CaretFlash::flashCaret([] { return Editor{}; },
                           [&](std::chrono::milliseconds) { slept = std::chrono::hours(1); });
    EXPECT_EQ(slept, std::chrono::milliseconds(0));  // without an editor: no flash
    // A negative preference would be an endless sleep on Windows (an unsigned wait).
    setPrefInt(PrefKey::CaretFlashSeconds, -5);
    CaretFlash::flashCaret([&doc] { return doc.editor(); }, [&](std::chrono::milliseconds d) { slept = d; });
    EXPECT_EQ(slept, std::chrono::milliseconds(0));
}

TEST(JumpFieldList, SequenceNumbersHaveTwoDigits) {
    // The label with a colon shows that labels are listed whole, with the number put before them.
    const std::vector<std::wstring> labels{L"Id", L"Name:Person", L"Amount"};
    EXPECT_EQ(jumpFieldListEntries(labels, true),
              (std::vector<std::wstring>{L"01. Id", L"02. Name:Person", L"03. Amount"}));
    EXPECT_EQ(jumpFieldListEntries(labels, false), labels);
}

}  // namespace
