// The choice of the view's table, the whole-view repaints, and the operations the views share
// (see view_ops.h).
#include "container/view_ops.h"

#include "container/container_instance.h"
#include "container/record_draw.h"

namespace cs = tarn::container;

// Picks the table of operations for the current view and supplies the default operations such a
// table can fall back on. A whole-view repaint goes from the global RepaintAll or RepaintRect
// through OpsFor to the table's entry, which may lead back to the defaults in view_defaults. Where
// a default shows a changed record, it invalidates the whole container and leaves the drawing to
// the next WM_PAINT; the two repaints paint at once.
const ViewOps& OpsFor(cs::View view) {
    switch (view) {
        case cs::View::Tree: return kTreeViewOps;
        case cs::View::NameText: return kListViewOps;
        case cs::View::Detail: return kDetailViewOps;
        // Breaks out to the return below, so a value outside the enumeration gets the icon table
        // too.
        case cs::View::Icon: break;
    }
    return kIconViewOps;
}

const ViewOps& OpsFor(const ContainerInstance* self) { return OpsFor(cs::CurrentView(self->info.viewFlags)); }

void RepaintAll(ContainerInstance* self, bool erase, bool keepLayout) {
    OpsFor(self).RepaintAll(self, erase, keepLayout);
}

void RepaintRect(ContainerInstance* self, bool all, const RECT* rect) {
    if (all) OpsFor(self).RepaintAll(self, true, false);
    else OpsFor(self).RepaintRect(self, rect);
}

namespace view_defaults {

namespace {

bool InvalidateContainer(ContainerInstance* self) { return InvalidateRect(self->window, nullptr, TRUE) != FALSE; }

}  // namespace

LRESULT Size(ContainerInstance* self, WPARAM, LPARAM) {
    self->view.stateFlags &= ~cs::kAllLayoutFlags;
    InvalidateRect(self->window, nullptr, TRUE);
    return 0;
}

void Paint(ContainerInstance* self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self->window, &ps);
    if (dc) {
        // An empty update rectangle needs no background, but BeginPaint and EndPaint still run,
        // because a region left unvalidated would bring WM_PAINT back again and again.
        if (!IsRectEmpty(&ps.rcPaint)) PaintBackground(self, self->window, dc, ps.rcPaint);
        EndPaint(self->window, &ps);
    }
    self->view.inputFlags |= cs::kPaintedOnce;
}

LRESULT Scroll(ContainerInstance*, UINT, WPARAM, LPARAM) { return 0; }
bool SetCursorAt(ContainerInstance*, POINT) { return false; }
void MarkRearrange(ContainerInstance*) {}

void RepaintAll(ContainerInstance* self, bool erase, bool) {
    InvalidateRect(self->window, nullptr, erase ? TRUE : FALSE);
    // The handle is tested because InvalidateRect with a null window invalidates every window on
    // the screen, not none; the edge below needs its test for the same reason.
    if ((self->info.viewFlags & cs::kViewTitle) && self->children.title)
        InvalidateRect(self->children.title, nullptr, erase ? TRUE : FALSE);
    if (self->children.edge) InvalidateRect(self->children.edge, nullptr, erase ? TRUE : FALSE);
    UpdateWindow(self->window);
}

void RepaintRect(ContainerInstance* self, const RECT* rect) {
    InvalidateRect(self->window, rect, TRUE);
    UpdateWindow(self->window);
}

void InvalidateAll(ContainerInstance* self) { InvalidateContainer(self); }
void MeasureInserted(ContainerInstance* self, const InsertOutcome& outcome) {
    MeasureInsertedTexts(self, outcome.firstNew, outcome.count);
}
void ShowInserted(ContainerInstance* self, const InsertOutcome&) { InvalidateContainer(self); }

void ShowRemoval(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate) {
    // Removing only records that were not shown leaves the picture as it was, so nothing is
    // invalidated.
    if (invalidate && outcome.anyShownRemoved) InvalidateContainer(self);
}

void ShowRemoveAll(ContainerInstance* self, bool invalidate) {
    // The leading :: matters: without it the name would find the default RepaintAll of this
    // namespace and pass over the current view's own repaint.
    if (invalidate) ::RepaintAll(self, true, false);
}

LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>&, bool, UINT) {
    InvalidateContainer(self);
    return 1;
}

LRESULT DrawRecord(ContainerInstance* self, RecordNode*) {
    InvalidateContainer(self);
    return 1;
}

void ShowExpansion(ContainerInstance*, RecordNode*) {}
void ShowExpansionAll(ContainerInstance*, const TreeOutcome&) {}
bool RepaintRecord(ContainerInstance* self, RecordNode*) { return InvalidateContainer(self); }
bool RedrawSelectionParts(ContainerInstance* self, RecordNode*) { return InvalidateContainer(self); }
bool RedrawCursorFrame(ContainerInstance* self, RecordNode*) { return InvalidateContainer(self); }
void DrawAddModeFrame(ContainerInstance* self, RecordNode*, bool) { InvalidateContainer(self); }
void RedrawCursoredRecord(ContainerInstance* self, RecordNode*) { InvalidateContainer(self); }
// Leaves `rect` as it was, so a caller must test the result before reading it.
bool RecordRect(ContainerInstance*, const RecordNode*, RECT&) { return false; }
RecordNode* HitTest(ContainerInstance*, POINT) { return nullptr; }

}  // namespace view_defaults
