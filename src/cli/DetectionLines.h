// The lines auto-detection reads: its rules name lines counted from the start and from the
// end, so a command detecting a file type keeps only those, not the whole file. A text made of
// the first fromStart lines and the last fromEnd lines of a file gives every rule the line it
// gives in the whole file (a rule whose line is beyond either count is never read).
//
// The last lines are the file's own, whatever else a command reads: they are found by reading
// the file backwards from its end (every InputFile can be read from its end). A rule reads no
// line longer than kMaxRuleLineLength, so of such a line only as much is kept as shows it is
// too long: detection holds a few short lines whatever the file.
#pragma once

#include <cstdint>
#include <string>

#include "cli/InputFile.h"

namespace cli {

struct RuleLineReach {
    std::int64_t fromStart = 0;  // highest positive rule line
    std::int64_t fromEnd = 0;    // highest negative rule line, as a count from the end
};

// Over the rules of every file type of the user's and the installed Viewer.ini.
RuleLineReach ruleLineReach();

// The input's first reach.fromStart lines and, after them, its last reach.fromEnd + 1 lines
// as the editor counts them (a text ending in a line end ends in an empty line; the one line
// more keeps a CR that ends the first part from joining an LF that starts the second), in
// order, with their line ends; the whole text from the first line on when the two overlap. Reads only the first lines when no rule counts from the end. The input's
// position afterwards is unspecified. False when reading fails.
bool detectionText(InputFile& input, RuleLineReach reach, std::string& text);

}  // namespace cli
