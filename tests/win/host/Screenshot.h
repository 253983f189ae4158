// Screenshot: saves what a window shows on the (virtual) screen as a PNG file in the
// screens folder (TAVREL_SCREENS_DIR from the environment, else the build's default).
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, 3 bytes a pixel
    // The pixel's colour as COLORREF 0x00BBGGRR.
    std::uint32_t pixel(int x, int y) const {
        std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return rgb[i] | (rgb[i + 1] << 8) | (static_cast<std::uint32_t>(rgb[i + 2]) << 16);
    }
    // How many pixels have exactly this colour.
    std::size_t count(std::uint32_t colour) const;
};

class Screenshot {
public:
    // Brings the window to the front, lets it paint, and copies its window rectangle
    // (frame included) from the screen; an empty image when it is not visible.
    static ScreenImage capture(HWND window);
    // The folder screenshots go to, created on first use (a Windows path).
    static std::filesystem::path folder();
    // capture() saved as folder()/name + ".png". Returns the file, or an empty path when
    // the window is not visible or nothing could be written.
    static std::filesystem::path save(HWND window, const std::wstring& name);
};
