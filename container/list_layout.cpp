// The name and text views' layout, item geometry and scroll spans (see list_layout.h).
#include "container/list_layout.h"

#include <algorithm>
#include <limits>

namespace tarn::container {

namespace {

// Works out where each record of a one-column or flowed list stands, and answers questions about
// bands, size changes and scroll ranges from the stored positions. A layout pass carries a
// ListCursor down the linked records: PlaceFrom sends filtered records to PlaceFiltered and shown
// ones to PlaceShown, which move the cursor. A column's width is known only when the column
// closes, so it is written back over its records then, and the caller writes it for the column
// still open at the end. The box functions derive rectangles from listX, listY and the column
// width, so they need a finished layout. The span and band functions build on those boxes.
int64_t TextWidthOf(const RecordNode* node) { return std::clamp<int64_t>(node->textBoxWidth, 0, kMaxColumnTextWidth); }

uint16_t ColumnWidth(int64_t width) {
    return static_cast<uint16_t>(std::clamp<int64_t>(width, 0, kMaxColumnTextWidth));
}

RecordNode* FirstShownFrom(RecordNode* node) {
    while (node && IsFiltered(node)) node = node->next;
    return node;
}

// The last shown record, walked back from the list's last record.
RecordNode* LastShown(RecordNode* last) {
    while (last && IsFiltered(last)) last = last->prev;
    return last;
}

// Gives every shown record of [from, to) the column width.
void SetColumnWidth(RecordNode* from, const RecordNode* to, int64_t width) {
    for (RecordNode* node = from; node && node != to; node = node->next)
        if (!IsFiltered(node)) node->columnTextWidth = ColumnWidth(width);
}

// The running state of one layout pass (step 4 of the layout).
struct ListCursor {
    // Top of every column; a flowed record that starts a new column goes back here.
    int64_t y0;
    int64_t x;
    // The listY of the last shown record placed, or y0 before there is one; NextTop steps down
    // from it.
    int64_t m;
    int64_t columnWidth = 0;
    int64_t previousHeight = 2;  // the previous item's h2
    // First record of the open column, from which its width is written back once it closes.
    RecordNode* columnStart;
    bool placedShown = false;
    int32_t maxTextHeight;
};

// A filtered record takes its predecessor's position, so its coordinates still follow the list
// order. At the head of the list it takes the first column's top. Its width of 0 keeps it out of
// the column.
void PlaceFiltered(ListCursor& c, RecordNode* node, const RecordNode* previous, const ListMetrics& m) {
    if (previous) {
        node->listX = previous->listX;
        node->listY = previous->listY;
    } else {
        int64_t y = c.y0 + ((m.nameView && c.previousHeight < int64_t{m.cy} + 8) ? 4 : 0);
        node->listX = m.avgCharWidth;
        node->listY = SaturateList32(y);
    }
    node->columnTextWidth = 0;
    // Until a shown record is placed the height stays at 2, the value NextTop reads as nothing
    // above, so leading filtered records leave no gap.
    if (c.m == c.y0 && (!previous || !c.placedShown)) c.previousHeight = 2;
}

// The candidate top of a shown record below the previous one.
int64_t NextTop(const ListCursor& c, const ListMetrics& m, int64_t gap) {
    // A height of 2 means no room is taken above. In the name view the 4 added here for the first
    // record is taken off again in PlaceShown. With cy 32, gap 2 and texts 16 high, the first icon
    // lands on y0 + 4 - 4 = y0 and the second on y0 + 42 - 4 = y0 + 38.
    int64_t p2 = c.previousHeight;
    if (m.nameView && int64_t{m.cy} + 8 > p2) return p2 > 2 ? c.m + m.cy + gap + 8 : c.m + 4;
    return p2 > 2 ? c.m + p2 + gap + 2 : c.m;
}

void PlaceShown(ListCursor& c, RecordNode* node, const ListMetrics& m, int64_t gap) {
    int64_t tw = TextWidthOf(node);
    int64_t h2 = int64_t{node->textBoxHeight} + 2;
    int64_t top = NextTop(c, m, gap);
    int64_t bottom = top + ((m.nameView && h2 < int64_t{m.cy} + 8) ? int64_t{m.cy} : h2);
    if (m.flow && bottom > m.flowLimit && c.m >= c.y0) {
        // The closing column gets its width before x moves on, since the next column starts beyond
        // it: with cx 32, width 100 and avgCharWidth 6 it starts 32 + 100 + 18 = 150 further
        // right.
        SetColumnWidth(c.columnStart, node, c.columnWidth);
        c.x += int64_t{m.cx} + c.columnWidth + 3 * int64_t{m.avgCharWidth};
        top = c.y0;
        // A text taller than its icon is centred on it, so the icon moves down to keep the text
        // below the column top. With cy 32 and a text 60 high, h2 is 62, the icon drops by 15 and
        // ListTextBox puts the text at y0 + 15 - 14 = y0 + 1.
        if (m.nameView && int64_t{m.cy} + 8 < h2) top += (h2 - m.cy) / 2;
        c.columnWidth = tw;
        c.columnStart = node;
    } else {
        if (m.nameView) top += int64_t{m.cy} + 4 < h2 ? (h2 - m.cy) / 2 : -4;
        c.columnWidth = std::max(c.columnWidth, tw);
    }
    node->listX = SaturateList32(c.x);
    node->listY = SaturateList32(top);
    c.m = top;
    c.previousHeight = h2;
    c.placedShown = true;
}

}  // namespace

int32_t ListRowGap(int32_t lineSpacing) { return lineSpacing < 0 ? 2 : lineSpacing; }

int64_t ListColumnTop(const ListMetrics& m) {
    return int64_t{m.titleHeight} + ListRowGap(m.lineSpacing) / 2 + m.avgCharWidth;
}

int32_t SaturateList32(int64_t value) {
    // The clamp comes before the cast, so a sum beyond 32 bits sticks at the limit and does not
    // wrap to the other sign.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

ListBox ListIconBox(const RecordNode* node, const ListMetrics& m, bool grow) {
    int64_t g = grow ? 4 : 0;
    return {int64_t{node->listX} - g, int64_t{node->listY} - g, int64_t{node->listX} + m.cx + g,
            int64_t{node->listY} + m.cy + g};
}

ListBox ListTextBox(const RecordNode* node, const ListMetrics& m) {
    int64_t height = std::max<int64_t>(node->textBoxHeight, 0);
    int64_t left = node->listX;
    int64_t top = node->listY;
    if (m.nameView) {
        left += int64_t{m.cx} + m.avgCharWidth;
        // Moves the text up when it is taller than the icon and down when it is lower: with cy 32,
        // a text 16 high starts 8 below the icon's top and one 48 high starts 8 above it.
        top -= (height - m.cy) / 2;
    }
    return {left, top, left + node->columnTextWidth, top + height};
}

ListBox ListExtent(const RecordNode* node, const ListMetrics& m) {
    ListBox text = ListTextBox(node, m);
    if (!m.nameView) return text;
    ListBox icon = ListIconBox(node, m, true);
    return {icon.left, std::min(icon.top, text.top), text.right, std::max(icon.bottom, text.bottom)};
}

int64_t ListLeadingEdge(const RecordNode* node, const ListMetrics& m) {
    return m.nameView ? ListIconBox(node, m, false).left : ListTextBox(node, m).left;
}

namespace {

// Places the records from `from` on with the cursor; returns the tallest shown text.
void PlaceFrom(ListCursor& c, RecordNode* from, const ListMetrics& m) {
    const int64_t gap = ListRowGap(m.lineSpacing);
    // Filtered neighbours count as previous too, since PlaceFiltered copies the position of
    // whatever record comes directly before.
    RecordNode* previous = from ? from->prev : nullptr;
    for (RecordNode* node = from; node; previous = node, node = node->next) {
        if (IsFiltered(node)) {
            PlaceFiltered(c, node, previous, m);
            continue;
        }
        c.maxTextHeight = std::max(c.maxTextHeight, node->textBoxHeight);
        PlaceShown(c, node, m, gap);
    }
}

// The search begins at the record before `node`, which must not be null; `node` itself is not
// considered.
RecordNode* LastShownBefore(RecordNode* node) {
    for (node = node->prev; node; node = node->prev)
        if (!IsFiltered(node)) return node;
    return nullptr;
}

}  // namespace

int32_t LayoutListRecords(RecordNode* first, const ListMetrics& m) {
    ListCursor c{.y0 = ListColumnTop(m), .x = m.avgCharWidth, .m = 0, .columnStart = first,
                 .maxTextHeight = m.nameView ? m.cy : 0};
    c.m = c.y0;
    PlaceFrom(c, first, m);
    SetColumnWidth(c.columnStart, nullptr, c.columnWidth);
    return c.maxTextHeight;
}

int32_t ContinueListLayout(RecordNode* first, RecordNode* from, const ListMetrics& m, int32_t maxTextHeight) {
    RecordNode* last = from ? LastShownBefore(from) : nullptr;
    // With no shown record before `from` there is no place to resume from, so the whole list is
    // laid out.
    if (!last) return LayoutListRecords(first, m);
    // the cursor as it stood after the last shown record: its place, its height, its column
    ListCursor c{.y0 = ListColumnTop(m), .x = last->listX, .m = last->listY, .columnWidth = last->columnTextWidth,
                 .previousHeight = int64_t{last->textBoxHeight} + 2, .columnStart = last, .placedShown = true,
                 .maxTextHeight = std::max(maxTextHeight, m.nameView ? m.cy : 0)};
    if (!m.flow) c.columnStart = first;  // one column: every record
    // Records of one column share their listX, so walking back while it stays the same finds the
    // column's first shown record.
    while (m.flow) {
        RecordNode* earlier = LastShownBefore(c.columnStart);
        if (!earlier || earlier->listX != last->listX) break;
        c.columnStart = earlier;
    }
    const int64_t widthBefore = c.columnWidth;
    RecordNode* const lastColumn = c.columnStart;
    PlaceFrom(c, from, m);
    // the column that was open keeps its width unless the new records widened it
    if (c.columnStart == lastColumn && c.columnWidth == widthBefore) SetColumnWidth(from, nullptr, c.columnWidth);
    else SetColumnWidth(c.columnStart, nullptr, c.columnWidth);
    return c.maxTextHeight;
}

bool ListReachesPast(const RecordNode* node, const ListMetrics& m, int64_t edge) {
    // Right and bottom are exclusive, hence the strict comparison: a record ending exactly at
    // `edge` does not reach past it.
    ListBox extent = ListExtent(node, m);
    return m.flow ? ListTextBox(node, m).right > edge : extent.bottom > edge;
}

RecordNode* FirstListRecordPast(RecordNode* from, const ListMetrics& m, int64_t edge) {
    for (RecordNode* node = from; node; node = node->next)
        if (!IsFiltered(node) && ListReachesPast(node, m, edge)) return node;
    return nullptr;
}

RecordNode* ListTopRecord(RecordNode* from, const ListMetrics& m, int64_t edge, bool forward) {
    if (!from) return nullptr;
    if (forward) return FirstListRecordPast(from, m, edge);
    RecordNode* top = FirstShownFrom(from);
    // Scrolling back may still leave the old top short of the edge; the answer then lies after it.
    // Otherwise the walk back stops at the first shown record that falls short, relying on records
    // lying in list order.
    if (top && !ListReachesPast(top, m, edge)) return FirstListRecordPast(top, m, edge);
    for (RecordNode* node = from->prev; node; node = node->prev) {
        if (IsFiltered(node)) continue;
        if (!ListReachesPast(node, m, edge)) break;
        top = node;
    }
    return top;
}

bool ListMeetsBand(const RecordNode* node, const ListMetrics& m, int64_t low, int64_t high) {
    if (m.flow) return low < ListTextBox(node, m).right && ListLeadingEdge(node, m) < high;
    ListBox extent = ListExtent(node, m);
    return extent.top < high && low < extent.bottom;
}

bool ListStartsPast(const RecordNode* node, const ListMetrics& m, int64_t high) {
    return m.flow ? ListLeadingEdge(node, m) >= high : ListExtent(node, m).top >= high;
}

ListSizeChange TestListSizeChange(RecordNode* first, const RecordNode* node, int32_t newWidth,
                                  int32_t newHeight, const ListMetrics& m) {
    int64_t oldHeight = node->textBoxHeight;
    int64_t height = newHeight;
    if (m.nameView) {
        // A text lower than the icon's room does not set the item height. With cy 32, going from
        // 16 to 30 compares 40 with 40 and needs no new layout.
        oldHeight = std::max<int64_t>(oldHeight, int64_t{m.cy} + 8);
        height = std::max<int64_t>(height, int64_t{m.cy} + 8);
    }
    if (oldHeight != height) return {true, 0};
    int64_t width = std::clamp<int64_t>(newWidth, 0, kMaxColumnTextWidth);
    int64_t oldWidth = TextWidthOf(node);
    if (width == oldWidth) return {false, 0};
    // Stays at -1 when no other shown record has this listX; real widths are at least 0, so a
    // negative value means the record is alone.
    int64_t widestOther = -1;
    for (RecordNode* other = first; other; other = other->next)
        if (other != node && !IsFiltered(other) && other->listX == node->listX)
            widestOther = std::max(widestOther, TextWidthOf(other));
    bool alone = widestOther < 0;
    bool wasWidest = oldWidth > widestOther;
    bool wider = width > node->columnTextWidth;
    if (m.flow) return {wider || alone || wasWidest, 0};
    if (wider || alone) return {false, width};
    // The column shrinks to the widest text left: if the record falls from 100 to 60 and the next
    // widest is 80, the column becomes 80.
    if (wasWidest) return {false, std::max(width, widestOther)};
    return {false, 0};
}

ListSpan ListVerticalSpan(RecordNode* first, RecordNode* last, const ListMetrics& m, int64_t viewHeight) {
    RecordNode* top = FirstShownFrom(first);
    if (!top) return {0};
    int64_t end = ListExtent(LastShown(last), m).bottom + m.avgCharWidth;
    return {std::max<int64_t>(0, end - ListExtent(top, m).top - viewHeight)};
}

ListSpan ListHorizontalSpan(RecordNode* first, const ListMetrics& m, int64_t viewWidth) {
    RecordNode* top = FirstShownFrom(first);
    if (!top) return {0};
    // One avgCharWidth goes before the icon, one between icon and text and one after the text;
    // without an icon there are two. With cx 32, avgCharWidth 6 and a column of 200, 250 pixels
    // are needed.
    int64_t margins = m.nameView ? int64_t{m.cx} + 3 * int64_t{m.avgCharWidth} : 2 * int64_t{m.avgCharWidth};
    int64_t needed = int64_t{top->columnTextWidth} + margins;
    return {needed > viewWidth ? needed - viewWidth : 0};
}

ListSpan ListFlowSpan(RecordNode* first, RecordNode* last, const ListMetrics& m, int64_t viewWidth) {
    RecordNode* top = FirstShownFrom(first);
    if (!top) return {0};
    int64_t end = ListTextBox(LastShown(last), m).right + m.avgCharWidth;
    return {std::max<int64_t>(0, end - ListLeadingEdge(top, m) - viewWidth)};
}

ListSpan ListFlowVerticalSpan(const ListMetrics& m, int32_t maxTextHeight, int64_t viewHeight) {
    int64_t needed = 2 * int64_t{m.avgCharWidth} + maxTextHeight;
    return {viewHeight < needed ? needed - viewHeight : 0};
}

int32_t ListScrollUnit(int64_t rangePixels) {
    if (rangePixels <= 32000) return 1;
    // Rounds up, so the range in units stays within 32000: 100000 pixels give a unit of 4 and
    // 25000 units.
    return SaturateList32((rangePixels + 31999) / 32000);
}

int32_t ListLineUnits(int64_t linePixels, int32_t unit) {
    // A unit of 0 would divide by zero, so it counts as 1; a line shorter than one unit still
    // moves by one.
    int64_t units = linePixels / std::max(unit, 1);
    return SaturateList32(std::max<int64_t>(units, 1));
}

}  // namespace tarn::container
