// The dial's mouse, timer and keys. A press picks its mode from where it lands: on the ring or the
// face the value walks toward the pointer one scroll increment per tick (or, with CSLS_DIRECT, jumps
// there, and on the face follows the pointer), on a button it steps by 1 and then repeats; the
// release of the button that pressed ends the mode with CSLN_VALUE. Every step goes through the
// change funnel; after each notification the dial is looked at again, since the parent may have
// destroyed, disabled or released it there.
#include <windows.h>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_window.h"
#include "tarnlib.h"

namespace tarn::dial {

namespace {

using Instance = CircularSliderInstance;

constexpr UINT kApproachInterval = 50;  // milliseconds between approach steps
constexpr UINT kButtonInterval = 100;   // milliseconds between button repeats
constexpr uint32_t kButtonDelayTicks = 3;
constexpr uint32_t kModeFlags = kMinusDown | kPlusDown | kApproach | kTracking;

Rect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

int32_t ValueUnder(const Instance* self, Point p) {
    return PointToValue(self->model, {self->centreX, self->centreY}, self->radius, p);
}

// The value jumps to the one under the pointer, which is redrawn, and CSLN_TRACKING reports it
// even when it did not change. False when the dial was destroyed.
bool SetValueUnder(Instance* self, Point p) {
    self->model.target = ValueUnder(self, p);
    self->model.value = self->model.target;
    if (!ChangeDialValue(self, 0)) return false;
    NotifyWithValue(self, CSLN_TRACKING);
    return StillAlive(self);
}

void StartApproach(Instance* self, Point p) {
    self->model.flags |= kApproach;
    SetCapture(self->window);
    self->model.target = ValueUnder(self, p);
    self->timerTicks = 0;
    self->delayTicks = 0;
    StartRepeatTimer(self, kApproachInterval);
    self->model.flags |= kTimer;
}

// A press on the ring (onFace false) or in the face's square.
bool PressDial(Instance* self, Point p, bool onFace) {
    self->model.flags &= ~kModeFlags;
    if (!(self->model.style & kDirect)) {
        StartApproach(self, p);
        return true;
    }
    if (!onFace) return SetValueUnder(self, p);
    self->model.flags |= kTracking;
    SetCapture(self->window);
    return SetValueUnder(self, p);
}

// The press steps by 1 at once; the repeat starts unless the parent ended the press meanwhile.
bool PressButton(Instance* self, bool plus) {
    const uint32_t held = plus ? kPlusDown : kMinusDown;
    SetCapture(self->window);
    self->model.flags = (self->model.flags & ~(kMinusDown | kPlusDown | kApproach)) | held;
    if (!ChangeDialValue(self, plus ? 1 : -1)) return false;
    if (!(self->model.flags & held)) return true;
    RedrawButton(self, plus);
    self->timerTicks = 0;
    self->delayTicks = kButtonDelayTicks;
    StartRepeatTimer(self, kButtonInterval);
    self->model.flags |= kTimer;
    return true;
}

LRESULT OnPress(Instance* self, bool right, Point p) {
    self->leftPress = right ? 0 : 1;
    self->rightPress = right ? 1 : 0;
    const DialFrame frame = FrameOf(self);
    bool alive = true;
    if (HitRing(self->model, frame, p))
        alive = PressDial(self, p, false);
    else if (InButton(RectOf(self->minusRect), p))
        alive = PressButton(self, false);
    else if (InButton(RectOf(self->plusRect), p))
        alive = PressButton(self, true);
    else if (InFaceSquare(frame, p))
        alive = PressDial(self, p, true);
    else
        self->model.flags &= ~kModeFlags;
    if (alive) SetFocus(self->window);
    return 0;
}

LRESULT OnMove(Instance* self, Point p) {
    if (self->model.flags & kApproach)
        self->model.target = ValueUnder(self, p);
    else if (self->model.flags & kTracking)
        SetValueUnder(self, p);
    return 0;
}

// Only the button that pressed ends the press; a release with no press before it still reports.
LRESULT OnRelease(Instance* self, bool right) {
    if (right ? self->leftPress : self->rightPress) return 0;
    EndDialPress(self, true);
    return 0;
}

}  // namespace

LRESULT DialMouse(CircularSliderInstance* self, UINT message, Point p) {
    switch (message) {
        case WM_MOUSEMOVE: return OnMove(self, p);
        case WM_LBUTTONUP: return OnRelease(self, false);
        case WM_RBUTTONUP: return OnRelease(self, true);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: return OnPress(self, true, p);
        default: return OnPress(self, false, p);
    }
}

// The counter runs from the press; steps come once it has passed the delay: the approach from the
// second tick, the buttons' repeat from the fifth.
LRESULT DialTimer(CircularSliderInstance* self) {
    if (!(self->model.flags & kTimer)) return 0;
    const uint32_t old = self->timerTicks++;
    if (!(old > self->delayTicks)) return 0;
    const uint32_t flags = self->model.flags;
    if (flags & kApproach) {
        const int32_t step = ApproachStep(self->model);
        if (step != 0) ChangeDialValue(self, step);
    } else if (flags & kMinusDown) {
        ChangeDialValue(self, -self->model.scrollIncrement);
    } else if (flags & kPlusDown) {
        ChangeDialValue(self, self->model.scrollIncrement);
    }
    return 0;
}

// Left always lowers the value, whatever the sweep. With Shift or Control held the key is not the
// dial's.
bool DialKey(CircularSliderInstance* self, WPARAM key) {
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
    if (key != VK_LEFT && key != VK_RIGHT) return false;
    const int32_t step = self->model.scrollIncrement;
    if (!ChangeDialValue(self, key == VK_LEFT ? -step : step)) return true;
    NotifyWithValue(self, CSLN_VALUE);
    return true;
}

void StartRepeatTimer(CircularSliderInstance* self, UINT milliseconds) {
    SetTimer(self->window, kDialRepeatTimer, milliseconds, nullptr);
}

void StopRepeatTimer(CircularSliderInstance* self) { KillTimer(self->window, kDialRepeatTimer); }

void SignalRefusedInput() { MessageBeep(0xFFFFFFFF); }

}  // namespace tarn::dial
