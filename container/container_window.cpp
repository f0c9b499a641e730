// The "Tarn Container" window procedure: creation and destruction of the instance and its child
// windows, one switch over every message the container answers (each case calls the named handler
// of its subject: records, emphasis, columns, settings, or the window's own below), and the
// hand-off of sizing, painting and scrolling to the current view. Also the procedures of the
// container's internal child classes, which answer as the default procedure does.
#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <new>

#include "container/column_window.h"
#include "container/container_instance.h"
#include "container/container_settings_window.h"
#include "container/record_draw.h"
#include "container/record_window.h"
#include "container/selection_window.h"
#include "container/view_ops.h"
#include "frame/checks.h"
#include "frame/gdi_objects.h"
#include "container/sort_window.h"
#include "frame/library.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "tarnlib.h"

namespace cs = tarn::container;

// The settings block is the client's ContainerInfo, byte for byte.
#define TARN_SAME_FIELD(f) \
    static_assert(offsetof(cs::SettingsBlock, f) == offsetof(ContainerInfo, f), #f)
TARN_SAME_FIELD(size);
TARN_SAME_FIELD(sortCompare);
TARN_SAME_FIELD(splitColumn);
TARN_SAME_FIELD(emphasisColumn);
TARN_SAME_FIELD(title);
TARN_SAME_FIELD(viewFlags);
TARN_SAME_FIELD(originX);
TARN_SAME_FIELD(originY);
TARN_SAME_FIELD(delta);
TARN_SAME_FIELD(recordCount);
TARN_SAME_FIELD(iconWidth);
TARN_SAME_FIELD(iconHeight);
TARN_SAME_FIELD(treeIconWidth);
TARN_SAME_FIELD(treeIconHeight);
TARN_SAME_FIELD(treeExpandedBitmap);
TARN_SAME_FIELD(treeCollapsedBitmap);
TARN_SAME_FIELD(treeExpandedIcon);
TARN_SAME_FIELD(treeCollapsedIcon);
TARN_SAME_FIELD(lineSpacing);
TARN_SAME_FIELD(treeIndent);
TARN_SAME_FIELD(treeLineWidth);
TARN_SAME_FIELD(columnCount);
TARN_SAME_FIELD(splitBarX);
#undef TARN_SAME_FIELD
static_assert(sizeof(void*) != 4 || sizeof(EditBlock) == 28);
// Every client-visible bit of container_bits.h, against the public header.
static_assert(CTV_TEXT == cs::kViewText && CTV_NAME == cs::kViewName && CTV_ICON == cs::kViewIcon &&
              CTV_DETAIL == cs::kViewDetail && CTV_FLOW == cs::kViewFlow &&
              CTV_MINI == cs::kViewMini && CTV_TREE == cs::kViewTree &&
              CTV_VIEWMASK == cs::kViewBits && CTV_TITLE == cs::kViewTitle &&
              CTV_TITLESEPARATOR == cs::kViewTitleSeparator && CTV_TITLELEFT == cs::kViewTitleLeft &&
              CTV_TITLERIGHT == cs::kViewTitleRight && CTV_TITLECENTER == cs::kViewTitleCenter &&
              CTV_OWNERDRAW == cs::kViewOwnerDraw && CTV_COLUMNTITLES == cs::kViewColumnTitles &&
              CTV_DRAWBITMAPS == cs::kViewDrawBitmaps && CTV_DRAWICONS == cs::kViewDrawIcons &&
              CTV_TITLEREADONLY == cs::kViewTitleReadOnly &&
              CTV_OWNERBACKGROUND == cs::kViewOwnerBackground && CTV_TREELINES == cs::kViewTreeLines);
static_assert(CTE_SELECTED == cs::kRecordSelected && CTE_TARGET == cs::kRecordTarget &&
              CTE_CURSORED == cs::kRecordCursored && CTE_INUSE == cs::kRecordInUse &&
              CTE_FILTERED == cs::kRecordFiltered && CTE_READONLY == cs::kRecordReadOnly &&
              CTE_EXPANDED == cs::kRecordExpanded && CTE_COLLAPSED == cs::kRecordCollapsed &&
              CTE_PICKED == cs::kRecordPicked);
static_assert(CTS_AUTOARRANGE == cs::kStyleAutoArrange &&
              CTS_CHECKPOINTERS == cs::kStyleCheckPointers && CTS_EXTENDEDSEL == cs::kStyleExtendedSel &&
              CTS_MULTIPLESEL == cs::kStyleMultipleSel && CTS_READONLY == cs::kStyleReadOnly &&
              CTS_SHORTRECORDS == cs::kStyleShortRecords);
static_assert(CTI_TITLE == cs::kSetTitle && CTI_DELTA == cs::kSetDelta &&
              CTI_VIEWFLAGS == cs::kSetViewFlags && CTI_LINESPACING == cs::kSetLineSpacing &&
              CTI_SPLITCOLUMN == cs::kSetSplitColumn && CTI_SORTCOMPARE == cs::kSetSortCompare &&
              CTI_ORIGIN == cs::kSetOrigin && CTI_ICONSIZE == cs::kSetIconSize &&
              CTI_SPLITBAR == cs::kSetSplitBar && CTI_EMPHASISCOLUMN == cs::kSetEmphasisColumn &&
              CTI_TREEICONS == cs::kSetTreeIcons && CTI_TREEBITMAPS == cs::kSetTreeBitmaps &&
              CTI_TREEINDENT == cs::kSetTreeIndent && CTI_TREELINEWIDTH == cs::kSetTreeLineWidth &&
              CTI_TREEICONSIZE == cs::kSetTreeIconSize);
namespace {

constexpr LRESULT kDialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;  // 0x81

// Colour slot 0 to 4 of the instance, in the order of the CTM_SETCOLOR indexes.
COLORREF* ColourField(ContainerInstance* self, int slot) {
    switch (slot) {
        case 0: return &self->textColor;
        case 1: return &self->backColor;
        case 2: return &self->selTextColor;
        case 3: return &self->selBackColor;
        case 4: return &self->lineColor;
        default: return nullptr;
    }
}

// Date, time and number settings from the "intl" profile section, bounded to their fields.
void ReadNationalSettings(ContainerInstance* self) {
    tarn::container::NationalSettings& intl = self->intl;
    intl.intlTime = static_cast<int32_t>(GetProfileIntA("intl", "iTime", 0));
    intl.intlDate = static_cast<int32_t>(GetProfileIntA("intl", "iDate", 0));
    intl.intlLeadingZero = static_cast<int32_t>(GetProfileIntA("intl", "iLzero", 0));
    GetProfileStringA("intl", "sDate", "/", intl.intlDateSep, sizeof intl.intlDateSep);
    GetProfileStringA("intl", "sTime", ":", intl.intlTimeSep, sizeof intl.intlTimeSep);
    GetProfileStringA("intl", "sThousand", ",", intl.intlThousandSep, sizeof intl.intlThousandSep);
    GetProfileStringA("intl", "s1159", "am", intl.intlAm, sizeof intl.intlAm);
    GetProfileStringA("intl", "s2359", "pm", intl.intlPm, sizeof intl.intlPm);
}

// The store's own removal: no repaint and no notification while the window goes away.
void ReleaseAllRecordsAndColumns(ContainerInstance* self) {
    ReleaseAllRecordImages(self);
    RemoveAllRecords(self->records, true);
    ReleaseRecordStore(self->records);
    DestroyColumns(self->columns, ColumnIconHooksFor(self));
    FreeIconCaches(self);
}

// ---- instance memory: global heap, zero-filled ----

ContainerInstance* AllocateInstance() {
    void* memory = GlobalAlloc(GPTR, sizeof(ContainerInstance));
    return memory ? new (memory) ContainerInstance : nullptr;
}

void FreeInstance(ContainerInstance* self) {
    self->~ContainerInstance();
    GlobalFree(self);
}

// ---- creation ----

// Edge, horizontal scroll bar, title and vertical scroll bar, in this order; false at the first
// that cannot be made.
bool CreateFixedChildren(ContainerInstance* self) {
    ContainerChildren& c = self->children;
    c.edge = CreateContainerChild(self, TARN_CONTAINER_EDGE_CLASS, 0, CTID_EDGE);
    if (!c.edge) return false;
    c.hScroll = CreateContainerChild(self, "SCROLLBAR", SBS_HORZ, CTID_HSCROLL);
    if (!c.hScroll) return false;
    c.title = CreateContainerChild(self, TARN_CONTAINER_TITLE_CLASS, 0, CTID_TITLE);
    if (!c.title) return false;
    c.vScroll = CreateContainerChild(self, "SCROLLBAR", SBS_VERT, CTID_VSCROLL);
    return c.vScroll != nullptr;
}

void DestroyFixedChildren(ContainerInstance* self) {
    ContainerChildren& c = self->children;
    for (HWND* w : {&c.edge, &c.hScroll, &c.title, &c.vScroll, &c.edit}) {
        if (*w) DestroyWindow(*w);
        *w = nullptr;
    }
}

void TakeSystemColours(ContainerInstance* self) {
    self->textColor = GetSysColor(COLOR_WINDOWTEXT);
    self->backColor = GetSysColor(COLOR_WINDOW);
    self->selTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    self->selBackColor = GetSysColor(COLOR_HIGHLIGHT);
    self->lineColor = GetSysColor(COLOR_WINDOWFRAME);
}

// The instance is stored before any child exists, so that every message the children cause
// finds it; a failure takes back everything made so far.
LRESULT OnCreate(HWND window) {
    ContainerInstance* self = AllocateInstance();
    if (!self) return -1;
    self->window = window;
    self->records.owner = window;  // written into every node of this container
    self->info = cs::InitialSettings();
    self->view = cs::InitialViewState(ContainerStyle(window));
    self->dragCursor = LoadCursorA(g_library.containerModule, MAKEINTRESOURCEA(TARN_IDC_SPLITBAR));
    SetWindowLongPtrA(window, kContainerInstanceOffset, reinterpret_cast<LONG_PTR>(self));
    if (!CreateFixedChildren(self)) {
        DestroyFixedChildren(self);
        SetWindowLongPtrA(window, kContainerInstanceOffset, 0);
        FreeInstance(self);
        return -1;
    }
    TakeSystemColours(self);
    self->font = nullptr;
    MeasureContainerFont(self);
    ReadNationalSettings(self);
    return 0;
}

// The window long is cleared first: nothing reached from here on finds the instance. Records and
// columns go without a repaint or a notification, once no message of this container is running:
// a sort callback or a notification may destroy the window while the lists are in use.
LRESULT OnDestroy(ContainerInstance* self) {
    KillTimer(self->window, kAddModeBlinkTimer);
    SetWindowLongPtrA(self->window, kContainerInstanceOffset, 0);
    if (self->children.edit) DestroyWindow(self->children.edit);
    self->children.edit = nullptr;
    self->destroyed = true;
    return 0;
}

void FinishDestroy(ContainerInstance* self) {
    ReleaseAllRecordsAndColumns(self);
    FreeInstance(self);
}

// ---- the window's own container messages ----

LRESULT OnSetColour(ContainerInstance* self, WPARAM index, LPARAM colour) {
    COLORREF* field = ColourField(self, cs::ColourSlot(index));
    if (!field) return 0;
    *field = static_cast<COLORREF>(colour);
    RepaintAll(self, true, false);
    return 1;
}

LRESULT OnQueryColour(ContainerInstance* self, WPARAM index) {
    const COLORREF* field = ColourField(self, cs::ColourSlot(index));
    return field ? static_cast<LRESULT>(*field) : 0;
}

LRESULT OnSetOwnerAnswer(ContainerInstance* self, WPARAM answer) {
    self->ownerAnswer = static_cast<LONG>(answer & 0xFFFF);
    return 1;
}

// ---- standard messages ----

LRESULT OnSize(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!CommitEdit(self)) return 0;
    return OpsFor(self).Size(self, wParam, lParam);
}

LRESULT OnPaint(ContainerInstance* self) {
    OpsFor(self).Paint(self);
    return 0;
}

// Paints already waiting in the container and its children are done before the view scrolls
// (only these windows, and each at most once).
LRESULT OnScroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    CancelEdit(self);
    RedrawWindow(self->window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return OpsFor(self).Scroll(self, message, wParam, lParam);
}

LRESULT OnFocus(ContainerInstance* self, UINT code) {
    RedrawCursorFrame(self);
    NotifyOwner(self->window, code, reinterpret_cast<LPARAM>(self->window));
    return 1;
}

LRESULT OnSetFont(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    self->font = reinterpret_cast<HFONT>(wParam);
    MeasureContainerFont(self);
    self->view.stateFlags &= ~cs::kAllLayoutFlags;
    self->view.inputFlags &= ~cs::kTitleMeasured;
    if (lParam) RepaintAll(self, true, false);
    return 0;
}

// Keys are ignored while the rubber band is out; otherwise the default procedure answers them.
LRESULT OnKey(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    if (self->view.stateFlags & cs::kSwipeSelecting) return 0;
    return DefWindowProcA(self->window, message, wParam, lParam);
}

LRESULT OnTimer(ContainerInstance* self, WPARAM id, LPARAM lParam) {
    if (id != kAddModeBlinkTimer) return DefWindowProcA(self->window, WM_TIMER, id, lParam);
    BlinkAddModeFrame(self, self->window);
    return 0;
}

// The view may set a cursor of its own over the point (the detail view's split bar).
LRESULT OnMouseMove(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (OpsFor(self).SetCursorAt(self, p)) return 1;
    return DefWindowProcA(self->window, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnButtonUpTakesFocus(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    SetFocus(self->window);
    return DefWindowProcA(self->window, message, wParam, lParam);
}

// Carriers that carried nothing become WM_NULL.
void Unpack(HWND window, UINT& message, WPARAM& wParam, LPARAM& lParam) {
    if (!UnpackRelayedMessage(window, message, wParam, lParam)) {
        message = WM_NULL;
        wParam = 0;
        lParam = 0;
    }
}

LRESULT DefaultChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Unpack(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// The checked build verifies the record lists and tree around every message. A client callback
// (a sort comparison) may send messages while an insertion has the lists half built: those are
// not checked.
void CheckStores(const ContainerInstance* self, UINT message) {
    if (!tarn::kCheckedBuild || self->records.callbackDepth > 0) return;
    tarn::CheckStructure(CheckRecordStore(self->records), "container record store", message);
}

// Every message the container answers; all others go to the default procedure.
LRESULT Dispatch(ContainerInstance* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // settings and colours
        case CTM_QUERYINFO: return OnQueryInfo(self, wParam, lParam);
        case CTM_SETINFO: return OnSetInfo(self, wParam, lParam);
        case CTM_SETCOLOR: return OnSetColour(self, wParam, lParam);
        case CTM_QUERYCOLOR: return OnQueryColour(self, wParam);
        case CTM_SETOWNERANSWER: return OnSetOwnerAnswer(self, wParam);
        case CTM_PAINTBACKGROUND: return 0;  // a procedure in front of the container may paint
        // records (record_window.h)
        case CTM_ALLOCRECORDS: return OnAllocRecords(self, wParam, lParam);
        case CTM_INSERTRECORDS: return OnInsertRecords(self, wParam, lParam);
        case CTM_REMOVERECORDS: return OnRemoveRecords(self, wParam, lParam);
        case CTM_FREERECORDS: return OnFreeRecords(self, wParam, lParam);
        case CTM_QUERYRECORD: return OnQueryRecord(self, wParam, lParam);
        case CTM_QUERYRECORDINFO: return OnQueryRecordInfo(self, wParam, lParam);
        case CTM_INVALIDATERECORD: return OnInvalidateRecord(self, wParam, lParam);
        case CTM_DRAWRECORD: return OnDrawRecord(self, wParam, lParam);
        case CTM_EXPANDTREE: return OnExpandTree(self, wParam, lParam);
        case CTM_COLLAPSETREE: return OnCollapseTree(self, wParam, lParam);
        // emphasis (selection_window.h)
        case CTM_SETRECORDEMPHASIS: return OnSetRecordEmphasis(self, wParam, lParam);
        case CTM_QUERYRECORDEMPHASIS: return OnQueryRecordEmphasis(self, wParam, lParam);
        // columns (column_window.h)
        case CTM_ALLOCCOLUMNS: return OnAllocColumns(self, wParam, lParam);
        case CTM_FREECOLUMNS: return OnFreeColumns(self, wParam, lParam);
        case CTM_INSERTCOLUMNS: return OnInsertColumns(self, wParam, lParam);
        case CTM_INVALIDATECOLUMNS: return OnInvalidateColumns(self, wParam, lParam);
        case CTM_QUERYCOLUMN: return OnQueryColumn(self, wParam, lParam);
        case CTM_REMOVECOLUMNS: return OnRemoveColumns(self, wParam, lParam);
        // sorting, filtering, searching and arranging (sort_window.h)
        case CTM_SORTRECORDS: return OnSortRecords(self, wParam, lParam);
        case CTM_FILTER: return OnFilter(self, wParam, lParam);
        case CTM_SEARCHSTRING: return OnSearchString(self, wParam, lParam);
        case CTM_ARRANGE: return OnArrange(self, wParam, lParam);
        // standard messages
        case WM_DESTROY: return OnDestroy(self);
        case WM_SIZE: return OnSize(self, wParam, lParam);
        case WM_PAINT: return OnPaint(self);
        case WM_HSCROLL:
        case WM_VSCROLL: return OnScroll(self, message, wParam, lParam);
        case WM_SETFOCUS: return OnFocus(self, CTN_SETFOCUS);
        case WM_KILLFOCUS: return OnFocus(self, CTN_KILLFOCUS);
        case WM_SETFONT: return OnSetFont(self, wParam, lParam);
        case WM_GETFONT: return reinterpret_cast<LRESULT>(self->font);
        case WM_GETDLGCODE: return kDialogCode;
        case WM_HELP:
        case WM_KEYDOWN:
        case WM_CHAR: return OnKey(self, message, wParam, lParam);
        case WM_TIMER: return OnTimer(self, wParam, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(self, wParam, lParam);
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: return OnButtonUpTakesFocus(self, message, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// ---- operations the container's parts call (container_instance.h) ----

void MeasureContainerFont(ContainerInstance* self) {
    tarn::gdi::WindowDC dc(self->window);
    if (dc.get()) MeasureContainerFontWidths(self, dc.get());
}

void CancelEdit(ContainerInstance*) {}
bool CommitEdit(ContainerInstance*) { return true; }

LRESULT NotifyReallocText(ContainerInstance* self) {
    return NotifyOwnerForAnswer(self->window, CTN_REALLOCTEXT,
                                reinterpret_cast<LPARAM>(&self->edit.info), &self->ownerAnswer);
}

int32_t MeasureTitleHeight(ContainerInstance* self, HDC, const char*) { return self->view.titleHeight; }

bool EndChildCall(ContainerInstance* self) {
    if (--self->activeCalls != 0 || !self->destroyed) return false;
    FinishDestroy(self);
    return true;
}

HWND CreateContainerChild(ContainerInstance* self, const char* className, DWORD style, int id) {
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                           0, 0, self->window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           g_library.containerModule, nullptr);
}

LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Unpack(window, message, wParam, lParam);
    ContainerInstance* self = ContainerOf(window);
    if (message == WM_CREATE) return self ? -1 : OnCreate(window);
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    CheckStores(self, message);
    ++self->activeCalls;
    const LRESULT result = Dispatch(self, window, message, wParam, lParam);
    if (--self->activeCalls == 0 && self->destroyed) {
        FinishDestroy(self);
        return result;
    }
    CheckStores(self, message);
    return result;
}

// The internal child classes answer as the default procedure does; the views draw into them.
LRESULT CALLBACK ContainerEdgeWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefaultChildProc(w, m, wp, lp); }
LRESULT CALLBACK ContainerTitleWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefaultChildProc(w, m, wp, lp); }
