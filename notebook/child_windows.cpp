// The notebook's three internal child classes: "Tarn Notebook Page" (the holder of the client page
// windows), "Tarn Notebook Page Button" (previous and next page) and "Tarn Notebook Scroll Tab" (the
// tab rows' scroll buttons), and the thread keyboard hook. A child whose parent is not a notebook
// gets default processing.
#include <windows.h>

#include "frame/gdi_objects.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;

namespace {

LRESULT OnPagePaint(NotebookInstance* self, HWND window) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(window, &ps)) tarn::gdi::FillSolid(dc, ps.rcPaint, self->colors[NBC_PAGE]);
    EndPaint(window, &ps);
    return 0;
}

// A control notification from a client page window reaches the window the page came from.
LRESULT OnPageCommand(NotebookInstance* self, HWND window, WPARAM wParam, LPARAM lParam) {
    const auto sender = static_cast<nb::WindowRef>(lParam);
    const NotebookPage* top = nb::TopPage(self->pages);
    const NotebookPage* from = top && top->clientWindow == sender ? top : nullptr;
    for (const NotebookPage* p = self->pages.firstPage; p && !from; p = p->next)
        if (p->clientWindow == sender) from = p;
    if (!from || !from->clientParent) return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    return SendControlMessage(reinterpret_cast<HWND>(from->clientParent), WM_COMMAND, wParam, lParam);
}

int PageButtonBitmap(NotebookInstance* self, HWND button) {
    const bool next = GetDlgCtrlID(button) == kNextPageButton;
    const bool held = (self->stateBits & (next ? kNextButtonDown : kPrevButtonDown)) && GetCapture() == button;
    const int id = next ? (held ? TARN_IDB_PAGE_NEXT_PRESSED : TARN_IDB_PAGE_NEXT)
                        : (held ? TARN_IDB_PAGE_PREVIOUS_PRESSED : TARN_IDB_PAGE_PREVIOUS);
    return IsWindowEnabled(button) ? id : id + TARN_IDB_PAGE_DISABLED;
}

// The face is stretched into the frame, one column less than the bitmap is wide.
void DrawButtonFace(HDC dc, const RECT& r, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    tarn::gdi::MemoryDC source(dc);
    if (!source.get()) return;
    tarn::gdi::Selected face(source.get(), bitmap);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), 0, 0, info.bmWidth - 1,
               info.bmHeight, SRCCOPY);
}

LRESULT OnPageButtonPaint(NotebookInstance* self, HWND button) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(button, &ps)) {
        RECT r;
        GetClientRect(button, &r);
        FrameColor(dc, r, self->colors[NBC_OUTLINE]);
        InflateRect(&r, -1, -1);
        DrawButtonFace(dc, r, reinterpret_cast<HBITMAP>(g_notebookBitmapCache.Bitmap(PageButtonBitmap(self, button))));
    }
    EndPaint(button, &ps);
    return 0;
}

LRESULT OnScrollTabPaint(NotebookInstance* self, HWND tab) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(tab, &ps)) {
        RECT r;
        GetClientRect(tab, &r);
        const bool vertical = GetDlgCtrlID(tab) <= kScrollTabVerticalForward;
        tarn::gdi::FillSolid(dc, r, self->colors[vertical == nb::MajorSideways(self->style) ? NBC_MAJORTAB : NBC_MINORTAB]);
        FrameColor(dc, r, self->colors[NBC_OUTLINE]);
    }
    EndPaint(tab, &ps);
    return 0;
}

LRESULT OnChildMouse(NotebookInstance* self, UINT message) {
    RelayMouseToOwner(self->window, message);
    return 0;
}

LRESULT OnChildEnable(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

enum class ChildKind { Page, PageButton, ScrollTab };

// One procedure body for the three classes; they differ in what they paint and pass on.
LRESULT ChildProc(ChildKind kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UnpackRelayedMessage(window, message, wParam, lParam);
    NotebookInstance* self = NotebookOfChild(window);
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            switch (kind) {
                case ChildKind::Page: return OnPagePaint(self, window);
                case ChildKind::PageButton: return OnPageButtonPaint(self, window);
                case ChildKind::ScrollTab: return OnScrollTabPaint(self, window);
            }
            break;
        case WM_ERASEBKGND: return 1;
        case WM_ENABLE:
            if (kind == ChildKind::Page) break;
            return OnChildEnable(window);
        case WM_COMMAND:
            if (kind != ChildKind::Page) break;
            return OnPageCommand(self, window, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return OnChildMouse(self, message);
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK NotebookPageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ChildProc(ChildKind::Page, window, message, wParam, lParam);
}

LRESULT CALLBACK NotebookPageButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ChildProc(ChildKind::PageButton, window, message, wParam, lParam);
}

LRESULT CALLBACK NotebookScrollTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ChildProc(ChildKind::ScrollTab, window, message, wParam, lParam);
}

// Every key goes on to the next hook.
LRESULT CALLBACK NotebookKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
