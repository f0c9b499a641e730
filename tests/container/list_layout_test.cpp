// Native tests of the name and text views' layout: row steps, centring on icons, flowing into
// columns, filtered records, column widths and their clamp, extents, the records meeting a band,
// the tests of a changed record and the scroll spans.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "container/list_layout.h"

namespace cs = tarn::container;

namespace {

// Records as the layout reads them: linked top-level nodes with measured text boxes.
struct Records {
    // The links point into this vector, so it is sized once in the constructor and must not grow
    // afterwards. A copied Records would keep links into the original's nodes.
    std::vector<RecordNode> nodes;
    // Each pair is the width and height of one text box. The filtered indices must be below the
    // number of sizes.
    explicit Records(std::vector<std::pair<int32_t, int32_t>> sizes, std::vector<size_t> filtered = {}) {
        nodes.resize(sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            nodes[i].textBoxWidth = sizes[i].first;
            nodes[i].textBoxHeight = sizes[i].second;
            // The ends get null links: of three nodes, node 0 has no prev and node 2 has no next.
            nodes[i].prev = i ? &nodes[i - 1] : nullptr;
            nodes[i].next = i + 1 < sizes.size() ? &nodes[i + 1] : nullptr;
        }
        for (size_t i : filtered) nodes[i].flags |= cs::kRecordFiltered;
    }
    // Both ends are null for an empty set, the same as passing no records to the layout.
    RecordNode* first() { return nodes.empty() ? nullptr : &nodes[0]; }
    RecordNode* last() { return nodes.empty() ? nullptr : &nodes.back(); }
    RecordNode& operator[](size_t i) { return nodes[i]; }
};

// With no title, a gap of 2 and a character width of 6, the first record lands at y = 0 + 1 + 6 =
// 7, and a text 13 high steps by 19. The limit is the y past which a flowed record moves to the
// next column.
cs::ListMetrics TextView(bool flow = false, int32_t limit = 0) {
    return {.nameView = false, .flow = flow, .cx = 0, .cy = 0, .avgCharWidth = 6, .lineSpacing = 2,
            .titleHeight = 0, .flowLimit = limit};
}
// The same metrics with a 16 by 16 icon: rows whose texts are lower than the icon step by 16 + 4 +
// 2 = 22, whatever the text height.
cs::ListMetrics NameView(bool flow = false, int32_t limit = 0) {
    return {.nameView = true, .flow = flow, .cx = 16, .cy = 16, .avgCharWidth = 6, .lineSpacing = 2,
            .titleHeight = 0, .flowLimit = limit};
}

// ---- row steps ----

TEST(ListLayout, RowStepsOfBothViews) {
    // Line spacing counts twice: half of it goes above the first record and all of it into each
    // step. Spacing 6 in the name view gives 3 + 6 = 9 for the first y and 16 + 4 + 6 = 26 for the
    // step.
    struct Case {
        const char* what;
        cs::ListMetrics m;
        int32_t y0;    // first record's y
        int32_t step;  // distance to each next record
    } cases[] = {
        // y0 = title + gap / 2 + avgCharWidth; 13 + 2 + 2 + 2 per text line
        {"text view", TextView(), 0 + 1 + 6, 19},
        // cy + 4 + gap
        {"name view", NameView(), 0 + 1 + 6, 22},
        {"text view below a title", [] { auto m = TextView(); m.titleHeight = 20; return m; }(), 27, 19},
        {"text view, no line spacing", [] { auto m = TextView(); m.lineSpacing = 0; return m; }(), 6, 17},
        {"text view, line spacing below 0 counts as 2", [] { auto m = TextView(); m.lineSpacing = -5; return m; }(), 7, 19},
        {"name view, line spacing 6", [] { auto m = NameView(); m.lineSpacing = 6; return m; }(), 9, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One text is 70 wide, yet all four records must report 70. The column's width is known
        // once its last record has been measured, and is then shared by the whole column.
        Records r({{40, 13}, {70, 13}, {20, 13}, {55, 13}});
        cs::LayoutListRecords(r.first(), c.m);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(r[i].listX, 6) << i;
            EXPECT_EQ(r[i].listY, c.y0 + static_cast<int32_t>(i) * c.step) << i;
            EXPECT_EQ(r[i].columnTextWidth, 70) << i;
        }
    }
}

TEST(ListLayout, NameViewCentresTextsOnIcons) {
    Records r({{40, 13}, {40, 13}});
    cs::ListMetrics m = NameView();
    cs::LayoutListRecords(r.first(), m);
    for (size_t i = 0; i < 2; ++i) {
        // The false asks for the icon's own 16 by 16 box, without the margin that ListExtent takes
        // in.
        cs::ListBox icon = cs::ListIconBox(&r[i], m, false);
        cs::ListBox text = cs::ListTextBox(&r[i], m);
        EXPECT_EQ(text.left, icon.right + 6);
        EXPECT_EQ(text.top - icon.top, 1);              // (16 - 13) / 2 above and below
        // The odd pixel of 16 - 13 = 3 falls below the text: 1 row above it, 2 below.
        EXPECT_EQ(icon.bottom - text.bottom, 2);
        EXPECT_EQ(text.right - text.left, 40);
    }
}

TEST(ListLayout, TallTextsInTheNameView) {
    // texts 40 high (three lines): each record's icon is centred on its text, and the rows step by
    // the text height + gap + 2
    Records r({{30, 40}, {30, 40}, {30, 13}});
    cs::ListMetrics m = NameView();
    int32_t maxHeight = cs::LayoutListRecords(r.first(), m);
    EXPECT_EQ(maxHeight, 40);
    // first: m + 4, then + (42 - 16) / 2
    EXPECT_EQ(r[0].listY, 7 + 4 + 13);
    // second: previous h2 42 >= cy + 8: m + 42 + 2 + 2, then + 13
    EXPECT_EQ(r[1].listY, r[0].listY + 46 + 13);
    // third: h2 15 < cy + 4: c - 4
    EXPECT_EQ(r[2].listY, r[1].listY + 46 - 4);
    cs::ListBox text = cs::ListTextBox(&r[0], m);
    cs::ListBox icon = cs::ListIconBox(&r[0], m, false);
    EXPECT_EQ(icon.top - text.top, (40 - 16) / 2);
}

TEST(ListLayout, ShortTextsAreAtLeastAnIconHighInTheNameView) {
    Records r({{30, 13}});
    // The returned height is that of the tallest record, with the icon's 16 as the least in the
    // name view. Laying out the same records again is fine, as each layout replaces the previous
    // positions.
    EXPECT_EQ(cs::LayoutListRecords(r.first(), NameView()), 16);
    EXPECT_EQ(cs::LayoutListRecords(r.first(), TextView()), 13);
}

// ---- flowing ----

TEST(ListLayout, FlowedTextViewStartsTheNextColumnAtTheWidestTextPlusMargins) {
    // four records fit: bottoms 7 + 15, 26 + 15, 45 + 15, 64 + 15 = 79; the fifth would end at 98
    Records r({{40, 13}, {90, 13}, {30, 13}, {50, 13}, {20, 13}, {25, 13}});
    cs::ListMetrics m = TextView(true, 90);
    cs::LayoutListRecords(r.first(), m);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i].listX, 6) << i;
    // 6 + 90 + 18 = 114. The finished column passes on its widest text, not its last one of 50,
    // plus three character widths.
    EXPECT_EQ(r[4].listX, 6 + 90 + 3 * 6);
    EXPECT_EQ(r[4].listY, 7);
    EXPECT_EQ(r[5].listY, 7 + 19);
    // Widths are kept per column: the first four records share 90, and the last two share 25, the
    // wider of 20 and 25.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i].columnTextWidth, 90) << i;
    EXPECT_EQ(r[4].columnTextWidth, 25);
    EXPECT_EQ(r[5].columnTextWidth, 25);
}

TEST(ListLayout, FlowedNameViewAddsTheIconWidthBetweenColumns) {
    Records r({{40, 13}, {60, 13}, {30, 13}});
    cs::ListMetrics m = NameView(true, 60);  // bottoms 7 + 16 = 23, 29 + 16 = 45, 51 + 16 = 67
    // The bottom at 67 passes the limit of 60, so the third record opens a column at 6 + 16 + 60 +
    // 18 = 100.
    cs::LayoutListRecords(r.first(), m);
    EXPECT_EQ(r[1].listX, 6);
    EXPECT_EQ(r[2].listX, 6 + 16 + 60 + 18);
    EXPECT_EQ(r[2].listY, 7);
}

TEST(ListLayout, ARecordTallerThanTheViewBreaksEvenAsTheFirstOfItsColumn) {
    Records r({{40, 200}, {30, 200}, {20, 13}});
    // A record 200 high at y 7 ends below 100 in any column. The layout therefore has to break
    // once and then place it regardless, since breaking until it fitted would never end.
    cs::ListMetrics m = TextView(true, 100);
    cs::LayoutListRecords(r.first(), m);
    // the first column stays empty: the first record opens the second one
    EXPECT_EQ(r[0].listX, 6 + 0 + 18);
    EXPECT_EQ(r[0].listY, 7);
    // With numbers, 24 + 40 + 18 = 82, and the third record follows at 82 + 30 + 18 = 130.
    EXPECT_EQ(r[1].listX, r[0].listX + 40 + 18);
    EXPECT_EQ(r[1].listY, 7);
    EXPECT_EQ(r[2].listX, r[1].listX + 30 + 18);
    EXPECT_EQ(r[0].columnTextWidth, 40);
}

// ---- filtered records, clamps, overflow ----

TEST(ListLayout, FilteredRecordsTakeNoRoom) {
    struct Case {
        const char* what;
        std::vector<size_t> filtered;
        cs::ListMetrics m;
    } cases[] = {
        {"text view, middle", {1}, TextView()},
        {"text view, first", {0}, TextView()},
        {"name view, first two", {0, 1}, NameView()},
        {"flowed text view, middle", {2}, TextView(true, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second text is by far the widest. Filtering it shows that a hidden record does not
        // count towards the column's width either: the rest of that column is 50 wide.
        Records all({{40, 13}, {300, 13}, {50, 13}, {30, 13}, {20, 13}}, c.filtered);
        cs::LayoutListRecords(all.first(), c.m);
        // the same records without the filtered ones
        std::vector<std::pair<int32_t, int32_t>> shown;
        std::vector<size_t> index;
        // The index list leads from the k-th shown record back to its place in the full set: with
        // record 2 filtered it holds 0, 1, 3, 4.
        for (size_t i = 0; i < all.nodes.size(); ++i)
            if (!(all[i].flags & cs::kRecordFiltered)) shown.push_back({all[i].textBoxWidth, 13}), index.push_back(i);
        Records alone(shown);
        cs::LayoutListRecords(alone.first(), c.m);
        for (size_t k = 0; k < index.size(); ++k) {
            EXPECT_EQ(all[index[k]].listX, alone[k].listX) << k;
            EXPECT_EQ(all[index[k]].listY, alone[k].listY) << k;
            EXPECT_EQ(all[index[k]].columnTextWidth, alone[k].columnTextWidth) << k;
        }
        for (size_t i : c.filtered) EXPECT_EQ(all[i].columnTextWidth, 0) << i;
    }
}

TEST(ListLayout, AFilteredFirstRecordSitsAtTheColumnTop) {
    Records r({{40, 13}, {30, 13}}, {0});
    cs::LayoutListRecords(r.first(), NameView());
    EXPECT_EQ(r[0].listX, 6);
    // A filtered record takes no room but still gets a position. In the name view it lies 4 below
    // the usual first row, at 11.
    EXPECT_EQ(r[0].listY, 7 + 4);
    cs::LayoutListRecords(r.first(), TextView());
    EXPECT_EQ(r[0].listY, 7);
}

TEST(ListLayout, ColumnWidthIsClampedAndRectanglesFollowTheClamp) {
    // 6 * 32767 = 196602 is wider than the clamp, while the second text alone would be far below
    // it.
    Records r({{6 * 32767, 13}, {100, 13}});
    cs::ListMetrics m = TextView();
    cs::LayoutListRecords(r.first(), m);
    EXPECT_EQ(r[0].columnTextWidth, cs::kMaxColumnTextWidth);
    EXPECT_EQ(r[1].columnTextWidth, cs::kMaxColumnTextWidth);
    cs::ListBox text = cs::ListTextBox(&r[1], m);
    // The second text is 100 wide, but its box spans the column, so boxes follow columnTextWidth
    // and not the record's own text.
    EXPECT_EQ(text.right - text.left, cs::kMaxColumnTextWidth);
    EXPECT_EQ(cs::ListHorizontalSpan(r.first(), m, 500).range, cs::kMaxColumnTextWidth + 12 - 500);
    // flowed: the next column starts past the clamped width
    Records f({{6 * 32767, 13}, {100, 13}});
    // The first row ends at 7 + 15 = 22, within 25, and a second would end at 41, so each record
    // gets a column of its own.
    cs::LayoutListRecords(f.first(), TextView(true, 25));
    EXPECT_EQ(f[1].listX, 6 + cs::kMaxColumnTextWidth + 18);
}

TEST(ListLayout, HugeTextsSaturatePositionsInsteadOfOverflowing) {
    // 32767 lines of 16 pixels, many times over: the running y passes 32 bits
    std::vector<std::pair<int32_t, int32_t>> sizes(5000, {10, 32767 * 16});
    // Each step is 524272 + 6 = 524278, so 4999 of them come to about 2.6 billion, above INT32_MAX
    // at 2147483647.
    Records r(sizes);
    cs::ListMetrics m = TextView();
    cs::LayoutListRecords(r.first(), m);
    EXPECT_LT(r[0].listY, r[1].listY);
    // Saturating keeps the positions from ever falling along the list. A wrapped sum would turn
    // negative and break the order that walks along the records depend on.
    EXPECT_EQ(r[4999].listY, INT32_MAX);
    cs::ListSpan span = cs::ListVerticalSpan(r.first(), r.last(), m, 300);
    // The last y is already INT32_MAX, and the record's height of 524272 comes on top, so the span
    // has to be counted in 64 bits.
    EXPECT_GT(span.range, int64_t{INT32_MAX});
    EXPECT_GT(cs::ListScrollUnit(span.range), 1);
    // flowed sideways, every record in a column of its own
    Records wide(std::vector<std::pair<int32_t, int32_t>>(40000, {60000, 13}));
    // Every row would end at 22, past the limit of 10, so each record breaks. At 60000 + 18 a
    // column, 39999 steps reach about 2.4 billion.
    cs::LayoutListRecords(wide.first(), TextView(true, 10));
    EXPECT_EQ(wide[39999].listX, INT32_MAX);
}

TEST(ListLayout, NoRecordsAndOnlyFilteredRecords) {
    // Without records the name view still reports the icon's height, whereas the text view below,
    // with its one record filtered, reports 0.
    EXPECT_EQ(cs::LayoutListRecords(nullptr, NameView()), 16);
    EXPECT_EQ(cs::ListVerticalSpan(nullptr, nullptr, TextView(), 100).range, 0);
    Records r({{40, 13}}, {0});
    EXPECT_EQ(cs::LayoutListRecords(r.first(), TextView()), 0);
    // INT64_MIN lies before any position, so the record would be returned here if filtered ones
    // counted.
    EXPECT_EQ(cs::FirstListRecordPast(r.first(), TextView(), INT64_MIN), nullptr);
    EXPECT_EQ(cs::ListFlowSpan(r.first(), r.last(), TextView(true, 50), 100).range, 0);
}

// ---- extents and bands ----

TEST(ListLayout, ExtentsTakeInTheGrownIcon) {
    Records r({{40, 13}});
    cs::ListMetrics name = NameView();
    cs::LayoutListRecords(r.first(), name);
    // The margin of 4 applies to the icon. On the right the text reaches further, 16 + 6 + 40 = 62
    // past listX against 16 + 4 = 20 for the grown icon, so the text sets that edge.
    cs::ListBox extent = cs::ListExtent(&r[0], name);
    EXPECT_EQ(extent.left, r[0].listX - 4);
    EXPECT_EQ(extent.top, r[0].listY - 4);
    EXPECT_EQ(extent.bottom, r[0].listY + 16 + 4);
    EXPECT_EQ(extent.right, r[0].listX + 16 + 6 + 40);
    cs::ListMetrics text = TextView();
    cs::LayoutListRecords(r.first(), text);
    EXPECT_EQ(cs::ListExtent(&r[0], text).left, r[0].listX);
    EXPECT_EQ(cs::ListExtent(&r[0], text).bottom, r[0].listY + 13);
}

TEST(ListLayout, TopRecordForwardsAndBack) {
    std::vector<std::pair<int32_t, int32_t>> sizes(50, {30, 13});
    // Record 30 is filtered, so the rows after it move up by one: record 31 sits at 7 + 19 * 30.
    Records r(sizes, {30});
    cs::ListMetrics m = TextView();
    cs::LayoutListRecords(r.first(), m);
    // record i spans [7 + 19i, 20 + 19i)
    EXPECT_EQ(cs::ListTopRecord(r.first(), m, 0, true), &r[0]);
    // For record 10 this is y 209, its last row of pixels. One further, at 210, the record is over
    // and the next one becomes the top.
    EXPECT_EQ(cs::ListTopRecord(r.first(), m, 19 * 10 + 7 + 12, true), &r[10]);
    EXPECT_EQ(cs::ListTopRecord(r.first(), m, 19 * 10 + 7 + 13, true), &r[11]);
    // backwards from a later cache; the filtered record is passed over
    EXPECT_EQ(cs::ListTopRecord(&r[40], m, 19 * 4 + 7 + 12, false), &r[4]);
    EXPECT_EQ(cs::ListTopRecord(&r[40], m, 19 * 3 + 7 + 13, false), &r[4]);
    // A position above all records stops at the first one instead of running off the start of the
    // list.
    EXPECT_EQ(cs::ListTopRecord(&r[40], m, -100, false), &r[0]);
    // Record 29 ends at 551 + 7 + 13 = 571, and the next shown record is 31, not 30.
    EXPECT_EQ(cs::ListTopRecord(&r[40], m, 19 * 29 + 7 + 13, false), &r[31]);
    // a cache that no longer reaches in moves forwards
    EXPECT_EQ(cs::ListTopRecord(&r[5], m, 19 * 8 + 7 + 12, false), &r[8]);
    // 1 << 20 is 1048576, far below the last record, so there is no top record and the result is
    // null.
    EXPECT_EQ(cs::ListTopRecord(&r[5], m, 1 << 20, true), nullptr);
}

TEST(ListLayout, BandsAlongTheScrollingDirection) {
    Records r({{30, 13}, {30, 13}, {30, 13}});
    cs::ListMetrics m = TextView();
    cs::LayoutListRecords(r.first(), m);  // [7, 20), [26, 39), [45, 58)
    // Bands leave out their high end, as the records' spans do: 20 to 26 is exactly the gap
    // between the first two records, and 57 is the last row of the third.
    struct Case {
        int64_t low, high;
        bool meets[3];
    } cases[] = {
        {0, 7, {false, false, false}}, {0, 8, {true, false, false}},   {20, 26, {false, false, false}},
        {19, 27, {true, true, false}}, {0, 1000, {true, true, true}},  {57, 58, {false, false, true}},
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cs::ListMeetsBand(&r[i], m, c.low, c.high), c.meets[i]) << c.low << " " << i;
    // A record starting exactly at the position counts as past it: the second one starts at 26.
    EXPECT_TRUE(cs::ListStartsPast(&r[1], m, 26));
    EXPECT_FALSE(cs::ListStartsPast(&r[1], m, 27));

    cs::ListMetrics flow = TextView(true, 30);  // one record per column: x 6, 54, 102
    cs::LayoutListRecords(r.first(), flow);
    EXPECT_EQ(r[1].listX, 6 + 30 + 18);
    // Flowed views scroll sideways, so the band is now measured along x, where the second record
    // takes [54, 84).
    EXPECT_TRUE(cs::ListMeetsBand(&r[1], flow, 83, 84));
    EXPECT_FALSE(cs::ListMeetsBand(&r[1], flow, 84, 200));
    EXPECT_FALSE(cs::ListMeetsBand(&r[1], flow, 0, 54));
    EXPECT_TRUE(cs::ListStartsPast(&r[2], flow, 102));
}

// ---- a changed record ----

TEST(ListLayout, SizeChangeRules) {
    // one column of widths 40, 90, 60 (90 strictly the widest); a second table for flowed columns
    struct Case {
        const char* what;
        size_t record;
        int32_t width, height;
        bool flow;
        // When this is true, every position has to be worked out again and no new width is given.
        bool relayout;
        // 0 leaves the column as it is. Record 1 shrinking from 90 to 50 gives 60, the widest of
        // 40, 50 and 60.
        int64_t newColumnWidth;
    } cases[] = {
        {"height changed", 0, 40, 26, false, true, 0},
        {"height changed, flowed", 0, 40, 26, true, true, 0},
        {"wider than the column", 0, 120, 13, false, false, 120},
        {"wider than the column, flowed", 0, 120, 13, true, true, 0},
        {"strictly the widest, narrower", 1, 50, 13, false, false, 60},
        {"strictly the widest, still widest", 1, 70, 13, false, false, 70},
        {"strictly the widest, flowed", 1, 50, 13, true, true, 0},
        {"narrower", 2, 30, 13, false, false, 0},
        {"narrower, flowed", 2, 30, 13, true, false, 0},
        {"same width", 2, 60, 13, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records r({{40, 13}, {90, 13}, {60, 13}});
        // The limit of 1000 keeps all three records in one column, so the flowed cases differ from
        // the others by the flag alone.
        cs::ListMetrics m = TextView(c.flow, 1000);
        cs::LayoutListRecords(r.first(), m);
        // The record still holds its old size and the new one is passed beside it, because the
        // answer depends on comparing the two.
        cs::ListSizeChange change = cs::TestListSizeChange(r.first(), &r[c.record], c.width, c.height, m);
        EXPECT_EQ(change.relayout, c.relayout);
        EXPECT_EQ(change.newColumnWidth, c.newColumnWidth);
    }
}

TEST(ListLayout, ARecordAloneInItsColumnFixesItsWidth) {
    Records r({{40, 13}, {90, 13}, {60, 13}});
    cs::ListMetrics flow = TextView(true, 25);  // one record per column
    cs::LayoutListRecords(r.first(), flow);
    // 20 is far below the 90 of the middle column, but this record is the widest of its own
    // column, which is what counts.
    EXPECT_TRUE(cs::TestListSizeChange(r.first(), &r[2], 20, 13, flow).relayout);
    Records one({{40, 13}});
    cs::ListMetrics m = TextView();
    cs::LayoutListRecords(one.first(), m);
    // With no other record to hold the width, the column shrinks to the new text.
    EXPECT_EQ(cs::TestListSizeChange(one.first(), &one[0], 20, 13, m).newColumnWidth, 20);
    // in the name view a height change within the icon's height needs no relayout
    cs::ListMetrics name = NameView();
    cs::LayoutListRecords(one.first(), name);
    // A text 20 high is taller than the 16 of the icon and still fits the row it has, while 30
    // does not.
    EXPECT_FALSE(cs::TestListSizeChange(one.first(), &one[0], 40, 20, name).relayout);
    EXPECT_TRUE(cs::TestListSizeChange(one.first(), &one[0], 40, 30, name).relayout);
}

// ---- scroll spans ----

TEST(ListLayout, ScrollSpans) {
    Records r({{40, 13}, {90, 13}, {60, 13}});
    cs::ListMetrics text = TextView();
    cs::LayoutListRecords(r.first(), text);
    // from 7 to 45 + 13 + 6
    EXPECT_EQ(cs::ListVerticalSpan(r.first(), r.last(), text, 30).range, 64 - 7 - 30);
    EXPECT_EQ(cs::ListVerticalSpan(r.first(), r.last(), text, 100).range, 0);
    // A margin of 6 on each side is added to the column: 102 - 60 = 42, and a view of exactly 102
    // needs no scrolling.
    EXPECT_EQ(cs::ListHorizontalSpan(r.first(), text, 60).range, 90 + 12 - 60);
    EXPECT_EQ(cs::ListHorizontalSpan(r.first(), text, 102).range, 0);
    cs::ListMetrics name = NameView();
    cs::LayoutListRecords(r.first(), name);
    EXPECT_EQ(cs::ListHorizontalSpan(r.first(), name, 60).range, 90 + 16 + 18 - 60);

    cs::ListMetrics flow = TextView(true, 25);  // columns at 6, 64, 172
    cs::LayoutListRecords(r.first(), flow);
    EXPECT_EQ(r[2].listX, 6 + 40 + 18 + 90 + 18);
    // The last column's right edge and its margin, less the first record's x and the view, leave
    // 132.
    EXPECT_EQ(cs::ListFlowSpan(r.first(), r.last(), flow, 100).range, 172 + 60 + 6 - 6 - 100);
    // The 12 is two character widths of margin, so a text 13 high needs a view of 25 and scrolls
    // by 5 in one of 20.
    EXPECT_EQ(cs::ListFlowVerticalSpan(flow, 13, 20).range, 12 + 13 - 20);
    EXPECT_EQ(cs::ListFlowVerticalSpan(flow, 13, 25).range, 0);
}

TEST(ListLayout, ScrollUnitsAndLines) {
    // The unit is the range divided by 32000, rounded up and at least 1, which keeps the range in
    // units at 32000 or below: 64001 needs units of 3.
    EXPECT_EQ(cs::ListScrollUnit(0), 1);
    EXPECT_EQ(cs::ListScrollUnit(32000), 1);
    EXPECT_EQ(cs::ListScrollUnit(32001), 2);
    EXPECT_EQ(cs::ListScrollUnit(64001), 3);
    // This comes to 34359739, which still fits the 32-bit result.
    EXPECT_EQ(cs::ListScrollUnit(int64_t{1} << 40), static_cast<int32_t>(((int64_t{1} << 40) + 31999) / 32000));
    EXPECT_EQ(cs::ListLineUnits(13, 1), 13);
    EXPECT_EQ(cs::ListLineUnits(13, 40), 1);  // a line is at least one unit
    EXPECT_EQ(cs::ListLineUnits(0, 1), 1);
}

// ---- continuing a layout after appended records ----

TEST(ListLayout, ContinuingAfterAppendsEqualsAFullLayout) {
    struct Variant {
        const char* what;
        cs::ListMetrics m;
    } variants[] = {
        {"text view", TextView()},
        {"name view", NameView()},
        {"flowed text view", TextView(true, 120)},
        {"flowed name view", NameView(true, 120)},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        // The seed starts afresh for each view, so all four see the same record sets and cuts, and
        // a failing round can be repeated.
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            // The high half is used because the low bits of such a generator repeat after few
            // draws. The result is below n, and n must not be 0.
            return (seed >> 16) % n;
        };
        for (int round = 0; round < 20; ++round) {
            std::vector<std::pair<int32_t, int32_t>> sizes;
            std::vector<size_t> filtered;
            const size_t count = 1 + next(60);
            for (size_t i = 0; i < count; ++i) {
                // The braces fix the order of the two draws, so every compiler builds the same
                // records.
                sizes.push_back({static_cast<int32_t>(next(200)), static_cast<int32_t>(13 * (1 + next(3)))});
                if (next(5) == 0) filtered.push_back(i);
            }
            Records full(sizes, filtered), grown(sizes, filtered);
            const int32_t expectedMax = cs::LayoutListRecords(full.first(), v.m);
            // lay out a prefix, then append the rest in runs of random length
            size_t laid = 1 + next(static_cast<uint32_t>(count));
            // Cutting the next link hides the rest from the first layout. The prev links stay as
            // they were, so each appended record already knows its predecessor.
            grown[laid - 1].next = nullptr;
            int32_t max = cs::LayoutListRecords(grown.first(), v.m);
            while (laid < count) {
                const size_t add = 1 + next(static_cast<uint32_t>(count - laid));
                grown[laid - 1].next = &grown[laid];
                // The chain ends after this run, otherwise the continued layout would take in all
                // remaining records at once.
                if (laid + add < count) grown[laid + add - 1].next = nullptr;
                // The maximum so far is handed in, as the tallest record may be one laid out
                // earlier.
                max = cs::ContinueListLayout(grown.first(), &grown[laid], v.m, max);
                laid += add;
            }
            EXPECT_EQ(max, expectedMax) << round;
            // All records are compared, not just the appended ones, because a wide newcomer must
            // also widen the earlier records of its column.
            for (size_t i = 0; i < count; ++i) {
                EXPECT_EQ(grown[i].listX, full[i].listX) << round << " " << i;
                EXPECT_EQ(grown[i].listY, full[i].listY) << round << " " << i;
                EXPECT_EQ(grown[i].columnTextWidth, full[i].columnTextWidth) << round << " " << i;
            }
        }
    }
}

}  // namespace
