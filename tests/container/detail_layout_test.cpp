// Native tests of the detail view's geometry: units, column positions in a half, row stacking,
// the cell, content, row, title and hit rectangles, the placement of the child windows and the
// scroll steps. Columns and records are real blocks of the stores.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "container/detail_layout.h"

namespace cs = tarn::container;

namespace {

// Every character 6 pixels wide, each line 16 high.
struct FixedMeasurer final : cs::LineMeasurer {
    int32_t LineWidth(const char*, size_t length) override { return static_cast<int32_t>(length) * 6; }
};

constexpr cs::FontMetrics kFont{8, 16, 16};

// A chain of visible columns with the given widths (not in any container).
struct Columns {
    explicit Columns(std::vector<uint32_t> widths) {
        first = AllocColumns(static_cast<uint32_t>(widths.size()));
        ColumnInsertBlock info{kColumnInsertBlockSize, kColumnEnd, 0, static_cast<uint16_t>(widths.size()), 0};
        int i = 0;
        for (ColumnDescriptor* c = first; c; c = c->nextColumn, ++i) {
            c->width = widths[i];
            c->dataFlags = kColumnString;
            c->dataOffset = offsetof(RecordHeader, name);
            all.push_back(c);
        }
        EXPECT_EQ(InsertColumns(store, first, &info, false, ColumnIconHooks{}), widths.size());
    }
    ~Columns() { DestroyColumns(store, ColumnIconHooks{}); }
    cs::HalfColumns Whole() const { return cs::HalfColumns{store.firstVisibleColumn, nullptr}; }
    ColumnStore store{};
    ColumnDescriptor* first = nullptr;
    std::vector<ColumnDescriptor*> all;
};

TEST(DetailUnits, GapsFollowTheCharacterWidth) {
    struct Case {
        int32_t a, spacing;
        cs::DetailUnits expected;
    } cases[] = {
        {8, 2, {8, 2, 2, 24}},
        {7, 2, {7, 2, 2, 22}},   // odd a: one more
        {8, 3, {8, 3, 4, 24}},   // gV rounded up to even
        {8, -5, {8, 2, 2, 24}},  // negative spacing counts as 2
    };
    for (const Case& c : cases) {
        const cs::DetailUnits u = cs::DetailUnitsOf(c.a, c.spacing);
        EXPECT_EQ(u.a, c.expected.a);
        EXPECT_EQ(u.g, c.expected.g);
        EXPECT_EQ(u.gV, c.expected.gV) << c.spacing;
        EXPECT_EQ(u.gH, c.expected.gH) << c.a;
    }
}

TEST(DetailColumns, PositionsInAHalf) {
    Columns cols({50, 70, 30});
    const cs::HalfColumns whole = cols.Whole();
    // a = 8, widths 50 and 70: 8..58 and 82..152; the separator of the first at 70.
    EXPECT_EQ(cs::ColumnLeft(whole, cols.all[0], 8), 8);
    EXPECT_EQ(cs::ColumnRight(whole, cols.all[0], 8), 58);
    EXPECT_EQ(cs::ColumnLeft(whole, cols.all[1], 8), 82);
    EXPECT_EQ(cs::ColumnRight(whole, cols.all[1], 8), 152);
    EXPECT_EQ(cs::ColumnRight(whole, cols.all[0], 8) + (3 * 8) / 2, 70);
    EXPECT_EQ(cs::HalfWidth(whole, 8), 152 + 24 + 30);
    // A half that ends at the second column, and one that starts at the third.
    const cs::HalfColumns left{cols.all[0], cols.all[1]};
    const cs::HalfColumns right{cols.all[2], nullptr};
    EXPECT_EQ(cs::HalfWidth(left, 8), 152);
    EXPECT_EQ(cs::ColumnLeft(right, cols.all[2], 8), 8);
    EXPECT_EQ(cs::ColumnLeft(left, cols.all[2], 8), 0);  // not in the half
    EXPECT_FALSE(cs::InHalf(left, cols.all[2]));
}

TEST(DetailColumns, WideColumnsSaturate) {
    std::vector<uint32_t> widths(40000, 0xFFFF);
    Columns cols(widths);
    const int32_t a = 0xFFFF;
    EXPECT_EQ(cs::HalfWidth(cols.Whole(), a), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(cs::ColumnLeft(cols.Whole(), cols.all.back(), a), std::numeric_limits<int32_t>::max());
}

// ---- rows ----

struct Records {
    explicit Records(const std::vector<const char*>& names) {
        headers.reserve(names.size());
        nodes.reserve(names.size());
        for (const char* name : names) {
            RecordNode node{};
            node.record = &headers.emplace_back();
            node.record->cb = kFullHeaderSize;
            node.record->name = const_cast<char*>(name);
            node.blockBytes = kFullHeaderSize;
            node.fullHeader = 1;
            nodes.push_back(node);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].prev = i ? &nodes[i - 1] : nullptr;
            nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
        store.firstNode = &nodes.front();
        store.lastNode = &nodes.back();
    }
    std::vector<RecordHeader> headers;
    std::vector<RecordNode> nodes;
    RecordStore store{};
    Records(const Records&) = delete;
};

cs::DetailMeasureInput Input(FixedMeasurer& m, int32_t g = 2) {
    static cs::NationalSettings intl{};
    return cs::DetailMeasureInput{&intl, kFont, &m, cs::IconDimensions{32, 32}, g};
}

TEST(DetailRows, StackedWithoutOverlapWhenFirstCellsDiffer) {
    // The first column shows the name (1 to 3 lines), the second a handle (32 high).
    Records rows({"a", "b\nb\nb", "c", "d\nd"});
    Columns cols({0, 40});
    cols.all[1]->dataFlags = kColumnHandle;
    cols.all[1]->dataOffset = 0;
    FixedMeasurer m;
    cs::LayoutDetailRows(rows.store, cols.store, Input(m, 3));
    int32_t previousBottom = std::numeric_limits<int32_t>::min();
    for (const RecordNode& n : rows.nodes) {
        EXPECT_EQ(n.rowHeight, std::max(32, n.textBoxHeight));
        EXPECT_EQ(cs::RowBottom(&n) - cs::RowTop(&n), n.rowHeight) << *n.record->name;
        if (previousBottom != std::numeric_limits<int32_t>::min()) {
            EXPECT_EQ(cs::RowTop(&n), previousBottom + 3) << *n.record->name;
        }
        previousBottom = cs::RowBottom(&n);
    }
    EXPECT_EQ(rows.nodes[1].textBoxHeight, 48);
    EXPECT_EQ(rows.nodes[1].rowHeight, 48);
}

TEST(DetailRows, FilteredRowsTakeNoRoom) {
    Records rows({"a", "b", "c"});
    rows.nodes[1].flags = kRecordFiltered;
    Columns cols({40});
    FixedMeasurer m;
    cs::LayoutDetailRows(rows.store, cols.store, Input(m));
    EXPECT_EQ(rows.nodes[1].rowHeight, 0);
    EXPECT_EQ(cs::RowTop(&rows.nodes[2]), cs::RowBottom(&rows.nodes[0]) + 2);
}

TEST(DetailRows, AutomaticWidthTakesTheWidestOfTitleAndCells) {
    Records rows({"ab", "abcd"});
    Columns cols({0, 0});
    cols.all[0]->titleData = "a much wider title";
    cols.all[1]->titleData = "t";
    FixedMeasurer m;
    cs::LayoutDetailRows(rows.store, cols.store, Input(m));
    EXPECT_EQ(MeasuredWidth(cols.all[0]), 18 * 6);
    EXPECT_EQ(MeasuredWidth(cols.all[1]), 4 * 6);
    EXPECT_EQ(EffectiveColumnWidth(cols.all[0]), 18 * 6);
}

// ---- rectangles ----

TEST(DetailRects, CellContentForEveryAlignment) {
    // Column 100..160 (W 60), row 10..40 with rowY 17 and a first cell 20 x 16; content 24 x 8.
    const cs::CellPlace other{100, 160, 30, 5, 10, 40, 17, 20, 16, false};
    cs::CellPlace first = other;
    first.firstColumn = true;
    struct Case {
        const cs::CellPlace& place;
        uint32_t flags;
        cs::PixelRect expected;
    } cases[] = {
        {other, 0, {70, 17 - 5 + 4, 94, 17 - 5 + 4 + 8}},                     // centred on the first cell
        {other, kColumnTop, {70, 5, 94, 13}},                                 // row top - scrollY
        {other, kColumnBottom, {70, 27, 94, 35}},                             // row bottom - scrollY
        {other, kColumnCenter, {88, 16, 112, 24}},                            // L + (W - w) / 2
        {other, kColumnRight, {106, 16, 130, 24}},                            // R - w
        {first, 0, {70, 12, 90, 28}},                                         // the first cell's size
        {first, kColumnRight, {106, 12, 130, 28}},
    };
    for (const Case& c : cases) EXPECT_EQ(cs::CellContentRect(c.place, c.flags, 24, 8), c.expected) << c.flags;
    // Content wider than the column is cut at its right.
    EXPECT_EQ(cs::CellContentRect(other, 0, 100, 8).right, 130);
    EXPECT_EQ(cs::CellContentRect(other, kColumnRight, 100, 8).left, 70);
}

TEST(DetailRects, CellRowTitleAndHit) {
    const cs::DetailUnits u = cs::DetailUnitsOf(7, 3);  // gH 22, gV 4
    const cs::CellPlace place{100, 160, 30, 5, 10, 40, 17, 20, 16, false};
    EXPECT_EQ(cs::CellRect(place, u, 0), (cs::PixelRect{59, 3, 141, 37}));
    EXPECT_EQ(cs::CellRect(place, u, 300).right, 300);  // the half's last column
    RecordNode node{};
    node.listY = 17;
    node.rowHeight = 30;
    node.textBoxHeight = 16;  // d 14: top 10, bottom 40
    EXPECT_EQ(cs::RowRect(&node, u, 5, 250), (cs::PixelRect{0, 3, 250, 37}));
    // Titles in a window 40 high with a = 8: band 16..32; the first title 20 high at 10.
    const cs::TitleBand band{16, 30, 20, 10};
    EXPECT_EQ(cs::TitleContentRect(band, 8, 100, 160, 0, 30, 20, true, 40), (cs::PixelRect{100, 10, 130, 30}));
    EXPECT_EQ(cs::TitleContentRect(band, 8, 100, 160, 0, 30, 10, false, 40), (cs::PixelRect{100, 15, 130, 25}));
    EXPECT_EQ(cs::TitleContentRect(band, 8, 100, 160, kColumnBottom, 30, 10, false, 40).bottom, 32);
    EXPECT_EQ(cs::TitleContentRect(band, 8, 100, 160, kColumnTop | kColumnRight, 30, 10, false, 40),
              (cs::PixelRect{130, 16, 160, 26}));
    EXPECT_EQ(cs::ColumnHitRect(8, 100, 160, 30, 40, 100), (cs::PixelRect{58, 0, 142, 140}));
}

// ---- placement ----

TEST(DetailPlacement, NoWindowEverGetsANegativeSize) {
    struct Case {
        int32_t width, height, title, band, splitX;
        bool split;
    } cases[] = {
        {300, 200, 0, 30, -1, false}, {300, 200, 20, 30, 120, true}, {300, 200, 0, -1, 120, true},
        {300, 200, 0, 30, 5000, true}, {300, 200, 0, 30, 295, true}, {10, 10, 20, 30, 5, true},
        {0, 0, 0, 30, 0, true},       {300, 200, 0, 30, 0, true},    {20, 200, 0, 30, 10, true},
    };
    for (const Case& c : cases) {
        const cs::DetailPlacement p = cs::PlaceDetailWindows(
            cs::PlacementInput{c.width, c.height, c.title, c.band, c.split, c.splitX, 4, 16, 16});
        for (const cs::WindowBox& b : {p.leftTitles, p.rightTitles, p.leftRows, p.rightRows, p.leftBar, p.rightBar, p.vBar, p.edge}) {
            EXPECT_GE(b.cx, 0) << c.width << " " << c.splitX;
            EXPECT_GE(b.cy, 0) << c.width << " " << c.splitX;
            EXPECT_LE(b.x + b.cx, std::max(c.width, 0));
            EXPECT_LE(b.y + b.cy, std::max(c.height, 0));
        }
    }
}

TEST(DetailPlacement, SplitAndUnsplitBoxes) {
    // Not split, titles 30 high under a title of 20.
    cs::DetailPlacement p = cs::PlaceDetailWindows(cs::PlacementInput{300, 200, 20, 30, false, -1, 4, 16, 16});
    EXPECT_EQ(p.leftTitles, (cs::WindowBox{0, 20, 300, 30}));
    EXPECT_EQ(p.rightTitles, (cs::WindowBox{0, 0, 0, 0}));
    EXPECT_EQ(p.leftRows, (cs::WindowBox{0, 50, 284, 134}));
    EXPECT_EQ(p.leftBar, (cs::WindowBox{0, 184, 284, 16}));
    EXPECT_EQ(p.rightRows, (cs::WindowBox{0, 0, 0, 0}));
    EXPECT_EQ(p.vBar, (cs::WindowBox{284, 50, 16, 134}));
    EXPECT_EQ(p.edge, (cs::WindowBox{284, 184, 16, 16}));
    // Split at 120 with the frame 4 wide.
    p = cs::PlaceDetailWindows(cs::PlacementInput{300, 200, 0, 30, true, 120, 4, 16, 16});
    EXPECT_EQ(p.leftTitles, (cs::WindowBox{0, 0, 120, 30}));
    EXPECT_EQ(p.rightTitles, (cs::WindowBox{124, 0, 176, 30}));
    EXPECT_EQ(p.leftRows, (cs::WindowBox{0, 30, 120, 154}));
    EXPECT_EQ(p.rightRows, (cs::WindowBox{124, 30, 160, 154}));
    EXPECT_EQ(p.rightBar, (cs::WindowBox{124, 184, 160, 16}));
    // Titles off: no title boxes.
    p = cs::PlaceDetailWindows(cs::PlacementInput{300, 200, 0, -1, true, 120, 4, 16, 16});
    EXPECT_EQ(p.leftTitles, (cs::WindowBox{0, 0, 0, 0}));
    EXPECT_EQ(p.leftRows.y, 0);
    // The split bar beyond the width: the left half takes the room, the right none.
    p = cs::PlaceDetailWindows(cs::PlacementInput{300, 200, 0, 30, true, 5000, 4, 16, 16});
    EXPECT_EQ(p.leftRows.cx, 284);
    EXPECT_EQ(p.rightRows.cx, 0);
}

// ---- scrolling ----

TEST(DetailScroll, UnitsAndSteps) {
    EXPECT_EQ(cs::ScrollUnitFor(0), 1);
    EXPECT_EQ(cs::ScrollUnitFor(32000), 1);
    EXPECT_EQ(cs::ScrollUnitFor(32001), 2);
    // A million rows of 18 pixels: a line of 32 pixels is still one unit.
    const int32_t unit = cs::ScrollUnitFor(18000000);
    EXPECT_EQ(unit, 563);
    EXPECT_EQ(cs::StepUnits(32, unit), 1);
    EXPECT_EQ(cs::StepUnits(0, 0), 1);
    EXPECT_EQ(cs::StepUnits(2000, 500), 4);
}

TEST(DetailScroll, DeltasStayInTheRange) {
    enum : uint32_t { kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kTrack };
    struct Case {
        uint32_t code;
        int32_t thumb, position, maximum;
        int32_t expected;
    } cases[] = {
        {kLineDown, 0, 0, 10, 1},  {kLineUp, 0, 0, 10, 0},     {kPageDown, 0, 8, 10, 2},
        {kPageDown, 0, 10, 10, 0}, {kPageUp, 0, 3, 10, -3},    {kThumb, 7, 2, 10, 5},
        {kThumb, 70, 2, 10, 8},    {kTrack, 7, 2, 10, 0},      {99, 0, 2, 10, 0},
        {kLineDown, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cs::ScrollDelta(c.code, c.thumb, c.position, c.maximum, 1, 5), c.expected) << c.code;
}

}  // namespace
