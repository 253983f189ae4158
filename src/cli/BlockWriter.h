// BlockWriter: writes styled blocks through a renderer on a thread of its own, one block after
// the other in the order they were handed over, while the caller styles the next one. At most
// one block waits; its buffers come back to the caller once written, to be filled again.
// Unthreaded (or where no thread can be started), each block is written at once on the
// caller's thread. An exception of the writing thread (out of memory, a stream that throws)
// ends the writing; the blocks after it are dropped, and the next write or wait throws it
// again on the caller's thread.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>

#include "cli/AnsiRenderer.h"
#include "cli/StyledBlock.h"
#include "cli/WorkerThread.h"

namespace cli {

class BlockWriter {
public:
    BlockWriter(AnsiRenderer& renderer, bool threaded);
    BlockWriter(const BlockWriter&) = delete;  // owns a thread that uses the renderer
    BlockWriter& operator=(const BlockWriter&) = delete;
    // Writes every block handed over, then ends the thread.
    ~BlockWriter();

    // Hands block over to be written, after waiting while an earlier block still waits; block
    // gets in exchange the buffers of a block written before (or empty ones), with no lines.
    void write(StyledBlock& block);
    // Returns when every block handed over is written: the renderer is then the caller's.
    void wait();

private:
    void run();
    void throwFailure();  // with the lock held

    AnsiRenderer& renderer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    StyledBlock waiting_;
    bool hasWaiting_ = false;
    bool writing_ = false;
    std::exception_ptr failure_;  // of the writing thread, not yet thrown again
    WorkerThread thread_;         // last: stopped before the rest goes
};

}  // namespace cli
