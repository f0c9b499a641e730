// The tree view's units, item rectangles and outline layout, natively: tables per variant, a small
// tree in each variant, collapsed and filtered records, and a tree far deeper than any stack.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "container/container_bits.h"
#include "container/record_store.h"
#include "container/tree_layout.h"

namespace cs = tarn::container;
using cs::TreeVariant;

namespace {

cs::TreeInputs Inputs(TreeVariant v, int32_t textHeight = 16) {
    return {v, 16, 16, 0, 0, textHeight, 8, -1, -1};
}

TEST(TreeUnits, UnitGapIndentAndButtonSize) {
    struct Row {
        int32_t avgCharWidth, lineSpacing, treeIndent, treeIconWidth, treeIconHeight;
        int32_t u, tg, indent, bw, bh;
    } rows[] = {
        {4, -1, -1, 0, 0, 5, 10, 16, 16, 16},   // narrow font: u is 5; -1 gap is 10; indent = icon width
        {8, 0, -1, 0, 0, 8, 8, 16, 16, 16},     // gap 0 + 8
        {8, 3, 20, 0, 0, 8, 11, 20, 16, 16},    // own indent
        {8, -1, 0, 12, 0, 8, 10, 0, 12, 0},     // a button width alone sets the size
        {6, -1, -1, 0, 9, 6, 10, 16, 0, 9},
    };
    for (const Row& r : rows) {
        const cs::TreeUnits u = cs::TreeUnitsOf({TreeVariant::Icon, 16, 16, r.treeIconWidth, r.treeIconHeight, 16,
                                                 r.avgCharWidth, r.lineSpacing, r.treeIndent});
        EXPECT_EQ(u.u, r.u) << r.avgCharWidth;
        EXPECT_EQ(u.tg, r.tg) << r.lineSpacing;
        EXPECT_EQ(u.indent, r.indent) << r.treeIndent;
        EXPECT_EQ(u.bw, r.bw) << r.treeIconWidth;
        EXPECT_EQ(u.bh, r.bh) << r.treeIconHeight;
    }
}

void ExpectBox(const cs::Box& got, const cs::Box& want, const char* what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST(TreeItemRects, PerVariantWithAndWithoutChildren) {
    // Icon 16 x 16, button 12 x 20, u 8, an item at (32, 20) with a 40 x 24 text.
    struct Row {
        TreeVariant variant;
        bool hasChildren, grow;
        cs::Box icon, button, text;
        int64_t top, bottom;
        int32_t height;
    } rows[] = {
        {TreeVariant::Icon, true, false, {32, 20, 48, 36}, {12, 18, 24, 38}, {56, 16, 96, 40}, 16, 40, 24},
        {TreeVariant::Icon, false, false, {32, 20, 48, 36}, {12, 20, 24, 36}, {56, 16, 96, 40}, 16, 40, 24},
        {TreeVariant::Icon, false, true, {28, 16, 52, 40}, {12, 20, 24, 36}, {56, 16, 96, 40}, 16, 40, 24},
        {TreeVariant::Name, true, false, {32, 20, 48, 36}, {0, 0, 0, 0}, {56, 16, 96, 40}, 16, 40, 24},
        // the text tree's button is as high as the text without children
        {TreeVariant::Text, true, false, {0, 0, 0, 0}, {12, 22, 24, 42}, {32, 20, 72, 44}, 20, 44, 24},
        {TreeVariant::Text, false, false, {0, 0, 0, 0}, {12, 20, 24, 44}, {32, 20, 72, 44}, 20, 44, 24},
    };
    for (const Row& r : rows) {
        const cs::TreeUnits u = cs::TreeUnitsOf({r.variant, 16, 16, 12, 20, 16, 8, -1, -1});
        const cs::TreeRects got = cs::TreeItemRectsAt(u, 32, 20, 40, 24, r.hasChildren, r.grow);
        SCOPED_TRACE(static_cast<int>(r.variant) * 10 + r.hasChildren);
        ExpectBox(got.icon, r.icon, "icon");
        ExpectBox(got.button, r.button, "button");
        ExpectBox(got.text, r.text, "text");
        EXPECT_EQ(cs::TreeRectsTop(u, got), r.top);
        EXPECT_EQ(cs::TreeRectsBottom(u, got), r.bottom);
        EXPECT_EQ(cs::TreeItemHeight(u, 24, r.hasChildren), r.height);
    }
    // A tall button raises the item height of a parent, not of a leaf.
    const cs::TreeUnits u = cs::TreeUnitsOf({TreeVariant::Text, 16, 16, 12, 30, 16, 8, -1, -1});
    EXPECT_EQ(cs::TreeItemHeight(u, 24, true), 30);
    EXPECT_EQ(cs::TreeItemHeight(u, 24, false), 24);
}

// A forest built from (parent index, flags) rows in pre-order; -1 is the top level.
struct Forest {
    std::vector<RecordNode> nodes;
    RecordNode* lastTop = nullptr;
    explicit Forest(const std::vector<std::pair<int, uint32_t>>& rows, int32_t tw, int32_t th)
        : nodes(rows.size()) {  // NOLINT: the vector never grows after this
        for (size_t i = 0; i < rows.size(); ++i) {
            RecordNode& n = nodes[i];
            n.flags = rows[i].second;
            n.textBoxWidth = tw;
            n.textBoxHeight = th;
            n.listX = n.listY = -777;
            RecordNode* parent = rows[i].first < 0 ? nullptr : &nodes[rows[i].first];
            n.parent = parent;
            RecordNode* last = parent ? parent->lastChild : lastTop;
            if (last) {
                last->next = &n;
                n.prev = last;
            } else if (parent) {
                parent->firstChild = &n;
            }
            if (parent) parent->lastChild = &n;
            else lastTop = &n;
        }
    }
    RecordNode* first() { return &nodes[0]; }
};

constexpr uint32_t kOpen = cs::kRecordExpanded;
constexpr uint32_t kShut = cs::kRecordCollapsed;

TEST(TreeLayout, SmallTreeInEachVariant) {
    // A (expanded) > B, then C (collapsed) > D: D is not laid out.
    struct Row {
        TreeVariant variant;
        int32_t th;
        int32_t x[3], y[3];
        int32_t width, height;
    } rows[] = {
        {TreeVariant::Icon, 16, {32, 48, 32}, {20, 46, 72}, 120, 96},
        {TreeVariant::Icon, 24, {32, 48, 32}, {24, 58, 92}, 120, 124},  // tall texts centre the icon
        {TreeVariant::Text, 16, {32, 48, 32}, {20, 46, 72}, 96, 96},
        {TreeVariant::Text, 24, {32, 48, 32}, {20, 54, 88}, 96, 120},
        {TreeVariant::Name, 16, {8, 24, 8}, {20, 46, 72}, 96, 96},
    };
    for (const Row& r : rows) {
        Forest f({{-1, kOpen}, {0, kShut}, {-1, kShut}, {2, kShut}}, 40, r.th);
        const cs::TreeUnits u = cs::TreeUnitsOf(Inputs(r.variant, 16));
        const cs::TreeExtent e = cs::LayOutTree(f.first(), u, 20);
        SCOPED_TRACE(static_cast<int>(r.variant) * 100 + r.th);
        const int order[3] = {0, 1, 2};
        for (int i : order) {
            EXPECT_EQ(f.nodes[i].listX, r.x[i]) << i;
            EXPECT_EQ(f.nodes[i].listY, r.y[i]) << i;
        }
        EXPECT_EQ(f.nodes[3].listY, -777) << "a collapsed record's child is not laid out";
        EXPECT_EQ(e.width, r.width);
        EXPECT_EQ(e.height, r.height);
        // Expanding C makes the next layout place D under it.
        f.nodes[2].flags = kOpen;
        cs::LayOutTree(f.first(), u, 20);
        EXPECT_EQ(f.nodes[3].listX, r.x[1]);
        EXPECT_GT(f.nodes[3].listY, f.nodes[2].listY);
    }
}

TEST(TreeLayout, FilteredRecordsTakeTheirSiblingsOrParentsPlace) {
    // A > (B filtered, C, D filtered), E
    Forest f({{-1, kOpen}, {0, cs::kRecordFiltered | kShut}, {0, kShut}, {0, cs::kRecordFiltered | kShut},
              {-1, kShut}},
             40, 16);
    const cs::TreeUnits u = cs::TreeUnitsOf(Inputs(TreeVariant::Icon));
    cs::LayOutTree(f.first(), u, 20);
    EXPECT_EQ(f.nodes[1].listY, f.nodes[0].listY);  // first sibling: the parent's place
    EXPECT_EQ(f.nodes[1].listX, f.nodes[0].listX);
    EXPECT_EQ(f.nodes[2].listY, 46);                // C takes the first child row
    EXPECT_EQ(f.nodes[3].listY, f.nodes[2].listY);  // D: its previous sibling's place
    EXPECT_EQ(f.nodes[4].listY, 72);
}

TEST(TreeLayout, TreeDeeperThanAnyStackLaysOutWithoutOverflow) {
    constexpr int kDepth = 100000;
    std::vector<std::pair<int, uint32_t>> rows;
    for (int i = 0; i < kDepth; ++i) rows.push_back({i - 1, kOpen});
    Forest f(rows, 40, 16);
    cs::TreeInputs in = Inputs(TreeVariant::Icon);
    in.treeIndent = INT_MAX;  // far to the right from the second level on
    const cs::TreeExtent e = cs::LayOutTree(f.first(), cs::TreeUnitsOf(in), 20);
    EXPECT_EQ(f.nodes[0].listX, 32);
    EXPECT_EQ(f.nodes[kDepth - 1].listX, INT32_MAX);
    EXPECT_EQ(f.nodes[kDepth - 1].listY, 20 + int64_t{kDepth - 1} * 26);
    EXPECT_EQ(e.width, INT32_MAX);
    EXPECT_TRUE(cs::InOutline(&f.nodes[kDepth - 1]));
    f.nodes[kDepth / 2].flags = kShut;
    EXPECT_FALSE(cs::InOutline(&f.nodes[kDepth - 1]));
}

TEST(TreeLayout, FirstRowReachingAViewTopIsTheOneALinearWalkFinds) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<int, uint32_t>> rows;
        for (int i = 0; i < 300; ++i) {
            const int parent = i == 0 || random() % 4 == 0 ? -1 : static_cast<int>(random() % i);
            uint32_t flags = random() % 3 ? kOpen : kShut;
            if (random() % 10 == 0) flags |= cs::kRecordFiltered;
            rows.push_back({parent, flags});
        }
        Forest f(rows, 30, 8 + static_cast<int32_t>(random() % 20));
        const cs::TreeUnits u = cs::TreeUnitsOf(Inputs(TreeVariant::Icon));
        const cs::TreeExtent e = cs::LayOutTree(f.first(), u, 20);
        for (int64_t viewTop : {int64_t{0}, int64_t{25}, int64_t{e.height / 3}, int64_t{e.height / 2},
                                int64_t{e.height - 30}, int64_t{e.height + 100}}) {
            RecordNode* want = f.first();
            if (IsFiltered(want)) want = NextShown(want, true);
            while (want && cs::TreeRectsBottom(u, cs::TreeNodeRects(u, want, 0, 0, false)) <= viewTop) {
                RecordNode* next = NextShown(want, true);
                if (!next) break;
                want = next;
            }
            EXPECT_EQ(cs::FirstRowReaching(f.first(), u, 0, viewTop), want) << round << " " << viewTop;
            // The same row with the view scrolled instead.
            EXPECT_EQ(cs::FirstRowReaching(f.first(), u, viewTop, 0), want) << round << " " << viewTop;
        }
    }
}

}  // namespace
