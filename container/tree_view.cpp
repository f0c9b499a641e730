// The tree view: records as an outline of icons, names or texts with their children under them,
// expanded and collapsed by the client or the user. The geometry is tarn::container's
// (tree_layout.h); this file measures, scrolls and paints what the layout computed.
#include <algorithm>

#include "container/container_instance.h"
#include "container/record_draw.h"
#include "container/tree_layout.h"
#include "container/view_area.h"
#include "container/view_ops.h"
#include "container/view_scroll.h"
#include "frame/gdi_objects.h"
#include "frame/library.h"
#include "tarnlib.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// Measures, lays out, scrolls, paints and hit-tests the outline, and hands these handlers to the
// container through the kTreeViewOps table. LayOut is the hub: it runs the stages whose state bits
// are clear, in a fixed order, and a stage that changes something clears the bits of the stages
// that depend on it. Change handlers therefore just clear bits and invalidate the window, while
// painting, scrolling and hit-testing call LayOut before they read node positions. Drawing can
// call the owner, who may remove records or destroy the container, so the drawing functions return
// false to stop their callers from going on with stale pointers.
constexpr int kCollapsedButtonBitmap = 101;
constexpr int kExpandedButtonBitmap = 102;
// Window coordinates beyond this are off every screen; boxes are clamped to it before GDI sees them.
constexpr int64_t kFarPixels = 1 << 28;

uint32_t& State(ContainerInstance* self) { return self->view.stateFlags; }
// Windows can reuse a handle, so a live window is not enough: it must still belong to this same
// instance.
bool StillAlive(ContainerInstance* self, HWND window) { return IsWindow(window) && ContainerOf(window) == self; }
bool Has(const ContainerInstance* self, uint32_t viewFlag) { return (self->info.viewFlags & viewFlag) != 0; }

cs::TreeUnits UnitsOf(ContainerInstance* self) {
    const cs::IconMetrics icon = IconMetricsOf(self);
    const cs::SettingsBlock& info = self->info;
    return cs::TreeUnitsOf({cs::TreeVariantOf(info.viewFlags), icon.cx, icon.cy, info.treeIconWidth,
                            info.treeIconHeight, self->metrics.textHeight, self->metrics.avgCharWidth,
                            info.lineSpacing, info.treeIndent});
}

cs::TreeRects RectsOf(ContainerInstance* self, const cs::TreeUnits& u, const RecordNode* n, bool grow) {
    return cs::TreeNodeRects(u, n, self->view.scrollX, self->view.scrollY, grow);
}

// Positions are 64-bit sums, so they are clamped before the narrowing cast, which could otherwise
// turn a far right edge into a negative one.
LONG Clamped(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, -kFarPixels, kFarPixels)); }
RECT ToRect(const cs::Box& b) { return {Clamped(b.left), Clamped(b.top), Clamped(b.right), Clamped(b.bottom)}; }
bool IsEmptyBox(const cs::Box& b) { return b.right <= b.left || b.bottom <= b.top; }

// ---- measuring and layout ----

void MeasureTreeText(ContainerInstance* self, HDC dc, RecordNode* n) {
    // Starting from the node's present size means that whatever the measuring leaves untouched
    // keeps its value. An empty text still counts as one line high.
    cs::TextSize size{n->textBoxWidth, n->textBoxHeight};
    MeasureContainerText(self, dc, RecordViewText(self, n), cs::kMeasureEmptyLine, 0, size);
    n->textBoxWidth = size.width;
    n->textBoxHeight = size.height;
    // This field has 16 bits: a width of 70000 is stored here as 65535, while textBoxWidth keeps
    // the full value.
    n->columnTextWidth = static_cast<uint16_t>(std::clamp<int32_t>(size.width, 0, 0xFFFF));
}

void MeasureAllTreeTexts(ContainerInstance* self) {
    gdi::WindowDC dc(self->window);
    if (!dc.get()) return;
    // The font must be selected before the first text is measured; one device context and one
    // selection serve the whole walk.
    gdi::Selected font(dc.get(), self->font);
    for (RecordNode* n = self->records.firstNode; n; n = NextInTree(n)) MeasureTreeText(self, dc.get(), n);
}

int64_t FirstRowTop(ContainerInstance* self, const cs::TreeUnits& u) {
    // With a title 20 high, a gap of 10 and characters 6 wide, the first row starts at 31.
    return int64_t{TitleWindowHeight(self)} + u.tg / 2 + self->metrics.avgCharWidth;
}

void PlaceTreeScrollBars(ContainerInstance* self) {
    const SIZE s = ClientSize(self);
    const int32_t V = GetSystemMetrics(SM_CXVSCROLL), H = GetSystemMetrics(SM_CYHSCROLL);
    const int64_t w = self->extents.treeWidth, h = self->extents.treeHeight;
    // The extents are workspace sizes: the scroll offset is not part of them.
    cs::ScrollBarNeeds needs{};
    // A bar on one axis takes room from the other, so both cases are tested. A tree 290 high in a
    // client area 300 high fits on its own, but not beside a horizontal bar 17 high, which leaves
    // 283.
    needs.verticalWithH = h > int64_t{s.cy} - H;
    needs.verticalOutright = h > s.cy;
    needs.horizontalWithV = w > int64_t{s.cx} - V;
    needs.horizontalOutright = w > s.cx;
    PlaceScrollBars(self, s.cx, s.cy, needs);
}

// The bars' ranges from the tree's extents; the offsets follow the positions (counted once).
void SetTreeScrollRanges(ContainerInstance* self) {
    const RECT area = ViewArea(self);
    const int64_t title = area.top;
    // The vertical range is in window coordinates that begin under the title, hence the title is
    // added to the offset. The lower limit on the height keeps the range from ending before it
    // starts.
    const cs::AxisScroll v = cs::AxisRange(title, std::max<int64_t>(title, self->extents.treeHeight),
                                           title + int64_t{self->view.scrollY}, area.bottom - area.top);
    const cs::AxisScroll h = cs::AxisRange(0, self->extents.treeWidth, self->view.scrollX, area.right - area.left);
    SetAxis(self, true, v);
    SetAxis(self, false, h);
    // The offsets are rebuilt from the bar positions, so both agree even when AxisRange moved the
    // position. The floor of 1 keeps a unit of 0 from wiping out the offset.
    self->view.scrollY = cs::Saturate32(int64_t{v.pos} * std::max(1, v.unit));
    self->view.scrollX = cs::Saturate32(int64_t{h.pos} * std::max(1, h.unit));
}

void LayOut(ContainerInstance* self) {
    uint32_t& state = State(self);
    // The title comes first because the first row's top is worked out from its height.
    if (!(state & cs::kTitleLaidOut)) PlaceTitle(self);
    if (!(state & cs::kTextMeasured)) {
        MeasureAllTreeTexts(self);
        state |= cs::kTextMeasured;
        // New text sizes change row heights and the tree's width, so the old positions cannot
        // stay.
        state &= ~cs::kLayoutValid;
    }
    if (!(state & cs::kLayoutValid)) {
        const cs::TreeUnits u = UnitsOf(self);
        const cs::TreeExtent e = cs::LayOutTree(self->records.firstNode, u, FirstRowTop(self, u));
        self->extents.treeWidth = e.width;
        self->extents.treeHeight = e.height;
        state |= cs::kLayoutValid;
        // The scroll ranges come from the extents just stored, and the top record from the new
        // positions.
        state &= ~(cs::kScrollRangesValid | cs::kTopNodeValid);
    }
    if (!(state & cs::kScrollRangesValid)) {
        // The bars are placed before the ranges are set, since the ranges are taken from the view
        // area.
        PlaceTreeScrollBars(self);
        SetTreeScrollRanges(self);
        state |= cs::kScrollRangesValid | cs::kScrollBarsValid | cs::kScrollPosValid;
        // Setting the ranges may have moved scrollY, and the top record depends on it.
        state &= ~cs::kTopNodeValid;
    }
}

// The first record of the outline whose bottom reaches below the view top, kept as the tree's
// first-shown record.
RecordNode* UpdateTreeTopNode(ContainerInstance* self, const cs::TreeUnits& u) {
    RecordNode*& top = self->records.tops.treeTopNode;
    // Rows scroll under the title, so the view top is the title's height and not 0. The result is
    // null when no record is shown.
    top = cs::FirstRowReaching(self->records.firstNode, u, self->view.scrollY, TitleWindowHeight(self));
    State(self) |= cs::kTopNodeValid;
    return top;
}

// ---- drawing ----

// The built-in button bitmaps, loaded the first time a paint needs them and deleted after it.
class BuiltInButtons {
public:
    // The returned bitmap stays owned by this object, so it must not be used after the painter is
    // gone.
    HBITMAP Get(bool expanded) {
        HBITMAP& slot = expanded ? expanded_ : collapsed_;
        // The tried flags keep a failed load from being repeated for each button of the same
        // paint.
        if (!slot && !(expanded ? triedExpanded_ : triedCollapsed_)) {
            (expanded ? triedExpanded_ : triedCollapsed_) = true;
            const int id = expanded ? kExpandedButtonBitmap : kCollapsedButtonBitmap;
            slot = LoadBitmapA(g_library.containerModule, MAKEINTRESOURCEA(id));
        }
        return slot;
    }
    BuiltInButtons() = default;
    // A copy would hold the same handles and delete them a second time.
    BuiltInButtons(const BuiltInButtons&) = delete;
    BuiltInButtons& operator=(const BuiltInButtons&) = delete;
    ~BuiltInButtons() {
        if (expanded_) DeleteObject(expanded_);
        if (collapsed_) DeleteObject(collapsed_);
    }

private:
    HBITMAP expanded_ = nullptr, collapsed_ = nullptr;
    bool triedExpanded_ = false, triedCollapsed_ = false;
};

// What one paint or one record's drawing shares.
struct TreePainter {
    ContainerInstance* self;
    HDC dc;
    cs::TreeUnits u;
    BuiltInButtons builtIn;
};

ItemImage ButtonImage(TreePainter& p, bool expanded) {
    const cs::SettingsBlock& info = p.self->info;
    const bool icons = info.treeExpandedIcon && info.treeCollapsedIcon;
    const bool bitmaps = info.treeExpandedBitmap && info.treeCollapsedBitmap;
    // A pair counts when both its images are set. With both pairs present the view flags decide;
    // with one, that pair is used; with none, the built-in bitmaps are.
    const bool useIcons = icons && (cs::DrawsIcons(info.viewFlags) || !bitmaps);
    if (useIcons) {
        void* icon = expanded ? info.treeExpandedIcon : info.treeCollapsedIcon;
        // The maker is a local kept alive across the cache lookup, which is handed what it
        // provides.
        ContainerIconMaker maker(p.self->window);
        return {cs::IconCacheFind(p.self->treeIconCache, icon, p.u.bw, p.u.bh, maker.get()), nullptr};
    }
    if (bitmaps) return {nullptr, static_cast<HBITMAP>(expanded ? info.treeExpandedBitmap : info.treeCollapsedBitmap)};
    return {nullptr, p.builtIn.Get(expanded)};
}

void FillBox(HDC dc, const cs::Box& b, COLORREF colour) {
    if (IsEmptyBox(b)) return;
    const RECT r = ToRect(b);
    gdi::Owned<HBRUSH> brush(CreateSolidBrush(colour));
    // A brush that could not be created leaves the area as it is.
    if (brush) FillRect(dc, &r, brush.get());
}

int64_t Middle(const cs::Box& b) { return b.top + (b.bottom - b.top) / 2; }

// The connecting lines from the record's parent to the record.
void DrawTreeLines(TreePainter& p, const RecordNode* n) {
    const RecordNode* parent = n->parent;
    if (!parent) return;
    const bool name = p.u.variant == cs::TreeVariant::Name;
    const cs::TreeRects pr = RectsOf(p.self, p.u, parent, false);
    const cs::TreeRects nr = RectsOf(p.self, p.u, n, false);
    const cs::Box& connector = name ? pr.icon : pr.button;
    const cs::Box& own = name ? nr.icon : nr.button;
    // A negative width setting means 1 pixel; a width of 0 makes both boxes empty, so FillBox
    // draws nothing.
    const int64_t w = p.self->info.treeLineWidth < 0 ? 1 : p.self->info.treeLineWidth;
    // The stem is centred under the parent's button, or under its icon in the name tree: with w 3
    // it starts one pixel left of the middle.
    const int64_t left = connector.left + (connector.right - connector.left) / 2 - w / 2;
    const int64_t centre = Middle(own);
    // The stem runs from the parent down to the middle of this record's row, across the rows of
    // earlier siblings. When the parent is scrolled off, it starts at the window's top edge.
    FillBox(p.dc, {left, std::max<int64_t>(connector.bottom, 0), left + w, centre}, p.self->textColor);
    int64_t right = nr.icon.left;
    // The horizontal piece ends at the button when the record has one; otherwise it passes through
    // the empty button place to the icon, or to 2 pixels before the text.
    if (!name && HasShownChild(n)) right = nr.button.left;
    else if (p.u.variant == cs::TreeVariant::Text) right = nr.text.left - 2;
    FillBox(p.dc, {left, centre - w / 2, right, centre - w / 2 + w}, p.self->textColor);
}

// The cursor frame's rectangle of the variant.
RECT CursorRect(const cs::TreeUnits& u, const cs::TreeRects& r) {
    if (u.variant == cs::TreeVariant::Text) return ToRect(cs::Grown(r.text, 1, 1, 1, 1));
    // The frame stays within the 4 pixels by which a grown icon box is enlarged, so refilling that
    // box also removes the frame.
    return ToRect(cs::Grown(r.icon, 4, 3, 4, 4));
}

// Draws the record's button, icon and text (parts kTreeIcon | kTreeButton | kTreeText). False when
// the owner removed the record or destroyed the container while it drew.
constexpr uint32_t kTreeIcon = 1, kTreeButton = 2, kTreeText = 4;

bool DrawTreeItem(TreePainter& p, RecordNode* n, uint32_t parts) {
    ContainerInstance* self = p.self;
    const cs::TreeUnits& u = p.u;
    const cs::TreeRects r = RectsOf(self, u, n, false);
    const bool hc = HasShownChild(n);
    const bool buttoned = u.variant != cs::TreeVariant::Name && hc && (parts & kTreeButton);
    const bool iconed = u.variant != cs::TreeVariant::Text && (parts & kTreeIcon);
    // Parts that were not asked for, or that the variant lacks, start as done, and the steps below
    // then pass over them.
    bool buttonDone = !buttoned, iconDone = !iconed, textDone = !(parts & kTreeText);
    const RECT button = ToRect(r.button), icon = ToRect(r.icon), text = ToRect(r.text);
    if (Has(self, CTV_OWNERDRAW)) {
        gdi::Selected font(p.dc, self->font);
        const struct { bool* done; UINT id; const RECT* rect; } offers[] = {
            {&buttonDone, CTX_TREEBUTTON, &button}, {&iconDone, CTX_ICON, &icon}, {&textDone, CTX_TEXT, &text}};
        for (const auto& o : offers) {
            if (*o.done) continue;
            const OwnerAnswer a = SendOwnerDraw(self, self->window, p.dc, o.id, *o.rect, n, nullptr);
            // The record or the container may be gone now, so nothing of either is touched before
            // returning.
            if (a.gone) return false;
            *o.done = a.drawn;
        }
    }
    const ItemPainter painter = PainterOf(self);
    if (!buttonDone) {
        // The button does not take on the selected or in-use look of its record.
        const uint32_t flags = n->flags & ~(cs::kRecordSelected | cs::kRecordInUse);
        DrawItemImage(p.dc, painter, ButtonImage(p, (n->flags & cs::kRecordExpanded) != 0), flags, button);
    }
    const RECT cursor = CursorRect(u, r);
    if (!iconDone) {
        ItemImage image = RecordImage(self, n);
        // A record without an image is offered to the owner even when the view is not owner-drawn.
        // With CTV_OWNERDRAW set the offer was already made above.
        if (!image.entry && !image.bitmap && !Has(self, CTV_OWNERDRAW)) {
            const OwnerAnswer a = SendOwnerDraw(self, self->window, p.dc, CTX_ICON, icon, n, nullptr);
            if (a.gone) return false;
            iconDone = a.drawn;
            // The image is looked up again because the callback may have changed what the record
            // has.
            if (!iconDone) image = RecordImage(self, n);
        }
        if (!iconDone) {
            DrawItemImage(p.dc, painter, image, n->flags, icon);
            // The frame is drawn along with the icon, so an icon drawn by the owner gets no frame
            // here.
            if (n->flags & (cs::kRecordCursored | cs::kRecordTarget)) DrawFramesOf(self, p.dc, n, cursor, true);
        }
    }
    if (!textDone) {
        gdi::Selected font(p.dc, self->font);
        DrawItemText(p.dc, painter, RecordViewText(self, n), n->flags, text, cs::kAlignLeft);
        // The text tree has no icon, so the frame goes with the text instead.
        if (u.variant == cs::TreeVariant::Text && (n->flags & (cs::kRecordCursored | cs::kRecordTarget)))
            DrawFramesOf(self, p.dc, n, cursor, true);
    }
    return true;
}

bool MeetsUpdate(const cs::TreeUnits& u, const cs::TreeRects& r, const RECT& update) {
    // The name tree has no button box, so its rows begin at the icon; in the other variants the
    // button is leftmost.
    const int64_t left = u.variant == cs::TreeVariant::Name ? r.icon.left : r.button.left;
    // The tests are strict: a row whose bottom equals the update's top merely touches it and is
    // not drawn.
    return r.text.right > update.left && left < update.right && cs::TreeRectsTop(u, r) < update.bottom &&
           cs::TreeRectsBottom(u, r) > update.top;
}

// The lines of the ancestors that continue below the last row painted: each one's next sibling
// carries the line down from their parent.
void DrawContinuingLines(TreePainter& p, const RecordNode* last) {
    for (const RecordNode* a = last; a && a->parent; a = a->parent) {
        const RecordNode* sibling = NextShownSibling(a);
        if (sibling) DrawTreeLines(p, sibling);
    }
}

// Paints the rows of the outline that meet `update`, from the top record down. False when the
// owner changed the records or the container went while it drew: the caller asks for another paint.
bool PaintRows(TreePainter& p, const RECT& update) {
    ContainerInstance* self = p.self;
    HWND window = self->window;
    const bool lines = Has(self, CTV_TREELINES);
    RecordNode* n = UpdateTreeTopNode(self, p.u);
    const RecordNode* last = nullptr;
    while (n) {
        const cs::TreeRects r = RectsOf(self, p.u, n, false);
        // Lines are drawn before the bounds test, because a row outside the update area can have a
        // stem that crosses it, such as the first row below it.
        if (lines) DrawTreeLines(p, n);
        last = n;
        if (cs::TreeRectsTop(p.u, r) >= update.bottom) break;
        if (MeetsUpdate(p.u, r, update)) {
            // Kept so that the node can be looked up again by its record after the owner has been
            // called.
            RecordHeader* record = n->record;
            if (!DrawTreeItem(p, n, kTreeIcon | kTreeButton | kTreeText) || !StillAlive(self, window)) return false;
            // If the record is gone or has another node, n's links can no longer be followed; if
            // the layout was voided, the remaining positions are stale.
            if (NodeOf(self->records, record) != n || !(State(self) & cs::kLayoutValid)) return false;
        }
        // Goes on to the next row of the outline; rows above the top record are not visited at
        // all.
        n = NextShown(n, true);
    }
    if (lines) DrawContinuingLines(p, last);
    return true;
}

void OnPaint(ContainerInstance* self) {
    HWND window = self->window;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    bool complete = true;
    // A minimised window gets neither layout nor drawing, but the begin and end calls still run
    // and clear the update region.
    if (!IsIconic(window)) {
        LayOut(self);
        if (!IsRectEmpty(&ps.rcPaint) && PaintBackground(self, window, dc, ps.rcPaint)) {
            TreePainter painter{self, dc, UnitsOf(self), {}};
            complete = PaintRows(painter, ps.rcPaint);
        }
    }
    EndPaint(window, &ps);
    // The owner may have destroyed the container during the drawing, so this test comes before
    // further use of its state.
    if (!StillAlive(self, window) || self->destroyed) return;
    // Rows after the interruption were not drawn, so the whole window is queued for another paint.
    if (!complete) InvalidateRect(window, nullptr, TRUE);
    if (self->children.vScroll) InvalidateRect(self->children.vScroll, nullptr, TRUE);
    if (self->children.hScroll) InvalidateRect(self->children.hScroll, nullptr, TRUE);
    self->view.inputFlags |= cs::kPaintedOnce;
}

void Paint(ContainerInstance* self) { OnPaint(self); }

// ---- window messages ----

LRESULT Size(ContainerInstance* self, WPARAM type, LPARAM) {
    uint32_t& input = self->view.inputFlags;
    if (type == SIZE_MINIMIZED) {
        input |= cs::kMinimised;
    } else if (input & cs::kMinimised) {
        input &= ~cs::kMinimised;
        // Coming back from minimised redoes the layout, the title and the bars, but the measured
        // texts are kept.
        State(self) &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kTitleLaidOut | cs::kScrollBarsValid);
    } else {
        // Row positions do not depend on the client size, so an ordinary resize keeps the layout
        // and redoes the title and the scroll ranges.
        State(self) &= ~cs::kTitleLaidOut;
        if (ContainerStyle(self->window) & cs::kStyleAutoArrange) State(self) |= cs::kArrangePending;
    }
    State(self) &= ~cs::kScrollRangesValid;
    InvalidateRect(self->window, nullptr, TRUE);
    return 0;
}

int64_t LinePixels(ContainerInstance* self, bool vertical) {
    const cs::TreeUnits u = UnitsOf(self);
    if (!vertical) return std::max(1, u.avgCharWidth);
    // One vertical step is a gap plus a plain one-line row: a gap of 10 with icons 32 high and
    // text 16 high scrolls 42 pixels. The floor keeps a step from being 0.
    return std::max<int64_t>(1, int64_t{u.tg} + std::max({u.cy, self->metrics.textHeight, 1}));
}

void MoveBy(ContainerInstance* self, bool vertical, int64_t pixels) {
    int32_t& offset = vertical ? self->view.scrollY : self->view.scrollX;
    // Stops at 0 going back; going forward, the limit here is merely the 32-bit range.
    offset = cs::Saturate32(std::max<int64_t>(0, int64_t{offset} + pixels));
    // Node positions do not include the offsets, so the layout stays valid and just the top record
    // must be found again.
    State(self) &= ~cs::kTopNodeValid;
}

constexpr ScrollViewHooks kTreeScrollHooks{LinePixels, MoveBy, nullptr};

LRESULT Scroll(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM) {
    // The ranges and extents must be current before the scroll request is worked out against them.
    LayOut(self);
    return ScrollView(self, message == WM_VSCROLL, wParam, kTreeScrollHooks);
}

// ---- records changed ----

void InvalidateLayout(ContainerInstance* self) {
    // The measured texts stay valid, so the next LayOut repositions the rows without measuring
    // again.
    State(self) &= ~(cs::kLayoutValid | cs::kScrollRangesValid | cs::kTopNodeValid);
}

void RepaintAllTree(ContainerInstance* self, bool erase, bool keepLayout) {
    if (!keepLayout) InvalidateLayout(self);
    view_defaults::RepaintAll(self, erase, keepLayout);
}

void InvalidateAll(ContainerInstance* self) {
    InvalidateLayout(self);
    InvalidateRect(self->window, nullptr, TRUE);
}

LRESULT InvalidateRecords(ContainerInstance* self, const PodArray<RecordNode*>& nodes, bool all, UINT bits) {
    if (!(bits & CTU_KEEPTEXT)) {
        if (all) {
            // Clearing the bit leaves the measuring to the next LayOut.
            State(self) &= ~cs::kTextMeasured;
        } else if (gdi::WindowDC dc(self->window); dc.get()) {
            // For single records kTextMeasured stays set and LayOut would skip them, so their
            // texts are measured here.
            gdi::Selected font(dc.get(), self->font);
            for (RecordNode* n : nodes) MeasureTreeText(self, dc.get(), n);
        }
    }
    InvalidateLayout(self);
    RepaintAll(self, true, false);
    return 1;
}

// From the top of the record's row (or of the view when it is above it) to the bottom of the view.
RECT AreaFrom(ContainerInstance* self, const RecordNode* n) {
    RECT area = ViewArea(self);
    // Without a record in the outline there is no row to start from, and the whole view area is
    // returned.
    if (n && cs::InOutline(n)) {
        const cs::TreeUnits u = UnitsOf(self);
        const int64_t top = cs::TreeRectsTop(u, RectsOf(self, u, n, false));
        // In a view from 20 to 300, a row top of 150 is kept, -50 becomes 20, and 400 becomes 300,
        // which leaves an empty area.
        area.top = Clamped(std::clamp<int64_t>(top, area.top, area.bottom));
    }
    return area;
}

// The record's children appear or go: its row and everything under it move; the container is
// not updated at once.
void ShowExpansion(ContainerInstance* self, RecordNode* node) {
    // Rows above the record do not move, so its top from the last layout still marks where the
    // change begins.
    const RECT area = AreaFrom(self, node);
    InvalidateLayout(self);
    InvalidateRect(self->window, &area, TRUE);
}

void ShowExpansionAll(ContainerInstance* self, const TreeOutcome&) { InvalidateAll(self); }

// ---- records inserted ----

// A collapsed parent got its first child: its connector stretch in front of the new button (under
// tree lines) and the button's place are refilled, and the button (the icon in the name tree)
// drawn. Nothing else moves.
void RedrawNewParent(ContainerInstance* self, RecordNode* parent) {
    LayOut(self);
    HWND window = self->window;
    gdi::WindowDC dc(window);
    if (!dc.get()) return;
    TreePainter p{self, dc.get(), UnitsOf(self), {}};
    const cs::TreeRects r = RectsOf(self, p.u, parent, false);
    const bool name = p.u.variant == cs::TreeVariant::Name;
    cs::Box erase = name ? r.icon : r.button;
    if (!name && Has(self, CTV_TREELINES)) {
        const int64_t w = self->info.treeLineWidth < 0 ? 1 : self->info.treeLineWidth;
        const int64_t centre = Middle(r.button);
        // Stops 4 pixels short of the icon, which spares the cursor frame around it, or 2 pixels
        // short of the text, where the line ended.
        const int64_t right = p.u.variant == cs::TreeVariant::Text ? r.text.left - 2 : r.icon.left - 4;
        // While the record had no shown child its line ran through the button's place; from now on
        // it ends at the button's left edge, so the rest is refilled.
        const cs::Box stretch{r.button.left, centre - w / 2, right, centre - w / 2 + w};
        if (!IsEmptyBox(stretch)) erase = cs::Union(erase, stretch);
    }
    if (!IsEmptyBox(erase)) {
        const RECT rect = ToRect(erase);
        if (!PaintBackground(self, window, dc.get(), rect)) return;
    }
    // Just this one part is drawn, since the refilled area belongs to it.
    DrawTreeItem(p, parent, name ? kTreeIcon : kTreeButton);
}

// Where the repaint of new records starts: under tree lines the line from the parent runs past
// the previous sibling, so the area starts there (or at the parent); else at the first new record.
RecordNode* StartOfInserted(ContainerInstance* self, RecordNode* first) {
    if (!Has(self, CTV_TREELINES) || !first->parent) return first;
    RecordNode* before = PrevShownSibling(first);
    return before ? before : first->parent;
}

void ShowInserted(ContainerInstance* self, const InsertOutcome& outcome) {
    RecordNode* first = outcome.firstNew;
    if (!first) return;
    RecordNode* parent = first->parent;
    // Under a hidden or collapsed parent no new row appears; at most the parent's button is new,
    // and only when these are its first children.
    if (parent && (!cs::InOutline(parent) || !(parent->flags & cs::kRecordExpanded))) {
        if (outcome.firstAtLevel && cs::InOutline(parent)) RedrawNewParent(self, parent);
        return;
    }
    LayOut(self);
    const cs::TreeUnits u = UnitsOf(self);
    const RECT area = ViewArea(self);
    const int64_t firstTop = cs::TreeRectsTop(u, RectsOf(self, u, first, false));
    // The insertion began above the view, so the visible rows may all have moved. The layout was
    // just computed and is kept.
    if (firstTop < area.top) {
        RepaintAll(self, true, true);
        return;
    }
    const RECT from = AreaFrom(self, StartOfInserted(self, first));
    InvalidateRect(self->window, &from, TRUE);
    // Paints at once, unlike an expansion, which waits for the next paint message.
    UpdateWindow(self->window);
}

// ---- one record ----

bool WithPainter(ContainerInstance* self, RecordNode* node, bool erase) {
    LayOut(self);
    // A record outside the outline has nothing on the screen, which counts as success.
    if (!cs::InOutline(node)) return true;
    HWND window = self->window;
    gdi::WindowDC dc(window);
    if (!dc.get()) return false;
    TreePainter p{self, dc.get(), UnitsOf(self), {}};
    if (erase) {
        // The grown icon box takes in the cursor frame, so a frame that no longer applies is wiped
        // too.
        cs::TreeRects r = RectsOf(self, p.u, node, true);
        r.text = cs::Grown(r.text, 1, 1, 1, 1);  // the text tree's cursor frame
        // The boxes are refilled one by one and not as a union, which leaves the connecting line
        // between them in place.
        for (const cs::Box* b : {&r.icon, &r.button, &r.text}) {
            if (IsEmptyBox(*b)) continue;
            const RECT rect = ToRect(*b);
            if (!PaintBackground(self, window, dc.get(), rect)) return false;
        }
    }
    return DrawTreeItem(p, node, kTreeIcon | kTreeButton | kTreeText);
}

bool RepaintRecord(ContainerInstance* self, RecordNode* node) { return WithPainter(self, node, true); }
// Draws over what is already there; the other three refill the background first.
LRESULT DrawRecord(ContainerInstance* self, RecordNode* node) { return WithPainter(self, node, false) ? 1 : 0; }
bool RedrawParts(ContainerInstance* self, RecordNode* node) { return WithPainter(self, node, true); }
void RedrawCursoredRecord(ContainerInstance* self, RecordNode* node) { WithPainter(self, node, true); }

bool RecordRect(ContainerInstance* self, const RecordNode* node, RECT& rect) {
    LayOut(self);
    // On false the caller's rectangle is left as it was.
    if (!cs::InOutline(node)) return false;
    const cs::TreeUnits u = UnitsOf(self);
    const cs::TreeRects r = RectsOf(self, u, node, false);
    cs::Box box = r.text;
    // The button is not part of the record's rectangle, matching HitTest, which does not report it
    // either.
    if (u.variant != cs::TreeVariant::Text) box = cs::Union(box, r.icon);
    rect = ToRect(box);
    return true;
}

// Right and bottom edges lie outside: a box from 10 to 20 contains 10 but not 20.
bool Inside(const cs::Box& b, POINT p) { return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom; }

RecordNode* HitTest(ContainerInstance* self, POINT point) {
    LayOut(self);
    const cs::TreeUnits u = UnitsOf(self);
    const RECT area = ViewArea(self);
    // The top record is found afresh here, so the search starts at the first row reaching into the
    // view.
    for (RecordNode* n = UpdateTreeTopNode(self, u); n; n = NextShown(n, true)) {
        const cs::TreeRects r = RectsOf(self, u, n, false);
        if (cs::TreeRectsTop(u, r) >= area.bottom) break;
        // A point on a button, on a line or between the icon and the text hits no record, and the
        // loop then runs on to the view's bottom.
        if (Inside(r.text, point) || (u.variant != cs::TreeVariant::Text && Inside(r.icon, point))) return n;
    }
    return nullptr;
}

constexpr ViewOps MakeTreeViewOps() {
    // Entries not assigned below keep their default handlers.
    ViewOps ops = kDefaultViewOps;
    ops.Size = Size;
    ops.Paint = Paint;
    ops.Scroll = Scroll;
    ops.RepaintAll = RepaintAllTree;
    ops.InvalidateAll = InvalidateAll;
    ops.InvalidateRecords = InvalidateRecords;
    ops.ShowInserted = ShowInserted;
    ops.DrawRecord = DrawRecord;
    ops.ShowExpansion = ShowExpansion;
    ops.ShowExpansionAll = ShowExpansionAll;
    ops.RepaintRecord = RepaintRecord;
    ops.RedrawSelectionParts = RedrawParts;
    ops.RedrawCursorFrame = RedrawParts;
    ops.RedrawCursoredRecord = RedrawCursoredRecord;
    ops.RecordRect = RecordRect;
    ops.HitTest = HitTest;
    return ops;
}

}  // namespace

// Without extern a constant at namespace scope has internal linkage and could not be named from
// other source files.
extern constexpr ViewOps kTreeViewOps = MakeTreeViewOps();
static_assert(IsComplete(kTreeViewOps));
