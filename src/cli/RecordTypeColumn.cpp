/*
 * Labels are converted to UTF-8 and measured once, at construction, so the table must be loaded
 * before that and must outlive the column. For each line, of() picks the line to classify, maps
 * the result to a label and pads it to the common width.
 */
#include "cli/RecordTypeColumn.h"

#include <algorithm>

#include "config/TextConvert.h"
#include "document/RecordClassification.h"
#include "navigation/CursorData.h"
#include "viewer/LineVisualizer.h"

namespace cli {

namespace {

// Characters of UTF-8 text: the bytes that start one.
std::size_t characters(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9 and counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

RecordTypeColumn::RecordTypeColumn(const LoadedFileType& table)
    : table_(table), blank_(wideToUtf8(kBlankLineText)), unknown_(wideToUtf8(kUnknownRecordTypeText)) {
    for (const RecordTypeInfo& type : table.recordTypes) labels_.push_back(wideToUtf8(type.label));
    width_ = std::max(characters(blank_), characters(unknown_));
    for (const std::string& label : labels_) width_ = std::max(width_, characters(label));
}

std::string RecordTypeColumn::of(const Editor& editor, Editor::Line line) const {
    // This comes before the blank test, so an empty line inside a quoted record shows the record's
    // type.
    if (quotes_ && quotes_->syntax().quotes()) {
        const QuoteState state = quotes_->stateAt(editor, line);
        if (state.continues()) line = state.recordStart;
    }
    const Editor::Position start = editor.positionFromLine(line);
    const Editor::Position end = editor.lineEndPosition(line);
    if (start == end) return padded(blank_);
    if (editor.lineLength(line) > LineVisualizer::kMaxLineLength) return ofLongLine();
    const int type = classifyLine(table_, editor.textRange(start, end));
    const bool known = type >= 0 && static_cast<std::size_t>(type) < labels_.size();
    return padded(known ? labels_[static_cast<std::size_t>(type)] : unknown_);
}

std::string RecordTypeColumn::padded(const std::string& label) const {
    // width_ is at least each label's width, so the subtraction cannot wrap: width 19 and a
    // 4-character label give 17 spaces.
    return label + std::string(width_ - characters(label) + 2, ' ');
}

}  // namespace cli
