// The slider's drawing geometry (see slider_geometry.h).
#include "slider/slider_geometry.h"

#include <algorithm>

namespace tarn::slider {

namespace {

// The home style turns the direction round: position 0 then lies at the right of a horizontal
// slider or the top of a vertical one, otherwise at the left or the bottom.
bool HomeTopRight(const SliderState& s) { return (s.style & kHomeTopRight) != 0; }

Rect ClientRect(const SliderState& s) { return {0, 0, s.clientWidth, s.clientHeight}; }

// Without an overlap the result is inverted (left >= right or top >= bottom) rather than zeroed,
// so test it with IsEmpty before using its width or height.
Rect Clip(const Rect& r, const Rect& to) {
    return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
            std::min(r.bottom, to.bottom)};
}

Rect Shrink(const Rect& r, int32_t by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// Edges are half-open, so rectangles that only share an edge do not intersect. The emptiness tests
// are needed because a zero-width rectangle inside another would pass the four comparisons.
bool Intersects(const Rect& a, const Rect& b) {
    return !IsEmpty(a) && !IsEmpty(b) && a.left < b.right && b.left < a.right &&
           a.top < b.bottom && b.top < a.bottom;
}

// An empty operand is ignored; otherwise a zeroed rectangle would stretch the result to the client
// origin.
Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The extent along the slider comes from the shaft and buttons, the extent across it from armRect,
// so armRect must be current even where only the background is wanted.
Rect AssemblyRect(const SliderState& s) {
    Rect along = ShaftRect(s);
    if (HasButtons(s)) along = Union(along, ButtonArea(s));
    const Rect& arm = s.armRect;
    if (IsVertical(s)) return {arm.left, along.top, arm.right, along.bottom};
    return {along.left, arm.top, along.right, arm.bottom};
}

// Two pieces run the whole client length and the other two fill in only beside the assembly, so no
// pixel is covered twice.
std::array<Rect, 4> BackgroundPieces(const SliderState& s) {
    const Rect client = ClientRect(s);
    const Rect a = AssemblyRect(s);
    const int32_t w = s.clientWidth, h = s.clientHeight;
    std::array<Rect, 4> pieces;
    if (IsVertical(s))
        pieces = {Rect{0, 0, a.left, h}, Rect{a.right, 0, w, h}, Rect{a.left, a.bottom, a.right, h},
                  Rect{a.left, 0, a.right, a.top}};
    else
        pieces = {Rect{0, 0, w, a.top}, Rect{0, a.bottom, w, h}, Rect{0, a.top, a.left, a.bottom},
                  Rect{a.right, a.top, w, a.bottom}};
    // An arm broader than the client leaves a piece inverted, and clipping keeps it so: with a.top
    // at -3 the upper piece ends at -3 and counts as empty.
    for (Rect& piece : pieces) piece = Clip(piece, client);
    return pieces;
}

std::array<Rect, 3> ShaftFreePieces(const SliderState& s) {
    const Rect a = AssemblyRect(s);
    const Rect shaft = ShaftRect(s);
    // Stays zero, hence empty, when there are no buttons.
    Rect gap{};
    if (IsVertical(s)) {
        if (HasButtons(s)) {
            const Rect b = ButtonArea(s);
            // The button pair may stand before or after the shaft; comparing their leading edges
            // tells which, and the gap is then measured between the facing edges.
            gap = b.top < shaft.top ? Rect{shaft.left, b.bottom, shaft.right, shaft.top}
                                    : Rect{shaft.left, shaft.bottom, shaft.right, b.top};
        }
        return {Rect{a.left, a.top, shaft.left, a.bottom},
                Rect{shaft.right, a.top, a.right, a.bottom}, gap};
    }
    if (HasButtons(s)) {
        const Rect b = ButtonArea(s);
        gap = b.left < shaft.left ? Rect{b.right, shaft.top, shaft.left, shaft.bottom}
                                  : Rect{shaft.right, shaft.top, b.left, shaft.bottom};
    }
    return {Rect{a.left, a.top, a.right, shaft.top}, Rect{a.left, shaft.bottom, a.right, a.bottom},
            gap};
}

// Each stroke starts where the one before it ends, and as end points are not drawn, every corner
// is painted once, in the colour of the stroke that leaves it. The far edges use -2 because -1 is
// the outline's own pixel.
std::array<Stroke, 4> ShaftBevel(const SliderState& s) {
    const Rect r = ShaftRect(s);
    const Point lowLeft{r.left + 1, r.bottom - 2}, topLeft{r.left + 1, r.top + 1};
    const Point topRight{r.right - 2, r.top + 1}, lowRight{r.right - 2, r.bottom - 2};
    return {Stroke{lowLeft, topLeft, Ink::Shadow}, Stroke{topLeft, topRight, Ink::Shadow},
            Stroke{topRight, lowRight, Ink::White}, Stroke{lowRight, lowLeft, Ink::White}};
}

ShaftPartPair ShaftParts(const SliderState& s) {
    // Two pixels are left on each side: one for the outline and one for the bevel.
    const Rect inner = Shrink(ShaftRect(s), 2);
    const Rect& arm = s.armRect;
    ShaftPartPair parts;
    if (IsVertical(s)) {
        parts.part1 = {inner.left, arm.bottom, inner.right, inner.bottom};
        parts.part2 = {inner.left, inner.top, inner.right, arm.top};
    } else {
        parts.part1 = {inner.left, inner.top, arm.left, inner.bottom};
        parts.part2 = {arm.right, inner.top, inner.right, inner.bottom};
    }
    // The ribbon fills the side between home and the arm. With home at the right or top that is
    // part 2, which is the right or upper part in both orientations.
    parts.ribbonPart = (s.style & kRibbon) ? (HomeTopRight(s) ? 2 : 1) : 0;
    return parts;
}

// Clipped to the inside because an arm near an end can reach over the bevel, which must not be
// painted here.
Rect ShaftUnderArm(const SliderState& s) {
    const Rect inner = Shrink(ShaftRect(s), 2);
    const Rect& arm = s.armRect;
    if (IsVertical(s)) return Clip({inner.left, arm.top, inner.right, arm.bottom}, inner);
    return Clip({arm.left, inner.top, arm.right, inner.bottom}, inner);
}

// The four choices act as binary digits: vertical, second, normal size, dimmed gives 8 + 4 + 0 + 1
// = 13. The order in which the bitmaps are loaded must match.
int ArrowBitmapIndex(bool vertical, bool second, bool small, bool dimmed) {
    return (vertical ? 8 : 0) + (second ? 4 : 0) + (small ? 2 : 0) + (dimmed ? 1 : 0);
}

bool UsesSmallArrows(const SliderState& s) { return s.shaftBreadth < 11; }

std::array<ButtonFace, 2> ButtonFaces(const SliderState& s, bool disabled) {
    const ButtonPair pair = ButtonRects(s);
    const bool vertical = IsVertical(s), small = UsesSmallArrows(s);
    // The size the bitmap is centred by: what shows of it.
    const int32_t w = small ? (vertical ? 5 : 3) : 7;
    const int32_t h = small ? (vertical ? 3 : 5) : 7;
    std::array<ButtonFace, 2> faces;
    for (int i = 0; i < 2; ++i) {
        const bool second = i == 1;
        const Rect& r = second ? pair.second : pair.first;
        // The first button belongs to the low end and the second to the high end, so a button dims
        // when the arm can go no further its way.
        const bool atEnd = (s.flags & (second ? kAtHighEnd : kAtLowEnd)) != 0;
        ButtonFace& f = faces[i];
        f.button = r;
        f.pressed = (s.flags & (second ? kButton2Down : kButton1Down)) != 0;
        f.bitmap = ArrowBitmapIndex(vertical, second, small, atEnd || disabled);
        // Centring rounds toward the top left: a 17 pixel button with a 7 pixel arrow gives an
        // offset of 5.
        f.origin = {r.left + (r.right - r.left - w) / 2, r.top + (r.bottom - r.top - h) / 2};
        if (second && !vertical) f.origin.x += 1;
        // A pressed arrow shifts with its button by one pixel each way, after all other placing.
        if (f.pressed) f.origin = Plus(f.origin, {1, 1});
    }
    return faces;
}

ButtonFrame ButtonFrameOf(const Rect& button, int32_t breadth, bool pressed) {
    // Zeroed first, so the second ring holds an empty rectangle when only one is used.
    ButtonFrame frame{};
    frame.fill = button;
    const bool thin = breadth <= 8;
    frame.outline = thin ? Ink::Face : Ink::Black;
    frame.rings = breadth > 44 ? 2 : 1;
    Rect r = button;
    for (int i = 0; i < frame.rings; ++i) {
        // A thin button has no black outline to stay clear of, so its ring lies on the button's
        // own edge. Otherwise each ring moves in one more pixel: at breadth 45 they are inset by 1
        // and 2.
        if (!thin) r = Shrink(r, 1);
        BevelRing& ring = frame.ring[i];
        ring.rect = r;
        ring.light = pressed ? Ink::Shadow : (thin ? Ink::Face : Ink::White);
        ring.dark = pressed ? Ink::Face : Ink::Shadow;
    }
    return frame;
}

// The top right corner takes the dark ink and the bottom left the light, as each corner belongs to
// the stroke starting there.
std::array<Stroke, 4> RingStrokes(const BevelRing& ring) {
    const Rect& r = ring.rect;
    const Point lowLeft{r.left, r.bottom - 1}, topLeft{r.left, r.top};
    const Point topRight{r.right - 1, r.top}, lowRight{r.right - 1, r.bottom - 1};
    return {Stroke{lowLeft, topLeft, ring.light}, Stroke{topLeft, topRight, ring.light},
            Stroke{topRight, lowRight, ring.dark}, Stroke{lowRight, lowLeft, ring.dark}};
}

bool TickFits(const SliderState& s, int scale, uint32_t index) {
    // Any scale other than 2 reads the first count. Indexes start at 0, so a count of 0 admits no
    // tick.
    return index < s.increments[scale == 2 ? 1 : 0];
}

TickMark TickMarkOf(const SliderState& s, int scale, uint32_t index, uint16_t size,
                    int32_t a) {
    const Point p = TickPoint(s, scale, index);
    // With size 0 there is no line, but all three points still hold the tick's place, so a label
    // can be set there.
    TickMark mark{size != 0, p, p, p};
    if (!mark.line) return mark;
    const int32_t n = size;
    if (!IsVertical(s)) {
        const int32_t dy = scale == 2 ? n : -n;
        mark.to = {p.x, p.y + dy};
        // The anchor lies half a character width past the line's end, less one pixel. For p.y =
        // 30, n = 6 and a = 8 it is 39 for scale 2 and 21 for the other.
        mark.textAnchor = {p.x, scale == 2 ? p.y + n + a / 2 - 1 : p.y - n - a / 2 + 1};
    } else {
        const int32_t dx = scale == 2 ? -n : n;
        mark.to = {p.x + dx, p.y};
        mark.textAnchor = {scale == 2 ? p.x - n - a / 2 + 1 : p.x + n + a / 2 - 1, p.y};
    }
    return mark;
}

// Turns the anchor into a base line position. Beside a horizontal slider the text is centred on x
// and grows away from the shaft: with anchor y 39, height 16 and descent 3, scale 2 gives 39 + 16
// - 3 = 52, so the text's top is at 39.
Point LabelOrigin(const SliderState& s, int scale, const TickMark& mark, int32_t width,
                  int32_t height, int32_t descent) {
    Point at = mark.textAnchor;
    if (!IsVertical(s)) {
        at.x -= width / 2;
        if (scale == 2) at.y += height;
    } else {
        at.y += height / 2;
        if (scale == 2) at.x -= width;
    }
    at.y -= descent;
    return at;
}

// Sizes are always odd, so a mark has a true middle pixel. Breadth 24 gives 5, 25 gives 7, 40
// gives 9, and from 70 on it stays at 13.
int32_t DetentSize(int32_t breadth) {
    if (breadth <= 24) return 5;
    return 5 + std::min(2 * ((breadth - 10) / 15), 8);
}

Rect DetentRect(const SliderState& s, uint16_t position, uint16_t scale, int32_t size) {
    // How far the arm is broader than the shaft; half of it stands out on each side and an odd
    // pixel goes to the upper or right side. For 25 against 10 that is 7 below and 8 above, and
    // the mark starts beyond it.
    const int32_t diff = int32_t{s.armBreadth} - s.shaftBreadth;
    const int32_t half = diff / 2, odd = diff & 1;
    const int32_t one = s.armLength == 1 ? 1 : 0;
    // The mark is centred on the arm's middle at that position, not on its edge. With shaftX 10, p
    // 50, armLength 11 and size 5, x is 10 + 50 + 5 + 1 - 2 = 64.
    const int32_t l = s.armLength / 2, p = position;
    int32_t x, y;
    if (!IsVertical(s)) {
        x = HomeTopRight(s) ? s.shaftX + s.shaftLength - p - l - 3 - size / 2
                            : s.shaftX + p + l + 1 + one - size / 2;
        y = scale == 2 ? s.shaftY + s.shaftBreadth + half : s.shaftY - (half + odd + size);
    } else {
        y = HomeTopRight(s) ? s.shaftY + p + l + 2 + one - size / 2
                            : s.shaftY + s.shaftLength - p - l - 2 - size / 2;
        x = scale == 2 ? s.shaftX - half - size : s.shaftX + s.shaftBreadth + half + odd;
    }
    return {x, y, x + size, y + size};
}

// Takes the square from DetentRect and must get the same scale, since the scale alone decides
// which side faces the shaft.
DetentArrow DetentArrowOf(const SliderState& s, const Rect& q, uint16_t scale) {
    const int32_t n = q.right - q.left, m = n / 2;
    const int32_t cx = q.left + m, cy = q.top + m, right = q.right - 1, bottom = q.bottom - 1;
    DetentArrow a{};
    // The mark stands on the scale's side of the shaft and points back at it.
    if (!IsVertical(s)) {
        const bool below = scale == 2;
        a.apex = {cx, below ? q.top : bottom};
        a.stemFrom = {cx, below ? bottom : q.top};
        a.sideFrom[0] = {q.left, cy};
        a.sideFrom[1] = {right, cy};
        a.inward = {0, below ? 1 : -1};
    } else {
        const bool left = scale == 2;
        a.apex = {left ? right : q.left, cy};
        a.stemFrom = {left ? q.left : right, cy};
        a.sideFrom[0] = {cx, q.top};
        a.sideFrom[1] = {cx, bottom};
        a.inward = {left ? -1 : 1, 0};
    }
    // These two sizes get an extra pixel beside each side point, one step toward the apex. For a
    // square from (64, 40) to (71, 47) below the shaft, the sides are at y 43 and the extra spots
    // at y 42.
    if (n == 7 || n == 13) {
        const Point towardApex{-a.inward.x, -a.inward.y};
        a.extraSpots = 2;
        a.extra[0] = Plus(a.sideFrom[0], towardApex);
        a.extra[1] = Plus(a.sideFrom[1], towardApex);
    }
    return a;
}

Hit HitTest(const SliderState& s, const SliderMarks& marks, int32_t x, int32_t y) {
    // The arm is tested first because it lies over the shaft; in the other order a press on it
    // would count as a shaft click.
    if (Contains(s.armRect, x, y)) return {Region::Arm};
    if (Contains(ShaftRect(s), x, y)) return {Region::Shaft};
    if (HasButtons(s) && Contains(ButtonArea(s), x, y)) return {Region::Buttons};
    const int32_t size = DetentSize(s.shaftBreadth);
    // Marks can overlap, and the earliest in the list wins. The size must be the one used for
    // painting, or clicks would miss what is seen.
    for (const SliderDetent* d = marks.detents; d; d = d->next)
        if (Contains(DetentRect(s, d->position, d->scale, size), x, y))
            return {Region::Detent, d->position};
    return {};
}

// While the pointer is outside this rectangle, OnMouseMove puts the arm back at its drag start;
// the margin allows for an unsteady hand across the shaft.
Rect TrackingRect(const SliderState& s, int32_t t) {
    const Rect shaft = ShaftRect(s), arm = s.armRect;
    if (IsVertical(s)) return {arm.left - t, shaft.top - t, arm.right + t, shaft.bottom + t};
    return {shaft.left - t, arm.top - t, shaft.right + t, arm.bottom + t};
}

Size ArmImageSize(const SliderState& s) {
    if (IsVertical(s)) return {s.armBreadth, s.armLength};
    return {s.armLength, s.armBreadth};
}

namespace {

// The arm shrinks to a single line across its leading edge, without outline. Both spots lie on
// that line's pixels, so they show only when painted after the strokes.
ArmPlan ReadOnlyArm(const SliderState& s, Size z) {
    ArmPlan plan;
    const bool vertical = IsVertical(s);
    plan.strokeCount = 1;
    plan.strokes[0] = {{0, 0}, vertical ? Point{z.width, 0} : Point{0, z.height}, Ink::Black};
    plan.spotCount = 2;
    plan.spots[0] = {vertical ? Point{1, 0} : Point{0, 1}, Ink::Shadow};
    plan.spots[1] = {vertical ? Point{z.width - 2, 0} : Point{0, z.height - 2}, Ink::ReadOnlyMark};
    return plan;
}

}  // namespace

ArmPlan ArmPlanOf(const SliderState& s) {
    const Size z = ArmImageSize(s);
    if (s.style & kReadOnly) return ReadOnlyArm(s, z);
    const int32_t w = z.width, h = z.height;
    const int32_t g = s.armLength / 2, b = s.armBreadth;
    ArmPlan plan;
    plan.outline = true;
    plan.spotCount = 4;
    // The corner pixels take the background colour to round the arm off, which works only if they
    // are painted after the outline.
    plan.spots = {Spot{{0, 0}, Ink::Background}, Spot{{w - 1, 0}, Ink::Background},
                  Spot{{0, h - 1}, Ink::Background}, Spot{{w - 1, h - 1}, Ink::Background}};
    // There is no bounds check: the array holds 8 strokes and both orientations use 7, so only one
    // more can be added.
    auto add = [&plan](Point from, Point to, Ink ink) {
        plan.strokes[plan.strokeCount++] = {from, to, ink};
    };
    add({w - 2, 1}, {1, 1}, Ink::White);  // highlight along the top, then down the left side
    add({1, 1}, {1, h - 1}, Ink::White);
    // The shadow must follow the highlight: it paints over the white at the bottom left and top
    // right corners, where the two meet.
    add({1, h - 2}, {w - 2, h - 2}, Ink::Shadow);  // shadow along the bottom, then up the right
    add({w - 2, h - 2}, {w - 2, 0}, Ink::Shadow);
    const bool vertical = IsVertical(s);
    if (vertical) {
        // A second shadow line thickens the far edge along the slider: the bottom here, the right
        // side when horizontal.
        add({1, h - 3}, {w - 2, h - 3}, Ink::Shadow);
        // The grip ends at b - 2, which is not drawn, so the shadow line along the arm's edge
        // stays whole.
        add({1, g}, {b - 2, g}, Ink::White);  // the grip across the middle
        add({1, g - 1}, {b - 2, g - 1}, Ink::Shadow);
    } else {
        add({w - 3, h - 2}, {w - 3, 1}, Ink::Shadow);
        add({g, 1}, {g, b - 2}, Ink::White);
        add({g - 1, 1}, {g - 1, b - 2}, Ink::Shadow);
    }
    if (s.flags & kFocus) {
        plan.focusBar = true;
        // The bar is three pixels along the slider and two across, laid over the grip's middle.
        // For b = 20 and g = 5 it is {9, 3, 11, 6} when vertical and {3, 9, 6, 11} when
        // horizontal.
        plan.bar = vertical ? Rect{b - 1 - b / 2, g - 2, b + 1 - b / 2, g + 1}
                            : Rect{g - 2, b / 2 - 1, g + 1, b / 2 + 1};
    }
    return plan;
}

}  // namespace tarn::slider
