// The icon view: records as icons with their texts on a workspace, placed by the client or kept
// arranged under CTS_AUTOARRANGE. Until it draws its records it paints the container's background.
#include "container/container_instance.h"
#include "container/view_ops.h"

namespace cs = tarn::container;

namespace {

bool AutoArranged(const ContainerInstance* self) { return ContainerStyle(self->window) & cs::kStyleAutoArrange; }

// Insertion and removal under auto-arrange ask the view to arrange again.
void MarkRearrange(ContainerInstance* self) {
    if (AutoArranged(self)) self->view.stateFlags |= cs::kRearrange;
}

// Records the client placed leave gaps that nothing else closes: the view repaints on every
// removal then.
void ShowRemoval(ContainerInstance* self, const RemovalOutcome& outcome, bool invalidate) {
    if (AutoArranged(self)) view_defaults::ShowRemoval(self, outcome, invalidate);
    else InvalidateRect(self->window, nullptr, TRUE);
}

void ShowRemoveAll(ContainerInstance* self, bool invalidate) {
    view_defaults::ShowRemoveAll(self, invalidate || !AutoArranged(self));
}

}  // namespace

// The workspace bounds are the records' item boxes; with no record placed there is nothing to
// extend.
void ExtendIconWorkspace(ContainerInstance*) {}

extern constexpr ViewOps kIconViewOps{
    .Size = view_defaults::Size,
    .Paint = view_defaults::Paint,
    .Scroll = view_defaults::Scroll,
    .SetCursorAt = view_defaults::SetCursorAt,
    .MarkRearrange = MarkRearrange,
    .RepaintAll = view_defaults::RepaintAll,
    .RepaintRect = view_defaults::RepaintRect,
    .InvalidateAll = view_defaults::InvalidateAll,
    .MeasureInserted = view_defaults::MeasureInserted,
    .ShowInserted = view_defaults::ShowInserted,
    .ShowRemoval = ShowRemoval,
    .ShowRemoveAll = ShowRemoveAll,
    .InvalidateRecords = view_defaults::InvalidateRecords,
    .DrawRecord = view_defaults::DrawRecord,
    .ShowExpansion = view_defaults::ShowExpansion,
    .ShowExpansionAll = view_defaults::ShowExpansionAll,
    .RepaintRecord = view_defaults::RepaintRecord,
    .RedrawSelectionParts = view_defaults::RedrawSelectionParts,
    .RedrawCursorFrame = view_defaults::RedrawCursorFrame,
    .DrawAddModeFrame = view_defaults::DrawAddModeFrame,
    .RedrawCursoredRecord = view_defaults::RedrawCursoredRecord,
    .RecordRect = view_defaults::RecordRect,
    .HitTest = view_defaults::HitTest,
};
static_assert(IsComplete(kIconViewOps));
