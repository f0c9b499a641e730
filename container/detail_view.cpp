// The detail view: records as rows of column cells in two halves split by the split bar, each with
// its column titles and horizontal scroll bar. Its layout places the halves; until it draws rows
// the container paints its background.
#include "container/container_instance.h"
#include "container/view_ops.h"

namespace cs = tarn::container;

namespace {

// A missing child window is skipped: invalidating window 0 would invalidate the whole screen.
void Invalidate(HWND window, const RECT* rect, bool erase) {
    if (window) InvalidateRect(window, rect, erase ? TRUE : FALSE);
}

void Update(HWND window) {
    if (window) UpdateWindow(window);
}

int ClientWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right - client.left;
}

bool DetailLayoutWanted(ContainerInstance* self, bool keepLayout) {
    if (self->view.stateFlags & cs::kNotSplit) return true;
    return !keepLayout && ClientWidth(self->window) < self->info.splitBarX;
}

// True when every column shown in the detail halves has a fixed width, so that a change inside a
// rectangle cannot move any column.
bool ShownColumnsHaveFixedWidths(const ContainerInstance* self) {
    for (const ColumnDescriptor* c = self->columns.firstVisibleColumn; c; c = NextVisibleColumn(c))
        if ((c->width & 0xFFFF) == 0) return false;
    return true;
}

void InvalidateDetailWindows(ContainerInstance* self, bool erase) {
    Invalidate(self->children.leftDetail, nullptr, erase);
    Invalidate(self->children.rightDetail, nullptr, erase);
    if (self->info.viewFlags & cs::kViewColumnTitles) {
        Invalidate(self->children.leftColumnTitles, nullptr, erase);
        Invalidate(self->children.rightColumnTitles, nullptr, erase);
    }
}

// The halves are laid out when they have not been placed since the last change.
void Paint(ContainerInstance* self) {
    if (!(self->view.stateFlags & cs::kDetailWindowsPlaced)) LayOutDetailView(self);
    view_defaults::Paint(self);
}

// Over the container itself (that is, over the split bar) the cursor is the drag cursor; a
// missing cursor resource leaves the class cursor.
bool SetCursorAt(ContainerInstance* self, POINT point) {
    if (!self->dragCursor || (self->view.stateFlags & cs::kDetailButtonDown) ||
        !IsWindowEnabled(self->window))
        return false;
    if (ChildWindowFromPoint(self->window, point) != self->window) return false;
    SetCursor(self->dragCursor);
    return true;
}

void RepaintBothHalves(ContainerInstance* self, bool erase, bool keepLayout) {
    if (DetailLayoutWanted(self, keepLayout)) LayOutDetailView(self);
    Invalidate(self->window, nullptr, erase);
    InvalidateDetailWindows(self, erase);
    if (self->info.viewFlags & cs::kViewTitle) Invalidate(self->children.title, nullptr, erase);
    Invalidate(self->children.edge, nullptr, erase);
    UpdateWindow(self->window);
}

// With fixed column widths only the rows in `rect` of both halves are redrawn; otherwise the
// halves and their titles are laid out again as needed and repainted whole.
void RepaintRows(ContainerInstance* self, const RECT* rect) {
    if (ShownColumnsHaveFixedWidths(self)) {
        Invalidate(self->children.leftDetail, rect, false);
        Update(self->children.leftDetail);
        if (!(self->view.stateFlags & cs::kNotSplit) && self->children.rightDetail) {
            RECT right{};
            GetClientRect(self->children.rightDetail, &right);
            if (rect) {
                right.top = rect->top;
                right.bottom = rect->bottom;
            }
            Invalidate(self->children.rightDetail, &right, false);
            Update(self->children.rightDetail);
        }
        return;
    }
    if (DetailLayoutWanted(self, false)) LayOutDetailView(self);
    InvalidateDetailWindows(self, false);
    Invalidate(self->children.leftColumnTitles, nullptr, false);
    Invalidate(self->children.rightColumnTitles, nullptr, false);
    Invalidate(self->window, nullptr, true);
    UpdateWindow(self->window);
}

}  // namespace

// The halves keep their zero size until the layout places them from the split bar and the
// columns; the container paints the whole area meanwhile.
void LayOutDetailView(ContainerInstance* self) { self->view.stateFlags |= cs::kDetailWindowsPlaced; }

extern constexpr ViewOps kDetailViewOps{
    .Size = view_defaults::Size,
    .Paint = Paint,
    .Scroll = view_defaults::Scroll,
    .SetCursorAt = SetCursorAt,
    .MarkRearrange = view_defaults::MarkRearrange,
    .RepaintAll = RepaintBothHalves,
    .RepaintRect = RepaintRows,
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
static_assert(IsComplete(kDetailViewOps));
