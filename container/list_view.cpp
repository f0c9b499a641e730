// The name and text views: records as lines of names or texts, in one column or flowed into
// several (CTV_FLOW). Until they draw their records they paint the container's background.
#include "container/view_ops.h"

extern constexpr ViewOps kListViewOps{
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
static_assert(IsComplete(kListViewOps));
