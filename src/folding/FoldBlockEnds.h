// FoldBlockEnds: how the block of each header line ends, read in one pass from the fold levels
// that writeFoldLevels wrote with the same blocks, and from the record types that pass kept of
// the lines that head or end a block (no line is classified again): at one of the block's end
// records (that line is the block's last and lies directly inside it), closed by the line after
// its last (a header of higher or equal priority, a line of a lower depth, or an empty line),
// or at the end of the file (only empty lines after its last).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "folding/FoldBlockStack.h"
#include "folding/FoldLevels.h"
#include "folding/FoldLineTypes.h"
#include "folding/FoldStruct.h"
#include "host/Editor.h"

class FoldBlockEnds {
public:
    enum class Kind { EndRecord, ClosedBy, EndOfFile };
    struct End {
        Kind kind = Kind::EndOfFile;
        Editor::Line line = -1;  // 0-based: the end record's line, or the line that closed the block
    };

    // recordTypeCount and lineTypes as the fold-level pass had and filled them.
    FoldBlockEnds(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount,
                  const FoldLineTypes& lineTypes);

    // The end of the block that the header line starts (EndOfFile for a line that is none).
    End of(Editor::Line header) const;
    // " (ends at its end record, line 12)", " (closed by line 12)", " (ends at the end of file)".
    std::string note(Editor::Line header) const;

private:
    // A line as the pass left it: its fold level and record type (-1: none kept).
    struct PassedLine {
        Editor::Line line = -1;
        int level = 0;
        int recordType = -1;
    };
    End endOf(const PassedLine& header, const PassedLine& last) const;

    FoldBlockStack tables_;  // which block a record type heads and which records end a block
    Editor::Line lastNonEmpty_ = -1;
    std::vector<std::pair<Editor::Line, End>> ends_;  // by header line, ascending
};
