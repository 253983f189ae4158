#include "folding/FoldOutline.h"

#include "folding/FoldLevels.h"

namespace {

std::string shownText(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.size() <= kOutlineTextBytes) return line;
    size_t cut = kOutlineTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + "...";
}

}  // namespace

std::string foldOutline(const Editor& editor, int depthLimit) {
    std::string outline;
    const Editor::Line lines = editor.lineCount();
    for (Editor::Line line = 0; line < lines; ++line) {
        const int level = editor.getFoldLevel(line);
        if (!isFoldHeader(level)) continue;
        const int depth = foldDepth(level);
        if (depthLimit > 0 && depth >= depthLimit) continue;
        outline += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(depth) + ' ' +
                   std::to_string(line + 1) + ": " + shownText(editor.lineText(line)) + '\n';
    }
    return outline;
}
