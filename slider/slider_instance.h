// The slider window's instance data and where it lives in the window's extra bytes, shared by the
// window procedure, the painting and the input code.
#pragma once
#include <windows.h>

#include "frame/window_slots.h"
#include "slider/slider_marks.h"
#include "slider/slider_model.h"

namespace tarn::slider {

// Window extra bytes (three slots; 12 bytes on 32-bit Windows): slot 0 is unused, slot 1 (byte 4)
// holds the instance, slot 2 (byte 8) a graphics object that the slider clears at creation and
// deletes at destruction.
constexpr int kInstanceOffset = WindowSlot(1);
constexpr int kGraphicsObjectOffset = WindowSlot(2);

struct SliderInstance {
    SliderState state;
    SliderMarks marks;
    HBITMAP armImage;  // owned; null when it could not be made (no arm is drawn then)
    HFONT font;        // not owned; null: the device context's font
    COLORREF background;
    COLORREF foreground;
    COLORREF armBackground;  // the background the arm image's corners were drawn in
    unsigned armRebuilds;  // counts arm image rebuilds, so a nested rebuild wins over the outer one
    bool capturing;        // the slider holds the mouse capture (from its press to WM_CAPTURECHANGED)
    // Messages of this slider being handled; a slider destroyed inside one of them (from a
    // notification or an owner-draw request) is freed when the outermost one returns.
    unsigned activeCalls;
    bool destroyed;
};

// The instance, or null before WM_CREATE made it and from WM_DESTROY on.
inline SliderInstance* SliderOf(HWND window) {
    return reinterpret_cast<SliderInstance*>(GetWindowLongPtrA(window, kInstanceOffset));
}

}  // namespace tarn::slider
