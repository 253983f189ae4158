// DPIManagerV2: the screen DPI of one dialog, read when the object is built and again after
// each window creation. 96 (100%) whenever the platform cannot be asked.
#pragma once

#include <windows.h>

class DPIManagerV2 {
public:
    static constexpr int defaultDpi = 96;

    DPIManagerV2() { readScreenDpi(nullptr); }

    // Reads the DPI of the monitor that shows window (the primary screen for null).
    void readScreenDpi(HWND window);
    int dpi() const { return dpi_; }
    // value (in pixels at 96 DPI) scaled to this DPI, rounded to the nearest pixel.
    int scale(int value) const { return MulDiv(value, dpi_, defaultDpi); }

    // The DPI of window, or of the screen for null; defaultDpi when it cannot be read.
    static int windowDpi(HWND window);
    // The vertical DPI of the screen device context of window; defaultDpi when unknown.
    static int verticalDpi(HWND window);

private:
    int dpi_ = defaultDpi;
};
