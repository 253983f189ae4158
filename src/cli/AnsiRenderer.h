// AnsiRenderer: writes styled document lines to a terminal. Every run of bytes with one
// editor style becomes one 24-bit ANSI colour sequence taken from that style's definition in
// the document (colours stored 0x00BBGGRR, so red is the low byte), with bold and italics.
// Bytes in style 0 (never styled) or STYLE_DEFAULT (32) are written in the terminal's own
// colours, as are the delimiters, which the viewer leaves unstyled.
//
// It reads the document's text and styles where they are and writes through a buffer of its
// own in large pieces: no copy of a line, no call per byte. An escape sequence is written
// only where the drawn style changes, from a table made once per call.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "headless/MemoryDocument.h"

namespace cli {

struct RenderOptions {
    bool colour = false;  // false: the text alone, byte for byte
    // Written uncoloured in front of each line when set (view --record-types).
    std::function<std::string(const Editor&, Editor::Line)> linePrefix;
};

// The escape sequence that selects a style's look: "\x1b[0;1;3;38;2;R;G;B;48;2;R;G;Bm".
std::string ansiStyle(std::uint32_t fore, std::uint32_t back, bool bold, bool italic);

class AnsiRenderer {
public:
    AnsiRenderer(std::ostream& out, RenderOptions options);
    AnsiRenderer(const AnsiRenderer&) = delete;  // holds output not yet written
    AnsiRenderer& operator=(const AnsiRenderer&) = delete;
    ~AnsiRenderer() { flush(); }

    // Writes the document lines first up to but not including end, each without its own line
    // end and followed by "\n". With colour, control characters other than TAB are shown as
    // their Unicode control pictures (the unit separator as U+241F) so that delimiters stay
    // visible.
    // The options' line prefix, when set, is written in front of each line, uncoloured.
    void renderLines(MemoryDocument& document, MemoryDocument::Line first, MemoryDocument::Line end);
    // A part of a line that has no styles (a line too long to style, handed over in parts),
    // written as renderLines writes unstyled text; endLine ends the line.
    void renderUnstyled(std::string_view text);
    void endLine();
    // Text written as it is, uncoloured (a line prefix).
    void writePlain(std::string_view text);
    bool colour() const { return options_.colour; }
    // Writes what is buffered; false when the stream has failed.
    bool flush();

    // Room for one escape sequence: the longest, bold and italic with three-digit colours,
    // is 42 bytes. Each is kept and copied as a whole slot.
    static constexpr std::size_t kEscapeSlot = 48;

private:
    struct Escape {
        std::array<char, kEscapeSlot> bytes{};
        std::size_t size = 0;  // 0: not yet made from the style's definition
    };

    // A place for size more bytes in the buffer, after writing out what it holds when they
    // do not fit; the caller writes there and hands the end of what it wrote to commit.
    char* room(std::size_t size);
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    // The line's text in runs of one drawn style, with the escape sequence of each change.
    char* putRuns(char* at, const MemoryDocument& document, std::string_view text,
                  const unsigned char* styles);
    char* putEscape(char* at, const MemoryDocument& document, int style);
    void makeEscape(const MemoryDocument& document, int style);

    std::ostream& out_;
    RenderOptions options_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    // Index 0: the reset. The others: each style's sequence, made when the style is first met
    // in a renderLines call.
    std::array<Escape, 256> escapes_;
};

}  // namespace cli
