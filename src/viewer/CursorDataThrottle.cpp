/*
 * Decides when a new text may go out, keeping only the newest one while a timer runs: offer either
 * releases it or asks for the timer, and timerFired and flush release what was kept.
 */
#include "viewer/CursorDataThrottle.h"

CursorDataThrottle::Step CursorDataThrottle::offer(std::wstring text, std::uint64_t nowMs) {
    pending_ = std::move(text);
    if (timerRunning_) return {};
    const bool quiet = !lastWriteMs_ || nowMs < *lastWriteMs_ || nowMs - *lastWriteMs_ >= intervalMs_;
    if (quiet) return {take(nowMs), 0};
    timerRunning_ = true;
    // With an interval of 100 and a last write at 1000, an offer at 1030 asks for 70.
    return {std::nullopt, intervalMs_ - (nowMs - *lastWriteMs_)};
}

CursorDataThrottle::Step CursorDataThrottle::timerFired(std::uint64_t nowMs) {
    if (!timerRunning_) return {};
    timerRunning_ = false;
    return {take(nowMs), 0};
}

CursorDataThrottle::Step CursorDataThrottle::flush(std::uint64_t nowMs) { return timerFired(nowMs); }

std::optional<std::wstring> CursorDataThrottle::take(std::uint64_t nowMs) {
    // A text the box already shows costs nothing and does not start a new interval.
    if (pending_ == shown_ && lastWriteMs_) return std::nullopt;
    shown_ = pending_;
    lastWriteMs_ = nowMs;
    return shown_;
}
