// What the slider's input asks of the arm, platform-free: the key table and the shaft click. The
// window layer reads the keys and buttons, calls these, and redraws and notifies from the moves
// they return, as for every other arm operation.
#pragma once
#include <cstdint>

#include "slider/slider_marks.h"
#include "slider/slider_model.h"

namespace tarn::slider {

// Virtual keys the slider answers (the system's VK_ values).
constexpr uint32_t kKeyEnd = 0x23, kKeyHome = 0x24, kKeyLeft = 0x25, kKeyUp = 0x26,
                   kKeyRight = 0x27, kKeyDown = 0x28;

struct KeyState {
    bool shift, control, alt;
};
struct KeyResult {
    bool handled = false;
    ArmMove move;
};
// A key press: Home and End (without Shift) to the ends; the arrow keys of the slider's
// orientation step toward the end they point at, with Shift to the next detent. Not handled: a
// read-only slider, Alt, Control with an arrow key, other keys, and every key while a mouse mode
// (a drag or a held button) runs.
KeyResult KeyDown(SliderState& s, const SliderMarks& marks, uint32_t key, KeyState keys);

// A press on the shaft at arm position `p` (PixelFromPoint): the left button steps once toward
// the point, another button moves the arm to it.
ArmMove ShaftClick(SliderState& s, int32_t p, bool left);

}  // namespace tarn::slider
