// The "Tarn Notebook" window procedure: creation and destruction, the style and its layout, the
// colours, sizes and font, and the standard window messages. The page messages are answered in
// page_window.cpp, the child windows in child_windows.cpp.
#include <windows.h>

#include <new>

#include "frame/checks.h"
#include "frame/gdi_objects.h"
#include "frame/library.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;

// These names are compiled apart from the public header, and values pass between the two without
// conversion, so a mismatch has to stop the build. The bottom-right corner must be 0 because the
// last corner rule is the one taken when no corner bit is set.
static_assert(nb::kStyleBackBottomLeft == NBS_BACKBOTTOMLEFT && nb::kStyleBackTopRight == NBS_BACKTOPRIGHT &&
              nb::kStyleBackTopLeft == NBS_BACKTOPLEFT && NBS_BACKBOTTOMRIGHT == 0);
static_assert(nb::kMajorRight == NBS_MAJORRIGHT && nb::kMajorLeft == NBS_MAJORLEFT && nb::kMajorTop == NBS_MAJORTOP &&
              nb::kMajorBottom == NBS_MAJORBOTTOM);
static_assert(nb::kRoundTabs == NBS_ROUNDTABS && nb::kPolygonTabs == NBS_POLYGONTABS &&
              nb::kSpiralBinding == NBS_SPIRALBINDING && nb::kStatusRight == NBS_STATUSRIGHT &&
              nb::kStatusCenter == NBS_STATUSCENTER && nb::kTabTextRight == NBS_TABTEXTRIGHT &&
              nb::kTabTextCenter == NBS_TABTEXTCENTER);
static_assert(nb::kPageStatusText == NBPS_STATUSTEXT && nb::kPageMajor == NBPS_MAJOR && nb::kPageMinor == NBPS_MINOR &&
              nb::kPageAutoSize == NBPS_AUTOSIZE && nb::kPageTabText == NBPS_TABTEXT &&
              nb::kPageTabBitmap == NBPS_TABBITMAP);
static_assert(nb::kPosLast == NBP_LAST && nb::kPosFirst == NBP_FIRST && nb::kPosNext == NBP_NEXT &&
              nb::kPosPrev == NBP_PREV && nb::kPosTop == NBP_TOP && nb::kPosRemoving == NBP_REMOVING &&
              nb::kPosTurningFrom == NBP_TURNINGFROM);
static_assert(nb::kRemoveAll == NBR_ALL && nb::kRemoveSingle == NBR_SINGLE && nb::kRemoveTabGroup == NBR_TABGROUP &&
              nb::kCountToEnd == NBCOUNT_END);
static_assert(nb::kNotifyPageShown == NBN_PAGESHOWN && nb::kNotifyResized == NBN_RESIZED &&
              nb::kNotifyHelp == NBN_HELP && nb::kNotifyPageRemoved == NBN_PAGEREMOVED &&
              nb::kNotifyPageShowing == NBN_PAGESHOWING);
static_assert(nb::kFirstIcon == TARN_IDI_SCROLL_DOWN && nb::kLastIcon == TARN_IDI_RING_BOTTOM &&
              nb::kFirstBitmap == TARN_IDB_PAGE_NEXT &&
              nb::kLastBitmap == TARN_IDB_PAGE_PREVIOUS_PRESSED + TARN_IDB_PAGE_DISABLED);

namespace {

// LoadIconA returns a shared icon that needs no destroying, so the table below has a delete
// function for bitmaps and none for icons.
nb::ImageRef LoadNotebookIcon(int id) {
    return reinterpret_cast<nb::ImageRef>(LoadIconA(g_library.notebookModule, MAKEINTRESOURCEA(id)));
}
nb::ImageRef LoadNotebookBitmap(int id) {
    return reinterpret_cast<nb::ImageRef>(LoadBitmapA(g_library.notebookModule, MAKEINTRESOURCEA(id)));
}
// Looks the resource up without creating a bitmap, so asking leaves nothing to delete.
bool NotebookBitmapPresent(int id) {
    return FindResourceA(g_library.notebookModule, MAKEINTRESOURCEA(id), RT_BITMAP) != nullptr;
}
void DeleteNotebookBitmap(nb::ImageRef bitmap) { DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap)); }

const nb::ImageOps kNotebookImageOps = {LoadNotebookIcon, LoadNotebookBitmap, NotebookBitmapPresent,
                                        DeleteNotebookBitmap};

// ---- lifetime ----

NotebookInstance* NewInstance() {
    // LPTR gives zeroed memory. The null test must come before the placement new, which may not
    // construct at a null address.
    void* memory = LocalAlloc(LPTR, sizeof(NotebookInstance));
    return memory ? new (memory) NotebookInstance{} : nullptr;
}

void FreeInstance(NotebookInstance* self) {
    // The memory came from LocalAlloc, so the destructor is run by hand and LocalFree follows; a
    // plain delete would hand the block to the wrong allocator.
    self->~NotebookInstance();
    LocalFree(self);
}

struct ColorSource {
    int index;
    int systemColor;
};
// Read once in OnCreate, before any child window exists. NBM_SETCOLOR later replaces single
// entries.
constexpr ColorSource kInitialColors[] = {
    {NBC_BACKGROUND, COLOR_BTNFACE},  {NBC_STATUSTEXT, COLOR_WINDOWTEXT},   {NBC_OUTLINE, COLOR_WINDOWFRAME},
    {NBC_FOCUS, COLOR_WINDOWFRAME},   {NBC_PAGE, COLOR_BTNFACE},            {NBC_MAJORTAB, COLOR_BTNFACE},
    {NBC_MINORTAB, COLOR_BTNFACE},    {NBC_MAJORTABTEXT, COLOR_WINDOWTEXT}, {NBC_MINORTABTEXT, COLOR_WINDOWTEXT},
};

// Zero is accepted and the full screen size is not: on a screen 1920 wide, 1919 passes and 1920
// fails. Negative sizes can arrive from OnSetSizes, which passes signed shorts.
bool PageButtonSizeAccepted(int width, int height) {
    return width >= 0 && width < ScreenWidth && height >= 0 && height < ScreenHeight;
}

bool TabSizeAccepted(int width, int height) {
    // Both sides must be at least 7, or both 0; 0 by 20 is refused. OnSetSizes passes the raw
    // words here, so 0xFFFF arrives as 65535 and fails against the screen size instead of turning
    // into -1.
    const bool sized = (width >= 7 && height >= 7) || (width == 0 && height == 0);
    return sized && static_cast<unsigned>(width) < ScreenWidth && static_cast<unsigned>(height) < ScreenHeight;
}

HWND CreateChild(NotebookInstance* self, const char* className, DWORD style, int size, int id) {
    // For a child window the menu argument carries the control id, which InvalidateChild later
    // uses to find it. No caller passes WS_VISIBLE, so the children start hidden.
    return CreateWindowExA(0, className, "", style, 0, 0, size, size, self->window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_library.notebookModule, nullptr);
}

bool CreateChildren(NotebookInstance* self) {
    for (int i = 0; i < 2; ++i) {
        self->pageButtons[i] =
            CreateChild(self, TARN_NOTEBOOK_PAGE_BUTTON_CLASS, WS_CHILD | WS_DISABLED, 0, kPrevPageButton + i);
        if (!self->pageButtons[i]) return false;
    }
    self->pageWindow = CreateChild(self, TARN_NOTEBOOK_PAGE_CLASS, WS_CHILD | WS_CLIPCHILDREN, 0, kPageWindowId);
    if (!self->pageWindow) return false;
    // The page lists keep the same handle in their own type, so both copies must be set together.
    self->pages.pageWindow = reinterpret_cast<nb::WindowRef>(self->pageWindow);
    self->metrics.scrollTabSize = static_cast<short>(16 * FontScaleX);
    // The four scroll tabs rely on consecutive ids, back before forward; OnSetColor also reaches
    // the second of a pair as first + 1. Their handles are not stored here.
    for (int id = kScrollTabVerticalBack; id <= kScrollTabHorizontalForward; ++id)
        if (!CreateChild(self, TARN_NOTEBOOK_SCROLL_TAB_CLASS, WS_CHILD | WS_DISABLED, 16, id)) return false;
    return true;
}

bool CreateMemoryContext(NotebookInstance* self) {
    HDC dc = GetDC(self->window);
    if (!dc) return false;
    self->memoryDC = CreateCompatibleDC(dc);
    // The window's DC is needed just as a model for the memory DC, and it is released before the
    // result is tested so that a failure does not leak it.
    ReleaseDC(self->window, dc);
    return self->memoryDC != nullptr;
}

// A style changed with SetWindowLongA takes effect here, at creation (forced) and at each paint.
void NormalizeStyle(NotebookInstance* self, bool force) {
    const DWORD windowStyle = static_cast<DWORD>(GetWindowLongA(self->window, GWL_STYLE));
    constexpr DWORD kRequired = WS_CHILD | WS_CLIPCHILDREN;
    // Works on the high half of the style, which nb::NormalizeStyle ignores, so the value read
    // above is still good for the next step.
    if ((windowStyle & kRequired) != kRequired) SetWindowLongA(self->window, GWL_STYLE, windowStyle | kRequired);
    // Example: 0x0024 asks for the top-right corner with major tabs on the left, an edge that does
    // not meet that corner. The rule falls back to the top edge and gives 0x0044. A style of 0
    // gives 0x0011, bottom-right with the major tabs on the right.
    const DWORD style = nb::NormalizeStyle(windowStyle);
    // Comparing the normalized styles means that a change which normalizes to the same result
    // costs no layout, which matters because this runs at each paint.
    if (!force && LOWORD(style) == LOWORD(self->style)) return;
    self->style = style;
    LayoutNotebook(self);
    // OnPaint calls this before PaintNotebook, so the update region already covers the whole
    // window when painting starts.
    if (!force) InvalidateRect(self->window, nullptr, FALSE);  // painted whole with the new layout
}

// Any failure frees what was obtained so far; child windows go with the notebook window.
LRESULT OnCreate(HWND window) {
    NotebookInstance* self = NewInstance();
    if (!self) return -1;
    self->window = window;
    // Stored before the children are made, because creating them sends messages back to this
    // window and NotebookOfChild finds the instance through this value.
    SetWindowLongPtrA(window, kNotebookInstanceOffset, reinterpret_cast<LONG_PTR>(self));
    for (const ColorSource& c : kInitialColors) self->colors[c.index] = GetSysColor(c.systemColor);
    int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
    int buttonHeight = GetSystemMetrics(SM_CYHSCROLL);
    // With a scale above 1, system sizes of 17 by 17 become 18 by 16. If the result is refused
    // below, the metrics keep the values the instance was constructed with.
    if (FontScaleX > 1) ++buttonWidth, --buttonHeight;
    if (PageButtonSizeAccepted(buttonWidth, buttonHeight)) {
        self->metrics.buttonWidth = static_cast<short>(buttonWidth);
        self->metrics.buttonHeight = static_cast<short>(buttonHeight);
    }
    // The steps stop at the first failure, so a later one can count on the earlier ones having
    // succeeded.
    const bool made = CreateChildren(self) && g_notebookBitmapCache.LoadBitmapsForCreation(kNotebookImageOps) &&
                      CreateMemoryContext(self);
    if (!made) {
        if (self->memoryDC) DeleteDC(self->memoryDC);
        // Cleared before the record is freed. Returning -1 makes Windows destroy the window, and
        // the messages of that destruction then find no instance and go to DefWindowProcA, so
        // OnDestroy does not run.
        SetWindowLongPtrA(window, kNotebookInstanceOffset, 0);
        FreeInstance(self);
        return -1;
    }
    NormalizeStyle(self, true);
    // Reported after everything has succeeded, to pair with NotebookDestroyed in OnDestroy, which
    // a failed creation does not reach.
    g_notebookBitmapCache.NotebookCreated();
    return 0;
}

LRESULT OnDestroy(NotebookInstance* self) {
    // WM_DESTROY reaches a parent before its children are destroyed, so the page window still
    // exists here.
    UnsubclassPageWindow(self);
    g_notebookBitmapCache.NotebookDestroyed(kNotebookImageOps);
    if (self->memoryDC) DeleteDC(self->memoryDC);
    self->memoryDC = nullptr;
    RemoveAllPagesQuietly(self);  // client windows go back, hidden, to their own parents
    // The window long goes first; the record itself when the outermost message returns.
    SetWindowLongPtrA(self->window, kNotebookInstanceOffset, 0);
    // NotebookWindowProc reads this flag once the handler returns. Freeing the record here would
    // leave it, and any outer message still running, with a dangling pointer.
    self->destroyed = true;
    return 0;
}

// ---- standard messages ----

void InvalidateChild(NotebookInstance* self, int id) {
    if (HWND child = GetDlgItem(self->window, id)) InvalidateRect(child, nullptr, FALSE);
}

LRESULT OnSetColor(NotebookInstance* self, COLORREF color, WORD index) {
    // Index 0 is answered with 1 and changes nothing; an index above kColorCount gives 0. The
    // colours are therefore stored from 1 up to and including kColorCount.
    if (index > kColorCount) return 0;
    if (index == 0) return 1;
    self->colors[index] = color;
    // Cases that break go on to invalidate the whole window; those that return have already done
    // all the repainting they need.
    switch (index) {
        case NBC_OUTLINE:
            InvalidateChild(self, kPrevPageButton);
            InvalidateChild(self, kNextPageButton);
            break;
        case NBC_FOCUS:
            // Without the focus on the notebook window itself, the new colour is stored and no
            // repaint is asked for.
            if (GetFocus() != self->window) return 1;
            break;
        case NBC_PAGE: InvalidateRect(self->pageWindow, nullptr, FALSE); break;
        case NBC_MAJORTAB:
        case NBC_MAJORTABTEXT:
        case NBC_MINORTAB:
        case NBC_MINORTABTEXT: {
            const bool majorRow = index == NBC_MAJORTAB || index == NBC_MAJORTABTEXT;
            const std::uint16_t kind = majorRow ? nb::kMajorKind : nb::kMinorKind;
            DrawTabRow(self, kind, RowsOf(self).RowRect(kind), nullptr);
            // The major row is vertical when MajorSideways holds and the minor row when it does
            // not, so equal values mean a vertical row. Minor tabs with the major ones on the left
            // compare false with true and take the horizontal pair.
            const int first = majorRow == nb::MajorSideways(self->style) ? kScrollTabVerticalBack
                                                                         : kScrollTabHorizontalBack;
            InvalidateChild(self, first);
            InvalidateChild(self, first + 1);
            return 1;
        }
        default: break;
    }
    InvalidateRect(self->window, nullptr, FALSE);
    return 1;
}

LRESULT OnSetSizes(NotebookInstance* self, WPARAM wParam, WORD kind) {
    // The low word is the width and the high word the height. A refused size or an unknown kind
    // returns 0 before any metric or the layout is touched.
    const short width = static_cast<short>(LOWORD(wParam));
    const short height = static_cast<short>(HIWORD(wParam));
    nb::Metrics& m = self->metrics;
    switch (kind) {
        case NBSZ_MAJORTAB:
            if (!TabSizeAccepted(LOWORD(wParam), HIWORD(wParam))) return 0;
            m.majorWidth = width, m.majorHeight = height;
            break;
        case NBSZ_MINORTAB:
            if (!TabSizeAccepted(LOWORD(wParam), HIWORD(wParam))) return 0;
            m.minorWidth = width, m.minorHeight = height;
            break;
        case NBSZ_PAGEBUTTON:
            if (!PageButtonSizeAccepted(width, height)) return 0;
            m.buttonWidth = width, m.buttonHeight = height;
            break;
        default: return 0;
    }
    LayoutNotebook(self);
    InvalidateRect(self->window, nullptr, FALSE);
    return 1;
}

LRESULT OnSize(NotebookInstance* self) {
    LayoutNotebook(self);
    return 0;
}

LRESULT OnPaint(NotebookInstance* self) {
    // Must come before painting, since a changed style lays the book out again and PaintNotebook
    // should draw that layout.
    NormalizeStyle(self, false);
    return PaintNotebook(self);
}

LRESULT OnHelp(NotebookInstance* self) {
    if (self->pages.cursorTab)
        NotifyNotebookOwner(self, NBN_HELP, reinterpret_cast<LPARAM>(self->pages.cursorTab));
    return 0;
}

// The status line's height follows the font, so the book is laid out again.
LRESULT OnSetFont(NotebookInstance* self, HFONT font, bool redraw) {
    self->font = font;
    LayoutNotebook(self);
    if (redraw) InvalidateRect(self->window, nullptr, FALSE);
    return 0;
}

LRESULT OnMouse(NotebookInstance* self, UINT message) {
    RelayMouseToOwner(self->window, message);
    return 0;
}

LRESULT Dispatch(NotebookInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: return OnDestroy(self);
        case WM_SIZE: return OnSize(self);
        case WM_SETFOCUS: return OnSetFocus(self, reinterpret_cast<HWND>(wParam));
        case WM_KILLFOCUS: return OnFocusChange(self);
        case WM_PAINT: return OnPaint(self);
        // Claims the background as erased, so Windows does not fill it before WM_PAINT and cause
        // flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT: return OnSetFont(self, reinterpret_cast<HFONT>(wParam), lParam != 0);
        case WM_GETFONT: return reinterpret_cast<LRESULT>(self->font);
        case WM_HELP: return OnHelp(self);
        // Keeps a dialog from taking the arrow, Tab and Enter keys for its own navigation, so they
        // arrive at OnKeyDown.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return OnKeyDown(self, message, wParam, lParam);
        case WM_LBUTTONDOWN: return OnNotebookClick(self, lParam);
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return OnMouse(self, message);
        case NBM_SETCOLOR: return OnSetColor(self, static_cast<COLORREF>(wParam), LOWORD(lParam));
        case NBM_SETSIZES: return OnSetSizes(self, wParam, LOWORD(lParam));
        case NBM_COMPUTEPAGERECT: return OnComputePageRect(self, reinterpret_cast<RECT*>(wParam), lParam != 0);
        case NBM_REDRAWTABS: return OnRedrawTabs(self);
        case NBM_REMOVEPAGES:
        case NBM_ADDPAGE:
        case NBM_SHOWPAGE:
        case NBM_COUNTPAGES:
        case NBM_FINDPAGE:
        case NBM_GETPAGEDATA:
        case NBM_GETPAGEWINDOW:
        case NBM_GETTABBITMAP:
        case NBM_GETTABTEXT:
        case NBM_SETPAGEDATA:
        case NBM_SETPAGEWINDOW:
        case NBM_SETSTATUSTEXT:
        case NBM_SETTABBITMAP:
        case NBM_SETTABTEXT:
        case NBM_GETPAGEFLAGS:
        case NBM_GETSTATUSTEXT: return OnPageMessage(self, message, wParam, lParam);
        default: return DefWindowProcA(self->window, message, wParam, lParam);
    }
}

}  // namespace

// One cache serves all notebook windows of the module, which is why creation and destruction are
// both reported to it.
nb::NotebookBitmapCache g_notebookBitmapCache;

HICON NotebookIcon(int id) { return reinterpret_cast<HICON>(g_notebookBitmapCache.Icon(id, kNotebookImageOps)); }

void RelayMouseToOwner(HWND notebook, UINT message) {
    // Takes the form of WM_SETCURSOR: the low word holds a hit-test code, here 0, and the high
    // word the mouse message. WM_LBUTTONUP, 0x0202, is sent as 0x02020000.
    SendControlMessage(GetParent(notebook), WM_SETCURSOR, reinterpret_cast<WPARAM>(notebook),
                       MAKELPARAM(0, message));
}

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
    // An empty or inverted rectangle draws nothing and costs no brush.
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    tarn::gdi::Owned<HBRUSH> brush(CreateSolidBrush(color));
    if (brush) FrameRect(dc, &rect, brush.get());
}

NotebookInstance* NotebookOfChild(HWND child) {
    HWND parent = GetParent(child);
    // The class must be checked before NotebookOf reads the window data, which in another class
    // would be something unrelated. Asking the class and not the window for its procedure still
    // recognises a notebook that has been subclassed.
    if (!parent || static_cast<ULONG_PTR>(GetClassLongPtrA(parent, GCLP_WNDPROC)) !=
                       reinterpret_cast<ULONG_PTR>(NotebookWindowProc))
        return nullptr;
    NotebookInstance* self = NotebookOf(parent);
    return self && self->window == parent ? self : nullptr;
}

namespace {

// The checked build stops at the first message that leaves the rows or page lists broken.
void CheckNotebook(const NotebookInstance* self, UINT message) {
    // After OnDestroy the pages are gone and the record is just waiting to be freed, so its
    // structure is no longer checked.
    if (!tarn::kCheckedBuild || self->destroyed) return;
    const char* broken = nb::CheckRows(self->pages, self->geometry, self->metrics, self->style, self->rows);
    tarn::CheckStructure(!broken, broken ? broken : "notebook", message);
}

}  // namespace

LRESULT CALLBACK NotebookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Has to run first, because it may replace the message and its parameters, and everything
    // below decides by them.
    UnpackRelayedMessage(window, message, wParam, lParam);  // a carrier that carried nothing is WM_NULL
    NotebookInstance* self = NotebookOf(window);
    // A WM_CREATE sent to a window that already has an instance is refused, so the existing record
    // is not overwritten and lost.
    if (message == WM_CREATE) return self ? -1 : OnCreate(window);
    // Covers messages that come before WM_CREATE, such as WM_NCCREATE, and those after OnDestroy,
    // such as WM_NCDESTROY.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // Handlers can cause further messages to this window, so calls nest. If a handler destroys the
    // window, the count is 2 inside WM_DESTROY, drops to 1 as that returns, and reaches 0 when the
    // outer handler ends; the record is freed there.
    ++self->activeCalls;
    CheckNotebook(self, message);
    const LRESULT result = Dispatch(self, message, wParam, lParam);
    CheckNotebook(self, message);
    // The result was saved beforehand and self must not be touched after this line.
    if (--self->activeCalls == 0 && self->destroyed) FreeInstance(self);
    return result;
}
