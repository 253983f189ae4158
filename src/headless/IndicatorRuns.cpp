#include "headless/IndicatorRuns.h"

#include <algorithm>

IndicatorRuns::Runs::const_iterator IndicatorRuns::after(Position pos) const {
    return std::upper_bound(runs_.begin(), runs_.end(), pos,
                            [](Position value, const Run& run) { return value < run.start; });
}

IndicatorRuns::Runs::iterator IndicatorRuns::after(Position pos) {
    return std::upper_bound(runs_.begin(), runs_.end(), pos,
                            [](Position value, const Run& run) { return value < run.start; });
}

int IndicatorRuns::valueAt(Position pos) const {
    const auto next = after(pos);
    return next == runs_.begin() ? 0 : std::prev(next)->value;
}

void IndicatorRuns::merge(std::size_t index) {
    if (index >= runs_.size()) return;
    const int before = index == 0 ? 0 : runs_[index - 1].value;
    if (runs_[index].value == before) runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t IndicatorRuns::startRunAt(Position pos, int value) {
    const auto next = after(pos);
    if (next != runs_.begin() && std::prev(next)->start == pos) {
        std::prev(next)->value = value;
        return static_cast<std::size_t>(std::prev(next) - runs_.begin());
    }
    return static_cast<std::size_t>(runs_.insert(next, Run{pos, value}) - runs_.begin());
}

void IndicatorRuns::fill(Position start, Position end, int value) {
    if (start < 0) start = 0;
    if (end <= start) return;
    // Already so (a clear line cleared again): nothing to change.
    const auto next = after(start);
    if (valueAt(start) == value && (next == runs_.end() || next->start >= end)) return;
    const int following = valueAt(end);
    // Every run starting in [start, end] goes; then a run of value at start, and one of the
    // value that followed at end.
    const auto from = std::lower_bound(runs_.begin(), runs_.end(), start,
                                       [](const Run& run, Position pos) { return run.start < pos; });
    runs_.erase(from, after(end));
    const std::size_t first = startRunAt(start, value);
    const std::size_t last = startRunAt(end, following);
    merge(last);
    merge(first);
}

// Every run from pos on moves by length. Inside a run the new text thus joins that run; where
// a run starts it joins the run before, unless the run that starts there is clear.
void IndicatorRuns::inserted(Position pos, Position length) {
    if (length <= 0 || runs_.empty()) return;
    auto at = std::lower_bound(runs_.begin(), runs_.end(), pos,
                               [](const Run& run, Position p) { return run.start < p; });
    const bool clearRunStarts = at != runs_.end() && at->start == pos && at->value == 0;
    for (auto it = at; it != runs_.end(); ++it) it->start += length;
    if (!clearRunStarts) return;
    const auto index = static_cast<std::size_t>(at - runs_.begin());
    runs_.insert(at, Run{pos, 0});
    merge(index + 1);
    merge(index);
}

void IndicatorRuns::deleted(Position pos, Position length) {
    if (length <= 0 || runs_.empty()) return;
    const int following = valueAt(pos + length);
    const auto from = std::lower_bound(runs_.begin(), runs_.end(), pos,
                                       [](const Run& run, Position p) { return run.start < p; });
    const auto kept = runs_.erase(from, after(pos + length));
    for (auto it = kept; it != runs_.end(); ++it) it->start -= length;
    merge(startRunAt(pos, following));
}

IndicatorRuns::Position IndicatorRuns::runStart(Position pos) const {
    const auto next = after(pos);
    return next == runs_.begin() ? 0 : std::prev(next)->start;
}

IndicatorRuns::Position IndicatorRuns::runEnd(Position pos, Position documentLength) const {
    const auto next = after(pos);
    return next == runs_.end() ? documentLength : next->start;
}
