// The detail view: records as rows of column cells in two halves split by the split bar, each with
// its column titles and horizontal scroll bar. The container's own window lays the view out and
// shows the split bar; the rows and titles are painted by the half windows (detail_paint.cpp,
// detail_windows.cpp); the halves scroll in detail_scroll.cpp.
#include "container/detail_view.h"

#include <algorithm>
#include <cstdlib>

#include "container/record_draw.h"
#include "container/view_ops.h"
#include "frame/gdi_objects.h"
#include "tarnlib.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

// ---- the halves ----

bool IsDetailSplit(const ContainerInstance* self) {
    // The membership test guards against a leftHalfLastColumn that has left the column store.
    // DetailHalfOf follows that pointer to find the right half's first column, and does so only
    // when this function returns true.
    return !(self->view.stateFlags & cs::kNotSplit) && self->info.splitBarX >= 0 &&
           self->columns.leftHalfLastColumn && self->columns.Contains(self->columns.leftHalfLastColumn);
}

// Without a split the left half has no last column, so its walk runs over all the visible columns.
// The right half still carries its window handles but has no first column; loops over it then do
// nothing and its scroll limit comes out as 0.
DetailHalf DetailHalfOf(const ContainerInstance* self, bool right) {
    const ColumnStore& c = self->columns;
    const bool split = IsDetailSplit(self);
    if (!right) {
        return DetailHalf{false, self->children.leftDetail, self->children.leftColumnTitles, self->children.hScroll,
                          cs::HalfColumns{c.firstVisibleColumn, split ? c.leftHalfLastColumn : nullptr},
                          c.leftFirstShownColumn, self->view.scrollX};
    }
    // This is null too when the left half's last column is the last visible one: the view is
    // split, but its right half is empty.
    const ColumnDescriptor* first = split ? NextVisibleColumn(c.leftHalfLastColumn) : nullptr;
    return DetailHalf{true, self->children.rightDetail, self->children.rightColumnTitles,
                      self->children.rightHScroll, cs::HalfColumns{first, nullptr},
                      first ? c.rightFirstShownColumn : nullptr, self->view.rightScrollX};
}

cs::DetailUnits DetailUnitsOf(const ContainerInstance* self) {
    return cs::DetailUnitsOf(self->metrics.avgCharWidth, self->info.lineSpacing);
}

// Finds the first shown row whose bottom plus half a gap lies below y, where y counts from the top
// of the rows and not of the window. With a row bottom of 20 and a half gap of 2, y = 21 still
// gives that row and y = 22 the next one. The result is null when no row is shown or y lies past
// the last one.
RecordNode* DetailRowAt(ContainerInstance* self, int32_t y) {
    const int32_t halfGap = DetailUnitsOf(self).g / 2;
    auto reaches = [&](const RecordNode* n) { return static_cast<int64_t>(cs::RowBottom(n)) + halfGap > y; };
    // The walk starts at whichever of the first row, the cached top row and the last row lies
    // nearest to y, so that a jump to either end passes no more rows than it shows.
    RecordNode* node = self->records.firstNode;
    if (node && IsFiltered(node)) node = NextShown(node, false);
    if (!node) return nullptr;
    auto distance = [y](const RecordNode* n) { return std::abs(static_cast<int64_t>(cs::RowTop(n)) - y); };
    RecordNode* top = self->records.tops.detailTopNode;
    // The cached row is read here, so it must be null or a live record. It may have been filtered
    // since it was stored, and then it can't serve as a start.
    if (top && !IsFiltered(top) && !top->parent && distance(top) < distance(node)) node = top;
    RecordNode* last = self->records.lastNode;
    while (last && IsFiltered(last)) last = last->prev;
    if (last && distance(last) < distance(node)) node = last;
    // Rows lie in ascending order, so at most one of the two loops moves. If the previous row
    // reaches y, so does this one, and the forward loop stops at once; otherwise the backward loop
    // never starts.
    for (RecordNode* p = PrevShown(node, false); p && reaches(p); p = PrevShown(node, false)) node = p;
    while (node && !reaches(node)) node = NextShown(node, false);
    return node;
}

// ---- layout ----

namespace {

// Each group belongs to one stage of RunDetailLayout, which runs the stage unless all bits of the
// group are set. Clearing a group is how the rest of the code asks for that stage again.
constexpr uint32_t kRowsFlags = cs::kLayoutValid;
constexpr uint32_t kRangeFlags = cs::kScrollRangesValid | cs::kScrollBarsValid;
constexpr uint32_t kPlacementFlags = cs::kDetailWindowsPlaced | cs::kTitleLaidOut;

cs::IconDimensions CellIconSize(const ContainerInstance* self) {
    const cs::SystemIconSizes system{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    return cs::ColumnIconSize(self->info, system);
}

// The result keeps the address of the measurer, so the measurer must outlive it. Both callers hold
// the two as locals of the same function, measurer first.
cs::DetailMeasureInput MeasureInputOf(const ContainerInstance* self, cs::LineMeasurer& measurer) {
    return cs::DetailMeasureInput{&self->intl, PainterOf(self).metrics, &measurer, CellIconSize(self),
                                  DetailUnitsOf(self).g};
}

SIZE ClientSizeOf(HWND window) {
    RECT r{};
    if (window) GetClientRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int32_t TitleWindowHeight(const ContainerInstance* self) {
    if (!(self->info.viewFlags & cs::kViewTitle) || !self->children.title) return 0;
    RECT r{};
    GetWindowRect(self->children.title, &r);
    return r.bottom - r.top;
}

void Move(HWND window, const cs::WindowBox& box) {
    if (window) MoveWindow(window, box.x, box.y, box.cx, box.cy, TRUE);
}

// Needs the title band already measured, since its height decides where the rows begin. The split
// is read afresh, so a changed split bar takes effect as soon as the placement flags are cleared.
void PlaceWindows(ContainerInstance* self) {
    const SIZE client = ClientSizeOf(self->window);
    const bool titles = (self->info.viewFlags & cs::kViewColumnTitles) && self->columns.firstVisibleColumn;
    // The title windows get the measured text height plus one unit `a` above and below: 16 pixels
    // of text with a = 4 make 24. A height of -1 stands for no column titles, which also covers a
    // view without visible columns.
    const cs::DetailPlacement p = cs::PlaceDetailWindows(cs::PlacementInput{
        client.cx, client.cy, TitleWindowHeight(self),
        titles ? cs::Saturate(2 * static_cast<int64_t>(DetailUnitsOf(self).a) + self->detail.band.columnTitleHeight) : -1,
        IsDetailSplit(self), self->info.splitBarX, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CXVSCROLL),
        GetSystemMetrics(SM_CYHSCROLL)});
    const ContainerChildren& c = self->children;
    Move(c.leftColumnTitles, p.leftTitles);
    Move(c.rightColumnTitles, p.rightTitles);
    Move(c.leftDetail, p.leftRows);
    Move(c.rightDetail, p.rightRows);
    Move(c.hScroll, p.leftBar);
    Move(c.rightHScroll, p.rightBar);
    Move(c.vScroll, p.vBar);
    Move(c.edge, p.edge);
}

RecordNode* LastShownRow(const ContainerInstance* self) {
    RecordNode* node = self->records.lastNode;
    while (node && IsFiltered(node)) node = node->prev;
    return node;
}

// A bar with nothing to scroll is disabled, not hidden, so the placement of the windows doesn't
// depend on the ranges. The mask leaves out the page size, which SetScrollInfo therefore doesn't
// change.
void SetBar(HWND bar, int32_t maximum, int32_t position) {
    if (!bar) return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, std::max(maximum, 0), 0, position, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    EnableScrollBar(bar, SB_CTL, maximum > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// Position and maximum in units for an offset within [0, limit].
void UnitsOf(int32_t offset, int32_t limit, int32_t unit, int32_t& position, int32_t& maximum) {
    // The maximum is rounded up so that a last, partial unit can be reached: a limit of 100 with a
    // unit of 30 gives 4. The sum is taken in 64 bits because the limit may be close to the
    // largest int32_t.
    maximum = cs::Saturate((static_cast<int64_t>(limit) + unit - 1) / unit);
    // At the limit the thumb must stand at the very end, while other offsets round down: with the
    // limit 100 and unit 30, 95 gives 3 and 100 gives 4. OffsetAt turns the maximum back into the
    // exact limit, so 4 means 100 and not 120.
    position = offset >= limit ? maximum : offset / unit;
}

// Needs rows laid out and windows placed, since the limit is the end of the last shown row less
// the height of the left half. A last bottom of 1000, a gV of 4 and a height of 300 give 702. Rows
// that all fit give 0.
void SetVerticalRange(ContainerInstance* self) {
    const cs::DetailUnits u = DetailUnitsOf(self);
    const RecordNode* last = LastShownRow(self);
    const int64_t bottom = last ? static_cast<int64_t>(cs::RowBottom(last)) + u.gV / 2 : 0;
    const int32_t limit = cs::Saturate(std::max<int64_t>(0, bottom - ClientSizeOf(self->children.leftDetail).cy));
    cs::ViewState& v = self->view;
    // Fewer rows or a taller window can leave the old offset past the new limit. It is clamped
    // before the bar position and the top row are derived from it.
    v.scrollY = std::clamp(v.scrollY, 0, limit);
    self->detail.vLimit = limit;
    v.vScrollUnit = cs::ScrollUnitFor(limit);
    UnitsOf(v.scrollY, limit, v.vScrollUnit, v.vScrollPos, v.vScrollMax);
    self->records.tops.detailTopNode = DetailRowAt(self, v.scrollY);
    SetBar(self->children.vScroll, v.vScrollMax, v.vScrollPos);
}

int32_t HorizontalLimit(ContainerInstance* self, bool right) {
    const DetailHalf half = DetailHalfOf(self, right);
    if (!half.columns.first) return 0;
    // One unit `a` is added after the last column as a margin, so that at the far end the column
    // doesn't touch the edge of the half.
    const int64_t end = static_cast<int64_t>(cs::HalfWidth(half.columns, DetailUnitsOf(self).a)) + DetailUnitsOf(self).a;
    return cs::Saturate(std::max<int64_t>(0, end - ClientSizeOf(half.rows).cx));
}

void SetHorizontalRanges(ContainerInstance* self) {
    cs::ViewState& v = self->view;
    self->detail.leftLimit = HorizontalLimit(self, false);
    self->detail.rightLimit = HorizontalLimit(self, true);
    v.scrollX = std::clamp(v.scrollX, 0, self->detail.leftLimit);
    v.rightScrollX = std::clamp(v.rightScrollX, 0, self->detail.rightLimit);
    // Both horizontal bars share one unit, so the larger one is taken to suit the half with the
    // longer range. ScrollDetailHorizontal relies on this when it converts positions of either
    // bar.
    v.hScrollUnit = std::max(cs::ScrollUnitFor(self->detail.leftLimit), cs::ScrollUnitFor(self->detail.rightLimit));
    UnitsOf(v.scrollX, self->detail.leftLimit, v.hScrollUnit, v.hScrollPos, v.hScrollMax);
    UnitsOf(v.rightScrollX, self->detail.rightLimit, v.hScrollUnit, v.rightScrollPos, v.rightScrollMax);
    // The shown columns are worked out from the offsets, so this has to follow the clamping above.
    UpdateShownColumns(self, false);
    UpdateShownColumns(self, true);
    SetBar(self->children.hScroll, v.hScrollMax, v.hScrollPos);
    SetBar(self->children.rightHScroll, IsDetailSplit(self) ? v.rightScrollMax : 0, v.rightScrollPos);
}

}  // namespace

// Records the first and last column in sight of one half, reading the offset from the view; a
// caller that scrolls must store the new offset first. An empty half gets null for both.
void UpdateShownColumns(ContainerInstance* self, bool right) {
    const DetailHalf half = DetailHalfOf(self, right);
    const int32_t a = DetailUnitsOf(self).a;
    const int64_t width = ClientSizeOf(half.rows).cx;
    ColumnDescriptor* first = nullptr;
    ColumnDescriptor* last = nullptr;
    int64_t left = a;
    for (const ColumnDescriptor* c = half.columns.first; c; c = cs::NextInHalf(half.columns, c)) {
        // Columns are 3a apart, and a column reaches to the middle of the gap after it. With a = 4
        // and widths of 50 the reaches are 60, 122 and 184. At offset 61 in a window 60 wide the
        // second column is the first in sight, and since 122 - 61 is at least 60 it is also the
        // last.
        const int64_t reach = left + EffectiveColumnWidth(c) + (3 * static_cast<int64_t>(a)) / 2;
        if (!first && reach >= half.xOffset) first = const_cast<ColumnDescriptor*>(c);
        last = const_cast<ColumnDescriptor*>(c);
        if (first && reach - half.xOffset >= width) break;
        left += EffectiveColumnWidth(c) + 3 * static_cast<int64_t>(a);
    }
    ColumnStore& store = self->columns;
    (right ? store.rightFirstShownColumn : store.leftFirstShownColumn) = first;
    (right ? store.rightLastShownColumn : store.leftLastShownColumn) = last;
}

// Brings the layout up to date by running just the stages whose flags are clear, so calling it
// with a valid layout changes nothing. The order matters: the title height feeds the placement,
// and the scroll ranges need both the window sizes and the row positions. Returns false, with the
// flags untouched, when the left half has no window or no device context.
bool RunDetailLayout(ContainerInstance* self) {
    if (!self->children.leftDetail) return false;
    gdi::WindowDC dc(self->children.leftDetail);
    if (!dc.get()) return false;
    gdi::Selected font(dc.get(), self->font);
    TableLineMeasurer measurer(self->metrics.advances, dc.get());
    const cs::DetailMeasureInput in = MeasureInputOf(self, measurer);
    uint32_t& flags = self->view.stateFlags;
    if (!(flags & cs::kColumnTitlesMeasured)) {
        self->detail.band = (self->info.viewFlags & cs::kViewColumnTitles) ? cs::MeasureColumnTitles(self->columns, in)
                                                                           : cs::TitleBand{};
        flags |= cs::kColumnTitlesMeasured;
        // Clearing this one bit is enough to have the windows placed again, because the next test
        // wants the whole group.
        flags &= ~cs::kDetailWindowsPlaced;
    }
    if ((flags & kPlacementFlags) != kPlacementFlags) {
        PlaceWindows(self);
        flags |= kPlacementFlags;
        // The ranges were computed from the old window sizes. The rows stay valid, as they are
        // measured without regard to the windows' size.
        flags &= ~kRangeFlags;
    }
    if (!(flags & kRowsFlags)) {
        cs::LayoutDetailRows(self->records, self->columns, in);
        flags |= kRowsFlags;
        flags &= ~kRangeFlags;
    }
    if ((flags & kRangeFlags) != kRangeFlags) {
        SetVerticalRange(self);
        SetHorizontalRanges(self);
        flags |= kRangeFlags;
    }
    return true;
}

// Tells whether the record's row would now need another height, without storing that height; the
// caller must then lay the rows out again. The text box of the first visible column is updated at
// once. The context must already have the container's font selected.
bool RemeasureDetailRecord(ContainerInstance* self, HDC dc, RecordNode* node) {
    TableLineMeasurer measurer(self->metrics.advances, dc);
    const cs::DetailMeasureInput in = MeasureInputOf(self, measurer);
    int32_t tallest = 0;
    for (const ColumnDescriptor* c = self->columns.firstVisibleColumn; c; c = NextVisibleColumn(c)) {
        const cs::TextSize cell = cs::MeasureCell(node, c, in);
        if (c == self->columns.firstVisibleColumn) {
            node->textBoxWidth = cell.width;
            node->textBoxHeight = std::min(cell.height, static_cast<int32_t>(node->rowHeight));
        }
        tallest = std::max(tallest, cell.height);
    }
    // The height is clamped to 16 bits before it is compared, so a cell of 70000 pixels counts as
    // 65535 and doesn't ask for a new layout each time.
    return std::clamp(tallest, 0, 0xFFFF) != node->rowHeight;
}

// Keeps the row and title measurements if they are valid, so a moved split bar costs new placement
// and ranges but no measuring of text.
void LayOutDetailView(ContainerInstance* self) {
    self->view.stateFlags &= ~(kPlacementFlags | kRangeFlags);
    RunDetailLayout(self);
}

// ---- the view's operations ----

namespace {

constexpr uint32_t kAllDetailFlags = kRowsFlags | kRangeFlags | kPlacementFlags | cs::kColumnTitlesMeasured;

void Invalidate(HWND window, bool erase) {
    if (window) InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}

void InvalidateHalves(ContainerInstance* self, bool erase) {
    const ContainerChildren& c = self->children;
    for (HWND w : {c.leftDetail, c.rightDetail, c.leftColumnTitles, c.rightColumnTitles}) Invalidate(w, erase);
}

// A split view whose bar still fits can wait for the next paint to be laid out. With the bar at
// 300, a client width of 280 is laid out at once and one of 400 is left to Paint, which finds the
// flags cleared.
bool LayoutWantedAtOnce(ContainerInstance* self) {
    return !IsDetailSplit(self) || ClientSizeOf(self->window).cx < self->info.splitBarX;
}

LRESULT Size(ContainerInstance* self, WPARAM sizeType, LPARAM) {
    uint32_t& input = self->view.inputFlags;
    self->view.stateFlags &= ~(kRangeFlags | kPlacementFlags);
    // A minimised window has no useful client size to lay out for. The flags stay cleared, so the
    // layout is made once it is needed again.
    if (sizeType == SIZE_MINIMIZED) {
        input |= cs::kMinimised;
        return 0;
    }
    input &= ~cs::kMinimised;
    if (LayoutWantedAtOnce(self)) RunDetailLayout(self);
    RepaintAll(self, false, true);
    return 0;
}

// The container's own area: the background around the halves and the split bar.
void Paint(ContainerInstance* self) {
    // The layout may move the child windows and uncover parts of the container. Running it before
    // BeginPaint lets those parts join the area painted now.
    if ((self->view.stateFlags & kAllDetailFlags) != kAllDetailFlags) RunDetailLayout(self);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self->window, &ps);
    if (dc) {
        if (!IsIconic(self->window) && !IsRectEmpty(&ps.rcPaint) &&
            PaintBackground(self, self->window, dc, ps.rcPaint))
            DrawSplitBar(self, dc);
        EndPaint(self->window, &ps);
    }
    // Until this is set, changes to records just clear the layout flags, and the repainting of
    // single records is skipped as already done.
    self->view.inputFlags |= cs::kPaintedOnce;
}

// WM_HSCROLL names its bar: only our own two bars scroll a half.
LRESULT Scroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT code = LOWORD(wParam);
    const int32_t thumb = HIWORD(wParam);
    if (message == WM_VSCROLL) return ScrollDetailVertical(self, code, thumb);
    const HWND bar = reinterpret_cast<HWND>(lParam);
    if (bar && bar == self->children.hScroll) return ScrollDetailHorizontal(self, false, code, thumb);
    if (bar && bar == self->children.rightHScroll) return ScrollDetailHorizontal(self, true, code, thumb);
    return 0;
}

// Over the container itself (that is, over the split bar) the cursor is the drag cursor; a
// missing cursor resource leaves the class cursor.
bool SetCursorAt(ContainerInstance* self, POINT point) {
    if (!self->dragCursor || (self->view.stateFlags & cs::kDetailButtonDown) || !IsWindowEnabled(self->window))
        return false;
    // ChildWindowFromPoint gives back the parent itself where no child lies under the point, which
    // must be in client coordinates.
    if (ChildWindowFromPoint(self->window, point) != self->window) return false;
    SetCursor(self->dragCursor);
    return true;
}

void RepaintBothHalves(ContainerInstance* self, bool erase, bool keepLayout) {
    if (!keepLayout) self->view.stateFlags &= ~(kPlacementFlags | kRangeFlags);
    // Even when the layout is to be kept, this call is harmless for a valid one, as all its stages
    // are skipped.
    if (LayoutWantedAtOnce(self) || !keepLayout) RunDetailLayout(self);
    Invalidate(self->window, erase);
    InvalidateHalves(self, erase);
    if (self->info.viewFlags & cs::kViewTitle) Invalidate(self->children.title, erase);
    Invalidate(self->children.edge, erase);
    UpdateWindow(self->window);
}

// The rows in `rect` (container coordinates; 0: all) of both halves.
void RepaintRows(ContainerInstance* self, const RECT* rect) {
    for (bool right : {false, true}) {
        const DetailHalf half = DetailHalfOf(self, right);
        if (!half.rows) continue;
        RECT area{};
        GetClientRect(half.rows, &area);
        if (rect) {
            // The rectangle is moved into the half's own coordinates: with the half 40 pixels down
            // the container, 100 to 120 becomes 60 to 80. Its left and right edges are ignored, so
            // rows are repainted across the full width.
            POINT origin{0, 0};
            MapWindowPoints(half.rows, self->window, &origin, 1);
            area.top = std::max(area.top, rect->top - origin.y);
            area.bottom = std::min(area.bottom, rect->bottom - origin.y);
        }
        if (area.top < area.bottom) InvalidateRect(half.rows, &area, TRUE);
        UpdateWindow(half.rows);
    }
}

void InvalidateAll(ContainerInstance* self) {
    self->view.stateFlags &= ~kAllDetailFlags;
    Invalidate(self->window, true);
    InvalidateHalves(self, true);
}

// Drops the whole layout, since a changed record can move all the rows below it and alter measured
// columns. Before the first paint the new layout is left to Paint, so filling a container that
// isn't shown yet doesn't lay it out for each record.
void ShowChange(ContainerInstance* self) {
    self->view.stateFlags &= ~kAllDetailFlags;
    if (self->view.inputFlags & cs::kPaintedOnce) RunDetailLayout(self);
    Invalidate(self->window, true);
    InvalidateHalves(self, true);
    UpdateWindow(self->window);
}

void ShowInserted(ContainerInstance* self, const InsertOutcome&) { ShowChange(self); }

void ShowRemoval(ContainerInstance* self, const RemovalOutcome&, bool) { ShowChange(self); }

void ShowRemoveAll(ContainerInstance* self, bool) {
    // Without this, records inserted before the next layout could open the view partway down, at
    // the offset of the old rows.
    self->view.scrollY = 0;
    ShowChange(self);
}

// Only the low 16 bits of the width count: 0x10000 is automatic, 0x10001 is not.
bool AutomaticWidthShown(const ContainerInstance* self) {
    for (const ColumnDescriptor* c = self->columns.firstVisibleColumn; c; c = NextVisibleColumn(c))
        if ((c->width & 0xFFFF) == 0) return true;
    return false;
}

bool RepaintRecord(ContainerInstance* self, RecordNode* node);

// Re-read records: repainted in place while every row keeps its height and no column is measured;
// otherwise the rows are laid out again.
LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all, UINT bits) {
    const bool named = !all && nodes.size() > 0;
    // CTU_KEEPTEXT rules out a new layout. CTU_TEXTCHANGED with named records leaves the decision
    // to the measuring below, and in the remaining cases the layout is redone without measuring
    // first.
    bool relayout = !(bits & CTU_KEEPTEXT) && (!(bits & CTU_TEXTCHANGED) || !named);
    if (named && !(bits & CTU_KEEPTEXT) && !relayout) {
        if (!self->columns.firstVisibleColumn) return 0;
        gdi::WindowDC dc(self->window);
        if (!dc.get()) return 0;
        gdi::Selected font(dc.get(), self->font);
        // The loop goes on after the first changed height, so the text boxes of all the named,
        // unfiltered records are brought up to date.
        for (RecordNode* node : nodes)
            if (!IsFiltered(node) && RemeasureDetailRecord(self, dc.get(), node)) relayout = true;
        // An automatic width depends on the text of the records, so the columns may shift even
        // though the heights are the same.
        if (AutomaticWidthShown(self)) relayout = true;
    }
    if (relayout) {
        ShowChange(self);
        return 1;
    }
    if (!named) {
        RepaintAll(self, false, true);
        return 1;
    }
    for (RecordNode* node : nodes)
        if (!IsFiltered(node) && !RepaintRecord(self, node)) return 0;
    return 1;
}

// Erases and draws the row in both halves, with its cursor frame.
bool RepaintRecord(ContainerInstance* self, RecordNode* node) {
    // Nothing to draw counts as success; otherwise InvalidateRecords would report failure for a
    // container not painted yet.
    if (!(self->view.inputFlags & cs::kPaintedOnce) || IsFiltered(node)) return true;
    if (!RepaintDetailRecord(self, node, false) || !RepaintDetailRecord(self, node, true)) return false;
    // The frame comes last because drawing the row has just erased it.
    if (node->flags & kRecordCursored) DrawDetailCursorFrames(self, node, true);
    return true;
}

LRESULT DrawRecord(ContainerInstance* self, RecordNode* node) { return RepaintRecord(self, node) ? 1 : 0; }

void DrawAddModeFrame(ContainerInstance* self, RecordNode* node, bool shown) {
    if (self->view.inputFlags & cs::kPaintedOnce) DrawDetailCursorFrames(self, node, shown);
}

void RedrawCursoredRecord(ContainerInstance* self, RecordNode* node) { RepaintRecord(self, node); }

// The row across both halves, in container coordinates.
bool RecordRect(ContainerInstance* self, const RecordNode* node, RECT& rect) {
    // Child records and filtered ones have no row in this view, and `rect` is then left unset.
    if (IsFiltered(node) || node->parent || !self->children.leftDetail) return false;
    POINT origin{0, 0};
    MapWindowPoints(self->children.leftDetail, self->window, &origin, 1);
    const cs::PixelRect r = cs::RowRect(node, DetailUnitsOf(self), self->view.scrollY,
                                        ClientSizeOf(self->window).cx - GetSystemMetrics(SM_CXVSCROLL));
    rect = RECT{r.left, r.top + origin.y, r.right, r.bottom + origin.y};
    return true;
}

RecordNode* HitTest(ContainerInstance* self, POINT point) {
    if (!self->children.leftDetail) return nullptr;
    POINT origin{0, 0};
    MapWindowPoints(self->children.leftDetail, self->window, &origin, 1);
    // For a click at 150, a half that starts at 40 and a scroll offset of 500, the row is looked
    // up at 610.
    const int32_t y = cs::Saturate(static_cast<int64_t>(point.y) - origin.y + self->view.scrollY);
    // Rejects points over the column titles or the horizontal bar, where the sum above could still
    // name a row that is scrolled out of sight.
    if (point.y < origin.y || point.y >= origin.y + ClientSizeOf(self->children.leftDetail).cy) return nullptr;
    RecordNode* node = DetailRowAt(self, y);
    RECT rect{};
    if (!node || !RecordRect(self, node, rect)) return nullptr;
    // DetailRowAt also answers for the gaps between rows, so the point is tested against the row's
    // own rectangle.
    return PtInRect(&rect, point) ? node : nullptr;
}

// Starts from the default operations and replaces those the detail view handles itself. Selection
// and cursor changes both redraw the whole row, so RepaintRecord serves for them all.
constexpr ViewOps MakeDetailViewOps() {
    ViewOps ops = kDefaultViewOps;
    ops.Size = Size;
    ops.Paint = Paint;
    ops.Scroll = Scroll;
    ops.SetCursorAt = SetCursorAt;
    ops.RepaintAll = RepaintBothHalves;
    ops.RepaintRect = RepaintRows;
    ops.InvalidateAll = InvalidateAll;
    ops.MeasureInserted = [](ContainerInstance* self, const InsertOutcome& outcome) {
        view_defaults::MeasureInserted(self, outcome);
        // Cleared after the default has run, so that no stage counts as valid once a record has
        // been added.
        self->view.stateFlags &= ~kAllDetailFlags;
    };
    ops.ShowInserted = ShowInserted;
    ops.ShowRemoval = ShowRemoval;
    ops.ShowRemoveAll = ShowRemoveAll;
    ops.InvalidateRecords = InvalidateRecords;
    ops.DrawRecord = DrawRecord;
    ops.RepaintRecord = RepaintRecord;
    ops.RedrawSelectionParts = RepaintRecord;
    ops.RedrawCursorFrame = RepaintRecord;
    ops.DrawAddModeFrame = DrawAddModeFrame;
    ops.RedrawCursoredRecord = RedrawCursoredRecord;
    ops.RecordRect = RecordRect;
    ops.HitTest = HitTest;
    return ops;
}

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; `extern` makes the table
// visible to other source files.
extern constexpr ViewOps kDetailViewOps = MakeDetailViewOps();
static_assert(IsComplete(kDetailViewOps));
