// WorkerThread: the thread of an owner that hands it work (BlockWriter, BlockReadAhead). It
// runs the owner's loop, which waits on the owner's condition for work or for stopping(), and
// ends once the owner's work is done. Where no thread can be started, the owner does its work
// itself.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace cli {

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;  // a thread has one owner
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread();  // joins a thread not stopped (its owner stops it first)

    // Starts loop on a thread of its own; false where no thread can be started.
    bool start(std::function<void()> loop);
    // Waits under mutex until idle holds, then makes stopping() true, notifies changed and
    // joins the thread. Nothing when no thread was started.
    void stop(std::mutex& mutex, std::condition_variable& changed, const std::function<bool()>& idle);
    bool running() const { return thread_.joinable(); }
    // Read under the owner's mutex.
    bool stopping() const { return stopping_; }

private:
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace cli
