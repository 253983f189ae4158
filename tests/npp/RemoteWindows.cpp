/*
 * Looks up and reads windows of another process by their handles. The searches gather handles
 * through a Windows enumeration, whose callback receives its list through the LPARAM, and then
 * filter them by class, text, visibility, area or control id. Text and replies come through
 * SendMessageTimeout, so a window that does not answer yields an empty string or no value. Nothing
 * is cached: each call asks the system again, and a handle returned earlier may be gone by then.
 */
#include "RemoteWindows.h"

#include <cstdio>

namespace {

struct TopLevelSearch {
    DWORD processId;
    // Points at the caller's string, which stays alive because EnumWindows returns only after its
    // last callback.
    const std::wstring* className;
    std::vector<HWND> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TopLevelSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // EnumWindows visits the windows of other processes too, so the owner has to match before the
    // class counts.
    if (owner == search->processId &&
        (search->className->empty() || RemoteWindows::className(window) == *search->className))
        search->found.push_back(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

BOOL CALLBACK collectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// ASCII on one line: other characters as '?', line ends as spaces.
std::string narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) result += c == L'\r' || c == L'\n' ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
    return result;
}

}  // namespace

std::vector<HWND> RemoteWindows::topLevel(DWORD processId, const std::wstring& className) {
    TopLevelSearch search{processId, &className, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> RemoteWindows::descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND RemoteWindows::findDescendant(HWND window, const std::wstring& className, const std::wstring& text) {
    for (HWND child : descendants(window))
        if (RemoteWindows::className(child) == className && (text.empty() || RemoteWindows::text(child) == text))
            return child;
    return nullptr;
}

std::wstring RemoteWindows::className(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::wstring RemoteWindows::text(HWND window) {
    wchar_t buffer[4096] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             sendLimitMs, &copied))
        return {};
    // WM_GETTEXT answers with the length without the terminator, at most 4095 here; the clamp
    // keeps a larger answer from reading past the buffer.
    return std::wstring(buffer, copied < 4096 ? copied : 4095);
}

RECT RemoteWindows::screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT RemoteWindows::clientScreenRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // A RECT is laid out as two POINTs, so both corners are mapped in one call; the null target
    // means screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::optional<LRESULT> RemoteWindows::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT limitMs) {
    DWORD_PTR result = 0;
    // The reply comes back in result, apart from the success flag, so a window that answers 0
    // differs from one that does not answer.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, limitMs, &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

std::string RemoteWindows::describeTree(HWND window, int depth) {
    RECT rect = screenRect(window);
    char line[512];
    std::snprintf(line, sizeof line, "%*s%s id=%d \"%s\" (%ld,%ld)-(%ld,%ld) %ldx%ld%s\n", depth * 2, "",
                  narrow(className(window)).c_str(), GetDlgCtrlID(window), narrow(text(window)).substr(0, 100).c_str(),
                  rect.left, rect.top, rect.right, rect.bottom, rect.right - rect.left, rect.bottom - rect.top,
                  IsWindowVisible(window) ? "" : " hidden");
    std::string result = line;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        result += describeTree(child, depth + 1);
    return result;
}

HWND RemoteWindows::largestVisible(HWND window, const std::wstring& className) {
    HWND best = nullptr;
    long bestArea = 0;
    // With a null parent EnumChildWindows lists the top-level windows instead, so a missing main
    // window would turn into a search through other programs.
    if (!window) return nullptr;
    for (HWND child : descendants(window)) {
        if (!IsWindowVisible(child) || RemoteWindows::className(child) != className) continue;
        RECT rect = screenRect(child);
        long area = (rect.right - rect.left) * (rect.bottom - rect.top);
        // Strictly larger: a window without area is never chosen, and of equal ones the first
        // found stays.
        if (area > bestArea) best = child, bestArea = area;
    }
    return best;
}

HWND RemoteWindows::dialogWithControl(HWND window, int controlId) {
    if (!window) return nullptr;
    for (HWND child : descendants(window))
        if (className(child) == L"#32770" && GetDlgItem(child, controlId)) return child;
    return nullptr;
}
