// NppProcess: one run of the real notepad++.exe under the same Wine prefix and display as
// the test program, started with files to open and ended by closing its main window (or,
// when it does not close in time, by terminating it).
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

class NppProcess {
public:
    NppProcess() = default;
    NppProcess(const NppProcess&) = delete;  // owns the process handle
    NppProcess& operator=(const NppProcess&) = delete;
    ~NppProcess();

    // Starts exe -nosession -multiInst FILES... in the exe's folder. False (and error())
    // when the process cannot be created.
    bool start(const std::filesystem::path& exe, const std::vector<std::filesystem::path>& files);
    // Looks once for the process's visible main window (class "Notepad++") and keeps it;
    // null while there is none.
    HWND findMainWindow();
    // Closes the main window with WM_CLOSE and waits for the process to end. True when it
    // ended within limitMs; exitCode() then tells how.
    bool close(DWORD limitMs);
    // Ends the process at once (after a failed close, so that nothing is left behind).
    void terminate();

    bool running() const;
    DWORD id() const { return info_.dwProcessId; }
    DWORD exitCode() const;
    HWND mainWindow() const { return main_; }
    const std::wstring& error() const { return error_; }

private:
    PROCESS_INFORMATION info_{};
    HWND main_ = nullptr;
    std::wstring error_;
};
