// Scroll units and steps, scroll-bar placement, and the icon view's item geometry, arrangement and
// bounds (see view_geometry.h).
#include "container/view_geometry.h"

#include <algorithm>

namespace tarn::container {

int32_t Saturate32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

Rect32 Saturated(const Box& b) {
    return {Saturate32(b.left), Saturate32(b.top), Saturate32(b.right), Saturate32(b.bottom)};
}

Box Widened(const Rect32& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Meets(const Box& a, const Box& b) {
    // An edge at 10 against an edge at 10 fails the test, as right and bottom are exclusive. A box
    // without width still meets one that has its position strictly inside.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box Shifted(const Box& b, int64_t dx, int64_t dy) { return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; }

Box Grown(const Box& b, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {b.left - left, b.top - top, b.right + right, b.bottom + bottom};
}

// An empty box is not skipped: its position stretches the result. Callers have to leave out a
// rectangle that stands for nothing, as ScrollBoundsOf and AddItemBounds do.
Box Union(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// ---- scrolling ----

int32_t ScrollUnitFor(int64_t rangePixels) {
    if (rangePixels <= kMaxScrollUnits) return 1;
    // Rounding up keeps the count of units within the maximum: 64000 pixels give 2 per unit, 64001
    // give 3.
    return static_cast<int32_t>((rangePixels + kMaxScrollUnits - 1) / kMaxScrollUnits);
}

AxisScroll AxisRange(int64_t start, int64_t end, int64_t viewStart, int64_t page) {
    const int64_t range = std::max<int64_t>(0, end - start - page);
    const int32_t unit = ScrollUnitFor(range);
    // The end is rounded up so that the last pixels can be reached. A range of 70000 has unit 3
    // and max 23334, which is 70002 pixels, so the last unit may pass the range by less than one
    // unit.
    const int64_t max = (range + unit - 1) / unit;
    const int64_t pos = std::clamp<int64_t>((viewStart - start) / unit, 0, max);
    return {static_cast<int32_t>(pos), static_cast<int32_t>(max), unit, range > kMaxScrollUnits};
}

int32_t ScrollDelta(int32_t code, int32_t thumb, const AxisScroll& axis, int64_t linePixels,
                    int64_t pagePixels) {
    // A zeroed AxisScroll has unit 0; taking at least 1 keeps the divisions below valid.
    const int64_t unit = std::max(1, axis.unit);
    // With unit 3 a line of 16 pixels moves 5 units; a line of 2 pixels would round to 0 and not
    // move at all, so it counts as 1.
    const int64_t line = std::max<int64_t>(1, linePixels / unit);
    const int64_t page = std::max<int64_t>(1, pagePixels / unit);
    int64_t delta = 0;
    switch (code) {
        case kLineUp: delta = -line; break;
        case kLineDown: delta = line; break;
        case kPageUp: delta = -page; break;
        case kPageDown: delta = page; break;
        // The thumb is an absolute position in units and is turned into a step here. kThumbTrack
        // has no case and adds no step.
        case kThumbPosition: delta = static_cast<int64_t>(thumb) - axis.pos; break;
        default: break;
    }
    const int64_t pos = std::clamp<int64_t>(axis.pos, 0, std::max(0, axis.max));
    const int64_t target = std::clamp<int64_t>(pos + delta, 0, std::max(0, axis.max));
    // The difference is taken from the unclamped position, so adding it to axis.pos lands in range
    // even if that was outside: pos 12 with max 10 and no step gives -2.
    return static_cast<int32_t>(target - axis.pos);
}

// ---- scroll bars ----

namespace {

BarPlace VerticalAlone(int32_t width, int32_t height, int32_t V, int32_t T) {
    // The bar reaches one pixel past the client's bottom: height - T + 1 starting at T.
    return {width - V, T, V, std::max(0, height - T + 1)};
}

BarPlace HorizontalAlone(int32_t width, int32_t height, int32_t H) { return {0, height - H, width, H}; }

}  // namespace

ScrollBarPlacement PlaceBars(int32_t width, int32_t height, int32_t V, int32_t H, int32_t T,
                             ScrollBarNeeds n) {
    // Each bar takes room from the other direction, so one may bring in the second. One pass is
    // enough: the next line only acts when the vertical bar is already needed, and then both are
    // set.
    if (n.horizontalOutright && n.verticalWithH) n.verticalOutright = true;
    if (n.verticalOutright && n.horizontalWithV) n.horizontalOutright = true;
    ScrollBarPlacement p{};
    // For a client of 200 x 100 with V and H 16 and T 20, the vertical bar is at 184, 20 and 65
    // high, the horizontal one at 0, 84 and 185 wide. Each runs one pixel into the edge box at
    // 184, 84.
    if ((n.verticalOutright && n.horizontalOutright) || n.tooSmall) {
        p.vertical = {width - V, T, V, std::max(0, height - H - T + 1)};
        p.horizontal = {0, height - H, std::max(0, width - V + 1), H};
        // keepVertical is tested before the horizontal marks, so such a view gets the vertical bar
        // alone even when only the horizontal one was marked.
        p.edge = {width - V, height - H, V, H};
    } else if (n.keepVertical || n.verticalOutright) {
        p.vertical = VerticalAlone(width, height, V, T);
    } else if (n.keepHorizontal || n.horizontalOutright) {
        p.horizontal = HorizontalAlone(width, height, H);
    }
    return p;
}

ScrollBarNeeds IconBarNeeds(const Rect32& b, int32_t originX, int32_t originY, int32_t width, int32_t height,
                            int32_t V, int32_t H, int32_t T) {
    const int64_t ox = originX, oy = originY;
    // Content above or left of the view can't be reached without a bar whatever the other bar
    // does, so it sets both marks of its direction.
    const bool above = b.top < T + oy;
    const bool before = b.left < ox;
    ScrollBarNeeds n{};
    // With height 300, H 16 and origin 0, a bottom of 290 is past 284 but not past 300: the
    // vertical bar is needed only once the horizontal one is there.
    n.verticalWithH = above || b.bottom > height - H + oy;
    n.verticalOutright = above || b.bottom > height + oy;
    n.horizontalWithV = before || b.right > width - V + ox;
    n.horizontalOutright = before || b.right > width + ox;
    return n;
}

// ---- items ----

Box IconRectAt(int32_t x, int32_t y, const IconMetrics& m, bool grow) {
    const Box icon{x, y, int64_t{x} + m.cx, int64_t{y} + m.cy};
    return grow ? Grown(icon, 4, 4, 4, 4) : icon;
}

Box TextRectAt(int32_t x, int32_t y, int32_t tw, int32_t th, const IconMetrics& m) {
    // Centres the text under the icon. With x 100, cx 32 and tw 50 the text runs from 91 to 141,
    // around the icon's middle at 116.
    const int64_t left = x - (int64_t{tw} - m.cx + 1) / 2;
    const int64_t top = int64_t{y} + m.cy + m.externalLeading + 5;
    return {left, top, left + tw, top + th + 1};
}

Box ItemBoxAt(int32_t x, int32_t y, int32_t tw, int32_t th, const IconMetrics& m) {
    Box box{};
    // Text narrower than the icon with its 4-pixel margins leaves the box at the icon's width.
    // Both branches agree at the border: with cx 32 and tw 40 each gives x - 4 to x + 36.
    if (int64_t{tw} < int64_t{m.cx} + 8) {
        box.left = int64_t{x} - 4;
        box.right = int64_t{x} + m.cx + 4;
    } else {
        box.left = x - (int64_t{tw} - m.cx) / 2;
        box.right = x + (int64_t{tw} + m.cx) / 2;
    }
    box.top = int64_t{y} - 4;
    box.bottom = int64_t{y} + m.cy + th + 4;
    return box;
}

// ---- arrangement ----

ArrangeCursor StartArrangement(const ArrangeParams& p) {
    // Leaves just the margin AddItemBounds adds above an icon (4 for the grown box, then
    // avgCharWidth), so the first row's bounds start at the title's lower edge and, with originY
    // 0, don't call for a vertical bar.
    return {int64_t{p.titleHeight} + p.metrics.avgCharWidth + 4, 0, 0, false};
}

void PlaceArranged(ArrangeCursor& c, const ArrangeParams& p, int32_t tw, int32_t th, int32_t& x, int32_t& y) {
    const IconMetrics& m = p.metrics;
    const int64_t a = m.avgCharWidth;
    const int64_t gap = p.lineSpacing < 0 ? 2 : p.lineSpacing;
    // The vertical bar's width is held back whether or not the bar is shown, so its appearance
    // doesn't upset the rows.
    const int64_t room = int64_t{p.clientWidth} - p.vScrollWidth - a;
    // The first record of all is placed however wide it is, and after a wrap the width isn't
    // tested again, so a record wider than the room gets a row of its own. With room 177, a 7 and
    // texts 50 wide, rowX goes 0, 71, 142; the third would need 199 and wraps.
    if (c.rowUsed && room < tw + c.rowX + a) {
        c.rowTop += gap + c.rowHeight;
        c.rowX = 0;
        c.rowHeight = 0;
    }
    const int64_t slack = int64_t{tw} - m.cx;
    int64_t left = c.rowX + a + slack / 2;
    // Matches the rounding in TextRectAt, so that text wider than the icon starts at rowX + a.
    // With a 7, cx 32 and tw 51, x is 17 and the text's left edge 17 - 10 = 7.
    if (slack % 2 != 0) left += 1;
    x = Saturate32(left);
    y = Saturate32(c.rowTop);
    // The tallest record so far sets the distance to the next row.
    c.rowHeight = std::max<int64_t>(c.rowHeight, int64_t{m.cy} + th + m.externalLeading + 8);
    c.rowX += tw + 3 * a;
    c.rowUsed = true;
}

bool RepaintsEachRemoved(uint32_t removed, uint32_t left) {
    // The more records stay, the fewer may go one by one: 10 removed with 50 left gives true, 10
    // with 51 left gives false. A single one always gives true.
    return removed == 1 || left <= 25 || (left <= 50 && removed <= 10) || (left <= 100 && removed <= 5) ||
           (left <= 250 && removed <= 2);
}

// ---- bounds ----

Rect32 ScrollBoundsOf(const Rect32& item, bool anyItem, const ShownPart& s) {
    const int64_t viewLeft = s.originX;
    // The origin belongs to the client's top edge, which the title covers, so the shown part
    // starts a title height lower.
    const int64_t viewTop = int64_t{s.originY} + s.titleHeight;
    const Box shown{viewLeft, viewTop, viewLeft + s.viewWidth, viewTop + s.viewHeight};
    return Saturated(anyItem ? Union(Widened(item), shown) : shown);
}

bool AddItemBounds(Rect32& item, Rect32& scroll, const Box& iconBox, const Box& textRect, int32_t a,
                   const ShownPart& shown) {
    const Box reach{std::min(iconBox.left, textRect.left) - a, iconBox.top - a,
                    std::max(iconBox.right, textRect.right) + a, textRect.bottom + a};
    // Scroll bounds without width mean that no item has been counted yet, and the old item bounds
    // are ignored. This has to be tested before scroll is replaced below.
    item = Saturated(scroll.left == scroll.right ? reach : Union(Widened(item), reach));
    const Rect32 before = scroll;
    scroll = ScrollBoundsOf(item, true, shown);
    // The change can also come from the shown part: an item inside the old bounds still gives true
    // if the origin or view size has moved the bounds since.
    return before.left != scroll.left || before.top != scroll.top || before.right != scroll.right ||
           before.bottom != scroll.bottom;
}

}  // namespace tarn::container
