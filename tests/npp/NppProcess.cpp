/*
 * Starts the editor as a child process, finds its main window and ends it, by a close message or
 * by force. The process handle filled in by start is what the other calls wait on, query or kill.
 * A close request is posted only if findMainWindow has already found a visible window; otherwise
 * close just waits for its time limit. The destructor ends a child still running before it
 * releases the handles.
 */
#include "NppProcess.h"

#include "RemoteWindows.h"

NppProcess::~NppProcess() {
    if (running()) terminate();
    if (info_.hThread) CloseHandle(info_.hThread);
    if (info_.hProcess) CloseHandle(info_.hProcess);
}

bool NppProcess::start(const std::filesystem::path& exe, const std::vector<std::filesystem::path>& files) {
    std::wstring commandLine = L"\"" + exe.wstring() + L"\" -nosession -multiInst";
    for (const auto& file : files) commandLine += L" \"" + file.wstring() + L"\"";
    std::wstring folder = exe.parent_path().wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write to the command line, so it gets the string's own buffer.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info_)) {
        error_ = L"CreateProcess failed for " + exe.wstring() + L", error " + std::to_wstring(GetLastError());
        return false;
    }
    return true;
}

HWND NppProcess::findMainWindow() {
    if (main_) return main_;
    for (HWND window : RemoteWindows::topLevel(id(), L"Notepad++"))
        if (IsWindowVisible(window)) main_ = window;
    return main_;
}

bool NppProcess::close(DWORD limitMs) {
    if (!running()) return true;
    if (main_) PostMessageW(main_, WM_CLOSE, 0, 0);
    return WaitForSingleObject(info_.hProcess, limitMs) == WAIT_OBJECT_0;
}

void NppProcess::terminate() {
    if (!info_.hProcess) return;
    TerminateProcess(info_.hProcess, 3);
    // TerminateProcess returns before the process is gone.
    WaitForSingleObject(info_.hProcess, 5000);
}

bool NppProcess::running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD NppProcess::exitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
}
