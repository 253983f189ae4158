#include "document/MarkerProblem.h"

#include "config/TextConvert.h"

std::vector<MarkerProblem> markerProblems(const LoadedFileType& table) {
    std::vector<MarkerProblem> problems;
    for (const RecordTypeInfo& type : table.recordTypes) {
        const MarkerPattern& pattern = type.pattern;
        if (pattern.valid() && !pattern.gaveUp()) continue;
        const bool tooCostly = pattern.valid();
        problems.push_back(
            {table.key, type.key, type.label, type.marker, tooCostly ? kTooCostlyError : pattern.error(), tooCostly});
    }
    return problems;
}

std::string describeMarkerProblem(const MarkerProblem& problem) {
    std::string text = problem.fileType + " " + problem.recordType;
    if (!problem.label.empty()) text += " (" + wideToUtf8(problem.label) + ")";
    text += problem.detectionRule ? ": the detection rule \"" : ": the marker \"";
    text += problem.marker + "\" ";
    text += problem.tooCostly ? "gave up on a line as too costly" : "does not compile";
    text += " (" + problem.error + "): ";
    if (problem.detectionRule) {
        text += problem.tooCostly ? "the rule counts as not holding" : "the rule takes no part in detection";
    } else {
        text += problem.tooCostly ? "such lines count as not matching" : "it matches no line";
    }
    return text;
}
