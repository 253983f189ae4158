// FileTypeGuess: the file type FileTypeGuesser proposes for a document, and why. The file type
// is complete enough to be saved as it is (its key empty: a writer names it by its position).
#pragma once

#include <string>
#include <vector>

#include "model/FileTypeConfig.h"

// Why one value was guessed, by the Viewer.ini key it explains ("Delimiter", "RecordTypes",
// "ADFT_Line_01", ...), in plain words.
struct GuessReason {
    std::string key;
    std::string text;
    bool operator==(const GuessReason&) const = default;
};

struct FileTypeGuess {
    enum class LabelSource { Numbered, Header };

    bool found = false;
    // Why nothing is proposed ("no delimiter found: ..."); empty when found.
    std::string problem;
    FileTypeConfig fileType;
    // Header: the field labels are the first line's fields; Numbered: "Field 1" ... "Field N".
    LabelSource labels = LabelSource::Numbered;
    // Fields enclosed in double quotes were seen (delimiters inside them were not counted);
    // the file type's Quote is then the double quote.
    bool quotedFields = false;
    std::vector<GuessReason> reasons;
};
