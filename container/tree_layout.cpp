// The tree view's geometry and layout (see tree_layout.h).
#include "container/tree_layout.h"

#include <algorithm>

#include "container/container_bits.h"

namespace tarn::container {

// Turns settings and font metrics into tree units, derives an item's icon, button and text boxes
// from its position, and stacks the shown records into rows. LayOutTree needs measured texts and
// stores unscrolled positions in the nodes; TreeNodeRects subtracts the scroll offsets, so
// scrolling needs no new layout. FirstRowReaching searches those stored positions for the row at
// the view top. The box functions and the layout walk must be given the same units, or the drawn
// boxes no longer match the rows. When the flags hold both the name and the text view, the name
// view wins.
TreeVariant TreeVariantOf(uint32_t viewFlags) {
    if (viewFlags & kViewName) return TreeVariant::Name;
    if (viewFlags & kViewText) return TreeVariant::Text;
    return TreeVariant::Icon;
}

TreeUnits TreeUnitsOf(const TreeInputs& in) {
    TreeUnits u{};
    u.variant = in.variant;
    u.cx = std::max(0, in.cx);
    u.cy = std::max(0, in.cy);
    // Either size being positive takes both from the settings; with neither, the button is a
    // square of the text height.
    const bool ownButton = in.treeIconWidth > 0 || in.treeIconHeight > 0;
    u.bw = std::max(0, ownButton ? in.treeIconWidth : in.textHeight);
    u.bh = std::max(0, ownButton ? in.treeIconHeight : in.textHeight);
    u.u = in.avgCharWidth < 6 ? 5 : in.avgCharWidth;
    // A negative spacing gives a gap of 10; a spacing of 4 gives 12.
    u.tg = in.lineSpacing < 0 ? 10 : Saturate32(int64_t{in.lineSpacing} + 8);
    u.indent = in.treeIndent < 0 ? u.cx : in.treeIndent;
    u.avgCharWidth = in.avgCharWidth;
    return u;
}

namespace {

Box ButtonRect(const TreeUnits& u, int64_t x, int64_t y, int32_t th, bool hc) {
    const int64_t right = x - u.u;
    const int64_t high = u.variant == TreeVariant::Text ? th : u.cy;
    // A button 16 high beside an icon 32 high starts at y + 8; without children the box covers the
    // full icon or text height.
    const int64_t top = y - (hc ? (int64_t{u.bh} - high) / 2 : 0);
    return {right - u.bw, top, right, top + (hc ? u.bh : high)};
}

}  // namespace

TreeRects TreeItemRectsAt(const TreeUnits& u, int64_t x, int64_t y, int32_t tw, int32_t th, bool hc, bool grow) {
    TreeRects r{};
    if (u.variant == TreeVariant::Text) {
        r.text = {x, y, x + tw, y + th};
    } else {
        r.icon = {x, y, x + u.cx, y + u.cy};
        if (grow) r.icon = Grown(r.icon, 4, 4, 4, 4);
        // Centres the text on the icon: a text 48 high beside an icon 32 high starts 8 pixels
        // above y.
        const int64_t left = x + u.cx + u.u, top = y - (int64_t{th} - u.cy) / 2;
        r.text = {left, top, left + tw, top + th};
    }
    if (u.variant != TreeVariant::Name) r.button = ButtonRect(u, x, y, th, hc);
    return r;
}

int64_t TreeRectsTop(const TreeUnits& u, const TreeRects& r) {
    int64_t top = r.text.top;
    // Boxes the variant lacks stay all zero and could pull the result to 0, so they are left out.
    if (u.variant != TreeVariant::Text) top = std::min(top, r.icon.top);
    if (u.variant != TreeVariant::Name) top = std::min(top, r.button.top);
    return top;
}

int64_t TreeRectsBottom(const TreeUnits& u, const TreeRects& r) {
    int64_t bottom = r.text.bottom;
    if (u.variant != TreeVariant::Text) bottom = std::max(bottom, r.icon.bottom);
    if (u.variant != TreeVariant::Name) bottom = std::max(bottom, r.button.bottom);
    return bottom;
}

int32_t TreeItemHeight(const TreeUnits& u, int32_t th, bool hc) {
    const int32_t button = hc ? u.bh : 0;
    switch (u.variant) {
    case TreeVariant::Name: return std::max(th, u.cy);
    case TreeVariant::Text: return std::max(th, button);
    case TreeVariant::Icon: break;
    }
    return std::max({u.cy, th, button});
}

TreeRects TreeNodeRects(const TreeUnits& u, const RecordNode* n, int64_t scrollX, int64_t scrollY, bool grow) {
    return TreeItemRectsAt(u, int64_t{n->listX} - scrollX, int64_t{n->listY} - scrollY, n->textBoxWidth,
                           n->textBoxHeight, HasShownChild(n), grow);
}

int64_t TreeListX(const TreeUnits& u, int64_t depth) {
    // Depth and indent are below 2^31 each: the product stays within 64 bits.
    const int64_t indented = (depth - 1) * int64_t{u.indent};
    if (u.variant == TreeVariant::Name) return indented + u.u;
    // Leaves one unit at the edge, then the button, then one more unit: with bw 16, u 6 and indent
    // 32, depth 2 gives 60, and its button spans 38 to 54.
    return int64_t{u.bw} + indented + 2 * int64_t{u.u};
}

namespace {

// The running state of one layout walk.
struct LayoutWalk {
    const TreeUnits& u;
    int64_t a;        // the running y
    int64_t pt = 0;   // the previous item's text height
    int64_t ph = 0;   // the previous item's height
    int64_t width = 0;

    void Place(RecordNode* n, int64_t depth) {
        const int64_t th = n->textBoxHeight;
        if (u.variant == TreeVariant::Text) {
            if (pt != 0) a += u.tg + (pt + ph) / 2;
        } else if (ph != 0) {
            a += u.tg + (u.cy + ph) / 2;
        }
        // A text taller than its icon sticks out above it, so the icon moves down by half the
        // excess: text 48 and icon 32 put it at a + 8, with the text top at a.
        const bool centred = u.variant != TreeVariant::Text && u.cy < th;
        const int64_t y = centred ? a + (th - u.cy) / 2 : a;
        const int64_t x = TreeListX(u, depth);
        n->listX = Saturate32(x);
        n->listY = Saturate32(y);
        a = y;
        ph = TreeItemHeight(u, n->textBoxHeight, HasShownChild(n));
        pt = th;
        const int64_t reach = u.variant == TreeVariant::Text ? n->textBoxWidth
                                                             : int64_t{u.cx} + n->textBoxWidth + u.u;
        width = std::max(width, x + reach + u.avgCharWidth);
    }
};

// A filtered record takes its previous sibling's position, or its parent's when it comes first.
void PlaceFiltered(RecordNode* n, int64_t depth, const TreeUnits& u, int64_t a) {
    // The walk has been to both before this record, so their positions belong to the current
    // layout.
    const RecordNode* from = n->prev ? n->prev : n->parent;
    if (from) {
        n->listX = from->listX;
        n->listY = from->listY;
    } else {
        n->listX = Saturate32(TreeListX(u, depth));
        n->listY = Saturate32(a);
    }
}

}  // namespace

TreeExtent LayOutTree(RecordNode* first, const TreeUnits& u, int64_t top) {
    LayoutWalk walk{u, top};
    RecordNode* n = first;
    int64_t depth = 1;
    while (n) {
        const bool shown = !IsFiltered(n);
        if (shown) walk.Place(n, depth);
        else PlaceFiltered(n, depth, u, walk.a);
        // Children of a filtered or collapsed record are not visited and keep the positions they
        // had.
        if (shown && (n->flags & kRecordExpanded) && n->firstChild) {
            n = n->firstChild;
            ++depth;
            continue;
        }
        // Climbs until an ancestor has a next sibling; past the top level n becomes null, which
        // ends the walk.
        while (n && !n->next) {
            n = n->parent;
            --depth;
        }
        if (n) n = n->next;
    }
    const int64_t height = walk.a + u.avgCharWidth + std::max(walk.ph, walk.pt);
    return {Saturate32(walk.width), Saturate32(height)};
}

RecordNode* FirstRowReaching(RecordNode* first, const TreeUnits& u, int64_t scrollY, int64_t viewTop) {
    auto rects = [&](const RecordNode* n) { return TreeNodeRects(u, n, 0, scrollY, false); };
    RecordNode* n = first && IsFiltered(first) ? NextShownSibling(first) : first;
    while (n) {
        RecordNode* sibling = NextShownSibling(n);
        // Rows never overlap: n's whole subtree ends above where its next sibling starts.
        if (sibling && TreeRectsTop(u, rects(sibling)) <= viewTop) {
            n = sibling;
            continue;
        }
        // At this point the next sibling, if there is one, starts below the view top, so the
        // search continues with n itself and then with what follows it in the outline.
        if (TreeRectsBottom(u, rects(n)) > viewTop) return n;
        RecordNode* next = NextShown(n, true);
        if (!next) return n;
        n = next;
    }
    return nullptr;
}

bool InOutline(const RecordNode* n) { return n && !IsFiltered(n) && ShownInTree(n); }

}  // namespace tarn::container
