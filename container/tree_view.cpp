// The tree view: records as an outline of icons, names or texts with their children under them,
// expanded and collapsed by the client or the user. Until it draws its records it paints the
// container's background; an expansion or collapse repaints the container.
#include "container/container_instance.h"
#include "container/view_ops.h"

namespace {

void ShowExpansion(ContainerInstance* self, RecordNode*) { InvalidateRect(self->window, nullptr, TRUE); }
void ShowExpansionAll(ContainerInstance* self, const TreeOutcome&) { InvalidateRect(self->window, nullptr, TRUE); }

}  // namespace

extern constexpr ViewOps kTreeViewOps{
    .Size = view_defaults::Size,
    .Paint = view_defaults::Paint,
    .Scroll = view_defaults::Scroll,
    .SetCursorAt = view_defaults::SetCursorAt,
    .MarkRearrange = view_defaults::MarkRearrange,
    .RepaintAll = view_defaults::RepaintAll,
    .RepaintRect = view_defaults::RepaintRect,
    .InvalidateAll = view_defaults::InvalidateAll,
    .MeasureInserted = view_defaults::MeasureInserted,
    .ShowInserted = view_defaults::ShowInserted,
    .ShowRemoval = view_defaults::ShowRemoval,
    .ShowRemoveAll = view_defaults::ShowRemoveAll,
    .InvalidateRecords = view_defaults::InvalidateRecords,
    .DrawRecord = view_defaults::DrawRecord,
    .ShowExpansion = ShowExpansion,
    .ShowExpansionAll = ShowExpansionAll,
    .RepaintRecord = view_defaults::RepaintRecord,
    .RedrawSelectionParts = view_defaults::RedrawSelectionParts,
    .RedrawCursorFrame = view_defaults::RedrawCursorFrame,
    .DrawAddModeFrame = view_defaults::DrawAddModeFrame,
    .RedrawCursoredRecord = view_defaults::RedrawCursoredRecord,
    .RecordRect = view_defaults::RecordRect,
    .HitTest = view_defaults::HitTest,
};
static_assert(IsComplete(kTreeViewOps));
