/*
 * Finds the DPI of a window or of the screen, asking user32's per-window function first, then the
 * device context, and settling on 96 when both fail.
 */
#include <windows.h>

#include "win/framework/DPIManagerV2.h"

namespace {

// GetDpiForWindow exists from Windows 10 1607; looked up at run time so that the library
// loads everywhere.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction getDpiForWindow() {
    // Initialised on the first call only; a null result is kept too.
    static GetDpiForWindowFunction function = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<GetDpiForWindowFunction>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
    return function;
}

int deviceDpi(HWND window, int index) {
    HDC dc = GetDC(window);
    if (!dc) return DPIManagerV2::defaultDpi;
    int dpi = GetDeviceCaps(dc, index);
    ReleaseDC(window, dc);
    return dpi > 0 ? dpi : DPIManagerV2::defaultDpi;
}

}  // namespace

void DPIManagerV2::readScreenDpi(HWND window) { dpi_ = windowDpi(window); }

int DPIManagerV2::windowDpi(HWND window) {
    if (window) {
        if (auto function = getDpiForWindow()) {
            UINT dpi = function(window);
            // Zero means an invalid window; GetDC then normally fails as well, giving 96.
            if (dpi > 0) return static_cast<int>(dpi);
        }
    }
    return deviceDpi(window, LOGPIXELSX);
}

// Skips the per-window function, so its result can differ from windowDpi on mixed-DPI monitors.
int DPIManagerV2::verticalDpi(HWND window) { return deviceDpi(window, LOGPIXELSY); }
