// Painting of the detail view: the rows of each half cell by cell, the column titles, the
// vertical separators and the split bar. Only what the layout placed is drawn here; a parent that
// removes records or columns while it draws a cell or a title ends that paint.
#include <algorithm>
#include <cstdio>

#include "container/column_cell.h"
#include "container/detail_view.h"
#include "container/record_draw.h"
#include "frame/gdi_objects.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// What FailPaint clears: after an aborted paint the layout, the scroll ranges and the window
// placement no longer count as valid.
constexpr uint32_t kPaintFlags = cs::kLayoutValid | cs::kScrollRangesValid | cs::kDetailWindowsPlaced;

RECT ToRect(const cs::PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Right and bottom are exclusive, so rectangles that merely touch do not meet.
bool Meets(const cs::PixelRect& r, const RECT& update) {
    return r.left < update.right && r.right > update.left && r.top < update.bottom && r.bottom > update.top;
}

// The column whose handle cells show the in-use hatch: the setting, else the first visible column.
const ColumnDescriptor* EmphasisColumnOf(const ContainerInstance* self) {
    const ColumnDescriptor* c = self->columns.emphasisColumn;
    // The setting may name a column that has left the store, so membership is checked before it is
    // used.
    return c && self->columns.Contains(c) ? c : self->columns.firstVisibleColumn;
}

cs::IconDimensions HandleSize(const ContainerInstance* self) {
    const cs::SystemIconSizes system{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    return cs::ColumnIconSize(self->info, system);
}

// Fills one of the two members: the view flags decide for the whole container whether handles are
// icons, looked up in the cache, or bitmaps.
ItemImage HandleImage(ContainerInstance* self, const void* handle) {
    if (cs::DrawsIcons(self->info.viewFlags)) return ItemImage{cs::IconCacheLookup(self->iconCache, handle), nullptr};
    return ItemImage{nullptr, static_cast<HBITMAP>(const_cast<void*>(handle))};
}

// One cell: offered to the owner when it draws the cells or the handle is 0, else drawn as an
// image or a text. False when the container, the record or the column went away meanwhile.
bool PaintCell(ContainerInstance* self, HWND window, HDC dc, RecordNode* node, ColumnDescriptor* column,
               const cs::CellPlace& place, const cs::PixelRect& cell) {
    const cs::CellShown value = cs::ColumnCellValue(self->intl, node, column);
    const bool handle = value.kind == CellKind::Handle;
    if ((column->dataFlags & kColumnOwnerDraw) || (self->info.viewFlags & cs::kViewOwnerDraw) || (handle && !value.raw)) {
        const OwnerAnswer answer = SendOwnerDraw(self, window, dc, 0, ToRect(cell), node, column);
        // This test has to come first: once something is gone, node, column or even self may no
        // longer be used.
        if (answer.gone) return false;
        // A 0 handle leaves nothing to draw, so the cell counts as done even if the owner
        // declined. Other cells the owner declined fall through to the default drawing.
        if (answer.drawn || (handle && !value.raw)) return true;
    }
    const ItemPainter painter = PainterOf(self);
    if (handle) {
        const cs::IconDimensions size = HandleSize(self);
        // The content rectangle comes from the column and row edges in place; cell is the larger
        // area that includes the half gaps around them.
        const RECT content = ToRect(cs::CellContentRect(place, column->dataFlags, size.cx, size.cy));
        DrawCellImage(dc, painter, HandleImage(self, reinterpret_cast<const void*>(value.raw)), node->flags, content,
                      ToRect(cell), column == EmphasisColumnOf(self));
        return true;
    }
    const char* text = cs::CellText(value);
    cs::TextSize size{0, 0};
    // Uses the same empty-line flag as the layout, so an empty cell gets the same one-line height
    // in both.
    MeasureContainerText(self, dc, text, cs::kMeasureEmptyLine, 0, size);
    const RECT content = ToRect(cs::CellContentRect(place, column->dataFlags, size.width, size.height));
    DrawCellText(dc, painter, text, node->flags, content, ToRect(cell), cs::AlignmentOfColumnFlags(column->dataFlags));
    return true;
}

// Values shared by all rows of one paint. startLeft is computed once, so PaintRow need not walk
// the columns ahead of start for each record. half is a reference and must outlive the painter.
struct RowPainter {
    ContainerInstance* self;
    const DetailHalf& half;
    HDC dc;
    RECT update;
    cs::DetailUnits units;
    int32_t windowRight;
    const ColumnDescriptor* start;
    int64_t startLeft;
};

RowPainter RowPainterOf(ContainerInstance* self, const DetailHalf& half, HDC dc, const RECT& update) {
    RECT client{};
    GetClientRect(half.rows, &client);
    const cs::DetailUnits u = DetailUnitsOf(self);
    // firstShown can be null or belong to the other half; the walk then starts at this half's
    // first column.
    const ColumnDescriptor* start =
        half.firstShown && cs::InHalf(half.columns, half.firstShown) ? half.firstShown : half.columns.first;
    return RowPainter{self, half, dc, update, u, client.right, start, cs::ColumnLeft(half.columns, start, u.a)};
}

// The row's cells from the half's first shown column; false when a cell failed.
bool PaintRow(RowPainter& p, RecordNode* node) {
    ContainerInstance* self = p.self;
    int64_t left = p.startLeft;
    // left is carried from column to column in 64 bits, which yields the same edges as CellPlaceOf
    // without walking the chain again for each cell.
    for (const ColumnDescriptor* c = p.start; c; c = cs::NextInHalf(p.half.columns, c)) {
        const int64_t right = left + EffectiveColumnWidth(c);
        const bool last = !cs::NextInHalf(p.half.columns, c);
        const cs::CellPlace place{cs::Saturate(left),      cs::Saturate(right), p.half.xOffset,
                                  self->view.scrollY,      cs::RowTop(node),    cs::RowBottom(node),
                                  node->listY,             node->textBoxWidth,  node->textBoxHeight,
                                  c == self->columns.firstVisibleColumn};
        // Only the half's last column is stretched to the window edge, so the row's background has
        // no hole on its right.
        const cs::PixelRect cell = cs::CellRect(place, p.units, last ? p.windowRight : 0);
        // All cells of a row share one top, so the first cell settles it. The flag tells
        // PaintDetailRows to stop its loop.
        if (cell.top >= p.update.bottom) {
            self->view.stateFlags |= cs::kRowsBeyond;
            return true;
        }
        // Later columns lie further right, so the loop can end. It breaks instead of returning so
        // that the cursor frame below is still drawn.
        if (cell.left >= p.update.right) {
            self->view.stateFlags |= cs::kColumnsBeyond;
            break;
        }
        // A cell outside the update area is skipped, but left still advances past it.
        if (Meets(cell, p.update) &&
            !PaintCell(self, p.half.rows, p.dc, node, const_cast<ColumnDescriptor*>(c), place, cell))
            return false;
        left = right + 3 * static_cast<int64_t>(p.units.a);
    }
    // Drawn after the cells, which would otherwise paint over it.
    if (node->flags & kRecordCursored) {
        cs::PixelRect frame = cs::RowRect(node, p.units, self->view.scrollY, p.windowRight);
        DrawFramesOf(self, p.dc, node, RECT{frame.left, frame.top + 1, frame.right + 2, frame.bottom - 1}, true);
    }
    return true;
}

void FailPaint(ContainerInstance* self) { self->view.stateFlags &= ~kPaintFlags; }

}  // namespace

bool PaintDetailRows(ContainerInstance* self, const DetailHalf& half, HDC dc, const RECT& update) {
    if (!PaintBackground(self, half.rows, dc, update)) return false;
    // Has to precede the loop: a kRowsBeyond left from an earlier paint would end it after the
    // first row.
    self->view.stateFlags &= ~(cs::kRowsBeyond | cs::kColumnsBeyond);
    if (!half.columns.first) return true;
    gdi::Selected font(dc, self->font);
    RowPainter painter = RowPainterOf(self, half, dc, update);
    // Converts the top of the update area to list coordinates: scrollY 100 and update.top 30 look
    // up the row at 130.
    const int32_t top = cs::Saturate(static_cast<int64_t>(self->view.scrollY) + update.top);
    for (RecordNode* node = DetailRowAt(self, top); node; node = NextShown(node, false)) {
        // After a failure node may be gone, so the loop must not step on from it. The layout is
        // marked invalid and the separators are left out.
        if (!PaintRow(painter, node)) {
            FailPaint(self);
            return false;
        }
        if (self->view.stateFlags & cs::kRowsBeyond) break;
    }
    // Comes last because the cells cover the gaps in which the lines run.
    DrawVerticalSeparators(self, half, dc, false);
    return true;
}

void DrawVerticalSeparators(ContainerInstance* self, const DetailHalf& half, HDC dc, bool inTitles) {
    const HWND window = inTitles ? half.titles : half.rows;
    if (!half.columns.first || !window) return;
    RECT client{};
    GetClientRect(window, &client);
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->lineColor));
    if (!pen) return;
    // Declared after pen and so destroyed before it; GDI does not allow a pen to be deleted while
    // it is selected into a device context.
    gdi::Selected selected(dc, pen.get());
    const int32_t a = DetailUnitsOf(self).a;
    const ColumnDescriptor* start =
        half.firstShown && cs::InHalf(half.columns, half.firstShown) ? half.firstShown : half.columns.first;
    int64_t left = cs::ColumnLeft(half.columns, start, a);
    for (const ColumnDescriptor* c = start; c; c = cs::NextInHalf(half.columns, c)) {
        const int64_t right = left + EffectiveColumnWidth(c);
        // The middle of the gap: a column ending at 57 with a = 7 has its line at 57 + 10 = 67,
        // less the scroll offset.
        const int64_t x = right + (3 * static_cast<int64_t>(a)) / 2 - half.xOffset;
        if (x > client.right) break;
        if (c->dataFlags & kColumnVSeparator) {
            MoveToEx(dc, static_cast<int>(x), 0, nullptr);
            LineTo(dc, static_cast<int>(x), client.bottom);
        }
        left = right + 3 * static_cast<int64_t>(a);
    }
}

namespace {

// One title: offered to the owner, else its image or text. False when the owner removed it.
bool PaintTitle(ContainerInstance* self, const DetailHalf& half, HDC dc, ColumnDescriptor* column, const RECT& content) {
    const bool handle = (column->titleFlags & kColumnHandle) != 0;
    // A title goes to the owner if either flag word of the column asks for it, if the whole view
    // is owner drawn, or if it is a handle title with no handle.
    if (((column->dataFlags | column->titleFlags) & kColumnOwnerDraw) || (self->info.viewFlags & cs::kViewOwnerDraw) ||
        (handle && !column->titleData)) {
        // Passes no record, as a title belongs to a column only.
        const OwnerAnswer answer = SendOwnerDraw(self, half.titles, dc, 0, content, nullptr, column);
        if (answer.gone) return false;
        if (answer.drawn || !column->titleData) return true;
    }
    const ItemPainter painter = PainterOf(self);
    if (handle) {
        gdi::SavedState saved(dc);
        // Without a saved state the clip set below could not be undone and would cut off later
        // titles, so this image is left out.
        if (!saved) return true;
        const int32_t a = DetailUnitsOf(self).a;
        // Lets the image reach half a gap to the right, 10 pixels for a = 7, and one pixel above,
        // but not into the next column.
        IntersectClipRect(dc, content.left, content.top - 1, content.right + (3 * a) / 2, content.bottom);
        DrawCellImage(dc, painter, HandleImage(self, column->titleData), 0, content, content, false);
        return true;
    }
    DrawItemText(dc, painter, static_cast<const char*>(column->titleData), 0, content,
                 cs::AlignmentOfColumnFlags(column->titleFlags));
    return true;
}

void DrawTitleSeparator(ContainerInstance* self, HDC dc, int64_t left, int64_t width, int32_t bottom) {
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->lineColor));
    if (!pen) return;
    gdi::Selected selected(dc, pen.get());
    MoveToEx(dc, cs::Saturate(left), bottom - 1, nullptr);
    // LineTo leaves out its end point, so the added 1 makes the line include left + width: left 7
    // and width 50 cover pixels 7 to 57.
    LineTo(dc, cs::Saturate(left + width + 1), bottom - 1);
}

}  // namespace

bool PaintColumnTitles(ContainerInstance* self, const DetailHalf& half, HDC dc, const RECT& update) {
    if (!PaintBackground(self, half.titles, dc, update)) return false;
    if (!half.columns.first) return true;
    gdi::Selected font(dc, self->font);
    RECT client{};
    GetClientRect(half.titles, &client);
    const int32_t a = DetailUnitsOf(self).a;
    TableLineMeasurer measurer(self->metrics.advances, dc);
    // The spacing is 0 because MeasureTitle does not read it; only stacking rows needs it.
    const cs::DetailMeasureInput in{&self->intl, PainterOf(self).metrics, &measurer, HandleSize(self), 0};
    const ColumnDescriptor* start =
        half.firstShown && cs::InHalf(half.columns, half.firstShown) ? half.firstShown : half.columns.first;
    int64_t left = cs::ColumnLeft(half.columns, start, a);
    bool separators = false;
    for (const ColumnDescriptor* c = start; c; c = cs::NextInHalf(half.columns, c)) {
        const int64_t width = EffectiveColumnWidth(c);
        const cs::TextSize size = cs::MeasureTitle(c, in);
        // TitleContentRect takes no scroll offset, so it is subtracted from both edges here. The
        // band supplies the common vertical position for all titles.
        const cs::PixelRect r =
            cs::TitleContentRect(self->detail.band, a, cs::Saturate(left - half.xOffset),
                                 cs::Saturate(left + width - half.xOffset), c->titleFlags, size.width, size.height,
                                 c == self->columns.firstVisibleColumn, client.bottom);
        if (r.left >= update.right) break;
        if (Meets(r, update) && !PaintTitle(self, half, dc, const_cast<ColumnDescriptor*>(c), ToRect(r))) {
            FailPaint(self);
            return false;
        }
        // Separate from the Meets test, since the line spans the column's width and not just the
        // title's content.
        if (c->titleFlags & kColumnHSeparator) DrawTitleSeparator(self, dc, left - half.xOffset, width, client.bottom);
        if (c->titleFlags & kColumnVSeparator) separators = true;
        left += width + 3 * static_cast<int64_t>(a);
    }
    if (separators) DrawVerticalSeparators(self, half, dc, true);
    return true;
}

void DrawSplitBar(ContainerInstance* self, HDC dc) {
    if (!IsDetailSplit(self)) return;
    RECT client{};
    GetClientRect(self->window, &client);
    int32_t top = 0;
    if ((self->info.viewFlags & cs::kViewTitle) && self->children.title) {
        RECT title{};
        GetWindowRect(self->children.title, &title);
        // GetWindowRect gives screen coordinates, so only the difference is used: the title's
        // height is where the bar starts.
        top = title.bottom - title.top;
    }
    const int32_t border = GetSystemMetrics(SM_CXBORDER);
    const int32_t frame = GetSystemMetrics(SM_CXFRAME);
    const int32_t x = std::clamp(self->info.splitBarX, 0, static_cast<int32_t>(client.right));
    // Two lines with a filled strip between them: at x = 150 with border 1 and frame 4, the lines
    // are at 150 and 153 and the strip covers 151 and 152.
    gdi::FillSolid(dc, RECT{x, top, x + border, client.bottom}, self->lineColor);
    gdi::FillSolid(dc, RECT{x + border, top, x + frame - border, client.bottom}, self->backColor);
    gdi::FillSolid(dc, RECT{x + frame - border, top, x + frame, client.bottom}, self->lineColor);
}

bool RepaintDetailRecord(ContainerInstance* self, RecordNode* node, bool draw) {
    for (bool right : {false, true}) {
        const DetailHalf half = DetailHalfOf(self, right);
        if (!half.rows || (right && !IsDetailSplit(self))) continue;
        gdi::WindowDC dc(half.rows);
        if (!dc.get()) return false;
        RECT client{};
        GetClientRect(half.rows, &client);
        const cs::PixelRect row = cs::RowRect(node, DetailUnitsOf(self), self->view.scrollY, client.right);
        RECT area = ToRect(row);
        // Erasing needs the background only, and both halves are still visited.
        if (!draw) {
            if (!PaintBackground(self, half.rows, dc.get(), area)) return false;
            continue;
        }
        gdi::Selected font(dc.get(), self->font);
        RowPainter painter = RowPainterOf(self, half, dc.get(), area);
        if (!half.columns.first) {
            // A half without columns has no cell to show the selection, so the whole row is
            // filled.
            if (IsSelected(node)) gdi::FillSolid(dc.get(), area, self->selBackColor);
            continue;
        }
        const bool drawn = PaintRow(painter, node);
        // These flags were set against the area of a single row. They are cleared before the
        // result is tested, so they stay set on neither outcome.
        self->view.stateFlags &= ~(cs::kRowsBeyond | cs::kColumnsBeyond);
        if (!drawn) return false;
        // The row's cells have just covered its part of the lines, so they are drawn again.
        DrawVerticalSeparators(self, half, dc.get(), false);
    }
    return true;
}

void DrawDetailCursorFrames(ContainerInstance* self, RecordNode* node, bool show) {
    for (bool right : {false, true}) {
        const DetailHalf half = DetailHalfOf(self, right);
        if (!half.rows || (right && !IsDetailSplit(self))) continue;
        gdi::WindowDC dc(half.rows);
        if (!dc.get()) continue;
        RECT client{};
        GetClientRect(half.rows, &client);
        const cs::PixelRect r = cs::RowRect(node, DetailUnitsOf(self), self->view.scrollY, client.right);
        // Puts the frame's right edge 2 pixels beyond each window, and the right half's left edge
        // 2 pixels before it, so the two halves read as one frame across the split.
        const RECT frame{right ? r.left - 2 : r.left, r.top + 1, r.right + 2, r.bottom - 1};
        DrawFramesOf(self, dc.get(), node, frame, show);
    }
}
