#include "folding/FoldLevels.h"

#include <string>

#include "model/FileTypes.h"

namespace {

// The blocks of one pass with their relations to the record types precomputed, so that the
// per-line work is table look-ups: headerOf[r] is the first block whose header is record type
// r (or -1), and ends(b, r) tells whether block b's end-record text contains the key of r.
// Index 0 of the record-type tables stands for "no record type" and is never a header.
class PassTables {
public:
    PassTables(const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount)
        : count_(recordTypeCount < 0 ? 0 : recordTypeCount),
          headerOf_(static_cast<size_t>(count_) + 1, -1),
          ends_(blocks.size() * (static_cast<size_t>(count_) + 1), false) {
        std::vector<std::wstring> keys(static_cast<size_t>(count_) + 1);
        for (int t = 1; t <= count_; ++t) {
            const std::string key = FileTypes::recordTypeKey(t);
            keys[static_cast<size_t>(t)].assign(key.begin(), key.end());
        }
        for (size_t b = 0; b < blocks.size(); ++b) {
            int r = blocks[b].recordTypeNumber;
            if (r >= 1 && r <= count_ && headerOf_[r] < 0) headerOf_[r] = static_cast<int>(b);
            if (blocks[b].endRecordsText.empty()) continue;
            for (int t = 1; t <= count_; ++t)
                ends_[index(b, t)] =
                    blocks[b].endRecordsText.find(keys[static_cast<size_t>(t)]) != std::wstring::npos;
        }
    }
    int header(int r) const { return r >= 1 && r <= count_ ? headerOf_[r] : -1; }
    bool ends(int block, int r) const {
        return r >= 1 && r <= count_ && ends_[index(static_cast<size_t>(block), r)];
    }

private:
    size_t index(size_t block, int r) const { return block * (static_cast<size_t>(count_) + 1) + r; }
    int count_;
    std::vector<int> headerOf_;
    std::vector<bool> ends_;
};

// The open blocks over the bottom entry. The bottom entry (priority 0, not recursive, no end
// records) is never closed; depth() counts the blocks above it.
class OpenBlocks {
public:
    explicit OpenBlocks(const std::vector<AppliedFoldBlock>& blocks) : blocks_(blocks) {}
    int depth() const { return static_cast<int>(stack_.size()); }
    int top() const { return stack_.back(); }
    const AppliedFoldBlock& topBlock() const { return blocks_[stack_.back()]; }
    void push(int block) { stack_.push_back(block); }
    void pop() { stack_.pop_back(); }

private:
    const std::vector<AppliedFoldBlock>& blocks_;
    std::vector<int> stack_;
};

// Closes the blocks that header block q (record type r) ends, innermost first.
void closeForHeader(OpenBlocks& open, const PassTables& tables, const AppliedFoldBlock& q, int r) {
    while (open.depth() > 0) {
        const AppliedFoldBlock& t = open.topBlock();
        bool close = false;
        if (t.priority > q.priority) {
            close = true;
        } else if (t.priority == q.priority && !q.recursive) {
            close = true;
        } else {
            close = tables.ends(open.top(), r);
        }
        if (!close) return;
        open.pop();
        if (open.depth() > 0 && open.topBlock().recursive && open.topBlock().priority <= q.priority) return;
    }
}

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
    PassTables tables(blocks, recordTypeCount);
    OpenBlocks open(blocks);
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
        int q = tables.header(r);
        if (q < 0) {
            recordLevel = levelOf(open.depth());
            editor.setFoldLevel(line, recordLevel);
            if (open.depth() > 0 && tables.ends(open.top(), r)) open.pop();
            continue;
        }
        closeForHeader(open, tables, blocks[q], r);
        editor.setFoldLevel(line, levelOf(open.depth()) | kFoldHeaderFlag);
        open.push(q);
        recordLevel = levelOf(open.depth());
        headerMet = true;
    }
    return headerMet;
}
