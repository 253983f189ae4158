#include "folding/FoldLevels.h"

#include "folding/FoldBlockStack.h"
#include "host/DocumentLines.h"

namespace {

// The level written for a depth. Scintilla keeps the level number in 12 bits; deeper nesting
// than fits is written at the deepest level there is instead of spilling into the flag bits.
int levelOf(int depth) {
    constexpr int kDeepest = sci::SC_FOLDLEVELNUMBERMASK - kFoldBase;
    return kFoldBase + (depth < kDeepest ? depth : kDeepest);
}

}  // namespace

bool writeFoldLevels(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount,
                     const LineClassifier& classify, QuoteCheckpoints* quotes, FoldLineTypes* lineTypes) {
    if (lineTypes) lineTypes->clear();
    if (!editor) return false;
    FoldBlockStack open(blocks, recordTypeCount);
    DocumentLines document(editor);
    bool headerMet = false;
    const Editor::Line lines = document.count();
    if (quotes && !quotes->syntax().quotes()) quotes = nullptr;
    int recordLevel = levelOf(0);  // what a line continuing the last record gets
    for (Editor::Line line = 0; line < lines; ++line) {
        if (quotes && quotes->stateAt(editor, line).continues()) {
            editor.setFoldLevel(line, recordLevel);
            continue;
        }
        const DocumentLines::Line current = document.at(line, kFoldLineLimit);
        if (current.next - current.start > kFoldLineLimit || current.text.empty()) continue;
        int index = classify(current.text);
        if (lineTypes && open.marksBlocks(index + 1)) lineTypes->add(line, index);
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
