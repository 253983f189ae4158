#include "folding/FoldLevels.h"

#include <string>

#include "folding/FoldBlockStack.h"

namespace {

// The level written for a depth. Scintilla keeps the level number in 12 bits; deeper nesting
// than fits is written at the deepest level there is instead of spilling into the flag bits.
int levelOf(int depth) {
    constexpr int kDeepest = sci::SC_FOLDLEVELNUMBERMASK - kFoldBase;
    return kFoldBase + (depth < kDeepest ? depth : kDeepest);
}

}  // namespace

bool writeFoldLevels(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount,
                     const LineClassifier& classify, QuoteCheckpoints* quotes) {
    if (!editor) return false;
    FoldBlockStack open(blocks, recordTypeCount);
    std::string buffer(static_cast<size_t>(kFoldLineLimit) + 1, '\0');
    bool headerMet = false;
    const Editor::Line lines = editor.lineCount();
    if (quotes && !quotes->syntax().quotes()) quotes = nullptr;
    int recordLevel = levelOf(0);  // what a line continuing the last record gets
    for (Editor::Line line = 0; line < lines; ++line) {
        if (quotes && quotes->stateAt(editor, line).continues()) {
            editor.setFoldLevel(line, recordLevel);
            continue;
        }
        if (editor.lineLength(line) > kFoldLineLimit) continue;
        Editor::Position start = editor.positionFromLine(line);
        Editor::Position length = editor.lineEndPosition(line) - start;
        if (length <= 0) continue;
        editor.getLine(line, buffer.data());
        int index = classify(std::string_view(buffer.data(), static_cast<size_t>(length)));
        if (index < 0) {
            recordLevel = levelOf(open.depth());
            editor.setFoldLevel(line, recordLevel);
            continue;
        }
        int r = index + 1;
        int q = open.header(r);
        if (q < 0) {
            recordLevel = levelOf(open.depth());
            editor.setFoldLevel(line, recordLevel);
            open.closeForRecord(r);
            continue;
        }
        open.closeForHeader(q, r);
        editor.setFoldLevel(line, levelOf(open.depth()) | kFoldHeaderFlag);
        open.push(q);
        recordLevel = levelOf(open.depth());
        headerMet = true;
    }
    return headerMet;
}
