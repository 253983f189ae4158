// ExtractionOutput: where the text of an extraction goes while the pass makes it: into one
// string (the new document's text), or, with a sink, on to the sink in pieces, so that memory
// stays bounded whatever the document: what has gathered is handed on once it reaches
// kPieceBytes, and a value of kDirectBytes or more is handed on where it stands (in the
// document), never copied.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

using ExtractionSink = std::function<void(std::string_view)>;

class ExtractionOutput {
public:
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    static constexpr std::size_t kDirectBytes = std::size_t{1} << 16;

    // Without a sink, room for expectedBytes is reserved, so that a large text is never copied
    // while it grows (capacity that is not written to costs no memory pages).
    ExtractionOutput(const ExtractionSink& sink, std::size_t expectedBytes);

    void append(std::string_view text) { text_ += text; }
    void appendValue(std::string_view value);
    // At the end of a line: hands on what has gathered once it is a piece.
    void lineDone() {
        if (sink_ && text_.size() >= kPieceBytes) handOn();
    }
    // The whole text; with a sink, the rest is handed on and the result is empty.
    std::string finish();

private:
    void handOn();

    const ExtractionSink& sink_;
    std::string text_;
};
