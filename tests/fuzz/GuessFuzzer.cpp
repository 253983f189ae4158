// FileTypeGuesser over arbitrary document text (the input is the document). Whatever it
// proposes must work as proposed: every marker and the detection rule compile, the rule holds
// on the line it names, every line that is not blank (nor continues a quoted field) belongs to
// a record type, and the file type reads back from the Viewer.ini text a save writes exactly
// as it was proposed.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "config/IniDocument.h"
#include "document/FileTypeGuesser.h"
#include "document/MarkerPattern.h"
#include "document/RecordClassification.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

namespace {

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

void checkProposal(const std::vector<std::string>& lines, const FileTypeGuess& guess) {
    const FileTypeConfig& fileType = guess.fileType;
    fuzzCheck(!fileType.delimiter.empty() && !fileType.recordTypes.empty(), "a delimiter and record types");
    std::vector<MarkerPattern> markers;
    for (const RecordTypeConfig& recordType : fileType.recordTypes) {
        markers.push_back(MarkerPattern::compile(recordType.marker));
        fuzzCheck(markers.back().valid(), "every marker compiles");
        fuzzCheck(!recordType.label.empty() && !recordType.fieldLabels.empty(), "labels filled in");
    }
    // Lines that go on with a quoted field of the line before continue its record.
    const std::string delimiter = fileType.delimiter == "<TAB>" ? "\t"
                                  : fileType.delimiter == "<US>" ? "\x1f"
                                                                 : fileType.delimiter;
    QuoteRule quoting{fileType.quote.empty() ? '\0' : fileType.quote[0]};
    for (const std::string& line : lines) {
        const bool continues = quoting.openField >= 0;
        if (quoting.quote) quoting.openField = splitFields(line, delimiter, 1u << 20, quoting).openField;
        if (blank(line) || continues) continue;
        bool claimed = false;
        for (const MarkerPattern& marker : markers) claimed = claimed || marker.matches(line);
        fuzzCheck(claimed, "every line that is not blank or continued belongs to a record type");
    }
    const AdftRule& rule = fileType.adftRules[0];
    fuzzCheck(rule.line >= 1 && static_cast<std::size_t>(rule.line) <= lines.size(), "the rule names a line");
    const Regex expression(rule.regex);
    fuzzCheck(expression.valid(), "the rule compiles");
    fuzzCheck(expression.matchPrefix(lines[static_cast<std::size_t>(rule.line) - 1]), "the rule holds on its line");
    const std::vector<FileTypeConfig> read =
        FileTypes::readFileTypes(IniDocument::parse(FileTypes::viewerFileText({fileType})));
    fuzzCheck(read.size() == 1, "the section is listed and read");
    FileTypeConfig expected = fileType;
    expected.key = read[0].key;
    for (std::size_t j = 0; j < expected.recordTypes.size() && j < read[0].recordTypes.size(); ++j)
        expected.recordTypes[j].key = read[0].recordTypes[j].key;
    fuzzCheck(read[0] == expected, "the file type reads back as proposed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileTypeGuesser::sampleLines(text);
    const FileTypeGuess guess = FileTypeGuesser::guess(lines, "fuzz.txt", {L"Spectrum"});
    fuzzCheck(guess.found == guess.problem.empty(), "a reason exactly when nothing is proposed");
    if (guess.found) checkProposal(lines, guess);
    return 0;
}
