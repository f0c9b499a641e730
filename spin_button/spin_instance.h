// The spin button's instance data, where it lives in the window, and the few things the spin
// button window, its arrow window and its entry-field filter share.
#pragma once
#include <windows.h>

#include "frame/window_slots.h"
#include "spin_button/spin_model.h"
#include "tarnlib.h"

// The answer of the spin button to a left click: its parts go on with a click only when it comes
// back, so a client subclass of the spin button can veto clicks on them.
constexpr LRESULT SpinClickMarker = 0x53704E6B;

// Window extra bytes (two slots): the instance pointer in slot 1 (byte 4 on 32-bit Windows); slot 0
// is unused.
constexpr int kSpinInstanceOffset = tarn::WindowSlot(1);
constexpr int kEntryFieldId = 1;
constexpr UINT_PTR kArrowTimerId = 0xFF01;
constexpr UINT kArrowTimerDelay = 250;
constexpr UINT_PTR kKeyTimerId = 0xFF02;
constexpr UINT kKeyTimerDelay = 2000;

struct SpinButtonInstance {
    HINSTANCE module;
    HWND arrows;
    HWND entry;
    HWND master;
    HWND focused;  // the linked spin button whose entry field has the focus
    HBITMAP up;
    HBITMAP down;
    HBITMAP upDisabled;
    HBITMAP downDisabled;
    UINT spinAmount;
    DWORD entryStyle;
    tarn::spin::ValueModel model;  // flags, limits, value, strings, pad width, text limit
    UINT_PTR probeTimer;           // kept at full width so the probe can really be killed
    HFONT font;
    RECT entryRect;  // left, top, width, height (not right and bottom)
    COLORREF background;
    COLORREF text;
    HBRUSH entryBrush;
    // Messages of this spin button still running: a parent may destroy the spin button from a
    // notification, and the instance is freed when the outermost message returns, so no handler
    // reads freed memory.
    uint32_t activeCalls;
    bool destroyed;  // WM_DESTROY has run
};

// The instance in the spin button's own window long, as its window procedure reads it; null before
// WM_CREATE and after WM_DESTROY.
inline SpinButtonInstance* SpinButtonOf(HWND spinButton) {
    return reinterpret_cast<SpinButtonInstance*>(GetWindowLongPtrA(spinButton, kSpinInstanceOffset));
}

// The instance of a window handle that comes from elsewhere (the arrows' and the entry field's
// owner, a linked spin button): null before creation, after destruction and for a window that is
// not a live spin button of this library on this thread.
SpinButtonInstance* SpinInstanceOf(HWND spinButton);

// True when `candidate` is a live spin button of this thread whose master is `master`.
bool IsLinkedSpinButton(HWND master, HWND candidate);

// The entry field's keyboard filter and the system procedure it calls for default processing.
LRESULT CALLBACK SpinEntryFilterProc(HWND, UINT, WPARAM, LPARAM);
extern WNDPROC g_entryClassProc;

// The key-repeat timer of a fast-spinning spin button (held arrow and page keys).
void StartKeyTimer(HWND spinButton, SpinButtonInstance* self);
void StopKeyTimer(HWND spinButton, SpinButtonInstance* self);

// Every timer the spin button and its arrows ask for goes through here (a null window asks for a
// thread timer, as the probe does). Returns the timer's identifier, 0 when none was granted.
UINT_PTR RequestTimer(HWND window, UINT_PTR id, UINT delay);

// Stops the key-repeat timer without asking the user anything (the spin button is going away).
void DropKeyTimer(HWND spinButton, SpinButtonInstance* self);

// Notification to the spin button's parent: code in the high word, lParam the spin button.
void NotifySpinParent(HWND spinButton, UINT code);
