/*
 * Finds how far the detection rules reach from either end of a file, then reads just enough lines
 * to serve them. ruleLineReach needs an initialised configuration store; its result is passed to
 * detectionText.
 */
#include "cli/DetectionLines.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "config/ConfigStore.h"
#include "model/FileTypes.h"

namespace cli {

namespace {

void widen(RuleLineReach& reach, const std::filesystem::path& file) {
    for (const std::string& fileType : FileTypes::fileTypeList(file)) {
        for (int number = 1; number <= kAdftRuleCount; ++number) {
            const std::int64_t line = FileTypes::adftRule(fileType, number, file).line;
            if (line > 0) reach.fromStart = std::max(reach.fromStart, line);
            if (line < 0) reach.fromEnd = std::max(reach.fromEnd, -line);
        }
    }
}

}  // namespace

RuleLineReach ruleLineReach() {
    RuleLineReach reach;
    widen(reach, ConfigStore::primaryPath(ConfigFile::Viewer));
    widen(reach, ConfigStore::defaultPath(ConfigFile::Viewer));
    return reach;
}

std::string detectionText(LineReader& reader, RuleLineReach reach) {
    constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();
    std::string text;
    reader.readLines(text, reach.fromStart, kAnySize);
    if (reach.fromEnd <= 0) return text;
    std::deque<std::string> last;
    std::string line;
    // Continues after the lines already taken, so none is kept twice: with 5 lines, fromStart 3
    // and fromEnd 4, only the last 2 are added.
    while (reader.readLines(line, 1, kAnySize) == 1) {
        last.push_back(std::move(line));
        line.clear();
        if (static_cast<std::int64_t>(last.size()) > reach.fromEnd) last.pop_front();
    }
    for (const std::string& kept : last) text += kept;
    return text;
}

}  // namespace cli
