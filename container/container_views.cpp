// The container's views as window procedures, and the repaint operations every container part
// uses. Until the views lay out and draw their records, each view validates what it is asked to
// paint by filling it with the background colour, marks its layout stale on a size change, and
// leaves scrolling to the scrolling code.
#include "container/container_views.h"

#include "container/record_draw.h"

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

// BeginPaint validates the update region whatever the window's state, a minimised container too.
void PaintViewBackground(ContainerInstance* self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self->window, &ps);
    if (dc) {
        if (!IsRectEmpty(&ps.rcPaint)) PaintBackground(self, self->window, dc, ps.rcPaint);
        EndPaint(self->window, &ps);
    }
    self->view.inputFlags |= cs::kPaintedOnce;
}

LRESULT OnViewSize(ContainerInstance* self) {
    self->view.stateFlags &= ~cs::kAllLayoutFlags;
    InvalidateRect(self->window, nullptr, TRUE);
    return 0;
}

// The detail layout runs when the halves have not been placed since the last change.
void LayOutDetailIfStale(ContainerInstance* self) {
    if (!(self->view.stateFlags & cs::kDetailWindowsPlaced)) LayOutDetailView(self);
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

}  // namespace

// ---- the views ----

LRESULT IconViewProc(ContainerInstance* self, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT: PaintViewBackground(self); return 0;
        case WM_SIZE: return OnViewSize(self);
        default: return 0;  // WM_HSCROLL, WM_VSCROLL: the scrolling code
    }
}

LRESULT NameTextViewProc(ContainerInstance* self, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT: PaintViewBackground(self); return 0;
        case WM_SIZE: return OnViewSize(self);
        default: return 0;
    }
}

LRESULT DetailViewProc(ContainerInstance* self, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT:
            LayOutDetailIfStale(self);
            PaintViewBackground(self);
            return 0;
        case WM_SIZE: return OnViewSize(self);
        default: return 0;
    }
}

LRESULT TreeViewProc(ContainerInstance* self, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT: PaintViewBackground(self); return 0;
        case WM_SIZE: return OnViewSize(self);
        default: return 0;
    }
}

ViewProc ViewProcFor(uint32_t viewFlags) {
    switch (cs::CurrentView(viewFlags)) {
        case cs::View::Tree: return TreeViewProc;
        case cs::View::NameText: return NameTextViewProc;
        case cs::View::Detail: return DetailViewProc;
        case cs::View::Icon: break;
    }
    return IconViewProc;
}

LRESULT DispatchToView(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    return ViewProcFor(self->info.viewFlags)(self, message, wParam, lParam);
}

// The detail view's layout places both halves, their column titles and scroll bars from the
// split bar and the columns; until it lands the halves keep their zero size and the container
// paints the whole area. Marks the halves placed.
void LayOutDetailView(ContainerInstance* self) {
    self->view.stateFlags |= cs::kDetailWindowsPlaced;
}

// ---- repainting ----

void RepaintAll(ContainerInstance* self, bool erase, bool keepLayout) {
    if (cs::IsDetailView(self->info.viewFlags)) {
        if (DetailLayoutWanted(self, keepLayout)) LayOutDetailView(self);
        Invalidate(self->window, nullptr, erase);
        InvalidateDetailWindows(self, erase);
    } else {
        Invalidate(self->window, nullptr, erase);
    }
    if (self->info.viewFlags & cs::kViewTitle) Invalidate(self->children.title, nullptr, erase);
    Invalidate(self->children.edge, nullptr, erase);
    UpdateWindow(self->window);
}

void RepaintRect(ContainerInstance* self, bool all, const RECT* rect) {
    if (all) {
        RepaintAll(self, true, false);
        return;
    }
    if (!cs::IsDetailView(self->info.viewFlags)) {
        Invalidate(self->window, rect, true);
        UpdateWindow(self->window);
        return;
    }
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
