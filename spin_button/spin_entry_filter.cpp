// The keyboard filter in front of the spin button's entry field: which keys and characters reach
// the system's edit control under each style, Tab and Enter handed to the dialog or the parent,
// spinning with the arrow and page keys, and the click veto of the spin button.
#include "frame/notify.h"
#include "frame/relay.h"
#include "spin_button/spin_instance.h"

using namespace tarn::spin;

namespace {

constexpr LRESULT kEntryDialogCode = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_HASSETSEL | DLGC_WANTCHARS;
static_assert(kEntryDialogCode == 0x8B);

LRESULT Default(HWND entry, UINT m, WPARAM wp, LPARAM lp) {
    return CallWindowProcA(g_entryClassProc, entry, m, wp, lp);
}

// A refused key or character.
LRESULT Refuse() {
    MessageBeep(0);
    return 1;
}

LRESULT Forward(HWND spin, UINT m, WPARAM wp, LPARAM lp) {
    SendControlMessage(GetParent(spin), m, wp, lp);
    return 1;
}

// ---- key spinning ----

void KeySpin(HWND spin, bool up) {
    SpinButtonInstance* self = SpinInstanceOf(spin);
    if (!(self->model.flags & kFlagNoSpin))
        SendControlMessage(spin, up ? SPNM_SPINUP : SPNM_SPINDOWN, self->spinAmount, 0);
    if (!SpinInstanceOf(spin)) return;
    NotifySpinParent(spin, up ? SPNN_UP : SPNN_DOWN);
    if ((self = SpinInstanceOf(spin)) != nullptr) StartKeyTimer(spin, self);
}

void KeySpinEnd(HWND spin) {
    NotifySpinParent(spin, SPNN_ENDSPIN);
    if (SpinInstanceOf(spin)) StopKeyTimer(spin, SpinInstanceOf(spin));
}

// ---- messages ----

LRESULT OnKeyDown(HWND entry, HWND spin, SpinButtonInstance* self, WPARAM key, LPARAM lp) {
    const uint32_t style = self->model.style;
    switch (key) {
        case VK_TAB:
            if (!IsDialogWindow(GetParent(spin))) return Forward(spin, WM_KEYDOWN, key, lp);
            SetFocus(GetNextDlgTabItem(GetParent(spin), spin, GetKeyState(VK_SHIFT) < 0));
            return 1;
        case VK_RETURN: return Forward(spin, WM_KEYDOWN, key, lp);
        case VK_SPACE: return (style & kStyleNumeric) ? Refuse() : Default(entry, WM_KEYDOWN, key, lp);
        case VK_DELETE: return (style & kStyleReadOnly) ? Refuse() : Default(entry, WM_KEYDOWN, key, lp);
        case VK_UP:
        case VK_PRIOR: KeySpin(spin, true); return 1;
        case VK_DOWN:
        case VK_NEXT: KeySpin(spin, false); return 1;
        default: return Default(entry, WM_KEYDOWN, key, lp);
    }
}

LRESULT OnKeyUp(HWND entry, HWND spin, SpinButtonInstance* self, WPARAM key, LPARAM lp) {
    self->model.flags &= ~kFlagTyping;
    switch (key) {
        case VK_SPACE:
            if (self->model.style & kStyleNumeric) return 1;
            return Default(entry, WM_KEYUP, key, lp);
        case VK_UP:
        case VK_PRIOR:
        case VK_DOWN:
        case VK_NEXT: KeySpinEnd(spin); return 1;
        default: return Default(entry, WM_KEYUP, key, lp);
    }
}

// Digits, and a minus sign only at the start of the field when negative values (or items) exist.
// Nothing may be typed in front of a minus sign. These rules look at the character and the
// selection alone; refusals beep.
LRESULT OnNumericChar(HWND entry, SpinButtonInstance* self, char c, WPARAM wp, LPARAM lp) {
    if (c == '\r') return 1;
    if (c == '\b' || c == '+') return Default(entry, WM_CHAR, wp, lp);
    if (c == '.') {
        self->model.flags |= kFlagTyping;
        return Default(entry, WM_CHAR, wp, lp);
    }
    const DWORD selection = static_cast<DWORD>(SendControlMessage(entry, EM_GETSEL, 0, 0));
    const UINT start = LOWORD(selection), end = HIWORD(selection);
    if (start == 0) {
        char first[2] = {0};
        GetWindowTextA(entry, first, sizeof first);
        if (first[0] != '\0') {
            if (end != 0) self->model.flags |= kFlagTyping;
            if (first[0] == '-' && end == 0) return Refuse();
        }
        if (c == '-' && (self->model.ArrayMode() || self->model.lower < 0))
            return Default(entry, WM_CHAR, wp, lp);
    }
    if (c >= '0' && c <= '9') return Default(entry, WM_CHAR, wp, lp);
    return Refuse();
}

LRESULT OnChar(HWND entry, HWND spin, SpinButtonInstance* self, WPARAM wp, LPARAM lp) {
    const char c = static_cast<char>(wp);
    const uint32_t style = self->model.style;
    if (c == '\t') {
        if (!IsDialogWindow(GetParent(spin))) Forward(spin, WM_CHAR, wp, lp);
        return 1;
    }
    if (style & kStyleReadOnly) {
        if (c == '\r') return 1;
        if (c == '+') return Default(entry, WM_CHAR, wp, lp);
        return Refuse();
    }
    if (style & kStyleNumeric) return OnNumericChar(entry, self, c, wp, lp);
    return Default(entry, WM_CHAR, wp, lp);
}

// The spin button may veto a click on its entry field.
LRESULT OnClick(HWND entry, HWND spin, UINT m, WPARAM wp, LPARAM lp) {
    POINT p = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    MapWindowPoints(entry, spin, &p, 1);
    if (SendControlMessage(spin, m, wp, MAKELPARAM(p.x, p.y)) != SpinClickMarker) return 1;
    return Default(entry, m, wp, lp);
}

}  // namespace

LRESULT CALLBACK SpinEntryFilterProc(HWND entry, UINT m, WPARAM wp, LPARAM lp) {
    if (!UnpackRelayedMessage(entry, m, wp, lp)) m = WM_NULL;
    const HWND spin = GetParent(entry);
    SpinButtonInstance* self = SpinInstanceOf(spin);
    if (!self || self->entry != entry) return Default(entry, m, wp, lp);
    self->model.style = static_cast<uint32_t>(GetWindowLongPtrA(spin, GWL_STYLE));
    switch (m) {
        case WM_GETDLGCODE: return kEntryDialogCode;
        case WM_KEYDOWN: return OnKeyDown(entry, spin, self, wp, lp);
        case WM_KEYUP: return OnKeyUp(entry, spin, self, wp, lp);
        case WM_CHAR: return OnChar(entry, spin, self, wp, lp);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnClick(entry, spin, m, wp, lp);
        default: return Default(entry, m, wp, lp);
    }
}
