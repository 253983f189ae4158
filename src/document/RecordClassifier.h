// RecordClassifier: classifies lines by all markers of a record-type table at once. The
// markers of the regular subset (literal ones included) form one automaton (LazyDfa) that
// reads the line's start once and yields the first record type whose marker matches; only
// markers that need the expression engine and come before that record type are then tried,
// in order, each after its cheap test (MarkerPattern::mayMatch). The answer is the first
// record type, in list order, whose marker matches, as trying them one after the other gives.
//
// The engine's markers share a budget of steps per pass over a document (beginPass starts
// one): a start of kPassBudget, to which every line classified adds an allowance in proportion
// to its length, so that markers of ordinary cost never run out on however large a document,
// while a marker that costs the engine far more than a line's allowance spends the start and
// stops the pass's engine work. Once the budget is spent, the engine's markers match no
// further line of the pass (their lines go to later record types or stay unclassified) and the
// marker that was matching when it ran out says cutShort(). Without beginPass the budget is
// that of one pass over the classifier's lifetime.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "document/RecordTypeInfo.h"
#include "model/LazyDfa.h"

class RecordClassifier {
public:
    explicit RecordClassifier(const std::vector<RecordTypeInfo>& recordTypes);

    RecordClassifier(const RecordClassifier&) = delete;  // owns an automaton's cache
    RecordClassifier& operator=(const RecordClassifier&) = delete;

    // Index of the first record type whose marker matches at the start of text, or -1.
    int classify(std::string_view text) const;
    // Starts a pass over a document: the engine's markers get a fresh budget of steps.
    void beginPass(std::ptrdiff_t budget = kPassBudget) const { passBudget_ = budget; }

    // Engine steps (moves through the text) that one pass allows all engine markers together
    // at its start, about a second of matching, and what each line adds to it.
    static constexpr std::ptrdiff_t kPassBudget = 400'000'000;
    static constexpr std::ptrdiff_t kLineAllowance = 256;
    static constexpr std::ptrdiff_t kByteAllowance = 8;

private:
    struct EngineMarker {
        int index = 0;
        MarkerPattern pattern;
    };

    LazyDfa automaton_;
    std::vector<EngineMarker> engineMarkers_;  // in list order
    mutable std::ptrdiff_t passBudget_ = kPassBudget;
};
