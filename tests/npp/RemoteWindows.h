// RemoteWindows: finding and reading the windows of another process. Only what Wine passes
// between processes is used: window handles, classes and rectangles, messages without
// pointers, and WM_GETTEXT (which the system copies across). Every message is sent with a
// time limit, so a hung editor fails a check instead of stopping the suite.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class RemoteWindows {
public:
    static constexpr UINT sendLimitMs = 5000;

    // The top-level windows of a process, of one class (any class when className is empty).
    static std::vector<HWND> topLevel(DWORD processId, const std::wstring& className = {});
    // All descendants of a window, depth first.
    static std::vector<HWND> descendants(HWND window);
    // The first descendant of a window of this class (and, when given, this text).
    static HWND findDescendant(HWND window, const std::wstring& className, const std::wstring& text = {});

    // The largest visible descendant of this class (the editing view on screen is the largest
    // visible "Scintilla"); null when there is none.
    static HWND largestVisible(HWND window, const std::wstring& className);
    // The first dialog ("#32770") among the descendants that holds a control of this id.
    static HWND dialogWithControl(HWND window, int controlId);

    static std::wstring className(HWND window);
    // The window's text through WM_GETTEXT; empty when the window does not answer in time.
    static std::wstring text(HWND window);
    static RECT screenRect(HWND window);
    static RECT clientScreenRect(HWND window);

    // SendMessageTimeout; nothing when the window did not answer within the limit.
    static std::optional<LRESULT> send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                       UINT limitMs = sendLimitMs);
    // A few lines describing a window and its descendants (class, id, text, rectangle,
    // visibility), for failure messages and for learning how the editor is built.
    static std::string describeTree(HWND window, int depth = 0);
};
