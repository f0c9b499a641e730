// The painted figures. Back pages step 3 x S outwards each towards the back-pages corner; tab
// figures are made for the top side and turned to the tab's side.
#include "notebook/book_figures.h"

#include <algorithm>
#include <utility>

#include "notebook/notebook_style.h"

namespace tarn::notebook {

namespace {

Point Add(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// The back cover: e1 and e2 are its filled outer bars, p to q its diagonal, and c the x step (+1
// or -1) by which the diagonal is repeated.
struct Cover {
    Rect e1, e2;
    Point p, q;
    int c;
};

// The bars lie between a and b = a + 3 pixels outside the front page. MajorSideways decides which
// free end of the stack gets the diagonal; the bar at that end is shortened to b. For a page {0,
// 0, 100, 200}, a = 18, the bottom-right corner and not sideways, the bars are {18, 218, 121, 221}
// and {118, 21, 121, 218}, and the diagonal runs from (100, 0) to (120, 20) with c = -1.
Cover BackCover(std::uint32_t style, const Rect& bk, int a) {
    const int L = bk.left, T = bk.top, R = bk.right, B = bk.bottom, b = a + 3;
    const bool sideways = MajorSideways(style);
    switch (CornerOf(style)) {
        case kCornerBottomLeft:
            if (sideways) return {{L - b, T + a, L - a, B + a}, {L - b, B + a, R - b, B + b}, {R, B}, {R - b + 1, B + b - 1}, -1};
            return {{L - b, B + a, R - a + 1, B + b}, {L - b, T + b, L - a, B + a}, {L, T}, {L - b, T + b}, +1};
        case kCornerTopRight:
            if (sideways) return {{L + b, T - b, R + a, T - a}, {R + a, T - b, R + b, B - a + 1}, {L, T}, {L + b, T - b}, +1};
            return {{R + a, T - a, R + b, B - a - 1}, {L + a, T - b, R + b, T - a}, {R, B}, {R + b - 1, B - b + 1}, -1};
        case kCornerTopLeft:
            if (sideways) return {{L - a, T - b, R - b + 1, T - a}, {L - b, T - b, L - a, B - a + 1}, {R, T}, {R - b, T - b}, -1};
            return {{L - a, T - b, R - a + 1, T - a}, {L - b, T - b, L - a, B - b + 1}, {L, B}, {L - b + 1, B - b + 1}, +1};
        default:
            if (sideways) return {{R + a, T + a, R + b, B + a}, {L + b, B + a, R + b, B + b}, {L, B}, {L + b - 1, B + b - 1}, +1};
            return {{L + a, B + a, R + b, B + b}, {R + a, T + b, R + b, B + a}, {R, T}, {R + b - 1, T + b - 1}, -1};
    }
}

// Builds one step of the stack: e is this page's offset from the front page, f that of the page
// before it. The line starts and ends with a short piece from f to e, so each page joins the
// previous one. For a page {0, 0, 100, 200}, e = 6, f = 3 and the bottom-right corner, it runs
// (103, 6), (106, 6), (106, 206), (6, 206), (6, 203), and the cuts are {104, 0, 107, 6} and {0,
// 204, 7, 207}.
void BackPage(std::uint32_t style, const Rect& bk, const Rect& r, int e, int f, Point line[5], Rect cuts[2]) {
    const int L = bk.left, T = bk.top, R = bk.right, B = bk.bottom;
    switch (CornerOf(style)) {
        case kCornerBottomLeft:
            line[0] = {L - f, T + e}, line[1] = {L - e, T + e}, line[2] = {L - e, B + e}, line[3] = {R - e, B + e},
            line[4] = {R - e, B + f};
            cuts[0] = {L - e, T, L - f, T + e}, cuts[1] = {R - e + 1, B + f + 1, R, B + e + 1};
            break;
        case kCornerTopRight:
            line[0] = {L + e, T - f}, line[1] = {L + e, T - e}, line[2] = {R + e, T - e}, line[3] = {R + e, B - e},
            line[4] = {R + f, B - e};
            // For the two top corners the outer end of each cut comes from the back-pages
            // rectangle r; for the bottom corners it comes from the front page's own edges.
            cuts[0] = {r.left, T - e, L + e, T - f}, cuts[1] = {R + f + 1, B - e, R + e + 1, r.bottom};
            break;
        case kCornerTopLeft:
            line[0] = {R - e, T - f}, line[1] = {R - e, T - e}, line[2] = {L - e, T - e}, line[3] = {L - e, B - e},
            line[4] = {L - f, B - e};
            cuts[0] = {R - e, T - e, r.right, T - f}, cuts[1] = {L - e, B - e, L - f, r.bottom};
            break;
        default:
            line[0] = {R + f, T + e}, line[1] = {R + e, T + e}, line[2] = {R + e, B + e}, line[3] = {L + e, B + e},
            line[4] = {L + e, B + f};
            cuts[0] = {R + f + 1, T, R + e + 1, T + e}, cuts[1] = {L, B + f + 1, L + e + 1, B + e + 1};
            break;
    }
}

}  // namespace

BackPagesFigure BackPages(std::uint32_t style, const Rect& bk, const Rect& backPages, int scale) {
    BackPagesFigure fig;
    const int depth = BackDepth(scale), d = 3 * scale;
    // Here bk.right and bk.bottom are the last column and row of the page, hence the + 1 for an
    // exclusive rectangle. The tab and binding rectangles further down already have exclusive
    // ends.
    fig.frame = {bk.left, bk.top, bk.right + 1, bk.bottom + 1};
    fig.strips[0] = RightCorner(style) ? Rect{bk.right + 1, bk.top, bk.right + depth + 1, bk.bottom + 1}
                                       : Rect{bk.left - depth, bk.top, bk.left, bk.bottom + 1};
    fig.strips[1] = BottomCorner(style) ? Rect{bk.left, bk.bottom + 1, bk.right + 1, bk.bottom + depth + 1}
                                        : Rect{bk.left, bk.top - depth, bk.right + 1, bk.top};
    // At scale 1 the offsets are 3, 6 and so on up to 18. The first page starts from offset 0, the
    // front page itself.
    for (int n = 1; n <= 6; ++n) BackPage(style, bk, backPages, n * d, (n - 1) * d, fig.steps[n - 1], fig.cuts[n - 1]);
    const Cover cover = BackCover(style, bk, depth);
    const Point p = cover.p, q = cover.q;
    const int c = cover.c;
    // The order goes out along the diagonal, one pixel sideways, back, sideways again and out, so
    // a single connected polyline gives three parallel lines. With p (100, 0), q (120, 20) and c =
    // -1 the points are (100, 0), (120, 20), (119, 20), (99, 0), (98, 0), (118, 20).
    const Point diagonal[6] = {p, q, Add(q, c, 0), Add(p, c, 0), Add(p, 2 * c, 0), Add(q, 2 * c, 0)};
    for (int i = 0; i < 6; ++i) fig.diagonal[i] = diagonal[i];
    fig.edges[0] = cover.e1;
    fig.edges[1] = cover.e2;
    return fig;
}

RingPlaces SpiralRings(std::uint32_t style, const Rect& binding) {
    const bool vertical = MajorSideways(style);
    const int length = vertical ? binding.bottom - binding.top : binding.right - binding.left;
    RingPlaces rings;
    // The icon belongs to the binding's side, which is opposite the major tabs: tabs on the right
    // give the left icon, 9. Without any of the three flags the tabs count as bottom ones and the
    // top icon, 11, is used.
    rings.icon = style & kMajorRight ? 9 : style & kMajorLeft ? 10 : style & kMajorTop ? 12 : 11;
    rings.count = length > 0 ? length / 15 : 0;
    // Half of the pixels left over, plus a small extra, go before the first ring. A length of 100
    // gives 6 rings, remainder 10 and offset (10 + 7) / 2 = 8. An empty or negative length gives
    // no rings and offset 0.
    const int offset = length > 0 ? ((length % 15) + 7) / 2 : 0;
    rings.first = vertical ? Point{0, offset} : Point{offset, 0};
    rings.step = vertical ? Point{0, 15} : Point{15, 0};
    return rings;
}

// The line first crosses the strip from the side touching the book to the edge, then follows the
// edge along the whole strip. With kMajorRight and a strip 20 by 200 it is (19, 0), (8, 0), (8,
// 200).
void SpiralEdge(std::uint32_t style, const Rect& binding, Point line[3]) {
    const int w = binding.right - binding.left, h = binding.bottom - binding.top;
    constexpr int edge = 8;  // the book edge, from the strip's left or top side
    if (style & kMajorRight) line[0] = {w - 1, 0}, line[1] = {edge, 0}, line[2] = {edge, h};
    else if (style & kMajorLeft) line[0] = {0, 0}, line[1] = {edge, 0}, line[2] = {edge, h};
    else if (style & kMajorTop) line[0] = {0, 0}, line[1] = {0, edge}, line[2] = {w, edge};
    else line[0] = {0, h - 1}, line[1] = {0, edge}, line[2] = {w, edge};
}

namespace {

// Maps the figure of a top tab (x along the row, y downwards towards the book) onto the tab's side.
struct Turn {
    int side;
    Rect tab;
    int along, across;  // the tab's extent along the row and away from the book
    // On each side y = 0 is the tab's outermost pixel line; the - 1 is there because right and
    // bottom are exclusive. In a tab {0, 0, 40, 20} the point (2, 3) becomes (2, 16) at the
    // bottom, (36, 2) on the right and (3, 2) on the left.
    Point operator()(int x, int y) const {
        switch (side) {
            case kSideBottom: return {tab.left + x, tab.bottom - 1 - (y - 0)};
            case kSideRight: return {tab.right - 1 - y, tab.top + x};
            case kSideLeft: return {tab.left + y, tab.top + x};
            default: return {tab.left + x, tab.top + y};
        }
    }
    // A mirrored side runs arcs the other way round.
    bool Mirrored() const { return side == kSideBottom || side == kSideLeft; }
    // Turning can swap the corners, so the first and last pixels inside the box are mapped,
    // sorted, and made exclusive again. On the right side of a tab {0, 0, 40, 20}, the box 0, 0,
    // 10, 5 becomes {35, 0, 40, 10}.
    Rect Box(int l, int t, int r, int b) const {
        const Point a = (*this)(l, t), z = (*this)(r - 1, b - 1);
        return {std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x) + 1, std::max(a.y, z.y) + 1};
    }
};

// The row of a left or right tab runs downwards, so height and width change places: 20 wide by 50
// high gives along 50 and across 20.
Turn TurnFor(int side, const Rect& tab) {
    const int w = tab.right - tab.left, h = tab.bottom - tab.top;
    return Horizontal(side) ? Turn{side, tab, w, h} : Turn{side, tab, h, w};
}

// The start skips the first corner pixel, while the end names the last one. A GDI line leaves its
// end point unpainted, so drawn that way both corners of the outline remain.
void OpenEdge(int side, const Rect& t, TabFigure& fig) {
    switch (side) {
        case kSideTop: fig.openFrom = {t.left + 1, t.bottom - 1}, fig.openTo = {t.right - 1, t.bottom - 1}; break;
        case kSideBottom: fig.openFrom = {t.left + 1, t.top}, fig.openTo = {t.right - 1, t.top}; break;
        case kSideRight: fig.openFrom = {t.left, t.top + 1}, fig.openTo = {t.left, t.bottom - 1}; break;
        default: fig.openFrom = {t.right - 1, t.top + 1}, fig.openTo = {t.right - 1, t.bottom - 1}; break;
    }
}

// The cursor is a closed loop two pixels inside the tab, and the content lies one pixel further
// in. A tab {0, 0, 60, 24} gives cursor corners (2, 2) and (57, 21) and content {3, 3, 57, 21}.
void SquareTab(const Rect& t, TabFigure& fig) {
    const Rect c{t.left + 2, t.top + 2, t.right - 2, t.bottom - 2};
    const Point cursor[5] = {{c.left, c.top}, {c.right - 1, c.top}, {c.right - 1, c.bottom - 1}, {c.left, c.bottom - 1},
                             {c.left, c.top}};
    for (int i = 0; i < 5; ++i) fig.cursor[i] = cursor[i];
    fig.cursorPoints = 5;
    fig.content = {c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
}

void RoundTab(int side, const Rect& t, int kindWidth, int kindHeight, TabFigure& fig) {
    const int w = t.right - t.left, h = t.bottom - t.top;
    // The size of the kind decides, but the radii scale with this tab, and one short dimension
    // changes both: a kind height of 6 and a tab 50 by 6 give rx 20 and ry 2.
    const bool small = kindWidth < 7 || kindHeight < 7;
    fig.rx = small ? 2 * w / 5 : 7;
    fig.ry = small ? 2 * h / 5 : 7;
    switch (side) {
        case kSideTop: fig.innerHalf = {t.left, t.bottom - fig.ry, t.right, t.bottom}; break;
        case kSideBottom: fig.innerHalf = {t.left, t.top, t.right, t.top + fig.ry}; break;
        case kSideRight: fig.innerHalf = {t.left, t.top, t.left + fig.rx, t.bottom}; break;
        default: fig.innerHalf = {t.right - fig.rx, t.top, t.right, t.bottom}; break;
    }
    const Rect& half = fig.innerHalf;
    switch (side) {
        // The strip is two pixels deep over the Rectangle's inner line and stays one pixel clear
        // of each end, which spares the side outlines. A top tab {0, 0, 60, 24} has the half {0,
        // 17, 60, 24} and the strip {1, 17, 59, 19}.
        case kSideTop: fig.innerStrip = {half.left + 1, half.top, half.right - 1, half.top + 2}; break;
        case kSideBottom: fig.innerStrip = {half.left + 1, half.bottom - 2, half.right - 1, half.bottom}; break;
        case kSideRight: fig.innerStrip = {half.right - 2, half.top + 1, half.right, half.bottom - 1}; break;
        default: fig.innerStrip = {half.left, half.top + 1, half.left + 2, half.bottom - 1}; break;
    }
    // The cursor: the top tab's figure inside the tab, its straight part along the book edge.
    const Turn turn = TurnFor(side, t);
    const int alongRadius = Horizontal(side) ? fig.rx : fig.ry;
    const int acrossRadius = Horizontal(side) ? fig.ry : fig.rx;
    const int l = 2, top = 2, r = turn.along - 3, b = turn.across - 3;
    // The cursor lies two pixels inside the tab, so its radii shrink by two as well. For a top tab
    // {0, 0, 60, 24} with radii 7, the open polyline is (2, 7), (2, 21), (57, 21), (57, 7), the
    // line runs from (52, 2) to (7, 2), and the arcs close the gaps between them.
    const int hh = alongRadius - 2, v = acrossRadius - 2;
    const Point poly[4] = {turn(l, top + v), turn(l, b), turn(r, b), turn(r, top + v)};
    for (int i = 0; i < 4; ++i) fig.cursor[i] = poly[i];
    fig.cursorPoints = 4;
    fig.cursorLine[0] = turn(r - hh, top);
    fig.cursorLine[1] = turn(l + hh, top);
    ArcFigure right{turn.Box(r - 2 * hh, top + 1, r, top + 2 * v + 1), turn(r, top + v), turn(r - hh, top)};
    ArcFigure left{turn.Box(l + 1, top + 1, l + 2 * hh + 1, top + 2 * v + 1), turn(l + hh, top), turn(l, top + v)};
    // The bottom and left mappings are reflections, which reverse the counter-clockwise order;
    // without the swap the arcs would cover the rest of the ellipse. The right side is a plain
    // rotation and keeps its order.
    if (turn.Mirrored()) std::swap(right.start, right.end), std::swap(left.start, left.end);
    fig.cursorArcs[0] = right;
    fig.cursorArcs[1] = left;
    fig.content = {t.left + 4, t.top + 4, t.right - 4, t.bottom - 4};
    // The side away from the book follows the radius instead of the fixed 4 pixels: a radius of 7
    // gives an inset of 4 on the right and 3 on the other sides.
    switch (side) {
        case kSideTop: fig.content.top = t.top + fig.ry / 2; break;
        case kSideBottom: fig.content.bottom = t.bottom - fig.ry / 2; break;
        case kSideRight: fig.content.right = t.right - (fig.rx / 2 + 1); break;
        default: fig.content.left = t.left + fig.rx / 2; break;
    }
}

// The moves of the seven outline points that give the cursor, per side (x moves, then y moves).
constexpr int kCursorMoves[4][2][7] = {
    {{2, 2, 1, -1, -2, -2, 2}, {-2, 1, 2, 2, 1, -2, -2}},    // top
    {{2, 2, 1, -1, -2, -2, 2}, {2, -1, -2, -2, -1, 2, 2}},   // bottom
    {{2, -1, -2, -2, -1, 2, 2}, {2, 2, 1, -1, -2, -2, 2}},   // right
    {{-2, 1, 2, 2, 1, -2, -2}, {2, 2, 1, -1, -2, -2, 2}},    // left
};

void PolygonTab(int side, const Rect& tab, int kindWidth, int kindHeight, int screenHeight, TabFigure& fig) {
    const int w = tab.right - tab.left, h = tab.bottom - tab.top;
    const int left = tab.left, top = tab.top, right = tab.right - 1, bottom = tab.bottom - 1;
    int p = screenHeight <= 480 ? 15 : 20;
    // Up to here p is compared with the kind's size in pixels; the formulas below use it as the
    // percentage of the tab's depth taken by the slanted part.
    if (kindWidth < p || kindHeight < p) p = Horizontal(side) ? 2 * w / 5 : 2 * h / 5;
    Point* pt = fig.polygon;
    if (Horizontal(side)) {
        const int y0 = side == kSideTop ? bottom : top, s = side == kSideTop ? 1 : -1;
        // A top tab {0, 0, 60, 24} with p = 20 has y0 = 23, shoulder 23 - 19 = 4 and roof 4 - 4 =
        // 0, with the divisions truncating. The slants end a fifth of the width in, at x = 12 and
        // x = 47.
        const int shoulder = y0 - s * (100 - p) * h / 100;
        const int roof = shoulder - s * h * p / 100;
        pt[0] = {left, y0}, pt[1] = {left, shoulder}, pt[2] = {left + w / 5, roof}, pt[3] = {right - w / 5, roof};
        pt[4] = {right, shoulder}, pt[5] = {right, y0}, pt[6] = {left, y0};
    } else {
        const int x0 = side == kSideRight ? left : right, s = side == kSideRight ? 1 : -1;
        const int shoulder = x0 + s * (100 - p) * w / 100;
        const int roof = shoulder + s * w * p / 100;
        pt[0] = {x0, top}, pt[1] = {shoulder, top}, pt[2] = {roof, top + h / 5}, pt[3] = {roof, bottom - h / 5};
        pt[4] = {shoulder, bottom}, pt[5] = {x0, bottom}, pt[6] = {x0, top};
    }
    const int row = side - 1;
    // The row lookup needs the sides numbered 1 to 4 as top, bottom, right, left, and the moves
    // depend on the order in which the points were stored above. The top tab's (0, 23), (0, 4),
    // (12, 0) move inwards to (2, 21), (2, 5), (13, 2).
    for (int i = 0; i < 7; ++i) fig.cursor[i] = Add(pt[i], kCursorMoves[row][0][i], kCursorMoves[row][1][i]);
    fig.cursorPoints = 7;
    // Uses the straight part between shoulder and book edge, leaving out the slants. Its top-left
    // and bottom-right corners are points 1 and 5 for top and left tabs, 0 and 4 for the others.
    if (side == kSideTop || side == kSideLeft) fig.content = {pt[1].x + 4, pt[1].y + 3, pt[5].x - 2, pt[5].y - 3};
    else fig.content = {pt[0].x + 3, pt[0].y + 2, pt[4].x - 3, pt[4].y - 4};
}

}  // namespace

TabFigure FigureTab(std::uint32_t style, int side, const Rect& tab, int kindWidth, int kindHeight, int screenHeight) {
    TabFigure fig;
    fig.tab = tab;
    // Round wins when both style bits are set. Only the matching builder runs, so the shape must
    // be checked before fields belonging to another shape are read.
    fig.shape = style & kRoundTabs ? TabShape::Round : style & kPolygonTabs ? TabShape::Polygon : TabShape::Square;
    OpenEdge(side, tab, fig);
    switch (fig.shape) {
        case TabShape::Square: SquareTab(tab, fig); break;
        case TabShape::Round: RoundTab(side, tab, kindWidth, kindHeight, fig); break;
        case TabShape::Polygon: PolygonTab(side, tab, kindWidth, kindHeight, screenHeight, fig); break;
    }
    return fig;
}

}  // namespace tarn::notebook
