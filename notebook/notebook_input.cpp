// The notebook's navigation: keys in the notebook, the clicks of the notebook, its page and scroll
// buttons and its page window, the focus, the keyboard subclass of the top page's client window and
// the thread keyboard hook that bring Alt+Page Up, Alt+Page Down and Alt+Up from inside a page.
// Every send may come back with the notebook gone; it is looked up again before it is touched.
#include <windows.h>

#include "frame/relay.h"
#include "frame/window_procs.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;

namespace {

// The top page's client window carries the notebook window (not its record, which may be gone by
// the time the property is read) and the procedure it had before.
const char kNotebookProperty[] = "Tarn Notebook";
const char kNextProcProperty[] = "Tarn Notebook Next";

bool Alive(HWND window, const NotebookInstance* self) { return NotebookOf(window) == self && !self->destroyed; }

bool IsMajorTab(const NotebookPage* t) { return t && (t->flags & NBPS_MAJOR); }
bool IsMinorTab(const NotebookPage* t) { return t && (t->flags & NBPS_MINOR); }

// True when Left and Up go to the next tab: they always go towards the tab drawn left or above.
bool ArrowsReversed(const NotebookInstance* self) {
    const NotebookPage* cursor = self->pages.cursorTab;
    if (!cursor) return false;
    const int side = nb::TabSide(self->style, cursor->flags & (NBPS_MAJOR | NBPS_MINOR));
    const std::uint32_t corner = nb::CornerOf(self->style);
    if (corner == nb::kCornerTopLeft) return true;
    return (corner == nb::kCornerBottomLeft || corner == nb::kCornerTopRight) &&
           (side == nb::kSideRight || side == nb::kSideBottom);
}

// Dialog navigation skips hidden and disabled windows.
bool TakesFocus(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(w) && IsWindowEnabled(w); }

HWND WalkForTabStop(HWND from, HWND self, HWND focus, UINT direction, bool includeFrom) {
    for (HWND w = includeFrom ? from : GetWindow(from, direction); w; w = GetWindow(w, direction)) {
        if (w == self || w == focus) return w;
        if (TakesFocus(w)) return w;
    }
    return nullptr;
}

HWND FindTabStop(HWND window, UINT direction) {
    const HWND focus = GetFocus();
    HWND found = WalkForTabStop(window, window, focus, direction, false);
    if (!found) {
        HWND start = GetWindow(window, direction == GW_HWNDNEXT ? GW_HWNDFIRST : GW_HWNDLAST);
        if (start && start != window) found = WalkForTabStop(start, window, focus, direction, true);
    }
    return found == window ? nullptr : found;
}

void RedrawCursorAnchors(NotebookInstance* self) {
    const HWND window = self->window;
    if (self->pages.cursorMajor) DrawShownTab(self, self->pages.cursorMajor);
    if (Alive(window, self) && self->pages.cursorMinor) DrawShownTab(self, self->pages.cursorMinor);
}

// Every key action answers 1, also when it changed nothing.
LRESULT MoveCursorTo(NotebookInstance* self, NotebookPage* tab) {
    self->pages.cursorTab = tab;
    RedrawCursorAnchors(self);
    return 1;
}

LRESULT FocusTo(HWND window) {
    if (window) SetFocus(window);
    return 1;
}

// Tab moves between the two rows and out to the dialog's tab stops, Shift+Tab back, Ctrl+Tab out.
LRESULT TabKey(NotebookInstance* self, bool shift, bool ctrl) {
    nb::PageBook& book = self->pages;
    NotebookPage* const cursor = book.cursorTab;
    if (ctrl) return FocusTo(FindTabStop(self->window, GW_HWNDNEXT));
    if (shift) {
        if (IsMinorTab(cursor) && book.cursorMajor) return MoveCursorTo(self, book.cursorMajor);
        if (HWND prev = FindTabStop(self->window, GW_HWNDPREV)) return FocusTo(prev);
        if (IsMajorTab(cursor) && book.cursorMinor) return MoveCursorTo(self, book.cursorMinor);
        return 1;
    }
    if (IsMajorTab(cursor) && book.cursorMinor) return MoveCursorTo(self, book.cursorMinor);
    if (HWND next = FindTabStop(self->window, GW_HWNDNEXT)) return FocusTo(next);
    if (IsMinorTab(cursor) && book.cursorMajor) return MoveCursorTo(self, book.cursorMajor);
    return 1;
}

LRESULT Turn(NotebookInstance* self, NotebookPage* page, std::uint16_t direction) {
    TurnNotebook(self, page, direction);
    return 1;
}

LRESULT ArrowKey(NotebookInstance* self, bool towardsNext) {
    const nb::RowDamage damage = RowsOf(self).MoveTabCursor(towardsNext ? NBP_NEXT : NBP_PREV);
    SyncScrollButtons(self);
    RepaintRows(self, damage, false);
    return 1;
}

// Only letters and digits are mnemonics; the search starts after the top page and wraps.
NotebookPage* FindMnemonic(NotebookInstance* self, WPARAM key) {
    const bool letter = key >= 'A' && key <= 'Z', digit = key >= '0' && key <= '9';
    if (!letter && !digit) return nullptr;
    const auto wanted = static_cast<std::uint8_t>(key | 0x20);
    nb::PageBook& book = self->pages;
    NotebookPage* const top = nb::TopPage(book);
    NotebookPage* const start = top ? nb::FindTabPage(top->next, NBPS_MAJOR | NBPS_MINOR, true) : nullptr;
    for (NotebookPage* t = start; t; t = t->tab->nextTab)
        if (t->tab->mnemonic == wanted) return t;
    for (NotebookPage* t = book.firstTab; t && t != start; t = t->tab->nextTab)
        if (t->tab->mnemonic == wanted) return t;
    return nullptr;
}

LRESULT FocusTopPageWindow(NotebookInstance* self) {
    const NotebookPage* top = nb::TopPage(self->pages);
    HWND client = top ? reinterpret_cast<HWND>(top->clientWindow) : nullptr;
    if (client && IsWindow(client)) SetFocus(client);
    return 1;
}

// ---- the page buttons ----

DWORD PressedBit(HWND button) { return GetDlgCtrlID(button) == kNextPageButton ? kNextButtonDown : kPrevButtonDown; }

void RepaintButton(HWND button) {
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);
}

bool InsideClient(HWND window, LPARAM lParam) {
    RECT r;
    GetClientRect(window, &r);
    // Unsigned: a pointer left or above the button is far outside it.
    const int x = LOWORD(lParam), y = HIWORD(lParam);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void FocusNotebook(NotebookInstance* self) {
    const HWND window = self->window;
    self->stateBits |= kFocusingSelf;
    SetFocus(window);
    if (Alive(window, self)) self->stateBits &= ~kFocusingSelf;
}

LRESULT OnKeyDown(NotebookInstance* self, UINT message, WPARAM key, LPARAM lParam) {
    const bool alt = (lParam & 0x20000000) != 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const HWND window = self->window;
    auto notTaken = [&] { return DefWindowProcA(window, message, key, lParam); };
    if (alt + shift + ctrl > 1) return notTaken();
    if (alt && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) return notTaken();
    if ((ctrl || shift) && key != VK_TAB) return notTaken();
    if (!alt && key == VK_PRIOR && !IsWindowEnabled(self->pageButtons[0])) return notTaken();
    if (!alt && key == VK_NEXT && !IsWindowEnabled(self->pageButtons[1])) return notTaken();
    nb::PageBook& book = self->pages;
    switch (key) {
        case VK_TAB: return TabKey(self, shift, ctrl);
        case VK_RETURN:
        case VK_SPACE: return Turn(self, book.cursorTab, 0);
        case VK_PRIOR: return Turn(self, nullptr, NBP_PREV);
        case VK_NEXT: return Turn(self, nullptr, NBP_NEXT);
        case VK_END: return Turn(self, book.lastPage, 0);
        case VK_HOME: return Turn(self, book.firstPage, 0);
        case VK_LEFT:
        case VK_UP: return ArrowKey(self, ArrowsReversed(self));
        case VK_RIGHT: return ArrowKey(self, !ArrowsReversed(self));
        case VK_DOWN: return alt ? FocusTopPageWindow(self) : ArrowKey(self, !ArrowsReversed(self));
        default: break;
    }
    NotebookPage* found = FindMnemonic(self, key);
    return found ? Turn(self, found, 0) : notTaken();
}

LRESULT OnFocusChange(NotebookInstance* self) {
    const NotebookPage* cursor = self->pages.cursorTab;
    if (cursor && RowsOf(self).IsTabShown(cursor)) {
        DrawShownTab(self, cursor);
        return 0;
    }
    const RECT page = AsRECT(self->geometry.page);
    InvalidateRect(self->window, &page, FALSE);
    return 0;
}

// Tabbing in from the dialog puts the cursor on the current major tab; focus coming back from
// inside the page or from a click keeps it.
LRESULT OnSetFocus(NotebookInstance* self, HWND lost) {
    const bool fromSibling = lost && lost != self->window && GetParent(lost) == GetParent(self->window);
    if (!(self->stateBits & kFocusingSelf) && self->pages.cursorMajor && fromSibling)
        self->pages.cursorTab = self->pages.cursorMajor;
    return OnFocusChange(self);
}

LRESULT OnNotebookClick(NotebookInstance* self, LPARAM lParam) {
    const HWND window = self->window;
    FocusNotebook(self);
    if (!Alive(window, self)) return 0;
    RelayMouseToOwner(window, WM_LBUTTONDOWN);
    if (!Alive(window, self)) return 0;
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    if (NotebookPage* hit = RowsOf(self).HitTestTabs(x, y)) TurnNotebook(self, hit, 0);
    return 0;
}

LRESULT OnPageButtonMouse(NotebookInstance* self, HWND button, UINT message, LPARAM lParam) {
    const HWND window = self->window;
    const DWORD own = PressedBit(button);
    switch (message) {
        case WM_LBUTTONDOWN:
            FocusNotebook(self);
            if (!Alive(window, self)) return 0;
            if (IsWindowEnabled(button)) {
                SetCapture(button);
                self->stateBits |= own;
                RepaintButton(button);
            }
            break;
        case WM_MOUSEMOVE:
            if (GetCapture() != button) break;
            if (InsideClient(button, lParam)) {
                if (!(self->stateBits & (kPrevButtonDown | kNextButtonDown))) {
                    self->stateBits |= own;
                    RepaintButton(button);
                }
            } else if (self->stateBits & (kPrevButtonDown | kNextButtonDown)) {
                self->stateBits &= ~own;
                RepaintButton(button);
            }
            break;
        case WM_LBUTTONUP: {
            if (GetCapture() != button) break;
            // Read before the release: losing the capture clears the pressed bits.
            const bool pressed = self->stateBits & (kPrevButtonDown | kNextButtonDown);
            self->stateBits &= ~(kPrevButtonDown | kNextButtonDown);
            ReleaseCapture();
            if (!Alive(window, self)) return 0;
            if (pressed) {
                RepaintButton(button);
                TurnNotebook(self, nullptr, own == kNextButtonDown ? NBP_NEXT : NBP_PREV);
            }
            break;
        }
        default: break;
    }
    if (IsWindow(window)) RelayMouseToOwner(window, message);
    return 0;
}

// Another window took the capture (a message box, SetCapture elsewhere): the press ends unturned.
LRESULT OnPageButtonCaptureLost(NotebookInstance* self, HWND button) {
    const DWORD own = PressedBit(button);
    if (!(self->stateBits & own)) return 0;
    self->stateBits &= ~own;
    RepaintButton(button);
    return 0;
}

LRESULT OnScrollButtonClick(NotebookInstance* self, HWND button) {
    const HWND window = self->window;
    const nb::RowDamage damage = RowsOf(self).ScrollButtonClicked(GetDlgCtrlID(button));
    SyncScrollButtons(self);
    RepaintRows(self, damage, true);
    if (!Alive(window, self)) return 0;
    FocusNotebook(self);
    if (IsWindow(window)) RelayMouseToOwner(window, WM_LBUTTONDOWN);
    return 0;
}

LRESULT OnPageWindowClick(NotebookInstance* self) {
    const HWND window = self->window;
    FocusNotebook(self);
    if (IsWindow(window)) RelayMouseToOwner(window, WM_LBUTTONDOWN);
    return 0;
}

// ---- the keyboard subclass of the top page's client window ----

namespace {

// The notebook whose keyboard subclass this window carries, or null: a live notebook of this
// process whose subclassed window it is.
NotebookInstance* SubclassOwner(HWND window) {
    const auto notebook = static_cast<HWND>(GetPropA(window, kNotebookProperty));
    if (!notebook || !IsWindow(notebook)) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(notebook, &process);
    if (process != GetCurrentProcessId()) return nullptr;
    if (static_cast<ULONG_PTR>(GetClassLongPtrA(notebook, GCLP_WNDPROC)) !=
        reinterpret_cast<ULONG_PTR>(NotebookWindowProc))
        return nullptr;
    NotebookInstance* self = NotebookOf(notebook);
    return self && !self->destroyed && self->subclassedWindow == window ? self : nullptr;
}

LRESULT AltKeyFromPage(NotebookInstance* self, WPARAM key, LPARAM lParam) {
    const HWND window = self->window;
    if (key == VK_UP) {
        FocusNotebook(self);
        return 0;
    }
    const HWND focus = GetFocus();
    SendControlMessage(window, WM_KEYDOWN, key, lParam);
    if (Alive(window, self) && GetFocus() == focus) FocusNotebook(self);
    return 0;
}

bool IsPageAltKey(UINT message, WPARAM key, LPARAM lParam) {
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
    if (!(lParam & 0x20000000) || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
    return key == VK_PRIOR || key == VK_NEXT || key == VK_UP;
}

}  // namespace

LRESULT CALLBACK PageSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto next = reinterpret_cast<WNDPROC>(GetPropA(window, kNextProcProperty));
    NotebookInstance* self = SubclassOwner(window);
    if (message == WM_NCDESTROY) {
        if (self) {
            self->subclassedWindow = nullptr;
            self->subclassedProc = nullptr;
        }
        RemovePropA(window, kNotebookProperty);
        RemovePropA(window, kNextProcProperty);
        if (next) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
    } else if (self && IsPageAltKey(message, wParam, lParam)) {
        return AltKeyFromPage(self, wParam, lParam);
    }
    return next ? CallWindowProcA(next, window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

// A window that still carries a pass-through of ours from an earlier subclass keeps it; the
// notebook then only names itself on it.
void SubclassPageWindow(NotebookInstance* self, HWND window) {
    WNDPROC next = reinterpret_cast<WNDPROC>(GetPropA(window, kNextProcProperty));
    if (!next) {
        next = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageSubclassProc)));
        if (!next) return;
        SetPropA(window, kNextProcProperty, reinterpret_cast<HANDLE>(next));
    }
    self->subclassedWindow = window;
    self->subclassedProc = next;
    SetPropA(window, kNotebookProperty, self->window);
}

// The saved procedure goes back only while ours is still the window's; a client that subclassed the
// window after us keeps its subclass, and ours stays in its chain as a pass-through.
void UnsubclassPageWindow(NotebookInstance* self) {
    const HWND window = self->subclassedWindow;
    self->subclassedWindow = nullptr;
    self->subclassedProc = nullptr;
    if (!window || !IsWindow(window)) return;
    RemovePropA(window, kNotebookProperty);
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != PageSubclassProc) return;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(window, kNextProcProperty)));
    RemovePropA(window, kNextProcProperty);
}

// Alt+Page Up, Alt+Page Down and Alt+Up anywhere inside a top page's client window go to the
// nearest subclassed ancestor of the focus and are consumed; every other key goes on.
LRESULT CALLBACK NotebookKeyboardHook(int code, WPARAM key, LPARAM lParam) {
    const bool down = !(lParam & 0x80000000);
    const bool altOnly = (lParam & 0x20000000) && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
    if (code >= 0 && down && altOnly && (key == VK_PRIOR || key == VK_NEXT || key == VK_UP)) {
        const HWND desktop = GetDesktopWindow();
        HWND focus = GetFocus();
        for (HWND w = focus ? GetParent(focus) : nullptr; w && w != desktop; w = GetParent(w)) {
            if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC)) != PageSubclassProc) continue;
            SendControlMessage(w, WM_KEYDOWN, key, lParam);
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, key, lParam);
}
