// The slider's key table and shaft click (see slider_actions.h).
#include "slider/slider_actions.h"

namespace tarn::slider {

namespace {

bool InMouseMode(const SliderState& s) { return (s.flags & (kDragging | kButtonHeld)) != 0; }

// The direction an arrow key names on this orientation: 1 right or up, 0 left or down, -1 none.
int ArrowDirection(const SliderState& s, uint32_t key) {
    if (IsVertical(s)) return key == kKeyUp ? 1 : key == kKeyDown ? 0 : -1;
    return key == kKeyRight ? 1 : key == kKeyLeft ? 0 : -1;
}

}  // namespace

KeyResult KeyDown(SliderState& s, const SliderMarks& marks, uint32_t key, KeyState keys) {
    KeyResult r;
    if ((s.style & kReadOnly) || keys.alt || InMouseMode(s)) return r;
    if ((key == kKeyHome || key == kKeyEnd) && !keys.shift) {
        r.handled = true;
        r.move = MoveArm(s, key == kKeyHome ? 0 : ArmRange(s), true, true);
        return r;
    }
    if (keys.control) return r;
    const int direction = ArrowDirection(s, key);
    if (direction < 0) return r;
    r.handled = true;
    r.move = keys.shift ? MoveToDetent(s, marks, direction) : StepArm(s, direction);
    return r;
}

ArmMove ShaftClick(SliderState& s, int32_t p, bool left) {
    if (!left) return MoveArm(s, p, true, true);
    const bool homeTopRight = (s.style & kHomeTopRight) != 0;
    if (s.armPosition > p) return StepArm(s, homeTopRight ? 1 : 0);
    if (s.armPosition < p) return StepArm(s, homeTopRight ? 0 : 1);
    return {};
}

}  // namespace tarn::slider
