// The name and text views: records as lines of names (with their icons) or texts, in one column
// or flowed into several (CTV_FLOW). The geometry is list_layout.h's; this file measures, paints,
// scrolls and repaints records through the view seam. Each view and flow setting keeps its own
// first-shown record (RecordStore::tops), from which painting and hit testing start.
#include <algorithm>
#include <cstring>

#include "container/container_instance.h"
#include "container/list_layout.h"
#include "container/record_draw.h"
#include "container/view_area.h"
#include "container/view_ops.h"
#include "container/view_scroll.h"
#include "frame/gdi_objects.h"
#include "tarnlib.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// ---- the container as these views read it ----

uint32_t& State(ContainerInstance* self) { return self->view.stateFlags; }
bool IsNameView(const ContainerInstance* self) { return (self->info.viewFlags & cs::kViewName) != 0; }
bool IsFlowed(const ContainerInstance* self) { return (self->info.viewFlags & cs::kViewFlow) != 0; }
// Asked after calls that can run the owner's code. The order of the tests matters: `self` is read
// only once the window exists and still belongs to it.
bool StillAlive(ContainerInstance* self, HWND window) {
    return IsWindow(window) && ContainerOf(window) == self && !self->destroyed;
}
// The view the records are being painted for is still current.
bool SameView(const ContainerInstance* self, uint32_t viewFlags) {
    constexpr uint32_t kChoice = cs::kViewBits;
    return cs::CurrentView(self->info.viewFlags) == cs::View::NameText &&
           (self->info.viewFlags & kChoice) == (viewFlags & kChoice);
}

cs::IconDimensions IconSizeOf(ContainerInstance* self) {
    const cs::SystemIconSizes system{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    return cs::IconSize(self->info, system);
}

// Collects what list_layout needs from the current flags and sizes. In the text view cx and cy
// stay 0, which the box functions count on. The result is a snapshot: take it again after the
// title has been placed or the view flags or the client size have changed.
cs::ListMetrics MetricsOf(ContainerInstance* self) {
    cs::ListMetrics m;
    m.nameView = IsNameView(self);
    m.flow = IsFlowed(self);
    if (m.nameView) {
        const cs::IconDimensions icon = IconSizeOf(self);
        m.cx = icon.cx;
        m.cy = icon.cy;
    }
    m.avgCharWidth = self->metrics.avgCharWidth;
    m.lineSpacing = self->info.lineSpacing;
    m.titleHeight = TitleWindowHeight(self);
    // The horizontal bar's height is taken off without asking whether the bar is there, so the
    // point where columns break does not depend on that. A client height of 400 with a bar of 17
    // gives 382.
    m.flowLimit = ClientSize(self).cy - GetSystemMetrics(SM_CYHSCROLL) - 1;
    return m;
}

// Returns the slot itself, so callers can assign through it. Which of the four slots it is depends
// on the view flags at the time of the call, and a view switched back to finds its own first-shown
// record again.
RecordNode*& TopCache(ContainerInstance* self) {
    ViewTopNodes& tops = self->records.tops;
    if (IsNameView(self)) return IsFlowed(self) ? tops.nameFlowTopNode : tops.nameTopNode;
    return IsFlowed(self) ? tops.textFlowTopNode : tops.textTopNode;
}

RecordNode* FirstRecord(ContainerInstance* self) { return self->records.firstNode; }

// The workspace edge a record must reach past to be shown: the top of the view area (one column)
// or its left (flowed).
int64_t ShownEdge(const ContainerInstance* self, const cs::ListMetrics& m) {
    return m.flow ? int64_t{self->view.scrollX} : int64_t{self->view.scrollY} + m.titleHeight;
}

// GDI keeps coordinates within 27 bits; anything beyond lies far outside the client area.
constexpr int64_t kGdiLimit = 0x3FFFFFF;
LONG ToGdi(int64_t value) { return static_cast<LONG>(std::clamp<int64_t>(value, -kGdiLimit, kGdiLimit)); }

RECT ToClient(const ContainerInstance* self, const cs::ListBox& box) {
    // The offset is subtracted in 64 bits and only the result is narrowed, so a record far down
    // the workspace keeps its right place once it is scrolled into view.
    const int64_t dx = self->view.scrollX, dy = self->view.scrollY;
    return {ToGdi(box.left - dx), ToGdi(box.top - dy), ToGdi(box.right - dx), ToGdi(box.bottom - dy)};
}

RECT Grown(RECT r, LONG left, LONG top, LONG right, LONG bottom) {
    return {r.left - left, r.top - top, r.right + right, r.bottom + bottom};
}

// The rectangles of one record in client coordinates.
struct ListRects {
    RECT icon;   // the name view's icon
    RECT text;
    RECT frame;  // where the cursor frame goes
};

ListRects RectsOf(ContainerInstance* self, const RecordNode* node, const cs::ListMetrics& m) {
    ListRects r;
    r.icon = ToClient(self, cs::ListIconBox(node, m, false));
    r.text = ToClient(self, cs::ListTextBox(node, m));
    // The frame goes round the icon in the name view and round the text in the text view. An icon
    // of 32 x 32 at (6, 27) gets the frame rectangle (2, 24) to (42, 63).
    r.frame = m.nameView ? Grown(r.icon, 4, 3, 4, 4) : Grown(r.text, 1, 1, 1, 1);
    return r;
}

// ---- measuring and layout ----

void MeasureRecord(ContainerInstance* self, HDC dc, RecordNode* node, cs::TextSize& size) {
    // Cleared first, so a measurement that stores nothing leaves 0 x 0 and not the size of an
    // earlier record.
    size = {0, 0};
    MeasureContainerText(self, dc, RecordViewText(self, node), cs::kMeasureEmptyLine, 0, size);
}

void MeasureAll(ContainerInstance* self, HDC dc) {
    // Filtered records are measured as well, so their sizes are at hand when a later layout shows
    // them.
    for (RecordNode* node = FirstRecord(self); node; node = node->next) {
        cs::TextSize size;
        MeasureRecord(self, dc, node, size);
        node->textBoxWidth = size.width;
        node->textBoxHeight = size.height;
    }
}

struct FontDC {
    // Must stay declared before `font`: members are built in this order, and the font is selected
    // into this device context. They are destroyed in reverse, so the selection ends while the
    // device context is still held.
    gdi::WindowDC dc;
    gdi::Selected font;
    explicit FontDC(ContainerInstance* self) : dc(self->window), font(dc.get(), self->font) {}
    HDC get() { return dc.get(); }
};

// ---- scroll bars ----

// Whether the view is too small for one record: one column narrower than its records, flowed
// lower than one record.
bool TooSmallForARecord(ContainerInstance* self, const cs::ListMetrics& m, SIZE client) {
    const int64_t V = GetSystemMetrics(SM_CXVSCROLL), H = GetSystemMetrics(SM_CYHSCROLL);
    // Flowed, the height left under the title and above a horizontal bar must hold a margin and
    // the tallest text. With a client height of 60, no title, a bar of 17 and avgCharWidth 6, a
    // text of 40 needs 46 but has 43.
    if (m.flow) return int64_t{client.cy} - m.titleHeight - H < int64_t{m.avgCharWidth} + self->extents.maxTextHeight;
    RecordNode* first = FirstRecord(self);
    while (first && IsFiltered(first)) first = first->next;
    if (!first) return false;
    // The same margins as in ListHorizontalSpan; the two must agree, or the bars would be chosen
    // for another width than the one scrolled over.
    const int64_t margins = m.nameView ? int64_t{m.cx} + 3 * int64_t{m.avgCharWidth} : 2 * int64_t{m.avgCharWidth};
    return int64_t{client.cx} - V < int64_t{first->columnTextWidth} + margins;
}

// One bar chosen by the flow (vertical in one column, horizontal flowed), both with the edge box
// when the view is too small for one record.
void PlaceListScrollBars(ContainerInstance* self, const cs::ListMetrics& m) {
    const SIZE c = ClientSize(self);
    cs::ScrollBarNeeds needs{};
    needs.tooSmall = TooSmallForARecord(self, m, c);
    // The bar along the scrolling direction is requested however short the list is.
    needs.keepVertical = !m.flow;
    needs.keepHorizontal = m.flow;
    PlaceScrollBars(self, c.cx, c.cy, needs);
}

// Keeps one direction's position, range and unit, sets the container's own bar to them and
// moves the scroll offset to the position.
void SetBar(ContainerInstance* self, bool vertical, int64_t posPixels, int64_t rangePixels) {
    // Position and range are kept in units, and the offset is set back from the unit position, so
    // it is always a multiple of the unit. A range of 100000 pixels gives unit 4 and maximum
    // 25000; a position of 50001 becomes 12500 units and an offset of 50000. A position beyond the
    // range is pulled back to its end.
    const int32_t unit = cs::ListScrollUnit(rangePixels);
    const int32_t max = cs::SaturateList32((rangePixels + unit - 1) / unit);
    const int32_t pos = std::clamp<int32_t>(cs::SaturateList32(posPixels / unit), 0, max);
    SetAxis(self, vertical, cs::AxisScroll{pos, max, unit, unit > 1});
    (vertical ? self->view.scrollY : self->view.scrollX) = cs::SaturateList32(int64_t{pos} * unit);
}

RecordNode* FirstShown(ContainerInstance* self) {
    RecordNode* node = FirstRecord(self);
    while (node && IsFiltered(node)) node = node->next;
    return node;
}

// The position along the flow the first-shown record gives (the scroll position while it is
// worked out again from the records).
int64_t PositionFromTop(ContainerInstance* self, const cs::ListMetrics& m) {
    RecordNode* top = TopCache(self);
    RecordNode* first = FirstShown(self);
    // Without a usable first-shown record there is nothing to derive a position from, so the
    // present offset is kept.
    if (!top || !first || IsFiltered(top)) return m.flow ? self->view.scrollX : self->view.scrollY;
    // Measured from the first shown record, the same origin the scroll spans use, so 0 means the
    // list stands at its start. With extents starting at 23 and 137 the position is 114.
    if (m.flow) return cs::ListLeadingEdge(top, m) - cs::ListLeadingEdge(first, m);
    return cs::ListExtent(top, m).top - cs::ListExtent(first, m).top;
}

// Searches from the cached record, or from the head of the list when there is none. `forward` must
// match the way the offset moved: a forward search does not look at records before the cached one,
// so after a move back it would miss those that have come into view.
void RefreshTopNode(ContainerInstance* self, const cs::ListMetrics& m, bool forward) {
    RecordNode*& top = TopCache(self);
    RecordNode* from = top && !forward ? top : (top ? top : FirstRecord(self));
    top = cs::ListTopRecord(from, m, ShownEdge(self, m), forward);
    // When nothing reaches past the edge the head of the list stands in, so the slot is null only
    // for an empty list.
    if (!top) top = FirstRecord(self);
    State(self) |= cs::kTopNodeValid;
}

void SetListScrollRanges(ContainerInstance* self, const cs::ListMetrics& m) {
    const RECT area = ViewArea(self);
    const int64_t viewWidth = area.right - area.left, viewHeight = area.bottom - area.top;
    const int32_t oldX = self->view.scrollX, oldY = self->view.scrollY;
    // With the scroll position marked invalid, the position is taken from the cached first-shown
    // record at its new place. That keeps the same record at the start of the view after records
    // before it came, went or changed size. It has to be read before RefreshTopNode replaces the
    // cached record.
    const bool fromTop = !(State(self) & cs::kScrollPosValid);
    RecordNode* first = FirstRecord(self);
    if (m.flow) {
        SetBar(self, false, fromTop ? PositionFromTop(self, m) : self->view.scrollX,
               cs::ListFlowSpan(first, self->records.lastNode, m, viewWidth).range);
        SetBar(self, true, self->view.scrollY,
               cs::ListFlowVerticalSpan(m, self->extents.maxTextHeight, viewHeight).range);
    } else {
        SetBar(self, true, fromTop ? PositionFromTop(self, m) : self->view.scrollY,
               cs::ListVerticalSpan(first, self->records.lastNode, m, viewHeight).range);
        SetBar(self, false, self->view.scrollX, cs::ListHorizontalSpan(first, m, viewWidth).range);
    }
    // SetBar may have pulled an offset back because the range shrank; the first-shown record then
    // lies earlier and is searched for backwards.
    const bool back = self->view.scrollX < oldX || self->view.scrollY < oldY;
    RefreshTopNode(self, m, !back);
    State(self) |= cs::kScrollPosValid | cs::kScrollBarsValid;
}

// Runs the layout steps of the paint whose flags are clear, without painting.
void BringUpToDate(ContainerInstance* self) {
    // Each step relies on the ones before it and clears the flags of those after it: title,
    // measuring, layout, placing the bars, ranges, first-shown record. When every flag is set
    // nothing is done, so callers can run it before any use of positions.
    uint32_t& state = State(self);
    if (!(state & cs::kTitleLaidOut)) {
        PlaceTitle(self);
        if (ContainerStyle(self->window) & cs::kStyleAutoArrange) state |= cs::kArrangePending;
    }
    // Taken after PlaceTitle, because the title's height goes into the top of every column.
    cs::ListMetrics m = MetricsOf(self);
    if (!(state & cs::kLayoutValid) || !(state & cs::kTextMeasured)) {
        if (!(state & cs::kTextMeasured)) {
            FontDC dc(self);
            if (dc.get()) MeasureAll(self, dc.get());
        }
        self->extents.maxTextHeight = cs::LayoutListRecords(FirstRecord(self), m);
        state |= cs::kTextMeasured | cs::kLayoutValid;
        state &= ~(cs::kScrollRangesValid | cs::kTopNodeValid);
    }
    if (!(state & cs::kScrollRangesValid)) {
        PlaceListScrollBars(self, m);
        // The ranges depend on the view area, so they are worked out again after the bars have
        // been placed.
        state &= ~cs::kScrollBarsValid;
    }
    if (!(state & cs::kScrollBarsValid)) {
        SetListScrollRanges(self, m);
        state |= cs::kScrollRangesValid;
    }
    // Reached with the flag clear only when the ranges were still valid, since SetListScrollRanges
    // finds the first-shown record itself.
    if (!(state & cs::kTopNodeValid)) RefreshTopNode(self, m, true);
}

// ---- drawing one record ----

// Draws one record; false when the owner removed it or destroyed the container meanwhile.
bool DrawListRecord(ContainerInstance* self, HDC dc, RecordNode* node, const cs::ListMetrics& m) {
    // Rectangles are worked out before the owner is asked anything. After an answer of `gone`
    // neither the record nor the container may be touched, so each such answer returns at once.
    const ListRects r = RectsOf(self, node, m);
    const bool ownerDraw = (self->info.viewFlags & cs::kViewOwnerDraw) != 0;
    // In the text view the owner gets the frame rectangle, one pixel larger on every side than the
    // text; in the name view the frame belongs to the icon, so the text rectangle is passed as it
    // is.
    const RECT textItem = m.nameView ? r.text : r.frame;
    bool iconDrawn = false, textDrawn = false;
    if (ownerDraw) {
        if (m.nameView) {
            const OwnerAnswer a = SendOwnerDraw(self, self->window, dc, CTX_ICON, r.frame, node, nullptr);
            if (a.gone) return false;
            iconDrawn = a.drawn;
        }
        const OwnerAnswer a = SendOwnerDraw(self, self->window, dc, CTX_TEXT, textItem, node, nullptr);
        if (a.gone) return false;
        textDrawn = a.drawn;
    }
    const ItemPainter painter = PainterOf(self);
    if (m.nameView && !iconDrawn) {
        ItemImage image = RecordImage(self, node);
        // A record with no image gives the owner a chance to draw the icon even without owner
        // drawing.
        if (!image.entry && !image.bitmap && !ownerDraw) {
            const OwnerAnswer a = SendOwnerDraw(self, self->window, dc, CTX_ICON, r.frame, node, nullptr);
            if (a.gone) return false;
            iconDrawn = a.drawn;
            // Looked up again, because the owner may have given the record an image while it
            // answered.
            if (!iconDrawn) image = RecordImage(self, node);
        }
        if (!iconDrawn) {
            DrawItemImage(dc, painter, image, node->flags, r.icon);
            // Frames come after the image so that it does not cover them; the text view does the
            // same after its text.
            if (node->flags & (cs::kRecordCursored | cs::kRecordTarget)) DrawFramesOf(self, dc, node, r.frame, true);
        }
    }
    if (!textDrawn) {
        gdi::Selected font(dc, self->font);
        DrawItemText(dc, painter, RecordViewText(self, node), node->flags, r.text, cs::kAlignLeft);
        if (!m.nameView && (node->flags & (cs::kRecordCursored | cs::kRecordTarget)))
            DrawFramesOf(self, dc, node, r.frame, true);
    }
    return true;
}

// Whether the record lies (partly) inside the view area.
bool OnScreen(ContainerInstance* self, const RecordNode* node, const cs::ListMetrics& m) {
    // Child records have no place in these views, so they count as off screen, as filtered ones
    // do.
    if (IsFiltered(node) || node->parent) return false;
    const RECT area = ViewArea(self);
    if (m.flow) return cs::ListMeetsBand(node, m, self->view.scrollX, int64_t{self->view.scrollX} + area.right);
    // The title covers the top of the client area, so the band starts at the view area's top and
    // not at the scroll offset.
    const int64_t top = int64_t{self->view.scrollY} + area.top;
    return cs::ListMeetsBand(node, m, top, top + (area.bottom - area.top));
}

// Erases (draw false) or draws one shown record; false when drawing failed.
bool RepaintListRecord(ContainerInstance* self, HDC dc, RecordNode* node, bool draw, const cs::ListMetrics& m) {
    // A record off screen needs no drawing, which is a success and not a failure; callers stop
    // their work on false.
    if (!OnScreen(self, node, m)) return true;
    if (draw) return DrawListRecord(self, dc, node, m);
    const ListRects r = RectsOf(self, node, m);
    if (m.nameView) {
        // The icon is erased with 4 pixels on every side, enough to take in the cursor frame's
        // rectangle.
        const RECT icon = ToClient(self, cs::ListIconBox(node, m, true));
        if (!PaintBackground(self, self->window, dc, icon)) return false;
        return PaintBackground(self, self->window, dc, Grown(r.text, 0, 0, 1, 0));
    }
    // One pixel wider at left and right than the frame rectangle, so a frame round the text is
    // erased with it.
    return PaintBackground(self, self->window, dc, Grown(r.text, 2, 1, 2, 1));
}

bool EraseAndDraw(ContainerInstance* self, HDC dc, RecordNode* node, const cs::ListMetrics& m) {
    return RepaintListRecord(self, dc, node, false, m) && RepaintListRecord(self, dc, node, true, m);
}

// ---- painting ----

// The first record at or after the first-shown one that reaches into the update rectangle.
RecordNode* FirstListNodeToPaint(ContainerInstance* self, const RECT& update, const cs::ListMetrics& m) {
    // Records before the first-shown one end before the view area, so the search need not begin at
    // the head of the list. The update rectangle is in client coordinates; adding the scroll
    // offset makes it a workspace edge.
    RecordNode* from = TopCache(self) ? TopCache(self) : FirstRecord(self);
    const int64_t edge = m.flow ? int64_t{self->view.scrollX} + update.left : int64_t{self->view.scrollY} + update.top;
    return cs::FirstListRecordPast(from, m, edge);
}

void PaintRecords(ContainerInstance* self, HDC dc, const RECT& update) {
    const cs::ListMetrics m = MetricsOf(self);
    // Kept from before the loop, so a change of view made by the owner while a record is drawn can
    // be noticed afterwards.
    const uint32_t viewFlags = self->info.viewFlags;
    const int64_t low = m.flow ? int64_t{self->view.scrollX} + update.left : int64_t{self->view.scrollY} + update.top;
    const int64_t high = m.flow ? int64_t{self->view.scrollX} + update.right : int64_t{self->view.scrollY} + update.bottom;
    for (RecordNode* node = FirstListNodeToPaint(self, update, m); node; node = node->next) {
        if (IsFiltered(node)) continue;
        // Positions grow along the list, so no later record can reach into the band either.
        // Flowed, the records of one column share their leading edge, and whole columns are passed
        // by or drawn.
        if (cs::ListStartsPast(node, m, high)) break;
        if (!cs::ListMeetsBand(node, m, low, high)) continue;
        if (!DrawListRecord(self, dc, node, m)) return;
        // the owner may have changed the records or the view while it answered
        if (self->destroyed || !SameView(self, viewFlags) || !(State(self) & cs::kLayoutValid)) return;
    }
}

void Paint(ContainerInstance* self) {
    HWND window = self->window;
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint enclose the minimised case as well, since the update region must be
    // validated or WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    if (!IsIconic(window)) {
        BringUpToDate(self);
        // The container is checked again before the records are drawn, since it may have gone
        // while the background was painted.
        if (!IsRectEmpty(&ps.rcPaint) && PaintBackground(self, window, dc, ps.rcPaint) && StillAlive(self, window))
            PaintRecords(self, dc, ps.rcPaint);
    }
    // Uses the local window handle and comes before the check below, so BeginPaint is matched even
    // when the container went away during painting.
    EndPaint(window, &ps);
    if (!StillAlive(self, window)) return;
    if (self->children.vScroll) InvalidateRect(self->children.vScroll, nullptr, TRUE);
    if (self->children.hScroll) InvalidateRect(self->children.hScroll, nullptr, TRUE);
    self->view.inputFlags |= cs::kPaintedOnce;
}

// ---- WM_SIZE ----

LRESULT Size(ContainerInstance* self, WPARAM type, LPARAM size) {
    uint32_t& input = self->view.inputFlags;
    uint32_t& state = State(self);
    // The size kept from the last WM_SIZE; 0 means none has been stored yet, and then no flags but
    // the scroll ranges are cleared.
    const LPARAM old = GetWindowLongPtrA(self->window, kIconViewSizeOffset);
    const bool wasMinimised = (input & cs::kMinimised) != 0;
    if (type == SIZE_MINIMIZED) {
        input |= cs::kMinimised;
    } else if (wasMinimised) {
        input &= ~cs::kMinimised;
        // While minimised only the flag is kept, so coming back lays out title, records and bars
        // afresh.
        state &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kTitleLaidOut | cs::kScrollBarsValid);
    } else if (old != 0) {
        state &= ~cs::kTitleLaidOut;
        if (ContainerStyle(self->window) & cs::kStyleAutoArrange) state |= cs::kArrangePending;
        // Only flowed columns break at the client height. In one column a new size moves no
        // record, so the layout stays and just the ranges are worked out again.
        if (IsFlowed(self)) state &= ~(cs::kLayoutValid | cs::kScrollPosValid);
    }
    SetWindowLongPtrA(self->window, kIconViewSizeOffset, size);
    state &= ~cs::kScrollRangesValid;
    InvalidateRect(self->window, nullptr, TRUE);
    return 0;
}

// ---- scrolling ----

int64_t LinePixels(ContainerInstance* self, bool vertical) {
    const bool flowed = IsFlowed(self);
    // A line down is one icon in the one-column name view and a text line otherwise. A line
    // sideways is an icon's width when flowed and an average character otherwise.
    if (vertical) return (IsNameView(self) && !flowed) ? IconSizeOf(self).cy : self->metrics.textHeight;
    return flowed ? IconSizeOf(self).cx : self->metrics.avgCharWidth;
}

void MoveBy(ContainerInstance* self, bool vertical, int64_t pixels) {
    int32_t& offset = vertical ? self->view.scrollY : self->view.scrollX;
    offset = cs::SaturateList32(int64_t{offset} + pixels);
    // The direction comes from the sign of the movement, so the search for the new first-shown
    // record runs the right way. The offset has to be changed first, as the search reads it.
    RefreshTopNode(self, MetricsOf(self), pixels > 0);
}

constexpr ScrollViewHooks kListScrollHooks{LinePixels, MoveBy, nullptr};

LRESULT Scroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM) {
    // Scrolling works with ranges and the first-shown record, so pending layout steps are run
    // before the request is handled.
    BringUpToDate(self);
    return ScrollView(self, message == WM_VSCROLL, wParam, kListScrollHooks);
}

// ---- the whole view ----

void InvalidateAll(ContainerInstance* self) {
    State(self) &= ~(cs::kLayoutValid | cs::kScrollRangesValid);
    InvalidateRect(self->window, nullptr, TRUE);
}

void RepaintAllList(ContainerInstance* self, bool erase, bool keepLayout) {
    if (!keepLayout) State(self) &= ~(cs::kLayoutValid | cs::kScrollRangesValid);
    view_defaults::RepaintAll(self, erase, keepLayout);
}

// The view area from the record down (one column) or from its column rightwards (flowed).
RECT AreaFrom(ContainerInstance* self, const RecordNode* node, const cs::ListMetrics& m) {
    RECT area = ViewArea(self);
    // Starts 6 pixels early to take in the grown icon and the frames, then clamps to the view
    // area. A record at listY 200 with scrollY 150 gives a top of 44, if that lies inside the
    // area.
    if (m.flow) area.left = ToGdi(std::clamp<int64_t>(int64_t{node->listX} - self->view.scrollX - 6, area.left, area.right));
    else area.top = ToGdi(std::clamp<int64_t>(int64_t{node->listY} - self->view.scrollY - 6, area.top, area.bottom));
    return area;
}

uint16_t ColumnWidthNow(ContainerInstance* self) {
    RecordNode* first = FirstShown(self);
    // In one column any shown record carries the column's width. Flowed, this is the width of the
    // first column only; with nothing shown it is 0.
    return first ? first->columnTextWidth : 0;
}

// Lays out again and repaints from `node` down; the whole view when a column width or a scroll
// position moved, since highlights and positions above changed too.
void RepaintFrom(ContainerInstance* self, const RecordNode* node, bool before, uint16_t width) {
    const int32_t x = self->view.scrollX, y = self->view.scrollY;
    // A record came in above the first-shown one. Dropping the scroll position makes the range
    // step take it from that record again, so what the user sees does not shift by the height of
    // the new ones.
    if (before) State(self) &= ~cs::kScrollPosValid;
    BringUpToDate(self);
    const bool moved = x != self->view.scrollX || y != self->view.scrollY;
    if (before || moved || width != ColumnWidthNow(self) || !node) {
        view_defaults::RepaintAll(self, true, true);
        return;
    }
    const RECT area = AreaFrom(self, node, MetricsOf(self));
    view_defaults::RepaintRect(self, &area);
}

// What held when records began to come or go: MarkRearrange runs just before the record steps
// clear the layout flags, and the measuring of new records follows at once.
struct ChangeStart {
    // Tells whose state this is; there is one such note for all containers, so it is used only
    // when this matches.
    const ContainerInstance* self;
    bool layoutHeld;
    uint16_t columnWidth;
};
ChangeStart g_change{};

void MarkRearrange(ContainerInstance* self) {
    // Both flags are needed: without measured texts or a valid layout there are no positions that
    // ContinueListLayout could carry on from.
    constexpr uint32_t kHeld = cs::kLayoutValid | cs::kTextMeasured;
    g_change = {self, (State(self) & kHeld) == kHeld, ColumnWidthNow(self)};
}

// New records at the end of a laid-out list are placed without laying out the others again.
void ContinueAfterAppended(ContainerInstance* self, const InsertOutcome& outcome) {
    RecordNode* first = outcome.firstNew;
    const bool held = g_change.self == self && g_change.layoutHeld;
    // A record after the last new one means the records went in further up, and all below them
    // must move, so the full layout is left to BringUpToDate.
    if (!held || !outcome.lastNew || outcome.lastNew->next) return;
    self->extents.maxTextHeight =
        cs::ContinueListLayout(FirstRecord(self), first, MetricsOf(self), self->extents.maxTextHeight);
    // Makes BringUpToDate skip the full layout. The ranges stay marked as invalid, so the bars
    // still follow the longer list.
    State(self) |= cs::kLayoutValid;
}

bool Before(const RecordNode* a, const RecordNode* b, bool flow) {
    if (!b) return false;
    // Columns run left to right, so listX decides first when flowed and listY only within one
    // column.
    if (flow && a->listX != b->listX) return a->listX < b->listX;
    return a->listY < b->listY;
}

void ShowInserted(ContainerInstance* self, const InsertOutcome& outcome) {
    State(self) &= ~(cs::kLayoutValid | cs::kScrollRangesValid);
    RecordNode* first = outcome.firstNew;
    // Child records and records that are all filtered change nothing shown here that could be
    // narrowed down, so the next paint brings the view up to date.
    if (!first || first->parent || !outcome.anyUnfiltered) {
        InvalidateRect(self->window, nullptr, TRUE);
        return;
    }
    const bool before = first->next && Before(first, TopCache(self), IsFlowed(self));
    ContinueAfterAppended(self, outcome);
    // The width from before the insertion, if it was noted for this container; RepaintFrom
    // compares it with the new one to see whether highlights above must change too.
    const uint16_t width = g_change.self == self ? g_change.columnWidth : ColumnWidthNow(self);
    // Cleared once used, so a later insertion without its own note does not work from old values.
    g_change = {};
    RepaintFrom(self, first, before, width);
}

void ShowRemoval(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate) {
    uint32_t& state = State(self);
    state &= ~(cs::kLayoutValid | cs::kScrollBarsValid | cs::kScrollRangesValid);
    // The flags above are cleared in either case, so a removal that is not repainted now is still
    // laid out at the next use.
    if (!invalidate || !outcome.anyShownRemoved) return;
    if (outcome.fullRepaint || !outcome.firstAffected) {
        state &= ~cs::kScrollPosValid;
        BringUpToDate(self);
        view_defaults::RepaintAll(self, true, true);
        return;
    }
    // The width is read before RepaintFrom lays out again, so it is still the one the removed
    // records left behind.
    RepaintFrom(self, outcome.firstAffected, false, ColumnWidthNow(self));
}

void ShowRemoveAll(ContainerInstance* self, bool invalidate) {
    State(self) &= ~(cs::kLayoutValid | cs::kScrollRangesValid | cs::kScrollPosValid);
    // Set to zero here because PositionFromTop falls back on the current offsets once there are no
    // records.
    self->view.scrollX = self->view.scrollY = 0;
    if (invalidate) RepaintAllList(self, true, false);
    else InvalidateRect(self->window, nullptr, TRUE);
}

// ---- re-read records ----

bool Listed(const RecordNode* node) { return !IsFiltered(node) && !node->parent; }

// These are the records whose look depends on the column's width: selection fills the text
// rectangle, and in the text view the cursor frame runs round it. In the name view the frame goes
// round the icon, so the cursor does not matter.
bool Highlighted(const RecordNode* node, bool nameView) {
    return IsSelected(node) || (!nameView && (node->flags & cs::kRecordCursored));
}

struct Decision {
    bool relayout = false;
    int64_t newColumnWidth = 0;
};

Decision Decide(ContainerInstance* self, HDC dc, const PodArray<RecordNode*>& nodes, bool named, UINT bits,
                const cs::ListMetrics& m) {
    Decision d;
    // Kept text cannot change any size, so this comes before the test for changed text.
    if (bits & CTU_KEEPTEXT) return d;
    // Without word that only the text changed, or without named records, nothing limits what may
    // have moved, so everything is laid out again.
    if (!(bits & CTU_TEXTCHANGED) || !named) return {true, 0};
    for (RecordNode* node : nodes) {
        if (!Listed(node)) continue;
        cs::TextSize size;
        MeasureRecord(self, dc, node, size);
        const cs::ListSizeChange change = cs::TestListSizeChange(FirstRecord(self), node, size.width, size.height, m);
        if (change.relayout) return {true, 0};
        // Each test compares with the widths still stored, not with those of named records tested
        // before it. Once one record has asked for a new width, later ones can only raise it: 120
        // from the first and a text of 150 after it give 150.
        if (d.newColumnWidth) d.newColumnWidth = std::max<int64_t>(d.newColumnWidth, std::min(size.width, cs::kMaxColumnTextWidth));
        else d.newColumnWidth = change.newColumnWidth;
    }
    return d;
}

void StoreMeasured(ContainerInstance* self, HDC dc, RecordNode* node) {
    cs::TextSize size;
    MeasureRecord(self, dc, node, size);
    node->textBoxWidth = size.width;
    node->textBoxHeight = size.height;
}

void SetAllColumnWidths(ContainerInstance* self, int64_t width) {
    // Used for one column, where all shown records share the width; filtered ones keep their 0.
    for (RecordNode* node = FirstRecord(self); node; node = node->next)
        if (!IsFiltered(node)) node->columnTextWidth = static_cast<uint16_t>(std::clamp<int64_t>(width, 0, cs::kMaxColumnTextWidth));
}

// Each named record erased, measured and drawn again; with a new column width the highlighted
// records are drawn afterwards across the new width.
LRESULT RepaintInPlace(ContainerInstance* self, const PodArray<RecordNode*>& nodes, UINT bits, int64_t newWidth) {
    HWND window = self->window;
    const int32_t x = self->view.scrollX, y = self->view.scrollY;
    if (newWidth) {
        SetAllColumnWidths(self, newWidth);
        State(self) &= ~(cs::kScrollRangesValid | cs::kScrollBarsValid);
        // The layout flag stays set, so no record is placed again; only the bars and ranges follow
        // the new width.
        BringUpToDate(self);
    }
    const cs::ListMetrics m = MetricsOf(self);
    FontDC dc(self);
    if (!dc.get()) return 0;
    const bool scrolled = x != self->view.scrollX || y != self->view.scrollY;
    for (RecordNode* node : nodes) {
        if (!Listed(node)) continue;
        // Highlights must span the new width, and the loop below draws them all, named or not.
        // Here such a record only has its new size stored.
        if (newWidth && Highlighted(node, m.nameView)) {
            if (!(bits & CTU_KEEPTEXT)) StoreMeasured(self, dc.get(), node);
            continue;
        }
        // Erasing has to come before the new size is stored, because the rectangle to erase is
        // worked out from the old text height.
        if (!RepaintListRecord(self, dc.get(), node, false, m)) return 0;
        if (!(bits & CTU_KEEPTEXT)) StoreMeasured(self, dc.get(), node);
        if (!RepaintListRecord(self, dc.get(), node, true, m)) return 0;
        if (!StillAlive(self, window)) return 0;
    }
    if (!newWidth) return 1;
    // A changed offset moves every record on the screen, so drawing single ones would leave the
    // others in their old places.
    if (scrolled) {
        view_defaults::RepaintAll(self, true, true);
        return 1;
    }
    for (RecordNode* node = TopCache(self); node && StillAlive(self, window); node = node->next) {
        if (!Listed(node)) continue;
        // Records are visited in order from the first-shown one, so the first that is off screen
        // ends the walk.
        if (!OnScreen(self, node, m)) break;
        if (Highlighted(node, m.nameView) && !EraseAndDraw(self, dc.get(), node, m)) return 0;
    }
    return 1;
}

LRESULT Relayout(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool named) {
    uint32_t& state = State(self);
    if (ContainerStyle(self->window) & cs::kStyleAutoArrange) state |= cs::kArrangePending;
    if (!named) {
        state &= ~(cs::kTextMeasured | cs::kLayoutValid | cs::kScrollPosValid | cs::kBoundsValid |
                   cs::kColumnTitlesMeasured);
        self->extents.maxTextHeight = 0;
        view_defaults::RepaintAll(self, false, false);
        return 1;
    }
    const bool flow = IsFlowed(self);
    RecordNode* earliest = nullptr;
    {
        FontDC dc(self);
        for (RecordNode* node : nodes) {
            if (dc.get()) StoreMeasured(self, dc.get(), node);
            // The positions compared are still those of the old layout, since the flags are
            // cleared only after the loop.
            if (Listed(node) && (!earliest || Before(node, earliest, flow))) earliest = node;
        }
    }
    state &= ~(cs::kLayoutValid | cs::kBoundsValid | cs::kScrollRangesValid);
    if (!earliest) {
        InvalidateRect(self->window, nullptr, TRUE);
        return 1;
    }
    // A changed size above the first-shown record shifts that record, so the position is taken
    // from it again.
    if (Before(earliest, TopCache(self), flow)) state &= ~cs::kScrollPosValid;
    const RECT area = ViewArea(self);
    const bool past = flow ? int64_t{earliest->listX} >= int64_t{self->view.scrollX} + area.right
                           : int64_t{earliest->listY} >= int64_t{self->view.scrollY} + area.bottom;
    // The changed records lie beyond the visible area. A narrow strip is enough to bring a
    // WM_PAINT, which lays out the list and sets the bars without redrawing the records in view.
    if (past) {
        const SIZE client = ClientSize(self);
        RECT strip = flow ? RECT{std::max<LONG>(0, area.right - 2), 0, area.right, client.cy}
                          : RECT{0, 0, client.cx, area.top + 2};
        InvalidateRect(self->window, &strip, TRUE);
        return 1;
    }
    InvalidateRect(self->window, nullptr, TRUE);
    // Paints at once, so the layout is valid again when the caller gets its answer.
    UpdateWindow(self->window);
    return 1;
}

LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all, UINT bits) {
    // The size tests compare with stored positions and column widths, so these must be current
    // before any record is measured.
    BringUpToDate(self);
    const bool named = !all && nodes.size() > 0;
    Decision d;
    {
        FontDC dc(self);
        d = Decide(self, dc.get(), nodes, named, bits, MetricsOf(self));
    }
    if (d.relayout) return Relayout(self, nodes, named);
    if (!named) {
        view_defaults::RepaintAll(self, false, true);
        return 1;
    }
    // Flowed, a column that changes its width comes back as a relayout, so no width is passed on
    // here.
    return RepaintInPlace(self, nodes, bits, IsFlowed(self) ? 0 : d.newColumnWidth);
}

// ---- one record ----

// Runs `draw` on a device context of the container for a record these views show.
template <typename Draw>
bool WithDC(ContainerInstance* self, RecordNode* node, Draw draw) {
    // A record not shown counts as done, which callers must not take for a drawing error. The
    // layout is brought up to date before the device context is taken, so `draw` sees current
    // positions.
    if (!Listed(node)) return true;
    BringUpToDate(self);
    FontDC dc(self);
    if (!dc.get()) return false;
    return draw(dc.get(), MetricsOf(self));
}

LRESULT DrawRecord(ContainerInstance* self, RecordNode* node) {
    return WithDC(self, node, [&](HDC dc, const cs::ListMetrics& m) {
               return RepaintListRecord(self, dc, node, true, m);
           })
               ? 1
               : 0;
}

bool RepaintRecord(ContainerInstance* self, RecordNode* node) {
    // Erases before drawing, unlike DrawRecord, which draws over what is there.
    return WithDC(self, node, [&](HDC dc, const cs::ListMetrics& m) { return EraseAndDraw(self, dc, node, m); });
}

bool RedrawSelectionParts(ContainerInstance* self, RecordNode* node) {
    return WithDC(self, node, [&](HDC dc, const cs::ListMetrics& m) {
        if (!OnScreen(self, node, m)) return true;
        const ListRects r = RectsOf(self, node, m);
        if (m.nameView) {
            const RECT icon = ToClient(self, cs::ListIconBox(node, m, true));
            // This rectangle lies inside the cursor frame's, which is 4, 3, 4 and 4 pixels out, so
            // the selection can change without erasing the outer edge of the frame.
            if (!PaintBackground(self, self->window, dc, Grown(r.icon, 2, 1, 2, 2))) return false;
            if (!DrawRecordImagePart(self, dc, node, kPartImage, r.icon, icon)) return false;
        }
        const bool framed = !m.nameView && (node->flags & (cs::kRecordCursored | cs::kRecordTarget));
        return DrawRecordTextPart(self, dc, node, kPartText | (framed ? kPartShowFrame : 0), r.text, r.frame);
    });
}

bool RedrawCursorFrame(ContainerInstance* self, RecordNode* node) {
    return WithDC(self, node, [&](HDC dc, const cs::ListMetrics& m) {
        if (!OnScreen(self, node, m)) return true;
        const bool show = (node->flags & (cs::kRecordCursored | cs::kRecordTarget)) != 0;
        // With neither cursor nor target flag set, `show` is false and the frame is erased.
        DrawFramesOf(self, dc, node, RectsOf(self, node, m).frame, show);
        return true;
    });
}

void DrawAddModeFrame(ContainerInstance* self, RecordNode* node, bool shown) {
    WithDC(self, node, [&](HDC dc, const cs::ListMetrics& m) {
        if (!OnScreen(self, node, m)) return true;
        const RECT frame = RectsOf(self, node, m).frame;
        if (shown) {
            // Passes the cursor flag alone and not the record's own flags, so the dotted frame is
            // drawn even on a target record, which would otherwise get a solid one.
            DrawTargetFrame(dc, cs::kRecordCursored, frame);
            return true;
        }
        gdi::SavedState saved(dc);
        gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->backColor));
        if (!saved || !pen) return false;
        SelectObject(dc, pen.get());
        // An empty brush keeps Rectangle to the outline, so the record inside the frame is not
        // painted over.
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
        return true;
    });
}

void RedrawCursoredRecord(ContainerInstance* self, RecordNode* node) { RepaintRecord(self, node); }

// ---- geometry queries ----

bool RecordRect(ContainerInstance* self, const RecordNode* node, RECT& rect) {
    // `rect` is left as it was when the record is not shown; otherwise it is the whole extent in
    // client coordinates, which may lie outside the view area.
    if (!Listed(node)) return false;
    BringUpToDate(self);
    rect = ToClient(self, cs::ListExtent(node, MetricsOf(self)));
    return true;
}

// Right and bottom are exclusive, as in ListBox, so a point on a shared edge belongs to one
// rectangle only.
bool Holds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RecordNode* HitTest(ContainerInstance* self, POINT point) {
    BringUpToDate(self);
    const cs::ListMetrics m = MetricsOf(self);
    const int64_t low = m.flow ? int64_t{self->view.scrollX} + point.x : int64_t{self->view.scrollY} + point.y;
    for (RecordNode* node = TopCache(self) ? TopCache(self) : FirstRecord(self); node; node = node->next) {
        if (IsFiltered(node)) continue;
        // ListStartsPast also counts a start exactly at its limit, so one is added: a record
        // starting on the point itself is still tested.
        if (cs::ListStartsPast(node, m, low + 1)) break;
        const ListRects r = RectsOf(self, node, m);
        // The text rectangle has the column's width, so a point to the right of a short text still
        // hits its record. In the name view the gap between icon and text does not.
        if (Holds(r.text, point) || (m.nameView && Holds(r.icon, point))) return node;
    }
    return nullptr;
}

constexpr ViewOps MakeListViewOps() {
    // Starts from the defaults, so an operation not set below keeps its common version.
    ViewOps ops = kDefaultViewOps;
    ops.Size = Size;
    ops.Paint = Paint;
    ops.Scroll = Scroll;
    ops.RepaintAll = RepaintAllList;
    ops.MarkRearrange = MarkRearrange;
    ops.InvalidateAll = InvalidateAll;
    ops.ShowInserted = ShowInserted;
    ops.ShowRemoval = ShowRemoval;
    ops.ShowRemoveAll = ShowRemoveAll;
    ops.InvalidateRecords = InvalidateRecords;
    ops.DrawRecord = DrawRecord;
    ops.RepaintRecord = RepaintRecord;
    ops.RedrawSelectionParts = RedrawSelectionParts;
    ops.RedrawCursorFrame = RedrawCursorFrame;
    ops.DrawAddModeFrame = DrawAddModeFrame;
    ops.RedrawCursoredRecord = RedrawCursoredRecord;
    ops.RecordRect = RecordRect;
    ops.HitTest = HitTest;
    return ops;
}

}  // namespace

// A constexpr variable has internal linkage by itself; `extern` lets other source files refer to
// this table.
extern constexpr ViewOps kListViewOps = MakeListViewOps();
static_assert(IsComplete(kListViewOps));
