// DocumentLines: the lines of an editor's document for a pass that reads them in order. When the
// editor hands out its text in one piece (SCI_GETCHARACTERPOINTER), a line is a view into that
// text: no byte is copied and a line costs one message. Otherwise each line is copied into one
// buffer, grown to the longest line met. The document must not change during the pass (fold
// levels, styles and indicators may: they are not the text).
#pragma once

#include <string>
#include <string_view>

#include "host/Editor.h"

class DocumentLines {
public:
    struct Line {
        Editor::Position start = 0;  // its first byte
        Editor::Position next = 0;   // the next line's first byte: start + the length with its end
        std::string_view text;       // without its end of line
    };

    explicit DocumentLines(const Editor& editor);

    DocumentLines(const DocumentLines&) = delete;  // the views point into its buffer
    DocumentLines& operator=(const DocumentLines&) = delete;

    Editor::Line count() const { return count_; }
    // Line number line (0 <= line < count()); its text is valid until the next call. With
    // textLimit, a line longer than that with its end gets no text (only its bounds).
    Line at(Editor::Line line, Editor::Position textLimit = -1);
    // Whether the lines are views into the editor's text (no copies).
    bool inPlace() const { return text_ != nullptr; }

private:
    Editor::Position startOf(Editor::Line line) const;

    const Editor editor_;  // a handle: kept by value, so a temporary may be passed
    Editor::Line count_ = 0;
    Editor::Position length_ = 0;
    const char* text_ = nullptr;
    std::string buffer_;
    // The start of the line after the last one asked, so that reading in order costs one
    // message a line.
    Editor::Line knownLine_ = -1;
    Editor::Position knownStart_ = 0;
};
