#include "headless/IndicatorRuns.h"

#include <iterator>

int IndicatorRuns::valueAt(Position pos) const {
    auto after = runs_.upper_bound(pos);
    return after == runs_.begin() ? 0 : std::prev(after)->second;
}

void IndicatorRuns::merge(std::map<Position, int>::iterator at) {
    if (at == runs_.end()) return;
    const int before = at == runs_.begin() ? 0 : std::prev(at)->second;
    if (at->second == before) runs_.erase(at);
}

void IndicatorRuns::fill(Position start, Position end, int value) {
    if (start < 0) start = 0;
    if (end <= start) return;
    // Already so (a clear line cleared again, as every pass does): nothing to change.
    const auto next = runs_.upper_bound(start);
    if (valueAt(start) == value && (next == runs_.end() || next->first >= end)) return;
    const int following = valueAt(end);
    runs_.erase(runs_.lower_bound(start), runs_.upper_bound(end));
    runs_[start] = value;
    runs_[end] = following;
    merge(runs_.find(end));
    merge(runs_.find(start));
}

// Every run from pos on moves by length. Inside a run the new text thus joins that run; where
// a run starts it joins the run before, unless the run that starts there is clear.
void IndicatorRuns::inserted(Position pos, Position length) {
    if (length <= 0 || runs_.empty()) return;
    const auto at = runs_.find(pos);
    const bool clearRunStarts = at != runs_.end() && at->second == 0;
    std::map<Position, int> moved;
    for (auto it = runs_.lower_bound(pos); it != runs_.end(); it = runs_.erase(it))
        moved.emplace(it->first + length, it->second);
    runs_.merge(moved);
    if (!clearRunStarts) return;
    runs_[pos] = 0;
    merge(runs_.find(pos + length));
    merge(runs_.find(pos));
}

void IndicatorRuns::deleted(Position pos, Position length) {
    if (length <= 0 || runs_.empty()) return;
    const int following = valueAt(pos + length);
    runs_.erase(runs_.lower_bound(pos), runs_.upper_bound(pos + length));
    std::map<Position, int> moved;
    for (auto it = runs_.upper_bound(pos + length); it != runs_.end(); it = runs_.erase(it))
        moved.emplace(it->first - length, it->second);
    runs_.merge(moved);
    runs_[pos] = following;
    merge(runs_.find(pos));
}

IndicatorRuns::Position IndicatorRuns::runStart(Position pos) const {
    auto after = runs_.upper_bound(pos);
    return after == runs_.begin() ? 0 : std::prev(after)->first;
}

IndicatorRuns::Position IndicatorRuns::runEnd(Position pos, Position documentLength) const {
    auto after = runs_.upper_bound(pos);
    return after == runs_.end() ? documentLength : after->first;
}
