#include "cli/AnsiRenderer.h"

#include <ostream>

#include "host/ScintillaApi.h"

namespace cli {

namespace {

constexpr const char* kReset = "\x1b[0m";

bool plainStyle(int style) { return style == 0 || style == sci::STYLE_DEFAULT; }

void appendColour(std::string& text, std::uint32_t colour) {
    text += std::to_string(colour & 0xFF) + ";" + std::to_string((colour >> 8) & 0xFF) + ";" +
            std::to_string((colour >> 16) & 0xFF);
}

void writeByte(std::ostream& out, unsigned char byte, bool pictures) {
    if (pictures && byte < 0x20 && byte != '\t') {
        const char picture[] = {'\xE2', '\x90', static_cast<char>(0x80 + byte)};  // U+2400 + byte
        out.write(picture, 3);
    } else if (pictures && byte == 0x7F) {
        out << "\xE2\x90\xA1";  // U+2421
    } else {
        out.put(static_cast<char>(byte));
    }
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

void renderLines(const Editor& editor, Editor::Line first, Editor::Line end, const RenderOptions& options,
                 std::ostream& out) {
    if (!editor) return;
    Editor::Line count = editor.lineCount();
    if (end > count) end = count;
    for (Editor::Line line = first < 0 ? 0 : first; line < end; ++line) {
        Editor::Position start = editor.positionFromLine(line);
        Editor::Position stop = editor.lineEndPosition(line);
        std::string text = editor.textRange(start, stop);
        if (options.linePrefix) out << options.linePrefix(editor, line);
        if (!options.colour) {
            out << text << "\n";
            continue;
        }
        int current = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            int style = editor.getStyleIndexAt(start + static_cast<Editor::Position>(i));
            if (plainStyle(style)) style = 0;
            if (style != current) {
                if (style == 0) {
                    out << kReset;
                } else {
                    out << ansiStyle(static_cast<std::uint32_t>(editor.styleGetFore(style)),
                                     static_cast<std::uint32_t>(editor.styleGetBack(style)),
                                     editor.styleGetBold(style), editor.styleGetItalic(style));
                }
                current = style;
            }
            writeByte(out, static_cast<unsigned char>(text[i]), true);
        }
        if (current != 0) out << kReset;
        out << "\n";
    }
}

}  // namespace cli
