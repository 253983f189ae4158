// LineReader: reads a file once, front to back, in 64 KiB pieces, and hands it out in blocks
// of whole lines. Line ends are those the editor counts: CR LF, LF, or CR alone, alike
// wherever a block or a line is cut. Nothing before the current position is kept, so a block
// of a few lines of a huge file costs a few pieces of reading, and no byte is read twice.
//
// Every byte is scanned for line ends once and copied at most once into what the caller gets
// (a line handed back because it does not fit is scanned once more): the cost is linear in
// the file for any line ends and any line lengths. A line is held once, in the caller's block,
// never also in the reader; passLine and skipLines hold no line at all. A line longer than a
// block gets its room in the block at once (its length read ahead when the stream can be put
// back), so that the block does not hold it about twice while growing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Why a file cannot be read, for a one-line message: "is a folder", "no such file" or
// "cannot be opened" (permissions, a device).
std::string cannotReadReason(const std::filesystem::path& path);

class LineReader {
public:
    static constexpr std::size_t kPieceSize = 64 * 1024;
    static constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

    // False when the file cannot be opened for reading (or is a folder).
    bool open(const std::filesystem::path& path);
    // Reads from a stream the caller keeps alive (standard input, decoded text) instead.
    void attach(std::istream& stream);

    // Moves past the next count lines without keeping them; returns how many there were.
    std::int64_t skipLines(std::int64_t count);
    // Appends whole lines, each with its line end, to block until maxLines lines are in it,
    // block would grow beyond maxBytes (at least one line is always taken), the next line
    // with its end is longer than longestLine (that one is not taken, even as the first), or
    // the file ends. Returns the number of lines appended. A last line without a line end
    // counts as a line.
    std::int64_t readLines(std::string& block, std::int64_t maxLines, std::size_t maxBytes,
                           std::size_t longestLine = kAnyLength);
    // Appends whole lines, each with its line end, up to about maxBytes, without looking at
    // each line: the block ends after the last line end within maxBytes. A line longer than
    // maxBytes is the whole block. Returns the number of bytes appended; 0 at the end.
    std::size_t readBlock(std::string& block, std::size_t maxBytes);
    // Whether the next line, its end included, is longer than length. Reads on until it
    // knows, holding at most length bytes and a piece; false at the end of the file.
    bool nextLineLongerThan(std::size_t length);
    // Hands the next line to sink in parts of at most a piece (and what was pending), its
    // line end left out, and returns that line end ("\r\n", "\n", "\r", or "" for a last line
    // without one); nothing at the end of the file. A part is valid during the call only.
    std::optional<std::string_view> passLine(const std::function<void(std::string_view)>& sink);

    // No more lines (the file has been read to its end and nothing is pending).
    bool atEnd();
    // The stream failed while reading (as opposed to reaching the end).
    bool failed() const { return failed_; }
    std::uint64_t bytesRead() const { return bytesRead_; }
    // Bytes handed out or skipped so far: the offset of the next line from where reading began.
    std::uint64_t position() const { return bytesRead_ - (pending_.size() - start_); }

private:
    // The next line's part in pending_ from start_. ended: length holds the whole line with
    // its end. Otherwise length bytes are known to be the line's (a CR at the end of what is
    // pending is left out: an LF may follow) and more input is needed. At the end of the
    // file the rest is one line, ended (length 0: no line left).
    struct LinePart {
        std::size_t length;
        bool ended;
    };
    LinePart scanLine();
    void consume(std::size_t length);
    // The line whose first bytes end block at lineStart goes back to be read again.
    void putBack(std::string& block, std::size_t lineStart);
    // Appends the next line to block if it is at most limit bytes long with its end.
    enum class Taken { Line, TooLong, NoLine };
    Taken takeLine(std::string& block, std::size_t limit);
    bool fill(std::size_t size = kPieceSize);
    // About the length of the next line with its end (at most one byte over), found by reading
    // ahead without keeping what was read and putting the stream back; 0 when the stream
    // cannot be put back (a pipe).
    std::size_t nextLineLengthAhead();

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
