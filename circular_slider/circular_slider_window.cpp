// The "Tarn Circular Slider" window procedure: creation and destruction of the instance, the CSLM_
// messages, focus with its mark, enabling and title, the change funnel with its notifications, and
// the end of a press. Painting is dial_paint.cpp, mouse, timer and keys dial_input.cpp.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_instance.h"
#include "circular_slider/dial_model.h"
#include "circular_slider/dial_window.h"
#include "frame/gdi_objects.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "tarnlib.h"

namespace dial = tarn::dial;

static_assert(CSLS_NOBUTTONS == dial::kNoButtons && CSLS_NOTITLE == dial::kNoTitle &&
              CSLS_NONUMBER == dial::kNoNumber && CSLS_DIRECT == dial::kDirect &&
              CSLS_FULLCIRCLE == dial::kFullCircle && CSLS_MIDTICKS == dial::kMidTicks &&
              CSLS_PROPORTIONAL == dial::kProportional && CSLS_NOTICKS == dial::kNoTicks &&
              CSLS_KNOB == dial::kKnob && WS_DISABLED == dial::kDisabledStyle);
static_assert(CSLF_MINUSDOWN == dial::kMinusDown && CSLF_PLUSDOWN == dial::kPlusDown &&
              CSLF_APPROACH == dial::kApproach && CSLF_FOCUS == dial::kFocus &&
              CSLF_TITLESHOWN == dial::kTitleShown && CSLF_TIMER == dial::kTimer &&
              CSLF_BITMAPS == dial::kBitmaps && CSLF_TRACKING == dial::kTracking);

namespace tarn::dial {

void NotifyWithValue(const CircularSliderInstance* self, UINT code) {
    CircularSliderNotify block{self->window, static_cast<LONG>(self->model.value)};
    NotifyOwner(self->window, code, reinterpret_cast<LPARAM>(&block));
}

bool ChangeDialValue(CircularSliderInstance* self, int32_t delta, HDC dc) {
    const ValueChange change = ChangeValue(self->model, delta);
    if (change.sendTracking) {
        NotifyWithValue(self, CSLN_TRACKING);
        if (!StillAlive(self)) return false;
    }
    if (dc)
        DrawPointerAndNumber(self, dc);
    else
        RedrawPointerAndNumber(self);
    return true;
}

// The flags are cleared before the capture is released, so the capture change that release causes
// finds nothing to end.
bool EndDialPress(CircularSliderInstance* self, bool isRelease) {
    const PressEnd end = EndPress(self->model);
    StopRepeatTimer(self);
    if (GetCapture() == self->window) ReleaseCapture();
    if (!StillAlive(self)) return false;
    if (end.releaseMinus) RedrawButton(self, false);
    if (end.releasePlus) RedrawButton(self, true);
    if (isRelease || end.wasPressed) NotifyWithValue(self, CSLN_VALUE);
    return StillAlive(self);
}

}  // namespace tarn::dial

namespace {

using Instance = CircularSliderInstance;
using dial::ChangeDialValue;
using dial::EndDialPress;
using dial::IsDisabled;
using dial::NotifyWithValue;
using dial::StillAlive;

void Repaint(const Instance* self) { InvalidateRect(self->window, nullptr, FALSE); }

// Client outputs are 16-bit and need not be aligned.
void WriteWord(void* out, int32_t v) {
    const uint16_t word = static_cast<uint16_t>(v);
    std::memcpy(out, &word, sizeof word);
}

int32_t Signed32(WPARAM v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t Signed16(UINT_PTR v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// Mouse points are signed: with the capture, a drag left of or above the window gives negative
// coordinates.
dial::Point PointOf(LPARAM lParam) {
    const auto bits = static_cast<UINT_PTR>(lParam);
    return {Signed16(bits), Signed16(bits >> 16)};
}

// ---- layout ----

void Layout(Instance* self) {
    RECT r{};
    GetWindowRect(self->window, &r);
    const dial::DialLayout layout =
        dial::LayoutDial(self->model.style, r.right - r.left, r.bottom - r.top, self->textHeight);
    self->buttonSize = layout.buttonSize;
    self->halfButtonSize = layout.halfButtonSize;
    self->radius = layout.radius;
}

void MeasureFont(Instance* self) {
    HDC dc = GetDC(self->window);
    if (!dc) return;
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) {
        self->textHeight = metrics.tmHeight;
        self->averageCharWidth = metrics.tmAveCharWidth;
    }
    ReleaseDC(self->window, dc);
}

// ---- standard messages ----

// A WM_CREATE that arrives when the dial already has its instance changes nothing; one without a
// creation structure still makes the dial, with an empty title.
LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) {
    auto* self = static_cast<Instance*>(std::malloc(sizeof(Instance)));
    if (!self) return -1;
    std::memset(self, 0, sizeof(Instance));
    SetWindowLongPtrA(window, kDialInstanceOffset, reinterpret_cast<LONG_PTR>(self));
    self->window = window;
    self->model = dial::CreateDialModel(static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)));
    MeasureFont(self);
    Layout(self);
    // A dialog item's text may be a resource ordinal rather than a string.
    if (create && !IS_INTRESOURCE(create->lpszName)) dial::CopyTitle(self->title, create->lpszName);
    return 0;
}

// The window long is cleared first: the capture change that follows, and every later message,
// finds no instance. The memory goes when the outermost message of this dial returns.
LRESULT OnDestroy(Instance* self) {
    SetWindowLongPtrA(self->window, kDialInstanceOffset, 0);
    self->destroyed = true;
    dial::StopRepeatTimer(self);
    if (GetCapture() == self->window) ReleaseCapture();
    return 0;
}

// The dial is placed anew by the next paint; until then nothing is drawn outside a paint.
LRESULT OnSize(Instance* self) {
    Layout(self);
    self->windowRect = {};
    Repaint(self);
    return 0;
}

// The mark is shown before the parent hears of the focus, and hidden before it hears of its loss.
LRESULT OnSetFocus(Instance* self) {
    self->model.flags |= dial::kFocus;
    dial::DrawFocusMark(self, true);
    NotifyOwner(self->window, CSLN_SETFOCUS, reinterpret_cast<LPARAM>(self->window));
    return 0;
}

LRESULT OnKillFocus(Instance* self) {
    self->model.flags &= ~dial::kFocus;
    dial::DrawFocusMark(self, false);
    NotifyOwner(self->window, CSLN_KILLFOCUS, reinterpret_cast<LPARAM>(self->window));
    return 0;
}

LRESULT OnEnable(Instance* self, bool enable) {
    if (enable) {
        self->model.style &= ~static_cast<uint32_t>(WS_DISABLED);
    } else {
        self->model.style |= WS_DISABLED;
        EndDialPress(self, false);
        if (!StillAlive(self)) return 0;
    }
    Repaint(self);
    return 0;
}

LRESULT OnCancelMode(Instance* self) {
    EndDialPress(self, false);
    return 0;
}

LRESULT OnCaptureChanged(Instance* self, HWND newCapture) {
    if (newCapture != self->window) EndDialPress(self, false);
    return 0;
}

LRESULT OnSetText(Instance* self, const char* text) {
    if (text) {
        dial::CopyTitle(self->title, text);
        Repaint(self);
    }
    return 1;  // the system's own window text stays as it was
}

// A disabled dial answers mouse and timer messages with a beep and nothing else.
LRESULT OnPointer(Instance* self, UINT message, LPARAM lParam) {
    if (IsDisabled(self)) {
        dial::SignalRefusedInput();
        return 0;
    }
    return dial::DialMouse(self, message, PointOf(lParam));
}

LRESULT OnTimer(Instance* self, WPARAM id) {
    if (IsDisabled(self)) {
        dial::SignalRefusedInput();
        return 0;
    }
    return id == kDialRepeatTimer ? dial::DialTimer(self) : 0;
}

LRESULT OnKeyDown(Instance* self, WPARAM key, LPARAM lParam) {
    if (dial::DialKey(self, key)) return 1;
    return DefWindowProcA(self->window, WM_KEYDOWN, key, lParam);
}

// ---- CSLM_ messages ----

LRESULT OnGetRange(const Instance* self, void* lowOut, void* highOut) {
    if (!lowOut || !highOut) return 0;
    WriteWord(lowOut, self->model.low);
    WriteWord(highOut, self->model.high);
    return 1;
}

LRESULT OnSetRange(Instance* self, int32_t low, int32_t high) {
    if (!dial::SetRange(self->model, low, high)) return 0;
    Repaint(self);
    return 1;
}

LRESULT OnGetValue(const Instance* self, void* out) {
    if (!out) return 0;
    WriteWord(out, self->model.value);
    return 1;
}

LRESULT OnSetValue(Instance* self, int32_t value) {
    if (!dial::SetValue(self->model, value)) return 0;
    ChangeDialValue(self, 0);
    NotifyWithValue(self, CSLN_VALUE);
    return 1;
}

LRESULT OnGetRadius(const Instance* self, void* out) {
    if (!out) return 0;
    WriteWord(out, self->radius);
    return 1;
}

LRESULT OnSetIncrements(Instance* self, int32_t scroll, int32_t tick) {
    if (!dial::SetIncrements(self->model, scroll, tick)) return 0;
    Repaint(self);
    return 1;
}

LRESULT OnGetIncrements(const Instance* self, void* scrollOut, void* tickOut) {
    if (!scrollOut || !tickOut) return 0;
    WriteWord(scrollOut, self->model.scrollIncrement);
    WriteWord(tickOut, self->model.tickIncrement);
    return 1;
}

LRESULT OnSetBitmaps(Instance* self, const void* block) {
    if (!block) return 0;
    CircularSliderBitmaps bitmaps;
    std::memcpy(&bitmaps, block, sizeof bitmaps);
    self->bitmaps[0] = bitmaps.minus;
    self->bitmaps[1] = bitmaps.minusPressed;
    self->bitmaps[2] = bitmaps.plus;
    self->bitmaps[3] = bitmaps.plusPressed;
    self->model.flags |= dial::kBitmaps;
    Repaint(self);
    return 1;
}

LRESULT Dispatch(Instance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = self->window;
    const auto wp = reinterpret_cast<void*>(wParam);
    const auto lp = reinterpret_cast<void*>(lParam);
    switch (message) {
        case WM_DESTROY: return OnDestroy(self);
        case WM_SIZE: return OnSize(self);
        case WM_SETFOCUS: return OnSetFocus(self);
        case WM_KILLFOCUS: return OnKillFocus(self);
        case WM_ENABLE: return OnEnable(self, wParam != 0);
        case WM_CANCELMODE: return OnCancelMode(self);
        case WM_CAPTURECHANGED: return OnCaptureChanged(self, reinterpret_cast<HWND>(lParam));
        case WM_SETTEXT: return OnSetText(self, reinterpret_cast<const char*>(lParam));
        case WM_PAINT: return dial::PaintDial(self);
        case WM_TIMER: return OnTimer(self, wParam);
        case WM_KEYDOWN: return OnKeyDown(self, wParam, lParam);
        // In a dialog the arrow keys would otherwise move the focus and never reach the dial.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return OnPointer(self, message, lParam);
        case CSLM_GETRANGE: return OnGetRange(self, wp, lp);
        case CSLM_SETRANGE: return OnSetRange(self, Signed16(wParam), Signed16(lParam));
        case CSLM_GETVALUE: return OnGetValue(self, wp);
        case CSLM_SETVALUE: return OnSetValue(self, Signed32(wParam));
        case CSLM_GETRADIUS: return OnGetRadius(self, wp);
        case CSLM_SETINCREMENTS: return OnSetIncrements(self, Signed32(wParam), Signed32(lParam));
        case CSLM_GETINCREMENTS: return OnGetIncrements(self, wp, lp);
        case CSLM_SETBITMAPS: return OnSetBitmaps(self, wp);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK CircularSliderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!UnpackRelayedMessage(window, message, wParam, lParam)) message = WM_NULL;
    Instance* self = CircularSliderOf(window);
    if (message == WM_CREATE)
        return self ? 0 : OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    ++self->activeCalls;
    const LRESULT result = Dispatch(self, message, wParam, lParam);
    if (--self->activeCalls == 0 && self->destroyed) std::free(self);
    return result;
}
