/*
 * Runs a function on a detached thread, passing the work and the library reference to it in one
 * heap record that has a single owner at a time.
 */
#include <windows.h>

#include "win/framework/ModuleThread.h"

#include <memory>
#include <utility>

namespace {

struct ThreadStart {
    HMODULE module = nullptr;
    std::function<void()> work;
};

}  // namespace

void ModuleThread::start(std::function<void()> work) {
    auto start = std::make_unique<ThreadStart>();
    start->work = std::move(work);
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&ModuleThread::run), &start->module))
        return;
    HANDLE thread = CreateThread(nullptr, 0, &ModuleThread::run, start.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(start->module);
        return;
    }
    start.release();  // the worker owns it now
    CloseHandle(thread);
}

DWORD WINAPI ModuleThread::run(void* parameter) {
    HMODULE module = nullptr;
    {
        // The inner block destroys the record and its work before the exit call, which never
        // returns and so would skip this frame's destructors. The module handle is copied out
        // first because it is still needed then.
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        module = start->module;
        try {
            start->work();
        } catch (...) {
            // Nothing thrown may end the thread outside this frame.
        }
    }
    FreeLibraryAndExitThread(module, 0);
}
