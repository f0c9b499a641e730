// The circular slider's per-window instance and the places it lives: the pointer in window long 0
// (the class has one window slot, frame/window_slots.h), the repeat timer's identifier, and the accessor every window-side
// function fetches the instance with. Window-side only.
#pragma once
#include <windows.h>

#include <cstdint>

#include "circular_slider/dial_model.h"
#include "frame/window_slots.h"

constexpr int kDialInstanceOffset = tarn::WindowSlot(0);  // window long holding the instance pointer
constexpr UINT_PTR kDialRepeatTimer = 1;

// Allocated with the runtime allocator and cleared at WM_CREATE, freed at WM_DESTROY.
struct CircularSliderInstance {
    HWND window;
    tarn::dial::DialModel model;  // state flags, style copy, range, value, target, increments, sweep
    int32_t centreX, centreY;
    int32_t pointerX, pointerY;   // where the pointer was last drawn
    int32_t textHeight, averageCharWidth;  // of the window's default font, measured at creation
    int32_t radius;
    uint32_t timerTicks, delayTicks;
    COLORREF background;          // of the last paint
    RECT windowRect;
    RECT minusRect, plusRect;
    RECT titleRect;
    RECT focusRect;
    uint32_t numberShown;
    uint32_t focusOnFace;
    RECT numberRect;
    HBITMAP bitmaps[4];           // minus, minus pressed, plus, plus pressed; the client's
    char title[tarn::dial::kTitleCapacity];
    uint32_t leftPress, rightPress;
    int32_t buttonSize, halfButtonSize;
    // Messages of this dial still running: a parent may destroy the dial from a notification, and
    // the instance is freed when the outermost message returns, so no handler reads freed memory.
    uint32_t activeCalls;
    bool destroyed;  // WM_DESTROY has run: nothing more is drawn or sent
};

// The instance of a dial window; null before WM_CREATE and after WM_DESTROY.
inline CircularSliderInstance* CircularSliderOf(HWND window) {
    return reinterpret_cast<CircularSliderInstance*>(GetWindowLongPtrA(window, kDialInstanceOffset));
}
