/*
 * Serves a document's lines from the editor's own text when the constructor obtained a pointer to
 * it, otherwise from copies. Each call remembers where the following line starts for the next one.
 */
#include "host/DocumentLines.h"

#include <algorithm>

DocumentLines::DocumentLines(const Editor& editor) : editor_(editor) {
    if (!editor) return;
    count_ = editor.lineCount();
    length_ = editor.getLength();
    if (length_ > 0) text_ = editor.characterPointer();
}

Editor::Position DocumentLines::startOf(Editor::Line line) const {
    if (line == knownLine_) return knownStart_;
    // A line past the last starts at the document's length, which gives the last line its end.
    if (line >= count_) return length_;
    return editor_.positionFromLine(line);
}

DocumentLines::Line DocumentLines::at(Editor::Line line, Editor::Position textLimit) {
    Line result;
    result.start = startOf(line);
    result.next = startOf(line + 1);
    knownLine_ = line + 1;
    knownStart_ = result.next;
    const Editor::Position length = result.next - result.start;
    if (length <= 0 || (textLimit >= 0 && length > textLimit)) return result;
    if (text_) {
        // The editor's line ends: LF, CR LF or CR alone; a CR before an LF always belongs to it.
        std::string_view text(text_ + result.start, static_cast<std::size_t>(length));
        // LF goes first, exposing a CR before it: "ab" CR LF shrinks from 4 bytes to 3, then 2.
        if (text.back() == '\n') text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        result.text = text;
        return result;
    }
    if (static_cast<std::size_t>(length) > buffer_.size()) buffer_.resize(static_cast<std::size_t>(length));
    editor_.getLine(line, buffer_.data());
    // The copy includes the line end, so the view stops at the editor's end position.
    const Editor::Position end = editor_.lineEndPosition(line);
    result.text = std::string_view(buffer_.data(), static_cast<std::size_t>(std::max<Editor::Position>(end - result.start, 0)));
    return result;
}
