#include "LinuxCpuClock.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Linux reports process times in clock ticks of 1/100 s (USER_HZ) on every common system.
constexpr double ticksPerSecond = 100.0;

bool counted(const std::string& name) {
    const bool windowsProgram = name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
    // Debian runs the Wine server as "wineserver64".
    return windowsProgram || name.rfind("wineserver", 0) == 0 || name == "Xvfb";
}

// The user and system ticks of one process, from /proc/PID/stat (fields 14 and 15, counted
// after the name, which may itself hold blanks and brackets).
double processSeconds(const std::wstring& pid) {
    std::ifstream stat(std::filesystem::path(L"Z:\\proc\\" + pid + L"\\stat"));
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return 0;
    // The driver's own name ("tavrel_npp_bench.exe") is cut to 15 characters and so never
    // ends in ".exe".
    if (!counted(line.substr(open + 1, close - open - 1))) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    double user = 0, system = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14) user = std::stod(field);
        if (index == 15) system = std::stod(field);
    }
    return (user + system) / ticksPerSecond;
}

}  // namespace

double LinuxCpuClock::seconds() {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    double total = 0;
    do {
        const std::wstring name = entry.cFileName;
        if (!name.empty() && name.find_first_not_of(L"0123456789") == std::wstring::npos)
            total += processSeconds(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return total;
}
