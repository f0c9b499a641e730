// The dial's geometry, natively: values to points at the three sweeps, the fast PointToValue against
// the scan of every value, the integer square root, the ring's hit test, the rays of arcs, the
// buttons, ticks, number and the approach step.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstring>
#include <vector>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_model.h"
#include "tests/circular_slider/ray_cases.h"

using namespace tarn::dial;

namespace {

// Checks the dial's arithmetic on plain values, without a window. Model starts from the defaults
// that CreateDialModel gives a style and then overwrites the range and value directly, while
// FrameFor runs LayoutDial and FrameDial to get the radius, centre and button size that the
// placing functions need. Most tests walk a table of hand-worked cases, but IntSqrt and
// PointToValue are also compared with slower references over many inputs. The usual frame has
// radius 40 around (100, 58).
DialModel Model(uint32_t style, int32_t low, int32_t high, int32_t value = 0) {
    DialModel m = CreateDialModel(style);
    m.low = low;
    m.high = high;
    m.value = value;
    return m;
}

// The 200 x 130 window of the layout's examples, with a title line 16 pixels high.
DialFrame FrameFor(uint32_t style, int32_t width = 200, int32_t height = 130, int32_t textHeight = 16) {
    // The layout is given the style as the model stores it and not the raw argument, so the frame
    // belongs to the same dial that CreateDialModel describes.
    const DialModel m = CreateDialModel(style);
    // FrameDial builds on LayoutDial's result, so both must get the same style, size and text
    // height.
    return FrameDial(m.style, width, height, textHeight, LayoutDial(m.style, width, height, textHeight));
}

}  // namespace

namespace tarn::dial {
// The printers stand in the types' own namespace because GoogleTest finds them by
// argument-dependent lookup. Elsewhere they would not be found and a failure would print raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace tarn::dial

TEST(FrameDial, CentreSitsAboveTheButtonsAndTheTitle) {
    const DialFrame plain = FrameFor(0);
    // The title line takes its height from the dial: (130 - 16) / 2 - 17 = 40 with it and 130 / 2
    // - 17 = 48 without it.
    EXPECT_EQ(plain.radius, 40);
    EXPECT_EQ(plain.centre, (Point{100, 58}));  // 130 - 16 - 40 - 16
    const DialFrame untitled = FrameFor(kNoTitle);
    EXPECT_EQ(untitled.centre, (Point{100, 66}));  // 130 - 16 - 48
}

// The default ranges are 0..30, 0..42 and 0..60 for sweeps of 180, 252 and 360 degrees, which
// makes one value 6 degrees in each. Offsets are cut toward zero and not rounded down: at the low
// limit of the 252-degree dial 40 * -58 / 100 = -23.2 becomes -23, so y is 58 + 23 = 81, where
// rounding down would give 82.
TEST(ValueToPoint, SpreadsTheRangeOverEachSweep) {
    const Point c{100, 58};
    struct Case {
        uint32_t style;
        int32_t v;
        Point expected;  // at radius 40
    } const cases[] = {
        {0, 15, {100, 18}},            // half circle: the middle straight up
        {0, 0, {60, 58}},              // low at 9 o'clock
        {0, 30, {140, 58}},            // high at 3 o'clock
        {0, 5, {66, 38}},              // -60 degrees: sin -86, cos 50, truncated toward zero
        {kNoButtons, 0, {68, 81}},     // 252 degrees: low at -126 (sin -80, cos -58)
        {kNoButtons, 42, {132, 81}},
        {kNoButtons, 21, {100, 18}},
        {kFullCircle, 0, {100, 98}},   // full circle: both limits at the bottom
        {kFullCircle, 60, {100, 98}},
        {kFullCircle, 30, {100, 18}},
        {kFullCircle, 45, {140, 58}},
        {0, -7, {60, 58}},             // outside the range: the nearest limit
        {0, 1000, {140, 58}},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c0.style << std::dec << " v " << c0.v);
        const DialModel m = CreateDialModel(c0.style);
        EXPECT_EQ(ValueToPoint(m, c, c0.v, 40), c0.expected);
    }
    // The line pointer's end: value 15 of 0..30 at radius - 3 is straight up.
    EXPECT_EQ(PointerPoint(Model(0, 0, 30, 15), FrameFor(0)), (Point{100, 58 - 37}));
    // A knob rides at three quarters of the radius, 40 * 3 / 4 = 30, instead of 3 pixels inside
    // the rim.
    EXPECT_EQ(PointerPoint(Model(kKnob, 0, 30, 15), FrameFor(kKnob)), (Point{100, 58 - 30}));
}

TEST(IntSqrt, FloorOfTheRootUpTo46000) {
    struct Case {
        uint64_t n;
        int32_t expected;
    } const cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {15, 3}, {16, 4}, {17, 4},
        {2116000000ull - 1, 45999}, {2116000000ull, 46000},  // 46000 squared
        {1ull << 31, 46000}, {1ull << 32, 46000}, {8600000000ull, 46000}, {UINT64_MAX, 46000},
    };
    // Results stop at 46000, whose square is 2116000000. So 2^31, with a true root of about 46340,
    // still gives 46000, and so does the largest 64-bit input.
    for (const Case& c : cases) EXPECT_EQ(IntSqrt(c.n), c.expected) << "n = " << c.n;
    // The loop starts at 2 because 1 is expected to give 0 and not its root.
    for (uint64_t n = 2; n < 300000; ++n) {
        // The floating-point root is only a first guess. The two loops correct it in whole
        // numbers, so the reference is exact even next to perfect squares.
        auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
        while (root * root > n) --root;
        while ((root + 1) * (root + 1) <= n) ++root;
        ASSERT_EQ(IntSqrt(n), static_cast<int32_t>(root)) << "n = " << n;
    }
}

TEST(PointToValue, MatchesTheScanOfEveryValue) {
    struct Range {
        uint32_t style;
        int32_t low, high;
    } const ranges[] = {
        {0, 0, 30},          {0, 0, 10},           {0, 7, 8},          {0, -5, 3},
        {0, 0, 100},         {0, -20, 20},         {0, 100, 161},      {kNoButtons, 0, 42},
        {kNoButtons, 0, 5},  {kNoButtons, -1000, 999}, {kFullCircle, 0, 60}, {kFullCircle, 0, 359},
        {kFullCircle, -3, 4}, {0, -32768, 32767},  {kFullCircle, -32768, 32767},
    };
    // Centre and radius are those of the titled 200 x 130 dial, and the grid reaches well beyond
    // the face on all sides.
    const Point c{100, 58};
    std::vector<Point> points;
    for (int y = -120; y <= 240; y += 9)
        for (int x = -60; x <= 260; x += 9) points.push_back({x, y});
    // Far and negative points, the centre, and ties across the vertical axis.
    const Point extra[] = {{-32768, -32768}, {32767, 32767}, {-32768, 58}, {100, 32767}, {100, -32768},
                           {100, 58}, {100, 59}, {100, 200}, {99, 58}, {65535, 0}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << r.style << std::dec << " "
                                        << r.low << ".." << r.high);
        const DialModel m = Model(r.style, r.low, r.high);
        // The difference is taken in 64 bits so that it can't overflow. Of these ranges only
        // -32768..32767 counts as wide.
        const bool wide = static_cast<int64_t>(r.high) - r.low > 5000;
        // The scan tries every value for each point, so a wide range takes one grid point in 37. A
        // grid row holds 36 points, so each sample moves one column on and all columns get their
        // turn.
        for (size_t i = 0; i < points.size(); i += wide ? 37 : 1)
            ASSERT_EQ(PointToValue(m, c, 40, points[i]), PointToValueByScan(m, c, 40, points[i]))
                << "point " << points[i];
        // These points run for the wide ranges too. Straight below a 180-degree dial both limits
        // are equally near, and the fast way must settle such a tie exactly as the scan does.
        for (const Point& p : extra)
            ASSERT_EQ(PointToValue(m, c, 40, p), PointToValueByScan(m, c, 40, p)) << "point " << p;
    }
}

// Both edges of the ring count as hits: the distances 40 and 40 + 16 = 56 are in, 39 and 57 are
// out. The point (58, 92) in the minus button is about 54 from the centre, so distance alone would
// accept it and only the button check turns it away.
TEST(HitRing, TheRingBetweenTheFaceAndTheButtonsWidth) {
    struct Case {
        const char* what;
        uint32_t style;
        Point p;
        bool hit;
    } const cases[] = {
        // 180 degrees, centre (100, 58), radius 40, button size 16.
        {"top of the ring", 0, {100, 13}, true},
        {"on the face's edge", 0, {100, 18}, true},
        {"inside the face", 0, {100, 19}, false},
        {"the ring's outer edge", 0, {100, 2}, true},
        {"beyond the ring", 0, {100, 1}, false},
        {"the level of the centre is the lower half", 0, {145, 58}, false},
        {"just above it", 0, {145, 57}, true},
        {"the lower half", 0, {100, 103}, false},
        // 252 degrees without buttons: the gap between the limits at the bottom (x 68 to 132).
        {"in the gap", kNoButtons, {100, 103}, false},
        {"left of the gap", kNoButtons, {60, 88}, true},
        {"at the low limit's x", kNoButtons, {68, 88}, true},
        {"right of the gap", kNoButtons, {140, 88}, true},
        // 252 degrees with buttons (no ticks, knob): the minus button (44..59, 91..106) is not ring.
        {"in the minus button", kNoTicks | kKnob, {58, 92}, false},
        {"beside the minus button", kNoTicks | kKnob, {60, 90}, true},
        {"in the plus button", kNoTicks | kKnob, {142, 92}, false},
        // 360 degrees: all round.
        {"the bottom of a full circle", kFullCircle, {100, 103}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper limit is the style's own default, so the sweep's limits fall where the cases
        // expect them.
        const DialModel m = Model(c.style, 0, CreateDialModel(c.style).high);
        EXPECT_EQ(HitRing(m, FrameFor(c.style), c.p), c.hit);
    }
}

// The expected points come from a shared table and not from a formula repeated here, so a change
// in rounding shows up as a failure.
TEST(RayToRect, TheSamePointsInEveryBuild) {
    for (const dialtest::RayCase& c : dialtest::kRayCases)
        EXPECT_EQ(RayToRect(c.rect, c.centre, c.angle), c.expected) << "angle " << c.angle;
}

// The size 16 is even and shrinks to 15, while the proportional 19 is odd and stays.
TEST(ButtonRect, BelowTheFaceAtBothSides) {
    struct Case {
        uint32_t style;
        bool plus;
        Rect expected;
    } const cases[] = {
        {0, false, {44, 91, 59, 106}},   // side 15: an even button size loses a pixel
        {0, true, {142, 91, 157, 106}},
        {kProportional, true, {138, 85, 157, 104}},  // size 19, radius 37, centre (100, 58)
        {kNoButtons, false, {0, 0, 0, 0}},
        {kFullCircle, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style << (c.plus ? " plus" : " minus"));
        const DialModel m = CreateDialModel(c.style);
        // Styles without buttons yield an all-zero rectangle. No point can hit it, because
        // InButton includes the left edge and excludes the right one.
        EXPECT_EQ(ButtonRect(m.style, FrameFor(c.style), c.plus), c.expected);
    }
    // Vertically the test runs the other way from a usual rectangle: the top row is out and the
    // bottom row is in, so y 92 to 106 and x 44 to 58 belong to the button.
    const Rect r{44, 91, 59, 106};
    EXPECT_TRUE(InButton(r, {44, 106}));   // left and bottom edges belong to it
    EXPECT_FALSE(InButton(r, {59, 100}));  // right and top do not
    EXPECT_FALSE(InButton(r, {50, 91}));
}

TEST(TickSegment, LengthsByStyleAndLongerEndsAndMiddle) {
    const DialFrame frame = FrameFor(kMidTicks);
    const TickLengths fixed = TickLengthsFor(kMidTicks, frame);
    EXPECT_EQ(fixed.inner, 8);
    EXPECT_EQ(fixed.outer, 16);
    const DialFrame proportional = FrameFor(kProportional);
    // Proportional ticks follow the button size of 19: they start at 19 less its half, 9, and end
    // at the full size.
    const TickLengths scaled = TickLengthsFor(kProportional, proportional);
    EXPECT_EQ(scaled.inner, 19 - 9);
    EXPECT_EQ(scaled.outer, 19);
    const DialModel m = Model(kMidTicks, 0, 30);
    // A tick runs outward from radius + inner to radius + outer, here 40 + 8 = 48 to 40 + 16 = 56.
    // The mid-tick style adds 3 to the outer end at both limits and at the middle value.
    const Segment low = TickSegment(m, frame, fixed, 0);  // 9 o'clock
    EXPECT_EQ(low.from, (Point{100 - 48, 58}));
    EXPECT_EQ(low.to, (Point{100 - 59, 58}));             // 40 + 16 + 3
    const Segment middle = TickSegment(m, frame, fixed, 15);
    EXPECT_EQ(middle.to, (Point{100, 58 - 59}));
    const Segment other = TickSegment(m, frame, fixed, 3);
    // The frame and lengths are the same and only the style differs. Value 3 is neither a limit
    // nor the middle, so its tick must end at the same point either way.
    const Segment plain = TickSegment(Model(0, 0, 30), frame, fixed, 3);
    EXPECT_EQ(other.to, plain.to);
}

TEST(PlaceNumber, BelowTheCentreOrInItOnlyWhereItFits) {
    const DialFrame frame = FrameFor(0);  // radius 40, centre (100, 58)
    const NumberPlace line = PlaceNumber(0, frame, 20, 16);
    EXPECT_EQ(line.rect, (Rect{90, 70, 110, 86}));  // bottom 58 + 40 - 12
    EXPECT_TRUE(line.fits);
    // With a knob the number is centred on the dial's centre, 58 - 8 to 58 + 8. Its half width
    // must then stay clear of the knob, whose centre travels at distance 30 and whose radius is 40
    // / 8 = 5.
    const NumberPlace knob = PlaceNumber(kKnob, frame, 20, 16);
    EXPECT_EQ(knob.rect, (Rect{90, 50, 110, 66}));
    EXPECT_TRUE(knob.fits);                                  // 30 - 5 - 4 >= 10
    EXPECT_FALSE(PlaceNumber(kKnob, frame, 44, 16).fits);    // 21 < 22
    const DialFrame tiny = FrameFor(0, 60, 60);              // radius 5
    EXPECT_FALSE(PlaceNumber(0, tiny, 8, 16).fits);
}

// The lowest value is the hard one: its magnitude 2147483648 does not fit in 32 signed bits, so
// simply negating it would overflow.
TEST(FormatDecimal, EveryThirtyTwoBitValue) {
    struct Case {
        int32_t v;
        const char* text;
    } const cases[] = {{0, "0"}, {-5, "-5"}, {1017, "1017"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const Case& c : cases) EXPECT_STREQ(FormatDecimal(c.v).text, c.text);
}

// The result is the signed step to add and not the new value. From 8 toward 10 with an increment
// of 3 it is 2, so the target is reached and not passed. In the last case the distance is larger
// than 32 bits can hold with a sign, and the step must still be -5 and not wrap round.
TEST(ApproachStep, AtMostOneScrollIncrementTowardTheTarget) {
    struct Case {
        int32_t value, target, scroll, expected;
    } const cases[] = {
        {0, 10, 3, 3}, {8, 10, 3, 2}, {10, 10, 3, 0}, {10, 0, 4, -4}, {2, 0, 4, -2},
        {-32768, 32767, 65535, 65535}, {INT32_MAX, INT32_MIN, 5, -5},
    };
    for (const Case& c : cases) {
        DialModel m = Model(0, -32768, 32767, c.value);
        // Model does not take these two, so they are set by hand before the step is asked for.
        m.target = c.target;
        m.scrollIncrement = c.scroll;
        EXPECT_EQ(ApproachStep(m), c.expected) << c.value << " -> " << c.target;
    }
}
