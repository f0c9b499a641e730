// Native tests of the slider's drawing geometry: the background pieces and the assembly tile the
// client area, the shaft parts meet the arm and the ribbon lies on the home side, arrow faces pick
// their bitmaps and places, button frames their rings, ticks their lines and label origins,
// detents their squares and arrows, and the arm image its strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "slider/slider_geometry.h"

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

void MoveTo(SliderState& s, int32_t position) { MoveArm(s, position, true, false); }

struct StyleRow {
    const char* name;
    uint32_t style;
};
const StyleRow kStyles[] = {
    {"horizontal", 0},
    {"horizontal, buttons left", kButtonsBottomLeft},
    {"horizontal, buttons right, at the top", kButtonsTopRight | kTopRight},
    {"horizontal, home right, at the bottom", kHomeTopRight | kBottomLeft},
    {"vertical", kVertical},
    {"vertical, buttons below", kVertical | kButtonsBottomLeft},
    {"vertical, buttons above, home top", kVertical | kButtonsTopRight | kHomeTopRight},
    {"read-only", kReadOnly},
};

TEST(SliderGeometry, BackgroundPiecesAndTheAssemblyCoverTheClientOnce) {
    for (const StyleRow& row : kStyles) {
        SCOPED_TRACE(row.name);
        SliderState s = Laid(row.style, 150, 130);
        MoveTo(s, 37);
        std::vector<int> covered(150 * 130, 0);
        auto cover = [&](const Rect& r) {
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) ++covered[y * 150 + x];
        };
        for (const Rect& piece : BackgroundPieces(s)) cover(piece);
        cover(AssemblyRect(s));
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 150 * 130);
        // The assembly holds the shaft, the buttons and the arm.
        const Rect a = AssemblyRect(s);
        EXPECT_EQ(Union(a, ShaftRect(s)), a);
        EXPECT_EQ(Union(a, s.armRect), a);
        if (HasButtons(s)) {
            EXPECT_EQ(Union(a, ButtonArea(s)), a);
        }
        // Inside it, the free pieces, the shaft and the buttons cover it once.
        std::fill(covered.begin(), covered.end(), 0);
        for (const Rect& piece : ShaftFreePieces(s)) cover(piece);
        cover(ShaftRect(s));
        if (HasButtons(s)) cover(ButtonArea(s));
        const int32_t area = (a.right - a.left) * (a.bottom - a.top);
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), area);
    }
}

TEST(SliderGeometry, ShaftPartsMeetTheArmAndTheRibbonIsOnTheHomeSide) {
    struct Row {
        const char* name;
        uint32_t style;
        int ribbonPart;
    };
    const Row rows[] = {
        {"no ribbon", 0, 0},
        {"ribbon, home left", kRibbon, 1},
        {"ribbon, home right", kRibbon | kHomeTopRight, 2},
        {"vertical ribbon, home bottom", kRibbon | kVertical, 1},
        {"vertical ribbon, home top", kRibbon | kVertical | kHomeTopRight, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = Laid(r.style, 200, 200);
        MoveTo(s, 90);
        const ShaftPartPair parts = ShaftParts(s);
        EXPECT_EQ(parts.ribbonPart, r.ribbonPart);
        const Rect shaft = ShaftRect(s), arm = s.armRect;
        const Rect inner{shaft.left + 2, shaft.top + 2, shaft.right - 2, shaft.bottom - 2};
        if (s.style & kVertical) {
            EXPECT_EQ(parts.part1, (Rect{inner.left, arm.bottom, inner.right, inner.bottom}));
            EXPECT_EQ(parts.part2, (Rect{inner.left, inner.top, inner.right, arm.top}));
        } else {
            EXPECT_EQ(parts.part1, (Rect{inner.left, inner.top, arm.left, inner.bottom}));
            EXPECT_EQ(parts.part2, (Rect{arm.right, inner.top, inner.right, inner.bottom}));
        }
    }
    // At the home end the home part is empty.
    SliderState s = Laid(kRibbon, 200, 40);
    EXPECT_TRUE(IsEmpty(ShaftParts(s).part1));
}

TEST(SliderGeometry, ArrowFacesPickTheirBitmapsAndPlaces) {
    SliderState s = Laid(kButtonsTopRight, 200, 40);
    s.shaftBreadth = 11;
    s.armBreadth = 12;
    FullRelayout(s);
    UpdateEndFlags(s, 0);  // at the home end: the first button is dimmed
    std::array<ButtonFace, 2> f = ButtonFaces(s, false);
    EXPECT_EQ(f[0].bitmap, ArrowBitmapIndex(false, false, false, true));
    EXPECT_EQ(f[1].bitmap, ArrowBitmapIndex(false, true, false, false));
    const ButtonPair pair = ButtonRects(s);
    // 12 x 11 buttons, 7 x 7 centred; the second one pixel further right.
    EXPECT_EQ(f[0].origin, (Point{pair.first.left + 2, pair.first.top + 2}));
    EXPECT_EQ(f[1].origin, (Point{pair.second.left + 3, pair.second.top + 2}));
    s.flags |= kButton2Down;
    f = ButtonFaces(s, true);
    EXPECT_EQ(f[1].bitmap, ArrowBitmapIndex(false, true, false, true));
    EXPECT_TRUE(f[1].pressed);
    EXPECT_EQ(f[1].origin, (Point{pair.second.left + 4, pair.second.top + 3}));

    s.shaftBreadth = 10;
    FullRelayout(s);
    EXPECT_TRUE(UsesSmallArrows(s));
    s.flags &= ~(kAtLowEnd | kAtHighEnd | kButton2Down);
    f = ButtonFaces(s, false);
    EXPECT_EQ(f[0].bitmap, ArrowBitmapIndex(false, false, true, false));
    const ButtonPair small = ButtonRects(s);  // 10 x 10: a 3 x 5 arrow
    EXPECT_EQ(f[0].origin, (Point{small.first.left + 3, small.first.top + 2}));

    SliderState v = Laid(kVertical | kButtonsBottomLeft, 40, 200);
    v.shaftBreadth = 10;
    FullRelayout(v);
    f = ButtonFaces(v, false);
    const ButtonPair vp = ButtonRects(v);  // 10 x 10: a 5 x 3 arrow, no shift for the second
    EXPECT_EQ(f[1].bitmap, ArrowBitmapIndex(true, true, true, false));
    EXPECT_EQ(f[1].origin, (Point{vp.second.left + 2, vp.second.top + 3}));
}

TEST(SliderGeometry, ButtonFramesHaveOneRingOrTwoAboveBreadth44) {
    const Rect button{10, 20, 40, 70};
    struct Row {
        int32_t breadth;
        bool pressed;
        Ink outline;
        int rings;
        Rect firstRing;
        Ink light, dark;
    };
    const Row rows[] = {
        {8, false, Ink::Face, 1, button, Ink::Face, Ink::Shadow},
        {8, true, Ink::Face, 1, button, Ink::Shadow, Ink::Face},
        {9, false, Ink::Black, 1, {11, 21, 39, 69}, Ink::White, Ink::Shadow},
        {44, true, Ink::Black, 1, {11, 21, 39, 69}, Ink::Shadow, Ink::Face},
        {45, false, Ink::Black, 2, {11, 21, 39, 69}, Ink::White, Ink::Shadow},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "breadth " << r.breadth << " pressed " << r.pressed);
        const ButtonFrame frame = ButtonFrameOf(button, r.breadth, r.pressed);
        EXPECT_EQ(frame.outline, r.outline);
        ASSERT_EQ(frame.rings, r.rings);
        EXPECT_EQ(frame.ring[0].rect, r.firstRing);
        EXPECT_EQ(frame.ring[0].light, r.light);
        EXPECT_EQ(frame.ring[0].dark, r.dark);
        if (r.rings == 2) {
            EXPECT_EQ(frame.ring[1].rect, (Rect{12, 22, 38, 68}));
        }
    }
}

TEST(SliderGeometry, TickLinesRunOutwardAndLabelsSitBesideThem) {
    struct Row {
        const char* name;
        uint32_t style;
        int scale;
        Point delta;  // the line's end from its start
        Point label;  // label origin from the tick point, text 20 x 12, descent 3, a = 6
    };
    const Row rows[] = {
        {"horizontal, scale 1: above, centred", 0, 1, {0, -5}, {-10, -5 - 3 + 1 - 3}},
        {"horizontal, scale 2: below, centred", 0, 2, {0, 5}, {-10, 5 + 3 - 1 + 12 - 3}},
        {"vertical, scale 1: right, left-aligned", kVertical, 1, {5, 0}, {5 + 3 - 1, 6 - 3}},
        {"vertical, scale 2: left, right-aligned", kVertical, 2, {-5, 0}, {-5 - 3 + 1 - 20, 6 - 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const SliderState s = Laid(r.style, 200, 200);
        const Point p = TickPoint(s, r.scale, 1);
        const TickMark mark = TickMarkOf(s, r.scale, 1, 5, 6);
        EXPECT_TRUE(mark.line);
        EXPECT_EQ(mark.from, p);
        EXPECT_EQ(mark.to, (Point{p.x + r.delta.x, p.y + r.delta.y}));
        EXPECT_EQ(LabelOrigin(s, r.scale, mark, 20, 12, 3),
                  (Point{p.x + r.label.x, p.y + r.label.y}));
        // Without a line the label is placed from the tick point itself.
        const TickMark bare = TickMarkOf(s, r.scale, 1, 0, 6);
        EXPECT_FALSE(bare.line);
        EXPECT_EQ(bare.textAnchor, p);
    }
}

TEST(SliderGeometry, TicksBeyondTheirScaleDoNotFit) {
    SliderState s = Laid(0, 200, 40, {kControlDataSize, 11, 0, 3, 0});
    EXPECT_TRUE(TickFits(s, 1, 10));
    EXPECT_FALSE(TickFits(s, 1, 11));
    EXPECT_TRUE(TickFits(s, 2, 2));
    EXPECT_FALSE(TickFits(s, 2, 3));
    EXPECT_FALSE(TickFits(s, 1, 0xFFFF));
}

TEST(SliderGeometry, DetentSizesGrowWithTheShaft) {
    const std::pair<int32_t, int32_t> rows[] = {{6, 5},   {24, 5},  {25, 7},  {39, 7},
                                                {40, 9},  {54, 9},  {55, 11}, {70, 13},
                                                {85, 13}, {500, 13}};
    for (auto [breadth, size] : rows) EXPECT_EQ(DetentSize(breadth), size) << "breadth " << breadth;
}

TEST(SliderGeometry, DetentSquaresAreCentredOnTheirTickOutsideTheBand) {
    for (const StyleRow& row : kStyles) {
        for (uint16_t scale : {uint16_t{1}, uint16_t{2}}) {
            SCOPED_TRACE(testing::Message() << row.name << ", scale " << scale);
            SliderState s = Laid(row.style, 160, 160);
            const uint16_t position = static_cast<uint16_t>(2 * PrimarySpacing(s));
            // Along the shaft the square centres on the primary scale's tick of that position;
            // across, it stands on the detent's scale side of the arm's band.
            const Point tick = TickPoint(s, 1, 2);
            for (int32_t size : {5, 7, 13}) {
                const Rect q = DetentRect(s, position, scale, size);
                EXPECT_EQ(q.right - q.left, size);
                EXPECT_EQ(q.bottom - q.top, size);
                const DetentArrow a = DetentArrowOf(s, q, scale);
                if (s.style & kVertical) {
                    EXPECT_EQ(a.apex.y, tick.y);  // centred along the shaft on the tick
                    EXPECT_EQ(a.stemFrom.y, tick.y);
                    // Right of the band for scale 1, left for scale 2, the apex facing it.
                    if (scale == 1) {
                        EXPECT_EQ(q.left, s.armRect.right);
                        EXPECT_EQ(a.apex.x, q.left);
                    } else {
                        EXPECT_EQ(q.right, s.armRect.left);
                        EXPECT_EQ(a.apex.x, q.right - 1);
                    }
                } else {
                    EXPECT_EQ(a.apex.x, tick.x);
                    if (scale == 1) {
                        EXPECT_EQ(q.bottom, tick.y + 1);  // ends on the tick's first row
                        EXPECT_EQ(a.apex.y, q.bottom - 1);
                    } else {
                        EXPECT_EQ(q.top, s.armRect.bottom);
                        EXPECT_EQ(a.apex.y, q.top);
                    }
                }
                EXPECT_EQ(a.extraSpots, size == 5 ? 0 : 2);
            }
        }
    }
}

TEST(SliderGeometry, ArmImageStrokes) {
    SliderState s = Laid(0, 200, 40);
    s.flags |= kFocus;
    ArmPlan plan = ArmPlanOf(s);  // 8 x 12
    EXPECT_EQ(ArmImageSize(s), (Size{8, 12}));
    EXPECT_TRUE(plan.outline);
    ASSERT_TRUE(plan.focusBar);
    EXPECT_EQ(plan.bar, (Rect{2, 5, 5, 7}));
    // The grip: white at 4, shadow at 3, across rows 1 to 9.
    const Stroke white{{4, 1}, {4, 10}, Ink::White}, shadow{{3, 1}, {3, 10}, Ink::Shadow};
    bool sawWhite = false, sawShadow = false;
    for (int i = 0; i < plan.strokeCount; ++i) {
        const Stroke& k = plan.strokes[i];
        sawWhite = sawWhite || (k.from == white.from && k.to == white.to && k.ink == white.ink);
        sawShadow = sawShadow || (k.from == shadow.from && k.to == shadow.to && k.ink == shadow.ink);
    }
    EXPECT_TRUE(sawWhite);
    EXPECT_TRUE(sawShadow);
    s.flags &= ~kFocus;
    EXPECT_FALSE(ArmPlanOf(s).focusBar);

    SliderState v = Laid(kVertical, 40, 200);
    v.flags |= kFocus;
    EXPECT_EQ(ArmImageSize(v), (Size{12, 8}));
    EXPECT_EQ(ArmPlanOf(v).bar, (Rect{5, 2, 7, 5}));

    SliderState r = Laid(kReadOnly, 200, 40);  // one pixel long, as broad as the shaft
    plan = ArmPlanOf(r);
    EXPECT_EQ(ArmImageSize(r), (Size{1, 8}));
    EXPECT_FALSE(plan.outline);
    ASSERT_EQ(plan.spotCount, 2);
    EXPECT_EQ(plan.spots[0].at, (Point{0, 1}));
    EXPECT_EQ(plan.spots[0].ink, Ink::Shadow);
    EXPECT_EQ(plan.spots[1].at, (Point{0, 6}));
    EXPECT_EQ(plan.spots[1].ink, Ink::ReadOnlyMark);
}

}  // namespace
}  // namespace tarn::slider
