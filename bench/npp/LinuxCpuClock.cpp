#include "LinuxCpuClock.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Linux reports process times in clock ticks of 1/100 s (USER_HZ) on every common system.
constexpr double ticksPerSecond = 100.0;

std::string environment(const char* name) {
    char value[4096];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// ":99.0" names the display ":99".
std::string displayName(std::string display) {
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    if (dot != std::string::npos) display.erase(dot);
    return colon == std::string::npos ? std::string() : display.substr(colon);
}

// The NUL-separated strings of /proc/PID/environ or /proc/PID/cmdline.
std::string procFile(const std::wstring& pid, const wchar_t* file) {
    std::ifstream in(std::filesystem::path(L"Z:\\proc\\" + pid + L"\\" + file), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
bool holdsEntry(const std::string& entries, const std::string& entry) {
    return !entry.empty() && ('\0' + entries + '\0').find('\0' + entry + '\0') != std::string::npos;
}

struct Scope {
    std::string prefixEntry = "WINEPREFIX=" + environment("WINEPREFIX");
    std::string display = displayName(environment("DISPLAY"));
};

// Where a process's time is counted, or nowhere.
double* account(const Scope& scope, const std::wstring& pid, const std::string& name, LinuxCpuClock::Times& times) {
    const bool windowsProgram = name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
    // Debian runs the Wine server as "wineserver64".
    const bool server = name.rfind("wineserver", 0) == 0;
    if (windowsProgram || server) {
        if (!holdsEntry(procFile(pid, L"environ"), scope.prefixEntry)) return nullptr;
        return server ? &times.server : &times.programs;
    }
    return name == "Xvfb" && holdsEntry(procFile(pid, L"cmdline"), scope.display) ? &times.display : nullptr;
}

// Adds the user and system ticks of one process, from /proc/PID/stat (fields 14 and 15,
// counted after the name, which may itself hold blanks and brackets).
void addProcess(const Scope& scope, const std::wstring& pid, LinuxCpuClock::Times& times) {
    std::ifstream stat(std::filesystem::path(L"Z:\\proc\\" + pid + L"\\stat"));
    std::string line;
    if (!std::getline(stat, line)) return;
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return;
    // The driver's own name ("tavrel_npp_bench.exe") is cut to 15 characters and so never
    // ends in ".exe".
    double* into = account(scope, pid, line.substr(open + 1, close - open - 1), times);
    if (!into) return;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    double user = 0, system = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14) user = std::stod(field);
        if (index == 15) system = std::stod(field);
    }
    *into += (user + system) / ticksPerSecond;
}

}  // namespace

LinuxCpuClock::Times LinuxCpuClock::now() {
    const Scope scope;
    Times times;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return times;
    do {
        const std::wstring name = entry.cFileName;
        if (!name.empty() && name.find_first_not_of(L"0123456789") == std::wstring::npos)
            addProcess(scope, name, times);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return times;
}
