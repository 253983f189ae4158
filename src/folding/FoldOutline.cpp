/*
 * Walks the lines once, turning each fold header within the depth limit into one text entry for
 * the sink. The levels must already be in the editor, as nothing is computed here.
 */
#include "folding/FoldOutline.h"

#include <algorithm>

#include "folding/FoldLevels.h"

namespace {

void appendShownText(std::string line, std::string& out) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.size() <= kOutlineTextBytes) {
        out += line;
        return;
    }
    // line[cut] is the first byte left out; while it is a UTF-8 continuation byte the cut moves
    // back. A two-byte character at bytes 59 and 60 is dropped whole, leaving 59 bytes.
    size_t cut = kOutlineTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, 0, cut);
    out += "...";
}

}  // namespace

long long writeFoldOutline(const Editor& editor, int depthLimit, const std::function<void(std::string_view)>& sink,
                           const std::function<std::string(Editor::Line)>& note) {
    long long written = 0;
    std::string entry;
    const Editor::Line lines = editor.lineCount();
    for (Editor::Line line = 0; line < lines; ++line) {
        const int level = editor.getFoldLevel(line);
        if (!isFoldHeader(level)) continue;
        const int depth = foldDepth(level);
        // A limit of 1 keeps depth 0 only; zero or less keeps every header.
        if (depthLimit > 0 && depth >= depthLimit) continue;
        entry.assign(static_cast<size_t>(std::min(depth, kOutlineIndentDepths)) * 2, ' ');
        entry += std::to_string(depth);
        entry += ' ';
        entry += std::to_string(line + 1);
        entry += ": ";
        appendShownText(editor.lineText(line), entry);
        if (note) entry += note(line);
        entry += '\n';
        // The buffer is reused for the next header, so a sink that keeps the text must copy it.
        sink(entry);
        ++written;
    }
    return written;
}

std::string foldOutline(const Editor& editor, int depthLimit) {
    std::string outline;
    writeFoldOutline(editor, depthLimit, [&outline](std::string_view entry) { outline += entry; });
    return outline;
}
