/*
 * Lines are found in a window of pending bytes: fill appends stream bytes behind those not yet
 * handed out, scanLine measures the next line from start_ on, and consume moves start_ past what
 * was used. The methods that take or pass a line repeat these steps until a part is ended. They
 * can ignore fill's result, because at the end of the stream scanLine closes whatever is left as a
 * line. scanned_ counts from start_, so code that hands bytes out must set it anew.
 */
#include "cli/LineReader.h"

#include <algorithm>
#include <system_error>

#include "cli/ByteScan.h"

namespace cli {

namespace {

// The length of the line end that closes an ended line part (0: the file's last line
// without one).
std::size_t lineEndLength(std::string_view line) {
    // CR LF is tested first: its last byte alone would pass for a one-byte LF end.
    if (line.ends_with("\r\n")) return 2;
    return !line.empty() && (line.back() == '\n' || line.back() == '\r') ? 1 : 0;
}

std::string_view lineEndOf(std::string_view line) {
    switch (lineEndLength(line)) {
        case 2:
            return "\r\n";
        case 1:
            return line.back() == '\n' ? "\n" : "\r";
        default:
            return "";
    }
}

}  // namespace

std::string cannotReadReason(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return "is a folder";
    if (!std::filesystem::exists(status)) return "no such file";
    return "cannot be opened";
}

bool LineReader::open(const std::filesystem::path& path) {
    std::error_code error;
    // Some systems open a folder as a stream and fail only on the first read, so folders are
    // turned away before that.
    if (std::filesystem::is_directory(path, error)) return false;
    // Binary mode keeps CR LF pairs and byte counts as they are in the file, where text mode may
    // translate them.
    file_.open(path, std::ios::binary);
    stream_ = &file_;
    return file_.is_open();
}

void LineReader::attach(std::istream& stream) { stream_ = &stream; }

bool LineReader::fill(std::size_t size) {
    if (eof_) return false;
    // The used front is dropped here, once per piece, not at every line. scanned_ stays right, but
    // views into pending_ do not survive this call.
    if (start_ > 0) {
        pending_.erase(0, start_);
        start_ = 0;
    }
    std::size_t old = pending_.size();
    pending_.resize(old + size);
    stream_->read(pending_.data() + old, static_cast<std::streamsize>(size));
    std::size_t got = static_cast<std::size_t>(stream_->gcount());
    pending_.resize(old + got);
    bytesRead_ += got;
    // A short read sets failbit as well as eofbit, so only bad() tells a failure from the end.
    // Bytes that did arrive are kept: the result can be true with eof_ already set.
    if (!*stream_) {
        eof_ = true;
        failed_ = stream_->bad();
    }
    return got > 0;
}

LineReader::LinePart LineReader::scanLine() {
    const char* data = pending_.data() + start_;
    const std::size_t size = pending_.size() - start_;
    // The search resumes behind the bytes already searched, so a line spanning many pieces is not
    // searched from its start each time.
    const std::size_t i = scanned_ + findLineEnd(data + scanned_, size - scanned_);
    if (i == size) {
        scanned_ = size;
        return {size, eof_};
    }
    if (data[i] == '\n') return {i + 1, true};
    // With "ab\r\ncd" pending, i is 2 and the length 4; with "ab\rcd" the length is 3.
    if (i + 1 < size) return {data[i + 1] == '\n' ? i + 2 : i + 1, true};
    if (eof_) return {i + 1, true};
    scanned_ = i;  // a CR at the end of what is pending: an LF may follow
    return {i, false};
}

void LineReader::consume(std::size_t length) {
    start_ += length;
    scanned_ = 0;
}

void LineReader::putBack(std::string& block, std::size_t lineStart) {
    const std::size_t taken = block.size() - lineStart;
    if (taken == 0) return;
    // The line's earlier parts replace the used bytes in front of start_, directly before the part
    // still pending, so the line is whole again.
    pending_.replace(0, start_, block, lineStart, taken);
    start_ = 0;
    scanned_ = taken;  // the line's first bytes hold no line end
    block.resize(lineStart);
}

LineReader::Taken LineReader::takeLine(std::string& block, std::size_t limit) {
    const std::size_t lineStart = block.size();
    for (;;) {
        const LinePart part = scanLine();
        // Parts already moved to block count too, so a last line closed by an empty part is still
        // a line. The limit is tested before this part moves.
        const std::size_t length = block.size() - lineStart + part.length;
        if (part.ended && length == 0) return Taken::NoLine;
        if (length > limit) {
            putBack(block, lineStart);
            return Taken::TooLong;
        }
        // What is known of the line moves to the block at once: the reader never holds more
        // of a line than a piece.
        block.append(pending_, start_, part.length);
        consume(part.length);
        if (part.ended) return Taken::Line;
        fill();
    }
}

std::size_t LineReader::nextLineLengthAhead() {
    const std::size_t pending = pending_.size() - start_;
    const std::size_t inPending = findLineEnd(pending_.data() + start_, pending);
    if (inPending < pending || eof_) return std::min(inPending + 2, pending);
    const std::streampos back = stream_->tellg();
    if (back == std::streampos(-1)) return 0;
    std::size_t length = pending;
    std::string piece(kPieceSize, '\0');
    for (;;) {
        stream_->read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(stream_->gcount());
        const std::size_t at = findLineEnd(piece.data(), got);
        if (at < got) {
            length += at + 2;  // an LF may follow a CR
            break;
        }
        length += got;
        if (got < piece.size()) break;
    }
    // A read that met the end leaves failbit set, and seekg does nothing until it is cleared.
    stream_->clear();
    stream_->seekg(back);
    // If the stream did not return to its place, further reads would miss text, so reading ends
    // here as failed.
    if (!*stream_) failed_ = eof_ = true;
    return length;
}

bool LineReader::atEnd() {
    while (start_ >= pending_.size()) {
        if (!fill()) return true;
    }
    return false;
}

std::int64_t LineReader::readLines(std::string& block, std::int64_t maxLines, std::size_t maxBytes,
                                   std::size_t longestLine) {
    std::int64_t lines = 0;
    while (lines < maxLines) {
        // With an empty block and maxBytes 10, a first line of 8 bytes leaves room 2, so a next
        // line of 4 is put back. A block already over maxBytes gives 0 instead of wrapping.
        const std::size_t room = block.size() < maxBytes ? maxBytes - block.size() : 0;
        if (takeLine(block, lines == 0 ? longestLine : std::min(longestLine, room)) != Taken::Line) break;
        ++lines;
    }
    return lines;
}

bool LineReader::nextLineLongerThan(std::size_t length) {
    for (;;) {
        const LinePart part = scanLine();
        // Nothing is consumed here, so the measured line is still the next one to be read.
        if (part.length > length) return true;
        if (part.ended) return false;
        fill();
    }
}

std::optional<std::string_view> LineReader::passLine(const std::function<void(std::string_view)>& sink) {
    bool passed = false;
    for (;;) {
        const LinePart part = scanLine();
        // passed tells the end of the file from the empty part that closes a last line without a
        // line end.
        if (part.ended && part.length == 0 && !passed) return std::nullopt;
        const std::string_view line(pending_.data() + start_, part.length);
        const std::string_view end = part.ended ? lineEndOf(line) : std::string_view();
        const std::string_view content = line.substr(0, line.size() - end.size());
        if (!content.empty()) sink(content);
        passed = passed || !content.empty();
        consume(part.length);
        if (part.ended) return end;
        fill();
    }
}

std::int64_t LineReader::skipLines(std::int64_t count) {
    std::int64_t lines = 0;
    while (lines < count && passLine([](std::string_view) {})) ++lines;
    return lines;
}

std::size_t LineReader::readBlock(std::string& block, std::size_t maxBytes) {
    while (!eof_ && pending_.size() - start_ < maxBytes) fill(std::max(maxBytes - (pending_.size() - start_), kPieceSize));
    const std::size_t available = pending_.size() - start_;
    if (available == 0) return 0;
    std::size_t take = std::min(available, maxBytes);
    if (take < available || !eof_) {
        // The last line end within take: a CR there ends a line only when the byte after it
        // is known and no LF.
        const char* data = pending_.data() + start_;
        // With "a\nb\r\nc" and maxBytes 4, the CR is followed by an LF and is refused, so the
        // block ends after "a\n".
        std::size_t end = take;
        while (end > 0) {
            const char c = data[end - 1];
            if (c == '\n' || (c == '\r' && (end < available ? data[end] != '\n' : eof_))) break;
            --end;
        }
        if (end == 0) {  // one line longer than maxBytes
            const std::size_t before = block.size();
            block.reserve(before + nextLineLengthAhead());
            readLines(block, 1, kAnyLength);
            return block.size() - before;
        }
        take = end;
    }
    if (block.empty() && start_ == 0) {
        // The block takes the read bytes as they are and the reader keeps the rest (less
        // than a piece and a line) in the block's former buffer: no copy of the block.
        std::string rest(pending_, take);
        block.swap(pending_);
        block.resize(take);
        pending_.assign(rest);
    } else {
        block.append(pending_, start_, take);
        start_ += take;
    }
    // A count made from the old start_ could let the next scan jump over a line end.
    scanned_ = 0;
    return take;
}

}  // namespace cli
