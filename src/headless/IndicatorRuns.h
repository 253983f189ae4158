// IndicatorRuns: the values of one Scintilla indicator over a document, kept as runs (the
// position where each run starts and its value; every byte before the first run and every
// byte of a run of value 0 is clear). Memory grows with the number of runs, never with the
// document's length, so marking a few fields of a 100 MB document stays small. The runs lie
// in one sorted vector: a screen pass asks and fills a few of them many times over, which a
// binary search over contiguous memory answers without allocating.
//
// Edits move the runs as Scintilla's do: text inserted inside a run joins it; text inserted
// where a run starts joins the run before when the run at that place is set, and is clear
// when that run is clear (or at the start of the document); deleted text takes its values
// with it.
#pragma once

#include <vector>

#include "host/ScintillaApi.h"

class IndicatorRuns {
public:
    using Position = sci::Position;

    int valueAt(Position pos) const;
    // Sets [start, end) to value (0 clears).
    void fill(Position start, Position end, int value);
    void inserted(Position pos, Position length);
    void deleted(Position pos, Position length);
    // The start and the end of the run holding pos, within [0, documentLength].
    Position runStart(Position pos) const;
    Position runEnd(Position pos, Position documentLength) const;
    bool empty() const { return runs_.empty(); }

private:
    struct Run {
        Position start;
        int value;  // up to the next run's start
    };
    using Runs = std::vector<Run>;

    // The first run starting after pos.
    Runs::const_iterator after(Position pos) const;
    Runs::iterator after(Position pos);
    // Drops the run at index when its value is the one before it.
    void merge(std::size_t index);
    // Sets the value from pos on (up to the next run), adding a run starting there if needed;
    // the index of that run.
    std::size_t startRunAt(Position pos, int value);

    Runs runs_;
};
