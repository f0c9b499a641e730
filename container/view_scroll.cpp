// ScrollView, the bars' state and PlaceScrollBars (see view_scroll.h).
#include "container/view_scroll.h"

#include <algorithm>
#include <cstring>

#include "container/container_instance.h"
#include "container/view_area.h"
#include "frame/notify.h"
#include "tarnlib.h"

namespace cs = tarn::container;

namespace {

// Turns a scroll message into a move of the view, and keeps each direction's position, maximum and
// unit in the instance, with the scroll bar controls following them. ScrollView works out a step
// in scroll units, stores the new position, lets the view's hooks move its contents, tells the
// owner, and only then shifts the pixels and the thumb. SetAxis stores a new range and brings the
// bar into line with it; PlaceScrollBars positions the bars and the edge box.
constexpr WORD kHorizontal = 0x200;
constexpr WORD kVertical = 0x400;

HWND BarOf(const ContainerInstance* self, bool vertical) {
    return vertical ? self->children.vScroll : self->children.hScroll;
}

// Compares `self` without reading through it here, since it may already be freed; the second test
// catches a handle that Windows has meanwhile given to another window.
bool StillAlive(ContainerInstance* self, HWND window) { return IsWindow(window) && ContainerOf(window) == self; }

// The delta check belongs to the name and text views (the icon and tree views never ask).
void RunDeltaCheck(ContainerInstance* self, int32_t delta) {
    const uint32_t flags = self->info.viewFlags;
    if (self->info.delta == 0 || (flags & (cs::kViewIcon | cs::kViewTree))) return;
    DeltaCheck(self, delta > 0);
}

void NotifyScrolled(ContainerInstance* self, bool vertical, int64_t pixels) {
    ScrollInfo info;
    std::memset(&info, 0, sizeof info);
    info.window = self->window;
    info.pixels = cs::Saturate32(pixels);
    info.direction = vertical ? kVertical : kHorizontal;
    NotifyOwner(self->window, CTN_SCROLLED, reinterpret_cast<LPARAM>(&info));
}

// The view area moves with the pixels, or is drawn anew when they are more than it shows.
void ShowScrolled(ContainerInstance* self, bool vertical, int64_t pixels) {
    const RECT area = ViewArea(self);
    const int64_t extent = vertical ? area.bottom - area.top : area.right - area.left;
    if ((pixels < 0 ? -pixels : pixels) > extent) {
        InvalidateRect(self->window, &area, TRUE);
    } else {
        // Moving towards the end shifts the picture the other way: 48 pixels down in an area 300
        // high scrolls it by -48 and leaves the bottom 48 to be painted. The cast cannot overflow,
        // as the amount is at most the area's extent here.
        const int by = static_cast<int>(-pixels);
        ScrollWindow(self->window, vertical ? 0 : by, vertical ? by : 0, &area, &area);
    }
}

void MoveWindowTo(HWND window, const cs::BarPlace& place) {
    if (window) MoveWindow(window, place.x, place.y, place.width, place.height, TRUE);
}

}  // namespace

cs::AxisScroll AxisOf(const ContainerInstance* self, bool vertical) {
    const cs::ViewState& v = self->view;
    // A unit below 1 is read as 1, since ScrollView multiplies the step by it and a zero would
    // move the thumb but not the view.
    if (vertical) return {v.vScrollPos, v.vScrollMax, std::max(1, v.vScrollUnit), v.vScrollScaled};
    return {v.hScrollPos, v.hScrollMax, std::max(1, v.hScrollUnit), v.hScrollScaled};
}

void SetAxis(ContainerInstance* self, bool vertical, const cs::AxisScroll& axis) {
    cs::ViewState& v = self->view;
    (vertical ? v.vScrollPos : v.hScrollPos) = axis.pos;
    (vertical ? v.vScrollMax : v.hScrollMax) = axis.max;
    (vertical ? v.vScrollUnit : v.hScrollUnit) = std::max(1, axis.unit);
    (vertical ? v.vScrollScaled : v.hScrollScaled) = axis.scaled;
    HWND bar = BarOf(self, vertical);
    if (!bar) return;
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &info);
    if (info.nMax != axis.max || info.nMin != 0) SetScrollRange(bar, SB_CTL, 0, axis.max, FALSE);
    // The range above is set without redrawing, so this call also runs when just the maximum
    // changed, to draw the bar once with both.
    if (info.nPos != axis.pos || info.nMax != axis.max) SetScrollPos(bar, SB_CTL, axis.pos, TRUE);
    const bool enabled = axis.max > 0;
    if ((IsWindowEnabled(bar) != FALSE) != enabled) EnableWindow(bar, enabled);
}

LRESULT ScrollView(ContainerInstance* self, bool vertical, WPARAM wParam, const ScrollViewHooks& hooks) {
    HWND window = self->window;
    const cs::AxisScroll axis = AxisOf(self, vertical);
    const RECT area = ViewArea(self);
    const int64_t page = vertical ? area.bottom - area.top : area.right - area.left;
    const int32_t delta = cs::ScrollDelta(LOWORD(wParam), HIWORD(wParam), axis,
                                          hooks.LinePixels(self, vertical), page);
    if (delta == 0) return 0;
    // From scroll units to pixels: a step of 3 with a unit of 4 moves 12 pixels.
    const int64_t pixels = int64_t{delta} * axis.unit;
    (vertical ? self->view.vScrollPos : self->view.hScrollPos) = axis.pos + delta;
    hooks.MoveBy(self, vertical, pixels);
    if (hooks.RefreshFirstShown) hooks.RefreshFirstShown(self);
    RunDeltaCheck(self, delta);
    if (!StillAlive(self, window)) return 0;
    NotifyScrolled(self, vertical, pixels);
    // The owner's handler may destroy the container, so nothing of `self` is touched until this
    // passes.
    if (!StillAlive(self, window)) return 0;
    ShowScrolled(self, vertical, pixels);
    // Read again, since the owner may have scrolled or changed the range while it was notified.
    const cs::AxisScroll now = AxisOf(self, vertical);
    if (HWND bar = BarOf(self, vertical)) SetScrollPos(bar, SB_CTL, now.pos, TRUE);
    UpdateWindow(window);
    return 0;
}

void PlaceScrollBars(ContainerInstance* self, int32_t width, int32_t height, const cs::ScrollBarNeeds& needs) {
    const cs::ScrollBarPlacement p =
        cs::PlaceBars(width, height, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL),
                      TitleWindowHeight(self), needs);
    MoveWindowTo(self->children.vScroll, p.vertical);
    MoveWindowTo(self->children.hScroll, p.horizontal);
    MoveWindowTo(self->children.edge, p.edge);
}

LRESULT DeltaCheck(ContainerInstance*, bool) { return 1; }
