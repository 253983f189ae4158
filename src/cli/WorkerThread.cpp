/*
 * Runs an owner's loop on one std::thread and ends it through a flag guarded by the owner's mutex.
 */
#include "cli/WorkerThread.h"

#include <system_error>
#include <utility>

namespace cli {

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) thread_.join();
}

bool WorkerThread::start(std::function<void()> loop) {
    try {
        thread_ = std::thread(std::move(loop));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void WorkerThread::stop(std::mutex& mutex, std::condition_variable& changed,
                        const std::function<bool()>& idle) {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, idle);
        stopping_ = true;
    }
    // The mutex is free by now; held, it would keep the loop from waking and join would never
    // return.
    changed.notify_all();
    thread_.join();
}

}  // namespace cli
