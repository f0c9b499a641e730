// The detail view: records as rows of column cells in two halves split by the split bar, each with
// its column titles and horizontal scroll bar. Its own operations are the layout before painting,
// the split-bar cursor and the repaints that reach the halves; the others are the shared ones.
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

constexpr ViewOps MakeDetailViewOps() {
    ViewOps ops = kDefaultViewOps;
    ops.Paint = Paint;
    ops.SetCursorAt = SetCursorAt;
    ops.RepaintAll = RepaintBothHalves;
    ops.RepaintRect = RepaintRows;
    return ops;
}

}  // namespace

extern constexpr ViewOps kDetailViewOps = MakeDetailViewOps();
static_assert(IsComplete(kDetailViewOps));

// Marks the halves placed. They keep the zero size they were made with, so the container's own
// area is all that shows.
void LayOutDetailView(ContainerInstance* self) { self->view.stateFlags |= cs::kDetailWindowsPlaced; }
