// StyledBlock: document lines taken out of the document once styled, with what is written in
// front of each, so that they can be written while the next lines are styled.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

struct StyledBlock {
    std::string text;                   // whole lines
    std::vector<unsigned char> styles;  // one per byte of text, or none: never styled
    // Where each shown line starts in text, and after them where the last one ends: one more
    // than the shown lines (none for no line).
    std::vector<std::size_t> lineStarts;
    std::vector<std::string> prefixes;  // one per shown line, or none

    std::size_t lineCount() const { return lineStarts.empty() ? 0 : lineStarts.size() - 1; }
};

}  // namespace cli
