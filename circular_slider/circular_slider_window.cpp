// The "Tarn Circular Slider" window procedure: creation and destruction of the instance, the CSLM_
// messages, focus, enabling and title, the change funnel with its notifications, and the end of a
// press. Painting fills the background the owner asks for and brings the value into the range.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_instance.h"
#include "circular_slider/dial_model.h"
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

namespace {

using Instance = CircularSliderInstance;

// ---- instance ----

// A parent may destroy the dial while a notification is being handled; the instance stays readable
// until the outermost message returns.
bool StillAlive(const Instance* self) { return !self->destroyed; }

bool IsDisabled(const Instance* self) { return (self->model.style & WS_DISABLED) != 0; }

void Repaint(const Instance* self) { InvalidateRect(self->window, nullptr, FALSE); }

// Client outputs are 16-bit and need not be aligned.
void WriteWord(void* out, int32_t v) {
    const uint16_t word = static_cast<uint16_t>(v);
    std::memcpy(out, &word, sizeof word);
}

int32_t Signed32(WPARAM v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t Signed16(UINT_PTR v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// ---- notifications and the change funnel ----

void NotifyWithValue(const Instance* self, UINT code) {
    CircularSliderNotify block{self->window, static_cast<LONG>(self->model.value)};
    NotifyOwner(self->window, code, reinterpret_cast<LPARAM>(&block));
}

// A change marks the number as not shown; the pixels are left to the next paint.
void RedrawPointerAndNumber(Instance* self) { self->numberShown = 0; }

// Every path that changes the value comes through here; painting uses delta 0.
void ChangeDialValue(Instance* self, int32_t delta) {
    const dial::ValueChange change = dial::ChangeValue(self->model, delta);
    if (change.sendTracking) {
        NotifyWithValue(self, CSLN_TRACKING);
        if (!StillAlive(self)) return;
    }
    RedrawPointerAndNumber(self);
}

// Ends a press: by the button's release (which always reports the value) or by a cancel, capture
// lost or the dial disabled (which reports only when a press was in progress). The flags are cleared
// before the capture is released, so the capture change that release causes finds nothing to end.
void EndDialPress(Instance* self, bool isRelease) {
    const dial::PressEnd end = dial::EndPress(self->model);
    KillTimer(self->window, kDialRepeatTimer);
    if (GetCapture() == self->window) ReleaseCapture();
    if (!StillAlive(self)) return;
    if (end.releaseMinus) InvalidateRect(self->window, &self->minusRect, FALSE);
    if (end.releasePlus) InvalidateRect(self->window, &self->plusRect, FALSE);
    if (isRelease || end.wasPressed) NotifyWithValue(self, CSLN_VALUE);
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
    KillTimer(self->window, kDialRepeatTimer);
    if (GetCapture() == self->window) ReleaseCapture();
    return 0;
}

LRESULT OnSize(Instance* self) {
    Layout(self);
    return 0;
}

LRESULT OnSetFocus(Instance* self) {
    self->model.flags |= dial::kFocus;
    NotifyOwner(self->window, CSLN_SETFOCUS, reinterpret_cast<LPARAM>(self->window));
    return 0;
}

LRESULT OnKillFocus(Instance* self) {
    self->model.flags &= ~dial::kFocus;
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

// Fills the background the dial's owner asks for and pulls a stray value into the range.
LRESULT OnPaint(Instance* self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self->window, &ps);
    if (!dc) return 0;
    {
        tarn::gdi::SavedState saved(dc);
        RECT outer{};
        GetWindowRect(self->window, &outer);
        self->windowRect = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(self->window, CSLM_GETBACKGROUND, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(self->window)));
        if (brush) {
            FillRect(dc, &self->windowRect, brush);
            self->background = GetBkColor(dc);
        } else {
            FillRect(dc, &self->windowRect, GetSysColorBrush(COLOR_WINDOW));
            self->background = GetSysColor(COLOR_WINDOW);
        }
        ChangeDialValue(self, 0);
    }
    EndPaint(self->window, &ps);
    return 0;
}

// Mouse and timer input: a disabled dial only beeps.
LRESULT OnPointerOrTimer(Instance* self) {
    if (IsDisabled(self)) MessageBeep(0xFFFFFFFF);
    return 0;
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
        case WM_PAINT: return OnPaint(self);
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return OnPointerOrTimer(self);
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
