#include "cli/AnsiRenderer.h"

#include <algorithm>
#include <ostream>
#include <span>

#include "cli/ByteScan.h"
#include "host/ScintillaApi.h"

namespace cli {

namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::size_t kWriteSize = 1 << 20;

bool plainStyle(int style) { return style == 0 || style == sci::STYLE_DEFAULT; }

void appendColour(std::string& text, std::uint32_t colour) {
    text += std::to_string(colour & 0xFF) + ";" + std::to_string((colour >> 8) & 0xFF) + ";" +
            std::to_string((colour >> 16) & 0xFF);
}

void appendPicture(std::string& out, unsigned char byte) {
    if (byte == 0x7F) {
        out += "\xE2\x90\xA1";  // U+2421
    } else {
        const char picture[] = {'\xE2', '\x90', static_cast<char>(0x80 + byte)};  // U+2400 + byte
        out.append(picture, 3);
    }
}

// The line's text without its line end: CR LF, LF or CR.
std::string_view withoutLineEnd(std::string_view line) {
    if (line.ends_with("\r\n")) return line.substr(0, line.size() - 2);
    if (line.ends_with('\n') || line.ends_with('\r')) return line.substr(0, line.size() - 1);
    return line;
}

}  // namespace

std::string ansiStyle(std::uint32_t fore, std::uint32_t back, bool bold, bool italic) {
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

void AnsiRenderer::writeText(std::string_view text) {
    if (!options_.colour) {
        buffer_.append(text);
        return;
    }
    for (;;) {
        const std::size_t at = findControl(text.data(), text.size());
        buffer_.append(text.data(), at);
        if (at == text.size()) return;
        appendPicture(buffer_, static_cast<unsigned char>(text[at]));
        text.remove_prefix(at + 1);
    }
}

void AnsiRenderer::writeStyle(const MemoryDocument& document, int style) {
    if (style == 0) {
        buffer_ += kReset;
        return;
    }
    std::string& escape = escapes_[static_cast<std::size_t>(style)];
    if (escape.empty()) {
        const MemoryDocument::StyleDefinition& look = document.styleDefinition(style);
        escape = ansiStyle(static_cast<std::uint32_t>(look.fore), static_cast<std::uint32_t>(look.back),
                           look.bold(), look.italic);
    }
    buffer_ += escape;
}

void AnsiRenderer::writeIfFull() {
    if (buffer_.size() >= kWriteSize) flush();
}

void AnsiRenderer::renderLines(MemoryDocument& document, MemoryDocument::Line first, MemoryDocument::Line end) {
    end = std::min(end, document.lineCount());
    const std::string& text = document.text();
    const std::span<const unsigned char> styles = document.styleBytes();
    for (std::string& escape : escapes_) escape.clear();  // the definitions may have changed
    for (MemoryDocument::Line line = std::max<MemoryDocument::Line>(first, 0); line < end; ++line) {
        const auto start = static_cast<std::size_t>(document.lineStart(line));
        const std::string_view content = withoutLineEnd(
            std::string_view(text).substr(start, static_cast<std::size_t>(document.lineStart(line + 1)) - start));
        if (options_.linePrefix) writePlain(options_.linePrefix(document.editor(), line));
        if (!options_.colour || styles.empty()) {
            writeText(content);
            endLine();
            continue;
        }
        // Runs of one style byte; two runs that both draw in the terminal's colours join.
        const unsigned char* style = styles.data() + start;
        const bool pictures = findControl(content.data(), content.size()) < content.size();
        int current = 0;
        for (std::size_t i = 0; i < content.size();) {
            const unsigned char run = style[i];
            std::size_t runEnd = i + 1;
            while (runEnd < content.size() && style[runEnd] == run) ++runEnd;
            const int drawn = plainStyle(run) ? 0 : run;
            if (drawn != current) writeStyle(document, drawn);
            current = drawn;
            if (pictures)
                writeText(content.substr(i, runEnd - i));
            else
                buffer_.append(content.data() + i, runEnd - i);
            i = runEnd;
        }
        if (current != 0) buffer_ += kReset;
        endLine();
    }
}

void AnsiRenderer::writePlain(std::string_view text) { buffer_.append(text); }

void AnsiRenderer::renderUnstyled(std::string_view text) {
    writeText(text);
    writeIfFull();
}

void AnsiRenderer::endLine() {
    buffer_ += '\n';
    writeIfFull();
}

bool AnsiRenderer::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    return static_cast<bool>(out_);
}

}  // namespace cli
