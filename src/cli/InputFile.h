// InputFile: the data file a command reads, named by a path or by "-" for standard input,
// handed out as the editor holds its text: a UTF-8 byte-order mark is no part of the text, and
// a file that starts with a UTF-16 mark (either byte order) is decoded to UTF-8.
//
// A file is read from disk as it is asked for; standard input, pipes and devices, and
// decoded UTF-16 text are held in memory once (they cannot be read a second time from their
// source). Either way the stream can be read again from the start and from its end.
#pragma once

#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

namespace cli {

class InputFile {
public:
    // Opens name ("-": the stream in, which may be null when there is none). False with the
    // one-line reason, "cannot read NAME: no such file" (or ": is a folder", ": cannot be
    // opened", ": error while reading"), in error.
    bool open(const std::string& name, std::istream* in, std::string& error);

    // The text from its first byte on.
    std::istream& stream() { return *stream_; }
    // Back at the first byte of the text (for a second pass); false when the source failed.
    bool rewind();
    // The whole text from its start, moved out of memory where it is held (the stream is
    // used up afterwards); false when reading fails.
    bool readAll(std::string& text);

    // The stream position of the text's first byte (after a UTF-8 mark).
    std::streamoff textStart() const { return stream_ == &file_ ? start_ : 0; }
    const std::filesystem::path& path() const { return path_; }
    bool isStandardInput() const { return standardInput_; }

private:
    bool holdDecoded(std::string bytes);

    std::filesystem::path path_;
    bool standardInput_ = false;
    std::ifstream file_;
    std::istringstream held_;  // standard input or decoded UTF-16 text
    std::istream* stream_ = &file_;
    std::streamoff start_ = 0;  // bytes of the file before the text (a UTF-8 mark)
};

}  // namespace cli
