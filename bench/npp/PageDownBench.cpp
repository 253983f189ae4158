// What the viewer panel costs while a user pages through a large file in the real Notepad++:
// sixty page-downs timed with the panel never shown (no colouring), with the host's own
// Function List docked instead (what any docked window costs), with our panel shown, hidden
// again with the colouring kept, and the host's panel docked over that colouring. Each
// page-down is a key press sent to the view, followed by a wait until the editor has painted
// and answered again, so that the work the plug-in does at the paint or soon after (a timer
// that fires meanwhile) falls inside the time measured. With the panel shown it also prints
// how long after the last page-down its cursor data stopped changing. A last series pairs the
// panel shown with the installed validations (the sample's dates and durations are checked on
// every line on screen, as in every shown run above) with the panel shown after
// FieldTypes.ini lost its Validations section: what checking the visible lines adds to a
// page-down; and with validations that no date or duration matches, so that three fields of
// every mission line carry the squiggle: what marking and drawing the marks adds.
//
// Started by scripts/npp-bench under Wine with TAVREL_NPP_DIR set to a prepared copy of the
// editor; prints one line per run and the ratios: shown to hidden, shown to the host's panel
// shown over the same colours, hidden (colouring alone) to never shown, and shown to the
// host's panel with nothing coloured.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LinuxCpuClock.h"
#include "NppProcess.h"
#include "PanelIds.h"
#include "RemoteWindows.h"
#include "Wait.h"
#include "host/CommandIndex.h"
#include "host/ScintillaApi.h"
#include "host/WinPath.h"

namespace {

constexpr int pageDowns = 60;
constexpr int runs = 7;
constexpr int sampleCopies = 3050;  // about 192,000 lines, 13.7 MB
constexpr DWORD startLimitMs = 120000;
constexpr DWORD reactLimitMs = 10000;
// The cursor data counts as settled when it has not changed for this long.
constexpr DWORD quietMs = 400;
// How often the cursor data is read meanwhile: each read is a message the editor answers.
constexpr DWORD pollMs = 20;

NppProcess npp;

HWND view() { return RemoteWindows::largestVisible(npp.mainWindow(), L"Scintilla"); }

LRESULT call(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return RemoteWindows::send(view(), message, wParam, lParam).value_or(-1);
}

HWND panel() { return RemoteWindows::dialogWithControl(npp.mainWindow(), IDC_VIZ_CURSOR_DATA); }
bool panelShown() { return panel() && IsWindowVisible(panel()); }
HWND cursorDataBox() {
    HWND window = panel();
    return window ? GetDlgItem(window, IDC_VIZ_CURSOR_DATA) : nullptr;
}
std::wstring cursorData(HWND box) {
    return box ? RemoteWindows::text(box) : std::wstring();
}

void togglePanel() { PostMessageW(npp.mainWindow(), WM_COMMAND, 22000 + command::ShowPanel, 0); }

// The host's View > Function List, a docked window of its own.
constexpr WPARAM hostFunctionList = 44084;
void toggleHostPanel() { PostMessageW(npp.mainWindow(), WM_COMMAND, hostFunctionList, 0); }
LONG viewWidth() {
    RECT rect{};
    GetClientRect(view(), &rect);
    return rect.right - rect.left;
}

double seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}
LARGE_INTEGER now() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value;
}

// Waits until the view has nothing left to paint and its thread has come back to its
// message loop once more (a sent WM_NULL returns only then).
void settle(HWND window) {
    Wait::until([&] { return !GetUpdateRect(window, nullptr, FALSE); }, reactLimitMs, 1);
    RemoteWindows::send(window, WM_NULL);
}

// The view is looked up once per run: finding it walks every window of the editor, the
// panel's controls included, and each step of that walk asks the Wine server, which would
// count the driver's own work against the panel.
void pageDown(HWND window) {
    RemoteWindows::send(window, WM_KEYDOWN, VK_NEXT, 0x01510001);
    RemoteWindows::send(window, WM_KEYUP, VK_NEXT, 0xC1510001);
    settle(window);
}

// One measurement: seconds for sixty page-downs from the second line, each one waited for,
// and (with the panel shown) how long after the last one the cursor data stopped changing:
// the panel writes its box at a bounded rate, so the last text may come on its timer.
struct Run {
    double seconds = 0;
    double catchUpMs = 0;
    LinuxCpuClock::Times cpu;  // of the editor, the Wine server and the X server, to the catch-up
};

Run timePageDowns() {
    const HWND window = view();
    call(sci::SCI_GOTOPOS, static_cast<WPARAM>(call(sci::SCI_POSITIONFROMLINE, 1) + 6));
    settle(window);
    Sleep(quietMs * 2);
    const bool shown = panelShown();
    // Found once: the search would be the driver's work inside the time measured.
    const HWND box = shown ? cursorDataBox() : nullptr;
    LARGE_INTEGER start = now();
    const LinuxCpuClock::Times cpuStart = LinuxCpuClock::now();
    for (int i = 0; i < pageDowns; ++i) pageDown(window);
    LARGE_INTEGER end = now();
    // Every state waits as long after the last page-down, so that what the prefix's other
    // processes do meanwhile weighs the same in each; with the panel shown the wait ends
    // when its cursor data has stopped changing.
    std::wstring last = cursorData(box);
    LARGE_INTEGER changed = end;
    for (;;) {
        Sleep(pollMs);
        std::wstring data = cursorData(box);
        LARGE_INTEGER at = now();
        if (data != last) {
            last = data;
            changed = at;
        } else if (seconds(changed, at) * 1000 > quietMs) {
            break;
        }
    }
    // Up to the end of the wait: what the panel did after the last page-down counts too.
    return Run{seconds(start, end), seconds(end, changed) * 1000, LinuxCpuClock::now() - cpuStart};
}

// FieldTypes.ini of the editor's configuration folder without its [Validations] section.
std::string withoutValidations(const std::string& text) {
    const std::size_t start = text.find("[Validations]");
    if (start == std::string::npos) return text;
    const std::size_t next = text.find("\n[", start);
    return text.substr(0, start) + (next == std::string::npos ? std::string() : text.substr(next + 1));
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool writeBigFile(const std::filesystem::path& sample, const std::filesystem::path& target) {
    std::ifstream in(sample, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) return false;
    std::ofstream out(target, std::ios::binary);
    for (int i = 0; i < sampleCopies; ++i) out << text;
    return static_cast<bool>(out);
}

// "0.41-0.52 s (0.41 0.45 0.52 ...)": the range, then every run in order.
std::string describe(const std::vector<double>& values, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-%.2f %s (", *std::min_element(values.begin(), values.end()),
                  *std::max_element(values.begin(), values.end()), unit);
    std::string result = text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(text, sizeof text, "%s%.2f", i ? " " : "", values[i]);
        result += text;
    }
    return result + ")";
}
std::vector<double> secondsOf(const std::vector<Run>& runs) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.seconds);
    return values;
}
std::vector<double> cpuOf(const std::vector<Run>& runs, double (*part)(const LinuxCpuClock::Times&)) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(part(run.cpu));
    return values;
}
double total(const LinuxCpuClock::Times& times) { return times.total(); }
double programs(const LinuxCpuClock::Times& times) { return times.programs; }
double server(const LinuxCpuClock::Times& times) { return times.server; }
double display(const LinuxCpuClock::Times& times) { return times.display; }
std::vector<double> cpuOf(const std::vector<Run>& runs) { return cpuOf(runs, total); }
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
// "0.31 = 0.20 + 0.05 + 0.06": the median processor time and the medians of its parts.
std::string split(const std::vector<Run>& runs) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f = %.2f + %.2f + %.2f", median(cpuOf(runs)), median(cpuOf(runs, programs)),
                  median(cpuOf(runs, server)), median(cpuOf(runs, display)));
    return text;
}

}  // namespace

int main() {
    const char* dir = std::getenv("TAVREL_NPP_DIR");
    if (!dir || !*dir) {
        std::fprintf(stderr, "TAVREL_NPP_DIR is not set: run this through scripts/npp-bench\n");
        return 2;
    }
    std::filesystem::path root = WinPath::fromUnix(dir);
    std::filesystem::path big = root / L"ApolloMissions-big.dsv";
    if (!writeBigFile(root / L"plugins" / L"Tavrel" / L"Samples" / L"ApolloMissions-pipe.dsv", big)) {
        std::fprintf(stderr, "could not write %ls\n", big.c_str());
        return 2;
    }
    if (!npp.start(root / L"notepad++.exe", {big})) {
        std::fprintf(stderr, "%ls\n", npp.error().c_str());
        return 2;
    }
    ULONGLONG begin = GetTickCount64();
    const LRESULT lines = 62 * sampleCopies + 1;
    if (!Wait::until([] { return npp.findMainWindow() != nullptr; }, startLimitMs) ||
        !Wait::until([&] { return view() && call(sci::SCI_GETLINECOUNT) >= lines; }, startLimitMs)) {
        std::fprintf(stderr, "Notepad++ did not open the file\n");
        npp.terminate();
        return 1;
    }
    std::printf("   %ld lines, %.1f MB, opened in %llu ms\n", static_cast<long>(call(sci::SCI_GETLINECOUNT)),
                static_cast<double>(call(sci::SCI_GETLENGTH)) / 1e6, GetTickCount64() - begin);

    std::vector<Run> never, hostShown, shown, hidden, hostColoured;
    // The editor keeps working on a file it has just opened, and the view changes its width as
    // the panel comes and goes: one run is made and thrown away before each measured one.
    auto measured = [] {
        timePageDowns();
        return timePageDowns();
    };
    // A run with the host's Function List docked: docking narrows the view, which is how its
    // coming and going is seen from outside.
    auto withHostPanel = [&](std::vector<Run>& into) {
        const LONG width = viewWidth();
        toggleHostPanel();
        if (!Wait::until([&] { return viewWidth() < width; }, reactLimitMs)) return false;
        into.push_back(measured());
        toggleHostPanel();
        Wait::until([&] { return viewWidth() >= width; }, reactLimitMs);
        return true;
    };
    // The host's panel, before ours is ever shown, in pairs with the plug-in never shown.
    for (int run = 0; run < runs; ++run) {
        never.push_back(measured());
        if (!withHostPanel(hostShown)) {
            std::fprintf(stderr, "the host's Function List did not dock\n");
            npp.terminate();
            return 1;
        }
    }
    // Then ours shown, ours hidden (the colouring stays) and the host's shown with the
    // colouring on, in threes: the panel against the host's with the same document colours.
    for (int run = 0; run < runs; ++run) {
        togglePanel();
        if (!Wait::until(panelShown, reactLimitMs) ||
            !Wait::until([] { return !cursorData(cursorDataBox()).empty(); }, reactLimitMs)) {
            std::fprintf(stderr, "the panel did not show its cursor data\n");
            npp.terminate();
            return 1;
        }
        shown.push_back(measured());
        togglePanel();
        Wait::until([] { return !panelShown(); }, reactLimitMs);
        hidden.push_back(measured());
        if (!withHostPanel(hostColoured)) {
            std::fprintf(stderr, "the host's Function List did not dock\n");
            npp.terminate();
            return 1;
        }
    }
    // The panel is hidden and shown again after each change of FieldTypes.ini: showing it
    // visualizes the document afresh, which reads the validations again.
    const std::filesystem::path fieldTypes = root / L"plugins" / L"Config" / L"Tavrel" / L"FieldTypes.ini";
    const std::string validated = readFile(fieldTypes);
    const std::string unvalidated = withoutValidations(validated);
    const std::string failing = unvalidated + "\r\n[Validations]\r\nDate=x\r\nDuration=x\r\n";
    std::vector<Run> checked, unchecked, marked;
    auto showAfresh = [] {
        togglePanel();
        Wait::until([] { return !panelShown(); }, reactLimitMs);
        togglePanel();
        return Wait::until(panelShown, reactLimitMs) && Wait::until([] { return !cursorData(cursorDataBox()).empty(); }, reactLimitMs);
    };
    if (unvalidated == validated) {
        std::fprintf(stderr, "%ls has no validations\n", fieldTypes.c_str());
    } else {
        togglePanel();
        Wait::until(panelShown, reactLimitMs);
        for (int run = 0; run < runs; ++run) {
            if (!writeFile(fieldTypes, unvalidated) || !showAfresh()) break;
            unchecked.push_back(measured());
            if (!writeFile(fieldTypes, validated) || !showAfresh()) break;
            checked.push_back(measured());
            if (!writeFile(fieldTypes, failing) || !showAfresh()) break;
            marked.push_back(measured());
        }
        writeFile(fieldTypes, validated);
    }
    std::vector<double> catchUp;
    for (const Run& run : shown) catchUp.push_back(run.catchUpMs);
    std::printf("   %d page-downs, %d runs each, wall clock:\n", pageDowns, runs);
    std::printf("     panel never shown        %s\n", describe(secondsOf(never), "s").c_str());
    std::printf("     host's panel shown       %s\n", describe(secondsOf(hostShown), "s").c_str());
    std::printf("     panel shown              %s\n", describe(secondsOf(shown), "s").c_str());
    std::printf("     hidden (colouring kept)  %s\n", describe(secondsOf(hidden), "s").c_str());
    std::printf("     host's panel, coloured   %s\n", describe(secondsOf(hostColoured), "s").c_str());
    std::printf("     cursor data caught up    %s after the last page-down\n",
                describe(catchUp, "ms").c_str());
    std::printf("   processor time of the editor, its Wine server and its X server:\n");
    std::printf("     panel never shown        %s\n", describe(cpuOf(never), "s").c_str());
    std::printf("     host's panel shown       %s\n", describe(cpuOf(hostShown), "s").c_str());
    std::printf("     panel shown              %s\n", describe(cpuOf(shown), "s").c_str());
    std::printf("     hidden (colouring kept)  %s\n", describe(cpuOf(hidden), "s").c_str());
    std::printf("     host's panel, coloured   %s\n", describe(cpuOf(hostColoured), "s").c_str());
    std::printf("   medians, editor + Wine server + X server: never %s, host's panel %s, shown %s, hidden %s, "
                "host's panel coloured %s\n",
                split(never).c_str(), split(hostShown).c_str(), split(shown).c_str(), split(hidden).c_str(),
                split(hostColoured).c_str());
    // Runs made one after the other are paired: the ratio of each pair is what the machine's
    // other work disturbs least.
    auto pairs = [](const char* name, const std::vector<Run>& over, const std::vector<Run>& under) {
        std::vector<double> wall, cpu;
        for (std::size_t i = 0; i < over.size() && i < under.size(); ++i) {
            wall.push_back(over[i].seconds / under[i].seconds);
            cpu.push_back(over[i].cpu.total() / under[i].cpu.total());
        }
        std::printf("   %s, median of the pairs: wall clock %.2f, processor time %.2f\n", name, median(wall),
                    median(cpu));
    };
    pairs("shown / hidden", shown, hidden);
    // Runs of different series are compared by their medians.
    auto medians = [](const char* name, const std::vector<Run>& over, const std::vector<Run>& under) {
        std::printf("   %s, medians: wall clock %.2f, processor time %.2f\n", name,
                    median(secondsOf(over)) / median(secondsOf(under)), median(cpuOf(over)) / median(cpuOf(under)));
    };
    // The goals: our panel shown against the host's own docked panel over the same colours,
    // and colouring alone (our panel hidden) against the plug-in never shown.
    pairs("shown / host's panel shown, both coloured", shown, hostColoured);
    medians("hidden / never shown", hidden, never);
    // Our panel with its colouring against the host's panel without: both costs together.
    medians("shown / host's panel shown uncoloured", shown, hostShown);
    if (!checked.empty() && checked.size() == unchecked.size() && marked.size() == checked.size()) {
        std::printf("   panel shown, with and without the validations of FieldTypes.ini (wall clock, processor time):\n");
        std::printf("     validated                %s, %s\n", describe(secondsOf(checked), "s").c_str(),
                    describe(cpuOf(checked), "s").c_str());
        std::printf("     no validations           %s, %s\n", describe(secondsOf(unchecked), "s").c_str(),
                    describe(cpuOf(unchecked), "s").c_str());
        std::printf("     dates, durations marked  %s, %s\n", describe(secondsOf(marked), "s").c_str(),
                    describe(cpuOf(marked), "s").c_str());
        auto ratios = [&](const std::vector<Run>& runs, const char* name) {
            std::vector<double> wall, cpu;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                wall.push_back(runs[i].seconds / unchecked[i].seconds);
                cpu.push_back(runs[i].cpu.total() / unchecked[i].cpu.total());
            }
            std::printf("   %s / no validations, median of the runs' ratios: wall clock %.2f, processor time %.2f\n",
                        name, median(wall), median(cpu));
        };
        ratios(checked, "validated");
        ratios(marked, "marked");
    } else {
        std::printf("   the series with and without validations did not complete\n");
    }
    bool closed = npp.close(30000);
    if (!closed) npp.terminate();
    return closed ? 0 : 1;
}
