// The fold-level pass: turns the applied blocks of a fold structure into editor fold levels,
// one pass over every line of a document, and the small helpers that read levels back.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "document/QuoteCheckpoints.h"
#include "folding/FoldLineTypes.h"
#include "folding/FoldStruct.h"
#include "host/Editor.h"

// Lines longer than this (end of line included) are neither classified nor given a level.
inline constexpr sci::Position kFoldLineLimit = 32767;

// A line's level is kFoldBase + depth, plus kFoldHeaderFlag on header lines.
inline constexpr int kFoldBase = sci::SC_FOLDLEVELBASE;
inline constexpr int kFoldHeaderFlag = sci::SC_FOLDLEVELHEADERFLAG;

inline int foldDepth(int level) { return (level - kFoldBase) & sci::SC_FOLDLEVELNUMBERMASK; }
inline bool isFoldHeader(int level) { return (level & kFoldHeaderFlag) != 0; }

// The record-type index (0-based, in list order) of a line's text without its end of line,
// or -1 when no record type matches.
using LineClassifier = std::function<int(std::string_view)>;

// Writes the fold level of every line of the editor's document from blocks. recordTypeCount
// is the number of record types the classifier can answer (it bounds the lookup tables; a
// larger answer is treated as a line without a header block). Empty lines and lines over
// kFoldLineLimit keep their level and leave the open blocks alone. Returns whether any header
// line was met. Does nothing (and returns false) for an empty editor. With quotes (null for
// none), a line that continues a quoted record is not classified: it takes the level of the
// record's first line, or, when that line is a header, the level of the block it opens, so
// that it folds away with the block. With lineTypes, it is filled with the record types of the
// classified lines that head or end a block (FoldBlockEnds reads them).
bool writeFoldLevels(const Editor& editor, const std::vector<AppliedFoldBlock>& blocks, int recordTypeCount,
                     const LineClassifier& classify, QuoteCheckpoints* quotes = nullptr,
                     FoldLineTypes* lineTypes = nullptr);
