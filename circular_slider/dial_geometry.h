// The dial's platform-free geometry: the integer sine table of 6-degree steps, the safe table index
// of a value, the layout of face, ring and buttons in the window, values to points and back, the
// ring's hit test, the rays of arcs, and the rectangles of buttons, number, title and focus mark.
// Painting and input in the window layer draw and test only what these return.
#pragma once
#include <cstdint>

#include "circular_slider/dial_model.h"

namespace tarn::dial {

// Sine and cosine of 6j degrees for j = -30..30, scaled by 100, indexed by j + 30. They come from
// the quarter table for 0, 6, ..., 90 degrees: these exact values, not computed ones.
constexpr int kSineTableSize = 61;
constexpr int kSineTableMiddle = 30;  // the index of 0 degrees (12 o'clock)

struct SineTable {
    int32_t sine[kSineTableSize];
    int32_t cosine[kSineTableSize];
};

namespace detail {
constexpr int32_t kQuarter[16] = {0, 10, 20, 30, 40, 50, 58, 67, 74, 80, 86, 91, 95, 97, 99, 100};
constexpr SineTable BuildSineTable() {
    SineTable t{};
    for (int j = -30; j <= 30; ++j) {
        const int a = j < 0 ? -j : j;
        const int32_t s = a <= 15 ? kQuarter[a] : kQuarter[30 - a];
        t.sine[j + 30] = j < 0 ? -s : s;
        t.cosine[j + 30] = a <= 15 ? kQuarter[15 - a] : -kQuarter[a - 15];
    }
    return t;
}
}  // namespace detail

inline constexpr SineTable kSineTable = detail::BuildSineTable();

// The table index of value v on the dial: low at 30 - sweep/2, high at 30 + sweep/2. A value outside
// the range (a new range leaves the old value standing until the next change) counts as the nearest
// limit, so the index never leaves the table.
int SineIndex(const DialModel& model, int32_t v);

struct DialLayout {
    int32_t buttonSize;      // the minus and plus buttons, and the width of the ring
    int32_t halfButtonSize;  // used only by proportional dials; 0 otherwise
    int32_t radius;          // of the face, at least 1
};

// Layout for a window of the given outer size; the title line takes textHeight unless kNoTitle.
DialLayout LayoutDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight);

struct Point {
    int32_t x, y;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int32_t left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

// Where the dial sits in a window of the given size: what a paint computes from the layout.
struct DialFrame {
    Point centre;
    int32_t radius;
    int32_t buttonSize;
    int32_t halfButtonSize;
    int32_t width, height;  // of the window
};
DialFrame FrameDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight,
                    const DialLayout& layout);

// The point at distance r from the centre in the direction of value v (a value outside the range
// counts as the nearest limit).
Point ValueToPoint(const DialModel& model, Point centre, int32_t v, int32_t r);

// The value whose point at the face's radius lies nearest to p, the lowest such value on a tie.
// Only the at most 61 lowest values of each table step are measured, so the cost does not grow with
// the range; the result is that of measuring every value from low to high.
int32_t PointToValue(const DialModel& model, Point centre, int32_t radius, Point p);
// The same by measuring every value from low to high: the reference the fast form must match.
int32_t PointToValueByScan(const DialModel& model, Point centre, int32_t radius, Point p);

// floor(sqrt(n)) for n >= 2, 0 for 0 and 1, never above 46000.
int32_t IntSqrt(uint64_t n);

// The squared distance of two points, exact for any two points of the signed 32-bit plane.
uint64_t SquaredDistance(Point a, Point b);

// The minus or plus button's rectangle; all zero for a dial without buttons.
Rect ButtonRect(uint32_t style, const DialFrame& frame, bool plus);

// True inside a button's rectangle: left and bottom edges belong to it, top and right do not.
bool InButton(const Rect& button, Point p);

// True when a press at p lies on the ring around the face that accepts clicks.
bool HitRing(const DialModel& model, const DialFrame& frame, Point p);

// True inside the face's square (the part a press on neither ring nor button may still hit).
bool InFaceSquare(const DialFrame& frame, Point p);

// The point where a ray from the centre at `angle` degrees (counter-clockwise from 3 o'clock, any
// sign) leaves the rectangle. Single-precision tangents from a fixed table, so the result is the
// same on every floating-point unit.
Point RayToRect(const Rect& rect, Point centre, int32_t angle);

// The ends of one tick mark of value v, and the tick lengths the style gives.
struct Segment {
    Point from, to;
};
struct TickLengths {
    int32_t inner, outer;
};
TickLengths TickLengthsFor(uint32_t style, const DialFrame& frame);
Segment TickSegment(const DialModel& model, const DialFrame& frame, const TickLengths& lengths,
                    int32_t v);

// Where the pointer of the current value is drawn: the end of a line pointer, or a knob's centre.
Point PointerPoint(const DialModel& model, const DialFrame& frame);
int32_t KnobRadius(const DialFrame& frame);

// The number's rectangle for texts up to `textWidth` wide and `textHeight` high, and whether the
// face has room for it.
struct NumberPlace {
    Rect rect;
    bool fits;
};
NumberPlace PlaceNumber(uint32_t style, const DialFrame& frame, int32_t textWidth, int32_t textHeight);

// The title's rectangle for a text of the given extent.
Rect PlaceTitle(uint32_t style, const DialFrame& frame, int32_t textWidth, int32_t textHeight);

// The focus mark around the shown title, else around the shown number, else around the window;
// onFace says whether it lies on the face grey.
struct FocusPlace {
    Rect rect;
    bool onFace;
};
FocusPlace PlaceFocusMark(uint32_t style, const DialFrame& frame, bool titleShown, const Rect& title,
                          bool numberShown, const Rect& number);

// The decimal text of a 32-bit signed value; 12 bytes hold the longest, "-2147483648".
struct DecimalText {
    char text[12];
};
DecimalText FormatDecimal(int32_t v);

}  // namespace tarn::dial
