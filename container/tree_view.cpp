// The tree view: records as an outline of icons, names or texts with their children under them,
// expanded and collapsed by the client or the user. Its own operations repaint the container for
// an expansion or collapse; the others are the shared ones.
#include "container/container_instance.h"
#include "container/view_ops.h"

namespace {

void ShowExpansion(ContainerInstance* self, RecordNode*) { InvalidateRect(self->window, nullptr, TRUE); }
void ShowExpansionAll(ContainerInstance* self, const TreeOutcome&) { InvalidateRect(self->window, nullptr, TRUE); }

constexpr ViewOps MakeTreeViewOps() {
    ViewOps ops = kDefaultViewOps;
    ops.ShowExpansion = ShowExpansion;
    ops.ShowExpansionAll = ShowExpansionAll;
    return ops;
}

}  // namespace

extern constexpr ViewOps kTreeViewOps = MakeTreeViewOps();
static_assert(IsComplete(kTreeViewOps));
