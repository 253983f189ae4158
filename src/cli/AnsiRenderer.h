// AnsiRenderer: writes styled document lines to a terminal. Every run of bytes with one
// editor style becomes one 24-bit ANSI colour sequence taken from that style's definition in
// the document (colours stored 0x00BBGGRR, so red is the low byte), with bold and italics.
// Bytes in style 0 (never styled) or STYLE_DEFAULT (32) are written in the terminal's own
// colours, as are the delimiters, which the viewer leaves unstyled.
//
// It reads the text and styles where they are and writes through a buffer of its own in
// large pieces: no copy of a line, no call per byte. An escape sequence is written only where
// the drawn style changes, copied from a table made from the document's style definitions.
// A styled block taken out of the document (render) needs the document no more, so it may be
// written on another thread while the document is styled again; the renderer itself is used
// by one thread at a time.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/StyledBlock.h"
#include "headless/MemoryDocument.h"

namespace cli {

struct RenderOptions {
    bool colour = false;  // false: the text alone, byte for byte
};

// The escape sequence that selects a style's look: "\x1b[0;1;3;38;2;R;G;B;48;2;R;G;Bm".
std::string ansiStyle(std::uint32_t fore, std::uint32_t back, bool bold, bool italic);

class AnsiRenderer {
public:
    AnsiRenderer(std::ostream& out, RenderOptions options);
    AnsiRenderer(const AnsiRenderer&) = delete;  // holds output not yet written
    AnsiRenderer& operator=(const AnsiRenderer&) = delete;
    ~AnsiRenderer() { flush(); }

    // Makes the escape sequences of every style from the document's style definitions, for
    // the blocks rendered from now on.
    void takeStyles(const MemoryDocument& document);
    // Writes the block's shown lines, each after its prefix (uncoloured), without its own
    // line end and followed by "\n". With colour, control characters other than TAB are shown
    // as their Unicode control pictures (the unit separator as U+241F) so that delimiters stay
    // visible.
    void render(const StyledBlock& block);
    // The document lines first up to but not including end, written as render writes them,
    // in the document's current styles.
    void renderLines(const MemoryDocument& document, MemoryDocument::Line first, MemoryDocument::Line end);
    // A part of a line that has no styles (a line too long to style, handed over in parts),
    // written as render writes unstyled text; endLine ends the line.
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
        std::size_t size = 0;
    };

    void renderText(std::string_view text, std::span<const unsigned char> styles,
                    std::span<const std::size_t> lineStarts, std::span<const std::string> prefixes);
    // A place for size more bytes in the buffer, after writing out what it holds when they
    // do not fit; the caller writes there and hands the end of what it wrote to commit.
    char* room(std::size_t size);
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    // The line's text in runs of one drawn style, with the escape sequence of each change.
    char* putRuns(char* at, std::string_view text, const unsigned char* styles) const;
    char* putEscape(char* at, int style) const;

    std::ostream& out_;
    RenderOptions options_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    // By style; index 0 holds the reset.
    std::array<Escape, 256> escapes_;
};

}  // namespace cli
