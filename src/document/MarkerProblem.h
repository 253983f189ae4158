// MarkerProblem: a marker of a loaded record type that cannot do its work. Either it does not
// compile (it then matches no line) or the expression engine gave up on a line as too costly
// (that line counted as no match). The plug-in reports them once in a message, the command
// line on standard error, one line each.
#pragma once

#include <string>
#include <vector>

#include "document/LoadedFileType.h"

struct MarkerProblem {
    std::string fileType;    // the file type's section name
    std::string recordType;  // the record type's key ("REC003")
    std::wstring label;      // the record type's label
    std::string marker;      // the marker as stored
    std::string error;       // the engine's description
    bool tooCostly = false;  // false: the marker does not compile
    bool detectionRule = false;  // a detection rule (recordType holds its key) rather than a marker
    bool cutShort = false;       // too costly for a whole pass: the budget of a pass over the document ran out

    bool operator==(const MarkerProblem&) const = default;
};

// The problems of table's record types as of now, in record-type order: every marker that
// does not compile, and every marker that has given up on a line since it was loaded.
std::vector<MarkerProblem> markerProblems(const LoadedFileType& table);

// The engine's description of a match given up as too costly.
inline constexpr const char* kTooCostlyError = "the match took more steps than its budget allows";
// The description of a marker that used up the engine's budget for one pass over a document.
inline constexpr const char* kCutShortError = "the engine's steps for one pass over the document ran out";

// One line, UTF-8: "FT001_BANK REC003 (Balance): the marker "^16,([" does not compile
// (engine error): it matches no line"; a costly one "... gave up on a line as too costly
// (engine error): such lines count as not matching"; one cut short "... was cut short on a pass
// over the document (...): the remaining lines count as not matching"; a detection rule "FT001_BANK
// ADFT_Regex_01: the detection rule "..." gave up on a line as too costly (...): the rule
// counts as not holding"; one that does not compile "...: the rule takes no part in detection".
std::string describeMarkerProblem(const MarkerProblem& problem);
