#include <gtest/gtest.h>

#include "viewer/CursorDataThrottle.h"

namespace {

enum class Event { Offer, Timer, Flush };

struct Case {
    Event event;
    std::uint64_t nowMs;
    const wchar_t* text;     // offered (Offer only)
    const wchar_t* written;  // what the box gets now; null: nothing
    std::uint64_t timerMs;   // timer to start
};

void run(const std::vector<Case>& cases) {
    CursorDataThrottle throttle(200);
    int index = 0;
    for (const Case& c : cases) {
        CursorDataThrottle::Step step = c.event == Event::Offer   ? throttle.offer(c.text, c.nowMs)
                                        : c.event == Event::Timer ? throttle.timerFired(c.nowMs)
                                                                  : throttle.flush(c.nowMs);
        CursorDataThrottle::Step expected{c.written ? std::optional<std::wstring>(c.written) : std::nullopt,
                                          c.timerMs};
        EXPECT_EQ(step, expected) << "step " << index << " at " << c.nowMs << " ms";
        ++index;
    }
}

}  // namespace

TEST(CursorDataThrottleTest, FirstTextAfterAQuietSpellIsWrittenAtOnce) {
    run({{Event::Offer, 1000, L"a", L"a", 0},
         {Event::Offer, 1200, L"b", L"b", 0},  // exactly one interval later
         {Event::Offer, 5000, L"c", L"c", 0}});
}

TEST(CursorDataThrottleTest, TextsWithinTheIntervalWaitForOneTimerThatWritesTheNewest) {
    run({{Event::Offer, 1000, L"a", L"a", 0},
         {Event::Offer, 1050, L"b", nullptr, 150},  // the rest of the interval
         {Event::Offer, 1100, L"c", nullptr, 0},    // the timer already runs
         {Event::Offer, 1190, L"d", nullptr, 0},
         {Event::Timer, 1200, nullptr, L"d", 0},
         // The timer's write starts a new interval.
         {Event::Offer, 1250, L"e", nullptr, 150},
         {Event::Timer, 1400, nullptr, L"e", 0},
         {Event::Timer, 1500, nullptr, nullptr, 0}});  // a late timer message: nothing kept
}

TEST(CursorDataThrottleTest, TextTheBoxAlreadyShowsIsNotWrittenAgain) {
    run({{Event::Offer, 1000, L"a", L"a", 0},
         {Event::Offer, 1050, L"b", nullptr, 150},
         {Event::Offer, 1100, L"a", nullptr, 0},  // back where the box is
         {Event::Timer, 1200, nullptr, nullptr, 0},
         // Nothing was written at 1200, so the interval still counts from 1000.
         {Event::Offer, 1210, L"b", L"b", 0},
         {Event::Offer, 1500, L"b", nullptr, 0}});
}

TEST(CursorDataThrottleTest, FlushWritesTheKeptTextAndEndsTheTimer) {
    run({{Event::Offer, 1000, L"a", L"a", 0},
         {Event::Offer, 1010, L"b", nullptr, 190},
         {Event::Flush, 1020, nullptr, L"b", 0},
         {Event::Timer, 1200, nullptr, nullptr, 0},
         {Event::Flush, 1300, nullptr, nullptr, 0},
         {Event::Offer, 1220, L"c", L"c", 0}});  // 200 ms after the flush's write
}

TEST(CursorDataThrottleTest, ClockThatGoesBackCountsAsQuiet) {
    run({{Event::Offer, 1000, L"a", L"a", 0}, {Event::Offer, 500, L"b", L"b", 0}});
}
