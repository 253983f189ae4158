// LineReader: reads a file once, front to back, in 64 KiB pieces, and hands it out in blocks
// of whole lines. Line ends are those the editor counts: CR LF, LF, or CR alone. Nothing
// before the current position is kept, so a block of a few lines of a huge file costs a few
// pieces of reading, and no byte is read twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

namespace cli {

// Why a file cannot be read, for a one-line message: "is a folder", "no such file" or
// "cannot be opened" (permissions, a device).
std::string cannotReadReason(const std::filesystem::path& path);

class LineReader {
public:
    static constexpr std::size_t kPieceSize = 64 * 1024;

    // False when the file cannot be opened for reading (or is a folder).
    bool open(const std::filesystem::path& path);
    // Reads from a stream the caller keeps alive (standard input, decoded text) instead.
    void attach(std::istream& stream);

    // Moves past the next count lines without keeping them; returns how many there were.
    std::int64_t skipLines(std::int64_t count);
    // Appends whole lines, each with its line end, to block until maxLines lines are in it,
    // block would grow beyond maxBytes (at least one line is always taken), or the file ends.
    // Returns the number of lines appended. A last line without a line end counts as a line.
    std::int64_t readLines(std::string& block, std::int64_t maxLines, std::size_t maxBytes);
    // Appends whole lines, each with its line end, up to about maxBytes (at least one line),
    // without looking at each line: the block ends after the last LF within maxBytes (every
    // LF ends a line). Returns the number of bytes appended; 0 at the end of the file.
    std::size_t readBlock(std::string& block, std::size_t maxBytes);

    // No more lines (the file has been read to its end and nothing is pending).
    bool atEnd();
    // The stream failed while reading (as opposed to reaching the end).
    bool failed() const { return failed_; }
    std::uint64_t bytesRead() const { return bytesRead_; }

private:
    // Length of the next line including its end within pending_, or 0 when more input is
    // needed to know it (the line, or a CR that may be followed by LF, runs to the end of
    // what is pending). At the end of the file the rest is one line.
    std::size_t nextLineLength();
    bool fill(std::size_t size = kPieceSize);

    std::ifstream file_;
    std::istream* stream_ = &file_;
    std::string pending_;
    std::size_t start_ = 0;    // first byte of pending_ not handed out yet
    std::size_t scanned_ = 0;  // bytes after start_ known to hold no line end
    bool eof_ = false;
    bool failed_ = false;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace cli
