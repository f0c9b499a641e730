// Native tests of the slider's layout and value arithmetic: button lengths, default dimensions,
// scale fitting and shaft placement in every orientation, arm rectangles, tick points against the
// pixel under a point, snapping, steps, the attribute settings and the 16-bit limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "slider/slider_model.h"

namespace tarn::slider {
namespace {

// A slider laid out on a 640 x 480 screen: arm length 8, shaft breadth 8, arm breadth 12.
SliderState Laid(uint32_t style, int32_t width, int32_t height,
                 ControlData data = {kControlDataSize, 11, 0, 2, 0}) {
    SliderState s{};
    s.style = style;
    s.clientWidth = width;
    s.clientHeight = height;
    s.screenWidth = 640;
    s.screenHeight = 480;
    EXPECT_TRUE(ApplyControlData(s, &data));
    return s;
}

TEST(SliderMetrics, ButtonLengthOverBreadths) {
    // Breadth b -> length, written out from the stepping rule (7, 10, 12, then +2 per 5 pixels).
    const int32_t expected[41] = {
        0,  7,  7,  7,  7,  7,  7,  7,  7,            // 1..8
        10, 10,                                      // 9, 10
        12, 12, 12, 12, 12, 12, 12, 12, 12,          // 11..19
        14, 14, 14, 14, 14, 16, 16, 16, 16, 16,      // 20..29
        18, 18, 18, 18, 18, 20, 20, 20, 20, 20, 22,  // 30..40
    };
    for (int32_t b = 1; b <= 40; ++b) EXPECT_EQ(ButtonLength(b), expected[b]) << "breadth " << b;
    EXPECT_EQ(ButtonLength(59), 28);
    EXPECT_EQ(ButtonLength(60), 30);
    EXPECT_EQ(ButtonLength(5000), 30);
}

TEST(SliderMetrics, DefaultDimensionsFollowTheScreenAxis) {
    struct Row {
        int index;
        uint32_t style;
        int32_t width, height, expected;
    };
    const Row rows[] = {
        {0, 0, 640, 480, 8},           {1, 0, 640, 480, 8},           {2, 0, 640, 480, 12},
        {0, 0, 1024, 768, 12},         {2, 0, 1024, 768, 20},         {1, 0, 1024, 480, 8},
        {0, kVertical, 1024, 480, 8},  {1, kVertical, 1024, 480, 12}, {2, kVertical, 1024, 480, 20},
        {0, kVertical, 640, 768, 12},  {0, 0, 1280, 1024, 16},        {1, 0, 1280, 1024, 18},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SliderMetric(r.index, r.style, r.width, r.height), r.expected)
            << "index " << r.index << " style " << r.style << " " << r.width << "x" << r.height;
}

struct LayoutRow {
    const char* name;
    uint32_t style;
    int32_t width, height;
    ControlData data;
    uint16_t spacing1, spacing2, shaftLength;
    int32_t range, shaftX, shaftY, buttonX, buttonY;
    Rect armAtHome, armAtFar;
};

TEST(SliderLayout, SpacingShaftAndArmInEveryOrientation) {
    const ControlData d11 = {kControlDataSize, 11, 0, 2, 0};
    const LayoutRow rows[] = {
        {"horizontal", 0, 200, 40, d11, 18, 180, 192, 180, 4, 16, 0, 0,
         {6, 14, 14, 26}, {186, 14, 194, 26}},
        {"horizontal home right", kHomeTopRight, 200, 40, d11, 18, 180, 192, 180, 4, 16, 0, 0,
         {186, 14, 194, 26}, {6, 14, 14, 26}},
        {"buttons left", kButtonsBottomLeft, 200, 40, d11, 17, 170, 182, 170, 17, 16, 1, 16,
         {19, 14, 27, 26}, {189, 14, 197, 26}},
        {"buttons right", kButtonsTopRight, 200, 40, d11, 17, 170, 182, 170, 1, 16, 185, 16,
         {3, 14, 11, 26}, {173, 14, 181, 26}},
        {"against top", kTopRight, 200, 40, d11, 18, 180, 192, 180, 4, 2, 0, 0,
         {6, 0, 14, 12}, {186, 0, 194, 12}},
        {"against bottom", kBottomLeft, 200, 40, d11, 18, 180, 192, 180, 4, 30, 0, 0,
         {6, 28, 14, 40}, {186, 28, 194, 40}},
        {"vertical", kVertical, 40, 200, d11, 18, 180, 192, 180, 16, 4, 0, 0,
         {14, 186, 26, 194}, {14, 6, 26, 14}},
        {"vertical home top", kVertical | kHomeTopRight, 40, 200, d11, 18, 180, 192, 180, 16, 4, 0,
         0, {14, 6, 26, 14}, {14, 186, 26, 194}},
        {"vertical buttons below", kVertical | kButtonsBottomLeft, 40, 200, d11, 17, 170, 182, 170,
         16, 1, 16, 185, {14, 173, 26, 181}, {14, 3, 26, 11}},
        {"vertical buttons above", kVertical | kButtonsTopRight, 40, 200, d11, 17, 170, 182, 170,
         16, 17, 16, 1, {14, 189, 26, 197}, {14, 19, 26, 27}},
        {"vertical against left", kVertical | kBottomLeft, 40, 200, d11, 18, 180, 192, 180, 2, 4, 0,
         0, {0, 186, 12, 194}, {0, 6, 12, 14}},
        {"vertical against right", kVertical | kTopRight, 40, 200, d11, 18, 180, 192, 180, 30, 4, 0,
         0, {28, 186, 40, 194}, {28, 6, 40, 14}},
        {"explicit spacing", 0, 200, 40, {kControlDataSize, 11, 10, 2, 0}, 10, 100, 112, 100, 44,
         16, 0, 0, {46, 14, 54, 26}, {146, 14, 154, 26}},
        {"scale 2 primary", kScale2Primary, 200, 40, {kControlDataSize, 3, 0, 5, 0}, 94, 47, 200,
         188, 0, 16, 0, 0, {2, 14, 10, 26}, {190, 14, 198, 26}},
    };
    for (const LayoutRow& r : rows) {
        SCOPED_TRACE(r.name);
        const SliderState s = Laid(r.style, r.width, r.height, r.data);
        EXPECT_EQ(s.spacing[0], r.spacing1);
        EXPECT_EQ(s.spacing[1], r.spacing2);
        EXPECT_EQ(s.shaftLength, r.shaftLength);
        EXPECT_EQ(ArmRange(s), r.range);
        EXPECT_EQ(s.shaftX, r.shaftX);
        EXPECT_EQ(s.shaftY, r.shaftY);
        if (HasButtons(s)) {
            EXPECT_EQ(s.buttonX, r.buttonX);
            EXPECT_EQ(s.buttonY, r.buttonY);
        }
        EXPECT_EQ(ArmRect(s, 0), r.armAtHome);
        EXPECT_EQ(ArmRect(s, r.range), r.armAtFar);
        EXPECT_EQ(s.armRect, r.armAtHome);  // a new arm rests at home
        EXPECT_EQ((s.flags & kScale2Layout) != 0, (r.style & kScale2Primary) != 0);
    }
}

TEST(SliderLayout, ButtonRectsSitSideBySideAlongTheShaft) {
    const SliderState h = Laid(kButtonsBottomLeft, 200, 40);
    const ButtonPair hb = ButtonRects(h);
    EXPECT_EQ(hb.first, (Rect{1, 16, 8, 24}));
    EXPECT_EQ(hb.second, (Rect{8, 16, 15, 24}));
    // The pair and the shaft keep a 2-pixel gap.
    EXPECT_EQ(hb.second.right + 2, h.shaftX);

    const SliderState v = Laid(kVertical | kButtonsBottomLeft, 40, 200);
    const ButtonPair vb = ButtonRects(v);
    EXPECT_EQ(vb.first, (Rect{16, 185, 24, 192}));
    EXPECT_EQ(vb.second, (Rect{16, 192, 24, 199}));
    EXPECT_EQ(v.shaftY + v.shaftLength + 2, vb.first.top);
}

TEST(SliderLayout, ClientShaftPositionStaysPutAcrossLayouts) {
    SliderState s = Laid(kButtonsBottomLeft, 200, 40);
    ASSERT_EQ(SetInfo(s, kShaftPos, 0, (7u << 16) | 30u, nullptr).result, 1u);
    // The pair starts where the client asked; the shaft follows it.
    EXPECT_EQ(s.buttonX, 30);
    EXPECT_EQ(s.shaftX, 30 + 16);
    EXPECT_EQ(s.shaftY, 7);
    for (int i = 0; i < 3; ++i) {
        const ControlData again = CurrentControlData(s);
        ASSERT_TRUE(ApplyControlData(s, &again));
    }
    EXPECT_EQ(s.shaftX, 30 + 16);
    EXPECT_EQ(s.armRect, ArmRect(s, s.armPosition));
}

struct TickRow {
    const char* name;
    uint32_t style;
    int32_t width, height;
    int32_t pixelOffset;  // PixelFromPoint of tick i's point, less i x spacing
    Point scale1AtHome, scale2AtHome;
};

TEST(SliderLayout, TickPointsAndThePixelUnderThem) {
    const TickRow rows[] = {
        // The tick is drawn at the same column of the arm on both homes, while the pointer
        // mapping is mirror-symmetric, so two homes map a tick's point one pixel off it.
        {"horizontal", 0, 200, 40, 0, {9, 13}, {9, 26}},
        {"horizontal home right", kHomeTopRight, 200, 40, 1, {189, 13}, {189, 26}},
        {"vertical", kVertical, 40, 200, -1, {26, 190}, {13, 190}},
        {"vertical home top", kVertical | kHomeTopRight, 40, 200, 0, {26, 10}, {13, 10}},
    };
    for (const TickRow& r : rows) {
        SCOPED_TRACE(r.name);
        const SliderState s = Laid(r.style, r.width, r.height);
        EXPECT_EQ(TickPoint(s, 1, 0), r.scale1AtHome);
        // Scale 2 has 2 increments of 180 pixels here; its far tick lies on the last one.
        EXPECT_EQ(TickPoint(s, 2, 0), r.scale2AtHome);
        const Point far1 = TickPoint(s, 1, 10), far2 = TickPoint(s, 2, 1);
        EXPECT_EQ(IsVertical(s) ? far1.y : far1.x, IsVertical(s) ? far2.y : far2.x);
        for (uint32_t i = 0; i <= 10; ++i) {
            const Point pt = TickPoint(s, 1, i);
            const int32_t expected =
                std::clamp<int32_t>(int32_t(i) * 18 + r.pixelOffset, 0, ArmRange(s));
            const int32_t pixel = PixelFromPoint(s, uint16_t(pt.x), uint16_t(pt.y));
            EXPECT_EQ(pixel, expected) << "tick " << i;
            EXPECT_EQ(SnapToIncrement(s, pixel).increment, int32_t(i)) << "tick " << i;
        }
        // Points before the shaft give home; past its far end, or left of the client area (a
        // large unsigned coordinate), the far end or home as the axis says.
        const bool growsDownRight = IsVertical(s) == ((r.style & kHomeTopRight) != 0);
        EXPECT_EQ(PixelFromPoint(s, 0xFFFF, 0xFFFF), growsDownRight ? ArmRange(s) : 0);
    }
}

TEST(SliderValues, SnapToIncrementRoundsTiesUp) {
    SliderState s = Laid(0, 200, 40, {kControlDataSize, 11, 10, 2, 0});
    struct Row {
        int32_t position, increment, pixel;
    };
    const Row rows[] = {{0, 0, 0},   {4, 0, 0},    {5, 1, 10},   {14, 1, 10},
                        {15, 2, 20}, {95, 10, 100}, {100, 10, 100}};
    for (const Row& r : rows) {
        const Snapped got = SnapToIncrement(s, r.position);
        EXPECT_EQ(got.increment, r.increment) << r.position;
        EXPECT_EQ(got.pixel, r.pixel) << r.position;
    }
    s.spacing[0] = 7;  // odd spacing: no ties
    EXPECT_EQ(SnapToIncrement(s, 3).pixel, 0);
    EXPECT_EQ(SnapToIncrement(s, 4).pixel, 7);
    s.spacing[0] = 0;
    EXPECT_EQ(SnapToIncrement(s, 50).increment, 0);
    EXPECT_EQ(SnapToIncrement(s, 50).pixel, 0);
}

struct StepRow {
    const char* name;
    uint32_t style;
    uint16_t start;
    int direction;
    uint16_t expected;
};

TEST(SliderValues, StepArmFromEndsAndBetween) {
    const StepRow rows[] = {
        {"right from home", 0, 0, 1, 18},
        {"left at home stays", 0, 0, 0, 0},
        {"right at far end stays", 0, 180, 1, 180},
        {"left from far end", 0, 180, 0, 162},
        {"left from below one step", 0, 10, 0, 0},
        {"right near far end stops at it", 0, 170, 1, 180},
        {"home right: left goes away from home", kHomeTopRight, 0, 0, 18},
        {"home right: right at home stays", kHomeTopRight, 0, 1, 0},
        {"home right: right toward home", kHomeTopRight, 100, 1, 82},
        {"snap: a step lands on an increment", kSnap, 50, 1, 72},
        {"vertical up goes away from a bottom home", kVertical, 36, 1, 54},
    };
    for (const StepRow& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = (r.style & kVertical) ? Laid(r.style, 40, 200)
                                                          : Laid(r.style, 200, 40);
        s.appliedStyle = r.style & kWatchedStyles;
        s.armPosition = r.start;
        s.armRect = ArmRect(s, r.start);
        const ArmMove move = StepArm(s, r.direction);
        EXPECT_EQ(s.armPosition, r.expected);
        EXPECT_TRUE(move.notify);  // a step notifies even where the arm cannot move
        EXPECT_EQ(move.moved, r.start != r.expected);
        EXPECT_EQ(s.armRect, ArmRect(s, r.expected));
    }
}

TEST(SliderValues, MoveArmClampsAndReportsWhatChanged) {
    SliderState s = Laid(0, 200, 40);
    ArmMove m = MoveArm(s, 500, true, true);
    EXPECT_EQ(s.armPosition, 180);
    EXPECT_TRUE(m.moved && m.drawArm && m.notify && m.endsChanged);
    EXPECT_EQ(m.oldRect, ArmRect(s, 0));
    EXPECT_EQ(m.newRect, ArmRect(s, 180));
    EXPECT_EQ(s.flags & (kAtLowEnd | kAtHighEnd), kAtHighEnd);
    m = MoveArm(s, 180, true, false);  // same place: nothing to redraw, nothing asked to send
    EXPECT_FALSE(m.moved || m.notify || m.endsChanged);
    m = MoveArm(s, 180, false, true);  // a drag start lifts the arm even in place, silently
    EXPECT_TRUE(m.moved);
    EXPECT_FALSE(m.drawArm || m.notify);
    m = MoveArm(s, 90, true, true);
    EXPECT_EQ(s.flags & (kAtLowEnd | kAtHighEnd), 0);
    EXPECT_TRUE(m.endsChanged);
}

TEST(SliderValues, EndFlagsFollowHomeAndSnapping) {
    struct Row {
        const char* name;
        uint32_t style;
        uint16_t position;
        uint16_t flags;
    };
    const Row rows[] = {
        {"home left at 0", 0, 0, kAtLowEnd},
        {"home left at range", 0, 180, kAtHighEnd},
        {"home right at 0", kHomeTopRight, 0, kAtHighEnd},
        {"home right at range", kHomeTopRight, 180, kAtLowEnd},
        {"snap one increment out", kSnap, 10, 0},
        {"snap rounding to home", kSnap, 8, kAtLowEnd},
        {"snap at the last increment", kSnap, 180, kAtHighEnd},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = Laid(r.style, 200, 40);
        s.armPosition = r.position;
        UpdateEndFlags(s, SnapToIncrement(s, r.position).increment);
        EXPECT_EQ(s.flags & (kAtLowEnd | kAtHighEnd), r.flags);
    }
}

TEST(SliderControlDataTest, DefaultsRefusalsAndStyleRewrites) {
    SliderState s = Laid(0, 100, 40);
    ASSERT_TRUE(ApplyControlData(s, nullptr));  // defaults: 2 fitted increments
    EXPECT_EQ(s.increments[0], 2);
    EXPECT_EQ(s.spacing[0], 88);
    EXPECT_EQ(s.shaftLength, 100);
    EXPECT_EQ(ArmRange(s), 88);
    EXPECT_EQ(s.flags & (kAutoSpacing1 | kAutoSpacing2), kAutoSpacing1 | kAutoSpacing2);

    const ControlData wrongSize = {16, 1, 5, 1, 5};
    ASSERT_TRUE(ApplyControlData(s, &wrongSize));
    EXPECT_EQ(s.increments[0], 2);

    const SliderState before = s;
    const ControlData onePrimary = {kControlDataSize, 1, 0, 5, 0};
    EXPECT_FALSE(ApplyControlData(s, &onePrimary));
    EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0);
    s.style = kScale2Primary;  // the same block is fine when scale 2 leads
    EXPECT_TRUE(ApplyControlData(s, &onePrimary));

    SliderState both = Laid(kButtonBits, 200, 40);
    EXPECT_EQ(both.style & kButtonBits, 0u);
    EXPECT_EQ(both.shaftLength, 192);

    SliderState readOnly = Laid(kReadOnly | kButtonsTopRight, 200, 40);
    EXPECT_EQ(readOnly.style & kButtonBits, 0u);
    EXPECT_EQ(readOnly.armLength, 1);
    EXPECT_EQ(readOnly.armBreadth, readOnly.shaftBreadth);
    EXPECT_EQ(readOnly.spacing[0], (200 - 5) / 10);
}

TEST(SliderControlDataTest, AResizeRefitsFittedScalesOnly) {
    SliderState s = Laid(0, 200, 40, {kControlDataSize, 11, 0, 3, 25});
    s.armPosition = 150;
    s.clientWidth = 100;
    const ControlData again = CurrentControlData(s);
    EXPECT_EQ(again.spacing1, 0);
    EXPECT_EQ(again.spacing2, 25);
    ASSERT_TRUE(ApplyControlData(s, &again));
    EXPECT_EQ(s.spacing[0], 8);   // (100 - 12) / 10
    EXPECT_EQ(s.spacing[1], 25);  // explicit spacing stays
    EXPECT_EQ(s.armPosition, 80);  // kept in pixels, limited to the new range
}

TEST(SliderControlDataTest, AResizeKeepsTheEndFlagsOfASnappedArm) {
    // The end flags follow the arm's increment, not increment 0: a snapped arm at the far end
    // must not be reported at home after a relayout.
    SliderState s = Laid(kSnap, 200, 40);
    s.appliedStyle = kSnap;
    MoveArm(s, 180, true, false);
    ASSERT_EQ(s.flags & (kAtLowEnd | kAtHighEnd), kAtHighEnd);
    s.clientWidth = 150;
    const ControlData again = CurrentControlData(s);
    ASSERT_TRUE(ApplyControlData(s, &again));
    EXPECT_EQ(s.armPosition, 130);  // spacing 13: the range shrank to 130
    EXPECT_EQ(s.flags & (kAtLowEnd | kAtHighEnd), kAtHighEnd);
}

TEST(SliderStyle, WatchedBitsAreAppliedOnce) {
    SliderState s = Laid(0, 200, 40, {kControlDataSize, 11, 10, 2, 0});
    s.armPosition = 14;
    s.style |= kSnap | kHomeTopRight;
    ASSERT_TRUE(StyleChangePending(s));
    const StyleChange c = ApplyStyleChange(s);
    EXPECT_TRUE(c.relaid);
    EXPECT_TRUE(c.snap.notify);
    EXPECT_EQ(s.armPosition, 10);
    EXPECT_EQ(s.armRect, ArmRect(s, 10));
    EXPECT_FALSE(StyleChangePending(s));

    s.style |= kReadOnly;
    ApplyStyleChange(s);
    EXPECT_EQ(s.armLength, 1);
    s.style &= ~kReadOnly;
    ApplyStyleChange(s);
    EXPECT_EQ(s.armLength, 8);
}

TEST(SliderInfo, SettingsAndTheirRefusals) {
    SliderState s = Laid(0, 200, 40);
    struct Row {
        const char* name;
        uint16_t attribute, mode;
        uint32_t value;
        uint32_t result;
    };
    const Row rows[] = {
        {"breadth below 6", kShaftSize, 0, 5, 0},
        {"breadth too wide to lay out", kShaftSize, 0, 0x8000, 0},
        {"arm shorter than 4", kArmSize, 0, (12u << 16) | 3, 0},
        {"arm narrower than the shaft", kArmSize, 0, (7u << 16) | 8, 0},
        {"arm too long to lay out", kArmSize, 0, (12u << 16) | 0x7FFF, 0},
        {"position mode 2", kArmPos, 2, 10, 0},
        {"pixel beyond the range", kArmPos, kPixels, 181, 0},
        {"increment beyond the range", kArmPos, kIncrement, 11, 0},
        // 3641 x 18 is 65538: a 16-bit product would wrap to 2 and pass the range test.
        {"increment whose product wraps 16 bits", kArmPos, kIncrement, 3641, 0},
        {"unknown attribute", 5, 0, 0, 0},
    };
    const SliderState before = s;
    for (const Row& r : rows) {
        EXPECT_EQ(SetInfo(s, r.attribute, r.mode, r.value, nullptr).result, r.result) << r.name;
        EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << r.name;
    }
    const ControlData bad = {kControlDataSize, 1, 0, 2, 0};
    EXPECT_EQ(SetInfo(s, kScales, 0, 0, &bad).result, kFailure);

    EXPECT_EQ(SetInfo(s, kArmPos, kIncrement, 10, nullptr).result, 1u);
    EXPECT_EQ(s.armPosition, 180);
    EXPECT_EQ(SetInfo(s, kShaftSize, 0, 6, nullptr).result, 1u);
    EXPECT_EQ(s.armBreadth, 12);  // only a narrower arm is widened
    EXPECT_EQ(SetInfo(s, kShaftSize, 0, 20, nullptr).result, 1u);
    EXPECT_EQ(s.armBreadth, 20);
    const ControlData good = {kControlDataSize, 5, 0, 2, 0};
    EXPECT_EQ(SetInfo(s, kScales, 0, 0, &good).result, 0u);  // success reads 0 here
    EXPECT_EQ(s.increments[0], 5);

    s.flags |= kDragging;  // everything is refused while the arm is dragged
    const SliderState dragging = s;
    for (uint16_t attribute = 0; attribute <= kScales; ++attribute)
        EXPECT_EQ(SetInfo(s, attribute, 0, (12u << 16) | 6, &good).result, 0u) << attribute;
    EXPECT_EQ(std::memcmp(&dragging, &s, sizeof s), 0);
}

TEST(SliderInfo, QueriesPackTheirHalves) {
    SliderState s = Laid(0, 200, 40);
    s.armPosition = 44;
    EXPECT_EQ(GetInfo(s, kShaftSize, 9), 192u | (8u << 16));
    EXPECT_EQ(GetInfo(s, kShaftPos, 0), 4u | (16u << 16));
    EXPECT_EQ(GetInfo(s, kArmSize, 0), 8u | (12u << 16));
    EXPECT_EQ(GetInfo(s, kArmPos, kPixels), 44u | (181u << 16));
    EXPECT_EQ(GetInfo(s, kArmPos, kIncrement), 2u);  // (44 + 9) / 18
    EXPECT_EQ(GetInfo(s, kArmPos, 2), kFailure);
    EXPECT_EQ(GetInfo(s, kScales, kCount), 11u | (2u << 16));
    EXPECT_EQ(GetInfo(s, kScales, kSpacing), 18u | (180u << 16));
    EXPECT_EQ(GetInfo(s, kScales, 2), kFailure);
    EXPECT_EQ(GetInfo(s, 7, 0), kFailure);
    SliderState placed = s;
    placed.shaftX = -3;
    EXPECT_EQ(GetInfo(placed, kShaftPos, 0), 0xFFFDu | (16u << 16));
}

TEST(SliderLimits, LayoutsThatWouldWrapAreRefusedOrClamped) {
    // An explicit shaft longer than 32767 pixels is refused.
    SliderState s = Laid(0, 200, 40);
    const SliderState before = s;
    const ControlData longShaft = {kControlDataSize, 3, 30000, 2, 0};
    EXPECT_FALSE(ApplyControlData(s, &longShaft));
    const ControlData longSecondary = {kControlDataSize, 11, 0, 40000, 1};
    EXPECT_FALSE(ApplyControlData(s, &longSecondary));
    EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0);

    // Many fitted increments on a small window: one pixel each while the shaft fits ...
    SliderState many = Laid(0, 200, 40, {kControlDataSize, 30000, 0, 2, 0});
    EXPECT_EQ(many.spacing[0], 1);
    EXPECT_EQ(ArmRange(many), 29999);
    EXPECT_EQ(many.shaftLength, 30011);
    // ... and none once even that would not fit.
    SliderState tooMany = Laid(0, 200, 40, {kControlDataSize, 40000, 0, 2, 0});
    EXPECT_EQ(tooMany.spacing[0], 0);
    EXPECT_EQ(ArmRange(tooMany), 0);
    EXPECT_EQ(tooMany.shaftLength, 12);

    // A window too small for the arm gets a spacing of 1, not a negative one.
    SliderState small = Laid(0, 5, 40, {kControlDataSize, 2, 0, 2, 0});
    EXPECT_EQ(small.spacing[0], 1);
    EXPECT_EQ(ArmRange(small), 1);
    // Buttons wider than the window, and an empty window, leave nothing to fit.
    EXPECT_EQ(Laid(kButtonsTopRight, 10, 40).spacing[0], 0);
    EXPECT_EQ(Laid(0, 0, 0).spacing[0], 0);

    // A large explicit spacing: steps stay at the far end instead of wrapping.
    SliderState wide = Laid(0, 200, 40, {kControlDataSize, 2, 30000, 2, 0});
    EXPECT_EQ(ArmRange(wide), 30000);
    wide.armPosition = 30000;
    StepArm(wide, 1);
    EXPECT_EQ(wide.armPosition, 30000);
    EXPECT_EQ(TickPoint(wide, 1, 1).x, wide.shaftX + 30000 + 4 + 1);
}

TEST(SliderLimits, APrimaryScaleOfFewerThanTwoIncrementsHasOnePosition) {
    // Scale 2 has 1 (then 0) increments; switching it to primary is not watched, so the next
    // layout meets it.
    for (uint16_t count : {uint16_t{1}, uint16_t{0}}) {
        SliderState s = Laid(0, 200, 40, {kControlDataSize, 11, 0, count, 0});
        s.armPosition = 90;
        s.style |= kScale2Primary;
        EXPECT_EQ(ArmRange(s), 0);  // the switch since the layout: the smaller scale rules
        FullRelayout(s);
        EXPECT_EQ(ArmRange(s), 0);
        EXPECT_EQ(s.shaftLength, 12);
        EXPECT_EQ(StepArm(s, 1).newRect, ArmRect(s, 0));
        EXPECT_EQ(s.armPosition, 0);
    }
}

// A relayout that shortens the range takes the arm with it at once, and says so.
TEST(SliderLimits, ARelayoutKeepsTheArmWithinItsRange) {
    struct Row {
        const char* name;
        uint16_t attribute;
        uint32_t value;
    };
    const Row rows[] = {
        {"a broader shaft makes the buttons longer", kShaftSize, 20},
        {"a longer arm", kArmSize, (12u << 16) | 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = Laid(kButtonsTopRight, 200, 40);
        ASSERT_EQ(SetInfo(s, kArmPos, kPixels, static_cast<uint32_t>(ArmRange(s)), nullptr).result,
                  1u);
        const uint16_t before = s.armPosition;
        const SetInfoResult result = SetInfo(s, r.attribute, 0, r.value, nullptr);
        ASSERT_EQ(result.result, 1u);
        ASSERT_LT(ArmRange(s), before);
        EXPECT_EQ(s.armPosition, ArmRange(s));
        EXPECT_EQ(s.armRect, ArmRect(s, s.armPosition));
        EXPECT_TRUE(result.move.moved);
        EXPECT_TRUE(result.move.notify);
    }
    // Within the new range the arm stays and nothing is sent.
    SliderState s = Laid(kButtonsTopRight, 200, 40);
    ASSERT_EQ(SetInfo(s, kArmPos, kPixels, 20, nullptr).result, 1u);
    const SetInfoResult result = SetInfo(s, kArmSize, 0, (12u << 16) | 40, nullptr);
    EXPECT_EQ(s.armPosition, 20);
    EXPECT_FALSE(result.move.notify);
}

}  // namespace
}  // namespace tarn::slider
