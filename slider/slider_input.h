// The slider's input, window side: mouse presses, moves and releases with the drag and the held
// arrow button, the button's repeat timer, the keys, and the end of a mouse mode when the capture
// goes elsewhere or the window is destroyed. Regions, steps and the key table are the core's
// (slider_geometry, slider_actions); these handlers take the capture, draw and notify.
#pragma once
#include <windows.h>

#include "slider/slider_instance.h"

namespace tarn::slider {

constexpr UINT_PTR kRepeatTimer = 0x3FA;
constexpr UINT kFirstRepeatDelay = 200;  // milliseconds
constexpr UINT kRepeatDelay = 250;

// Mouse positions are the unsigned 16-bit halves of the message's lParam: a point left of or
// above the client area (possible while the slider holds the capture) lies outside every region.
LRESULT OnButtonDown(HWND window, SliderInstance* self, WORD x, WORD y, bool left);
LRESULT OnButtonUp(HWND window, SliderInstance* self);
LRESULT OnMouseMove(HWND window, SliderInstance* self, WORD x, WORD y);
void OnRepeatTimer(HWND window, SliderInstance* self, UINT_PTR id);
LRESULT OnKeyDown(HWND window, SliderInstance* self, WPARAM key, LPARAM lParam);

// Ends a drag or a held button as a release does (the screen restored, the arm drawn, the snap
// and SLDN_CHANGED; the timer killed and the buttons released), for a capture lost to another
// window and for WM_CANCELMODE. Nothing runs when no mode does.
void EndMouseMode(HWND window, SliderInstance* self);
// At destruction: the window context released, the timer killed, the capture given back; nothing
// drawn and nothing sent.
void AbandonMouseMode(HWND window, SliderInstance* self);

// Redraws what an arm operation changed and, last of all, notifies: the parent may destroy the
// slider during the notification.
void FinishArmMove(HWND window, SliderInstance& self, const ArmMove& move);

}  // namespace tarn::slider
