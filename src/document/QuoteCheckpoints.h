// QuoteCheckpoints: the exact quote state at any line start of a document, from checkpoints
// kept every kSpacing lines. A question scans at most the lines from the nearest checkpoint
// (or from one of the lines last asked about, when that is nearer: a pass over the screen
// asks about the same few lines again); the checkpoints are laid down by
// the first question that goes beyond them. An edit invalidates only the checkpoints after
// the edited line: they are checked again from there, and where the state found equals the
// one held before the edit, those after it are taken as they are (shifted by the lines the
// edit added or removed), so an edit costs the lines up to the next checkpoint that agrees,
// not the rest of the document.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/QuoteState.h"
#include "host/Editor.h"

class QuoteCheckpoints {
public:
    static constexpr Editor::Line kSpacing = 4096;

    // Forgets everything and takes the syntax the states are computed with.
    void reset(const QuoteSyntax& syntax);
    const QuoteSyntax& syntax() const { return syntax_; }

    // The state at the start of line (0 to the line count; the line count gives the state
    // after the last line).
    QuoteState stateAt(const Editor& editor, Editor::Line line);

    // The text changed from a position on line (as the document is now) on, and linesAdded
    // lines were added after it (negative: removed).
    void edited(Editor::Line line, Editor::Line linesAdded);

    // Lines read since reset, for tests and benchmarks that bound the work.
    std::int64_t linesScanned() const { return linesScanned_; }
    std::size_t checkpointCount() const { return points_.size(); }

private:
    // A checkpoint holds its state relative to its line, so that shifting it by an edit
    // above moves the whole state: back = line - recordStart, fieldBack = line - fieldStart.
    struct Point {
        Editor::Line line = 0;
        Editor::Line back = -1;  // -1: the line starts a record
        Editor::Line fieldBack = -1;
        bool editedBefore = false;  // an edit fell between the previous checkpoint and this one
        QuoteState state() const;
        static Point at(Editor::Line line, const QuoteState& state);
    };

    // Verifies or lays down checkpoints until the last verified one before line is at most
    // kSpacing lines before it.
    void verifyThrough(const Editor& editor, Editor::Line line);
    // The state at line to from the state at line from.
    QuoteState scan(const Editor& editor, Editor::Line from, QuoteState state, Editor::Line to);

    QuoteSyntax syntax_;
    std::vector<Point> points_;  // by line; [0, verified_) are exact, the rest held from before edits
    std::size_t verified_ = 0;
    // The lines last asked about and their states, the oldest replaced first; line -1 is free.
    struct Answer {
        Editor::Line line = -1;
        QuoteState state;
    };
    static constexpr std::size_t kAnswers = 8;
    Answer answers_[kAnswers];
    std::size_t nextAnswer_ = 0;
    std::string buffer_;
    std::int64_t linesScanned_ = 0;
};
