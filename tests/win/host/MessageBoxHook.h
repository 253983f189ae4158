// MessageBoxHook: answers the message boxes of a loaded module without showing them.
// install() rewrites the module's import table entries of USER32's MessageBoxW,
// MessageBoxExW, MessageBoxA and MessageBoxExA to recorders: each call is recorded (owner,
// caption, text, the type flags: icon, buttons, default button) and answered with the
// next queued button, or with the default answer when the queue is empty. Nothing is
// shown, so no test waits for a click. Process-wide: the module's import table is.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring text;
    UINT type = 0;   // MB_* flags as passed
    int answer = 0;  // the button that was "pressed"

    UINT icon() const { return type & MB_ICONMASK; }          // MB_ICONERROR, MB_ICONQUESTION ...
    UINT buttons() const { return type & MB_TYPEMASK; }       // MB_OK, MB_YESNO ...
    UINT defaultButton() const { return type & MB_DEFMASK; }  // MB_DEFBUTTON1, MB_DEFBUTTON2 ...
};

class MessageBoxHook {
public:
    // Patches the imports of module; returns the number of entries replaced (0 when the
    // module imports no message box function).
    static int install(HMODULE module);
    // The answer when no button is queued (IDOK to start with; IDYES/IDNO/IDCANCEL ...).
    static void setDefaultAnswer(int button);
    // The next boxes are answered with these buttons, in order.
    static void queueAnswers(std::initializer_list<int> buttons);
    static const std::vector<MessageBoxRecord>& records();
    static void clear();
};
