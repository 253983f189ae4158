// ModuleThread: a worker thread that keeps the plug-in library loaded while it runs.
//
// Protocol: the host may unload the library (FreeLibrary) while a worker still sleeps in its
// code, as Notepad++ does at exit. So the starting thread takes a reference to the library
// (GetModuleHandleExW from an address of its own) before the worker exists, and the worker
// gives it back as its very last step with FreeLibraryAndExitThread, which never returns
// into the library. Everything the work owns is destroyed before that step.
#pragma once

#include <windows.h>

#include <functional>

class ModuleThread {
public:
    // Runs work on a new thread that nobody waits for; nothing when no thread can be
    // started (the reference is then given back at once). Matches CaretFlash::ThreadStarter.
    static void start(std::function<void()> work);

private:
    static DWORD WINAPI run(void* parameter);
};
