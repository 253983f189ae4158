#include "folding/FoldBlockEnds.h"

#include <algorithm>

#include "model/FileTypes.h"

namespace {

bool emptyLine(const Editor& editor, Editor::Line line) {
    return editor.lineEndPosition(line) == editor.positionFromLine(line);
}

}  // namespace

FoldBlockEnds::FoldBlockEnds(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks,
                             const LineClassifier& classify)
    : editor_(editor), blocks_(blocks), classify_(classify) {
    const Editor::Line lines = editor.lineCount();
    for (Editor::Line line = lines - 1; line >= 0 && lastNonEmpty_ < 0; --line) {
        if (!emptyLine(editor, line)) lastNonEmpty_ = line;
    }
    // A header's block runs over the lines after it of a greater level number (what the
    // editor's last-child answer gives, the pass writing no white-line flags).
    std::vector<std::pair<Editor::Line, int>> open;  // header line, level number
    for (Editor::Line line = 0; line <= lines; ++line) {
        const int level = line < lines ? editor.getFoldLevel(line) & sci::SC_FOLDLEVELNUMBERMASK : -1;
        while (!open.empty() && open.back().second >= level) {
            ends_.push_back({open.back().first, endOf(open.back().first, line - 1)});
            open.pop_back();
        }
        if (line < lines && isFoldHeader(editor.getFoldLevel(line))) open.push_back({line, level});
    }
    std::sort(ends_.begin(), ends_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

FoldBlockEnds::End FoldBlockEnds::endOf(Editor::Line header, Editor::Line last) const {
    auto classified = [this](Editor::Line line) {
        if (editor_.lineLength(line) > kFoldLineLimit) return -1;
        return classify_(editor_.textRange(editor_.positionFromLine(line), editor_.lineEndPosition(line)));
    };
    const int headerType = classified(header);
    const auto block = std::find_if(blocks_.begin(), blocks_.end(), [headerType](const AppliedFoldBlock& b) {
        return b.recordTypeNumber == headerType + 1;  // the first block of the header, as the pass picks it
    });
    const int lastLevel = editor_.getFoldLevel(last);
    // An end record closes the block only while it is the innermost open one: it then lies
    // directly inside it.
    if (block != blocks_.end() && last > header && !isFoldHeader(lastLevel) && !block->endRecordsText.empty() &&
        foldDepth(lastLevel) == foldDepth(editor_.getFoldLevel(header)) + 1) {
        const int endType = classified(last);
        const std::string key = endType >= 0 ? FileTypes::recordTypeKey(endType + 1) : std::string();
        if (!key.empty() && block->endRecordsText.find(std::wstring(key.begin(), key.end())) != std::wstring::npos)
            return {Kind::EndRecord, last};
    }
    if (last < lastNonEmpty_) return {Kind::ClosedBy, last + 1};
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
