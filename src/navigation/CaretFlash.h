// CaretFlash: shows the caret as a block for CaretFlashSeconds after a jump, on a short-lived
// worker thread that nobody waits for. At most one flash runs at a time: flashRunning is
// tested and set in one atomic step, so a flash started while another runs does nothing and
// the first ends on its own schedule. The worker touches no viewer state: it only calls the
// editor it is given and reads the preference.
//
// Threads: on Windows the editor handed to the worker must send window messages (the direct
// function may only be called on the view's own thread); see EditorSource. The plug-in also
// starts the worker its own way (ThreadStarter): the thread holds a reference to the library
// while it runs, so that the host unloading the library mid-flash leaves it mapped until
// the worker has left its code.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "host/Editor.h"

class CaretFlash {
public:
    // Gives the worker the editor of the current view (empty: no flash). Called on the worker.
    using EditorSource = std::function<Editor()>;
    // Sleeps for the flash time (tests replace it).
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // Runs work on a new thread that nobody waits for; when no thread can be started, work
    // is dropped. Called on the user-interface thread.
    using ThreadStarter = void (*)(std::function<void()> work);

    // How workers are started from now on; null restores the default (a detached std::thread).
    static void setThreadStarter(ThreadStarter starter) { threadStarter = starter; }
    // Starts a worker that runs flashCaret; without a thread the jump stands without a flash.
    static void start(EditorSource editorSource, Sleeper sleeper = {});
    // The worker's body: editor; when no flash runs, set flashRunning, save the caret style,
    // block caret, sleep CaretFlashSeconds * 1000 ms (read now), restore the style,
    // SCI_BRACEHIGHLIGHT(caret, -1), clear flashRunning.
    static void flashCaret(const EditorSource& editorSource, const Sleeper& sleeper);

    static bool running() { return flashRunning.load(); }

private:
    static std::atomic<bool> flashRunning;
    // Set and read on the user-interface thread only.
    static ThreadStarter threadStarter;
};
