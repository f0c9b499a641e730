// The window procedures of the detail halves: the rows windows and the column-title windows. Each
// paints what the detail layout placed, and hands the mouse to the container with marks that say
// which half it came from. A window of these classes outside a container answers as the default
// procedure does.
#include <cstring>
#include <cstdio>

#include "container/detail_view.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "tarnlib.h"

namespace cs = tarn::container;

namespace {

// In a dialog, this answer keeps arrow keys and typed characters from being used to move between
// controls.
constexpr LRESULT kRowsDialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;

// The container that owns `window` as one of its detail windows, or 0.
ContainerInstance* OwnerOf(HWND window) {
    const HWND parent = GetParent(window);
    char name[64] = {};
    if (!parent || !GetClassNameA(parent, name, sizeof name) || std::strcmp(name, TARN_CONTAINER_CLASS) != 0)
        return nullptr;
    ContainerInstance* self = ContainerOf(parent);
    if (!self || self->destroyed) return nullptr;
    const ContainerChildren& c = self->children;
    // Being a child of the container is not enough: until the container has stored the window's
    // handle in children, its messages take the default path in RunHalfMessage.
    const bool ours = window == c.leftDetail || window == c.rightDetail || window == c.leftColumnTitles ||
                      window == c.rightColumnTitles;
    return ours ? self : nullptr;
}

// Both mouse bits are cleared before one is set, so just one half holds the mouse. kLeftHalfActive
// set means the left half is active, clear the right; without setActive it keeps its value.
void MarkHalf(ContainerInstance* self, bool right, bool setActive) {
    uint32_t& input = self->view.inputFlags;
    input = (input & ~(cs::kMouseInLeftHalf | cs::kMouseInRightHalf)) |
            (right ? cs::kMouseInRightHalf : cs::kMouseInLeftHalf);
    if (!setActive) return;
    if (right) input &= ~cs::kLeftHalfActive;
    else input |= cs::kLeftHalfActive;
}

// SendMessageA returns after the container has handled the message, so marks must be set before
// this call. lParam goes on unchanged: mouse coordinates stay relative to the half's window.
LRESULT Forward(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(self->window, message, wParam, lParam);
}

LRESULT PaintHalf(ContainerInstance* self, HWND window, bool right, bool titles) {
    constexpr uint32_t laidOut = cs::kLayoutValid | cs::kDetailWindowsPlaced | cs::kScrollRangesValid;
    // One missing flag of the three is enough to lay out again. This comes before BeginPaint, so
    // that whatever the layout invalidates in this window is still part of this paint.
    if ((self->view.stateFlags & laidOut) != laidOut) RunDetailLayout(self);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return 0;
    // A minimized container draws nothing, yet BeginPaint has already validated the update region;
    // without that call WM_PAINT would keep coming back.
    if (!IsIconic(self->window) && !IsRectEmpty(&ps.rcPaint)) {
        const DetailHalf half = DetailHalfOf(self, right);
        if (titles) PaintColumnTitles(self, half, dc, ps.rcPaint);
        else PaintDetailRows(self, half, dc, ps.rcPaint);
    }
    // The window may have been destroyed while its contents were painted.
    if (IsWindow(window)) EndPaint(window, &ps);
    return 0;
}

LRESULT RowsMessage(ContainerInstance* self, HWND window, bool right, UINT message, WPARAM wParam, LPARAM lParam) {
    uint32_t& state = self->view.stateFlags;
    switch (message) {
        case WM_PAINT: return PaintHalf(self, window, right, false);
        // Claims the background as erased, which avoids a flash of background before
        // PaintDetailRows draws.
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return kRowsDialogCode;
        case WM_LBUTTONDOWN:
            SetFocus(self->window);
            state |= cs::kDetailButtonDown;
            // A left press makes the left half active at once; for the right half !right is false,
            // so kLeftHalfActive is still unchanged when the container gets the message.
            MarkHalf(self, right, !right);
            return Forward(self, message, wParam, lParam);
        case WM_LBUTTONUP:
            state &= ~cs::kDetailButtonDown;
            return Forward(self, message, wParam, lParam);
        case WM_MOUSEMOVE:
        case WM_RBUTTONUP: return Forward(self, message, wParam, lParam);
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            MarkHalf(self, right, false);
            return Forward(self, message, wParam, lParam);
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            SetFocus(self->window);
            MarkHalf(self, right, true);
            // This message does not reach the container, so the mouse bit MarkHalf has just set is
            // taken back; what remains is the change of the active half.
            self->view.inputFlags &= ~(cs::kMouseInLeftHalf | cs::kMouseInRightHalf);
            return DefWindowProcA(window, message, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// CTN_ENTER for a double click on a title: the container, no record, 0.
struct EnterBlock {
    HWND window;
    void* record;
    uint32_t reserved;
};

LRESULT TitleButtonDown(ContainerInstance* self, bool right) {
    SetFocus(self->window);
    MarkHalf(self, right, true);
    self->view.inputFlags &= ~(cs::kMouseInLeftHalf | cs::kMouseInRightHalf);
    // Read after SetFocus, so an edit that the focus change has already ended is not ended again
    // here. With Alt down (a negative GetKeyState) the edit is cancelled, otherwise committed.
    if (self->view.stateFlags & cs::kEditActive) {
        if (GetKeyState(VK_MENU) < 0) {
            CancelEdit(self);
            return 1;
        }
        CommitEdit(self);
    }
    return 0;
}

LRESULT TitlesMessage(ContainerInstance* self, HWND window, bool right, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: return PaintHalf(self, window, right, true);
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE: return Forward(self, message, wParam, lParam);
        case WM_LBUTTONDOWN: return TitleButtonDown(self, right);
        case WM_LBUTTONDBLCLK: {
            // The block lives on the stack, so the receiver may use the pointer only until
            // NotifyOwner returns.
            EnterBlock block{self->window, nullptr, 0};
            NotifyOwner(self->window, CTN_ENTER, reinterpret_cast<LPARAM>(&block));
            return 0;
        }
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            SetFocus(self->window);
            MarkHalf(self, right, true);
            self->view.inputFlags &= ~(cs::kMouseInLeftHalf | cs::kMouseInRightHalf);
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

using HalfMessage = LRESULT (*)(ContainerInstance*, HWND, bool, UINT, WPARAM, LPARAM);

// Runs a half's message as one of the container's, so that the container outlives it.
LRESULT RunHalfMessage(HalfMessage handle, bool right, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!UnpackRelayedMessage(window, message, wParam, lParam)) return 0;
    ContainerInstance* self = OwnerOf(window);
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // The handlers use self after SetFocus and SendMessageA, which can run code that destroys the
    // container; the count covers that span. The result is saved first because self must not be
    // used after EndChildCall.
    ++self->activeCalls;
    const LRESULT result = handle(self, window, right, message, wParam, lParam);
    EndChildCall(self);
    return result;
}

}  // namespace

LRESULT CALLBACK ContainerLeftDetailWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return RunHalfMessage(RowsMessage, false, w, m, wp, lp);
}
LRESULT CALLBACK ContainerRightDetailWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return RunHalfMessage(RowsMessage, true, w, m, wp, lp);
}
LRESULT CALLBACK ContainerLeftColumnTitleWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return RunHalfMessage(TitlesMessage, false, w, m, wp, lp);
}
LRESULT CALLBACK ContainerRightColumnTitleWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return RunHalfMessage(TitlesMessage, true, w, m, wp, lp);
}
