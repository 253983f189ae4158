/*
 * Copies a window's rectangle from the screen into an RGB image and saves it as a PNG file.
 * capture() raises and repaints the window, lets pending messages run, then copies the pixels
 * through a memory bitmap; save() passes the result to PngWriter. An image of width 0 stands for a
 * failed capture.
 */
#include "host/Screenshot.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/PngWriter.h"
#include "host/WinPath.h"

#ifndef TAVREL_SCREENS_DIR
#define TAVREL_SCREENS_DIR "build/screens"
#endif

namespace {

// Handles this thread's messages for at least 200 ms, 20 rounds with 10 ms of sleep each, so that
// painting which follows from other messages also gets done.
void pumpPaint() {
    MSG msg;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

}  // namespace

std::filesystem::path Screenshot::folder() {
    const char* fromEnvironment = std::getenv("TAVREL_SCREENS_DIR");
    // A variable that is set but empty counts as not set.
    std::filesystem::path dir =
        WinPath::fromUnix(fromEnvironment && *fromEnvironment ? fromEnvironment : TAVREL_SCREENS_DIR);
    std::error_code error;
    // The error is not reported here; a missing folder shows up when the file cannot be written.
    std::filesystem::create_directories(dir, error);
    return dir;
}

std::size_t ScreenImage::count(std::uint32_t colour) const {
    std::size_t n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixel(x, y) == colour) ++n;
    return n;
}

ScreenImage Screenshot::capture(HWND window) {
    ScreenImage image;
    if (!IsWindow(window) || !IsWindowVisible(window)) return image;
    HWND top = GetAncestor(window, GA_ROOT);
    // The pixels come from the screen, so a window lying on top would be captured instead. The
    // top-level window is therefore raised first, without moving, even when only a child is
    // wanted.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(top, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpPaint();

    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return image;

    // Copy from the screen: what the user would see, children and frame included.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // GDI may batch its drawing; the bits must not be read directly before the copy has been
        // carried out.
        GdiFlush();
        const auto* bgra = static_cast<const std::uint8_t*>(bits);
        std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        image.rgb.resize(pixels * 3);
        // The bitmap stores blue, green, red and an unused byte per pixel. At 4 bytes a pixel its
        // rows need no padding, so one running index covers the whole image.
        for (std::size_t i = 0; i < pixels; ++i) {
            image.rgb[i * 3] = bgra[i * 4 + 2];
            image.rgb[i * 3 + 1] = bgra[i * 4 + 1];
            image.rgb[i * 3 + 2] = bgra[i * 4];
        }
        image.width = width;
        image.height = height;
        // A bitmap must not be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

std::filesystem::path Screenshot::save(HWND window, const std::wstring& name) {
    ScreenImage image = capture(window);
    if (image.width == 0) return {};
    std::filesystem::path target = folder() / (name + L".png");
    return PngWriter::write(target, image.width, image.height, image.rgb) ? target : std::filesystem::path();
}
