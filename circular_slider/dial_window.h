// What the dial's window procedure, its painting (dial_paint.cpp) and its input (dial_input.cpp)
// share: the change funnel with its notifications, the end of a press, the frame of the last paint,
// the drawing steps that run outside a paint, and the system calls the tests watch. Window-side only.
#pragma once
#include <windows.h>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_instance.h"

namespace tarn::dial {

// A parent may destroy the dial while a notification is being handled; the instance stays readable
// until the outermost message returns, and a destroyed dial draws and sends nothing more.
inline bool StillAlive(const CircularSliderInstance* self) { return !self->destroyed; }

inline bool IsDisabled(const CircularSliderInstance* self) {
    return (self->model.style & WS_DISABLED) != 0;
}

// The geometry of the last paint (centre, window size) with the current layout.
DialFrame FrameOf(const CircularSliderInstance* self);

// CSLN_VALUE or CSLN_TRACKING with the window and the current value.
void NotifyWithValue(const CircularSliderInstance* self, UINT code);

// The one funnel of value changes: ChangeValue of the model, CSLN_TRACKING for a nonzero delta,
// then the pointer and the number redrawn, on `dc` or, when it is null, on a window context.
// False when the notification destroyed the dial.
bool ChangeDialValue(CircularSliderInstance* self, int32_t delta, HDC dc = nullptr);

// Ends a press: by the button's release, which always reports the value, or by a cancel (capture
// lost, the dial disabled), which reports only when a press was in progress. The released button is
// redrawn raised. False when the notification destroyed the dial.
bool EndDialPress(CircularSliderInstance* self, bool isRelease);

// ---- painting (dial_paint.cpp) ----

LRESULT PaintDial(CircularSliderInstance* self);
// The pointer and, unless CSLS_NONUMBER, the number of the current value.
void DrawPointerAndNumber(CircularSliderInstance* self, HDC dc);
// The same on a window context: a value change redraws these two only, never the whole dial.
void RedrawPointerAndNumber(CircularSliderInstance* self);
// One button, pressed or raised as the state flags say, on a window context.
void RedrawButton(CircularSliderInstance* self, bool plus);
// Shows (with CSLF_FOCUS) or hides the dotted focus mark, on a window context.
void DrawFocusMark(CircularSliderInstance* self, bool show);

// ---- input (dial_input.cpp) ----

// Presses, moves and releases of either mouse button at a point of the signed 16-bit plane.
LRESULT DialMouse(CircularSliderInstance* self, UINT message, Point p);
LRESULT DialTimer(CircularSliderInstance* self);
// Left and Right step by the scroll increment and answer 1; false for every other key, which the
// window procedure leaves to default processing.
bool DialKey(CircularSliderInstance* self, WPARAM key);

// ---- system calls the tests watch through the library's imports ----

void StartRepeatTimer(CircularSliderInstance* self, UINT milliseconds);
void StopRepeatTimer(CircularSliderInstance* self);
void SignalRefusedInput();

}  // namespace tarn::dial
