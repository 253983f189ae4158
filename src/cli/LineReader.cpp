/*
 * Turns a stream into whole lines by buffering it in pending_. fill appends raw bytes,
 * nextLineLength measures the line at start_, and the public methods take or skip that length by
 * moving start_ forward. scanned_ is counted from start_, so code that moves start_ past a line
 * has to set it back to 0. Once eof_ is set, fill reads no more and an unterminated rest counts as
 * a line.
 */
#include "cli/LineReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

namespace cli {

std::string cannotReadReason(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return "is a folder";
    if (!std::filesystem::exists(status)) return "no such file";
    return "cannot be opened";
}

bool LineReader::open(const std::filesystem::path& path) {
    std::error_code error;
    // On some platforms a stream opens on a folder and fails only when read, so folders are
    // refused first.
    if (std::filesystem::is_directory(path, error)) return false;
    file_.open(path, std::ios::binary);
    stream_ = &file_;
    return file_.is_open();
}

void LineReader::attach(std::istream& stream) { stream_ = &stream; }

bool LineReader::fill(std::size_t size) {
    if (eof_) return false;
    // Bytes already handed out are dropped before reading; scanned_ stays valid because it is
    // relative to start_.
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
    // A short read sets the fail state too, so eof_ can become true while got is above 0; bad()
    // alone marks a real read error.
    if (!*stream_) {
        eof_ = true;
        failed_ = stream_->bad();
    }
    return got > 0;
}

std::size_t LineReader::nextLineLength() {
    const char* data = pending_.data() + start_;
    std::size_t size = pending_.size() - start_;
    for (std::size_t i = scanned_; i < size; ++i) {
        if (data[i] == '\n') return i + 1;
        if (data[i] == '\r') {
            if (i + 1 < size) return data[i + 1] == '\n' ? i + 2 : i + 1;
            if (eof_) return i + 1;
            scanned_ = i;  // a CR at the end of what is read: LF may follow
            return 0;
        }
    }
    if (eof_) return size;
    scanned_ = size;
    return 0;
}

bool LineReader::atEnd() {
    while (start_ >= pending_.size()) {
        if (!fill()) return true;
    }
    return false;
}

std::int64_t LineReader::readLines(std::string& block, std::int64_t maxLines, std::size_t maxBytes) {
    std::int64_t lines = 0;
    while (lines < maxLines && !atEnd()) {
        std::size_t length = nextLineLength();
        // 0 asks for more bytes. The loop ends because at the end of the stream fill sets eof_,
        // and then nextLineLength returns the non-empty rest.
        if (length == 0) {
            fill();
            continue;
        }
        if (lines > 0 && block.size() + length > maxBytes) break;
        block.append(pending_, start_, length);
        start_ += length;
        scanned_ = 0;
        ++lines;
    }
    return lines;
}

std::size_t LineReader::readBlock(std::string& block, std::size_t maxBytes) {
    while (!eof_ && pending_.size() - start_ < maxBytes) fill(std::max(maxBytes - (pending_.size() - start_), kPieceSize));
    const std::size_t available = pending_.size() - start_;
    if (available == 0) return 0;
    std::size_t take = std::min(available, maxBytes);
    if (take < available || !eof_) {
        // With maxBytes 10 and "abc", LF, "def", LF, "ghijk" pending, the last LF among the first
        // 10 bytes is at 7, so take becomes 8 and "ghijk" stays pending.
        const std::size_t lastEnd = std::string_view(pending_.data() + start_, take).rfind('\n');
        if (lastEnd == std::string_view::npos) {  // one line longer than maxBytes, or lines ended by CR alone
            const std::size_t before = block.size();
            readLines(block, 1, maxBytes);
            return block.size() - before;
        }
        take = lastEnd + 1;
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
    scanned_ = 0;
    return take;
}

std::int64_t LineReader::skipLines(std::int64_t count) {
    std::int64_t lines = 0;
    while (lines < count && !atEnd()) {
        std::size_t length = nextLineLength();
        if (length == 0) {
            fill();
            continue;
        }
        start_ += length;
        scanned_ = 0;
        ++lines;
    }
    return lines;
}

}  // namespace cli
