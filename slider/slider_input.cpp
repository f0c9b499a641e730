// The slider's input (see slider_input.h). One mouse mode runs at a time, from a press to the
// next release of any button: a drag of the arm, a held arrow button, or a captured press that
// does nothing. A press while a mode runs starts nothing. Every notification is the last thing a
// step does, and the caller checks the instance before going on.
#include "slider/slider_input.h"

#include "frame/notify.h"
#include "frame/relay.h"
#include "slider/slider_actions.h"
#include "slider/slider_geometry.h"
#include "slider/slider_paint.h"
#include "slider/slider_shared.h"
#include "tarnlib.h"

namespace tarn::slider {

namespace {

constexpr LPARAM kCursorFromMouseMove = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);

// The repeat timer and the beep, each behind one call.
void StartRepeatTimer(HWND window, UINT delay) { SetTimer(window, kRepeatTimer, delay, nullptr); }
void StopRepeatTimer(HWND window) { KillTimer(window, kRepeatTimer); }
void BeepAtEnd() { MessageBeep(0); }

bool InMouseMode(const SliderState& s) { return (s.flags & (kDragging | kButtonHeld)) != 0; }

bool IsReadOnly(HWND window) {
    return (static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)) & kReadOnly) != 0;
}

void Notify(HWND window, UINT code) {
    NotifyOwner(window, code, reinterpret_cast<LPARAM>(window));
}

void InvalidateButton(HWND window, const Rect& r) {
    const RECT area = {r.left, r.top, r.right, r.bottom};
    InvalidateRect(window, &area, FALSE);
}

void RedrawButtons(HWND window, SliderInstance& self) {
    if (HDC dc = GetDC(window)) {
        DrawArrowButtons(window, self, dc);
        ReleaseDC(window, dc);
    }
}

// ---- the drag ----

// The drag bitmaps are made for this arm: two arm lengths along the shaft by the image across.
bool BeginDrag(HWND window, SliderInstance& self, HDC dc) {
    BITMAP image{};
    if (!self.armImage || !GetObjectA(self.armImage, sizeof image, &image)) return false;
    SliderState& s = self.state;
    const bool vertical = IsVertical(s);
    const int width = vertical ? image.bmWidth : 2 * s.armLength;
    const int height = vertical ? 2 * s.armLength : image.bmHeight;
    if (!OpenDrag(width, height)) return false;
    s.flags |= kDragging;
    s.dragStart = s.armPosition;
    DragResources& drag = Drag();
    drag.windowDc = dc;
    drag.owner = window;
    // The shaft redrawn under the arm without it, then the screen saved and the arm drawn on top.
    RedrawArmMove(window, self, MoveArm(s, s.armPosition, false, false));
    if (self.destroyed) return true;
    DragDraw(self, DragMode::Begin);
    return true;
}

void ReleaseDragContext(HWND window) {
    DragResources& drag = Drag();
    CloseDrag();
    if (drag.windowDc) ReleaseDC(window, drag.windowDc);
    drag.windowDc = nullptr;
    drag.owner = nullptr;
}

// The saved screen goes back, the arm is drawn where it stands, and the release settles: the snap
// (with SLDN_CHANGED when the arm left its start), or the end flags and the buttons.
void EndDrag(HWND window, SliderInstance& self) {
    SliderState& s = self.state;
    s.flags &= ~kDragging;
    DragDraw(self, DragMode::End);
    DrawArm(self, Drag().windowDc);
    ReleaseDragContext(window);
    const bool moved = s.armPosition != s.dragStart;
    if (s.style & kSnap) {
        FinishArmMove(window, self, MoveArm(s, s.armPosition, true, moved));
        return;
    }
    if (UpdateEndFlags(s, 0) && HasButtons(s)) RedrawButtons(window, self);
    if (moved) Notify(window, SLDN_CHANGED);
}

// ---- the arrow buttons ----

// One of the two buttons under the pointer: pressed looks follow the pointer, only the held
// button steps, and a press at the end the button moves toward beeps.
struct ButtonRole {
    uint16_t down;   // its pressed flag
    uint16_t atEnd;  // the end flag it moves toward
    int direction;
};

void ReleaseLooks(HWND window, SliderState& s, const ButtonPair& r) {
    const bool holdingSecond = (s.flags & kHoldingButton2) != 0;
    if (holdingSecond && (s.flags & kButton2Down)) {
        s.flags &= ~kButton2Down;
        InvalidateButton(window, r.second);
    }
    if (!holdingSecond && (s.flags & kButton1Down)) {
        s.flags &= ~kButton1Down;
        InvalidateButton(window, r.first);
    }
}

void ButtonPress(HWND window, SliderInstance& self, int32_t x, int32_t y, bool fresh) {
    SliderState& s = self.state;
    const ButtonPair r = ButtonRects(s);
    const bool onFirst = Contains(r.first, x, y);
    if (!onFirst && !Contains(r.second, x, y)) {
        ReleaseLooks(window, s, r);
        return;
    }
    if (fresh) {
        if (onFirst)
            s.flags &= ~kHoldingButton2;
        else
            s.flags |= kHoldingButton2;
    }
    if (((s.flags & kHoldingButton2) != 0) == onFirst) {  // over the other button than the held
        ReleaseLooks(window, s, r);
        return;
    }
    const ButtonRole role = onFirst ? ButtonRole{kButton1Down, kAtLowEnd, 0}
                                    : ButtonRole{kButton2Down, kAtHighEnd, 1};
    if (!(s.flags & role.down)) {
        if (s.flags & role.atEnd) {
            BeepAtEnd();
        } else {
            s.flags |= role.down;
            InvalidateButton(window, onFirst ? r.first : r.second);
        }
    }
    if (s.flags & role.down) FinishArmMove(window, self, StepArm(s, role.direction));
}

void EndHold(HWND window, SliderState& s) {
    StopRepeatTimer(window);
    const ButtonPair r = ButtonRects(s);
    if (s.flags & kButton1Down) InvalidateButton(window, r.first);
    if (s.flags & kButton2Down) InvalidateButton(window, r.second);
    s.flags &= ~(kButton1Down | kButton2Down | kButtonHeld | kFirstRepeat);
}

// ---- the press, region by region ----

LRESULT PressArm(HWND window, SliderInstance& self) {
    HDC dc = GetDC(window);
    if (!dc) {
        ReleaseCapture();
        return 0;
    }
    if (!BeginDrag(window, self, dc)) {
        ReleaseDC(window, dc);
        ReleaseCapture();
        return 0;
    }
    return 1;
}

LRESULT PressButtons(HWND window, SliderInstance& self, WORD x, WORD y) {
    self.state.flags |= kButtonHeld;
    ButtonPress(window, self, x, y, true);
    if (self.destroyed || !(self.state.flags & kButtonHeld)) return 1;
    self.state.flags |= kFirstRepeat;
    StartRepeatTimer(window, kFirstRepeatDelay);
    return 1;
}

// The context menu is asked for at the click's screen position, each half masked to 16 bits.
LRESULT PostContextMenu(HWND window, WORD x, WORD y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    PostControlMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                       MAKELPARAM(at.x & 0xFFFF, at.y & 0xFFFF));
    return 1;
}

}  // namespace

void FinishArmMove(HWND window, SliderInstance& self, const ArmMove& move) {
    RedrawArmMove(window, self, move);
    if (move.notify && !self.destroyed) Notify(window, SLDN_CHANGED);
}

LRESULT OnButtonDown(HWND window, SliderInstance* self, WORD x, WORD y, bool left) {
    if (InMouseMode(self->state)) return 1;  // the other button pressed meanwhile
    if (!(self->state.flags & kFocus)) {
        SetActiveWindow(window);
        SetFocus(window);
        if (self->destroyed) return 0;
    }
    if (IsReadOnly(window) || !IsWindowEnabled(window)) return 0;
    SetCapture(window);
    self->capturing = true;
    SliderState& s = self->state;
    const Hit hit = HitTest(s, self->marks, x, y);
    switch (hit.region) {
        case Region::Arm: return PressArm(window, *self);
        case Region::Shaft:
            FinishArmMove(window, *self, ShaftClick(s, PixelFromPoint(s, x, y), left));
            return 1;
        case Region::Buttons:
            if (left) return PressButtons(window, *self, x, y);
            break;
        case Region::Detent:
            if (left) FinishArmMove(window, *self, MoveArm(s, hit.detentPosition, true, true));
            break;
        case Region::None: break;
    }
    if (left && self->marks.detents) return 1;
    if (!left) return PostContextMenu(window, x, y);
    return 0;  // captured until the release, doing nothing
}

LRESULT OnButtonUp(HWND window, SliderInstance* self) {
    if (IsReadOnly(window)) return 0;
    // Giving the capture back ends a running mode (WM_CAPTURECHANGED); a mode whose capture had
    // already gone ends here.
    ReleaseCapture();
    if (!self->destroyed) EndMouseMode(window, self);
    return 1;
}

LRESULT OnMouseMove(HWND window, SliderInstance* self, WORD x, WORD y) {
    SliderState& s = self->state;
    const Rect client{0, 0, s.clientWidth, s.clientHeight};
    // While the slider holds the capture nobody else does: no need to ask.
    if (Contains(client, x, y) && !self->capturing && !GetCapture()) {
        SendControlMessage(GetParent(window), WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                           kCursorFromMouseMove);
        if (self->destroyed) return 1;
    }
    if (!(s.flags & kDragging)) return 1;
    if (!self->capturing) {
        EndMouseMode(window, self);
        return 1;
    }
    const int32_t margin = SliderMetric(2, s.style, s.screenWidth, s.screenHeight);
    const int32_t position =
        Contains(TrackingRect(s, margin), x, y) ? PixelFromPoint(s, x, y) : s.dragStart;
    s.armPosition = static_cast<uint16_t>(position);
    s.armRect = ArmRect(s, position);
    DragDraw(*self, DragMode::Move);
    DrawShaftParts(window, *self, Drag().windowDc);
    if (!self->destroyed) Notify(window, SLDN_TRACKING);
    return 1;
}

void OnRepeatTimer(HWND window, SliderInstance* self, UINT_PTR id) {
    if (id != kRepeatTimer) return;
    SliderState& s = self->state;
    if (!(s.flags & kButtonHeld)) {  // a tick left over from a hold that ended
        StopRepeatTimer(window);
        return;
    }
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    ButtonPress(window, *self, static_cast<WORD>(at.x), static_cast<WORD>(at.y), false);
    if (self->destroyed || !(s.flags & kButtonHeld)) return;
    if (s.flags & kFirstRepeat) {
        s.flags &= ~kFirstRepeat;
        StartRepeatTimer(window, kRepeatDelay);
    }
}

LRESULT OnKeyDown(HWND window, SliderInstance* self, WPARAM key, LPARAM lParam) {
    BYTE state[256] = {};
    GetKeyboardState(state);  // one read for both keys
    const KeyState keys = {(state[VK_SHIFT] & 0x80) != 0, (state[VK_CONTROL] & 0x80) != 0,
                           (lParam & (1 << 29)) != 0};
    const KeyResult r = KeyDown(self->state, self->marks, static_cast<uint32_t>(key), keys);
    if (!r.handled) return DefWindowProcA(window, WM_KEYDOWN, key, lParam);
    FinishArmMove(window, *self, r.move);
    return 1;
}

void EndMouseMode(HWND window, SliderInstance* self) {
    SliderState& s = self->state;
    if (s.flags & kButtonHeld) {
        EndHold(window, s);
    } else if (s.flags & kDragging) {
        if (Drag().owner == window)
            EndDrag(window, *self);
        else
            s.flags &= ~kDragging;
    }
}

void AbandonMouseMode(HWND window, SliderInstance* self) {
    SliderState& s = self->state;
    if (s.flags & kButtonHeld) StopRepeatTimer(window);
    if ((s.flags & kDragging) && Drag().owner == window) ReleaseDragContext(window);
    s.flags &= ~(kButton1Down | kButton2Down | kButtonHeld | kFirstRepeat | kDragging);
    if (GetCapture() == window) ReleaseCapture();
}

}  // namespace tarn::slider
