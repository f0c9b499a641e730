// Native tests of what the slider's input asks of the arm: the key table over orientations,
// modifiers, read-only and mouse modes; the shaft click toward and onto a point; the hit regions
// in their order and the tracking rectangle of a drag.
#include <gtest/gtest.h>

#include "slider/slider_actions.h"
#include "slider/slider_geometry.h"

namespace tarn::slider {
namespace {

// 200 pixels along, 11 increments of 18, arm 8 x 12, shaft 8 (a 640 x 480 screen).
SliderState Laid(uint32_t style) {
    SliderState s{};
    s.style = style;
    // The long side follows the orientation, so both kinds of slider have 200 pixels along and the
    // same positions can be expected of either.
    s.clientWidth = (style & kVertical) ? 40 : 200;
    s.clientHeight = (style & kVertical) ? 200 : 40;
    s.screenWidth = 640;
    s.screenHeight = 480;
    ControlData data{kControlDataSize, 11, 0, 2, 0};
    // A failed EXPECT_TRUE marks the test as failed but does not end it, so the state is returned
    // either way.
    EXPECT_TRUE(ApplyControlData(s, &data));
    return s;
}

// Each row builds its own state and marks, so no key press carries over to the next row. Unhandled
// keys must leave the arm at 72 and ask for no notification.
TEST(SliderKeys, TheKeyTable) {
    constexpr KeyState kPlain{false, false, false}, kShift{true, false, false},
        kControl{false, true, false}, kAlt{false, false, true};
    struct Row {
        const char* name;
        uint32_t style;
        uint32_t key;
        KeyState keys;
        uint16_t flags;  // a mouse mode
        bool handled;
        int32_t position;  // from 72, with detents at 30 and 150
        bool notify;
    };
    // The start, 72, is increment 4 of 18 pixels, so a plain arrow gives 90 or 54 and End gives 10
    // * 18 = 180. The detents at 30 and 150 are not multiples of 18, so the shift rows also show
    // that the arm lands on the detent itself and not on the nearest increment.
    const Row rows[] = {
        {"right steps away from home", 0, kKeyRight, kPlain, 0, true, 90, true},
        {"left steps home", 0, kKeyLeft, kPlain, 0, true, 54, true},
        {"up on a horizontal slider", 0, kKeyUp, kPlain, 0, false, 72, false},
        {"up on a vertical slider", kVertical, kKeyUp, kPlain, 0, true, 90, true},
        {"down on a vertical slider", kVertical, kKeyDown, kPlain, 0, true, 54, true},
        {"right on a vertical slider", kVertical, kKeyRight, kPlain, 0, false, 72, false},
        {"right with home right steps home", kHomeTopRight, kKeyRight, kPlain, 0, true, 54, true},
        {"shift right to the next detent", 0, kKeyRight, kShift, 0, true, 150, true},
        {"shift left to the detent before", 0, kKeyLeft, kShift, 0, true, 30, true},
        {"home", 0, kKeyHome, kPlain, 0, true, 0, true},
        {"end", 0, kKeyEnd, kPlain, 0, true, 180, true},
        {"control home is home", 0, kKeyHome, kControl, 0, true, 0, true},
        {"shift home is not handled", 0, kKeyHome, kShift, 0, false, 72, false},
        {"shift end is not handled", 0, kKeyEnd, kShift, 0, false, 72, false},
        {"control right is not handled", 0, kKeyRight, kControl, 0, false, 72, false},
        {"alt right is not handled", 0, kKeyRight, kAlt, 0, false, 72, false},
        {"alt home is not handled", 0, kKeyHome, kAlt, 0, false, 72, false},
        {"another key", 0, 0x41, kPlain, 0, false, 72, false},
        {"read-only", kReadOnly, kKeyRight, kPlain, 0, false, 72, false},
        {"during a drag", 0, kKeyRight, kPlain, kDragging, false, 72, false},
        {"during a held button", 0, kKeyHome, kPlain, kButtonHeld, false, 72, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = Laid(r.style);
        SliderMarks marks{};
        AddDetent(s, marks, 30);
        AddDetent(s, marks, 150);
        MoveArm(s, 72, true, false);
        // The mouse mode is added after the arm has been placed, so that it bears only on the key
        // press under test.
        s.flags |= r.flags;
        const KeyResult k = KeyDown(s, marks, r.key, r.keys);
        EXPECT_EQ(k.handled, r.handled);
        EXPECT_EQ(s.armPosition, r.position);
        EXPECT_EQ(k.move.notify, r.notify);
        // The checks above are EXPECTs, which do not return early, so the marks are freed even
        // when a row fails.
        FreeMarks(marks);
    }
    // Shift with an arrow and no detent beyond is handled and moves nothing, silently.
    SliderState s = Laid(0);
    SliderMarks none{};
    const KeyResult k = KeyDown(s, none, kKeyRight, {true, false, false});
    EXPECT_TRUE(k.handled);
    EXPECT_FALSE(k.move.notify);
}

// A left click moves the arm one increment toward the click however far away it is; a right click
// takes it to the point itself.
TEST(SliderShaftClicks, OneStepTowardTheClickOrOntoIt) {
    struct Row {
        const char* name;
        uint32_t style;
        int32_t pixel;
        bool left;
        int32_t position;  // from 72
        bool notify;
    };
    // From 72, a left click at 170 gives 72 + 18 = 90 and one at 3 gives 54. With snap, a right
    // click at 170 lands on 9 * 18 = 162, the nearest increment. The rows with home on the right
    // expect the same results as the plain ones, because the pixel is counted from the home end,
    // as the arm's position is.
    const Row rows[] = {
        {"left click far beyond the arm", 0, 170, true, 90, true},
        {"left click before the arm", 0, 3, true, 54, true},
        {"left click at the arm", 0, 72, true, 72, false},
        {"right click jumps", 0, 170, false, 170, true},
        {"right click with snap", kSnap, 170, false, 162, true},
        {"left click, home right", kHomeTopRight, 170, true, 90, true},
        {"left click before, home right", kHomeTopRight, 3, true, 54, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderState s = Laid(r.style);
        MoveArm(s, 72, true, false);
        const ArmMove move = ShaftClick(s, r.pixel, r.left);
        EXPECT_EQ(s.armPosition, r.position);
        EXPECT_EQ(move.notify, r.notify);
    }
}

// Expected points come from the geometry helpers, not from fixed pixels, so this test checks the
// order and edges of the regions and not the layout. Left and top edges belong to a rectangle;
// right and bottom edges are the first pixels outside it.
TEST(SliderHits, RegionsInTheirOrder) {
    SliderState s = Laid(kButtonsTopRight);
    SliderMarks marks{};
    AddDetent(s, marks, 36);
    const Rect shaft = ShaftRect(s), arm = s.armRect;
    const ButtonPair buttons = ButtonRects(s);
    const Rect detent = DetentRect(s, 36, 1, DetentSize(s.shaftBreadth));
    EXPECT_EQ(HitTest(s, marks, arm.left, arm.top).region, Region::Arm);  // arm over shaft
    // One pixel past the arm the shaft shows again, so the hit falls through to the next region.
    EXPECT_EQ(HitTest(s, marks, arm.right, shaft.top).region, Region::Shaft);
    EXPECT_EQ(HitTest(s, marks, arm.right - 1, arm.bottom).region, Region::None);
    EXPECT_EQ(HitTest(s, marks, buttons.second.left, buttons.second.top).region, Region::Buttons);
    EXPECT_EQ(HitTest(s, marks, buttons.second.right, buttons.second.top).region, Region::None);
    // A detent hit also carries the position of the detent, which the region alone would not tell.
    const Hit hit = HitTest(s, marks, detent.left, detent.top);
    EXPECT_EQ(hit.region, Region::Detent);
    EXPECT_EQ(hit.detentPosition, 36);
    EXPECT_EQ(HitTest(s, marks, detent.right, detent.top).region, Region::None);
    // Points left of or above the client area arrive as large unsigned values.
    EXPECT_EQ(HitTest(s, marks, 0xFFFF, shaft.top).region, Region::None);
    FreeMarks(marks);
}

// Along the slider the rectangle spans the whole shaft, across it the breadth of the arm, and the
// margin of 12 is added on all four sides.
TEST(SliderHits, TrackingRectangles) {
    SliderState h = Laid(0);
    // Moving the arm off its starting place keeps its left edge apart from the shaft's, so a
    // rectangle wrongly built from the arm's extent along the slider would not match.
    MoveArm(h, 50, true, false);
    const Rect hs = ShaftRect(h);
    EXPECT_EQ(TrackingRect(h, 12), (Rect{hs.left - 12, h.armRect.top - 12, hs.right + 12,
                                         h.armRect.bottom + 12}));
    // On a vertical slider the roles swap: the shaft gives top and bottom, the arm left and right.
    SliderState v = Laid(kVertical);
    const Rect vs = ShaftRect(v);
    EXPECT_EQ(TrackingRect(v, 12), (Rect{v.armRect.left - 12, vs.top - 12, v.armRect.right + 12,
                                         vs.bottom + 12}));
}

}  // namespace
}  // namespace tarn::slider
