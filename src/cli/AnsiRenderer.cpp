/*
 * Turns text and its per-byte style numbers into terminal output, one line at a time, through a
 * buffer that goes to the stream in large pieces. render and renderLines both lead to renderText,
 * which cuts the text at the line starts and has putRuns copy a styled line. The put functions
 * write at a given pointer without checking for space and return the end of what they wrote. A
 * caller therefore asks room for the worst case first and hands the final pointer to commit.
 * takeStyles must run before render, because the colours come from the table it fills.
 */
#include "cli/AnsiRenderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>
#include <span>

#include "cli/ByteScan.h"
#include "host/ScintillaApi.h"

namespace cli {

namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::size_t kWriteSize = 1 << 20;

bool plainStyle(int style) { return style == 0 || style == sci::STYLE_DEFAULT; }

// Red is the low byte, so 0x00336699 gives "153;102;51".
void appendColour(std::string& text, std::uint32_t colour) {
    text += std::to_string(colour & 0xFF) + ";" + std::to_string((colour >> 8) & 0xFF) + ";" +
            std::to_string((colour >> 16) & 0xFF);
}

// A control character's picture: U+2400 + byte, DEL U+2421; three bytes of UTF-8.
constexpr std::size_t kPictureSize = 3;

char* putPicture(char* at, unsigned char byte) {
    at[0] = '\xE2';
    at[1] = '\x90';
    // Byte 0x1F becomes E2 90 9F; DEL lies outside that run of pictures and needs its own last
    // byte.
    at[2] = static_cast<char>(byte == 0x7F ? 0xA1 : 0x80 + byte);
    return at + kPictureSize;
}

char* putBytes(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The text with its control characters other than TAB as their pictures.
char* putPictured(char* at, std::string_view text) {
    for (;;) {
        const std::size_t control = findControl(text.data(), text.size());
        at = putBytes(at, text.substr(0, control));
        if (control == text.size()) return at;
        at = putPicture(at, static_cast<unsigned char>(text[control]));
        text.remove_prefix(control + 1);
    }
}

// How many bytes from bytes[0] on, at least one and at most size, equal bytes[0]; eight at a
// time.
std::size_t sameBytes(const unsigned char* bytes, std::size_t size) {
    static_assert(std::endian::native == std::endian::little, "the first differing byte is the lowest");
    const std::uint64_t pattern = byte_scan::kOnes * bytes[0];
    std::size_t i = 1;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        // The XOR leaves zero bytes where the style matches. If the lowest set bit is bit 19, 19 /
        // 8 = 2, so the third byte of this word is the first that differs.
        if (const std::uint64_t differs = word ^ pattern)
            return i + static_cast<std::size_t>(std::countr_zero(differs)) / 8;
    }
    while (i < size && bytes[i] == bytes[0]) ++i;
    return i;
}

}  // namespace

std::string ansiStyle(std::uint32_t fore, std::uint32_t back, bool bold, bool italic) {
    // The leading 0 resets first, so bold or italics of the style before do not carry over.
    std::string text = "\x1b[0";
    if (bold) text += ";1";
    if (italic) text += ";3";
    text += ";38;2;";
    appendColour(text, fore);
    text += ";48;2;";
    appendColour(text, back);
    text += "m";
    return text;
}

AnsiRenderer::AnsiRenderer(std::ostream& out, RenderOptions options)
    : out_(out), options_(options), buffer_(kWriteSize) {}

void AnsiRenderer::takeStyles(const MemoryDocument& document) {
    for (std::size_t style = 0; style < escapes_.size(); ++style) {
        const MemoryDocument::StyleDefinition& look = document.styleDefinition(static_cast<int>(style));
        const std::string text =
            style == 0 ? std::string(kReset)
                       : ansiStyle(static_cast<std::uint32_t>(look.fore),
                                   static_cast<std::uint32_t>(look.back), look.bold(), look.italic);
        Escape& escape = escapes_[style];
        // Caps the length at the slot, which putEscape copies whole.
        escape.size = std::min(text.size(), kEscapeSlot);
        std::copy_n(text.begin(), escape.size, escape.bytes.begin());
    }
}

// The pointer holds until the next call of room, which may flush or resize the buffer.
char* AnsiRenderer::room(std::size_t size) {
    if (buffer_.size() - used_ < size) {
        flush();
        if (buffer_.size() < size) buffer_.resize(size);
    }
    return buffer_.data() + used_;
}

inline char* AnsiRenderer::putEscape(char* at, int style) const {
    const Escape& escape = escapes_[static_cast<std::size_t>(style)];
    std::memcpy(at, escape.bytes.data(), kEscapeSlot);  // one fixed-size move; room covers the slot
    // Advances by the real length, so what is written next overwrites the unused tail of the slot.
    return at + escape.size;
}

char* AnsiRenderer::putRuns(char* at, std::string_view text, const unsigned char* styles) const {
    // One scan of the whole line lets a line without control characters skip the scan in each run.
    const bool pictures = findControl(text.data(), text.size()) < text.size();
    int current = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char run = styles[i];
        const std::size_t end = i + sameBytes(styles + i, text.size() - i);
        // Two runs that both draw in the terminal's colours join.
        const int drawn = plainStyle(run) ? 0 : run;
        if (drawn != current) at = putEscape(at, drawn);
        current = drawn;
        at = pictures ? putPictured(at, text.substr(i, end - i)) : putBytes(at, text.substr(i, end - i));
        i = end;
    }
    // Leaves the terminal in its own colours at the line's end, which is why current can start at
    // 0 on the next line.
    return current == 0 ? at : putEscape(at, 0);
}

// The line's text without its line end: CR LF, LF or CR.
std::string_view withoutLineEnd(std::string_view line) {
    // The pair is tested first; otherwise CR LF would lose just its LF and the CR would remain in
    // the content.
    if (line.ends_with("\r\n")) return line.substr(0, line.size() - 2);
    if (line.ends_with('\n') || line.ends_with('\r')) return line.substr(0, line.size() - 1);
    return line;
}

void AnsiRenderer::renderText(std::string_view text, std::span<const unsigned char> styles,
                              std::span<const std::size_t> lineStarts,
                              std::span<const std::string> prefixes) {
    // Styles that do not match the text byte for byte are ignored; the line then has no colour
    // sequences but still shows control pictures.
    const bool styled = options_.colour && styles.size() == text.size() && !text.empty();
    // The last entry of lineStarts just ends the line before it, so n + 1 entries give n lines,
    // and none or one gives nothing.
    for (std::size_t line = 0; line + 1 < lineStarts.size(); ++line) {
        const std::size_t start = std::min(lineStarts[line], text.size());
        const std::size_t end = std::clamp(lineStarts[line + 1], start, text.size());
        const std::string_view content = withoutLineEnd(text.substr(start, end - start));
        // Must come before room below, since writePlain calls room itself and would invalidate the
        // pointer.
        if (line < prefixes.size()) writePlain(prefixes[line]);
        // Each byte may be a run of its own, with the sequence before it and a reset after.
        char* at =
            room(content.size() * (styled ? kEscapeSlot + kPictureSize : kPictureSize) + kEscapeSlot + 1);
        // With styles, a 30,000-byte line reserves 30,000 * 51 + 49 = 1,530,049 bytes, more than
        // kWriteSize, so the buffer grows for it.
        if (styled)
            at = putRuns(at, content, styles.data() + start);
        else
            at = options_.colour ? putPictured(at, content) : putBytes(at, content);
        *at++ = '\n';
        commit(at);
    }
}

void AnsiRenderer::render(const StyledBlock& block) {
    renderText(block.text, block.styles, block.lineStarts, block.prefixes);
}

void AnsiRenderer::renderLines(const MemoryDocument& document, MemoryDocument::Line first,
                               MemoryDocument::Line end) {
    first = std::max<MemoryDocument::Line>(first, 0);
    end = std::min(end, document.lineCount());
    if (end <= first) return;
    takeStyles(document);
    std::vector<std::size_t> lineStarts;
    // Includes end itself to close the last line: first 2 and end 5 push four starts for three
    // lines.
    for (MemoryDocument::Line line = first; line <= end; ++line)
        lineStarts.push_back(static_cast<std::size_t>(document.lineStart(line)));
    renderText(document.text(), document.styleBytes(), lineStarts, {});
}

void AnsiRenderer::writePlain(std::string_view text) { commit(putBytes(room(text.size()), text)); }

void AnsiRenderer::renderUnstyled(std::string_view text) {
    // Each byte may become a three-byte picture.
    char* at = room(text.size() * kPictureSize);
    commit(options_.colour ? putPictured(at, text) : putBytes(at, text));
}

void AnsiRenderer::endLine() {
    char* at = room(1);
    *at++ = '\n';
    commit(at);
}

bool AnsiRenderer::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    // The buffer is emptied even when the write failed, so those bytes are not tried again; the
    // stream's state carries the failure to the caller.
    used_ = 0;
    return static_cast<bool>(out_);
}

}  // namespace cli
