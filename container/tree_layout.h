// The tree view's geometry: its units, the rectangles of an item, the item-height rule and the
// layout of the outline (positions of the shown records of expanded parents, the tree's width and
// height). Platform-free; every sum is taken in 64 bits and saturated where a node stores it, so
// trees of any depth and any indent lay out without overflow. The walks are iterative.
#pragma once
#include <cstdint>

#include "container/record_store.h"
#include "container/view_geometry.h"

namespace tarn::container {

enum class TreeVariant { Icon, Name, Text };
// The variant the view flags choose (they choose the tree view).
TreeVariant TreeVariantOf(uint32_t viewFlags);

// What the tree's layout is worked out from.
struct TreeInputs {
    TreeVariant variant;
    int32_t cx, cy;                  // the icon size
    int32_t treeIconWidth, treeIconHeight;
    int32_t textHeight;
    int32_t avgCharWidth;
    int32_t lineSpacing;
    int32_t treeIndent;
};
struct TreeUnits {
    TreeVariant variant;
    int32_t cx, cy;   // icon size (0 x 0 in the text tree's arithmetic is never used)
    int32_t bw, bh;   // button size
    int32_t u;        // horizontal unit
    int32_t tg;       // gap between rows
    int32_t indent;   // one level's indent
    int32_t avgCharWidth;
};
TreeUnits TreeUnitsOf(const TreeInputs& in);

// The rectangles of an item whose node sits at (x, y) in window coordinates, with a text of
// tw x th; `hasChildren` shapes the button. Boxes the variant does not have are empty.
struct TreeRects {
    Box icon, button, text;
};
TreeRects TreeItemRectsAt(const TreeUnits& u, int64_t x, int64_t y, int32_t tw, int32_t th, bool hasChildren,
                          bool grow);
// The smallest top and largest bottom of the rectangles the variant has.
int64_t TreeRectsTop(const TreeUnits& u, const TreeRects& r);
int64_t TreeRectsBottom(const TreeUnits& u, const TreeRects& r);
// The height a record takes in the stacking of rows.
int32_t TreeItemHeight(const TreeUnits& u, int32_t th, bool hasChildren);
// The node's rectangles in window coordinates (its position less the scroll offsets).
TreeRects TreeNodeRects(const TreeUnits& u, const RecordNode* n, int64_t scrollX, int64_t scrollY, bool grow);

// listX of a record at `depth` (1 at the top level), saturated.
int64_t TreeListX(const TreeUnits& u, int64_t depth);

struct TreeExtent {
    int32_t width;   // widest right edge of an item plus avgCharWidth
    int32_t height;  // bottom of the last item plus avgCharWidth
};
// Lays out the records from `first` (the first top-level record) down: listX and listY of every
// record shown in the outline (children of expanded records), a filtered record taking its previous
// sibling's position or its parent's. `top` is the first row's reference y (title bottom + tg / 2 +
// avgCharWidth). The texts are measured already (textBoxWidth, textBoxHeight).
TreeExtent LayOutTree(RecordNode* first, const TreeUnits& u, int64_t top);

// The first record of the outline from `first` whose rectangles reach below `viewTop` (window
// coordinates, positions less scrollY), or the last one when none does. It goes down the outline
// skipping every sibling whose next sibling starts at or above the view top, so a jump costs the
// siblings passed on the way, not the records above the view.
RecordNode* FirstRowReaching(RecordNode* first, const TreeUnits& u, int64_t scrollY, int64_t viewTop);

// True when the record shows in the outline: it is unfiltered and every ancestor is unfiltered
// and expanded.
bool InOutline(const RecordNode* n);

}  // namespace tarn::container
