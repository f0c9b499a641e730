// The icon view: records as icons with their texts on a workspace, placed by the client or kept
// arranged under CTS_AUTOARRANGE. Its own operations are the re-arrange mark and the repaint on
// removal; the others are the shared ones (the background painted, the whole container repainted
// for a record change).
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

constexpr ViewOps MakeIconViewOps() {
    ViewOps ops = kDefaultViewOps;
    ops.MarkRearrange = MarkRearrange;
    ops.ShowRemoval = ShowRemoval;
    ops.ShowRemoveAll = ShowRemoveAll;
    return ops;
}

}  // namespace

extern constexpr ViewOps kIconViewOps = MakeIconViewOps();
static_assert(IsComplete(kIconViewOps));

// The workspace bounds are the records' item boxes; with no record placed there is nothing to
// extend.
void ExtendIconWorkspace(ContainerInstance*) {}
