// The seam between the container and its views: one table of operations per view, chosen from the
// view flags by OpsFor. The window procedure, the record, selection and column code call the table
// and never ask which view is current; each view keeps its table in a file of its own
// (icon_view.cpp; list_view.cpp for the name and text views; detail_view.cpp; tree_view.cpp).
//
// What every operation must do. `self` is the container; a node passed in is one of its records,
// looked up again after any notification, and not filtered unless said otherwise.
//   Size                 WM_SIZE: the view's layout is stale from now on; ask for a paint.
//   Paint                WM_PAINT: lay out what is stale, paint the update region between
//                        BeginPaint and EndPaint (which validates it, minimised too) and set
//                        kPaintedOnce.
//   Scroll               WM_HSCROLL / WM_VSCROLL, after the container cancelled an open edit and
//                        finished its waiting paints: scroll; the result is the message's.
//   SetCursorAt          The mouse moved over the container's own client area at the point (no
//                        button held in a detail half): true when the view set the cursor itself.
//   MarkRearrange        Records are being inserted or removed: a view that keeps its records
//                        arranged notes that it must arrange them again.
//   RepaintAll           Invalidate all the view shows (erasing when `erase`), the title when
//                        shown and the edge, then update the container at once; `keepLayout`
//                        keeps a computed layout that still fits.
//   RepaintRect          Invalidate the record area in `rect` (client coordinates; 0: all of it)
//                        and update it at once.
//   InvalidateAll        Mark everything for the next paint, without painting now (a change could
//                        not be listed record by record).
//   MeasureInserted      Measure what the view's layout needs of the new records (their texts).
//   ShowInserted         Show the new records now: the client asked for it, at least one of them
//                        is shown and the container has been painted before.
//   ShowRemoval          Records were unlinked and are still allocated: repaint from the first
//                        affected one (outcome.firstAffected, or all with outcome.fullRepaint) when
//                        the client asked (`invalidate`) and a shown record went, or whenever the
//                        view must close the gap itself.
//   ShowRemoveAll        Every record went: repaint when the client asked, or whenever the view
//                        must.
//   InvalidateRecords    CTM_INVALIDATERECORD after the store re-read the records (`all` for every
//                        record): measure and repaint as the CTU_ bits say; the result is the
//                        message's.
//   DrawRecord           CTM_DRAWRECORD: draw the record at once; 1 drawn, 0 failed.
//   ShowExpansion        One record was expanded or collapsed: lay out and repaint from it down.
//   ShowExpansionAll     Every record was expanded or collapsed (outcome.changed, in pre-order).
//   RepaintRecord        Erase and draw again the record's whole area (in use or picked changed;
//                        re-reading with CTU_KEEPTEXT | CTU_REPAINT). False when it failed.
//   RedrawSelectionParts Draw the record's text part (and its image part where the view shows one)
//                        with or without the selection colours, as its flags now say.
//   RedrawCursorFrame    Draw or erase the cursor frame around the record as its flags and the
//                        focus now say.
//   DrawAddModeFrame     One blink of the add-mode frame around the cursored record: drawn (dotted)
//                        when `shown`, else erased.
//   RedrawCursoredRecord Add mode is over: draw the cursored record as usual, with its cursor frame.
//   RecordRect           The record's item rectangle in client coordinates; false when the view
//                        does not show it.
//   HitTest              The shown record whose item rectangle holds the point, or 0.
#pragma once
#include <windows.h>

#include "container/container_bits.h"
#include "container/record_ops.h"

struct ContainerInstance;

struct ViewOps {
    // window messages handed to the current view
    LRESULT (*Size)(ContainerInstance* self, WPARAM sizeType, LPARAM clientSize);
    void (*Paint)(ContainerInstance* self);
    LRESULT (*Scroll)(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
    bool (*SetCursorAt)(ContainerInstance* self, POINT point);
    // the whole view
    void (*MarkRearrange)(ContainerInstance* self);
    void (*RepaintAll)(ContainerInstance* self, bool erase, bool keepLayout);
    void (*RepaintRect)(ContainerInstance* self, const RECT* rect);
    void (*InvalidateAll)(ContainerInstance* self);
    // records came, went or changed
    void (*MeasureInserted)(ContainerInstance* self, const InsertOutcome& outcome);
    void (*ShowInserted)(ContainerInstance* self, const InsertOutcome& outcome);
    void (*ShowRemoval)(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate);
    void (*ShowRemoveAll)(ContainerInstance* self, bool invalidate);
    LRESULT (*InvalidateRecords)(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all,
                                 UINT requestBits);
    LRESULT (*DrawRecord)(ContainerInstance* self, RecordNode* node);
    void (*ShowExpansion)(ContainerInstance* self, RecordNode* node);
    void (*ShowExpansionAll)(ContainerInstance* self, const TreeOutcome& outcome);
    // emphasis
    bool (*RepaintRecord)(ContainerInstance* self, RecordNode* node);
    bool (*RedrawSelectionParts)(ContainerInstance* self, RecordNode* node);
    bool (*RedrawCursorFrame)(ContainerInstance* self, RecordNode* node);
    void (*DrawAddModeFrame)(ContainerInstance* self, RecordNode* node, bool shown);
    void (*RedrawCursoredRecord)(ContainerInstance* self, RecordNode* node);
    // geometry
    bool (*RecordRect)(ContainerInstance* self, const RecordNode* node, RECT& rect);
    RecordNode* (*HitTest)(ContainerInstance* self, POINT point);
};

// True when every operation of the table is there (each view file checks its table with it).
constexpr bool IsComplete(const ViewOps& ops) {
    return ops.Size && ops.Paint && ops.Scroll && ops.SetCursorAt && ops.MarkRearrange &&
           ops.RepaintAll && ops.RepaintRect && ops.InvalidateAll && ops.MeasureInserted &&
           ops.ShowInserted && ops.ShowRemoval && ops.ShowRemoveAll && ops.InvalidateRecords &&
           ops.DrawRecord && ops.ShowExpansion && ops.ShowExpansionAll && ops.RepaintRecord &&
           ops.RedrawSelectionParts && ops.RedrawCursorFrame && ops.DrawAddModeFrame &&
           ops.RedrawCursoredRecord && ops.RecordRect && ops.HitTest;
}

extern const ViewOps kIconViewOps;
extern const ViewOps kListViewOps;  // the name and text views
extern const ViewOps kDetailViewOps;
extern const ViewOps kTreeViewOps;

const ViewOps& OpsFor(tarn::container::View view);
// The table of the view the container's flags choose now.
const ViewOps& OpsFor(const ContainerInstance* self);

// Shorthands for the whole-view repaints every part of the container asks for.
void RepaintAll(ContainerInstance* self, bool erase, bool keepLayout);
// `all`: RepaintAll(self, true, false); else the record area in `rect` (0: all of it).
void RepaintRect(ContainerInstance* self, bool all, const RECT* rect);

// The detail view's layout: places both halves, their column titles and scroll bars from the
// split bar and the columns, and marks them placed. The settings steps run it when the split bar
// moves.
void LayOutDetailView(ContainerInstance* self);

// The icon view's workspace takes in the origin (the settings moved it).
void ExtendIconWorkspace(ContainerInstance* self);

// ---- The shared operations: what a view does where it has no operation of its own ----
namespace view_defaults {

// Marks every layout of the container stale and invalidates the container (erasing).
LRESULT Size(ContainerInstance* self, WPARAM sizeType, LPARAM clientSize);
// Paints the background over the update region (offered to a procedure in front of the
// container first) and marks the container painted once.
void Paint(ContainerInstance* self);
LRESULT Scroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);  // 0
bool SetCursorAt(ContainerInstance* self, POINT point);                               // false
void MarkRearrange(ContainerInstance* self);                                           // nothing
// The container, the title when shown and the edge; then the container is updated.
void RepaintAll(ContainerInstance* self, bool erase, bool keepLayout);
void RepaintRect(ContainerInstance* self, const RECT* rect);
void InvalidateAll(ContainerInstance* self);  // the container, erasing
// The new records' texts measured for every view (MeasureInsertedTexts).
void MeasureInserted(ContainerInstance* self, const InsertOutcome& outcome);
// The record steps from here on invalidate the whole container (erasing), which shows the same
// picture at its next paint, and report success.
void ShowInserted(ContainerInstance* self, const InsertOutcome& outcome);
// Repaints when the client asked and a shown record went.
void ShowRemoval(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate);
// RepaintAll(self, true, false) when the client asked.
void ShowRemoveAll(ContainerInstance* self, bool invalidate);
LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all,
                          UINT requestBits);                                  // 1
LRESULT DrawRecord(ContainerInstance* self, RecordNode* node);                // 1
void ShowExpansion(ContainerInstance* self, RecordNode* node);                // nothing
void ShowExpansionAll(ContainerInstance* self, const TreeOutcome& outcome);   // nothing
bool RepaintRecord(ContainerInstance* self, RecordNode* node);
bool RedrawSelectionParts(ContainerInstance* self, RecordNode* node);
bool RedrawCursorFrame(ContainerInstance* self, RecordNode* node);
void DrawAddModeFrame(ContainerInstance* self, RecordNode* node, bool shown);
void RedrawCursoredRecord(ContainerInstance* self, RecordNode* node);
bool RecordRect(ContainerInstance* self, const RecordNode* node, RECT& rect);  // false
RecordNode* HitTest(ContainerInstance* self, POINT point);                     // 0

}  // namespace view_defaults

// Every operation at its default. A view's table is this one with the operations it does itself
// put in; each view file checks its table with IsComplete.
inline constexpr ViewOps kDefaultViewOps{
    .Size = view_defaults::Size,
    .Paint = view_defaults::Paint,
    .Scroll = view_defaults::Scroll,
    .SetCursorAt = view_defaults::SetCursorAt,
    .MarkRearrange = view_defaults::MarkRearrange,
    .RepaintAll = view_defaults::RepaintAll,
    .RepaintRect = view_defaults::RepaintRect,
    .InvalidateAll = view_defaults::InvalidateAll,
    .MeasureInserted = view_defaults::MeasureInserted,
    .ShowInserted = view_defaults::ShowInserted,
    .ShowRemoval = view_defaults::ShowRemoval,
    .ShowRemoveAll = view_defaults::ShowRemoveAll,
    .InvalidateRecords = view_defaults::InvalidateRecords,
    .DrawRecord = view_defaults::DrawRecord,
    .ShowExpansion = view_defaults::ShowExpansion,
    .ShowExpansionAll = view_defaults::ShowExpansionAll,
    .RepaintRecord = view_defaults::RepaintRecord,
    .RedrawSelectionParts = view_defaults::RedrawSelectionParts,
    .RedrawCursorFrame = view_defaults::RedrawCursorFrame,
    .DrawAddModeFrame = view_defaults::DrawAddModeFrame,
    .RedrawCursoredRecord = view_defaults::RedrawCursoredRecord,
    .RecordRect = view_defaults::RecordRect,
    .HitTest = view_defaults::HitTest,
};
