/*
 * Computes where the columns, rows, cells and titles of the detail view lie, without drawing
 * anything. LayoutDetailRows measures titles and cells into the columns and record nodes, then
 * StackDetailRows turns the stored heights into listY positions. The row and cell rectangles read
 * those fields, so a layout has to come first. Positions are list coordinates until the rectangle
 * functions subtract the scroll offsets. Window placement and scroll steps work on plain numbers
 * alone.
 */
#include "container/detail_layout.h"

#include <algorithm>
#include <limits>

#include "container/column_cell.h"

namespace tarn::container {

// The clamp comes before the narrowing cast, so 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int32_t Saturate(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lo, hi));
}

// gV and gH come out even, so halving them loses no pixel: a = 7 and g = 3 give gV = 4 and gH =
// 22.
DetailUnits DetailUnitsOf(int32_t avgCharWidth, int32_t lineSpacing) {
    const int32_t a = std::clamp(avgCharWidth, 0, 0xFFFF);
    const int32_t g = lineSpacing < 0 ? 2 : std::min(lineSpacing, 0xFFFF);
    return DetailUnits{a, g, g + (g & 1), 3 * a + (a & 1)};
}

// ---- columns of a half ----

bool InHalf(const HalfColumns& half, const ColumnDescriptor* column) {
    for (const ColumnDescriptor* c = half.first; c; c = NextInHalf(half, c))
        if (c == column) return true;
    return false;
}

const ColumnDescriptor* NextInHalf(const HalfColumns& half, const ColumnDescriptor* column) {
    // Testing for last before stepping makes it inclusive. A null last never matches, so the walk
    // then runs to the end of the chain.
    if (!column || column == half.last) return nullptr;
    return NextVisibleColumn(column);
}

// With a = 7 and widths 50 and 30, the columns start at 7 and at 7 + 50 + 21 = 78. Each call walks
// from the half's first column.
int32_t ColumnLeft(const HalfColumns& half, const ColumnDescriptor* column, int32_t a) {
    int64_t left = a;
    for (const ColumnDescriptor* c = half.first; c; c = NextInHalf(half, c)) {
        if (c == column) return Saturate(left);
        left += EffectiveColumnWidth(c) + 3 * static_cast<int64_t>(a);
    }
    return 0;
}

int32_t ColumnRight(const HalfColumns& half, const ColumnDescriptor* column, int32_t a) {
    // ColumnLeft's 0 for a column outside the half looks like a real position, so membership is
    // tested first; otherwise the bare width would be returned.
    if (!InHalf(half, column)) return 0;
    return Saturate(static_cast<int64_t>(ColumnLeft(half, column, a)) + EffectiveColumnWidth(column));
}

int32_t HalfWidth(const HalfColumns& half, int32_t a) {
    int64_t right = 0;
    int64_t left = a;
    for (const ColumnDescriptor* c = half.first; c; c = NextInHalf(half, c)) {
        // Leaves out the gap after the last column: widths 50 and 30 with a = 7 end at 108.
        right = left + EffectiveColumnWidth(c);
        left = right + 3 * static_cast<int64_t>(a);
    }
    return Saturate(right);
}

// ---- rows ----

namespace {

// Rounds up where StackDetailRows rounds down. A row 40 high with text 17 high has its text 11
// below the top but a slack of 12, so odd differences are still fully covered.
int32_t RowSlack(const RecordNode* node) {
    const int64_t d = static_cast<int64_t>(node->rowHeight) - node->textBoxHeight;
    return d > 0 ? static_cast<int32_t>((d + 1) / 2) : 0;
}

TextSize Measured(const char* text, const DetailMeasureInput& in) {
    TextSize size{0, 0};
    MeasureText(text, kMeasureEmptyLine, 0, in.font, *in.measurer, size);
    return size;
}

}  // namespace

int32_t RowTop(const RecordNode* node) { return Saturate(static_cast<int64_t>(node->listY) - RowSlack(node)); }

int32_t RowBottom(const RecordNode* node) {
    return Saturate(static_cast<int64_t>(node->listY) + std::max(node->textBoxHeight, 0) + RowSlack(node));
}

TextSize MeasureTitle(const ColumnDescriptor* column, const DetailMeasureInput& in) {
    if (column->titleFlags & kColumnHandle) return TextSize{in.icon.cx, in.icon.cy};
    return Measured(static_cast<const char*>(column->titleData), in);
}

TextSize MeasureCell(const RecordNode* node, const ColumnDescriptor* column, const DetailMeasureInput& in) {
    if (ColumnCellKind(column->dataFlags) == CellKind::Handle) return TextSize{in.icon.cx, in.icon.cy};
    const CellShown value = ColumnCellValue(*in.intl, node, column);
    return Measured(CellText(value), in);
}

void LayoutDetailRows(const RecordStore& records, ColumnStore& columns, const DetailMeasureInput& in) {
    // Starting again from the title width lets a column shrink between layouts, since the cells
    // below can only widen it.
    for (ColumnDescriptor* c = columns.firstVisibleColumn; c; c = NextVisibleColumn(c))
        SetMeasuredWidth(c, static_cast<uint16_t>(std::clamp(MeasureTitle(c, in).width, 0, 0xFFFF)));
    for (RecordNode* node = records.firstNode; node; node = node->next) {
        if (IsFiltered(node)) continue;
        int32_t tallest = 0;
        bool first = true;
        for (ColumnDescriptor* c = columns.firstVisibleColumn; c; c = NextVisibleColumn(c)) {
            const TextSize cell = MeasureCell(node, c, in);
            if (first) {
                node->textBoxWidth = cell.width;
                node->textBoxHeight = cell.height;
                first = false;
            }
            tallest = std::max(tallest, cell.height);
            if (cell.width > MeasuredWidth(c)) SetMeasuredWidth(c, static_cast<uint16_t>(std::min(cell.width, 0xFFFF)));
        }
        // With no visible column nothing was measured, so sizes from an earlier layout are
        // cleared.
        if (first) node->textBoxWidth = node->textBoxHeight = 0;
        // The field has 16 bits; without the clamp a height of 65536 would wrap to 0.
        node->rowHeight = static_cast<uint16_t>(std::clamp(tallest, 0, 0xFFFF));
    }
    StackDetailRows(records, in.g);
}

// b is the bottom of the last placed row. With g = 3 it starts at -1, so a row 40 high with text
// 17 high gets listY = -1 + 3 + 11 = 13 and moves b to 42; a following row whose text fills it
// starts at 45.
void StackDetailRows(const RecordStore& records, int32_t g) {
    int64_t b = -(g / 2);
    int32_t previousY = Saturate(b + g);
    for (RecordNode* node = records.firstNode; node; node = node->next) {
        if (IsFiltered(node)) {
            // The measured height is lost here, so a record that is shown again needs new
            // measuring; stacking alone would leave it flat.
            node->rowHeight = 0;
            node->textBoxHeight = 0;
            node->listY = previousY;
            continue;
        }
        const int64_t first = std::clamp(node->textBoxHeight, 0, 0xFFFF);
        // Keeps the text no taller than its row, so the halved difference below cannot be
        // negative.
        node->textBoxHeight = static_cast<int32_t>(std::min<int64_t>(first, node->rowHeight));
        node->listY = previousY = Saturate(b + g + (node->rowHeight - node->textBoxHeight) / 2);
        b += g + static_cast<int64_t>(node->rowHeight);
    }
}

TitleBand MeasureColumnTitles(const ColumnStore& columns, const DetailMeasureInput& in) {
    TitleBand band{};
    for (const ColumnDescriptor* c = columns.firstVisibleColumn; c; c = NextVisibleColumn(c)) {
        const TextSize size = MeasureTitle(c, in);
        if (c == columns.firstVisibleColumn) {
            band.firstTitleWidth = size.width;
            band.firstTitleHeight = size.height;
        }
        band.columnTitleHeight = std::max(band.columnTitleHeight, std::clamp(size.height, 0, 0xFFFF));
    }
    // Centres the first title in a band with a margin of a above and below: tallest 20, first 16
    // and a = 7 give 27 - 18 = 9.
    band.firstTitleTop = band.columnTitleHeight + in.font.avgCharWidth -
                         (band.columnTitleHeight + band.firstTitleHeight) / 2;
    return band;
}

// ---- rectangles ----

CellPlace CellPlaceOf(const HalfColumns& half, const ColumnDescriptor* column, const RecordNode* node,
                      int32_t a, int32_t xOffset, int32_t scrollY, const ColumnDescriptor* firstVisible) {
    const int32_t left = ColumnLeft(half, column, a);
    const int32_t right = Saturate(static_cast<int64_t>(left) + EffectiveColumnWidth(column));
    return CellPlace{left,          right,           xOffset,             scrollY,
                     RowTop(node),  RowBottom(node), node->listY,         node->textBoxWidth,
                     node->textBoxHeight, column == firstVisible};
}

PixelRect CellRect(const CellPlace& p, const DetailUnits& u, int32_t windowRight) {
    const int64_t x = p.xOffset;
    const int64_t y = p.scrollY;
    // Half the gap goes to each side, so neighbours leave no stripe between them: with a = 7,
    // columns 7 to 57 and 78 to 108 give cells ending at 68 and starting at 67.
    PixelRect r{Saturate(p.left - u.gH / 2 - x), Saturate(p.rowTop - u.gV / 2 - y),
                Saturate(p.right + u.gH / 2 - x), Saturate(p.rowBottom + u.gV / 2 - y)};
    if (windowRight > r.right) r.right = windowRight;
    return r;
}

PixelRect CellContentRect(const CellPlace& p, uint32_t flags, int32_t w, int32_t h) {
    const int64_t width = static_cast<int64_t>(p.right) - p.left;
    const int64_t L = static_cast<int64_t>(p.left) - p.xOffset;
    const int64_t R = L + width;
    int64_t top = 0;
    int64_t bottom = 0;
    if (flags & kColumnBottom) {
        bottom = static_cast<int64_t>(p.rowBottom) - p.scrollY;
        top = bottom - h;
    } else if (flags & kColumnTop) {
        top = static_cast<int64_t>(p.rowTop) - p.scrollY;
        bottom = top + h;
    } else if (p.firstColumn) {
        top = static_cast<int64_t>(p.rowY) - p.scrollY;
        bottom = top + p.firstHeight;
    } else {
        // Shares its centre with the row's first cell: rowY 13, first height 17 and h 40 give 13 -
        // 11 = 2 before scrolling.
        top = static_cast<int64_t>(p.rowY) - (static_cast<int64_t>(h) - p.firstHeight) / 2 - p.scrollY;
        bottom = top + h;
    }
    int64_t left = L;
    int64_t right = 0;
    if (flags & kColumnCenter) {
        // Content wider than the column starts at the column's left edge and is cut at its right,
        // rather than spilling over both sides.
        left = std::max(L, L + (width - w) / 2);
        right = std::min(left + w, R);
    } else if (flags & kColumnRight) {
        right = R;
        left = std::max(L, L + width - w);
    } else {
        right = std::min(R, L + (p.firstColumn ? p.firstWidth : w));
    }
    return PixelRect{Saturate(left), Saturate(top), Saturate(right), Saturate(bottom)};
}

PixelRect RowRect(const RecordNode* node, const DetailUnits& u, int32_t scrollY, int32_t windowWidth) {
    return PixelRect{0, Saturate(static_cast<int64_t>(RowTop(node)) - u.gV / 2 - scrollY), windowWidth,
                     Saturate(static_cast<int64_t>(RowBottom(node)) + u.gV / 2 - scrollY)};
}

PixelRect TitleContentRect(const TitleBand& band, int32_t a, int32_t left, int32_t right, uint32_t flags,
                           int32_t w, int32_t h, bool firstColumn, int32_t windowHeight) {
    const int64_t bandBottom = static_cast<int64_t>(windowHeight) - a;
    const int64_t bandTop = bandBottom - band.columnTitleHeight;
    int64_t top = 0;
    int64_t bottom = 0;
    if (flags & kColumnBottom) {
        bottom = bandBottom;
        top = bottom - h;
    } else if (flags & kColumnTop) {
        top = bandTop;
        bottom = top + h;
    } else if (firstColumn) {
        top = band.firstTitleTop;
        bottom = top + h;
    } else {
        bottom = static_cast<int64_t>(band.firstTitleHeight) + (static_cast<int64_t>(h) - band.firstTitleHeight) / 2 +
                 band.firstTitleTop;
        top = bottom - h;
    }
    // The offsets are 0 because left and right are used as window coordinates already. Only the
    // horizontal result is kept; top and bottom are replaced below.
    CellPlace place{left, right, 0, 0, 0, 0, 0, w, h, false};
    PixelRect r = CellContentRect(place, flags & (kColumnCenter | kColumnRight), w, 0);
    r.top = Saturate(top);
    r.bottom = Saturate(bottom);
    return r;
}

PixelRect ColumnHitRect(int32_t a, int32_t left, int32_t right, int32_t xOffset, int32_t titleHeight,
                        int32_t rowsHeight) {
    // Rounds down, so no point hits two columns: with a = 7 the column 7 to 57 reaches 67 and the
    // next begins at 68.
    const int64_t half = (3 * static_cast<int64_t>(a)) / 2;
    return PixelRect{Saturate(left - half - xOffset), 0, Saturate(right + half - xOffset),
                     Saturate(static_cast<int64_t>(titleHeight) + rowsHeight)};
}

// ---- window placement ----

DetailPlacement PlaceDetailWindows(const PlacementInput& in) {
    // Height is handed out in order to the title, the band and the scroll bar, each limited to
    // what is left, and the rows get the rest.
    const int32_t width = std::max(in.width, 0);
    const int32_t height = std::max(in.height, 0);
    const int32_t cxV = std::clamp(in.cxVScroll, 0, width);
    const int32_t cxF = std::max(in.cxFrame, 0);
    const int32_t top = std::clamp(in.titleHeight, 0, height);
    const int32_t band = in.titleBand < 0 ? 0 : std::min(in.titleBand, height - top);
    DetailPlacement p{};
    if (in.titleBand >= 0) {
        // Titles span the full width, above the vertical scroll bar too, while the rows stop at
        // room. The split is therefore clamped separately for each.
        const int32_t leftWidth = in.split ? std::clamp(in.splitX, 0, width) : width;
        p.leftTitles = WindowBox{0, top, leftWidth, band};
        if (in.split) {
            const int32_t x = Saturate(static_cast<int64_t>(leftWidth) + cxF);
            p.rightTitles = WindowBox{std::min(x, width), top, std::max(0, width - x), band};
        }
    }
    const int32_t rowsTop = top + band;
    const int32_t barHeight = std::clamp(in.cyHScroll, 0, height - rowsTop);
    const int32_t rowsHeight = height - rowsTop - barHeight;
    const int32_t barTop = rowsTop + rowsHeight;
    const int32_t room = width - cxV;
    const int32_t m = in.split ? std::clamp(in.splitX, 0, room) : room;
    p.leftRows = WindowBox{0, rowsTop, m, rowsHeight};
    p.leftBar = WindowBox{0, barTop, m, barHeight};
    if (in.split) {
        const int32_t x = std::min(Saturate(static_cast<int64_t>(m) + cxF), room);
        p.rightRows = WindowBox{x, rowsTop, room - x, rowsHeight};
        p.rightBar = WindowBox{x, barTop, room - x, barHeight};
    }
    p.vBar = WindowBox{room, rowsTop, cxV, rowsHeight};
    p.edge = WindowBox{room, barTop, cxV, barHeight};
    return p;
}

// ---- scrolling ----

int32_t StepUnits(int64_t pixels, int32_t unit) {
    // A unit below 1 counts as 1, which avoids dividing by zero. With unit 16, 50 pixels make 3
    // steps and 10 pixels still make 1.
    const int64_t steps = pixels / std::max(unit, 1);
    return Saturate(std::max<int64_t>(steps, 1));
}

int32_t ScrollDelta(uint32_t code, int32_t thumb, int32_t position, int32_t maximum, int32_t line, int32_t page) {
    // The order matters: the values 0 to 4 have to match SB_LINEUP to SB_THUMBPOSITION.
    enum : uint32_t { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition };
    int64_t delta = 0;
    switch (code) {
        case kLineUp: delta = -static_cast<int64_t>(line); break;
        case kLineDown: delta = line; break;
        case kPageUp: delta = -static_cast<int64_t>(page); break;
        case kPageDown: delta = page; break;
        case kThumbPosition: delta = static_cast<int64_t>(thumb) - position; break;
        default: return 0;
    }
    // Clamping the target instead of the delta shortens the last step: position 95, page 20 and
    // maximum 100 give 5. A position beyond the maximum is pulled back.
    const int64_t target = std::clamp<int64_t>(static_cast<int64_t>(position) + delta, 0, std::max(maximum, 0));
    return Saturate(target - position);
}

}  // namespace tarn::container
