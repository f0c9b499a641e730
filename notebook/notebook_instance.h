// The per-window record of a notebook, where it lives in the window's extra bytes, the identifiers
// of its child windows, and the functions the notebook's window files share. Windows side only.
#pragma once
#include <windows.h>

#include "frame/window_slots.h"
#include "notebook/bitmap_cache.h"
#include "notebook/notebook_geometry.h"
#include "notebook/page_store.h"
#include "notebook/tab_rows.h"

// Window extra bytes (two slots): the instance pointer in slot 1 (byte 4 on 32-bit Windows); slot 0
// is unused.
constexpr int kNotebookInstanceOffset = tarn::WindowSlot(1);

// Child window identifiers.
constexpr int kScrollTabVerticalBack = 8000;
constexpr int kScrollTabVerticalForward = 8001;
constexpr int kScrollTabHorizontalBack = 8002;
constexpr int kScrollTabHorizontalForward = 8003;
constexpr int kPrevPageButton = 8004;
constexpr int kNextPageButton = 8005;
constexpr int kPageWindowId = 8006;

// stateBits
constexpr DWORD kPrevButtonDown = 0x00000400;
constexpr DWORD kNextButtonDown = 0x00000800;
constexpr DWORD kFocusingSelf = 0x80000000;

constexpr int kColorCount = 9;  // indexes 1 to 9

struct NotebookInstance {
    HWND window;
    HWND pageWindow;
    HWND pageButtons[2];  // previous and next; kept here so page turns need no child lookups
    HWND subclassedWindow;
    WNDPROC subclassedProc;
    HDC memoryDC;
    HFONT font;
    tarn::notebook::PageBook pages;  // page pointers, lists and the page index
    COLORREF colors[kColorCount + 1];  // indexed by colour index; slot 0 unused
    DWORD stateBits;
    DWORD style;
    // The sizes the client set and the font measured; the layout made from them, with bookRect,
    // pageRect, backPagesRect, statusRect, bindingRect, the tab areas and the fit counts; the
    // scroll buttons' wanted states.
    tarn::notebook::Metrics metrics;
    tarn::notebook::Geometry geometry;
    tarn::notebook::RowsState rows;
    // A notebook destroyed while one of its messages is still running (a parent that destroys it
    // during a notification) is freed when the outermost message returns.
    int activeCalls;
    bool destroyed;
    // A tab row is being composed in memoryDC: immediate draws asked for meanwhile (by a parent
    // answering WM_DRAWITEM) become invalidations.
    bool drawingRow;
};

// The instance of a notebook window; null before creation and after destruction.
inline NotebookInstance* NotebookOf(HWND window) {
    return reinterpret_cast<NotebookInstance*>(GetWindowLongPtrA(window, kNotebookInstanceOffset));
}

// The notebook a child window (page window, buttons, scroll tabs) belongs to, or null: only a
// parent whose class procedure is the notebook's and whose instance names it is read.
NotebookInstance* NotebookOfChild(HWND child);

// Images shared by all notebooks of the process.
extern tarn::notebook::NotebookBitmapCache g_notebookBitmapCache;

// The page messages (page_window.cpp): every NBM_ message but the colour, size and page-rectangle
// ones.
LRESULT OnPageMessage(NotebookInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
// Removes every page at destruction, without notifications.
void RemoveAllPagesQuietly(NotebookInstance* self);

void ShowTopPageWindow(NotebookInstance* self, HDC dc);
// A turn with immediate repaint, as keys and clicks make it: to `page`, or with a null page to the
// next or previous page (NBP_NEXT, NBP_PREV).
bool TurnNotebook(NotebookInstance* self, NotebookPage* page, std::uint16_t direction);

// Navigation (notebook_input.cpp).
LRESULT OnKeyDown(NotebookInstance* self, UINT message, WPARAM key, LPARAM lParam);
LRESULT OnSetFocus(NotebookInstance* self, HWND lost);
// WM_KILLFOCUS, and WM_SETFOCUS after its own rule: the cursor's tab drawn at once when shown,
// otherwise the page area invalidated for the focus rectangle.
LRESULT OnFocusChange(NotebookInstance* self);
LRESULT OnNotebookClick(NotebookInstance* self, LPARAM lParam);
LRESULT OnPageButtonMouse(NotebookInstance* self, HWND button, UINT message, LPARAM lParam);
LRESULT OnPageButtonCaptureLost(NotebookInstance* self, HWND button);
LRESULT OnScrollButtonClick(NotebookInstance* self, HWND button);
LRESULT OnPageWindowClick(NotebookInstance* self);
// Focus to the notebook, marked as its own doing so that the cursor stays where it is.
void FocusNotebook(NotebookInstance* self);
void SubclassPageWindow(NotebookInstance* self, HWND window);
void UnsubclassPageWindow(NotebookInstance* self);
void DrawStatusLine(NotebookInstance* self, HDC dc);
// The tab rows over the notebook's pages and layout.
inline tarn::notebook::TabRows RowsOf(NotebookInstance* self) {
    return tarn::notebook::TabRows(self->pages, self->geometry, self->metrics, self->style, self->rows);
}

inline RECT AsRECT(const tarn::notebook::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline tarn::notebook::Rect AsRect(const RECT& r) {
    return {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top), static_cast<std::int32_t>(r.right),
            static_cast<std::int32_t>(r.bottom)};
}

// The layout (notebook_layout.cpp): measures, lays out, moves the children, restarts the rows at
// their cursor anchors and sends NBN_RESIZED.
void LayoutNotebook(NotebookInstance* self);
// The scroll-button windows brought to the rows' wanted states (moved, shown, hidden, enabled only
// where they differ).
void SyncScrollButtons(NotebookInstance* self);
// Repaints what a row operation left: drawn at once or invalidated without erasing.
void RepaintRows(NotebookInstance* self, const tarn::notebook::RowDamage& damage, bool now);
LRESULT OnComputePageRect(NotebookInstance* self, RECT* rect, bool toPage);

// Painting (notebook_paint.cpp).
LRESULT PaintNotebook(NotebookInstance* self);
// Draws the shown tabs of a row that meet `area` at once, off-screen over the back pages; with a
// null context the notebook's own is used.
void DrawTabRow(NotebookInstance* self, std::uint16_t kind, const tarn::notebook::Rect& area, HDC dc);
// One tab of a shown row drawn at once (the cursor's, a new bitmap), or nothing when not shown.
void DrawShownTab(NotebookInstance* self, const NotebookPage* tab);
LRESULT OnRedrawTabs(NotebookInstance* self);
LRESULT PaintPageWindow(NotebookInstance* self, HWND window);
LRESULT PaintPageButton(NotebookInstance* self, HWND button);
LRESULT PaintScrollTab(NotebookInstance* self, HWND tab);
// Icons 1 to 12 of the shared cache, loaded on first use.
HICON NotebookIcon(int id);

// Sends nothing once the notebook is being destroyed.
LRESULT NotifyNotebookOwner(NotebookInstance* self, UINT code, LPARAM lParam);
// WM_SETCURSOR to the notebook's parent for a mouse message of the notebook or one of its children.
void RelayMouseToOwner(HWND notebook, UINT message);

// A frame in one colour through a brush made for it alone; an empty rectangle draws nothing.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);
