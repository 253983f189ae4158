// Fold levels over arbitrary text and an arbitrary fold structure, then the document folded
// and unfolded block by block. Input: a header line of blocks separated by ';' (each block:
// a byte for its record-type number, a byte for its priority, a flags byte whose lowest bit
// makes it recursive, then its end-record text), LF, then the document text. A line's record
// type comes from its first bytes, so the lines of one kind share one.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "config/TextConvert.h"
#include "folding/FoldLevels.h"
#include "headless/MemoryDocument.h"

namespace {

constexpr int kRecordTypeCount = 8;
constexpr std::size_t kMaxBlocks = 12;

std::vector<AppliedFoldBlock> blocksOf(std::string_view header) {
    std::vector<AppliedFoldBlock> blocks;
    for (std::string_view piece : FuzzInput::split(header, ';')) {
        if (blocks.size() == kMaxBlocks) break;
        FuzzInput part(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        AppliedFoldBlock block;
        // 0 and numbers past the last record type name none.
        block.recordTypeNumber = part.byte() % (kRecordTypeCount + 2);
        block.priority = static_cast<signed char>(part.byte());
        block.recursive = (part.byte() & 1) != 0;
        block.endRecordsText = utf8ToWide(part.rest());
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// -1 (no record type) up to kRecordTypeCount (one past the last, which the pass must treat as
// no header) from the line's first three bytes.
int classify(std::string_view line) {
    unsigned hash = 0;
    for (std::size_t i = 0; i < line.size() && i < 3; ++i)
        hash = hash * 31 + static_cast<unsigned char>(line[i]);
    return static_cast<int>(hash % (kRecordTypeCount + 2)) - 1;
}

void checkLevels(MemoryDocument& document, bool headerMet) {
    Editor editor = document.editor();
    bool anyHeader = false;
    int depthAfter = 0;  // depth the next classified line may reach at most
    for (MemoryDocument::Line line = 0; line < document.lineCount(); ++line) {
        const int level = document.foldLevel(line);
        fuzzCheck((level & ~(sci::SC_FOLDLEVELNUMBERMASK | kFoldHeaderFlag)) == 0,
                  "a level sets no other flag");
        fuzzCheck((level & sci::SC_FOLDLEVELNUMBERMASK) >= kFoldBase, "a level is at least the base");
        const Editor::Line length = editor.lineEndPosition(line) - editor.positionFromLine(line);
        if (editor.lineLength(line) > kFoldLineLimit) continue;
        if (length == 0) {
            fuzzCheck(level == kFoldBase, "an empty line keeps its level");
            continue;
        }
        const int depth = foldDepth(level);
        fuzzCheck(depth <= depthAfter, "a line is at most one deeper than the header above it");
        anyHeader = anyHeader || isFoldHeader(level);
        depthAfter = depth + (isFoldHeader(level) ? 1 : 0);
        if (depthAfter > sci::SC_FOLDLEVELNUMBERMASK - kFoldBase)
            depthAfter = sci::SC_FOLDLEVELNUMBERMASK - kFoldBase;
    }
    fuzzCheck(anyHeader == headerMet, "the pass reports whether it wrote a header");
}

// Folding every header, then unfolding them, keeps the document's line visibility consistent.
void checkFolding(MemoryDocument& document) {
    Editor editor = document.editor();
    const MemoryDocument::Line lines = document.lineCount();
    for (int pass = 0; pass < 2; ++pass) {
        for (MemoryDocument::Line line = 0; line < lines; ++line)
            if (isFoldHeader(document.foldLevel(line)) && document.foldExpanded(line) == (pass == 0))
                editor.toggleFold(line);
        MemoryDocument::Line visible = 0;
        for (MemoryDocument::Line line = 0; line < lines; ++line) {
            if (!document.lineVisible(line)) continue;
            fuzzCheck(document.visibleFromDocLine(line) == visible, "display lines count the visible lines");
            fuzzCheck(document.docLineFromVisible(visible) == line, "a display line maps back to its line");
            ++visible;
        }
        fuzzCheck(visible == document.displayLineCount(), "the display line count is the visible lines");
        if (pass == 1) fuzzCheck(visible == lines, "unfolding every header shows every line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::vector<AppliedFoldBlock> blocks = blocksOf(input.line());
    MemoryDocument document(input.rest());
    // Mostly the classifier's own count; now and then fewer record types (down to a negative
    // count), whose lookup tables the classifier's answers overrun.
    const int recordTypeCount = size % 4 != 0 ? kRecordTypeCount : static_cast<int>(size / 4 % 10) - 1;
    const bool headerMet = writeFoldLevels(document.editor(), blocks, recordTypeCount, classify);
    checkLevels(document, headerMet);
    checkFolding(document);
    return 0;
}
