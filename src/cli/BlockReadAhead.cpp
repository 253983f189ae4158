/*
 * Prepares one block of lines while the caller handles the block before. start stores a request
 * under the mutex and sets requested_; run carries it out and clears the flag, which tells take
 * that lines_, result_ and failure_ are ready. Without a thread, start fills the same members
 * directly.
 */
#include "cli/BlockReadAhead.h"

namespace cli {

BlockReadAhead::BlockReadAhead(LineReader& reader, bool threaded) : reader_(reader) {
    if (threaded) thread_.start([this] { run(); });
}

BlockReadAhead::~BlockReadAhead() {
    thread_.stop(mutex_, changed_, [this] { return !requested_; });
}

void BlockReadAhead::read() {
    lines_.clear();
    result_ = reader_.nextLineLongerThan(request_.longestLine)
                  ? kLongLine
                  : reader_.readLines(lines_, request_.maxLines, request_.maxBytes, request_.longestLine);
}

void BlockReadAhead::start(Request request) {
    if (!thread_.running()) {
        request_ = request;
        read();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        request_ = request;
        requested_ = true;
    }
    changed_.notify_all();
}

std::int64_t BlockReadAhead::take(std::string& block) {
    block.clear();
    if (thread_.running()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !requested_; });
        if (failure_) {
            std::exception_ptr failure;
            failure.swap(failure_);
            std::rethrow_exception(failure);
        }
    }
    block.swap(lines_);
    return result_;
}

void BlockReadAhead::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return requested_ || thread_.stopping(); });
        // Reached with no request only when stopping, so one already made is still served first.
        if (!requested_) return;
        // The slow read runs unlocked; requested_, still set, keeps take away from lines_ and
        // result_ meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            read();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        requested_ = false;
        changed_.notify_all();
    }
}

}  // namespace cli
