// Window: the three handles every window of the plug-in carries. The instance is the module
// whose resources hold the dialog templates; the parent is the window the dialog belongs to
// (the host window); the own window is null until the dialog is created.
#pragma once

#include <windows.h>

class Window {
public:
    Window() = default;
    // A window object is tied to one native window through its user data: never copied.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() = default;

    HINSTANCE instance() const { return instance_; }
    HWND parent() const { return parent_; }
    HWND window() const { return window_; }

protected:
    HINSTANCE instance_ = nullptr;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
};
