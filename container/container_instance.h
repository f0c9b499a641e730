// The per-window instance of a container and where it lives: the pointer in window long 0 (the
// class has three window slots, 12 bytes on 32-bit Windows; the icon view keeps its last client size
// in slot 2, byte 8). The
// record and column state sits in RecordStore and ColumnStore; the settings and view state in the
// platform-free blocks of container_settings.h. Window-side only.
#pragma once
#include <windows.h>

#include <cstdint>

#include "container/column_store.h"
#include "container/container_settings.h"
#include "container/detail_layout.h"
#include "container/icon_cache.h"
#include "container/icon_index.h"
#include "container/record_store.h"
#include "container/text_layout.h"
#include "frame/window_slots.h"

constexpr int kContainerInstanceOffset = tarn::WindowSlot(0);  // the instance pointer
constexpr int kIconViewSizeOffset = tarn::WindowSlot(2);       // the icon view's last client size
constexpr UINT_PTR kAddModeBlinkTimer = 0xFF10;


// The container's child windows; the five detail windows exist exactly while the detail view is
// current, the edit control while an edit is open.
struct ContainerChildren {
    HWND edge;
    HWND hScroll;  // in a split detail view the left half's
    HWND title;
    HWND vScroll;
    HWND rightHScroll;
    HWND leftDetail;
    HWND rightDetail;
    HWND leftColumnTitles;
    HWND rightColumnTitles;
    HWND edit;
};

// The in-place edit notification block, as the client sees it (28 bytes in the 32-bit build).
struct EditBlock {
    uint32_t cb;
    HWND container;
    void* record;
    const void* column;
    void* textRef;
    uint32_t textLength;
    uint32_t windowId;
};

// In-place edit state besides the edited node and column (which the stores keep).
struct EditState {
    HWND editWindow;  // the window the edit belongs to
    WNDPROC editProc; // the edit control's own procedure while it is subclassed
    EditBlock info;
};

// Text metrics of the container's font (none set: the device context's default font).
struct TextMetrics {
    int32_t avgCharWidth;
    int32_t textHeight;
    int32_t ascent;
    int32_t descent;
    int32_t externalLeading;
    int32_t lineHeight;  // ascent + descent + external leading: the advance of multi-line texts
    tarn::container::AdvanceTable advances;  // the font's single-byte widths
};

// Extents of the laid-out views.
struct ViewExtents {
    RECT itemBounds;
    RECT scrollBounds;
    int32_t maxTextHeight;
    int32_t treeWidth;
    int32_t treeHeight;
};

// Zero-filled at creation (global heap); every field below is valid when zero.
struct ContainerInstance {
    HWND window;
    RecordStore records;
    ColumnStore columns;
    ContainerChildren children;
    tarn::container::ViewState view;  // stateFlags, inputFlags, scroll state, title height
    ViewExtents extents;
    tarn::container::IconViewData iconView;  // the icon view's index and arrangement
    tarn::container::DetailState detail;  // the detail view's title band and scroll limits
    HCURSOR dragCursor;  // cursor resource 100, shown over the split bar; may be 0
    EditState edit;
    // Record icons at the icon size, and the icons of handle columns and titles; record mini
    // icons; the tree view's expand and collapse icons.
    tarn::container::IconCache iconCache;
    tarn::container::IconCache miniIconCache;
    tarn::container::IconCache treeIconCache;
    TextMetrics metrics;
    tarn::container::NationalSettings intl;
    // The five colours, in the order of the CTM_SETCOLOR indexes.
    COLORREF textColor;
    COLORREF backColor;
    COLORREF selTextColor;
    COLORREF selBackColor;
    COLORREF lineColor;
    LONG ownerAnswer;  // a dialog parent's answer to CTN_REALLOCTEXT
    HFONT font;        // 0 = the system font
    // Messages of this container still running (a client callback or notification may destroy the
    // window inside one): the records and columns are released when the outermost one returns.
    uint32_t activeCalls;
    bool destroyed;
    // The settings; recordCount and columnCount are copied from the stores when reported.
    tarn::container::SettingsBlock info;
};

// The instance of a container window, or 0 before creation and after destruction.
inline ContainerInstance* ContainerOf(HWND window) {
    return reinterpret_cast<ContainerInstance*>(
        GetWindowLongPtrA(window, kContainerInstanceOffset));
}

inline uint32_t ContainerStyle(HWND window) {
    return static_cast<uint32_t>(GetWindowLongPtrA(window, GWL_STYLE));
}

// A child window of the container (visible, clipping its siblings) with the given class, style bits
// and identifier (CTID_), at zero size until its view places it; 0 when it cannot be made.
HWND CreateContainerChild(ContainerInstance* self, const char* className, DWORD style, int id);

// ---- Operations of the container window that its parts call (container_window.cpp) ----

// A message of one of the container's child windows runs as one of the container's: it raises
// activeCalls first and calls EndChildCall last, which frees the instance (true) when the
// container was destroyed meanwhile.
bool EndChildCall(ContainerInstance* self);

// Text metrics of the container's font (or the device context's default font).
void MeasureContainerFont(ContainerInstance* self);
// In-place editing. CancelEdit closes an open edit without taking its text; CommitEdit takes the
// text of an open edit and closes it, false when it cannot be committed. With no edit open both do
// nothing and CommitEdit returns true.
void CancelEdit(ContainerInstance* self);
bool CommitEdit(ContainerInstance* self);
// CTN_REALLOCTEXT to the owner: a dialog procedure cannot return its answer through SendMessage,
// so a dialog parent sets it with CTM_SETOWNERANSWER during the notification and the container
// reads it back from its instance; any other parent's answer is the notification's result.
LRESULT NotifyReallocText(ContainerInstance* self);
// The height of the title's lines in the container's font on `dc`: the title height the
// container keeps (view.titleHeight).
int32_t MeasureTitleHeight(ContainerInstance* self, HDC dc, const char* title);
