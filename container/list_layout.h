// The layout of the name and text views: records as lines, top to bottom, in one column or flowed
// into columns (CTV_FLOW); their item rectangles and extents, the records that meet a band of the
// workspace, the column-width tests of a changed record, and the scroll spans. Platform-free.
//
// Conventions the tree view shares: positions are workspace coordinates (scroll offsets not
// applied) kept in RecordNode::listX / listY; in the name view the top-left corner of the icon, in
// the text view the top-left corner of the text. Every sum is taken in 64 bits and saturated where
// it is stored, so texts of any size (32767 lines, widths up to avgCharWidth x 32767) and any
// number of records cannot overflow. A column's text width is kept in the 16-bit columnTextWidth
// and clamped to 65535; every rectangle is worked out from the clamped width.
#pragma once
#include <cstdint>

#include "container/record_store.h"

namespace tarn::container {

// A rectangle in 64-bit workspace coordinates; right and bottom are exclusive.
struct ListBox {
    int64_t left, top, right, bottom;
};

// What the layout of a name or text view reads of its container.
struct ListMetrics {
    bool nameView = false;     // CTV_NAME (icons and names); else the text view
    bool flow = false;         // CTV_FLOW
    int32_t cx = 0, cy = 0;    // icon size in the name view; (0, 0) in the text view
    int32_t avgCharWidth = 0;
    int32_t lineSpacing = 2;   // ContainerInfo lineSpacing; below 0 counts as 2
    int32_t titleHeight = 0;   // height of the container title window (0: none)
    int32_t flowLimit = 0;     // flowed: a record whose bottom passes this starts a new column
};

constexpr int32_t kMaxColumnTextWidth = 0xFFFF;

// The gap between rows: lineSpacing, 2 when below 0.
int32_t ListRowGap(int32_t lineSpacing);
// The top of every column (y0): title height + gap / 2 + avgCharWidth.
int64_t ListColumnTop(const ListMetrics& m);
// A stored 32-bit value of a 64-bit sum.
int32_t SaturateList32(int64_t value);

// ---- item rectangles (workspace) ----

// The name view's icon rectangle, grown by 4 on every side with `grow`.
ListBox ListIconBox(const RecordNode* node, const ListMetrics& m, bool grow);
// The text rectangle: right of the icon (name view, centred on it vertically) or at the position
// (text view), as wide as the column's text width.
ListBox ListTextBox(const RecordNode* node, const ListMetrics& m);
// The record's whole area: the grown icon rectangle and the text rectangle.
ListBox ListExtent(const RecordNode* node, const ListMetrics& m);
// Where the record starts along the flow: its icon's left (name view) or its text's left.
int64_t ListLeadingEdge(const RecordNode* node, const ListMetrics& m);

// ---- layout ----

// Lays out the top-level records from `first` (every record's textBoxWidth / textBoxHeight already
// measured): positions, each column's text width, filtered records taking no room with a column
// width of 0. Returns maxTextHeight, the tallest text of a shown record (at least cy in the name
// view).
int32_t LayoutListRecords(RecordNode* first, const ListMetrics& m);
// Lays out the records from `from` to the end when every record before it is laid out as
// LayoutListRecords left it (records appended): the same positions and widths, touching only the
// new records, and the last column's records when the new ones widen it. `maxTextHeight` is the
// value the earlier layout returned; returns the new one.
int32_t ContinueListLayout(RecordNode* first, RecordNode* from, const ListMetrics& m, int32_t maxTextHeight);

// ---- records in a band of the workspace ----

// Whether the record reaches past `edge` along the view's scrolling direction: its bottom below
// `edge` (one column) or its right right of `edge` (flowed).
bool ListReachesPast(const RecordNode* node, const ListMetrics& m, int64_t edge);
// The first shown record from `from` (0: none) that reaches past `edge`, or 0.
RecordNode* FirstListRecordPast(RecordNode* from, const ListMetrics& m, int64_t edge);
// The first-shown record after a scroll: forwards from `from`, or backwards from it to the
// earliest shown record that still reaches past `edge`. 0 when no shown record does.
RecordNode* ListTopRecord(RecordNode* from, const ListMetrics& m, int64_t edge, bool forward);
// Whether the record meets the band [low, high) along the scrolling direction (y in one column,
// x flowed), and whether it starts at or past `high` (the paint loop stops there).
bool ListMeetsBand(const RecordNode* node, const ListMetrics& m, int64_t low, int64_t high);
bool ListStartsPast(const RecordNode* node, const ListMetrics& m, int64_t high);

// ---- a record's new text size ----

// What a record's new text size (w, h) asks of the view.
struct ListSizeChange {
    bool relayout;            // positions must be worked out again
    int64_t newColumnWidth;   // one column: the column's new text width; 0 keeps it
};
// The test of a re-read record (shown, laid out) against its column (the shown records with its
// listX): its item height changed; flowed, its column's width changes (wider than the column, alone
// in it, or strictly its widest); one column, the width the column takes instead.
ListSizeChange TestListSizeChange(RecordNode* first, const RecordNode* node, int32_t newWidth,
                                  int32_t newHeight, const ListMetrics& m);

// ---- scroll spans (pixels) ----

// One direction's needs: the scrolled amount the bar's range covers (0: no bar).
struct ListSpan {
    int64_t range;  // pixels past the page that can be scrolled to (0: the bar is disabled)
};
// Vertical span of one column: from the first record's top to the last shown bottom + avgCharWidth,
// less the view height.
// `first` and `last` are the ends of the list.
ListSpan ListVerticalSpan(RecordNode* first, RecordNode* last, const ListMetrics& m, int64_t viewHeight);
// Horizontal span of one column: the column's text width with the icon and margins, less the view
// width.
ListSpan ListHorizontalSpan(RecordNode* first, const ListMetrics& m, int64_t viewWidth);
// Flowed, sideways: from the first record's left to the last shown right + avgCharWidth, less the
// view width.
ListSpan ListFlowSpan(RecordNode* first, RecordNode* last, const ListMetrics& m, int64_t viewWidth);
// Flowed, vertically: a range only when the view is lower than 2 x avgCharWidth + maxTextHeight.
ListSpan ListFlowVerticalSpan(const ListMetrics& m, int32_t maxTextHeight, int64_t viewHeight);

// The number of pixels per scroll unit for a range: 1 up to 32000, else ceil(range / 32000).
int32_t ListScrollUnit(int64_t rangePixels);
// A line step in units: pixels / unit, at least 1.
int32_t ListLineUnits(int64_t linePixels, int32_t unit);

}  // namespace tarn::container
