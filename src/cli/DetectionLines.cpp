#include "cli/DetectionLines.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/LineReader.h"
#include "config/ConfigStore.h"
#include "document/FileTypeDetector.h"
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

// Of a line longer than a rule reads, this much before its line end shows it is too long.
constexpr std::size_t kKeptLength = static_cast<std::size_t>(kMaxRuleLineLength) + 1;

// Appends the reader's next line, cut to kKeptLength bytes, and its line end to text; false
// at the end of the file.
bool keepLine(LineReader& reader, std::string& text) {
    std::size_t kept = 0;
    const std::optional<std::string_view> end = reader.passLine([&](std::string_view part) {
        const std::size_t take = std::min(part.size(), kKeptLength - kept);
        text.append(part.data(), take);
        kept += take;
    });
    if (!end) return false;
    text += *end;
    return true;
}

// The offset, from the text's first byte, of the start of the text's last `lines` lines as
// the editor counts them (0 when it has no more), read backwards from its end in pieces.
std::optional<std::uint64_t> lastLinesStart(std::istream& stream, std::streamoff textStart, std::int64_t lines) {
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff end = stream.tellg();
    if (!stream || end < textStart) return std::nullopt;
    std::uint64_t position = static_cast<std::uint64_t>(end - textStart);
    std::string piece(LineReader::kPieceSize, '\0');
    std::int64_t found = 0;  // line starts found, from the end
    bool lfAfter = false;    // the byte after the one looked at is an LF
    while (position > 0) {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(position, piece.size()));
        position -= size;
        stream.seekg(textStart + static_cast<std::streamoff>(position));
        if (!stream.read(piece.data(), static_cast<std::streamsize>(size))) return std::nullopt;
        for (std::size_t i = size; i-- > 0;) {
            const char c = piece[i];
            // A line starts after an LF, and after a CR that no LF follows.
            if ((c == '\n' || (c == '\r' && !lfAfter)) && ++found == lines) return position + i + 1;
            lfAfter = c == '\n';
        }
    }
    return 0;
}

}  // namespace

RuleLineReach ruleLineReach() {
    RuleLineReach reach;
    widen(reach, ConfigStore::primaryPath(ConfigFile::Viewer));
    widen(reach, ConfigStore::defaultPath(ConfigFile::Viewer));
    return reach;
}

bool detectionText(InputFile& input, RuleLineReach reach, std::string& text) {
    text.clear();
    if (!input.rewind()) return false;
    LineReader first;
    first.attach(input.stream());
    std::int64_t lines = 0;
    while (lines < reach.fromStart && keepLine(first, text)) ++lines;
    if (reach.fromEnd <= 0 || first.atEnd()) return !first.failed();
    const std::uint64_t head = first.position();
    const std::optional<std::uint64_t> tail = lastLinesStart(input.stream(), input.textStart(), reach.fromEnd + 1);
    if (!tail) return false;
    input.stream().clear();
    input.stream().seekg(input.textStart() + static_cast<std::streamoff>(std::max(head, *tail)));
    LineReader last;
    last.attach(input.stream());
    while (keepLine(last, text)) continue;
    return !last.failed();
}

}  // namespace cli
