// The lines auto-detection reads: its rules name lines counted from the start and from the
// end, so a command detecting a file type keeps only those, not the whole file. A text made of
// the first fromStart lines and the last fromEnd lines of a file gives every rule the line it
// gives in the whole file (a rule whose line is beyond either count is never read).
#pragma once

#include <cstdint>
#include <string>

#include "cli/LineReader.h"

namespace cli {

struct RuleLineReach {
    std::int64_t fromStart = 0;  // highest positive rule line
    std::int64_t fromEnd = 0;    // highest negative rule line, as a count from the end
};

// Over the rules of every file type of the user's and the installed Viewer.ini.
RuleLineReach ruleLineReach();

// Reads the reader's lines and returns the first reach.fromStart and the last reach.fromEnd of
// them (all of them when there are no more), in order, with their line ends. Stops reading
// once it has the first lines when no rule counts from the end.
std::string detectionText(LineReader& reader, RuleLineReach reach);

}  // namespace cli
