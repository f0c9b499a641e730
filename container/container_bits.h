// The container's bits, named once: view flags, window styles, record flags, and the state and
// input words of the instance, with the one rule that says which view the view flags choose.
// Platform-free; the settings, record, selection and drawing cores include it, and
// container_window.cpp checks every client-visible bit against include/tarnlib.h.
#pragma once
#include <cstdint>

namespace tarn::container {

// ---- View flags (ContainerInfo.viewFlags, CTV_) ----
constexpr uint32_t kViewText = 0x1;
constexpr uint32_t kViewName = 0x2;
constexpr uint32_t kViewIcon = 0x4;
constexpr uint32_t kViewDetail = 0x8;
constexpr uint32_t kViewFlow = 0x10;
constexpr uint32_t kViewMini = 0x20;
constexpr uint32_t kViewTree = 0x40;
constexpr uint32_t kViewBits = 0x7F;  // the seven bits that choose the view
constexpr uint32_t kViewTitle = 0x200;
constexpr uint32_t kViewTitleSeparator = 0x400;
constexpr uint32_t kViewTitleLeft = 0x800;
constexpr uint32_t kViewTitleRight = 0x1000;
constexpr uint32_t kViewTitleCenter = 0x2000;
constexpr uint32_t kViewOwnerDraw = 0x4000;
constexpr uint32_t kViewColumnTitles = 0x8000;
constexpr uint32_t kViewDrawBitmaps = 0x20000;
constexpr uint32_t kViewDrawIcons = 0x40000;
constexpr uint32_t kViewTitleReadOnly = 0x80000;
constexpr uint32_t kViewOwnerBackground = 0x100000;
constexpr uint32_t kViewTreeLines = 0x400000;

// ---- Window style bits (CTS_) ----
constexpr uint32_t kStyleExtendedSel = 0x1;
constexpr uint32_t kStyleMultipleSel = 0x2;
constexpr uint32_t kStyleAutoArrange = 0x8;
constexpr uint32_t kStyleCheckPointers = 0x10;
constexpr uint32_t kStyleReadOnly = 0x20;
constexpr uint32_t kStyleShortRecords = 0x40;

// ---- Record flags (ContainerRecord.flags, CTE_) ----
constexpr uint32_t kRecordSelected = 0x1;
constexpr uint32_t kRecordTarget = 0x2;
constexpr uint32_t kRecordCursored = 0x4;
constexpr uint32_t kRecordInUse = 0x8;
constexpr uint32_t kRecordFiltered = 0x10;
constexpr uint32_t kRecordReadOnly = 0x40;
constexpr uint32_t kRecordExpanded = 0x80;
constexpr uint32_t kRecordCollapsed = 0x100;
constexpr uint32_t kRecordPicked = 0x4000;

// ---- stateFlags: layout-valid flags (cleared to make a view recompute) and running state ----
constexpr uint32_t kTextMeasured = 0x1;
constexpr uint32_t kLayoutValid = 0x2;
constexpr uint32_t kScrollPosValid = 0x8;
constexpr uint32_t kTitleLaidOut = 0x10;
constexpr uint32_t kBoundsValid = 0x20;
constexpr uint32_t kArrangePending = 0x40;
constexpr uint32_t kScrollRangesValid = 0x80;
constexpr uint32_t kAddMode = 0x2000;
constexpr uint32_t kSwipeSelecting = 0x10000;  // keyboard messages are ignored meanwhile
constexpr uint32_t kDragCaptured = 0x40000;
constexpr uint32_t kDragWithCtrl = 0x80000;
constexpr uint32_t kAddModeBlinking = 0x100000;
constexpr uint32_t kBlinkFrameShown = 0x200000;
constexpr uint32_t kEditActive = 0x400000;
constexpr uint32_t kNotSplit = 0x800000;  // set while splitBarX is negative
constexpr uint32_t kScrollBarsValid = 0x1000000;
constexpr uint32_t kDetailWindowsPlaced = 0x2000000;
constexpr uint32_t kColumnTitlesMeasured = 0x4000000;
constexpr uint32_t kRowsBeyond = 0x8000000;
constexpr uint32_t kColumnsBeyond = 0x10000000;
constexpr uint32_t kTopNodeValid = 0x20000000;
constexpr uint32_t kDetailButtonDown = 0x40000000;  // a button went down in a detail half
constexpr uint32_t kRearrange = 0x80000000;
// Every flag that says a computed layout still holds.
constexpr uint32_t kAllLayoutFlags = kTextMeasured | kLayoutValid | kScrollPosValid |
                                     kTitleLaidOut | kBoundsValid | kScrollRangesValid |
                                     kScrollBarsValid | kDetailWindowsPlaced |
                                     kColumnTitlesMeasured | kTopNodeValid;
// The layout of the name, text, tree and detail lists (line spacing changes it).
constexpr uint32_t kListLayoutFlags = kLayoutValid | kBoundsValid | kScrollRangesValid |
                                      kScrollBarsValid | kDetailWindowsPlaced | kTopNodeValid;

// ---- inputFlags ----
constexpr uint32_t kMouseInLeftHalf = 0x20;
constexpr uint32_t kMouseInRightHalf = 0x40;
constexpr uint32_t kLeftHalfActive = 0x80;
constexpr uint32_t kMinimised = 0x100;
constexpr uint32_t kMaximised = 0x400;
constexpr uint32_t kTreeButtonHit = 0x800;
constexpr uint32_t kPaintedOnce = 0x1000;
constexpr uint32_t kTitleMeasured = 0x2000;
constexpr uint32_t kInitialInputFlags = 0x183;

// ---- The view the flags choose ----

// The tree wins over every other view bit, the name and text views over the detail view, and
// with none of these the icon view is current. Each view has its table of operations (ViewOps).
enum class View { Icon, NameText, Detail, Tree };
constexpr View CurrentView(uint32_t viewFlags) {
    if (viewFlags & kViewTree) return View::Tree;
    if (viewFlags & (kViewText | kViewName)) return View::NameText;
    if (viewFlags & kViewDetail) return View::Detail;
    return View::Icon;
}
constexpr bool IsIconView(uint32_t viewFlags) { return CurrentView(viewFlags) == View::Icon; }  // not the icon tree
constexpr bool IsDetailView(uint32_t viewFlags) { return CurrentView(viewFlags) == View::Detail; }
constexpr bool IsTreeView(uint32_t viewFlags) { return CurrentView(viewFlags) == View::Tree; }
constexpr bool IsNameTree(uint32_t viewFlags) { return IsTreeView(viewFlags) && (viewFlags & kViewName); }
// The text view, not the tree, not the detail view.
constexpr bool IsPlainTextView(uint32_t viewFlags) {
    return CurrentView(viewFlags) == View::NameText && !(viewFlags & kViewName);
}
// The name, text and detail views and the tree keep their records in rows; the icon view places
// them on a workspace.
constexpr bool IsListView(uint32_t viewFlags) { return CurrentView(viewFlags) != View::Icon; }

}  // namespace tarn::container
