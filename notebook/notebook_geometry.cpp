// The notebook's layout arithmetic. All integer; S is the font scale, D = 18 x S the depth of the
// back pages; the binding lies on the edge opposite the major tabs.
#include "notebook/notebook_geometry.h"

#include <utility>

#include "notebook/notebook_style.h"

namespace tarn::notebook {

namespace {

// Turns a client rectangle, style bits and tab and font measures into the places of a notebook's
// parts, keeping no state between calls. LayOutBook takes the tab areas off the client to get the
// book, cuts the page out of the book and derives the other places from those two. ComputePageRect
// runs the same two steps on a caller's rectangle, in either direction. PlaceTab, TabRowRect and
// PlaceScrollButtons read a Geometry that LayOutBook has already filled in.
int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }

std::int16_t Clamp16(long value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<std::int16_t>(value);
}

void Inflate(Rect& r, int dx, int dy) {
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
}

// Moves the binding edge (opposite the major tabs) inwards by `amount`.
void MoveBindingEdge(Rect& r, std::uint32_t style, int amount) {
    // The bits are tested in the same order as in EdgeSideOfMajor and BindingFrom, so a style with
    // several of them set gets the same side in all three. Change one chain and the others must
    // follow, or the binding no longer lies opposite the major tabs. A negative amount moves the
    // edge outwards.
    if (style & kMajorRight) r.left += amount;
    else if (style & kMajorLeft) r.right -= amount;
    else if (style & kMajorTop) r.bottom -= amount;
    else r.top += amount;
}

int EdgeSideOfMajor(std::uint32_t style) {
    if (style & kMajorRight) return kSideRight;
    if (style & kMajorLeft) return kSideLeft;
    if (style & kMajorTop) return kSideTop;
    return kSideBottom;
}

struct TabExtent {
    int w, h;
};
TabExtent ExtentOf(std::uint16_t kind, const Metrics& m) {
    return kind & kMajorKind ? TabExtent{m.majorWidth, m.majorHeight} : TabExtent{m.minorWidth, m.minorHeight};
}

}  // namespace

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle must not reach the Min and Max below: its coordinates, often all zeros,
    // would stretch the result to the origin. Two empty ones give all zeros.
    if (a.Empty()) return b.Empty() ? Rect{} : b;
    if (b.Empty()) return a;
    return {Min(a.left, b.left), Min(a.top, b.top), Max(a.right, b.right), Max(a.bottom, b.bottom)};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Rect r{Max(a.left, b.left), Max(a.top, b.top), Min(a.right, b.right), Min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

int TabSide(std::uint32_t style, std::uint16_t kind) {
    const int major = EdgeSideOfMajor(style);
    // A kind with both flags counts as major, here and in ExtentOf.
    if (kind & kMajorKind) return major;
    if (!(kind & kMinorKind)) return kNoSide;
    // Minor tabs lie on a side at right angles to the major ones; the back-page corner decides
    // which of the two.
    if (Horizontal(major)) return RightCorner(style) ? kSideRight : kSideLeft;
    return BottomCorner(style) ? kSideBottom : kSideTop;
}

// Reads the two area sizes from g, so TabAreas must have filled them first. Each step adds a
// multiple of d that does not depend on r, so a call with -d undoes a call with d exactly.
void BookFromClient(Rect& r, int d, std::uint32_t style, const Geometry& g, int scale) {
    Inflate(r, -d, -d);
    if (style & kSpiralBinding) MoveBindingEdge(r, style, d * 8 * scale);
    if (RightCorner(style)) r.right -= d * g.sideAreaWidth;
    else r.left += d * g.sideAreaWidth;
    if (BottomCorner(style)) r.bottom -= d * g.edgeAreaHeight;
    else r.top += d * g.edgeAreaHeight;
}

int StatusHeight(const Metrics& m) { return Max(m.statusTextHeight, m.buttonHeight); }

void PageFromBook(Rect& r, int d, std::uint32_t style, const Metrics& m) {
    // A spiral already took 8 x scale off the client in BookFromClient and takes the same again
    // here, as it lies half outside the book. A solid binding lies wholly inside and takes its
    // full 20 x scale.
    MoveBindingEdge(r, style, d * (style & kSpiralBinding ? 8 : 20) * m.scale);
    Inflate(r, -2 * d, -2 * d);
    const int h = StatusHeight(m);
    if (BottomCorner(style)) r.bottom -= d * h;
    else r.top += d * h;
}

void TabAreas(std::uint32_t style, const Metrics& m, Geometry& g) {
    // The depth of the back pages plus the one pixel that BookFromClient leaves at the client's
    // edge. At scale 1, major tabs 80 wide at the side need 80 + 19 = 99 pixels. A tab smaller
    // than the scroll button still leaves room for the button.
    const int base = BackDepth(m.scale) + 1;
    const int z = m.scrollTabSize;
    if (MajorSideways(style)) {
        g.sideAreaWidth = Clamp16(Max(m.majorWidth, z) + base);
        g.edgeAreaHeight = Clamp16(Max(m.minorHeight, z) + base);
    } else {
        g.sideAreaWidth = Clamp16(Max(m.minorWidth, z) + base);
        g.edgeAreaHeight = Clamp16(Max(m.majorHeight, z) + base);
    }
}

std::int16_t TabsThatFit(int low, int high, int size, int reserve, int scale) {
    const long room = static_cast<long>(high) - low - (BackDepth(scale) + 1) - reserve;
    // Each tab takes its size plus a gap of 2 x scale, as in PlaceTab. At scale 1, a book from 0
    // to 400 has 381 pixels of room, which holds 6 tabs of size 60; with 16 reserved, 365 pixels
    // hold 5.
    const long fit = room / (static_cast<long>(size) + 2 * scale);
    return fit > 0 ? Clamp16(fit) : 0;
}

namespace {

Rect StatusFrom(std::uint32_t style, const Geometry& g, const Metrics& m) {
    Rect s = g.page;
    if (RightCorner(style)) s.right -= 2 * m.buttonWidth;
    else s.left += 2 * m.buttonWidth;
    if (BottomCorner(style)) {
        // One pixel off the page and one off the book's edge use up the 2-pixel inset of
        // PageFromBook, so with the binding on another edge the line is exactly StatusHeight tall.
        s.top = g.page.bottom + 1;
        s.bottom = g.book.bottom - 1;
    } else {
        s.top = g.book.top + 1;
        s.bottom = g.page.top - 1;
    }
    return s;
}

Rect BindingFrom(std::uint32_t style, const Rect& book, int scale) {
    const bool spiral = style & kSpiralBinding;
    const int w = (spiral ? 16 : 20) * scale;
    // Half of the spiral's width hangs outside the book. At scale 2 with major tabs on the right
    // and book.left at 100, the spiral covers 84 to 116, a solid binding 100 to 140.
    const int out = spiral ? 8 * scale : 0;
    Rect b = book;
    if (style & kMajorRight) {
        b.left -= out;
        b.right = b.left + w;
    } else if (style & kMajorLeft) {
        b.right += out;
        b.left = b.right - w;
    } else if (style & kMajorTop) {
        b.bottom += out;
        b.top = b.bottom - w;
    } else {
        b.top -= out;
        b.bottom = b.top + w;
    }
    return b;
}

void PlacePageButtons(std::uint32_t style, const Metrics& m, Geometry& g) {
    const int bw = m.buttonWidth, bh = m.buttonHeight;
    const int y = BottomCorner(style) ? g.book.bottom - bh - 1 : g.book.top + 2;
    if (RightCorner(style)) {
        g.prevButton = {g.book.right - 2 * bw, y};
        // The buttons overlap by one pixel column: with a width of 20 and book.right at 400, the
        // left one covers 360 to 380 and the right one starts at 379.
        g.nextButton = {g.book.right - bw - 1, y};
    } else {
        g.prevButton = {g.book.left + 2, y};
        g.nextButton = {g.book.left + 2 + bw - 1, y};
    }
}

void FitCounts(std::uint32_t style, const Metrics& m, Geometry& g) {
    const Rect& b = g.book;
    const int s = m.scale, z = m.scrollTabSize;
    if (MajorSideways(style)) {
        g.majorFit = TabsThatFit(b.top, b.bottom, m.majorHeight, 0, s);
        g.minorFit = TabsThatFit(b.left, b.right, m.minorWidth, 0, s);
        g.majorFitScrolled = TabsThatFit(b.top, b.bottom, m.majorHeight, z, s);
        g.minorFitScrolled = TabsThatFit(b.left, b.right, m.minorWidth, z, s);
    } else {
        g.majorFit = TabsThatFit(b.left, b.right, m.majorWidth, 0, s);
        g.minorFit = TabsThatFit(b.top, b.bottom, m.minorHeight, 0, s);
        g.majorFitScrolled = TabsThatFit(b.left, b.right, m.majorWidth, z, s);
        g.minorFitScrolled = TabsThatFit(b.top, b.bottom, m.minorHeight, z, s);
    }
}

}  // namespace

Geometry LayOutBook(const Rect& client, std::uint32_t style, const Metrics& m) {
    Geometry g;
    g.client = client;
    // Must come before BookFromClient, which reads the sizes set here. A client too small for them
    // leaves the book inverted, which Empty() reports; a fit count along an inverted side is 0.
    TabAreas(style, m, g);
    g.book = client;
    BookFromClient(g.book, 1, style, g, m.scale);
    const int depth = BackDepth(m.scale);
    g.backPages = g.book;
    if (RightCorner(style)) g.backPages.right += depth;
    else g.backPages.left -= depth;
    if (BottomCorner(style)) g.backPages.bottom += depth;
    else g.backPages.top -= depth;
    g.page = g.book;
    PageFromBook(g.page, 1, style, m);
    g.status = StatusFrom(style, g, m);
    g.binding = BindingFrom(style, g.book, m.scale);
    PlacePageButtons(style, m, g);
    FitCounts(style, m, g);
    return g;
}

bool ComputePageRect(Rect& r, bool toPage, std::uint32_t style, const Metrics& m) {
    if (r.left > r.right || r.top > r.bottom) return false;
    Geometry areas;
    TabAreas(style, m, areas);
    const int d = toPage ? 1 : -1;
    // Growing runs the steps in the same order as shrinking; as they only add offsets, the order
    // does not change the result.
    BookFromClient(r, d, style, areas, m.scale);
    PageFromBook(r, d, style, m);
    // The call still succeeds here; only an inverted input makes it fail.
    if (r.Empty()) r = Rect{};
    return true;
}

Rect PlaceTab(std::uint32_t style, std::uint16_t kind, int step, int index, const Geometry& g, const Metrics& m,
              bool scrolled) {
    const TabExtent e = ExtentOf(kind, m);
    const int s = m.scale;
    // The backward scroll button takes the row's first scrollTabSize pixels.
    const int a = BackDepth(s) + (scrolled ? m.scrollTabSize : 0);
    // Each stagger step moves the tab 3 x scale further out from the book.
    const int u = 3 * s * step;
    const int alongW = e.w + 2 * s, alongH = e.h + 2 * s;
    const Rect& b = g.book;
    const int corner = CornerOf(style);
    const int side = TabSide(style, kind);
    int left = 0, bottom = 0;
    // The kind must carry a tab flag; without one the last branch places it like a tab on the
    // left.
    if (side == kSideBottom) {
        // The row starts D from one end of the book and runs towards the back-page corner. At
        // scale 1 with tabs 80 wide, b.left at 10 puts tabs 1 and 2 at 28 and 110; in the mirrored
        // row, b.right at 400 puts them at 300 and 218.
        left = corner == kCornerBottomRight ? b.left + a + (index - 1) * alongW : b.right - a - index * alongW;
        bottom = b.bottom + e.h + u;
    } else if (side == kSideTop) {
        left = corner == kCornerTopRight ? b.left + a + (index - 1) * alongW : b.right - a - index * alongW;
        // As bottom is exclusive, the extra 1 lets an unstaggered tab cover the book's first pixel
        // line. Tabs on the left overlap the book in the same way, those on the right and bottom
        // only touch it.
        bottom = b.top - u + 1;
    } else if (side == kSideRight) {
        left = b.right + u;
        bottom = corner == kCornerBottomRight ? b.top + a + index * alongH : b.bottom - a - (index - 1) * alongH;
    } else {
        left = b.left - e.w + 1 - u;
        bottom = corner == kCornerBottomLeft ? b.top + a + index * alongH : b.bottom - a - (index - 1) * alongH;
    }
    return {left, bottom - e.h, left + e.w, bottom};
}

Rect TabRowRect(std::uint32_t style, std::uint16_t kind, const Rect& first, const Rect& last, const Geometry& g) {
    const Rect& c = g.client;
    const Rect& b = g.book;
    Rect r;
    switch (TabSide(style, kind)) {
        case kSideTop: r = {first.left, c.top, last.right + 1, b.top + 1}; break;
        case kSideBottom: r = {first.left, b.bottom, last.right + 1, c.bottom + 1}; break;
        case kSideRight: r = {b.right, first.top, c.right + 1, last.bottom + 1}; break;
        case kSideLeft: r = {c.left, first.top, b.left + 1, last.bottom + 1}; break;
        default: return {};
    }
    const int corner = CornerOf(style);
    const int side = TabSide(style, kind);
    // Rows that run towards the top or towards the left end at `last`.
    if ((corner == kCornerTopLeft && side == kSideLeft) || (corner == kCornerTopRight && side == kSideRight)) {
        r.top = last.top - 1;
        r.bottom = first.bottom;
    }
    if ((corner == kCornerTopLeft && side == kSideTop) || (corner == kCornerBottomLeft && side == kSideBottom)) {
        // With a first tab from 300 to 380 and a last one from 136 to 216, the switch gave 300 to
        // 217; this makes it 136 to 381.
        r.left = last.left;
        r.right = first.right + 1;
    }
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

ButtonPlaces PlaceScrollButtons(std::uint32_t style, std::uint16_t kind, const Geometry& g, const Metrics& m) {
    const Rect& r = g.backPages;
    const int z = m.scrollTabSize;
    const int e = BackDepth(m.scale) + 1;
    const int corner = CornerOf(style);
    // On every side, back is the upper or left place and forward the lower or right one. In rows
    // that run up or to the left, back therefore lies at the end of the last tab.
    switch (TabSide(style, kind)) {
        case kSideLeft:
            // At scale 1 with a button size of 16, the lower button covers 34 to 18 pixels above
            // the bottom, just the stretch PlaceTab leaves free before the first tab of a scrolled
            // row.
            if (corner == kCornerTopLeft) return {{r.left - z - 3, r.top - 3}, {r.left - z - 3, r.bottom - (e + z - 1)}};
            return {{r.left - z - 3, r.top + e}, {r.left - z - 3, r.bottom - z + 3}};
        case kSideRight:
            if (corner == kCornerTopRight) return {{r.right + 3, r.top - 3}, {r.right + 3, r.bottom - z - (e - 1)}};
            return {{r.right + 3, r.top + e - 1}, {r.right + 3, r.bottom - z + 3}};
        case kSideBottom:
            if (corner == kCornerBottomLeft) return {{r.left - 3, r.bottom + 3}, {r.right - (e + z - 1), r.bottom + 3}};
            return {{r.left + e - 1, r.bottom + 3}, {r.right - z + 3, r.bottom + 3}};
        case kSideTop:
            if (corner == kCornerTopLeft) return {{r.left - 3, r.top - 3 - z}, {r.right - 2 * z - 3, r.top - 3 - z}};
            return {{r.left + e - 1, r.top - 3 - z}, {r.right - z + 3, r.top - 3 - z}};
        default: return {};
    }
}

}  // namespace tarn::notebook
