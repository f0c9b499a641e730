// Geometry of the detail view, free of the platform: the units, the columns of each half, the rows
// and their stacking, the cell, row, title and hit rectangles, the placement of the child windows
// and the scroll steps. Every sum of client-driven sizes is taken in 64 bits and saturated to the
// 32-bit range, so no width, offset or split position can overflow.
#pragma once
#include <cstdint>

#include "container/cell_value.h"
#include "container/column_store.h"
#include "container/icon_cache.h"
#include "container/record_store.h"
#include "container/text_layout.h"
#include "container/view_geometry.h"

namespace tarn::container {

int32_t Saturate(int64_t value);

// a = avgCharWidth; g = lineSpacing (2 when below 0); gV = g rounded up to even; gH = 3a, plus 1
// when a is odd.
struct DetailUnits {
    int32_t a, g, gV, gH;
};
DetailUnits DetailUnitsOf(int32_t avgCharWidth, int32_t lineSpacing);

struct PixelRect {
    int32_t left, top, right, bottom;
    bool operator==(const PixelRect&) const = default;
};

// ---- columns of a half ----

// The visible columns from `first` to `last` (inclusive; `last` 0: to the end of the chain).
struct HalfColumns {
    const ColumnDescriptor* first;
    const ColumnDescriptor* last;
};
bool InHalf(const HalfColumns& half, const ColumnDescriptor* column);
const ColumnDescriptor* NextInHalf(const HalfColumns& half, const ColumnDescriptor* column);
// a + the sum over the half's columns before `column` of (width + 3a); 0 for a column outside it.
int32_t ColumnLeft(const HalfColumns& half, const ColumnDescriptor* column, int32_t a);
int32_t ColumnRight(const HalfColumns& half, const ColumnDescriptor* column, int32_t a);
// ColumnRight of the half's last column; 0 for an empty half.
int32_t HalfWidth(const HalfColumns& half, int32_t a);

// ---- rows ----

// With d = rowHeight - first cell height: top = rowY - ceil(d / 2), bottom = rowY + first cell
// height + ceil(d / 2).
int32_t RowTop(const RecordNode* node);
int32_t RowBottom(const RecordNode* node);

// Measures cells and titles; the window side answers with the container's font.
struct DetailMeasureInput {
    const NationalSettings* intl;
    FontMetrics font;
    LineMeasurer* measurer;
    IconDimensions icon;  // handle cells and titles
    int32_t g;
};
// The width of the column's title: the icon's for a handle title, else its measured text.
TextSize MeasureTitle(const ColumnDescriptor* column, const DetailMeasureInput& in);
// The cell's content size: the icon's for a handle column, else its value measured one line high
// when empty.
TextSize MeasureCell(const RecordNode* node, const ColumnDescriptor* column, const DetailMeasureInput& in);
// Title widths, every visible record's cells (first cell into textBoxWidth/Height, the tallest
// into rowHeight, clamped to 65535), each visible column's measuredWidth the widest of its title
// and cells, and the rows stacked g apart. A filtered record takes the previous row's place with
// rowHeight 0.
void LayoutDetailRows(const RecordStore& records, ColumnStore& columns, const DetailMeasureInput& in);
// The rows stacked again from the heights kept in the nodes.
void StackDetailRows(const RecordStore& records, int32_t g);

// The column titles' band: the tallest title, and the first visible column's title size and top.
struct TitleBand {
    int32_t columnTitleHeight;
    int32_t firstTitleWidth, firstTitleHeight, firstTitleTop;
};
TitleBand MeasureColumnTitles(const ColumnStore& columns, const DetailMeasureInput& in);

// ---- rectangles (window coordinates of the half) ----

// Where a cell's column and row lie; `left`/`right` are ColumnLeft/ColumnRight of the column.
struct CellPlace {
    int32_t left, right;
    int32_t xOffset, scrollY;
    int32_t rowTop, rowBottom, rowY;
    int32_t firstWidth, firstHeight;  // the row's first cell
    bool firstColumn;                 // the first visible column
};
CellPlace CellPlaceOf(const HalfColumns& half, const ColumnDescriptor* column, const RecordNode* node,
                      int32_t a, int32_t xOffset, int32_t scrollY, const ColumnDescriptor* firstVisible);
// The cell's rectangle; the last column of a half reaches `windowRight` (0: not the last).
PixelRect CellRect(const CellPlace& place, const DetailUnits& u, int32_t windowRight);
// The content rectangle of (w, h) in the cell as `flags` align it.
PixelRect CellContentRect(const CellPlace& place, uint32_t flags, int32_t w, int32_t h);
// The row over the window's width.
PixelRect RowRect(const RecordNode* node, const DetailUnits& u, int32_t scrollY, int32_t windowWidth);
// The title of (w, h) in a title window `windowHeight` high; left/right as for cells.
PixelRect TitleContentRect(const TitleBand& band, int32_t a, int32_t left, int32_t right, uint32_t flags,
                           int32_t w, int32_t h, bool firstColumn, int32_t windowHeight);
// The column from its title's top to the bottom of the rows window.
PixelRect ColumnHitRect(int32_t a, int32_t left, int32_t right, int32_t xOffset, int32_t titleHeight,
                        int32_t rowsHeight);

// ---- window placement ----

struct WindowBox {
    int32_t x, y, cx, cy;
    bool operator==(const WindowBox&) const = default;
};
struct PlacementInput {
    int32_t width, height;  // client
    int32_t titleHeight;    // T: the container title window
    int32_t titleBand;      // H wanted: 2a + columnTitleHeight; negative: no column titles
    bool split;
    int32_t splitX;
    int32_t cxFrame, cxVScroll, cyHScroll;
};
struct DetailPlacement {
    WindowBox leftTitles, rightTitles, leftRows, rightRows, leftBar, rightBar, vBar, edge;
};
// No box has a negative size: a half without room gets none.
DetailPlacement PlaceDetailWindows(const PlacementInput& in);

// ---- scrolling ----

// The scroll unit of a range is the views' ScrollUnitFor (view_geometry.h).
// A line or page in units: at least one unit.
int32_t StepUnits(int64_t pixels, int32_t unit);
// The position's change for a scroll code (SB_*), clamped into [0, maximum]; 0: nothing to do.
int32_t ScrollDelta(uint32_t code, int32_t thumb, int32_t position, int32_t maximum, int32_t line, int32_t page);

}  // namespace tarn::container

namespace tarn::container {

// What the detail view keeps between paints besides the shared view state.
struct DetailState {
    TitleBand band;
    int32_t vLimit;       // the largest scrollY the rows allow
    int32_t leftLimit;    // the largest scrollX, and rightScrollX, the halves allow
    int32_t rightLimit;
};

}  // namespace tarn::container
