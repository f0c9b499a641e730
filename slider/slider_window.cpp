// The "Tarn Slider" window procedure: creation and destruction of the instance, the slider's
// private messages and the standard messages of its model. Layout and value arithmetic live in the
// core (slider_model, slider_marks); this file reads the window into the core's state, applies the
// core's answers to the window (style, redraws) and sends the notifications.
#include <cstdlib>
#include <cstring>

#include "frame/checks.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "slider/slider_input.h"
#include "slider/slider_instance.h"
#include "slider/slider_paint.h"
#include "slider/slider_shared.h"
#include "tarnlib.h"

namespace tarn::slider {

static_assert(SLDS_VERTICAL == kVertical && SLDS_BOTTOMLEFT == kBottomLeft &&
              SLDS_TOPRIGHT == kTopRight && SLDS_SNAP == kSnap &&
              SLDS_BUTTONSBOTTOMLEFT == kButtonsBottomLeft &&
              SLDS_BUTTONSTOPRIGHT == kButtonsTopRight && SLDS_OWNERDRAW == kOwnerDraw &&
              SLDS_READONLY == kReadOnly && SLDS_RIBBON == kRibbon &&
              SLDS_HOMETOPRIGHT == kHomeTopRight && SLDS_SCALE2PRIMARY == kScale2Primary);
static_assert(SLDF_DRAGGING == kDragging && SLDF_ATLOWEND == kAtLowEnd &&
              SLDF_ATHIGHEND == kAtHighEnd && SLDF_AUTOSPACING1 == kAutoSpacing1 &&
              SLDF_AUTOSPACING2 == kAutoSpacing2 && SLDF_FOCUSREDRAW == kFocusRedraw &&
              SLDF_SHAFTPLACED == kShaftPlaced && SLDF_SCALE2LAYOUT == kScale2Layout);
static_assert(SLDA_SHAFTSIZE == kShaftSize && SLDA_SHAFTPOS == kShaftPos &&
              SLDA_ARMSIZE == kArmSize && SLDA_ARMPOS == kArmPos && SLDA_SCALES == kScales &&
              SLDP_PIXELS == kPixels && SLDP_INCREMENT == kIncrement && SLDQ_COUNT == kCount &&
              SLDQ_SPACING == kSpacing);
static_assert(sizeof(SliderControlData) == sizeof(ControlData));

namespace {

// ---- reading the window and applying the core's answers ----

void SyncFromWindow(HWND window, SliderState& s) {
    s.style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    RECT client{};
    GetClientRect(window, &client);
    s.clientWidth = client.right;
    s.clientHeight = client.bottom;
}

// The core may clear the button bits; the window's style follows.
void WriteStyleBack(HWND window, const SliderState& s) {
    if (static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)) != s.style)
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(s.style));
}

void Repaint(HWND window, bool erase) { InvalidateRect(window, nullptr, erase ? TRUE : FALSE); }

// A client block is read field by field: its size first, the rest only when the size says it is
// there.
const ControlData* ReadControlData(const void* client, ControlData& copy) {
    if (!client) return nullptr;
    std::memcpy(&copy.size, client, sizeof copy.size);
    if (copy.size != kControlDataSize) return nullptr;
    std::memcpy(&copy, client, sizeof copy);
    return &copy;
}

COLORREF DefaultColor(WORD selector) {
    return GetSysColor(selector == SLDC_FOREGROUND ? COLOR_WINDOWTEXT : COLOR_WINDOW);
}

bool IsColorSelector(WORD selector) {
    return selector == SLDC_FOREGROUND || selector == SLDC_BACKGROUND;
}

// ---- creation and destruction ----

void FreeInstance(SliderInstance* self) {
    FreeMarks(self->marks);
    if (self->armImage) DeleteObject(self->armImage);
    std::free(self);
}

void FinishDestroy(SliderInstance* self) {
    FreeInstance(self);
    ReleaseShared();
}

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) {
    SetWindowLongPtrA(window, kGraphicsObjectOffset, 0);
    if (!AcquireShared()) return -1;
    auto* self = static_cast<SliderInstance*>(std::calloc(1, sizeof(SliderInstance)));
    if (!self) {
        ReleaseShared();
        return -1;
    }
    SetWindowLongPtrA(window, kInstanceOffset, reinterpret_cast<LONG_PTR>(self));
    self->background = GetSysColor(COLOR_WINDOW);
    self->foreground = GetSysColor(COLOR_WINDOWTEXT);
    SliderState& s = self->state;
    s.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    s.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    SyncFromWindow(window, s);
    ControlData copy;
    if (!ApplyControlData(s, ReadControlData(create->lpCreateParams, copy))) {
        // Only a slider that keeps its instance holds a share: the destruction that follows a
        // failed creation finds no instance and releases nothing.
        SetWindowLongPtrA(window, kInstanceOffset, 0);
        FreeInstance(self);
        ReleaseShared();
        return -1;
    }
    WriteStyleBack(window, s);
    // The arm's owner-draw request may destroy the window: the instance goes when it returns.
    ++self->activeCalls;
    RebuildArmImage(window, *self);
    if (--self->activeCalls == 0 && self->destroyed) {
        FinishDestroy(self);
        return -1;
    }
    return 0;
}

// The window long is cleared first, so nothing reached from here on finds the instance; the
// instance itself, its marks and its share of the drawing resources go once no message of this
// slider is running (a notification or an owner-draw request may have destroyed it).
LRESULT OnDestroy(HWND window, SliderInstance* self, WPARAM wp, LPARAM lp) {
    AbandonMouseMode(window, self);
    SetWindowLongPtrA(window, kInstanceOffset, 0);
    self->destroyed = true;
    if (const LONG_PTR object = GetWindowLongPtrA(window, kGraphicsObjectOffset)) {
        DeleteObject(reinterpret_cast<HGDIOBJ>(object));
        SetWindowLongPtrA(window, kGraphicsObjectOffset, 0);
    }
    return DefWindowProcA(window, WM_DESTROY, wp, lp);
}

// ---- standard messages ----

LRESULT OnSize(HWND window, SliderInstance* self, WPARAM wp, LPARAM lp) {
    const ControlData current = CurrentControlData(self->state);
    if (ApplyControlData(self->state, &current)) {
        WriteStyleBack(window, self->state);
        RebuildArmImage(window, *self);
    }
    return DefWindowProcA(window, WM_SIZE, wp, lp);
}

LRESULT OnSetFont(HWND window, SliderInstance* self, WPARAM wp, LPARAM lp) {
    self->font = reinterpret_cast<HFONT>(wp);
    if (lp) Repaint(window, true);
    return DefWindowProcA(window, WM_SETFONT, wp, lp);
}

LRESULT OnSysColorChange(HWND window, SliderInstance* self, WPARAM wp, LPARAM lp) {
    self->foreground = DefaultColor(SLDC_FOREGROUND);
    self->background = DefaultColor(SLDC_BACKGROUND);
    return DefWindowProcA(window, WM_SYSCOLORCHANGE, wp, lp);
}

// The focus flag, the owner's notification, then the arm and shaft outline that show the focus.
LRESULT OnFocusChange(HWND window, SliderInstance* self, UINT message, WPARAM wp, LPARAM lp) {
    const bool gained = message == WM_SETFOCUS;
    if (gained)
        self->state.flags |= kFocus;
    else
        self->state.flags &= ~kFocus;
    NotifyOwner(window, gained ? SLDN_SETFOCUS : SLDN_KILLFOCUS, reinterpret_cast<LPARAM>(window));
    if (!self->destroyed) {
        self->state.flags |= kFocusRedraw;
        RebuildArmImage(window, *self);
        const Rect shaft = ShaftRect(self->state);
        const RECT area = {shaft.left, shaft.top, shaft.right, shaft.bottom};
        InvalidateRect(window, &area, FALSE);
        UpdateWindow(window);
    }
    return DefWindowProcA(window, message, wp, lp);
}

// Watched style bits changed since they were last applied. A slider made read-only ends its
// mouse mode as a release would.
void OnStyleChange(HWND window, SliderInstance* self) {
    if ((self->state.style & kReadOnly) && !(self->state.appliedStyle & kReadOnly)) {
        EndMouseMode(window, self);
        if (self->destroyed) return;
    }
    const StyleChange change = ApplyStyleChange(self->state);
    if (change.relaid) RebuildArmImage(window, *self);
    if (!self->destroyed) FinishArmMove(window, *self, change.snap);
}

LRESULT OnTimer(HWND w, SliderInstance* self, WPARAM id, LPARAM lp) {
    OnRepeatTimer(w, self, id);
    return DefWindowProcA(w, WM_TIMER, id, lp);
}

// The capture went to another window (or nowhere): a running mode ends as a release would.
LRESULT OnCaptureChanged(HWND w, SliderInstance* self, WPARAM wp, LPARAM lp) {
    if (reinterpret_cast<HWND>(lp) == w) return DefWindowProcA(w, WM_CAPTURECHANGED, wp, lp);
    self->capturing = false;
    EndMouseMode(w, self);
    return DefWindowProcA(w, WM_CAPTURECHANGED, wp, lp);
}

LRESULT OnCancelMode(HWND w, SliderInstance* self, WPARAM wp, LPARAM lp) {
    EndMouseMode(w, self);
    if (self->destroyed) return 0;
    return DefWindowProcA(w, WM_CANCELMODE, wp, lp);
}

// ---- slider messages ----

LRESULT OnAddDetent(HWND window, SliderInstance* self, WORD position) {
    SliderDetent* detent = AddDetent(self->state, self->marks, position);
    if (!detent) return 0;
    Repaint(window, false);
    return static_cast<LRESULT>(reinterpret_cast<uintptr_t>(detent));
}

LRESULT OnRemoveDetent(HWND window, SliderInstance* self, WPARAM id) {
    if (!RemoveDetent(self->marks, static_cast<uintptr_t>(id))) return 0;
    Repaint(window, false);
    return 1;
}

// Results of the set messages repaint the ticks and texts when they succeed.
LRESULT RepaintIfDone(HWND window, uint32_t result) {
    if (result == 1) Repaint(window, false);
    return static_cast<LRESULT>(result);
}

LRESULT OnSetInfo(HWND window, SliderInstance* self, WORD attribute, WORD mode, LPARAM value) {
    ControlData copy;
    const ControlData* block =
        attribute == kScales && !(self->state.flags & kDragging)
            ? ReadControlData(reinterpret_cast<const void*>(value), copy)
            : nullptr;
    const SetInfoResult r =
        SetInfo(self->state, attribute, mode, static_cast<uint32_t>(value), block);
    if (r.relaid) {
        WriteStyleBack(window, self->state);
        RebuildArmImage(window, *self);
        Repaint(window, false);
    }
    if (r.shaftPlaced) Repaint(window, true);
    FinishArmMove(window, *self, r.move);
    return static_cast<LRESULT>(static_cast<int32_t>(r.result));
}

LRESULT OnSetColor(HWND window, SliderInstance* self, WORD selector, COLORREF color) {
    if (!IsColorSelector(selector)) return 0;
    (selector == SLDC_FOREGROUND ? self->foreground : self->background) = color;
    Repaint(window, false);
    return 1;
}

LRESULT OnGetColor(SliderInstance* self, WORD selector) {
    if (!IsColorSelector(selector)) return 0;
    return selector == SLDC_FOREGROUND ? self->foreground : self->background;
}

LRESULT OnResetColor(HWND window, SliderInstance* self, WORD selector) {
    if (!IsColorSelector(selector)) return 0;
    return OnSetColor(window, self, selector, DefaultColor(selector));
}

LRESULT AsResult(uint32_t value) { return static_cast<LRESULT>(static_cast<int32_t>(value)); }

LRESULT Dispatch(HWND w, SliderInstance* self, UINT m, WPARAM wp, LPARAM lp) {
    const WORD low = LOWORD(wp), high = HIWORD(wp);
    SliderState& s = self->state;
    switch (m) {
        case WM_DESTROY: return OnDestroy(w, self, wp, lp);
        case WM_SIZE: return OnSize(w, self, wp, lp);
        case WM_PAINT: PaintSlider(w, *self); return 0;
        case WM_SETFONT: return OnSetFont(w, self, wp, lp);
        case WM_GETFONT: return reinterpret_cast<LRESULT>(self->font);
        case WM_SYSCOLORCHANGE: return OnSysColorChange(w, self, wp, lp);
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange(w, self, m, wp, lp);
        case WM_ENABLE: Repaint(w, false); return DefWindowProcA(w, m, wp, lp);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnButtonDown(w, self, LOWORD(lp), HIWORD(lp), true);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: return OnButtonDown(w, self, LOWORD(lp), HIWORD(lp), false);
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: return OnButtonUp(w, self);
        case WM_MOUSEMOVE: return OnMouseMove(w, self, LOWORD(lp), HIWORD(lp));
        case WM_TIMER: return OnTimer(w, self, wp, lp);
        case WM_KEYDOWN: return OnKeyDown(w, self, wp, lp);
        case WM_CAPTURECHANGED: return OnCaptureChanged(w, self, wp, lp);
        case WM_CANCELMODE: return OnCancelMode(w, self, wp, lp);
        case SLDM_ADDDETENT: return OnAddDetent(w, self, low);
        case SLDM_GETDETENTPOS: return AsResult(DetentInfo(self->marks, wp));
        case SLDM_GETSCALETEXT:
            return AsResult(GetScaleText(s, self->marks, low, high, reinterpret_cast<char*>(lp)));
        case SLDM_GETINFO: return AsResult(GetInfo(s, low, high));
        case SLDM_GETTICKPOS: return AsResult(PackedTickPoint(s, low));
        case SLDM_GETTICKSIZE: return AsResult(GetTickSize(s, self->marks, low));
        case SLDM_REMOVEDETENT: return OnRemoveDetent(w, self, wp);
        case SLDM_SETSCALETEXT:
            return RepaintIfDone(
                w, SetScaleText(s, self->marks, low, reinterpret_cast<const char*>(lp)));
        case SLDM_SETINFO: return OnSetInfo(w, self, low, high, lp);
        case SLDM_SETTICKSIZE: return RepaintIfDone(w, SetTickSize(s, self->marks, low, high));
        case SLDM_SETCOLOR: return OnSetColor(w, self, low, static_cast<COLORREF>(lp));
        case SLDM_GETCOLOR: return OnGetColor(self, low);
        case SLDM_RESETCOLOR: return OnResetColor(w, self, low);
        default: return DefWindowProcA(w, m, wp, lp);
    }
}

// Watched style bits are applied before the message, whatever it is; their snap may notify. A
// primary scale switched by the style shortens the range at once: the arm is brought within it
// (and reported) before the message sees it.
LRESULT Handle(HWND w, SliderInstance* self, UINT m, WPARAM wp, LPARAM lp) {
    SyncFromWindow(w, self->state);
    if (StyleChangePending(self->state)) {
        OnStyleChange(w, self);
        if (self->destroyed) return DefWindowProcA(w, m, wp, lp);
        SyncFromWindow(w, self->state);
    }
    if (m != WM_DESTROY && ArmBeyondRange(self->state)) {
        FinishArmMove(w, *self, LimitArmToRange(self->state));
        if (self->destroyed) return DefWindowProcA(w, m, wp, lp);
    }
    return Dispatch(w, self, m, wp, lp);
}

// The checked build stops at the first message that leaves the slider broken.
void CheckInstance(const SliderInstance* self, UINT message) {
    if (!tarn::kCheckedBuild || self->destroyed) return;
    const char* broken = CheckSlider(self->state, self->marks);
    tarn::CheckStructure(!broken, broken ? broken : "slider", message);
}

}  // namespace

}  // namespace tarn::slider

LRESULT CALLBACK SliderWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    using namespace tarn::slider;
    if (!UnpackRelayedMessage(w, m, wp, lp)) {
        m = WM_NULL;
        wp = 0;
        lp = 0;
    }
    SliderInstance* self = SliderOf(w);
    // A WM_CREATE sent by hand, to a slider that has its instance or without a creation
    // structure, changes nothing.
    if (m == WM_CREATE)
        return self || !lp ? 0 : OnCreate(w, reinterpret_cast<const CREATESTRUCTA*>(lp));
    if (!self) return DefWindowProcA(w, m, wp, lp);
    ++self->activeCalls;
    CheckInstance(self, m);
    const LRESULT result = Handle(w, self, m, wp, lp);
    CheckInstance(self, m);
    if (--self->activeCalls == 0 && self->destroyed) FinishDestroy(self);
    return result;
}
