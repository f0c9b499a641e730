// Native tests of the slider's tick and detent stores: the detent order and moves between detents,
// tick records per primary scale, and scale texts copied whole and read back within the caller's
// buffer (run under ASan, so a copy past a block is caught).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slider/slider_marks.h"

namespace tarn::slider {
namespace {

class Marks : public ::testing::Test {
protected:
    // Horizontal, 200 x 40, 11 increments of 18 pixels: ArmRange 180.
    void SetUp() override {
        s.clientWidth = 200;
        s.clientHeight = 40;
        s.screenWidth = 640;
        s.screenHeight = 480;
        const ControlData data = {kControlDataSize, 11, 0, 5, 0};
        ASSERT_TRUE(ApplyControlData(s, &data));
    }
    void TearDown() override { FreeMarks(marks); }

    std::vector<uint16_t> DetentPositions() const {
        std::vector<uint16_t> positions;
        for (const SliderDetent* d = marks.detents; d; d = d->next)
            positions.push_back(d->position);
        return positions;
    }

    SliderState s{};
    SliderMarks marks{};
};

TEST_F(Marks, DetentsKeepAscendingOrderAndEqualPositionsTheirRule) {
    SliderDetent* d40 = AddDetent(s, marks, 40);
    SliderDetent* d20 = AddDetent(s, marks, 20);
    SliderDetent* d90 = AddDetent(s, marks, 90);
    SliderDetent* later40 = AddDetent(s, marks, 40);  // after the existing 40
    SliderDetent* first20 = AddDetent(s, marks, 20);  // at the head's position: before it
    ASSERT_TRUE(d40 && d20 && d90 && later40 && first20);
    EXPECT_EQ(DetentPositions(), (std::vector<uint16_t>{20, 20, 40, 40, 90}));
    EXPECT_EQ(marks.detents, first20);
    EXPECT_EQ(marks.detents->next, d20);
    EXPECT_EQ(d40->next, later40);

    EXPECT_EQ(AddDetent(s, marks, 181), nullptr);  // beyond ArmRange
    EXPECT_NE(AddDetent(s, marks, 180), nullptr);

    EXPECT_EQ(DetentInfo(marks, reinterpret_cast<uintptr_t>(d90)), 90u | (1u << 16));
    EXPECT_EQ(DetentInfo(marks, 0), kFailure);
    const uintptr_t stranger = reinterpret_cast<uintptr_t>(&s);  // never followed
    EXPECT_EQ(DetentInfo(marks, stranger), kFailure);
    EXPECT_FALSE(RemoveDetent(marks, stranger));
    EXPECT_TRUE(RemoveDetent(marks, reinterpret_cast<uintptr_t>(d40)));
    EXPECT_FALSE(RemoveDetent(marks, reinterpret_cast<uintptr_t>(d40)));
    EXPECT_EQ(DetentPositions(), (std::vector<uint16_t>{20, 20, 40, 90, 180}));

    s.style |= kScale2Primary;  // a detent records the primary scale it was added under
    SliderDetent* onScale2 = AddDetent(s, marks, 10);
    EXPECT_EQ(DetentInfo(marks, reinterpret_cast<uintptr_t>(onScale2)) >> 16, 2u);
}

TEST_F(Marks, MoveToDetentInBothDirectionsFromEndsAndBetween) {
    for (uint16_t p : {20, 40, 40, 90}) AddDetent(s, marks, p);
    struct Row {
        const char* name;
        uint32_t style;
        uint16_t start;
        int direction;
        bool moves;
        uint16_t expected;
    };
    const Row rows[] = {
        {"away from home at home", 0, 0, 1, true, 20},
        {"away from a detent skips to the next", 0, 20, 1, true, 40},
        {"equal detents are one stop", 0, 40, 1, true, 90},
        {"none beyond the last", 0, 90, 1, false, 90},
        {"none past the far end", 0, 180, 1, false, 180},
        {"toward home at home", 0, 0, 0, false, 0},
        {"toward home between", 0, 30, 0, true, 20},
        {"toward home from a detent", 0, 40, 0, true, 20},
        {"toward home from the far end", 0, 180, 0, true, 90},
        {"home right: right is toward home", kHomeTopRight, 100, 1, true, 90},
        {"home right: left is away from home", kHomeTopRight, 100, 0, false, 100},
        {"home right: left from home", kHomeTopRight, 0, 0, true, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.style = r.style;
        s.armPosition = r.start;
        const ArmMove move = MoveToDetent(s, marks, r.direction);
        EXPECT_EQ(s.armPosition, r.expected);
        EXPECT_EQ(move.notify, r.moves);  // no target: nothing happens and nothing is sent
    }
}

TEST_F(Marks, TickRecordsBelongToThePrimaryScale) {
    EXPECT_EQ(SetTickSize(s, marks, kAllTicks, 6), 1u);
    int count = 0;
    for (const SliderTick* t = marks.ticks; t; t = t->next) ++count;
    EXPECT_EQ(count, 11);
    EXPECT_EQ(GetTickSize(s, marks, 3), 6u);
    EXPECT_EQ(GetTickSize(s, marks, 10), 6u);
    EXPECT_EQ(GetTickSize(s, marks, 11), kFailure);
    EXPECT_EQ(SetTickSize(s, marks, 11, 4), 0u);
    EXPECT_EQ(SetTickSize(s, marks, 3, 9), 1u);  // updates the record, adds none
    EXPECT_EQ(GetTickSize(s, marks, 3), 9u);
    count = 0;
    for (const SliderTick* t = marks.ticks; t; t = t->next) ++count;
    EXPECT_EQ(count, 11);

    // With scale 2 primary the scale-1 records stay but are not found by index.
    s.style |= kScale2Primary;
    EXPECT_EQ(GetTickSize(s, marks, 3), 0u);
    EXPECT_EQ(GetTickSize(s, marks, 5), kFailure);  // scale 2 has 5 increments
    EXPECT_EQ(SetScaleText(s, marks, 3, "x"), 1u);
    EXPECT_EQ(marks.ticks->index, 0);  // appended at the end of the list
    const SliderTick* last = marks.ticks;
    while (last->next) last = last->next;
    EXPECT_EQ(last->scale, 2);
    EXPECT_EQ(last->index, 3);

    EXPECT_EQ(PackedTickPoint(s, 5), 0u);
    s.style &= ~kScale2Primary;
    const Point pt = TickPoint(s, 1, 2);
    EXPECT_EQ(PackedTickPoint(s, 2), uint32_t(pt.x) | (uint32_t(pt.y) << 16));
}

TEST_F(Marks, ScaleTextsAreCopiedWholeAndReadBackWithinTheBuffer) {
    EXPECT_EQ(GetScaleText(s, marks, 2, 8, nullptr), kFailure);  // no record
    EXPECT_EQ(SetScaleText(s, marks, 11, "far"), 0u);
    std::string label = "Seventy";
    ASSERT_EQ(SetScaleText(s, marks, 2, label.c_str()), 1u);
    label[0] = 'X';  // the slider holds its own copy

    struct Row {
        uint16_t size;
        uint32_t result;
        const char* contents;  // the buffer's first `size` bytes
    };
    const Row rows[] = {
        {4, 3, "Sev"}, {1, 0, ""}, {8, 7, "Seventy"}, {12, 7, "Seventy\0\0\0\0"},
    };
    for (const Row& r : rows) {
        std::vector<char> buffer(r.size, '#');  // exactly the size given: ASan guards the edge
        EXPECT_EQ(GetScaleText(s, marks, 2, r.size, buffer.data()), r.result) << r.size;
        EXPECT_EQ(std::string(buffer.data(), r.size), std::string(r.contents, r.size)) << r.size;
    }
    EXPECT_EQ(GetScaleText(s, marks, 2, 0, nullptr), 7u);
    EXPECT_EQ(GetScaleText(s, marks, 2, 5, nullptr), kFailure);
    EXPECT_EQ(GetScaleText(s, marks, 11, 5, nullptr), kFailure);

    ASSERT_EQ(SetScaleText(s, marks, 2, nullptr), 1u);  // the label goes, the record stays
    EXPECT_EQ(GetScaleText(s, marks, 2, 0, nullptr), 0u);
    EXPECT_NE(FindTick(s, marks, 2), nullptr);
}

TEST_F(Marks, ALabelOf65536CharactersGetsAllOfItsBytes) {
    // A length taken modulo 65536 would allocate 1 byte for this text and copy past it.
    for (size_t length : {size_t{65535}, size_t{65536}, size_t{70000}}) {
        const std::string text(length, 'a');
        ASSERT_EQ(SetScaleText(s, marks, 1, text.c_str()), 1u);
        EXPECT_EQ(GetScaleText(s, marks, 1, 0, nullptr), length);
        std::vector<char> buffer(0xFFFF);
        EXPECT_EQ(GetScaleText(s, marks, 1, 0xFFFF, buffer.data()), 0xFFFEu);
        EXPECT_EQ(buffer[0xFFFE], '\0');
        EXPECT_EQ(buffer[0xFFFD], 'a');
    }
}

// Setting every tick of a long scale walks the records a fixed number of times, not once per
// increment: the count of records visited stays within a small multiple of the increments.
TEST(MarksOverAllTicks, SettingEveryTickIsLinearInTheirNumber) {
    SliderState s{};
    s.style = kScale2Primary;
    s.clientWidth = 200;
    s.clientHeight = 40;
    s.screenWidth = 640;
    s.screenHeight = 480;
    const ControlData data = {kControlDataSize, 12, 1, 5, 0};
    for (uint16_t count : {uint16_t{1000}, uint16_t{8000}, uint16_t{65535}}) {
        SCOPED_TRACE(testing::Message() << count << " increments");
        ControlData d = data;
        d.increments2 = count;
        ASSERT_TRUE(ApplyControlData(s, &d));
        SliderMarks marks{};
        ASSERT_EQ(SetTickSize(s, marks, 7, 3), 1u);  // one record there already
        marks.recordsVisited = 0;
        ASSERT_EQ(SetTickSize(s, marks, kAllTicks, 64), 1u);  // makes the other records
        EXPECT_LE(marks.recordsVisited, 3u * count);
        marks.recordsVisited = 0;
        ASSERT_EQ(SetTickSize(s, marks, kAllTicks, 9), 1u);  // finds every one of them
        EXPECT_LE(marks.recordsVisited, 3u * count);
        uint32_t records = 0;
        for (const SliderTick* t = marks.ticks; t; t = t->next) {
            EXPECT_EQ(t->size, 9);
            ++records;
        }
        EXPECT_EQ(records, count);
        EXPECT_EQ(GetTickSize(s, marks, static_cast<uint16_t>(count - 1)), 9u);
        // The records of the other scale are kept and left alone.
        s.style &= ~kScale2Primary;
        EXPECT_EQ(GetTickSize(s, marks, 7), 0u);
        s.style |= kScale2Primary;
        FreeMarks(marks);
    }
}

TEST_F(Marks, TheStructureCheckNamesWhatIsBroken) {
    AddDetent(s, marks, 20);
    AddDetent(s, marks, 90);
    SetTickSize(s, marks, 3, 5);
    EXPECT_EQ(CheckSlider(s, marks), nullptr);
    struct Row {
        const char* name;
        void (*breakIt)(SliderState&, SliderMarks&);
    };
    const Row rows[] = {
        {"slider arm position beyond its range", [](SliderState& st, SliderMarks&) { st.armPosition = 181; }},
        {"slider mouse modes", [](SliderState& st, SliderMarks&) { st.flags |= kDragging | kButtonHeld; }},
        {"slider arrow buttons pressed without a hold",
         [](SliderState& st, SliderMarks&) { st.flags |= kButton2Down; }},
        {"slider detent order", [](SliderState&, SliderMarks& m) { m.detents->position = 100; }},
        {"slider tick scale", [](SliderState&, SliderMarks& m) { m.ticks->scale = 3; }},
    };
    for (const Row& r : rows) {
        SliderState broken = s;
        r.breakIt(broken, marks);
        const char* found = CheckSlider(broken, marks);
        ASSERT_NE(found, nullptr) << r.name;
        EXPECT_STREQ(found, r.name);
        marks.detents->position = 20;
        marks.ticks->scale = 1;
    }
}

}  // namespace
}  // namespace tarn::slider
