// The notebook's layout arithmetic: tab sides, tab areas, book, page, status line, binding, page
// buttons, fit counts, tab places, row rectangles and scroll-button places.
#include <gtest/gtest.h>

#include <ostream>

#include "notebook/notebook_geometry.h"
#include "notebook/notebook_style.h"

namespace tarn::notebook {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << "," << p.y << ")"; }

namespace {

Metrics Plain(int scale = 1) {
    Metrics m;
    m.scale = scale;
    m.scrollTabSize = static_cast<std::int16_t>(16 * scale);
    m.statusTextHeight = 20;
    m.buttonWidth = 17;
    m.buttonHeight = 17;
    return m;
}

constexpr Rect kClient{0, 0, 300, 200};

TEST(NotebookGeometry, TabSidesFollowTheCornerAndTheMajorEdge) {
    struct Case {
        std::uint32_t windowStyle;
        int major, minor;
    };
    const Case cases[] = {
        {0x00, kSideRight, kSideBottom}, {0x80, kSideBottom, kSideRight}, {0x02, kSideBottom, kSideLeft},
        {0x22, kSideLeft, kSideBottom},  {0x04, kSideTop, kSideRight},    {0x14, kSideRight, kSideTop},
        {0x08, kSideLeft, kSideTop},     {0x48, kSideTop, kSideLeft},
    };
    for (const Case& c : cases) {
        const std::uint32_t style = NormalizeStyle(c.windowStyle);
        EXPECT_EQ(TabSide(style, kMajorKind), c.major) << std::hex << c.windowStyle;
        EXPECT_EQ(TabSide(style, kMinorKind), c.minor) << std::hex << c.windowStyle;
        EXPECT_EQ(TabSide(style, 0), kNoSide);
    }
}

TEST(NotebookGeometry, BookBackPagesPageStatusAndBinding) {
    const std::uint32_t solid = NormalizeStyle(0);
    const Geometry g = LayOutBook(kClient, solid, Plain());
    EXPECT_EQ(g.sideAreaWidth, 35);
    EXPECT_EQ(g.edgeAreaHeight, 35);
    EXPECT_EQ(g.book, (Rect{1, 1, 264, 164}));
    EXPECT_EQ(g.backPages, (Rect{1, 1, 282, 182}));
    // The solid binding (20 px) lies inside the book on the left; the page leaves it and a 2-pixel
    // margin, the status line (20 px) at the bottom beside the two page buttons.
    EXPECT_EQ(g.page, (Rect{23, 3, 262, 142}));
    EXPECT_EQ(g.status, (Rect{23, 143, 228, 163}));
    EXPECT_EQ(g.binding, (Rect{1, 1, 21, 164}));
    EXPECT_EQ(g.prevButton, (Point{230, 146}));
    EXPECT_EQ(g.nextButton, (Point{246, 146}));  // overlapping the previous one's last column

    const Geometry spiral = LayOutBook(kClient, NormalizeStyle(kSpiralBinding), Plain());
    EXPECT_EQ(spiral.book.left, 9);
    EXPECT_EQ(spiral.binding, (Rect{1, 1, 17, 164}));  // straddles the book edge
    EXPECT_EQ(spiral.page.left, 9 + 8 + 2);

    // Top-left corner with the major tabs on top: binding at the bottom, status line at the top.
    const Geometry tl = LayOutBook(kClient, NormalizeStyle(0x48), Plain());
    EXPECT_EQ(tl.book, (Rect{36, 36, 299, 199}));
    EXPECT_EQ(tl.page, (Rect{38, 58, 297, 177}));
    EXPECT_EQ(tl.status, (Rect{72, 37, 297, 57}));
    EXPECT_EQ(tl.binding, (Rect{36, 179, 299, 199}));
    EXPECT_EQ(tl.prevButton, (Point{38, 38}));
    EXPECT_EQ(tl.backPages, (Rect{18, 18, 299, 199}));
}

TEST(NotebookGeometry, TabAreasTakeTheLargerOfTabAndScrollButton) {
    Metrics m = Plain(2);
    m.majorWidth = 80;
    m.majorHeight = 24;
    m.minorWidth = 60;
    m.minorHeight = 10;
    Geometry g;
    TabAreas(NormalizeStyle(0), m, g);  // major tabs right
    EXPECT_EQ(g.sideAreaWidth, 80 + 37);
    EXPECT_EQ(g.edgeAreaHeight, 32 + 37);
    TabAreas(NormalizeStyle(0x80), m, g);  // major tabs bottom
    EXPECT_EQ(g.sideAreaWidth, 60 + 37);
    EXPECT_EQ(g.edgeAreaHeight, 32 + 37);
    m.majorWidth = 32767;  // a 16-bit size clamps instead of wrapping
    TabAreas(NormalizeStyle(0), m, g);
    EXPECT_EQ(g.sideAreaWidth, 32767);
}

TEST(NotebookGeometry, TabsThatFit) {
    struct Case {
        int low, high, size, reserve, scale;
        int fit;
    };
    const Case cases[] = {
        {0, 19, 0, 0, 1, 0},    {0, 20, 0, 0, 1, 0},     {0, 21, 0, 0, 1, 1},  {0, 100, 10, 0, 1, 6},
        {0, 100, 10, 16, 1, 5}, {0, 100, 10, 81, 1, 0},  {0, 100, 10, 0, 2, 4}, {50, 10, 10, 0, 1, 0},
        {0, 2000000, 0, 0, 1, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabsThatFit(c.low, c.high, c.size, c.reserve, c.scale), c.fit)
            << c.low << ".." << c.high << " size " << c.size << " reserve " << c.reserve;
}

TEST(NotebookGeometry, ComputePageRectBothWays) {
    Metrics m = Plain();
    m.majorWidth = 40;
    m.majorHeight = 20;
    for (std::uint32_t windowStyle : {0x0000u, 0x0480u, 0x0022u, 0x0414u, 0x0048u}) {
        const std::uint32_t style = NormalizeStyle(windowStyle);
        Rect r = kClient;
        ASSERT_TRUE(ComputePageRect(r, true, style, m));
        EXPECT_EQ(r, LayOutBook(kClient, style, m).page) << std::hex << windowStyle;
        ASSERT_TRUE(ComputePageRect(r, false, style, m));
        EXPECT_EQ(r, kClient) << std::hex << windowStyle;
    }
    Rect inverted{10, 10, 5, 20};
    EXPECT_FALSE(ComputePageRect(inverted, true, 0x11, m));
    EXPECT_EQ(inverted, (Rect{10, 10, 5, 20}));
    Rect tiny{0, 0, 40, 40};
    EXPECT_TRUE(ComputePageRect(tiny, true, 0x11, m));
    EXPECT_EQ(tiny, Rect{});
}

TEST(NotebookGeometry, TabsStartAwayFromTheCornerAndStepOutwards) {
    Metrics m = Plain();
    m.majorWidth = 30;
    m.majorHeight = 20;
    m.minorWidth = 25;
    m.minorHeight = 12;
    struct Case {
        std::uint32_t windowStyle;
        std::uint16_t kind;
        int step, index;
        Rect expected;
    };
    // Books: 0x00 (1, 1, 250, 164), 0x02 (45, 1, 299, 160), 0x22 (50, 1, 299, 164), 0x04 (1, 40, 255, 199),
    // 0x14 (1, 36, 250, 199), 0x48 (45, 40, 299, 199), 0x08 (50, 36, 299, 199); step u = 3 px each.
    const Case cases[] = {
        {0x00, kMajorKind, 0, 1, {250, 21, 280, 41}},   // corner 1, right row, downwards
        {0x00, kMinorKind, 2, 2, {46, 170, 71, 182}},   // corner 1, bottom row, rightwards
        {0x02, kMajorKind, 0, 1, {249, 160, 279, 180}}, // corner 2, bottom row from the right
        {0x22, kMajorKind, 1, 1, {18, 21, 48, 41}},     // corner 2, left row, downwards
        {0x04, kMajorKind, 0, 2, {51, 21, 81, 41}},     // corner 4, top row, rightwards
        {0x14, kMajorKind, 1, 1, {253, 161, 283, 181}}, // corner 4, right row, upwards
        {0x48, kMajorKind, 0, 1, {249, 21, 279, 41}},   // corner 8, top row from the right
        {0x08, kMajorKind, 6, 2, {3, 139, 33, 159}},    // corner 8, left row, upwards
    };
    for (const Case& c : cases) {
        const std::uint32_t style = NormalizeStyle(c.windowStyle);
        const Geometry g = LayOutBook(kClient, style, m);
        EXPECT_EQ(PlaceTab(style, c.kind, c.step, c.index, g, m, false), c.expected)
            << std::hex << c.windowStyle << std::dec << " step " << c.step << " index " << c.index << " book " << g.book;
    }
}

// A row that shows its backward scroll button starts after it, whatever the font scale.
TEST(NotebookGeometry, ScrolledRowsStartAfterTheScrollButton) {
    for (int scale : {1, 2, 3}) {
        Metrics m = Plain(scale);
        m.minorWidth = 40;
        m.minorHeight = 16;
        const std::uint32_t style = NormalizeStyle(0);  // minor tabs along the bottom
        const Geometry g = LayOutBook({0, 0, 900, 600}, style, m);
        const ButtonPlaces buttons = PlaceScrollButtons(style, kMinorKind, g, m);
        const Rect tab = PlaceTab(style, kMinorKind, 0, 1, g, m, true);
        EXPECT_GE(tab.left, buttons.back.x + m.scrollTabSize) << "scale " << scale;
        EXPECT_EQ(tab.left - PlaceTab(style, kMinorKind, 0, 1, g, m, false).left, m.scrollTabSize);
    }
}

TEST(NotebookGeometry, RowRectanglesReachTheBookEdge) {
    Metrics m = Plain();
    m.majorWidth = 30;
    m.majorHeight = 20;
    struct Case {
        std::uint32_t windowStyle;
        Rect expected;  // for the tabs at index 1 and 3
    };
    const Case cases[] = {
        {0x00, {250, 21, 301, 86}},   // right row downwards
        {0x14, {250, 116, 301, 181}},  // right row upwards
        {0x04, {19, 0, 114, 41}},      // top row rightwards
        {0x48, {185, 0, 280, 41}},     // top row leftwards
    };
    for (const Case& c : cases) {
        const std::uint32_t style = NormalizeStyle(c.windowStyle);
        const Geometry g = LayOutBook(kClient, style, m);
        const Rect first = PlaceTab(style, kMajorKind, 0, 1, g, m, false);
        const Rect last = PlaceTab(style, kMajorKind, 0, 3, g, m, false);
        EXPECT_EQ(TabRowRect(style, kMajorKind, first, last, g), c.expected) << std::hex << c.windowStyle;
    }
}

TEST(NotebookGeometry, ScrollButtonPlaces) {
    const Metrics m = Plain();
    struct Case {
        std::uint32_t windowStyle;
        std::uint16_t kind;
        ButtonPlaces expected;
    };
    const Case cases[] = {
        {0x00, kMajorKind, {{285, 19}, {285, 169}}},  // corner 1, right row; R = (1, 1, 282, 182)
        {0x00, kMinorKind, {{19, 185}, {269, 185}}},  // corner 1, bottom row
        {0x48, kMajorKind, {{15, -1}, {264, -1}}},    // corner 8, top row; R = (18, 18, 299, 199)
        {0x08, kMinorKind, {{15, -1}, {264, -1}}},    // corner 8, top row as the minor one
    };
    for (const Case& c : cases) {
        const std::uint32_t style = NormalizeStyle(c.windowStyle);
        const Geometry g = LayOutBook(kClient, style, m);
        const ButtonPlaces p = PlaceScrollButtons(style, c.kind, g, m);
        EXPECT_EQ(p.back, c.expected.back) << std::hex << c.windowStyle << " kind " << c.kind;
        EXPECT_EQ(p.forward, c.expected.forward) << std::hex << c.windowStyle << " kind " << c.kind;
    }
}

}  // namespace
}  // namespace tarn::notebook
