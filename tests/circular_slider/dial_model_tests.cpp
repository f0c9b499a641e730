// The dial's value model and geometry, natively: per-style defaults, the change funnel at and beyond
// its limits, the range, value and increment rules, the end of a press, the title copy, the sine
// table index of a stray value, and the layout figures.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_model.h"

using namespace tarn::dial;

namespace {

DialModel ModelWith(int32_t low, int32_t high, int32_t value, int32_t scroll = 1) {
    DialModel m = CreateDialModel(0);
    m.low = low;
    m.high = high;
    m.value = value;
    m.scrollIncrement = scroll;
    return m;
}

}  // namespace

TEST(DialDefaults, FollowTheCreationStyle) {
    struct Case {
        uint32_t style;
        int32_t sweep, high, value;
        uint32_t styleCopy;
    } const cases[] = {
        {0, 30, 30, 15, 0},
        {kFullCircle, 60, 60, 30, kFullCircle | kNoButtons | kNoNumber},
        {kFullCircle | kNoButtons, 60, 60, 30, kFullCircle | kNoButtons | kNoNumber},
        {kNoButtons, 42, 42, 21, kNoButtons},
        {kNoTicks | kKnob, 42, 42, 21, kNoTicks | kKnob},
        {kNoTicks, 30, 30, 15, kNoTicks},
        {kKnob | kDirect, 30, 30, 15, kKnob | kDirect},
        // window style bits travel along in the copy
        {0x50000000u | kNoTitle, 30, 30, 15, 0x50000000u | kNoTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        const DialModel m = CreateDialModel(c.style);
        EXPECT_EQ(m.sweep, c.sweep);
        EXPECT_EQ(m.low, 0);
        EXPECT_EQ(m.high, c.high);
        EXPECT_EQ(m.value, c.value);
        EXPECT_EQ(m.style, c.styleCopy);
        EXPECT_EQ(m.scrollIncrement, 1);
        EXPECT_EQ(m.tickIncrement, 3);
        EXPECT_EQ(m.flags, 0u);
    }
}

TEST(ChangeValue, ClampsAtBothLimitsAndAsksForTrackingOnEveryNonzeroDelta) {
    struct Case {
        int32_t low, high, value, delta;
        int32_t expected;
        bool tracking;
    } const cases[] = {
        {0, 30, 15, 1, 16, true},          // button press
        {0, 30, 15, -1, 14, true},
        {0, 30, 15, 5, 20, true},          // a scroll increment of 5
        {0, 30, 29, 5, 30, true},          // beyond the high limit: stops there
        {0, 30, 30, 1, 30, true},          // at the high limit: no move, still reported
        {0, 30, 1, -5, 0, true},           // beyond the low limit
        {0, 30, 0, -1, 0, true},           // at the low limit
        {-20, 20, 0, -40, -20, true},      // the whole width at once
        {-20, 20, 0, 41, 20, true},
        {0, 30, 15, 0, 15, false},         // painting's delta 0 inside the range: silent
        {0, 10, 15, 0, 10, false},         // a stray value after a new range is pulled back silently
        {5, 10, 2, 0, 5, false},
        {0, 10, 15, -1, 10, true},         // a stray value with a step lands on the limit
        {-32768, 32767, 32767, INT32_MAX, 32767, true},   // no overflow on the way
        {-32768, 32767, -32768, INT32_MIN, -32768, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " value " << c.value
                                        << " delta " << c.delta);
        DialModel m = ModelWith(c.low, c.high, c.value);
        const ValueChange change = ChangeValue(m, c.delta);
        EXPECT_EQ(change.value, c.expected);
        EXPECT_EQ(m.value, c.expected);
        EXPECT_EQ(change.sendTracking, c.tracking);
        EXPECT_EQ(m.low, c.low);
        EXPECT_EQ(m.high, c.high);
    }
}

TEST(SetRange, NeedsHighAboveLowAndLeavesTheValue) {
    struct Case {
        int32_t low, high;
        bool accepted;
    } const cases[] = {
        {5, 5, false}, {10, 5, false}, {-20, 20, true}, {0, 10, true}, {-32768, 32767, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        DialModel m = CreateDialModel(0);
        EXPECT_EQ(SetRange(m, c.low, c.high), c.accepted);
        EXPECT_EQ(m.low, c.accepted ? c.low : 0);
        EXPECT_EQ(m.high, c.accepted ? c.high : 30);
        EXPECT_EQ(m.value, 15);  // not brought into the range here
        EXPECT_EQ(m.sweep, 30);  // the sweep belongs to the style
    }
}

TEST(SetValue, AcceptsOnlyValuesInTheRange) {
    struct Case {
        int32_t value;
        bool accepted;
    } const cases[] = {{0, true}, {30, true}, {17, true}, {31, false}, {-1, false},
                       {INT32_MAX, false}, {INT32_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DialModel m = CreateDialModel(0);
        EXPECT_EQ(SetValue(m, c.value), c.accepted);
        EXPECT_EQ(m.value, c.accepted ? c.value : 15);
    }
}

TEST(SetIncrements, EachWithinOneToTheTrueRangeWidth) {
    struct Case {
        int32_t low, high, scroll, tick;
        bool accepted;
    } const cases[] = {
        {0, 30, 0, 3, false},
        {0, 30, 3, 0, false},
        {0, 30, -1, 3, false},
        {0, 30, 31, 3, false},
        {0, 30, 3, 31, false},
        {0, 30, 30, 30, true},
        {0, 30, 1, 1, true},
        // Wider than 32767: a 16-bit difference would be negative and refuse everything.
        {-20000, 20000, 1000, 5000, true},
        {-20000, 20000, 40000, 40000, true},
        {-20000, 20000, 40001, 1, false},
        {-32768, 32767, 65535, 65535, true},
        {-32768, 32767, 65536, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " increments " << c.scroll
                                        << ", " << c.tick);
        DialModel m = ModelWith(c.low, c.high, c.low);
        EXPECT_EQ(SetIncrements(m, c.scroll, c.tick), c.accepted);
        EXPECT_EQ(m.scrollIncrement, c.accepted ? c.scroll : 1);
        EXPECT_EQ(m.tickIncrement, c.accepted ? c.tick : 3);
    }
}

TEST(EndPress, ClearsThePressStateAndSaysWhatToRedraw) {
    struct Case {
        uint32_t flags;
        bool wasPressed, minus, plus;
    } const cases[] = {
        {0, false, false, false},
        {kFocus | kBitmaps | kTitleShown, false, false, false},  // not part of a press
        {kMinusDown | kTimer, true, true, false},
        {kPlusDown | kTimer | kFocus, true, false, true},
        {kApproach | kTimer, true, false, false},
        {kTracking, true, false, false},
        {kTimer, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        DialModel m = CreateDialModel(0);
        m.flags = c.flags;
        const PressEnd end = EndPress(m);
        EXPECT_EQ(end.wasPressed, c.wasPressed);
        EXPECT_EQ(end.releaseMinus, c.minus);
        EXPECT_EQ(end.releasePlus, c.plus);
        EXPECT_EQ(m.flags, c.flags & (kFocus | kBitmaps | kTitleShown));
        EXPECT_FALSE(EndPress(m).wasPressed);  // a second end (the capture change) finds nothing
    }
}

TEST(CopyTitle, KeepsAtMost127CharactersAndZeroFills) {
    const std::string long200(200, 'x');
    struct Case {
        const char* text;
        size_t kept;
    } const cases[] = {{long200.c_str(), 127}, {long200.c_str() + 73, 127}, {long200.c_str() + 74, 126},
                       {"Volume", 6}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        char title[kTitleCapacity];
        std::memset(title, '#', sizeof title);
        CopyTitle(title, c.text);
        EXPECT_EQ(std::string(title), c.text ? std::string(c.text, c.kept) : std::string());
        for (size_t i = c.kept; i < sizeof title; ++i) ASSERT_EQ(title[i], '\0') << i;
    }
}

TEST(SineTable, HoldsTheQuarterTableValues) {
    struct Case {
        int degrees, sine, cosine;
    } const cases[] = {
        {0, 0, 100}, {6, 10, 99}, {36, 58, 80}, {84, 99, 10}, {90, 100, 0}, {96, 99, -10},
        {126, 80, -58}, {180, 0, -100}, {-6, -10, 99}, {-90, -100, 0}, {-126, -80, -58},
        {-180, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const int index = c.degrees / 6 + kSineTableMiddle;
        EXPECT_EQ(kSineTable.sine[index], c.sine);
        EXPECT_EQ(kSineTable.cosine[index], c.cosine);
    }
}

TEST(SineIndex, MapsTheRangeOntoTheSweepAndNeverLeavesTheTable) {
    struct Case {
        uint32_t style;
        int32_t low, high, v;
        int expected;
    } const cases[] = {
        {0, 0, 30, 0, 15},              // 9 o'clock on a half circle
        {0, 0, 30, 15, 30},             // straight up
        {0, 0, 30, 30, 45},             // 3 o'clock
        {kNoButtons, 0, 42, 0, 9},      // -126 degrees
        {kNoButtons, 0, 42, 42, 51},
        {kFullCircle, 0, 60, 0, 0},     // -180 degrees
        {kFullCircle, 0, 60, 60, 60},
        {0, -20, 20, 0, 30},
        {0, 0, 100, 50, 30},
        // A value left outside a new range counts as the nearest limit.
        {kFullCircle, 0, 10, 15, 60},
        {kFullCircle, 0, 10, 100000, 60},
        {kFullCircle, 0, 10, -100000, 0},
        {kFullCircle, 0, 10, INT32_MIN, 0},
        {kFullCircle, -32768, 32767, INT32_MAX, 60},
        {0, 5, 10, 2, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style << std::dec << " "
                                        << c.low << ".." << c.high << " v " << c.v);
        DialModel m = CreateDialModel(c.style);
        m.low = c.low;
        m.high = c.high;
        EXPECT_EQ(SineIndex(m, c.v), c.expected);
    }
}

TEST(LayoutDial, ButtonSizeAndRadiusFromTheWindowSize) {
    struct Case {
        uint32_t style;
        int32_t width, height, textHeight;
        int32_t button, half, radius;
    } const cases[] = {
        {0, 200, 130, 16, 16, 0, 40},                 // d = min(200, 114) = 114
        {kProportional, 200, 130, 16, 19, 9, 37},     // (114 / 2) / 3 = 19
        {kNoTitle, 200, 130, 16, 16, 0, 48},          // the title line is not taken
        {0, 30, 30, 16, 16, 0, 1},                    // too small: radius 1
        {kProportional, 40, 40, 0, 8, 4, 11},         // button size at least 8
        {kProportional | kNoTitle, 400, 400, 16, 20, 10, 179},  // ...at most 20
        {kProportional | kNoTitle, 10, 10, 16, 8, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " style 0x" << std::hex
                                        << c.style);
        const DialLayout layout = LayoutDial(c.style, c.width, c.height, c.textHeight);
        EXPECT_EQ(layout.buttonSize, c.button);
        EXPECT_EQ(layout.halfButtonSize, c.half);
        EXPECT_EQ(layout.radius, c.radius);
    }
}
