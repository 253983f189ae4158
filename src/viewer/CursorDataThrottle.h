// CursorDataThrottle: writes the panel's cursor-data box at a bounded rate. Setting the text
// of a multi-line edit box with a scroll bar is slow on some systems (tens of milliseconds
// under Wine), and paging through a file sends a new text at every key press. The first text
// after a quiet spell is written at once; one that comes sooner is kept, and a timer writes
// the newest kept text when the interval since the last write is over. So the box shows every
// caret position a user stops at, and never costs more than one write per interval.
//
// The owner does the writing and keeps the timer; this class only decides, from the times it
// is given (milliseconds of a steady clock).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CursorDataThrottle {
public:
    struct Step {
        std::optional<std::wstring> write;  // the text to put into the box now
        std::uint64_t timerMs = 0;          // start a one-shot timer of this length (0: none)
        bool operator==(const Step&) const = default;
    };

    explicit CursorDataThrottle(std::uint64_t intervalMs) : intervalMs_(intervalMs) {}

    // A new text for the box.
    Step offer(std::wstring text, std::uint64_t nowMs);
    // The timer started by offer() has fired (the owner stops it).
    Step timerFired(std::uint64_t nowMs);
    // The box goes out of sight: the kept text, if any, to write at once; the timer is not needed
    // any more.
    Step flush(std::uint64_t nowMs);

    bool timerRunning() const { return timerRunning_; }

private:
    std::optional<std::wstring> take(std::uint64_t nowMs);

    std::uint64_t intervalMs_;
    std::wstring pending_;
    std::wstring shown_;
    std::optional<std::uint64_t> lastWriteMs_;
    bool timerRunning_ = false;
};
