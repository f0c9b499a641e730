// The slider's drawing geometry, platform-free: the background pieces around the arm's band, the
// shaft's free pieces and its two parts, the arrow-button faces and frames, tick lines and label
// origins, detent squares and arrows, and the arm image's strokes. Painting draws what these give
// and computes no position of its own; hit testing uses the same rectangles.
#pragma once
#include <array>
#include <cstdint>

#include "slider/slider_marks.h"
#include "slider/slider_model.h"

namespace tarn::slider {

// The colours a drawing step names; the painter maps them to the paint's colours.
enum class Ink : uint8_t {
    Black,
    White,
    Shadow,      // COLOR_BTNSHADOW
    Face,        // COLOR_BTNFACE
    LightGray,   // the light grey stock brush
    Background,  // the slider's background colour
    ReadOnlyMark,
};

struct Stroke {  // a line; `to` is not drawn, as with LineTo
    Point from, to;
    Ink ink;
};
struct Spot {
    Point at;
    Ink ink;
};

inline bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }
bool Intersects(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);
inline bool Contains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
inline Rect Offset(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// ---- background and shaft ----

// The shaft and, with buttons, the button pair: the part of the arm's band the control draws.
Rect AssemblyRect(const SliderState& s);
// The four background pieces around the arm's band and the assembly, clipped to the client area:
// horizontal above, below, left and right of the assembly; vertical left, right, below and above.
std::array<Rect, 4> BackgroundPieces(const SliderState& s);
// The pieces the shaft and buttons leave free inside the arm's band: the strips on either side of
// the shaft along the assembly and the gap between the shaft and the buttons (empty without).
std::array<Rect, 3> ShaftFreePieces(const SliderState& s);
// The shaft's bevel, inside its outline.
std::array<Stroke, 4> ShaftBevel(const SliderState& s);

struct ShaftPartPair {
    Rect part1;  // left, or below the arm
    Rect part2;  // right, or above the arm
    int ribbonPart;  // 1 or 2 with the ribbon style (the home side), else 0
};
ShaftPartPair ShaftParts(const SliderState& s);
// The inside of the shaft under the arm, between the two parts (drawn when there is no arm image).
Rect ShaftUnderArm(const SliderState& s);

// ---- arrow buttons ----

// Index of an arrow bitmap in the order the slider loads them: horizontal first, then vertical;
// within each the first button's four forms (normal, at the end or disabled, small, small at the
// end or disabled), then the second button's.
constexpr int kArrowBitmapCount = 16;
int ArrowBitmapIndex(bool vertical, bool second, bool small, bool dimmed);
bool UsesSmallArrows(const SliderState& s);

struct ButtonFace {
    Rect button;
    bool pressed;
    int bitmap;    // ArrowBitmapIndex; copied at its own height and one column short
    Point origin;  // where the bitmap is copied
};
// The two buttons' faces; `disabled` is the window's disabled state.
std::array<ButtonFace, 2> ButtonFaces(const SliderState& s, bool disabled);

struct BevelRing {
    Rect rect;
    Ink light, dark;  // light up the left and along the top, dark down the right and the bottom
};
struct ButtonFrame {
    Rect fill;
    Ink outline;
    int rings;  // 1 or 2
    std::array<BevelRing, 2> ring;
};
ButtonFrame ButtonFrameOf(const Rect& button, int32_t shaftBreadth, bool pressed);
// The ring's four lines (left and top light, right and bottom dark).
std::array<Stroke, 4> RingStrokes(const BevelRing& ring);

// ---- ticks ----

struct TickMark {
    bool line;           // a line is drawn from `from` to `to`
    Point from, to;
    Point textAnchor;    // before the text's own size is applied
};
// Whether a record of `scale` with `index` still names an increment of its scale.
bool TickFits(const SliderState& s, int scale, uint32_t index);
TickMark TickMarkOf(const SliderState& s, int scale, uint32_t index, uint16_t size,
                    int32_t averageCharWidth);
// Where TextOut writes a label of width x height with the base line alignment.
Point LabelOrigin(const SliderState& s, int scale, const TickMark& mark, int32_t width,
                  int32_t height, int32_t descent);

// ---- detents ----

int32_t DetentSize(int32_t shaftBreadth);
Rect DetentRect(const SliderState& s, uint16_t position, uint16_t scale, int32_t size);

struct DetentArrow {
    Point apex;          // the middle of the side facing the shaft
    Point stemFrom;      // the middle of the opposite side
    Point sideFrom[2];   // the middles of the other two sides
    Point inward;        // one pixel toward the opposite side: the sides' second stroke
    int extraSpots;      // 0, or 2 for sides of 7 and 13
    Point extra[2];
};
DetentArrow DetentArrowOf(const SliderState& s, const Rect& square, uint16_t scale);

// ---- hit regions ----

enum class Region { None, Arm, Shaft, Buttons, Detent };
struct Hit {
    Region region = Region::None;
    uint16_t detentPosition = 0;  // the first detent hit, in list order
};
// The region under a client point, tested in the order arm, shaft, button area (with a button
// style), detent marks. Right and bottom edges are outside.
Hit HitTest(const SliderState& s, const SliderMarks& marks, int32_t x, int32_t y);
// Where a dragged arm follows the pointer: the shaft's length and the arm's breadth, grown by
// `margin` on every side.
Rect TrackingRect(const SliderState& s, int32_t margin);

// ---- the arm image ----

struct Size {
    int32_t width, height;
    bool operator==(const Size&) const = default;
};
Size ArmImageSize(const SliderState& s);

// What the arm image is made of, in image coordinates.
struct ArmPlan {
    Ink fill = Ink::LightGray;
    bool outline = false;  // a black rectangle round the whole image
    int strokeCount = 0;
    std::array<Stroke, 8> strokes{};
    int spotCount = 0;
    std::array<Spot, 4> spots{};
    bool focusBar = false;
    Rect bar{};  // black
};
ArmPlan ArmPlanOf(const SliderState& s);

}  // namespace tarn::slider
