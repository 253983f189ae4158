/*
 * Turns a guessed file type into commented Viewer.ini text, either alone or added to an existing
 * file's text. The standalone form walks the generated section line by line and puts the matching
 * reasons before each key. Appending first settles a free position, because the section's name
 * depends on it, then lists that name under [Base] and adds the text at the end.
 */
#include "cli/GuessSection.h"

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "model/FileTypes.h"

namespace cli {

namespace {

// "Delimiter=;" gives "Delimiter". A line without an equals sign gives an empty string, which the
// caller treats as having no key.
std::string keyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string() : std::string(line.substr(0, equals));
}

}  // namespace

GuessSection guessSection(const FileTypeGuess& guess, int position) {
    const auto [name, section] = FileTypes::fileTypeSectionText(guess.fileType, position);
    std::string text;
    std::size_t start = 0;
    while (start < section.size()) {
        std::size_t end = section.find("\r\n", start);
        // A last line without CR LF runs to the end of the text. It still gets a line end below,
        // and start then lies past the size, which ends the loop.
        if (end == std::string::npos) end = section.size();
        const std::string_view line = std::string_view(section).substr(start, end - start);
        const std::string key = keyOf(line);
        // Several reasons for one key each get their own comment line, in the order of
        // guess.reasons.
        for (const GuessReason& reason : guess.reasons) {
            if (!key.empty() && reason.key == key) text += "; " + reason.text + "\r\n";
        }
        text += std::string(line) + "\r\n";
        start = end + 2;
    }
    return {name, text};
}

GuessSection appendGuess(std::string& viewerText, const FileTypeGuess& guess) {
    IniDocument viewer = IniDocument::parse(viewerText);
    const std::string listed(viewer.value("Base", "FileTypes").value_or(""));
    // With "A,B,C" listed the search starts at position 4 and moves to 5, 6 and so on while the
    // name is taken.
    int position = static_cast<int>(splitText(listed, std::string_view(",")).size()) + 1;
    while (viewer.hasSection(FileTypes::fileTypeSectionName(position, guess.fileType.label))) ++position;
    GuessSection section = guessSection(guess, position);
    // An empty list takes the name alone, so that no leading comma is written.
    viewer.setValue("Base", "FileTypes", listed.empty() ? section.name : listed + "," + section.name);
    viewerText = viewer.text();
    // The first CR LF closes an unfinished last line, the second leaves a blank line before the
    // new section.
    if (!viewerText.empty() && viewerText.back() != '\n') viewerText += "\r\n";
    if (!viewerText.empty()) viewerText += "\r\n";
    viewerText += section.text;
    return section;
}

}  // namespace cli
