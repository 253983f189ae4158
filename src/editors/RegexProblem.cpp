/*
 * Builds the reason a pattern is rejected: a compile error ends the test before patternRisk scans
 * the text.
 */
#include "editors/RegexProblem.h"

#include "editors/PatternRisk.h"
#include "model/Regex.h"

std::string regexProblem(std::string_view pattern) {
    const Regex regex(pattern);
    if (!regex.valid()) return "does not compile: " + regex.error();
    const std::string risk = patternRisk(pattern);
    if (!risk.empty()) return "can take time without bound on a long line: " + risk;
    return {};
}
