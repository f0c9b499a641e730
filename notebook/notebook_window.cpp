// The notebook's window procedures: "Tarn Notebook" with its creation, destruction, styles,
// colours and standard messages, the three internal child classes, and the keyboard hook.
// The geometry, tab rows, painting and navigation are still to come: until then the notebook lays
// its page out inside a plain frame, paints its background and shows the top page's window, and
// the hook passes every key on.
#include <windows.h>

#include <new>

#include "frame/library.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace {

tarn::ImageRef LoadNotebookIcon(int id) {
    return reinterpret_cast<tarn::ImageRef>(LoadIconA(g_library.notebookModule, MAKEINTRESOURCEA(id)));
}
tarn::ImageRef LoadNotebookBitmap(int id) {
    return reinterpret_cast<tarn::ImageRef>(LoadBitmapA(g_library.notebookModule, MAKEINTRESOURCEA(id)));
}
bool NotebookBitmapPresent(int id) {
    return FindResourceA(g_library.notebookModule, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)) != nullptr;
}
void DeleteNotebookBitmap(tarn::ImageRef bitmap) { DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap)); }

NotebookInstance* InstanceOf(HWND window) {
    return reinterpret_cast<NotebookInstance*>(GetWindowLongPtrA(window, kNotebookInstanceOffset));
}

// ---- lifetime ----

NotebookInstance* NewInstance() {
    void* memory = LocalAlloc(LPTR, sizeof(NotebookInstance));
    return memory ? new (memory) NotebookInstance{} : nullptr;
}

void FreeInstance(NotebookInstance* nb) {
    nb->~NotebookInstance();
    LocalFree(nb);
}

struct ColorSource {
    int index;
    int systemColor;
};
constexpr ColorSource kInitialColors[] = {
    {NBC_BACKGROUND, COLOR_BTNFACE},  {NBC_STATUSTEXT, COLOR_WINDOWTEXT}, {NBC_OUTLINE, COLOR_WINDOWFRAME},
    {NBC_FOCUS, COLOR_WINDOWFRAME},   {NBC_PAGE, COLOR_BTNFACE},          {NBC_MAJORTAB, COLOR_BTNFACE},
    {NBC_MINORTAB, COLOR_BTNFACE},    {NBC_MAJORTABTEXT, COLOR_WINDOWTEXT}, {NBC_MINORTABTEXT, COLOR_WINDOWTEXT},
};

bool PageButtonSizeAccepted(int width, int height) {
    return width >= 0 && width < ScreenWidth && height >= 0 && height < ScreenHeight;
}

bool TabSizeAccepted(int width, int height) {
    const bool sized = (width >= 7 && height >= 7) || (width == 0 && height == 0);
    return sized && static_cast<unsigned>(width) < ScreenWidth && static_cast<unsigned>(height) < ScreenHeight;
}

HWND CreateChild(NotebookInstance& nb, const char* className, DWORD style, int size, int id) {
    return CreateWindowExA(0, className, "", style, 0, 0, size, size, nb.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_library.notebookModule, nullptr);
}

bool CreateChildren(NotebookInstance& nb) {
    for (int i = 0; i < 2; ++i) {
        nb.pageButtons[i] = CreateChild(nb, TARN_NOTEBOOK_PAGE_BUTTON_CLASS, WS_CHILD | WS_DISABLED, 0, kPrevPageButton + i);
        if (!nb.pageButtons[i]) return false;
    }
    nb.pageWindow = CreateChild(nb, TARN_NOTEBOOK_PAGE_CLASS, WS_CHILD | WS_CLIPCHILDREN, 0, kPageWindowId);
    if (!nb.pageWindow) return false;
    nb.pages.pageWindow = reinterpret_cast<tarn::WindowRef>(nb.pageWindow);
    nb.scrollTabSize = static_cast<short>(16 * FontScaleX);
    for (int id = kScrollTabVerticalBack; id <= kScrollTabHorizontalForward; ++id)
        if (!CreateChild(nb, TARN_NOTEBOOK_SCROLL_TAB_CLASS, WS_CHILD | WS_DISABLED, 16, id)) return false;
    return true;
}

bool CreateMemoryContext(NotebookInstance& nb) {
    HDC dc = GetDC(nb.window);
    if (!dc) return false;
    nb.memoryDC = CreateCompatibleDC(dc);
    ReleaseDC(nb.window, dc);
    return nb.memoryDC != nullptr;
}

int Larger(int a, long b) { return a > b ? a : static_cast<int>(b); }

// Until the geometry lands: the book fills the client area less a 1-pixel margin, the status line
// runs along its bottom and the page window fills the rest.
void LayoutNotebook(NotebookInstance& nb) {
    RECT client;
    GetClientRect(nb.window, &client);
    nb.bookRect = client;
    InflateRect(&nb.bookRect, -1, -1);
    nb.backPagesRect = nb.bookRect;
    SetRectEmpty(&nb.bindingRect);
    int lineHeight = nb.pageButtonHeight;
    if (HDC dc = GetDC(nb.window)) {
        const int saved = SaveDC(dc);
        if (nb.font) SelectObject(dc, nb.font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        RestoreDC(dc, saved);
        ReleaseDC(nb.window, dc);
        lineHeight = Larger(lineHeight, tm.tmHeight + tm.tmExternalLeading + 4);
    }
    nb.statusRect = {nb.bookRect.left + 1, nb.bookRect.bottom - 1 - lineHeight, nb.bookRect.right - 1,
                     nb.bookRect.bottom - 1};
    nb.pageRect = {nb.bookRect.left + 2, nb.bookRect.top + 2, nb.bookRect.right - 2, nb.statusRect.top - 1};
    SetWindowPos(nb.pageWindow, nullptr, nb.pageRect.left, nb.pageRect.top,
                 Larger(0, nb.pageRect.right - nb.pageRect.left), Larger(0, nb.pageRect.bottom - nb.pageRect.top),
                 SWP_NOACTIVATE | SWP_NOZORDER);
    NotifyNotebookOwner(nb, NBN_RESIZED, reinterpret_cast<LPARAM>(nb.window));
}

void NormalizeStyle(NotebookInstance& nb, bool force) {
    const DWORD windowStyle = static_cast<DWORD>(GetWindowLongA(nb.window, GWL_STYLE));
    constexpr DWORD kRequired = WS_CHILD | WS_CLIPCHILDREN;
    if ((windowStyle & kRequired) != kRequired) SetWindowLongA(nb.window, GWL_STYLE, windowStyle | kRequired);
    const DWORD style = tarn::NormalizeStyle(windowStyle);
    if (!force && LOWORD(style) == LOWORD(nb.style)) return;
    nb.style = style;
    LayoutNotebook(nb);
}

LRESULT OnCreate(HWND window) {
    NotebookInstance* nb = NewInstance();
    if (!nb) return -1;
    nb->window = window;
    SetWindowLongPtrA(window, kNotebookInstanceOffset, reinterpret_cast<LONG_PTR>(nb));
    for (const ColorSource& c : kInitialColors) nb->colors[c.index] = GetSysColor(c.systemColor);
    int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
    int buttonHeight = GetSystemMetrics(SM_CYHSCROLL);
    if (FontScaleX > 1) ++buttonWidth, --buttonHeight;
    if (PageButtonSizeAccepted(buttonWidth, buttonHeight)) {
        nb->pageButtonWidth = static_cast<short>(buttonWidth);
        nb->pageButtonHeight = static_cast<short>(buttonHeight);
    }
    const bool made = CreateChildren(*nb) && g_notebookBitmapCache.LoadBitmapsForCreation(kNotebookImageOps) &&
                      CreateMemoryContext(*nb);
    if (!made) {
        if (nb->memoryDC) DeleteDC(nb->memoryDC);
        SetWindowLongPtrA(window, kNotebookInstanceOffset, 0);
        FreeInstance(nb);
        return -1;
    }
    NormalizeStyle(*nb, true);
    g_notebookBitmapCache.NotebookCreated();
    return 0;
}

void OnDestroy(NotebookInstance& nb) {
    UnsubclassPageWindow(nb);
    g_notebookBitmapCache.NotebookDestroyed(kNotebookImageOps);
    if (nb.memoryDC) DeleteDC(nb.memoryDC);
    nb.memoryDC = nullptr;
    RemoveAllPagesQuietly(nb);  // client windows go back, hidden, to their own parents
    // The window long goes first; the record itself when the outermost message returns.
    SetWindowLongPtrA(nb.window, kNotebookInstanceOffset, 0);
    nb.destroyed = true;
}

// ---- standard messages ----

void RelayMouseToOwner(HWND notebook, UINT message) {
    SendControlMessage(GetParent(notebook), WM_SETCURSOR, reinterpret_cast<WPARAM>(notebook),
                       MAKELPARAM(0, message));
}

void InvalidateChild(NotebookInstance& nb, int id) {
    if (HWND child = GetDlgItem(nb.window, id)) InvalidateRect(child, nullptr, FALSE);
}

LRESULT OnSetColor(NotebookInstance& nb, COLORREF color, WORD index) {
    if (index > kColorCount) return 0;
    if (index == 0) return 1;
    nb.colors[index] = color;
    const bool majorSideways = (nb.style & (tarn::kMajorLeft | tarn::kMajorRight)) != 0;
    switch (index) {
        case NBC_OUTLINE:
            InvalidateChild(nb, kPrevPageButton);
            InvalidateChild(nb, kNextPageButton);
            break;
        case NBC_FOCUS:
            if (GetFocus() != nb.window) return 1;
            break;
        case NBC_PAGE: InvalidateRect(nb.pageWindow, nullptr, FALSE); break;
        case NBC_MAJORTAB:
        case NBC_MAJORTABTEXT:
        case NBC_MINORTAB:
        case NBC_MINORTABTEXT: {
            const bool majorRow = index == NBC_MAJORTAB || index == NBC_MAJORTABTEXT;
            const int first = majorRow == majorSideways ? kScrollTabVerticalBack : kScrollTabHorizontalBack;
            InvalidateChild(nb, first);
            InvalidateChild(nb, first + 1);
            break;
        }
        default: break;
    }
    InvalidateRect(nb.window, nullptr, FALSE);
    return 1;
}

LRESULT OnSetSizes(NotebookInstance& nb, WPARAM wParam, WORD kind) {
    const short width = static_cast<short>(LOWORD(wParam));
    const short height = static_cast<short>(HIWORD(wParam));
    short* target = nullptr;
    switch (kind) {
        case NBSZ_MAJORTAB:
            if (TabSizeAccepted(LOWORD(wParam), HIWORD(wParam))) target = &nb.majorTabWidth;
            break;
        case NBSZ_MINORTAB:
            if (TabSizeAccepted(LOWORD(wParam), HIWORD(wParam))) target = &nb.minorTabWidth;
            break;
        case NBSZ_PAGEBUTTON:
            if (PageButtonSizeAccepted(width, height)) target = &nb.pageButtonWidth;
            break;
        default: break;
    }
    if (!target) return 0;
    target[0] = width;  // each width is followed by its height
    target[1] = height;
    LayoutNotebook(nb);
    InvalidateRect(nb.window, nullptr, FALSE);
    return 1;
}

void OnPaint(NotebookInstance& nb) {
    NormalizeStyle(nb, false);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(nb.window, &ps);
    if (!dc) return;
    const int saved = SaveDC(dc);
    FillWithColor(dc, ps.rcPaint, nb.colors[NBC_BACKGROUND]);
    FillWithColor(dc, nb.bookRect, nb.colors[NBC_PAGE]);
    if (HBRUSH outline = CreateSolidBrush(nb.colors[NBC_OUTLINE])) {
        if (nb.bookRect.left < nb.bookRect.right && nb.bookRect.top < nb.bookRect.bottom)
            FrameRect(dc, &nb.bookRect, outline);
        DeleteObject(outline);
    }
    RestoreDC(dc, saved);
    ShowTopPageWindow(nb, dc);
    EndPaint(nb.window, &ps);
}

LRESULT OnHelp(NotebookInstance& nb) {
    if (nb.pages.cursorTab) NotifyNotebookOwner(nb, NBN_HELP, reinterpret_cast<LPARAM>(nb.pages.cursorTab));
    return 0;
}

LRESULT OnFocusChange(NotebookInstance& nb) {
    // The cursor's tab is redrawn by the tab rows once they are drawn; the page area meanwhile.
    InvalidateRect(nb.window, &nb.pageRect, FALSE);
    return 0;
}

LRESULT OnSetFont(NotebookInstance& nb, HFONT font, bool redraw) {
    nb.font = font;
    if (redraw) InvalidateRect(nb.window, nullptr, FALSE);
    return 0;
}

LRESULT Dispatch(NotebookInstance& nb, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsPageMessage(message)) return HandlePageMessage(nb, message, wParam, lParam);
    switch (message) {
        case WM_DESTROY: OnDestroy(nb); return 0;
        case WM_SIZE: LayoutNotebook(nb); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange(nb);
        case WM_PAINT: OnPaint(nb); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT: return OnSetFont(nb, reinterpret_cast<HFONT>(wParam), lParam != 0);
        case WM_GETFONT: return reinterpret_cast<LRESULT>(nb.font);
        case WM_HELP: return OnHelp(nb);
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case NBM_SETCOLOR: return OnSetColor(nb, static_cast<COLORREF>(wParam), LOWORD(lParam));
        case NBM_SETSIZES: return OnSetSizes(nb, wParam, LOWORD(lParam));
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: RelayMouseToOwner(nb.window, message); return 0;
        default: return DefWindowProcA(nb.window, message, wParam, lParam);
    }
}

// ---- child windows ----

bool IsMouseMessage(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return true;
        default: return false;
    }
}

void PaintPageWindow(NotebookInstance& nb, HWND window) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(window, &ps)) FillWithColor(dc, ps.rcPaint, nb.colors[NBC_PAGE]);
    EndPaint(window, &ps);
}

// A control notification from a client page window reaches the window the page came from.
LRESULT PassOnPageCommand(NotebookInstance& nb, HWND window, WPARAM wParam, LPARAM lParam) {
    const auto sender = static_cast<tarn::WindowRef>(lParam);
    const NotebookPage* top = tarn::TopPage(nb.pages);
    const NotebookPage* from = top && top->clientWindow == sender ? top : nullptr;
    for (const NotebookPage* p = nb.pages.firstPage; p && !from; p = p->next)
        if (p->clientWindow == sender) from = p;
    if (!from || !from->clientParent) return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    return SendControlMessage(reinterpret_cast<HWND>(from->clientParent), WM_COMMAND, wParam, lParam);
}

int PageButtonBitmap(NotebookInstance& nb, HWND button) {
    const bool next = GetDlgCtrlID(button) == kNextPageButton;
    const bool held = (nb.stateBits & (next ? kNextButtonDown : kPrevButtonDown)) && GetCapture() == button;
    const int id = next ? (held ? 14 : 13) : (held ? 16 : 15);
    return IsWindowEnabled(button) ? id : id + 4;
}

void PaintPageButton(NotebookInstance& nb, HWND button) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    if (dc) {
        RECT r;
        GetClientRect(button, &r);
        if (HBRUSH outline = CreateSolidBrush(nb.colors[NBC_OUTLINE])) {
            FrameRect(dc, &r, outline);
            DeleteObject(outline);
        }
        InflateRect(&r, -1, -1);
        const auto bitmap = reinterpret_cast<HBITMAP>(g_notebookBitmapCache.Bitmap(PageButtonBitmap(nb, button)));
        BITMAP info{};
        HDC source = bitmap ? CreateCompatibleDC(dc) : nullptr;  // a missing bitmap draws nothing
        if (source && GetObjectA(bitmap, sizeof info, &info)) {
            HGDIOBJ old = SelectObject(source, bitmap);
            StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, info.bmWidth - 1,
                       info.bmHeight, SRCCOPY);
            SelectObject(source, old);
        }
        if (source) DeleteDC(source);
    }
    EndPaint(button, &ps);
}

void PaintScrollTab(NotebookInstance& nb, HWND tab) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(tab, &ps);
    if (dc) {
        RECT r;
        GetClientRect(tab, &r);
        const bool vertical = GetDlgCtrlID(tab) <= kScrollTabVerticalForward;
        const bool majorSideways = (nb.style & (tarn::kMajorLeft | tarn::kMajorRight)) != 0;
        FillWithColor(dc, r, nb.colors[vertical == majorSideways ? NBC_MAJORTAB : NBC_MINORTAB]);
        if (HBRUSH outline = CreateSolidBrush(nb.colors[NBC_OUTLINE])) {
            FrameRect(dc, &r, outline);
            DeleteObject(outline);
        }
    }
    EndPaint(tab, &ps);
}

// The shared part of the three child procedures; returns false for messages left to the caller.
bool HandleChildMessage(NotebookInstance& nb, UINT message, LRESULT& result) {
    if (IsMouseMessage(message)) {
        RelayMouseToOwner(nb.window, message);
        result = 0;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    return false;
}

}  // namespace

tarn::NotebookBitmapCache g_notebookBitmapCache;
const tarn::ImageOps kNotebookImageOps = {LoadNotebookIcon, LoadNotebookBitmap, NotebookBitmapPresent,
                                          DeleteNotebookBitmap};

NotebookInstance* NotebookOfChild(HWND child) {
    HWND parent = GetParent(child);
    // Only a real notebook's extra bytes hold an instance.
    if (!parent || static_cast<ULONG_PTR>(GetClassLongPtrA(parent, GCLP_WNDPROC)) !=
                       reinterpret_cast<ULONG_PTR>(NotebookWindowProc))
        return nullptr;
    NotebookInstance* nb = InstanceOf(parent);
    return nb && nb->window == parent ? nb : nullptr;
}

LRESULT CALLBACK NotebookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!UnpackRelayedMessage(window, message, wParam, lParam)) return 0;
    NotebookInstance* nb = InstanceOf(window);
    if (!nb) {
        if (message == WM_CREATE) return OnCreate(window);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ++nb->activeCalls;
    const LRESULT result = Dispatch(*nb, message, wParam, lParam);
    if (--nb->activeCalls == 0 && nb->destroyed) FreeInstance(nb);
    return result;
}

namespace {

// What every child window does first: unpack a relayed message, find its notebook (none: the
// default procedure answers) and answer the messages all children share. False when that answered,
// with `result`; true with the notebook when the child's own handling should run.
bool StartChildMessage(HWND window, UINT& message, WPARAM& wParam, LPARAM& lParam,
                       NotebookInstance*& nb, LRESULT& result) {
    result = 0;
    if (!UnpackRelayedMessage(window, message, wParam, lParam)) return false;
    nb = NotebookOfChild(window);
    if (!nb) {
        result = DefWindowProcA(window, message, wParam, lParam);
        return false;
    }
    return !HandleChildMessage(*nb, message, result);
}

}  // namespace

LRESULT CALLBACK NotebookPageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    NotebookInstance* nb = nullptr;
    LRESULT result = 0;
    if (!StartChildMessage(window, message, wParam, lParam, nb, result)) return result;
    switch (message) {
        case WM_PAINT: PaintPageWindow(*nb, window); return 0;
        case WM_COMMAND: return PassOnPageCommand(*nb, window, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

namespace {

// The page buttons and the scroll buttons differ only in what they paint.
LRESULT ButtonChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        void (*paint)(NotebookInstance&, HWND)) {
    NotebookInstance* nb = nullptr;
    LRESULT result = 0;
    if (!StartChildMessage(window, message, wParam, lParam, nb, result)) return result;
    switch (message) {
        case WM_PAINT: paint(*nb, window); return 0;
        case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK NotebookPageButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonChildProc(window, message, wParam, lParam, PaintPageButton);
}

LRESULT CALLBACK NotebookScrollTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonChildProc(window, message, wParam, lParam, PaintScrollTab);
}

// Keys are passed on until the navigation lands.
LRESULT CALLBACK NotebookKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
