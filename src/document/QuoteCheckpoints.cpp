/*
 * Answers quote-state questions by scanning forward from the nearest known line start. stateAt()
 * first has verifyThrough() extend the exact checkpoints up to the line asked about, then starts
 * from the last of them or a nearer remembered answer. edited() shifts the later checkpoints and
 * takes them out of the verified range, and the next question beyond them checks them again.
 * reset() must supply the syntax first, and each text change must reach edited() before the next
 * question, or old states are returned as exact.
 */
#include "document/QuoteCheckpoints.h"

#include <algorithm>
#include <limits>

QuoteState QuoteCheckpoints::Point::state() const {
    if (back < 0) return {};
    return {line - back, line - fieldBack};
}

QuoteCheckpoints::Point QuoteCheckpoints::Point::at(Editor::Line line, const QuoteState& state) {
    if (!state.continues()) return {line, -1, -1, false};
    return {line, line - state.recordStart, line - state.fieldStart, false};
}

void QuoteCheckpoints::reset(const QuoteSyntax& syntax) {
    syntax_ = syntax;
    points_.clear();
    verified_ = 0;
    for (Answer& answer : answers_) answer.line = -1;
    linesScanned_ = 0;
}

QuoteState QuoteCheckpoints::scan(const Editor& editor, Editor::Line from, QuoteState state, Editor::Line to) {
    if (to <= from) return state;
    const Editor::Position base = editor.positionFromLine(from);
    // The line count is a valid target but has no line of its own, so the text then runs to the
    // end of the document.
    const Editor::Position end = to >= editor.lineCount() ? editor.getLength() : editor.positionFromLine(to);
    buffer_.resize(static_cast<std::size_t>(end - base) + 1);
    editor.getTextRangeFull(base, end, buffer_.data());
    const std::string_view text(buffer_.data(), static_cast<std::size_t>(end - base));
    Editor::Position lineStart = base;
    for (Editor::Line line = from; line < to; ++line) {
        const Editor::Position next = line + 1 >= to ? end : editor.positionFromLine(line + 1);
        state = stateAfterLine(syntax_, state, line,
                               text.substr(static_cast<std::size_t>(lineStart - base),
                                           static_cast<std::size_t>(next - lineStart)));
        lineStart = next;
    }
    linesScanned_ += to - from;
    return state;
}

void QuoteCheckpoints::verifyThrough(const Editor& editor, Editor::Line line) {
    if (points_.empty()) {
        points_.push_back({});
        verified_ = 1;
    }
    const Editor::Line lineCount = editor.lineCount();
    // Checkpoints an edit pushed past the end are gone.
    while (points_.size() > verified_ && points_.back().line > lineCount) points_.pop_back();
    for (;;) {
        const Point last = points_[verified_ - 1];
        const Editor::Line held =
            verified_ < points_.size() ? points_[verified_].line : std::numeric_limits<Editor::Line>::max();
        if (last.line + kSpacing > line && held > line) return;
        const Editor::Line target = std::min({last.line + kSpacing, held, lineCount});
        // Each round has to move past the last checkpoint, otherwise the loop would not end.
        if (target <= last.line) return;
        const QuoteState state = scan(editor, last.line, last.state(), target);
        // The gap to the held checkpoint is wider than kSpacing, or none is held, so a new one
        // goes in between. The held one keeps its place in the unverified part.
        if (target != held) {
            points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(verified_), Point::at(target, state));
            ++verified_;
            continue;
        }
        Point& next = points_[verified_];
        // Compared before the overwrite below, which also clears editedBefore.
        const bool agrees = next.state() == state;
        next = Point::at(target, state);
        ++verified_;
        // The state agrees again: up to the next edit, the held checkpoints are right.
        if (agrees)
            while (verified_ < points_.size() && !points_[verified_].editedBefore) ++verified_;
    }
}

QuoteState QuoteCheckpoints::stateAt(const Editor& editor, Editor::Line line) {
    if (!syntax_.quotes() || !editor || line <= 0) return {};
    line = std::min(line, editor.lineCount());
    verifyThrough(editor, line);
    auto after = std::upper_bound(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(verified_), line,
                                  [](Editor::Line l, const Point& p) { return l < p.line; });
    const Point& point = *(after - 1);
    Editor::Line from = point.line;
    QuoteState state = point.state();
    for (const Answer& answer : answers_) {
        // from rises with each hit, so the loop ends on the remembered line closest to the one
        // asked about, whatever the order of the slots.
        if (answer.line >= from && answer.line <= line) {
            from = answer.line;
            state = answer.state;
        }
    }
    if (from == line) return state;
    state = scan(editor, from, state, line);
    answers_[nextAnswer_] = {line, state};
    nextAnswer_ = (nextAnswer_ + 1) % kAnswers;
    return state;
}

void QuoteCheckpoints::edited(Editor::Line line, Editor::Line linesAdded) {
    for (Answer& answer : answers_) {
        // An answer for the edited line itself stays, since the state at its start depends only on
        // the text before it.
        if (answer.line > line) answer.line = -1;
    }
    auto first = std::upper_bound(points_.begin(), points_.end(), line,
                                  [](Editor::Line l, const Point& p) { return l < p.line; });
    if (linesAdded < 0) {
        // Checkpoints on removed lines go.
        auto gone = std::upper_bound(first, points_.end(), line - linesAdded,
                                     [](Editor::Line l, const Point& p) { return l < p.line; });
        first = points_.erase(first, gone);
    }
    const auto index = static_cast<std::size_t>(first - points_.begin());
    for (auto p = first; p != points_.end(); ++p) p->line += linesAdded;
    // This mark also stands for any marks lost with the erased checkpoints, as those lay between
    // the edited line and this one.
    if (first != points_.end()) first->editedBefore = true;
    verified_ = std::min(verified_, index);
    if (verified_ == 0 && !points_.empty()) verified_ = 1;  // line 0 always starts a record
}
