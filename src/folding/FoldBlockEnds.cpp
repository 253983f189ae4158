#include "folding/FoldBlockEnds.h"

#include <algorithm>

namespace {

bool emptyLine(const Editor& editor, Editor::Line line) {
    return editor.lineEndPosition(line) == editor.positionFromLine(line);
}

}  // namespace

FoldBlockEnds::FoldBlockEnds(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount,
                             const FoldLineTypes& lineTypes)
    : tables_(blocks, recordTypeCount) {
    const Editor::Line lines = editor.lineCount();
    for (Editor::Line line = lines - 1; line >= 0 && lastNonEmpty_ < 0; --line) {
        if (!emptyLine(editor, line)) lastNonEmpty_ = line;
    }
    // A header's block runs over the lines after it of a greater level number (what the
    // editor's last-child answer gives, the pass writing no white-line flags).
    FoldLineTypes::Reader types(lineTypes);
    std::vector<PassedLine> open;
    PassedLine previous;
    for (Editor::Line line = 0; line <= lines; ++line) {
        PassedLine current{line, 0, -1};
        int number = -1;
        if (line < lines) {
            current.level = editor.getFoldLevel(line);
            current.recordType = types.typeOf(line);
            number = current.level & sci::SC_FOLDLEVELNUMBERMASK;
        }
        while (!open.empty() && (open.back().level & sci::SC_FOLDLEVELNUMBERMASK) >= number) {
            ends_.push_back({open.back().line, endOf(open.back(), previous)});
            open.pop_back();
        }
        if (line < lines && isFoldHeader(current.level)) open.push_back(current);
        previous = current;
    }
    std::sort(ends_.begin(), ends_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

FoldBlockEnds::End FoldBlockEnds::endOf(const PassedLine& header, const PassedLine& last) const {
    // The first block of the header, as the pass picks it.
    const int block = tables_.header(header.recordType + 1);
    // An end record closes the block only while it is the innermost open one: it then lies
    // directly inside it.
    if (block >= 0 && last.line > header.line && !isFoldHeader(last.level) &&
        foldDepth(last.level) == foldDepth(header.level) + 1 && tables_.ends(block, last.recordType + 1))
        return {Kind::EndRecord, last.line};
    if (last.line < lastNonEmpty_) return {Kind::ClosedBy, last.line + 1};
    return {Kind::EndOfFile, -1};
}

FoldBlockEnds::End FoldBlockEnds::of(Editor::Line header) const {
    const auto found = std::lower_bound(ends_.begin(), ends_.end(), header,
                                        [](const auto& entry, Editor::Line line) { return entry.first < line; });
    return found != ends_.end() && found->first == header ? found->second : End{};
}

std::string FoldBlockEnds::note(Editor::Line header) const {
    const End end = of(header);
    const std::string number = std::to_string(end.line + 1);
    switch (end.kind) {
        case Kind::EndRecord:
            return " (ends at its end record, line " + number + ")";
        case Kind::ClosedBy:
            return " (closed by line " + number + ")";
        case Kind::EndOfFile:
            break;
    }
    return " (ends at the end of file)";
}
