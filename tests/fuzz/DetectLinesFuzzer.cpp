// detect's line selection: the text made of a file's first and last lines must give every
// detection rule the line it gives in the whole file, as the editor counts lines (CR LF, LF
// and CR end a line; -1 is the empty line after a final line end).
// The text is read from a file (found from its end) and, once more, from standard input (held
// in memory); both must give the same sample.
// Input: two bytes, the reach from the start and from the end (each 0 to 15), then the text.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "TempFolder.h"
#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
#include "headless/MemoryDocument.h"

namespace {

// The text of the line a rule names (1-based from the start, negative from the end), without
// its end; false when the document has no such line.
bool ruleLine(const Editor& editor, std::int64_t number, std::string& text) {
    const Editor::Line count = editor.lineCount();
    const Editor::Line index = number > 0 ? number - 1 : count + number;
    if (index < 0 || index >= count) return false;
    text = editor.textRange(editor.positionFromLine(index), editor.lineEndPosition(index));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const cli::RuleLineReach reach{input.byte() % 16, input.byte() % 16};
    static TempFolder folder("tavrel-fuzz-detectlines");
    fuzzCheck(!folder.path().empty(), "a temporary folder");
    const std::string whole(input.rest());
    const std::filesystem::path path = folder.path() / "input.dsv";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<std::streamsize>(whole.size()));
    std::string error, sample, fromStandardInput;
    cli::InputFile file;
    fuzzCheck(file.open(path.string(), nullptr, error), "the file opens");
    fuzzCheck(cli::detectionText(file, reach, sample), "reading the file never fails");
    std::istringstream stream(whole);
    cli::InputFile held;
    fuzzCheck(held.open("-", &stream, error), "standard input opens");
    fuzzCheck(cli::detectionText(held, reach, fromStandardInput), "reading standard input never fails");
    fuzzCheck(fromStandardInput == sample, "a file and standard input give the same sample");

    // A UTF-16 file is decoded before its lines are counted; a UTF-8 mark is no part of the text.
    if (whole.starts_with("\xFF\xFE") || whole.starts_with("\xFE\xFF")) return 0;
    std::string_view text(whole);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    MemoryDocument wholeDocument(text), sampleDocument(sample);
    for (std::int64_t number = -reach.fromEnd; number <= reach.fromStart; ++number) {
        if (number == 0) continue;
        std::string inWhole, inSample;
        const bool found = ruleLine(wholeDocument.editor(), number, inWhole);
        // A line the file has must be the same line in the sample.
        if (!found) continue;
        fuzzCheck(ruleLine(sampleDocument.editor(), number, inSample), "the sample has every rule line the file has");
        fuzzCheck(inSample == inWhole, "a rule line of the sample is the file's line");
    }
    return 0;
}
