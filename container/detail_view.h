// The detail view's pieces shared by its files: the halves as the container shows them now, the
// layout of the whole view, the painting of the rows and title windows and the split bar, and the
// scrolling of the halves. Window-side.
#pragma once
#include <windows.h>

#include "container/container_instance.h"
#include "container/detail_layout.h"

// One half of the table as it is shown now.
struct DetailHalf {
    bool right;
    HWND rows;
    HWND titles;
    HWND bar;
    tarn::container::HalfColumns columns;
    const ColumnDescriptor* firstShown;  // first column to draw (the half's first when none)
    int32_t xOffset;                     // scrollX or rightScrollX
};

// Split: splitBarX is 0 or more and the left half ends at an inserted column.
bool IsDetailSplit(const ContainerInstance* self);
// The left or the right half; the right one has no columns when the view is not split.
DetailHalf DetailHalfOf(const ContainerInstance* self, bool right);
tarn::container::DetailUnits DetailUnitsOf(const ContainerInstance* self);
// The first row whose bottom plus g / 2 lies below `y` (content coordinates), from detailTopNode.
RecordNode* DetailRowAt(ContainerInstance* self, int32_t y);

// Window placement, rows and scroll ranges, each where its flag is clear; false when the rows
// could not be measured (no device context).
bool RunDetailLayout(ContainerInstance* self);
// The first and last column the half shows at its offset.
void UpdateShownColumns(ContainerInstance* self, bool right);
// Each visible record's cells measured again into its node; true when a row height changed.
bool RemeasureDetailRecord(ContainerInstance* self, HDC dc, RecordNode* node);

// ---- painting (detail_paint.cpp) ----

// The rows of the half in `update`: false when a cell failed to paint (the paint flags are
// cleared then, so the next paint starts afresh).
bool PaintDetailRows(ContainerInstance* self, const DetailHalf& half, HDC dc, const RECT& update);
bool PaintColumnTitles(ContainerInstance* self, const DetailHalf& half, HDC dc, const RECT& update);
void DrawVerticalSeparators(ContainerInstance* self, const DetailHalf& half, HDC dc, bool inTitles);
void DrawSplitBar(ContainerInstance* self, HDC dc);
// Erases (draw false) or draws the row of the record in both halves; false when drawing failed.
bool RepaintDetailRecord(ContainerInstance* self, RecordNode* node, bool draw);
// The row's cursor frame in each half, shown or erased.
void DrawDetailCursorFrames(ContainerInstance* self, RecordNode* node, bool show);

// ---- scrolling ----

LRESULT ScrollDetailVertical(ContainerInstance* self, UINT code, int32_t thumb);
LRESULT ScrollDetailHorizontal(ContainerInstance* self, bool right, UINT code, int32_t thumb);
