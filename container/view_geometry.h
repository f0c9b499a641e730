// The geometry the scrolling views share, and the icon view's item geometry, arrangement and
// workspace bounds. Platform-free and overflow-free: positions and origins are any 32-bit values a
// client chose, so every sum is taken in 64 bits and saturated where it is stored.
#pragma once
#include <cstdint>

namespace tarn::container {

// A rectangle in 64-bit coordinates: right and bottom are exclusive.
struct Box {
    int64_t left, top, right, bottom;
};
// A rectangle as the container stores it (its bounds): saturated 32-bit values.
struct Rect32 {
    int32_t left, top, right, bottom;
};

int32_t Saturate32(int64_t value);
Rect32 Saturated(const Box& box);
Box Widened(const Rect32& rect);
// Strict overlap on all four sides: boxes that only touch do not meet.
bool Meets(const Box& a, const Box& b);
Box Shifted(const Box& box, int64_t dx, int64_t dy);
Box Grown(const Box& box, int64_t left, int64_t top, int64_t right, int64_t bottom);
Box Union(const Box& a, const Box& b);

// ---- scroll units, positions and steps ----

constexpr int64_t kMaxScrollUnits = 32000;

// One direction's scroll state as the bars show it.
struct AxisScroll {
    int32_t pos;     // in units
    int32_t max;     // in units
    int32_t unit;    // pixels per unit, at least 1
    bool scaled;     // the range is above 32000 pixels
};
// A range of `rangePixels` (below 0 counts as 0): 1 pixel per unit up to 32000 pixels, else
// ceil(range / 32000).
int32_t ScrollUnitFor(int64_t rangePixels);
// The bar over [start, end) with a page of `page` pixels shown from `viewStart`: range
// end - start - page, position viewStart - start, both in units and clamped into [0, max].
AxisScroll AxisRange(int64_t start, int64_t end, int64_t viewStart, int64_t page);

// The scroll-bar codes of WM_HSCROLL and WM_VSCROLL, by their numbers.
enum ScrollCode : int32_t {
    kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5,
};
// The move of one scroll message, in units, clamped so that pos + delta stays within [0, max].
// Line and page steps are at least one unit.
int32_t ScrollDelta(int32_t code, int32_t thumb, const AxisScroll& axis, int64_t linePixels,
                    int64_t pagePixels);

// ---- scroll-bar placement of the icon, name, text and tree views ----

struct ScrollBarNeeds {
    bool verticalWithH;      // the vertical bar is needed when the horizontal one takes its room
    bool verticalOutright;
    bool horizontalWithV;
    bool horizontalOutright;
    bool tooSmall;           // the view cannot show one record: both bars
    bool keepVertical;       // the view keeps a vertical bar whenever it has one bar (name, text)
    bool keepHorizontal;     // likewise horizontal (the flowed name and text views)
};
struct BarPlace {
    int32_t x, y, width, height;  // all 0: hidden
};
struct ScrollBarPlacement {
    BarPlace vertical, horizontal, edge;
};
// Where the bars and the edge box go for a client of width x height, with bar sizes V (vertical
// bar's width) and H (horizontal bar's height) and a title T high.
ScrollBarPlacement PlaceBars(int32_t width, int32_t height, int32_t V, int32_t H, int32_t T,
                             ScrollBarNeeds needs);
// The icon view's four marks from its scroll bounds and origin.
ScrollBarNeeds IconBarNeeds(const Rect32& scrollBounds, int32_t originX, int32_t originY, int32_t width,
                            int32_t height, int32_t V, int32_t H, int32_t T);

// ---- the icon view's items ----

struct IconMetrics {
    int32_t cx, cy;          // icon size
    int32_t avgCharWidth;
    int32_t externalLeading;
};
// Workspace rectangles of an item at (x, y) with a text box tw x th.
Box IconRectAt(int32_t x, int32_t y, const IconMetrics& m, bool grow);
Box TextRectAt(int32_t x, int32_t y, int32_t tw, int32_t th, const IconMetrics& m);
Box ItemBoxAt(int32_t x, int32_t y, int32_t tw, int32_t th, const IconMetrics& m);

// ---- arrangement ----

struct ArrangeParams {
    int32_t clientWidth;
    int32_t vScrollWidth;  // SM_CXVSCROLL
    int32_t titleHeight;
    int32_t lineSpacing;   // below 0: 2
    IconMetrics metrics;
};
// Where the next record of an arrangement goes.
struct ArrangeCursor {
    int64_t rowTop;
    int64_t rowX;
    int64_t rowHeight;
    bool rowUsed;
};
ArrangeCursor StartArrangement(const ArrangeParams& p);
// Places one record of text box tw x th; the cursor moves on.
void PlaceArranged(ArrangeCursor& cursor, const ArrangeParams& p, int32_t tw, int32_t th, int32_t& x,
                   int32_t& y);

// Removing `removed` records and leaving `left`: true when the icon view repaints each removed
// record's area (with the records it overlapped) instead of the whole container.
bool RepaintsEachRemoved(uint32_t removed, uint32_t left);

// ---- workspace bounds ----

// What the scroll bounds take in besides the items: the shown part of the workspace.
struct ShownPart {
    int32_t originX, originY;
    int32_t titleHeight;
    int32_t viewWidth, viewHeight;
};
// Adds one item (its grown icon box and its text rectangle) to itemBounds (a fresh start when
// scrollBounds has no width) and works scrollBounds out again. True when scrollBounds changed.
bool AddItemBounds(Rect32& itemBounds, Rect32& scrollBounds, const Box& iconBox, const Box& textRect,
                   int32_t avgCharWidth, const ShownPart& shown);
// scrollBounds from itemBounds and the shown part (no item: the shown part alone).
Rect32 ScrollBoundsOf(const Rect32& itemBounds, bool anyItem, const ShownPart& shown);

}  // namespace tarn::container
