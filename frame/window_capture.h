// The pixels of a window's client area as the screen shows them, read through a 32-bit top-down DIB
// section: used by the gallery for its screenshots and by the tests for their pixel checks.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "frame/gdi_objects.h"

namespace tarn {

// `width` x `height` pixels from the client area's top left, 0x00RRGGBB each, rows top to bottom;
// empty when the size is not positive or the bitmap cannot be had.
inline std::vector<uint32_t> CaptureClientArea(HWND window, int width, int height) {
    std::vector<uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(window);
    if (!screen) return pixels;
    void* bits = nullptr;
    gdi::Owned<HBITMAP> dib(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    gdi::MemoryDC memory(screen);
    if (dib && bits && memory.get()) {
        gdi::Selected selected(memory.get(), dib.get());
        BitBlt(memory.get(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        pixels.assign(p, p + static_cast<size_t>(width) * height);
        for (uint32_t& v : pixels) v &= 0x00FFFFFFu;
    }
    ReleaseDC(window, screen);
    return pixels;
}

}  // namespace tarn
