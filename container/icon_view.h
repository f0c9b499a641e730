// The icon view's operations that the rest of the container calls besides its table of
// operations (view_ops.h): item rectangles, visibility, the records meeting a rectangle in
// z-order, the rubber band's geometry and the layout steps of its paint. Window-side.
#pragma once
#include <windows.h>

#include "container/record_array.h"
#include "container/selection.h"
#include "container/view_geometry.h"

struct ContainerInstance;

// The record's icon rectangle (grown by 4 on every side with `grow`) and text rectangle in client
// coordinates.
void IconItemRects(ContainerInstance* self, const RecordNode* node, bool grow, RECT& icon, RECT& text);
// Whether the record's item box meets `rect` (client coordinates), strictly.
bool IconItemVisible(ContainerInstance* self, const RecordNode* node, const RECT& rect);
// The unfiltered top-level records whose icon or text area may meet `rect` (client coordinates),
// in z-order from the bottom; the caller tests them exactly. False when memory ran out.
bool IconRecordsNear(ContainerInstance* self, const RECT& rect, PodArray<RecordNode*>& out);
// Runs the layout steps of the paint whose flags are clear (title, arrangement, texts, bounds,
// scroll bars), without painting.
void BringIconLayoutUpToDate(ContainerInstance* self);
// The workspace bounds again from every record.
void RecomputeIconBounds(ContainerInstance* self);
// Lays every record out in rows (under CTV_ICON; otherwise the arrangement stays pending).
void ArrangeIcons(ContainerInstance* self);
// Erases one record and draws it again with the records it overlaps; draws one record, raised
// above those it overlaps first with `bringToFront`. False when drawing failed or the record went.
bool RepaintIconRecord(ContainerInstance* self, HDC dc, RecordNode* node);
bool DrawIconRecord(ContainerInstance* self, HDC dc, RecordNode* node, bool bringToFront);

// The rubber band's view of the icon view, for the selection steps.
class IconBandGeometry final : public BandGeometry {
public:
    explicit IconBandGeometry(ContainerInstance* self) : self_(self) {}
    bool ItemBoxVisible(const RecordNode* node) override;
    bool ItemMeets(const RecordNode* node, const BandRect& band) override;
    BandRect ClientArea() override;
    bool ListVisible(PodArray<RecordNode*>& visible) override;

private:
    ContainerInstance* self_;
};
