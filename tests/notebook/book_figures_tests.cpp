// The painted figures natively: back pages per corner, the spiral's rings, and the outlines, cuts,
// cursor moves and content rectangles of rounded and polygon tabs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "notebook/book_figures.h"
#include "notebook/notebook_style.h"

namespace tarn::notebook {
namespace {

TEST(BookFigures, BackPagesStepTowardsTheCorner) {
    const Rect book{20, 20, 220, 170};
    struct Case {
        std::uint32_t windowStyle;
        int dx, dy;  // the direction of the corner
    };
    const Case cases[] = {{0x00, 1, 1}, {0x02, -1, 1}, {0x04, 1, -1}, {0x08, -1, -1}};
    for (const Case& c : cases) {
        const std::uint32_t style = NormalizeStyle(c.windowStyle);
        const Rect back{book.left - (c.dx < 0 ? 18 : 0), book.top - (c.dy < 0 ? 18 : 0),
                        book.right + (c.dx > 0 ? 18 : 0), book.bottom + (c.dy > 0 ? 18 : 0)};
        const BackPagesFigure f = BackPages(style, book, back, 1);
        EXPECT_EQ(f.frame, (Rect{20, 20, 221, 171}));
        for (int n = 1; n <= 6; ++n) {
            // The corner point of each back page lies n x 3 pixels out on both sides.
            const Point corner = f.steps[n - 1][2];
            const int x = c.dx > 0 ? book.right + 3 * n : book.left - 3 * n;
            const int y = c.dy > 0 ? book.bottom + 3 * n : book.top - 3 * n;
            EXPECT_EQ(corner, (Point{x, y})) << std::hex << c.windowStyle << std::dec << " page " << n;
            EXPECT_FALSE(f.cuts[n - 1][0].Empty() && f.cuts[n - 1][1].Empty()) << n;
        }
        // The diagonal is drawn three times, one pixel apart.
        EXPECT_EQ(f.diagonal[3].x - f.diagonal[0].x, f.diagonal[4].x - f.diagonal[3].x);
        EXPECT_EQ(std::abs(f.diagonal[3].x - f.diagonal[0].x), 1);
    }
}

TEST(BookFigures, SpiralRingsAreCentredEveryFifteenPixels) {
    const RingPlaces left = SpiralRings(NormalizeStyle(0), {1, 1, 17, 264});  // major tabs right
    EXPECT_EQ(left.icon, 9);
    EXPECT_EQ(left.count, 17);                   // 263 / 15
    EXPECT_EQ(left.first, (Point{0, 7}));        // ((263 mod 15) + 7) / 2
    EXPECT_EQ(left.step, (Point{0, 15}));
    const RingPlaces bottom = SpiralRings(NormalizeStyle(0x04), {0, 0, 100, 16});  // major top
    EXPECT_EQ(bottom.icon, 12);
    EXPECT_EQ(bottom.count, 6);
    EXPECT_EQ(bottom.first, (Point{(10 + 7) / 2, 0}));
    EXPECT_EQ(SpiralRings(NormalizeStyle(0x22), {0, 0, 16, 50}).icon, 10);  // major left: binding right
    EXPECT_EQ(SpiralRings(NormalizeStyle(0x80), {0, 0, 50, 16}).icon, 11);  // major bottom: binding top
}

TEST(BookFigures, PolygonCutsFollowTheScreenAndTheTabSize) {
    const Rect tab{0, 0, 30, 30};
    const std::uint32_t style = NormalizeStyle(kPolygonTabs);
    struct Case {
        int kindSize, screenHeight, cut;
    };
    const Case cases[] = {{30, 480, 15}, {30, 600, 20}, {10, 480, 12}, {18, 600, 12}};
    for (const Case& c : cases) {
        const TabFigure f = FigureTab(style, kSideTop, tab, c.kindSize, c.kindSize, c.screenHeight);
        ASSERT_EQ(f.shape, TabShape::Polygon);
        // Top tab: the shoulder (100 - p) % of the height above the inner edge at 29.
        EXPECT_EQ(f.polygon[1].y, 29 - (100 - c.cut) * 30 / 100) << c.kindSize << " " << c.screenHeight;
        EXPECT_EQ(f.polygon[2], (Point{6, f.polygon[1].y - 30 * c.cut / 100}));
        EXPECT_EQ(f.polygon[0], f.polygon[6]);
        EXPECT_EQ(f.cursor[0], (Point{f.polygon[0].x + 2, f.polygon[0].y - 2}));
        EXPECT_EQ(f.content, (Rect{f.polygon[1].x + 4, f.polygon[1].y + 3, f.polygon[5].x - 2, f.polygon[5].y - 3}));
    }
}

TEST(BookFigures, RoundedTabsAndTheirOpenedEdge) {
    const std::uint32_t style = NormalizeStyle(kRoundTabs);
    const TabFigure top = FigureTab(style, kSideTop, {0, 0, 40, 20}, 40, 20, 480);
    EXPECT_EQ(top.rx, 7);
    EXPECT_EQ(top.innerHalf, (Rect{0, 13, 40, 20}));  // only the outer corners are rounded
    EXPECT_EQ(top.openFrom, (Point{1, 19}));
    EXPECT_EQ(top.openTo, (Point{39, 19}));
    EXPECT_EQ(top.content, (Rect{4, 3, 36, 16}));     // 4 in, ry / 2 at the far end
    const TabFigure small = FigureTab(style, kSideRight, {100, 0, 140, 20}, 0, 0, 480);
    EXPECT_EQ(small.rx, 16);  // two fifths of the tab for a kind without size
    EXPECT_EQ(small.ry, 8);
    EXPECT_EQ(small.innerHalf, (Rect{100, 0, 116, 20}));
    EXPECT_EQ(small.openFrom, (Point{100, 1}));
    const TabFigure square = FigureTab(NormalizeStyle(0), kSideLeft, {0, 0, 40, 20}, 40, 20, 480);
    EXPECT_EQ(square.content, (Rect{3, 3, 37, 17}));
    EXPECT_EQ(square.cursor[0], (Point{2, 2}));
    EXPECT_EQ(square.cursor[2], (Point{37, 17}));
}

}  // namespace
}  // namespace tarn::notebook
