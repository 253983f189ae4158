// Writing styled document lines to a terminal: every run of bytes with one editor style
// becomes one 24-bit ANSI colour sequence taken from that style's definition in the editor
// (colours stored 0x00BBGGRR, so red is the low byte), with bold and italics. Bytes in style 0
// (never styled) or STYLE_DEFAULT (32) are written in the terminal's own colours, as are the
// delimiters, which the viewer leaves unstyled.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "host/Editor.h"

namespace cli {

struct RenderOptions {
    bool colour = false;  // false: the text alone, byte for byte
    // Written uncoloured in front of each line when set (view --record-types).
    std::function<std::string(const Editor&, Editor::Line)> linePrefix;
};

// The escape sequence that selects a style's look: "\x1b[0;1;3;38;2;R;G;B;48;2;R;G;Bm".
std::string ansiStyle(std::uint32_t fore, std::uint32_t back, bool bold, bool italic);

// Writes the document lines first up to but not including end, each without its own line end
// and followed by "\n". With colour, control characters other than TAB are shown as their
// Unicode control pictures (the unit separator as U+241F) so that delimiters stay visible.
void renderLines(const Editor& editor, Editor::Line first, Editor::Line end, const RenderOptions& options,
                 std::ostream& out);

}  // namespace cli
