// Auto-detection of a document's file type from up to three rules per file type. A rule names
// a line (1-based from the start, negative from the end: -1 is the last line; 0 switches the
// rule off) and an expression the line must match from its start: as a whole when the
// expression ends in "$", as a prefix otherwise. A file type is detected when at least one of
// its rules takes part and every rule that takes part holds; a rule takes part when it is on,
// its expression compiles, its line exists and is shorter than 32,768 bytes with its end of
// line. File types are tried in the order of the FileTypes list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "document/DocumentViewStates.h"
#include "document/MarkerProblem.h"
#include "host/Editor.h"
#include "model/FileTypeConfig.h"

struct DetectedFileType {
    bool found = false;
    std::string key;  // file-type section name when found
    // Rules the expression engine gave up on as too costly (they counted as failing), with
    // the rule's key ("ADFT_Regex_01") as the record type and detectionRule set.
    std::vector<MarkerProblem> costlyRules;
};

enum class RuleOutcome { Skipped, Holds, Fails };

// Longest line, end of line included, that a rule reads; a longer line takes no part.
inline constexpr Editor::Position kMaxRuleLineLength = 32767;

// One rule against the editor's document. A match the engine gives up on as too costly counts
// as failing and sets *gaveUp when given.
RuleOutcome evaluateRule(const Editor& editor, const AdftRule& rule, bool* gaveUp = nullptr);

// The detection rules of fileType in file (empty: the active set's Viewer.ini) that are on
// but whose expression does not compile (they take no part in detection), with the rule's key
// ("ADFT_Regex_01") as the record type and detectionRule set.
std::vector<MarkerProblem> uncompiledRules(const std::string& fileType, const std::filesystem::path& file = {});

// normalizeEncoding of the user's Viewer.ini, Themes.ini and FoldStructs.ini, in that order,
// stopping at the first that fails; true when all three succeeded.
bool normalizeViewerFiles();

// One pass without recording anything. Pass 0: the primary set, after normalizing the user's
// Viewer.ini, Themes.ini and FoldStructs.ini (nothing is tried when one cannot be
// normalized). Pass 1: the default set; when nothing is found the primary set is active again.
// A successful pass leaves its set active.
DetectedFileType findFileType(const Editor& editor, int pass);

// findFileType, then, when found, the current document's file type becomes the key and, when
// the document has no theme, its theme the file type's FileTheme.
DetectedFileType detectFileType(const Editor& editor, int pass, DocumentViewStates& states);

// While the panel is shown: pass 0 and, when it finds nothing, pass 1. Hidden: nothing.
DetectedFileType autoDetect(const Editor& editor, DocumentViewStates& states);
