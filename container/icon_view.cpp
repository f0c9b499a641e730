// The icon view: records as icons with their texts on a workspace, placed by the client or kept
// arranged under CTS_AUTOARRANGE; painted in z-order through the index of item boxes, scrolled
// by moving the origin.
#include "container/icon_view.h"

#include <algorithm>

#include "container/container_instance.h"
#include "container/record_draw.h"
#include "container/view_area.h"
#include "container/view_ops.h"
#include "container/view_scroll.h"
#include "frame/gdi_objects.h"
#include "tarnlib.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// The gap left between neighbouring ranks when the index is rebuilt. Each record slipped between
// the same two neighbours halves the gap, so 1048576 allows twenty such insertions before the
// difference falls to 1 and RankBetween gives up.
constexpr int64_t kRankStep = int64_t{1} << 20;

cs::IconViewData& Data(ContainerInstance* self) { return self->iconView; }
bool AutoArranged(const ContainerInstance* self) { return ContainerStyle(self->window) & cs::kStyleAutoArrange; }
// Asked after code that may have run the owner's callbacks. The window handle is a copy the caller
// took earlier, because `self` must not be read until both tests have passed.
bool StillAlive(ContainerInstance* self, HWND window) { return IsWindow(window) && ContainerOf(window) == self; }
uint32_t& State(ContainerInstance* self) { return self->view.stateFlags; }

// ---- geometry in workspace coordinates ----

cs::Box IconBox(const RecordNode* n, const cs::IconMetrics& m, bool grow) { return cs::IconRectAt(n->x, n->y, m, grow); }
cs::Box TextBox(const RecordNode* n, const cs::IconMetrics& m) {
    return cs::TextRectAt(n->x, n->y, n->textBoxWidth, n->textBoxHeight, m);
}
cs::Box ItemBox(const RecordNode* n, const cs::IconMetrics& m) {
    return cs::ItemBoxAt(n->x, n->y, n->textBoxWidth, n->textBoxHeight, m);
}
// All a record may paint: its item box, its repaint clip and its frames.
cs::Box ReachOf(const RecordNode* n, const cs::IconMetrics& m) {
    // These margins are the ones RepaintIconRecord clips to. Change them in both places together:
    // with a smaller reach here, a query could miss a record whose pixels that repaint has just
    // erased.
    const cs::Box clip = cs::Union(cs::Grown(TextBox(n, m), 1, 2, 3, 1), cs::Grown(IconBox(n, m, true), 1, 1, 1, 1));
    return cs::Union(ItemBox(n, m), clip);
}
// The icon frame of the cursor and the add mode: the icon grown 4 left, 3 up, 4 right, 4 down.
cs::Box FrameBox(const RecordNode* n, const cs::IconMetrics& m) { return cs::Grown(IconBox(n, m, false), 4, 3, 4, 4); }
// The selection fill of an icon reaches 2 left, 1 up, 2 right and 2 down.
cs::Box EmphasisBox(const RecordNode* n, const cs::IconMetrics& m) { return cs::Grown(IconBox(n, m, false), 2, 1, 2, 2); }

RECT ToClient(ContainerInstance* self, const cs::Box& box) { return IconBoxToClient(self, box); }
cs::Box ClientBox(ContainerInstance* self) {
    const SIZE s = ClientSize(self);
    return ClientToIconBox(self, RECT{0, 0, s.cx, s.cy});
}

// The top of the view area serves as the title height, so the part shown begins at originY plus
// that height in the workspace. The result is a snapshot: code that moves the origin has to ask
// for it again.
cs::ShownPart ShownOf(ContainerInstance* self) {
    const RECT area = ViewArea(self);
    return {self->info.originX, self->info.originY, area.top, area.right - area.left, area.bottom - area.top};
}

// ---- the index ----

void Forget(ContainerInstance* self) {
    // Drops the index and the arrangement's right to be continued. The next LayOut rebuilds the
    // index and, if an arrangement is pending, starts it from the first record. Until then
    // RecordsMeeting walks the z-order.
    cs::IconViewData& d = Data(self);
    d.index.Clear();
    d.indexValid = false;
    d.arrangedValid = false;
    d.appendFrom = nullptr;
}

// Ranks the unfiltered records by walking the z-order from the bottom: the first gets 1048576, the
// second 2097152 and so on. A filtered record uses up no rank. If one record cannot be entered the
// whole index is given up, since a partial one would silently hide records from painting and hit
// testing.
void RebuildIndex(ContainerInstance* self, const cs::IconMetrics& m) {
    cs::IconViewData& d = Data(self);
    d.index.Clear();
    d.indexValid = true;
    int64_t rank = 0;
    for (RecordNode* n = self->records.zOrderFirst; n; n = n->zNext) {
        if (IsFiltered(n)) continue;
        rank += kRankStep;
        if (!d.index.Put(n, ReachOf(n, m), rank)) {
            d.index.Clear();
            d.indexValid = false;
            return;
        }
    }
}

// The rank between the record's z-order neighbours; false when there is no room between them.
bool RankBetween(const cs::IconIndex& index, const RecordNode* n, int64_t& rank) {
    // With neighbours ranked 1048576 and 2097152 the result is 1572864. A neighbour that exists
    // but is not in the index makes this fail, because its place in the order is unknown. That
    // happens beside a filtered record, and for the first of several records inserted at once,
    // whose zNext has not been entered yet.
    int64_t below = 0, above = 0;
    const bool hasBelow = n->zPrev && index.RankOf(n->zPrev, below);
    const bool hasAbove = n->zNext && index.RankOf(n->zNext, above);
    if (n->zPrev && !hasBelow) return false;
    if (n->zNext && !hasAbove) return false;
    if (!hasBelow && !hasAbove) rank = 0;
    else if (!hasAbove) rank = below + kRankStep;
    else if (!hasBelow) rank = above - kRankStep;
    else if (above - below < 2) return false;
    else rank = below + (above - below) / 2;
    return true;
}

// Enters or moves one record in the index; a record that cannot be ranked makes the index stale.
void Reindex(ContainerInstance* self, RecordNode* n, const cs::IconMetrics& m) {
    cs::IconViewData& d = Data(self);
    // A stale index is left alone, as RebuildIndex will enter every record later. ArrangeIcons
    // relies on this while it places the whole list.
    if (!d.indexValid) return;
    if (IsFiltered(n) || n->parent) {
        d.index.Remove(n);
        return;
    }
    int64_t rank = 0;
    // A record already in the index keeps its rank, so moving or measuring it does not change
    // where it stands in the z-order. Only a new one needs a rank worked out from its neighbours.
    if (!d.index.RankOf(n, rank) && !RankBetween(d.index, n, rank)) {
        d.indexValid = false;
        return;
    }
    if (!d.index.Put(n, ReachOf(n, m), rank)) d.indexValid = false;
}

// The records whose reach meets `area` (workspace), bottom first: from the index, or by walking
// the z-order when there is none.
bool RecordsMeeting(ContainerInstance* self, const cs::Box& area, PodArray<RecordNode*>& out) {
    cs::IconViewData& d = Data(self);
    // A query that runs out of memory falls through to the walk, which starts with an emptied
    // list. The index answers with the boxes as they were entered, the walk with boxes computed
    // now, so a changed record has to go through Reindex to be found at its new place.
    if (d.indexValid && d.index.Query(area, out)) return true;
    out.Clear();
    const cs::IconMetrics m = IconMetricsOf(self);
    for (RecordNode* n = self->records.zOrderFirst; n; n = n->zNext) {
        // The test uses the reach, which is wider than the item box. Callers that need the icon,
        // the text or the item box to meet the area test that again themselves. False means the
        // list could not grow, and its content is then incomplete.
        if (!IsFiltered(n) && cs::Meets(ReachOf(n, m), area) && !out.Push(n)) return false;
    }
    return true;
}

// ---- measuring ----

bool MeasureIconText(ContainerInstance* self, cs::LineMeasurer& measurer, RecordNode* n, const cs::IconMetrics& m) {
    // The measurement starts from the old size and only the node's two text fields are written.
    // The index still holds the old box afterwards, so a caller that measures a single indexed
    // record follows with Reindex or drops the index.
    cs::TextSize size{n->textBoxWidth, n->textBoxHeight};
    MeasureContainerText(self, measurer, RecordViewText(self, n), cs::kMeasureMinWidth, m.cx, size);
    const bool changed = size.width != n->textBoxWidth || size.height != n->textBoxHeight;
    n->textBoxWidth = size.width;
    n->textBoxHeight = size.height;
    return changed;
}

bool MeasureIconText(ContainerInstance* self, HDC dc, RecordNode* n, const cs::IconMetrics& m) {
    TableLineMeasurer measurer(self->metrics.advances, dc);
    return MeasureIconText(self, measurer, n, m);
}

void MeasureAllTexts(ContainerInstance* self, const cs::IconMetrics& m) {
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return;
    gdi::Selected font(dc.get(), self->font);
    // Filtered records are measured as well, so the text size of each record in the list is set by
    // this one pass.
    for (RecordNode* n = self->records.firstNode; n; n = n->next) MeasureIconText(self, dc.get(), n, m);
}

// ---- bounds ----

void SetPosition(RecordNode* n, int32_t x, int32_t y) {
    // The node and the client's record both hold the position, and geometry here reads the node.
    // Writing the two together lets the client read where the arrangement put its record.
    n->x = x;
    n->y = y;
    n->record->x = x;
    n->record->y = y;
}

// Takes one record into both bounding rectangles, converting between RECT and the geometry type on
// the way in and out. The rectangles must already be right for the records counted so far; a count
// from the beginning calls ResetBounds first.
bool AddBounds(ContainerInstance* self, const RecordNode* n, const cs::IconMetrics& m, const cs::ShownPart& shown) {
    cs::Rect32 item{}, scroll{};
    const RECT& ib = self->extents.itemBounds;
    const RECT& sb = self->extents.scrollBounds;
    item = {ib.left, ib.top, ib.right, ib.bottom};
    scroll = {sb.left, sb.top, sb.right, sb.bottom};
    const bool changed = cs::AddItemBounds(item, scroll, IconBox(n, m, true), TextBox(n, m), m.avgCharWidth, shown);
    self->extents.itemBounds = RECT{item.left, item.top, item.right, item.bottom};
    self->extents.scrollBounds = RECT{scroll.left, scroll.top, scroll.right, scroll.bottom};
    return changed;
}

void ResetBounds(ContainerInstance* self) {
    self->extents.itemBounds = RECT{};
    self->extents.scrollBounds = RECT{};
}

// ResetBounds leaves a rectangle of zero width, and that is what stands for "no items" here. The
// position of the rectangle says nothing about it.
bool AnyItem(const ContainerInstance* self) {
    const RECT& ib = self->extents.itemBounds;
    return ib.right > ib.left;
}

// scrollBounds again from itemBounds and the part of the workspace shown now.
void RefreshScrollBounds(ContainerInstance* self) {
    // The scroll bounds take in the part shown, so they go out of date whenever the origin or the
    // size of the view changes, even if no record moved. Call this after such a change and before
    // the bounds are read for a scroll range.
    const RECT& ib = self->extents.itemBounds;
    const cs::Rect32 s = cs::ScrollBoundsOf({ib.left, ib.top, ib.right, ib.bottom}, AnyItem(self), ShownOf(self));
    self->extents.scrollBounds = RECT{s.left, s.top, s.right, s.bottom};
}

// ---- arrangement ----

cs::ArrangeParams ArrangeParamsOf(ContainerInstance* self, const cs::IconMetrics& m) {
    return {ClientSize(self).cx, GetSystemMetrics(SM_CXVSCROLL), TitleWindowHeight(self), self->info.lineSpacing, m};
}

// Decides whether a saved cursor may be carried on. A field added to ArrangeParams or IconMetrics
// that affects placing has to be compared here too, or appended records would be placed by rules
// different from those of the records before them.
bool SameParams(const cs::ArrangeParams& a, const cs::ArrangeParams& b) {
    return a.clientWidth == b.clientWidth && a.vScrollWidth == b.vScrollWidth && a.titleHeight == b.titleHeight &&
           a.lineSpacing == b.lineSpacing && a.metrics.cx == b.metrics.cx && a.metrics.cy == b.metrics.cy &&
           a.metrics.avgCharWidth == b.metrics.avgCharWidth && a.metrics.externalLeading == b.metrics.externalLeading;
}

// Places the records from `from` on with the cursor; the bounds and the index follow.
void PlaceFrom(ContainerInstance* self, RecordNode* from, const cs::IconMetrics& m) {
    // The cursor lives in IconViewData, not in this call, so a later run can go on where this one
    // stopped. The part shown is read once before the loop, which is why both callers set the
    // origin to (0, 0) first.
    cs::IconViewData& d = Data(self);
    const cs::ShownPart shown = ShownOf(self);
    for (RecordNode* n = from; n; n = n->next) {
        // A filtered record takes no room: the cursor stays put and the next shown record gets the
        // place. The filtered record keeps its former coordinates.
        if (IsFiltered(n)) continue;
        int32_t x = 0, y = 0;
        cs::PlaceArranged(d.cursor, d.params, n->textBoxWidth, n->textBoxHeight, x, y);
        SetPosition(n, x, y);
        AddBounds(self, n, m, shown);
        Reindex(self, n, m);
        d.lastArranged = n;
    }
}

// The records appended since the last arrangement continue it when nothing else changed.
bool ContinueArrangement(ContainerInstance* self, const cs::ArrangeParams& params, const cs::IconMetrics& m) {
    cs::IconViewData& d = Data(self);
    // With a thousand records arranged and three appended, only the three are placed. That holds
    // only if the cursor still ends the old list and the widths, heights and metrics it was run
    // with are unchanged; otherwise ArrangeIcons starts over.
    if (!d.arrangedValid || !d.appendFrom || !SameParams(params, d.params)) return false;
    // PlaceFrom merely adds the new records to the item bounds, so the bounds must already cover
    // the old ones.
    if (!(State(self) & cs::kBoundsValid)) return false;
    // The item bounds do not depend on the origin, which an arrangement takes back to (0, 0).
    self->info.originX = 0;
    self->info.originY = 0;
    PlaceFrom(self, d.appendFrom, m);
    RefreshScrollBounds(self);
    return true;
}

// MeasureInserted compares the predecessor of a new record with this one to tell an append from an
// insertion in the middle. LayOut therefore notes the end as its last step.
void NoteListEnd(ContainerInstance* self) { Data(self).lastKnown = self->records.lastNode; }

// ---- the top row under CTS_AUTOARRANGE ----

// The first record (in list order, which is row order) of the top visible row.
void RefreshTopRow(ContainerInstance* self) {
    RecordNode*& top = self->records.tops.topRowNode;
    top = nullptr;
    if (!AutoArranged(self)) return;
    const cs::ShownPart s = ShownOf(self);
    const int64_t viewTop = int64_t{s.originY} + s.titleHeight;
    const cs::IconMetrics m = IconMetricsOf(self);
    const RECT& sb = self->extents.scrollBounds;
    PodArray<RecordNode*> nearby;
    // The strip spans the full width of the scroll bounds, not just the visible columns, so that a
    // row scrolled sideways is still found. A view without height is treated as one pixel high to
    // keep the area from being empty.
    if (!RecordsMeeting(self, {sb.left, viewTop, sb.right, viewTop + std::max(1, s.viewHeight)}, nearby)) return;
    for (RecordNode* n : nearby) {
        // A query can return records whose reach dips into the view while their item box does not.
        // With originY 100 and a title of 20 the view starts at 120, and an item box ending at 120
        // lies wholly above it.
        if (ItemBox(n, m).bottom <= viewTop) continue;
        // The order of the query is the z-order, which says nothing about rows, so the smallest y
        // wins and, within a row, the smallest x.
        if (!top || n->y < top->y || (n->y == top->y && n->x < top->x)) top = n;
    }
    if (!top) return;
    // The first record of its row: the records before it in the list with the same y.
    while (top->prev && (IsFiltered(top->prev) || top->prev->y == top->y)) {
        if (!IsFiltered(top->prev)) top = top->prev;
        else if (!top->prev->prev) break;
        else if (IsFiltered(top->prev->prev) || top->prev->prev->y != top->y) break;
        else top = top->prev->prev;
    }
}

// ---- scroll bars ----

// The bars are needed where the items themselves reach beyond the view: the marks look at the
// item bounds without their margin of avgCharWidth (with it, the first arranged column of narrow
// texts would reach 2 pixels left of the workspace and show a bar for them), and not at the scroll
// bounds, which also take in the part shown.
void PlaceIconScrollBars(ContainerInstance* self) {
    const SIZE s = ClientSize(self);
    const RECT& ib = self->extents.itemBounds;
    const int32_t a = self->metrics.avgCharWidth;
    // Shrinking by avgCharWidth takes the margin off again: with a width of 6, bounds of (-4, 0,
    // 206, 106) become (2, 6, 200, 100). Without items the rectangle shrinks to a point at the
    // origin, so an empty view offers nothing that lies outside it.
    const cs::Rect32 items = AnyItem(self) ? cs::Saturated(cs::Grown(cs::Widened({ib.left, ib.top, ib.right, ib.bottom}), -a, -a, -a, -a))
                                           : cs::Rect32{self->info.originX, self->info.originY,
                                                        self->info.originX, self->info.originY};
    const cs::ScrollBarNeeds needs =
        cs::IconBarNeeds(items, self->info.originX, self->info.originY, s.cx, s.cy,
                         GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL), TitleWindowHeight(self));
    PlaceScrollBars(self, s.cx, s.cy, needs);
}

void SetIconScrollBars(ContainerInstance* self) {
    // The bounds are brought up to date before either axis is set, as both ranges are computed
    // from them.
    RefreshScrollBounds(self);
    const cs::ShownPart s = ShownOf(self);
    const RECT& sb = self->extents.scrollBounds;
    SetAxis(self, false, cs::AxisRange(sb.left, sb.right, s.originX, s.viewWidth));
    // The view begins below the title, so the vertical position is the origin plus the title
    // height: originY 50 under a title of 20 gives 70. The horizontal axis has no such offset.
    SetAxis(self, true, cs::AxisRange(sb.top, sb.bottom, int64_t{s.originY} + s.titleHeight, s.viewHeight));
    RefreshTopRow(self);
    State(self) &= ~cs::kRearrange;
    State(self) |= cs::kScrollBarsValid | cs::kScrollPosValid | cs::kTopNodeValid;
}

// ---- the layout steps of the paint ----

void LayOut(ContainerInstance* self) {
    // Each step runs only if its flag says its result is out of date, and a step that changes the
    // input of a later one clears that one's flag. The order matters: title height and text sizes
    // feed the arrangement, the arrangement feeds the bounds, and the bounds feed the bars.
    // `state` is a reference, so flags changed inside the called functions are seen by the tests
    // that follow.
    uint32_t& state = State(self);
    const cs::IconMetrics m = IconMetricsOf(self);
    if (!(state & cs::kTitleLaidOut)) {
        PlaceTitle(self);
        if (AutoArranged(self)) state |= cs::kArrangePending;
    }
    if (!(state & cs::kTextMeasured)) {
        MeasureAllTexts(self, m);
        // The index was built from the old text sizes, so it goes along with the saved cursor; the
        // step below builds it anew.
        Forget(self);
        state |= cs::kTextMeasured;
        state &= ~cs::kBoundsValid;
    }
    if (!Data(self).indexValid) RebuildIndex(self, m);
    if (state & cs::kArrangePending) ArrangeIcons(self);
    if (!(state & cs::kBoundsValid)) RecomputeIconBounds(self);
    if (!(state & cs::kScrollRangesValid)) {
        PlaceIconScrollBars(self);
        state |= cs::kScrollRangesValid;
        // Placing the bars can change the room left for the view, so their ranges are set again
        // even if they were valid before.
        state &= ~cs::kScrollBarsValid;
    }
    if (!(state & cs::kScrollBarsValid)) SetIconScrollBars(self);
    state |= cs::kLayoutValid;
    NoteListEnd(self);
}

// ---- drawing one record ----

struct ItemRects {
    RECT icon, text, frame;
};

ItemRects RectsOf(ContainerInstance* self, const RecordNode* n, const cs::IconMetrics& m) {
    return {ToClient(self, IconBox(n, m, false)), ToClient(self, TextBox(n, m)), ToClient(self, FrameBox(n, m))};
}

// False when the owner removed the record or destroyed the container while it drew.
bool PaintIconRecord(ContainerInstance* self, HDC dc, RecordNode* node, const cs::IconMetrics& m) {
    // The rectangles are taken before the owner is called and used to the end. After each answer
    // `gone` is tested first, because the node may no longer exist then.
    const ItemRects r = RectsOf(self, node, m);
    bool iconDrawn = false, textDrawn = false;
    if (self->info.viewFlags & CTV_OWNERDRAW) {
        // The owner is given the frame rectangle for the icon, not the smaller icon rectangle, so
        // what it draws may cover the place of the cursor frame.
        OwnerAnswer a = SendOwnerDraw(self, self->window, dc, CTX_ICON, r.frame, node, nullptr);
        if (a.gone) return false;
        iconDrawn = a.drawn;
        a = SendOwnerDraw(self, self->window, dc, CTX_TEXT, r.text, node, nullptr);
        if (a.gone) return false;
        textDrawn = a.drawn;
    }
    if (!iconDrawn) {
        ItemImage image = RecordImage(self, node);
        // A record without any image is offered to the owner even when the container is not
        // owner-drawn. If the owner declines, the image is looked up again, since the record may
        // have changed during the call.
        if (!image.entry && !image.bitmap && !(self->info.viewFlags & CTV_OWNERDRAW)) {
            const OwnerAnswer a = SendOwnerDraw(self, self->window, dc, CTX_ICON, r.frame, node, nullptr);
            if (a.gone) return false;
            iconDrawn = a.drawn;
            if (!iconDrawn) image = RecordImage(self, node);
        }
        if (!iconDrawn) DrawItemImage(dc, PainterOf(self), image, node->flags, r.icon);
        // Frames are drawn here only around an icon drawn here. An owner that drew the icon is
        // responsible for showing the cursor and target state too.
        if (!iconDrawn && (node->flags & (cs::kRecordCursored | cs::kRecordTarget)))
            DrawFramesOf(self, dc, node, r.frame, true);
    }
    if (!textDrawn) DrawItemText(dc, PainterOf(self), RecordViewText(self, node), node->flags, r.text, cs::kAlignCenter);
    return true;
}

// Draws the records of the list that meet `clip` (client coordinates), bottom first. The owner
// may remove records while it draws: each one is looked up again before it is drawn.
bool PaintRecords(ContainerInstance* self, HDC dc, const PodArray<RecordNode*>& list, const RECT& clip,
                  const cs::IconMetrics& m) {
    // The list is copied to record headers because a node may be freed while the owner draws.
    // NodeOf turns each header back into a node and yields null for a record that has gone.
    // Reserving the room first means the pushes below need no check.
    PodArray<RecordHeader*> records;
    if (!records.Reserve(list.size())) return false;
    for (RecordNode* n : list) records.Push(n->record);
    const cs::Box area = ClientToIconBox(self, clip);
    for (RecordHeader* record : records) {
        RecordNode* n = NodeOf(self->records, record);
        // Whatever the owner did to earlier records may have filtered or moved this one, so it is
        // tested afresh. The test uses the item box, which is narrower than the reach the list was
        // gathered with.
        if (!n || IsFiltered(n) || n->parent || !cs::Meets(ItemBox(n, m), area)) continue;
        if (!PaintIconRecord(self, dc, n, m) || self->destroyed) return false;
    }
    return true;
}

// Draws records only. The caller erases the background and selects the container's font
// beforehand, because the text drawing below relies on the font already in the DC.
bool PaintIn(ContainerInstance* self, HDC dc, const RECT& clip, const cs::IconMetrics& m) {
    PodArray<RecordNode*> list;
    if (!RecordsMeeting(self, ClientToIconBox(self, clip), list)) return false;
    return PaintRecords(self, dc, list, clip, m);
}

// ---- window messages ----

void OnPaint(ContainerInstance* self) {
    // Kept in a local because drawing may run the owner's code and destroy the container; EndPaint
    // still needs the handle then.
    HWND window = self->window;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    // A minimised window just validates its update region: no layout is done, and the pending
    // flags wait for the first paint after it is restored.
    if (!IsIconic(window)) {
        LayOut(self);
        const cs::IconMetrics m = IconMetricsOf(self);
        if (!IsRectEmpty(&ps.rcPaint) && PaintBackground(self, window, dc, ps.rcPaint)) {
            gdi::Selected font(dc, self->font);
            PaintIn(self, dc, ps.rcPaint, m);
        }
    }
    EndPaint(window, &ps);
    // StillAlive has to come first. Reading `self->destroyed` is only allowed once the window is
    // known to belong to this instance still.
    if (!StillAlive(self, window) || self->destroyed) return;
    if (self->children.vScroll) InvalidateRect(self->children.vScroll, nullptr, TRUE);
    if (self->children.hScroll) InvalidateRect(self->children.hScroll, nullptr, TRUE);
    self->view.inputFlags |= cs::kPaintedOnce;
}

void Paint(ContainerInstance* self) { OnPaint(self); }

// The last client size is kept in the window's own extra bytes, packed as WM_SIZE delivers it:
// width in the low word, height in the high word. Zero means that no size has been kept.
LPARAM LastSize(ContainerInstance* self) { return GetWindowLongPtrA(self->window, kIconViewSizeOffset); }
void KeepSize(ContainerInstance* self, LPARAM size) { SetWindowLongPtrA(self->window, kIconViewSizeOffset, size); }

void SizeChanged(ContainerInstance* self, LPARAM old, LPARAM now) {
    uint32_t& state = State(self);
    const int oldHeight = HIWORD(old), newHeight = HIWORD(now);
    // If the old height equalled the title's, the title filled the whole client area and nothing
    // was left for the view, so the title is placed again once the height changes.
    if (oldHeight != newHeight && (self->info.viewFlags & cs::kViewTitle) && oldHeight == TitleWindowHeight(self))
        state &= ~cs::kTitleLaidOut;
    // Going from 640x480 to 640x500 leaves the arrangement alone and only renews the scroll
    // ranges. Going to 700x480 changes how many records fit in a row, so an arranged view is
    // arranged again and the title follows the new width.
    if (LOWORD(old) != LOWORD(now)) {
        if (AutoArranged(self)) {
            state |= cs::kArrangePending;
            state &= ~cs::kScrollPosValid;
        }
        state &= ~cs::kTitleLaidOut;
    }
    // The bottom of the scroll bounds follows the new height at the next layout; the view stays
    // inside the range since the bounds always take in the part shown.
    state &= ~cs::kScrollBarsValid;
}

void RestoreFromMinimised(ContainerInstance* self) {
    uint32_t& input = self->view.inputFlags;
    // An arranged view needs no saved origin, as a new arrangement returns to (0, 0) anyway.
    // Otherwise a view that was maximised gets back the origin kept at that time.
    if (AutoArranged(self)) {
        State(self) |= cs::kArrangePending;
    } else if (input & cs::kMaximised) {
        self->info.originX = Data(self).savedOriginX;
        self->info.originY = Data(self).savedOriginY;
    }
    State(self) &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kTitleLaidOut | cs::kScrollBarsValid);
}

LRESULT Size(ContainerInstance* self, WPARAM type, LPARAM size) {
    uint32_t& input = self->view.inputFlags;
    const LPARAM old = LastSize(self);
    const bool wasMinimised = (input & cs::kMinimised) != 0;
    if (type == SIZE_MINIMIZED) {
        input |= cs::kMinimised;
        KeepSize(self, size);
    } else if (old == 0) {
        KeepSize(self, size);
    } else if (wasMinimised) {
        input &= ~cs::kMinimised;
        RestoreFromMinimised(self);
        KeepSize(self, size);
    } else if (old != size) {
        SizeChanged(self, old, size);
        KeepSize(self, size);
    }
    if (type == SIZE_MAXIMIZED) {
        input |= cs::kMaximised;
        Data(self).savedOriginX = self->info.originX;
        Data(self).savedOriginY = self->info.originY;
    } else if (type != SIZE_MINIMIZED && !wasMinimised) {
        input &= ~cs::kMaximised;
    }
    // Whether bars are needed depends on the client size, so it is asked again each time. No
    // layout is done in this message: only flags, the kept size and the origin change, and the
    // paint requested below does the work through LayOut.
    State(self) &= ~cs::kScrollRangesValid;
    InvalidateRect(self->window, nullptr, TRUE);
    return 0;
}

// ---- scrolling ----

int64_t LinePixels(ContainerInstance* self, bool vertical) {
    const cs::IconMetrics m = IconMetricsOf(self);
    return vertical ? m.cy : m.cx;
}

void MoveOrigin(ContainerInstance* self, bool vertical, int64_t pixels) {
    int32_t& origin = vertical ? self->info.originY : self->info.originX;
    // The sum is formed in 64 bits and then saturated, so scrolling on from an origin near
    // 2147483647 stops at the limit instead of wrapping to a negative one.
    origin = cs::Saturate32(int64_t{origin} + pixels);
    RefreshScrollBounds(self);
}

constexpr ScrollViewHooks kIconScrollHooks{LinePixels, MoveOrigin, RefreshTopRow};

LRESULT Scroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM) {
    // The ranges and the origin must be current before a scroll is computed from them; an
    // arrangement still pending would otherwise reset the origin after the scroll.
    BringIconLayoutUpToDate(self);
    return ScrollView(self, message == WM_VSCROLL, wParam, kIconScrollHooks);
}

// ---- records came and went ----

// Insertion and removal under CTS_AUTOARRANGE arrange the records again at the next layout.
void MarkRearrange(ContainerInstance* self) {
    // The flags are copied before this function sets any of its own. MeasureInserted later reads
    // from the copy whether the bounds were valid before the records came.
    Data(self).flagsBeforeChange = State(self);
    if (AutoArranged(self)) State(self) |= cs::kRearrange | cs::kArrangePending;
}

void MeasureInserted(ContainerInstance* self, const InsertOutcome& outcome) {
    cs::IconViewData& d = Data(self);
    const cs::IconMetrics m = IconMetricsOf(self);
    // If the bounds were right before the insertion, adding the new records to them is enough and
    // the walk over all records in RecomputeIconBounds is spared.
    const bool boundsWereValid = (d.flagsBeforeChange & cs::kBoundsValid) && (State(self) & cs::kTextMeasured);
    RecordNode* first = outcome.firstNew;
    // An append means a top-level record directly after the last one the view knew, with nothing
    // behind the new batch. Anything else shifts records already arranged, so the saved cursor no
    // longer fits.
    const bool appended = first && !first->parent && first->prev == d.lastKnown && !outcome.lastNew->next;
    if (!appended) d.arrangedValid = false;
    else if (!d.appendFrom) d.appendFrom = first;
    if (outcome.lastNew && !outcome.lastNew->parent) d.lastKnown = appended ? outcome.lastNew : nullptr;
    ContainerTextMeasurer measurer(self);
    const cs::ShownPart shown = ShownOf(self);
    RecordNode* n = first;
    // The new records are followed through the z-order, where they are expected to stand one after
    // another from firstNew upward; the count ends the walk before older records.
    for (uint32_t i = 0; i < outcome.count && n; ++i, n = n->zNext) {
        if (n->parent) continue;
        MeasureIconText(self, measurer, n, m);
        if (IsFiltered(n)) continue;
        // Arranged records are entered where the arrangement places them.
        if (!AutoArranged(self)) Reindex(self, n, m);
        if (boundsWereValid) AddBounds(self, n, m, shown);
    }
    // The flag may have been cleared during the insertion. The bounds have just been completed, so
    // it is set again.
    if (boundsWereValid) State(self) |= cs::kBoundsValid;
}

bool WentToBottom(const InsertOutcome& outcome) {
    // New records at the bottom of the z-order may lie beneath existing ones. Drawing them
    // directly would put them on top, so ShowInserted repaints the whole view in this case.
    return outcome.firstNew && !outcome.firstNew->zPrev && outcome.count > 0;
}

// The area from a record down: the view area from y − originY − 6 (never past its bottom).
RECT AreaFrom(ContainerInstance* self, const RecordNode* n) {
    RECT area = ViewArea(self);
    // A record at y 200 with originY 50 gives a top of 144. The clamp keeps the rectangle from
    // reaching up into the title or turning inside out when the record lies below the view.
    const int64_t top = int64_t{n->y} - self->info.originY - 6;
    area.top = static_cast<LONG>(std::clamp<int64_t>(top, area.top, area.bottom));
    return area;
}

void ShowInserted(ContainerInstance* self, const InsertOutcome& outcome) {
    State(self) &= ~cs::kLayoutValid;
    BringIconLayoutUpToDate(self);
    if (AutoArranged(self)) {
        // Read after the layout, when the first new record already has its arranged position.
        // Records behind it in the list have moved on, so everything from its row down is
        // repainted.
        const RECT area = outcome.firstNew ? AreaFrom(self, outcome.firstNew) : ViewArea(self);
        RepaintRect(self, false, &area);
        return;
    }
    if (WentToBottom(outcome)) {
        RepaintRect(self, true, nullptr);
        return;
    }
    HWND window = self->window;
    PodArray<RecordHeader*> records;
    RecordNode* n = outcome.firstNew;
    for (uint32_t i = 0; i < outcome.count && n; ++i, n = n->zNext) records.Push(n->record);
    gdi::WindowDC dc(window);
    if (!dc.get()) return;
    const cs::IconMetrics m = IconMetricsOf(self);
    // Each record is drawn straight away, with the header lookup guarding against removals by the
    // owner, as in PaintRecords.
    for (RecordHeader* record : records) {
        RecordNode* node = NodeOf(self->records, record);
        if (!node || node->parent || IsFiltered(node)) continue;
        const RECT text = ToClient(self, TextBox(node, m));
        PaintBackground(self, window, dc.get(), text);
        if (!DrawIconRecord(self, dc.get(), node, false) || self->destroyed) return;
    }
}

// The background of `area` (client coordinates) and the records meeting it, drawn at once.
bool RepaintArea(ContainerInstance* self, const RECT& area) {
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return false;
    // The clip set below ends with this object, so it must be created before IntersectClipRect.
    // The clip keeps records that merely touch the area from being painted over their neighbours
    // outside it.
    gdi::SavedState saved(dc.get());
    if (!saved) return false;
    IntersectClipRect(dc.get(), area.left, area.top, area.right, area.bottom);
    if (!PaintBackground(self, self->window, dc.get(), area)) return false;
    gdi::Selected font(dc.get(), self->font);
    return PaintIn(self, dc.get(), area, IconMetricsOf(self));
}

void ShowRemoval(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate) {
    cs::IconViewData& d = Data(self);
    const cs::IconMetrics m = IconMetricsOf(self);
    PodArray<RECT> areas;
    for (RecordNode* n : outcome.nodes) {
        cs::Box box = ReachOf(n, m);
        cs::Box indexed{};
        // The record may have been moved or measured since it was last indexed. The union covers
        // the place it was drawn at as well as the place its fields give now, so no remains stay
        // on the screen.
        if (d.index.BoxOf(n, indexed)) box = cs::Union(box, indexed);
        if (!IsFiltered(n) && !n->parent) areas.Push(ToClient(self, box));
        d.index.Remove(n);
    }
    // The cursor counted records that are gone, and the two pointers could name a removed node, so
    // all three are reset before any layout can use them.
    d.arrangedValid = false;
    d.appendFrom = nullptr;
    d.lastKnown = nullptr;
    State(self) &= ~cs::kLayoutValid;
    if (AutoArranged(self)) {
        view_defaults::ShowRemoval(self, outcome, invalidate);
        return;
    }
    BringIconLayoutUpToDate(self);
    if (!outcome.anyShownRemoved) return;
    // A few removed records are repainted one rectangle at a time; when the comparison with the
    // number of records left says otherwise, one repaint of the view replaces them.
    const bool each = cs::RepaintsEachRemoved(outcome.nodes.size(), self->records.recordCount);
    if (!each) {
        if (invalidate) RepaintRect(self, true, nullptr);
        else InvalidateRect(self->window, nullptr, TRUE);
        return;
    }
    // Without `invalidate` the rectangles wait for the next WM_PAINT. With it they are drawn at
    // once, and the loop stops as soon as drawing fails or the container is destroyed.
    if (!invalidate) {
        for (const RECT& r : areas) InvalidateRect(self->window, &r, TRUE);
        return;
    }
    for (const RECT& r : areas) {
        if (!RepaintArea(self, r) || self->destroyed) return;
    }
}

void ShowRemoveAll(ContainerInstance* self, bool invalidate) {
    // Index, known end and bounds all describe records that no longer exist. They are emptied
    // before the default code asks for a repaint, so that the layout in that paint starts from
    // nothing.
    Forget(self);
    Data(self).lastKnown = nullptr;
    ResetBounds(self);
    State(self) &= ~(cs::kBoundsValid | cs::kScrollBarsValid | cs::kScrollRangesValid);
    view_defaults::ShowRemoveAll(self, invalidate || !AutoArranged(self));
}

void RepaintAllIcons(ContainerInstance* self, bool erase, bool keepLayout) {
    if (!keepLayout) Forget(self);
    view_defaults::RepaintAll(self, erase, keepLayout);
}

void InvalidateAll(ContainerInstance* self) {
    Forget(self);
    view_defaults::InvalidateAll(self);
}

// ---- invalidating records ----

// Under CTS_AUTOARRANGE a new text needs the records placed again when its box changes the room
// it takes: a new width, or a height that changes the tallest text box of its row.
bool NeedsRelayoutArranged(ContainerInstance* self, HDC dc, RecordNode* n, const cs::IconMetrics& m) {
    const int32_t oldWidth = n->textBoxWidth, oldHeight = n->textBoxHeight;
    // The new size goes into a local and the node keeps the old one, so this only asks the
    // question; RelayoutArranged or RedrawInPlace stores the result.
    cs::TextSize size{oldWidth, oldHeight};
    MeasureContainerText(self, dc, RecordViewText(self, n), cs::kMeasureMinWidth, m.cx, size);
    if (size.width != oldWidth) return true;
    if (size.height == oldHeight) return false;
    int32_t tallestOther = INT32_MIN;
    bool alone = true;
    for (RecordNode* o = self->records.firstNode; o; o = o->next) {
        if (o == n || IsFiltered(o) || o->y != n->y) continue;
        alone = false;
        tallestOther = std::max(tallestOther, o->textBoxHeight);
    }
    // A text growing from 30 to 45 beside a neighbour of 60 leaves the row as it is. With a
    // neighbour of 40 the row must grow. If the old height was the tallest the row may shrink, and
    // a record alone in its row sets the height by itself.
    return alone || oldHeight > tallestOther || size.height > tallestOther;
}

bool NeedsRelayout(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all, UINT bits,
                   const cs::IconMetrics& m) {
    // The tests run from cheap to costly, and measuring comes last. Kept text overrules the rest;
    // a free placement, or a DC that cannot be had, counts as needing a relayout.
    if (bits & CTU_KEEPTEXT) return false;
    if (!(bits & CTU_TEXTCHANGED) || all || nodes.empty()) return true;
    if (!AutoArranged(self)) return true;
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return true;
    gdi::Selected font(dc.get(), self->font);
    for (RecordNode* n : nodes) {
        if (!IsFiltered(n) && !n->parent && NeedsRelayoutArranged(self, dc.get(), n, m)) return true;
    }
    return false;
}

// The record's old place is drawn anew when the re-read moved it.
void ForgetOldPlace(ContainerInstance* self, RecordNode* n, const cs::IconMetrics& m) {
    cs::Box old{};
    // The box in the index serves as the memory of where the record was last drawn. It is compared
    // before Reindex overwrites it, and a record that is not in the index has no known old place
    // to erase.
    if (!Data(self).index.BoxOf(n, old)) return;
    const cs::Box now = ReachOf(n, m);
    if (old.left != now.left || old.top != now.top || old.right != now.right || old.bottom != now.bottom) {
        const RECT r = ToClient(self, old);
        InvalidateRect(self->window, &r, TRUE);
    }
    Reindex(self, n, m);
}

bool OnScreen(ContainerInstance* self, const RecordNode* n, const cs::IconMetrics& m) {
    return cs::Meets(ItemBox(n, m), ClientBox(self));
}

// Erase, measure, fill and draw one record in place (no relayout).
bool RedrawInPlace(ContainerInstance* self, HDC dc, RecordNode* n, UINT bits, const cs::IconMetrics& m, bool raise) {
    if (IsFiltered(n) || n->parent) return true;
    if (OnScreen(self, n, m)) {
        // The old text is erased before measuring, because afterwards the node holds only the new
        // size and a shorter text would leave the ends of the old one standing.
        if (bits & CTU_REPAINT) {
            if (!RepaintIconRecord(self, dc, n)) return false;
        } else {
            RECT text = ToClient(self, TextBox(n, m));
            ++text.right;
            if (!PaintBackground(self, self->window, dc, text)) return false;
        }
    }
    if (!(bits & CTU_KEEPTEXT)) {
        gdi::Selected font(dc, self->font);
        MeasureIconText(self, dc, n, m);
        Reindex(self, n, m);
    }
    // Asked a second time since the new text size may have brought the item box into the view or
    // taken it out.
    if (!OnScreen(self, n, m)) return true;
    if (!PaintBackground(self, self->window, dc, ToClient(self, TextBox(n, m)))) return false;
    return DrawIconRecord(self, dc, n, raise);
}

// Each named record redrawn; the owner may remove records meanwhile.
bool RedrawEach(ContainerInstance* self, const PodArray<RecordNode*>& nodes, UINT bits, bool raise) {
    PodArray<RecordHeader*> records;
    for (RecordNode* n : nodes) records.Push(n->record);
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return false;
    const cs::IconMetrics m = IconMetricsOf(self);
    for (RecordHeader* record : records) {
        RecordNode* n = NodeOf(self->records, record);
        if (!n) continue;
        if (!RedrawInPlace(self, dc.get(), n, bits, m, raise) || self->destroyed) return false;
    }
    return true;
}

LRESULT RelayoutArranged(ContainerInstance* self, const PodArray<RecordNode*>& nodes) {
    const cs::IconMetrics m = IconMetricsOf(self);
    RecordNode* earliest = nullptr;
    {
        gdi::WindowDC dc(self->window);
        if (dc.get()) {
            gdi::Selected font(dc.get(), self->font);
            for (RecordNode* n : nodes) MeasureIconText(self, dc.get(), n, m);
        }
    }
    for (RecordNode* n : nodes) {
        if (IsFiltered(n) || n->parent) continue;
        if (!earliest || n->y < earliest->y || (n->y == earliest->y && n->x < earliest->x)) earliest = n;
    }
    // Record sizes have changed in the middle of the list, so the next arrangement must start from
    // the first record. The positions compared above are still the old ones.
    Data(self).arrangedValid = false;
    if (!earliest) return 1;
    const RecordNode* top = self->records.tops.topRowNode;
    if (top && (earliest->y < top->y || (earliest->y == top->y && earliest->x < top->x)))
        State(self) &= ~cs::kScrollPosValid;
    const int64_t viewBottom = int64_t{ViewArea(self).bottom} + self->info.originY;
    // When the first affected record lies below the view, a strip at the top is invalidated, which
    // is enough to bring a WM_PAINT and with it the layout. Otherwise the whole view is painted at
    // once; that may run the owner's code, so `nodes` is not read after it.
    if (earliest->y >= viewBottom) {
        const RECT strip{0, 0, ClientSize(self).cx, TitleWindowHeight(self) + 2};
        InvalidateRect(self->window, &strip, TRUE);
    } else {
        InvalidateRect(self->window, nullptr, TRUE);
        UpdateWindow(self->window);
    }
    return 1;
}

LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all, UINT bits) {
    const cs::IconMetrics m = IconMetricsOf(self);
    const bool named = !all && !nodes.empty();
    // The old places are dealt with first, as the steps below overwrite the sizes they are
    // compared with. A request for all records simply drops the index.
    if (named) {
        for (RecordNode* n : nodes) ForgetOldPlace(self, n, m);
    } else {
        Forget(self);
    }
    if (!NeedsRelayout(self, nodes, all, bits, m)) {
        if (!named) {
            RepaintAllIcons(self, false, false);
            return 1;
        }
        return RedrawEach(self, nodes, bits, false) ? 1 : 0;
    }
    if (AutoArranged(self)) State(self) |= cs::kArrangePending;
    if (!named) {
        // Clearing kTextMeasured makes the next LayOut measure all records, and the layout steps
        // behind it follow from there.
        State(self) &= ~(cs::kTextMeasured | cs::kLayoutValid | cs::kScrollPosValid | cs::kBoundsValid |
                         cs::kColumnTitlesMeasured);
        self->extents.maxTextHeight = 0;
        RepaintAllIcons(self, false, false);
        return 1;
    }
    State(self) &= ~cs::kLayoutValid;
    if (AutoArranged(self)) return RelayoutArranged(self, nodes);
    // Zero is returned at once when drawing was cut short, since the container may have been
    // destroyed. The bounds are computed only after the loop, when each named record has its new
    // size.
    if (!RedrawEach(self, nodes, bits & ~CTU_KEEPTEXT, true)) return 0;
    RecomputeIconBounds(self);
    SetIconScrollBars(self);
    return 1;
}

LRESULT DrawRecord(ContainerInstance* self, RecordNode* node) {
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return 0;
    return DrawIconRecord(self, dc.get(), node, false) ? 1 : 0;
}

// ---- emphasis ----

bool WithDC(ContainerInstance* self, RecordNode* node, bool (*draw)(ContainerInstance*, HDC, RecordNode*)) {
    // A filtered or child record has no icon on the workspace. That counts as success, with
    // nothing to draw.
    if (IsFiltered(node) || node->parent) return true;
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return false;
    return draw(self, dc.get(), node);
}

bool RepaintRecord(ContainerInstance* self, RecordNode* node) { return WithDC(self, node, RepaintIconRecord); }

bool DrawSelectionParts(ContainerInstance* self, HDC dc, RecordNode* node) {
    const cs::IconMetrics m = IconMetricsOf(self);
    if (!OnScreen(self, node, m)) return true;
    const ItemRects r = RectsOf(self, node, m);
    const RECT emphasis = ToClient(self, EmphasisBox(node, m));
    // The selection fill is wider than the icon, so its whole box is erased before the image is
    // drawn; otherwise a border of the old fill would stay when the selection is taken away. The
    // text gets one more pixel on the right for its erasing only.
    if (!PaintBackground(self, self->window, dc, emphasis)) return false;
    if (!DrawRecordImagePart(self, dc, node, kPartImage, r.icon, r.frame)) return false;
    RECT text = r.text;
    ++text.right;
    if (!PaintBackground(self, self->window, dc, text)) return false;
    gdi::Selected font(dc, self->font);
    return DrawRecordTextPart(self, dc, node, kPartText, r.text, r.text);
}

bool DrawCursorFrameOf(ContainerInstance* self, HDC dc, RecordNode* node) {
    const cs::IconMetrics m = IconMetricsOf(self);
    if (!OnScreen(self, node, m)) return true;
    // The flags are read as they stand, so the caller changes them first and then asks for the
    // frame to be redrawn.
    const bool show = (node->flags & (cs::kRecordCursored | cs::kRecordTarget)) != 0;
    DrawFramesOf(self, dc, node, RectsOf(self, node, m).frame, show);
    return true;
}

bool RedrawSelectionParts(ContainerInstance* self, RecordNode* node) { return WithDC(self, node, DrawSelectionParts); }
bool RedrawCursorFrame(ContainerInstance* self, RecordNode* node) { return WithDC(self, node, DrawCursorFrameOf); }

void DrawAddModeFrame(ContainerInstance* self, RecordNode* node, bool shown) {
    if (IsFiltered(node) || node->parent) return;
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return;
    const RECT frame = RectsOf(self, node, IconMetricsOf(self)).frame;
    if (shown) {
        DrawTargetFrame(dc.get(), cs::kRecordCursored, frame);
        return;
    }
    gdi::SavedState saved(dc.get());
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->backColor));
    if (!saved || !pen) return;
    SelectObject(dc.get(), pen.get());
    // The hollow brush makes Rectangle draw the outline alone; the window's own brush would fill
    // the icon inside the frame.
    SelectObject(dc.get(), GetStockObject(NULL_BRUSH));
    Rectangle(dc.get(), frame.left, frame.top, frame.right, frame.bottom);
}

void RedrawCursoredRecord(ContainerInstance* self, RecordNode* node) { RepaintRecord(self, node); }

// ---- geometry queries ----

bool RecordRect(ContainerInstance* self, const RecordNode* node, RECT& rect) {
    if (IsFiltered(node) || node->parent) return false;
    BringIconLayoutUpToDate(self);
    rect = ToClient(self, ItemBox(node, IconMetricsOf(self)));
    return true;
}

// The right and bottom edges lie outside: a box from 0 to 32 holds 31 but not 32. Two boxes that
// touch therefore never both claim a point.
bool Holds(const cs::Box& b, int64_t x, int64_t y) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; }

RecordNode* HitTest(ContainerInstance* self, POINT point) {
    BringIconLayoutUpToDate(self);
    const cs::IconMetrics m = IconMetricsOf(self);
    const int64_t x = int64_t{point.x} + self->info.originX, y = int64_t{point.y} + self->info.originY;
    PodArray<RecordNode*> nearby;
    if (!RecordsMeeting(self, {x, y, x + 1, y + 1}, nearby)) return nullptr;
    // The list is ordered bottom first and is read backwards, so the record on top wins where
    // several overlap. Only the icon and the text count as hits; the empty corners of the item box
    // let the click through to a record beneath.
    for (uint32_t i = nearby.size(); i-- > 0;) {
        RecordNode* n = nearby[i];
        if (Holds(IconBox(n, m, false), x, y) || Holds(TextBox(n, m), x, y)) return n;
    }
    return nullptr;
}

}  // namespace

// ---- operations other parts call ----

void IconItemRects(ContainerInstance* self, const RecordNode* node, bool grow, RECT& icon, RECT& text) {
    const cs::IconMetrics m = IconMetricsOf(self);
    icon = ToClient(self, IconBox(node, m, grow));
    text = ToClient(self, TextBox(node, m));
}

bool IconItemVisible(ContainerInstance* self, const RecordNode* node, const RECT& rect) {
    return cs::Meets(ItemBox(node, IconMetricsOf(self)), ClientToIconBox(self, rect));
}

bool IconRecordsNear(ContainerInstance* self, const RECT& rect, PodArray<RecordNode*>& out) {
    BringIconLayoutUpToDate(self);
    return RecordsMeeting(self, ClientToIconBox(self, rect), out);
}

void BringIconLayoutUpToDate(ContainerInstance* self) {
    // The pending flags stay set while the window is minimised, so the layout is made up for
    // later.
    if (IsIconic(self->window)) return;
    LayOut(self);
}

void RecomputeIconBounds(ContainerInstance* self) {
    const cs::IconMetrics m = IconMetricsOf(self);
    const cs::ShownPart shown = ShownOf(self);
    // AddBounds takes records in but does not take any out, so after a record has shrunk, moved or
    // gone the bounds are counted again from an empty rectangle.
    ResetBounds(self);
    for (RecordNode* n = self->records.firstNode; n; n = n->next) {
        if (!IsFiltered(n)) AddBounds(self, n, m, shown);
    }
    RefreshScrollBounds(self);
    State(self) |= cs::kBoundsValid;
}

void ArrangeIcons(ContainerInstance* self) {
    uint32_t& state = State(self);
    // Outside the icon view the request is only remembered. The flag stays set for a later LayOut
    // to act on.
    if (!(self->info.viewFlags & cs::kViewIcon)) {
        state |= cs::kArrangePending;
        return;
    }
    state &= ~cs::kArrangePending;
    cs::IconViewData& d = Data(self);
    const cs::IconMetrics m = IconMetricsOf(self);
    const cs::ArrangeParams params = ArrangeParamsOf(self, m);
    if (!self->records.firstNode) {
        d.arrangedValid = false;
        return;
    }
    if (!ContinueArrangement(self, params, m)) {
        // PlaceFrom measures the part shown from the origin, so the origin is reset before it
        // runs, along with the bounds it adds to.
        self->info.originX = 0;
        self->info.originY = 0;
        ResetBounds(self);
        d.params = params;
        d.cursor = cs::StartArrangement(params);
        d.index.Clear();
        // With the index marked invalid, the Reindex calls in PlaceFrom return at once.
        // RebuildIndex then enters each record a single time at its final place, with evenly
        // spaced ranks.
        d.indexValid = false;
        PlaceFrom(self, self->records.firstNode, m);
        RebuildIndex(self, m);
        RefreshScrollBounds(self);
    }
    d.arrangedValid = true;
    d.appendFrom = nullptr;
    state |= cs::kTextMeasured | cs::kBoundsValid;
    // The items now cover a different area, so the need for bars is decided again when the layout
    // goes on.
    state &= ~cs::kScrollRangesValid;
    RefreshTopRow(self);
}

bool RepaintIconRecord(ContainerInstance* self, HDC dc, RecordNode* node) {
    if (IsFiltered(node) || node->parent) return true;
    const cs::IconMetrics m = IconMetricsOf(self);
    const RECT text = ToClient(self, cs::Grown(TextBox(node, m), 1, 2, 3, 1));
    const RECT icon = ToClient(self, cs::Grown(IconBox(node, m, true), 1, 1, 1, 1));
    // Holds the DC's former clip region, which SelectClipRgn below replaces for the whole DC. It
    // is restored on every way out, including the failures.
    gdi::SavedState saved(dc);
    if (!saved) return false;
    gdi::Owned<HRGN> clip(CreateRectRgnIndirect(&text));
    gdi::Owned<HRGN> iconRegion(CreateRectRgnIndirect(&icon));
    if (!clip || !iconRegion) return false;
    // The clip is the union of two rectangles, not their bounding box, so the corners beside the
    // icon are neither erased nor redrawn.
    CombineRgn(clip.get(), clip.get(), iconRegion.get(), RGN_OR);
    SelectClipRgn(dc, clip.get());
    if (!PaintBackground(self, self->window, dc, text) || !PaintBackground(self, self->window, dc, icon)) return false;
    gdi::Selected font(dc, self->font);
    if (AutoArranged(self)) return PaintIconRecord(self, dc, node, m);
    RECT both{};
    UnionRect(&both, &text, &icon);
    // Freely placed records may overlap, and the erasing above has hit the neighbours too. All
    // records meeting the area are therefore drawn again in z-order, which also leaves the record
    // itself at its proper depth.
    return PaintIn(self, dc, both, m);
}

bool DrawIconRecord(ContainerInstance* self, HDC dc, RecordNode* node, bool bringToFront) {
    if (IsFiltered(node) || node->parent) return true;
    const cs::IconMetrics m = IconMetricsOf(self);
    if (bringToFront && !AutoArranged(self)) {
        const cs::Box mine = cs::Union(IconBox(node, m, false), TextBox(node, m));
        PodArray<RecordNode*> nearby;
        if (!RecordsMeeting(self, mine, nearby)) return false;
        // The search runs from the top for the first record that overlaps this one, and the node
        // is linked directly above it, not at the very top. In a z-order A B C D, bottom first,
        // where A overlaps only C, the result is B C A D. If the node itself comes first it is
        // already above all it overlaps.
        for (uint32_t i = nearby.size(); i-- > 0;) {
            RecordNode* other = nearby[i];
            if (!cs::Meets(cs::Union(IconBox(other, m, false), TextBox(other, m)), mine)) continue;
            if (other != node) {
                UnlinkNode(self->records, node, RecordList::ZOrder);
                LinkNodes(self->records, node, node, other, nullptr, RecordList::ZOrder);
                if (Data(self).indexValid) {
                    int64_t rank = 0;
                    // Queries answer by rank, so the rank has to follow the link. In the example C
                    // has 3145728 and D 4194304, which gives A 3670016. With no room left the
                    // index is marked stale and rebuilt by the next layout.
                    if (RankBetween(Data(self).index, node, rank)) Data(self).index.SetRank(node, rank);
                    else Data(self).indexValid = false;
                }
            }
            break;
        }
    }
    // Tested after the raise, so the z-order changes even for a record that is off the screen.
    if (!cs::Meets(ItemBox(node, m), ClientBox(self))) return true;
    gdi::Selected font(dc, self->font);
    return PaintIconRecord(self, dc, node, m);
}

void ExtendIconWorkspace(ContainerInstance* self) {
    if (!cs::IsIconView(self->info.viewFlags)) return;
    RefreshScrollBounds(self);
    // Only flags are cleared here; the bars and their ranges follow at the next layout.
    State(self) &= ~(cs::kScrollRangesValid | cs::kScrollBarsValid);
}

// ---- the rubber band ----

bool IconBandGeometry::ItemBoxVisible(const RecordNode* node) {
    return cs::Meets(ItemBox(node, IconMetricsOf(self_)), ClientBox(self_));
}

bool IconBandGeometry::ItemMeets(const RecordNode* node, const BandRect& band) {
    const cs::IconMetrics m = IconMetricsOf(self_);
    // The band includes its right and bottom pixels while a box excludes them, hence the added 1:
    // a band from (10, 10) to (10, 10) covers one pixel. Icon and text are tested apart, so a band
    // passing through an empty corner does not take the record.
    const cs::Box b = ClientToIconBox(self_, RECT{band.left, band.top, band.right + 1, band.bottom + 1});
    return cs::Meets(IconBox(node, m, false), b) || cs::Meets(TextBox(node, m), b);
}

BandRect IconBandGeometry::ClientArea() {
    const SIZE s = ClientSize(self_);
    return {0, 0, s.cx, s.cy};
}

bool IconBandGeometry::ListVisible(PodArray<RecordNode*>& visible) {
    BringIconLayoutUpToDate(self_);
    PodArray<RecordNode*> nearby;
    const cs::Box client = ClientBox(self_);
    if (!RecordsMeeting(self_, client, nearby)) return false;
    const cs::IconMetrics m = IconMetricsOf(self_);
    visible.Clear();
    for (RecordNode* n : nearby) {
        // The query goes by reach, so records with just a margin inside the client area are
        // dropped here. The order stays bottom first; on false the list is incomplete.
        if (cs::Meets(ItemBox(n, m), client) && !visible.Push(n)) return false;
    }
    return true;
}

// Designated initialisers must stand in the order in which ViewOps declares its members. `extern`
// gives the table external linkage, which a constexpr at namespace scope would not have by itself.
// The view_defaults entries are operations for which the icon view has no code of its own.
extern constexpr ViewOps kIconViewOps{
    .Size = Size,
    .Paint = Paint,
    .Scroll = Scroll,
    .SetCursorAt = view_defaults::SetCursorAt,
    .MarkRearrange = MarkRearrange,
    .RepaintAll = RepaintAllIcons,
    .RepaintRect = view_defaults::RepaintRect,
    .InvalidateAll = InvalidateAll,
    .MeasureInserted = MeasureInserted,
    .ShowInserted = ShowInserted,
    .ShowRemoval = ShowRemoval,
    .ShowRemoveAll = ShowRemoveAll,
    .InvalidateRecords = InvalidateRecords,
    .DrawRecord = DrawRecord,
    .ShowExpansion = view_defaults::ShowExpansion,
    .ShowExpansionAll = view_defaults::ShowExpansionAll,
    .RepaintRecord = RepaintRecord,
    .RedrawSelectionParts = RedrawSelectionParts,
    .RedrawCursorFrame = RedrawCursorFrame,
    .DrawAddModeFrame = DrawAddModeFrame,
    .RedrawCursoredRecord = RedrawCursoredRecord,
    .RecordRect = RecordRect,
    .HitTest = HitTest,
};
static_assert(IsComplete(kIconViewOps));
