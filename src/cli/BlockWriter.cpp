/*
 * Passes styled blocks to the renderer through a single slot, waiting_. write fills the slot once
 * it is empty, run swaps the block out and renders it unlocked, and the same swaps carry used
 * buffers back to the caller. hasWaiting_ and writing_, guarded by the mutex, together tell wait
 * when nothing is left to write.
 */
#include "cli/BlockWriter.h"

#include <utility>

namespace cli {

BlockWriter::BlockWriter(AnsiRenderer& renderer, bool threaded) : renderer_(renderer) {
    if (threaded) thread_.start([this] { run(); });
}

BlockWriter::~BlockWriter() {
    thread_.stop(mutex_, changed_, [this] { return !hasWaiting_ && !writing_; });
}

void BlockWriter::write(StyledBlock& block) {
    if (!thread_.running()) {
        renderer_.render(block);
        block.lineStarts.clear();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !hasWaiting_; });
        throwFailure();
        std::swap(waiting_, block);
        hasWaiting_ = true;
    }
    block.lineStarts.clear();
    block.prefixes.clear();
    changed_.notify_all();
}

void BlockWriter::wait() {
    if (!thread_.running()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !hasWaiting_ && !writing_; });
    throwFailure();
}

void BlockWriter::throwFailure() {
    if (!failure_) return;
    std::exception_ptr failure;
    // Emptying failure_ makes a failure surface once.
    failure.swap(failure_);
    std::rethrow_exception(failure);
}

// Takes the waiting block, leaving the buffers of the one written last in its place.
void BlockWriter::run() {
    StyledBlock current;
    bool failed = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Also reached after a failed or dropped block, so wait is released in those cases
            // too.
            writing_ = false;
            changed_.notify_all();
            changed_.wait(lock, [this] { return hasWaiting_ || thread_.stopping(); });
            if (!hasWaiting_) return;
            std::swap(current, waiting_);
            hasWaiting_ = false;
            writing_ = true;
        }
        changed_.notify_all();
        // Later blocks are still taken, though not rendered; otherwise write and wait would block
        // forever on a full slot.
        if (failed) continue;
        try {
            renderer_.render(current);
        } catch (...) {
            failed = true;
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
    }
}

}  // namespace cli
