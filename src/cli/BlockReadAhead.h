// BlockReadAhead: reads the next block of lines on a thread of its own while the caller works
// on the block before. One read is under way at a time: start asks for it, take waits for it
// and hands its lines over. Between take and the next start the reader is the caller's (a
// line too long for a block is passed on by the caller). Unthreaded (or where no thread can be
// started), start reads at once on the caller's thread. An exception of the reading thread
// is thrown again by take.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>

#include "cli/LineReader.h"
#include "cli/WorkerThread.h"

namespace cli {

class BlockReadAhead {
public:
    // What a read takes: first whether the next line, its end included, is longer than
    // longestLine (then nothing is read), otherwise lines as LineReader::readLines takes them.
    struct Request {
        std::int64_t maxLines = 0;
        std::size_t maxBytes = 0;
        std::size_t longestLine = LineReader::kAnyLength;
    };
    static constexpr std::int64_t kLongLine = -1;

    BlockReadAhead(LineReader& reader, bool threaded);
    BlockReadAhead(const BlockReadAhead&) = delete;  // owns a thread that uses the reader
    BlockReadAhead& operator=(const BlockReadAhead&) = delete;
    // Waits for a read under way, then ends the thread.
    ~BlockReadAhead();

    // Starts the next read; the one before must have been taken.
    void start(Request request);
    // Waits for the read started last. block gets its lines in exchange for its own buffer
    // (emptied); returns their number (0 at the end of the file), or kLongLine when the next
    // line is longer than the request's longestLine and nothing was read.
    std::int64_t take(std::string& block);

private:
    void read();
    void run();

    LineReader& reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Request request_;
    std::string lines_;
    std::int64_t result_ = 0;
    bool requested_ = false;  // a read is asked for or under way
    std::exception_ptr failure_;
    WorkerThread thread_;  // last: stopped before the rest goes
};

}  // namespace cli
