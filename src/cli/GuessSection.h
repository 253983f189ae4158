// GuessSection: a proposed file type as Viewer.ini text: its section, with a "; " comment line
// before each key that was guessed saying why, and the same added to a whole Viewer.ini.
#pragma once

#include <string>
#include <string_view>

#include "document/FileTypeGuess.h"

namespace cli {

struct GuessSection {
    std::string name;  // the section name
    std::string text;  // comments and section, every line ending CR LF
};

// The section of the guess as the file type at 1-based position would be written.
GuessSection guessSection(const FileTypeGuess& guess, int position);

// viewerText with the guess appended as a new file type: its section at the end and its name
// at the end of [Base] FileTypes; the name is that of the position after the listed file
// types, moved on while a section of that name exists. Every other line stays as it was.
GuessSection appendGuess(std::string& viewerText, const FileTypeGuess& guess);

}  // namespace cli
