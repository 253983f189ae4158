/*
 * Finds the first record type whose marker matches a line: the constructor divides the markers
 * between one automaton and the expression engine, both keeping the list index, and classify lets
 * the lower index win.
 */
#include "document/RecordClassifier.h"

#include "model/ByteNfa.h"

namespace {

ByteNfa regularMarkers(const std::vector<RecordTypeInfo>& recordTypes) {
    ByteNfa nfa;
    for (std::size_t i = 0; i < recordTypes.size(); ++i) {
        if (const RegexTree* tree = recordTypes[i].pattern.regularTree()) nfa.add(*tree, static_cast<int>(i));
    }
    return nfa;
}

}  // namespace

RecordClassifier::RecordClassifier(const std::vector<RecordTypeInfo>& recordTypes)
    : automaton_(regularMarkers(recordTypes)) {
    for (std::size_t i = 0; i < recordTypes.size(); ++i) {
        if (recordTypes[i].pattern.needsEngine())
            engineMarkers_.push_back({static_cast<int>(i), recordTypes[i].pattern});
    }
}

int RecordClassifier::classify(std::string_view text) const {
    const int regular = automaton_.firstMatch(text);
    if (engineMarkers_.empty()) return regular;
    // A spent budget gets no allowance, so it stays spent until beginPass. Otherwise a line of 100
    // bytes adds 256 + 800 = 1056 steps.
    if (passBudget_ > 0) passBudget_ += kLineAllowance + kByteAllowance * static_cast<std::ptrdiff_t>(text.size());
    for (const EngineMarker& marker : engineMarkers_) {
        if (regular >= 0 && marker.index > regular) break;
        if (marker.pattern.matchesWithin(text, passBudget_)) return marker.index;
    }
    return regular;
}
