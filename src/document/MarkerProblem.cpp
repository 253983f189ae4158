/*
 * Turns the flags left on each record type's pattern into problem records, and each record into
 * one line of text. The costly flags come from matching, so a call before any matching finds only
 * markers that do not compile. Nothing is remembered between calls: a problem that still stands is
 * listed again.
 */
#include "document/MarkerProblem.h"

#include "config/TextConvert.h"

std::vector<MarkerProblem> markerProblems(const LoadedFileType& table) {
    std::vector<MarkerProblem> problems;
    for (const RecordTypeInfo& type : table.recordTypes) {
        const MarkerPattern& pattern = type.pattern;
        if (pattern.valid() && !pattern.gaveUp() && !pattern.cutShort()) continue;
        const bool tooCostly = pattern.valid();
        // A pattern with both flags set gives one entry, as cut short: tooCostly and cutShort are
        // then both true and the error is kCutShortError.
        const bool cutShort = tooCostly && pattern.cutShort();
        const std::string error = cutShort ? kCutShortError : tooCostly ? kTooCostlyError : pattern.error();
        problems.push_back({table.key, type.key, type.label, type.marker, error, tooCostly, false, cutShort});
    }
    return problems;
}

std::string describeMarkerProblem(const MarkerProblem& problem) {
    std::string text = problem.fileType + " " + problem.recordType;
    if (!problem.label.empty()) text += " (" + wideToUtf8(problem.label) + ")";
    text += problem.detectionRule ? ": the detection rule \"" : ": the marker \"";
    text += problem.marker + "\" ";
    // cutShort is tested first because markerProblems() sets tooCostly along with it; in the other
    // order the cut-short wording would not be reached.
    text += problem.cutShort    ? "was cut short on a pass over the document"
            : problem.tooCostly ? "gave up on a line as too costly"
                                : "does not compile";
    text += " (" + problem.error + "): ";
    if (problem.detectionRule) {
        text += problem.tooCostly ? "the rule counts as not holding" : "the rule takes no part in detection";
    } else {
        text += problem.cutShort    ? "the remaining lines count as not matching"
                : problem.tooCostly ? "such lines count as not matching"
                                    : "it matches no line";
    }
    return text;
}
