// The notebook's three internal child classes: "Tarn Notebook Page" (the holder of the client page
// windows), "Tarn Notebook Page Button" (previous and next page) and "Tarn Notebook Scroll Tab" (the
// tab rows' scroll buttons). A child whose parent is not a notebook gets default processing.
#include <windows.h>

#include "frame/relay.h"
#include "frame/window_procs.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;

namespace {

// A control notification from a client page window reaches the window the page came from.
LRESULT OnPageCommand(NotebookInstance* self, HWND window, WPARAM wParam, LPARAM lParam) {
    const auto sender = static_cast<nb::WindowRef>(lParam);
    const NotebookPage* top = nb::TopPage(self->pages);
    const nb::WindowRef target = top && top->clientWindow == sender ? top->clientParent
                                                                    : nb::ClientParentOf(self->pages, sender);
    if (!target) return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    return SendControlMessage(reinterpret_cast<HWND>(target), WM_COMMAND, wParam, lParam);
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
                case ChildKind::Page: return PaintPageWindow(self, window);
                case ChildKind::PageButton: return PaintPageButton(self, window);
                case ChildKind::ScrollTab: return PaintScrollTab(self, window);
            }
            break;
        case WM_ERASEBKGND: return 1;
        case WM_ENABLE:
            if (kind == ChildKind::Page) break;
            return OnChildEnable(window);
        case WM_COMMAND:
            if (kind != ChildKind::Page) break;
            return OnPageCommand(self, window, wParam, lParam);
        case WM_CAPTURECHANGED:
            if (kind != ChildKind::PageButton) break;
            return OnPageButtonCaptureLost(self, window);
        case WM_LBUTTONDOWN:
            if (kind == ChildKind::PageButton) return OnPageButtonMouse(self, window, message, lParam);
            if (kind == ChildKind::ScrollTab) return OnScrollButtonClick(self, window);
            return OnPageWindowClick(self);
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (kind == ChildKind::PageButton) return OnPageButtonMouse(self, window, message, lParam);
            return OnChildMouse(self, message);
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
