// The scrolling views' geometry and the icon view's item geometry, arrangement, bounds and index,
// natively: tables of rows, and the index against a plain walk of random overlapping layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "container/icon_index.h"
#include "container/record_store.h"
#include "container/view_geometry.h"

namespace cs = tarn::container;

namespace {

// The icon geometry and arrangement tables are worked out for this 32 x 32 icon, so changing a
// value here means recomputing their expected numbers.
const cs::IconMetrics k32{32, 32, 8, 0};

// Texts are centred under the icon. For the 35-wide text the slack is 32 - 35 = -3, halved
// downwards to -2, so it runs from 98 to 133. The box is never narrower here than the icon with 4
// pixels on each side, 96 to 136, and widens only once the text is wider than those 40 pixels.
TEST(IconItemGeometry, RectanglesAndBoxForOddEvenNarrowAndWideTexts) {
    struct Row {
        int32_t tw, th;
        cs::Box text, box;
    } rows[] = {
        {35, 13, {98, 137, 133, 151}, {96, 96, 136, 149}},     // narrow, odd slack
        {40, 13, {96, 137, 136, 151}, {96, 96, 136, 149}},     // cx + 8: wide rule
        {60, 26, {86, 137, 146, 164}, {86, 96, 146, 162}},     // wide, even slack
        {61, 13, {85, 137, 146, 151}, {86, 96, 146, 149}},     // wide, odd slack
    };
    for (const Row& r : rows) {
        const cs::Box text = cs::TextRectAt(100, 100, r.tw, r.th, k32);
        const cs::Box box = cs::ItemBoxAt(100, 100, r.tw, r.th, k32);
        // The box is not simply the union of icon and text. Its bottom is 136 plus the text
        // height, two pixels above the text rectangle's bottom. With an odd slack it also rounds
        // the other way: the 61-wide text starts at 85, while its box starts at 86.
        EXPECT_EQ(text.left, r.text.left) << r.tw;
        EXPECT_EQ(text.top, r.text.top) << r.tw;
        EXPECT_EQ(text.right, r.text.right) << r.tw;
        EXPECT_EQ(text.bottom, r.text.bottom) << r.tw;
        EXPECT_EQ(box.left, r.box.left) << r.tw;
        EXPECT_EQ(box.right, r.box.right) << r.tw;
        EXPECT_EQ(box.top, r.box.top) << r.tw;
        EXPECT_EQ(box.bottom, r.box.bottom) << r.tw;
    }
    // The last argument asks for the grown icon rectangle, 4 pixels larger on each side: 100 - 4 =
    // 96 and 100 + 32 + 4 = 136.
    const cs::Box grown = cs::IconRectAt(100, 100, k32, true);
    EXPECT_EQ(grown.left, 96);
    EXPECT_EQ(grown.bottom, 136);
}

// Each pair of rows shifts one edge of the rectangle by a single pixel. Sharing only an edge does
// not count as meeting, so 20 against the box's right edge of 20 fails and 19 passes.
TEST(IconItemGeometry, VisibilityIsStrictOnEverySide) {
    const cs::Box box{10, 10, 20, 20};
    struct Row {
        cs::Box rect;
        bool meets;
    } rows[] = {
        {{20, 0, 30, 30}, false}, {{19, 0, 30, 30}, true},  {{0, 0, 10, 30}, false}, {{0, 0, 11, 30}, true},
        {{0, 20, 30, 30}, false}, {{0, 19, 30, 30}, true},  {{0, 0, 30, 10}, false}, {{0, 0, 30, 11}, true},
    };
    for (const Row& r : rows) EXPECT_EQ(cs::Meets(box, r.rect), r.meets) << r.rect.left << "," << r.rect.top;
}

TEST(IconItemGeometry, ExtremePositionsDoNotOverflow) {
    // The position sits at the 32-bit limits and the text is 262136 wide, so the box has to be
    // computed in 64 bits. Only Saturated brings the edges back into the 32-bit range.
    const cs::Box box = cs::ItemBoxAt(INT32_MAX, INT32_MIN, 32767 * 8, 32767, k32);
    EXPECT_GT(box.right, int64_t{INT32_MAX});
    EXPECT_LT(box.top, int64_t{INT32_MIN});
    EXPECT_EQ(cs::Saturated(box).right, INT32_MAX);
    EXPECT_EQ(cs::Saturated(box).top, INT32_MIN);
    EXPECT_FALSE(cs::Meets(box, {0, 0, 1000, 1000}));
}

struct Item {
    int32_t tw, th;
};

// One cursor is carried through all the items, because each place depends on the widths before it
// and, after a row break, on the height of the row above. The result holds icon positions, not
// text or box corners.
std::vector<std::pair<int32_t, int32_t>> Arrange(const cs::ArrangeParams& p, const std::vector<Item>& items) {
    cs::ArrangeCursor c = cs::StartArrangement(p);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Item& i : items) {
        int32_t x = 0, y = 0;
        cs::PlaceArranged(c, p, i.tw, i.th, x, y);
        out.emplace_back(x, y);
    }
    return out;
}

// In the example row the first text starts at 8, so its icon is centred at 8 + 4 = 12. The cursor
// then stands at 8 + 40 + 16 = 64, the second text starts at 72 and its icon at 72 + 14 = 86.
// After 72 + 60 + 16 = 148 the third text starts at 156 and its icon at 158.
TEST(IconArrangement, Table) {
    using Places = std::vector<std::pair<int32_t, int32_t>>;
    struct Row {
        const char* what;
        cs::ArrangeParams params;
        std::vector<Item> items;
        Places expected;
    } rows[] = {
        {"the example row", {1000, 16, 0, 2, k32}, {{40, 13}, {60, 13}, {35, 13}}, {{12, 12}, {86, 12}, {158, 12}}},
        {"the title moves the rows down", {1000, 16, 20, 2, k32}, {{40, 13}}, {{12, 32}}},
        // room = 200 - 16 - 8 = 176: the second needs 60 + 64 + 8 = 132, the third 35 + 148 + 8
        {"a row break", {200, 16, 0, 2, k32}, {{40, 13}, {60, 13}, {35, 13}}, {{12, 12}, {86, 12}, {10, 12 + 2 + 53}}},
        {"a wide first record stays", {100, 16, 0, 2, k32}, {{300, 13}, {40, 13}}, {{142, 12}, {12, 12 + 2 + 53}}},
        {"negative line spacing is 2", {100, 16, 0, -5, k32}, {{40, 13}, {40, 13}}, {{12, 12}, {12, 12 + 2 + 53}}},
        {"line spacing 10", {100, 16, 0, 10, k32}, {{40, 13}, {40, 26}}, {{12, 12}, {12, 12 + 10 + 53}}},
    };
    // A new row lies line spacing + 53 below the last, where 53 is 40 plus the text height of 13
    // in the row above. The 26-high text in the last row of the table therefore does not change
    // its own y.
    for (const Row& r : rows) EXPECT_EQ(Arrange(r.params, r.items), r.expected) << r.what;
}

// The unit is the range divided by 32000, rounded up and at least 1, which keeps a bar's maximum
// within 32000. For 2 to the 33rd that is 268435.456, hence 268436.
TEST(ScrollUnits, RangesAndUnits) {
    EXPECT_EQ(cs::ScrollUnitFor(32000), 1);
    EXPECT_EQ(cs::ScrollUnitFor(32001), 2);
    EXPECT_EQ(cs::ScrollUnitFor(64001), 3);
    EXPECT_EQ(cs::ScrollUnitFor(-5), 1);
    EXPECT_EQ(cs::ScrollUnitFor(int64_t{1} << 33), 268436);
    struct Row {
        int64_t start, end, viewStart, page;
        cs::AxisScroll expected;
    } rows[] = {
        {0, 500, 0, 200, {0, 300, 1, false}},
        {0, 500, 120, 200, {120, 300, 1, false}},
        {-100, 500, 0, 200, {100, 400, 1, false}},
        {0, 100, 0, 200, {0, 0, 1, false}},          // everything shown
        {0, 64201, 300, 200, {100, 21334, 3, true}},  // 64,001 pixels of range
        {0, 500, 900, 200, {300, 300, 1, false}},     // a view past the end is clamped
        {INT32_MIN, INT32_MAX, 0, 100, {15999, 32000, 134218, true}},
    };
    for (const Row& r : rows) {
        // The range also takes in the view, less one page: a tree from -100 to 500 with a page of
        // 200 gives a maximum of 400 and a position of 100. When scaled, the maximum rounds up and
        // the position down: 64001 / 3 gives 21334, so the end stays reachable.
        const cs::AxisScroll a = cs::AxisRange(r.start, r.end, r.viewStart, r.page);
        EXPECT_EQ(a.unit, r.expected.unit) << r.end;
        EXPECT_EQ(a.max, r.expected.max) << r.end;
        EXPECT_EQ(a.pos, r.expected.pos) << r.end;
        EXPECT_EQ(a.scaled, r.expected.scaled) << r.end;
    }
}

TEST(ScrollUnits, DeltaCodesAndClamping) {
    // The position is 10 of 100 with a unit of 4, so a line is 32 / 4 = 8 and a page 200 / 4 = 50.
    // Results are differences from the position, cut to stay within 0 to 100: a page up gives -10
    // rather than -50, and a thumb at 5000 gives 90.
    const cs::AxisScroll axis{10, 100, 4, false};
    struct Row {
        int32_t code, thumb;
        int32_t delta;
    } rows[] = {
        {cs::kLineUp, 0, -8},  {cs::kLineDown, 0, 8},  {cs::kPageUp, 0, -10}, {cs::kPageDown, 0, 50},
        {cs::kThumbPosition, 60, 50}, {cs::kThumbPosition, 5000, 90}, {cs::kThumbTrack, 60, 0}, {8, 0, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(cs::ScrollDelta(r.code, r.thumb, axis, 32, 200), r.delta) << r.code;
    EXPECT_EQ(cs::ScrollDelta(cs::kLineDown, 0, {100, 100, 1, false}, 32, 200), 0);  // at the maximum
    EXPECT_EQ(cs::ScrollDelta(cs::kLineUp, 0, {3, 100, 1, false}, 32, 200), -3);
    // 32 / 64 is 0 in whole numbers, so without the minimum of one unit a line step would not move
    // the view at all.
    EXPECT_EQ(cs::ScrollDelta(cs::kLineDown, 0, {0, 100, 64, false}, 32, 200), 1);  // at least one unit
    EXPECT_EQ(cs::ScrollDelta(cs::kPageDown, 0, {0, 100, 0, false}, 32, 0), 1);     // unit 0 counts as 1
}

TEST(ScrollBarPlacement, BothOneOrNone) {
    const int V = 16, H = 16, T = 20;
    cs::ScrollBarNeeds none{};
    cs::ScrollBarPlacement p = cs::PlaceBars(300, 200, V, H, T, none);
    EXPECT_EQ(p.vertical.width + p.horizontal.width + p.edge.width, 0);

    // The vertical bar starts below the 20-pixel title and reaches one pixel past the client's
    // bottom: 200 - 20 + 1 = 181.
    cs::ScrollBarNeeds vertical{};
    vertical.verticalOutright = true;
    p = cs::PlaceBars(300, 200, V, H, T, vertical);
    EXPECT_EQ(p.vertical.x, 284);
    EXPECT_EQ(p.vertical.y, 20);
    EXPECT_EQ(p.vertical.height, 181);
    EXPECT_EQ(p.horizontal.width, 0);

    cs::ScrollBarNeeds chained{};  // the horizontal bar takes the vertical bar's room
    chained.horizontalOutright = true;
    chained.verticalWithH = true;
    p = cs::PlaceBars(300, 200, V, H, T, chained);
    EXPECT_EQ(p.vertical.height, 200 - 16 - 20 + 1);
    EXPECT_EQ(p.horizontal.width, 300 - 16 + 1);
    EXPECT_EQ(p.horizontal.y, 184);
    // With both bars shown, the edge piece fills the corner they leave free, at 300 - 16 and 200 -
    // 16.
    EXPECT_EQ(p.edge.x, 284);
    EXPECT_EQ(p.edge.y, 184);

    cs::ScrollBarNeeds horizontal{};
    horizontal.horizontalOutright = true;
    p = cs::PlaceBars(300, 200, V, H, T, horizontal);
    EXPECT_EQ(p.horizontal.width, 300);
    EXPECT_EQ(p.vertical.width, 0);
}

TEST(ScrollBarPlacement, IconMarks) {
    // Items from (0, 20) to (400, 150) in a 300 x 200 client with a 20-pixel title.
    const cs::ScrollBarNeeds n = cs::IconBarNeeds({0, 20, 400, 190}, 0, 0, 300, 200, 16, 16, 20);
    // 400 exceeds the client width of 300, so the horizontal bar is needed in any case. The bottom
    // of 190 still fits in 200 and only stops fitting once that bar takes 16 pixels, so the
    // vertical need is conditional.
    EXPECT_TRUE(n.horizontalOutright);
    EXPECT_TRUE(n.verticalWithH);  // 190 > 200 - 16
    EXPECT_FALSE(n.verticalOutright);
    const cs::ScrollBarPlacement p = cs::PlaceBars(300, 200, 16, 16, 20, n);
    EXPECT_GT(p.edge.width, 0);
}

TEST(IconBounds, GrowAndTakeInTheShownPart) {
    cs::Rect32 item{}, scroll{};
    const cs::ShownPart shown{0, 0, 0, 300, 200};
    // The item rectangle is the union of icon and text, 96 to 136 by 96 to 151, widened by 8 on
    // each side. The zeroed starting rectangle must not count as a point at the origin, or left
    // and top would be 0 instead of 88. The scroll rectangle also takes in the shown part.
    EXPECT_TRUE(cs::AddItemBounds(item, scroll, {96, 96, 136, 136}, {99, 137, 134, 151}, 8, shown));
    EXPECT_EQ(item.left, 88);
    EXPECT_EQ(item.top, 88);
    EXPECT_EQ(item.right, 144);
    EXPECT_EQ(item.bottom, 159);
    EXPECT_EQ(scroll.left, 0);
    EXPECT_EQ(scroll.bottom, 200);
    // This item lies inside the bounds even with its margin of 8, so nothing grows and the call
    // returns false. The next one lies outside, and its margin moves the scroll edges to 510 + 8
    // and 520 + 8.
    EXPECT_FALSE(cs::AddItemBounds(item, scroll, {100, 100, 110, 110}, {100, 110, 110, 120}, 8, shown));
    EXPECT_TRUE(cs::AddItemBounds(item, scroll, {500, 500, 510, 510}, {500, 510, 510, 520}, 8, shown));
    EXPECT_EQ(scroll.right, 518);
    EXPECT_EQ(scroll.bottom, 528);
}

// From the third row on, the table agrees with a limit of 500 on removed times left: 10 x 50
// passes and 2 x 251 = 502 does not. The first two rows pass although their products are larger: a
// single removal, and 30 removed with only 25 left.
TEST(IconRemoval, EachAreaOrTheWholeContainer) {
    struct Row {
        uint32_t removed, left;
        bool each;
    } rows[] = {
        {1, 100000, true}, {30, 25, true},  {26, 26, false}, {10, 50, true},  {11, 50, false},
        {5, 100, true},    {6, 100, false}, {2, 250, true},  {3, 250, false}, {2, 251, false},
    };
    for (const Row& r : rows) EXPECT_EQ(cs::RepaintsEachRemoved(r.removed, r.left), r.each) << r.removed << " of " << r.left;
}

// ---- the index against the plain walk ----

struct Layout {
    // The index keeps pointers to these nodes, so the vector must not be resized once records have
    // been put.
    std::vector<RecordNode> nodes;  // in z-order
    std::vector<cs::Box> boxes;
};

Layout RandomLayout(std::mt19937& rng, int count, int spread) {
    Layout l;
    l.nodes.resize(count);
    std::uniform_int_distribution<int> pos(-spread, spread), size(10, 90), huge(0, 40);
    for (int i = 0; i < count; ++i) {
        const int64_t x = pos(rng), y = pos(rng);
        // About one item in 41 is 5000 wide, so the index also has to find records that reach far
        // from their left edge.
        const int64_t w = huge(rng) == 0 ? 5000 : size(rng);
        l.boxes.push_back({x, y, x + w, y + size(rng)});
    }
    return l;
}

// This is the reference answer: a test of each box in vector order, with no index involved.
std::vector<RecordNode*> Walk(Layout& l, const cs::Box& area, const std::vector<bool>& removed) {
    std::vector<RecordNode*> out;
    for (size_t i = 0; i < l.nodes.size(); ++i)
        if (!removed[i] && cs::Meets(l.boxes[i], area)) out.push_back(&l.nodes[i]);
    return out;
}

TEST(IconIndexTest, SameRecordsSameOrderAsTheWalk) {
    std::mt19937 rng(17);
    for (int round = 0; round < 6; ++round) {
        Layout l = RandomLayout(rng, 600, round % 2 ? 3000 : 400);
        cs::IconIndex index;
        // Ranks rise with the vector position, so ascending rank is the same order in which Walk
        // collects its records.
        for (size_t i = 0; i < l.nodes.size(); ++i) ASSERT_TRUE(index.Put(&l.nodes[i], l.boxes[i], int64_t(i) * 16));
        std::vector<bool> removed(l.nodes.size());
        // Remove some, move some (their rank stays), and query random rectangles and points.
        for (int k = 0; k < 100; ++k) {
            const size_t i = rng() % l.nodes.size();
            if (k % 2) {
                index.Remove(&l.nodes[i]);
                removed[i] = true;
            } else if (!removed[i]) {
                // The box is updated in the layout and then put again under the same record and
                // rank. Both sides have to change together, or Walk would compare against the old
                // place.
                l.boxes[i] = cs::Shifted(l.boxes[i], int(rng() % 300) - 150, int(rng() % 300) - 150);
                ASSERT_TRUE(index.Put(&l.nodes[i], l.boxes[i], int64_t(i) * 16));
            }
        }
        // The array is reused for every query, so the comparison also requires Query to replace
        // the previous contents rather than append to them.
        PodArray<RecordNode*> found;
        for (int q = 0; q < 200; ++q) {
            // The cast to int comes before the subtraction because the generator's values are
            // unsigned and would wrap instead of going negative.
            const int64_t x = int(rng() % 8000) - 4000, y = int(rng() % 8000) - 4000;
            // Two queries in three are single pixels, as in a hit test; the others are rectangles
            // up to 2499 on a side.
            const int64_t w = q % 3 ? 1 : rng() % 2500, h = q % 3 ? 1 : rng() % 2500;
            const cs::Box area{x, y, x + w, y + h};
            ASSERT_TRUE(index.Query(area, found));
            const std::vector<RecordNode*> expected = Walk(l, area, removed);
            ASSERT_EQ(std::vector<RecordNode*>(found.begin(), found.end()), expected) << round << " " << q;
        }
    }
}

TEST(IconIndexTest, RanksDecideTheOrderAndTheTopmost) {
    RecordNode a{}, b{}, c{};
    cs::IconIndex index;
    ASSERT_TRUE(index.Put(&a, {0, 0, 50, 50}, 10));
    ASSERT_TRUE(index.Put(&b, {10, 10, 60, 60}, 20));
    ASSERT_TRUE(index.Put(&c, {20, 20, 70, 70}, 30));
    ASSERT_TRUE(index.SetRank(&a, 40));  // raised
    PodArray<RecordNode*> found;
    // The queried pixel lies in all three boxes. With ranks 20, 30 and 40 the order is b, c, a, so
    // the topmost record comes last.
    ASSERT_TRUE(index.Query({25, 25, 26, 26}, found));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], &b);
    EXPECT_EQ(found[2], &a);
    EXPECT_EQ(index.Count(), 3u);
    index.Remove(&b);
    ASSERT_TRUE(index.Query({0, 0, 1000, 1000}, found));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_FALSE(index.Contains(&b));
}

// Erasing every third key must not cut off the keys stored past it, so each survivor is looked up
// again afterwards. Erased keys, 1, 4, 7 and so on before the factor of 64, must give 0xFFFFFFFF,
// the answer for a missing key.
TEST(IconIndexTest, KeyMapSurvivesEraseChains) {
    cs::KeyMap map;
    for (uint64_t k = 1; k <= 5000; ++k) ASSERT_TRUE(map.Put(k * 64, uint32_t(k)));
    for (uint64_t k = 1; k <= 5000; k += 3) map.Erase(k * 64);
    for (uint64_t k = 1; k <= 5000; ++k) EXPECT_EQ(map.Find(k * 64), (k - 1) % 3 == 0 ? 0xFFFFFFFFu : uint32_t(k)) << k;
}

}  // namespace
