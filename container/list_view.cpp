// The name and text views: records as lines of names or texts, in one column or flowed into
// several (CTV_FLOW). Their table is the shared one: the background painted, the whole container
// repainted for a record change.
#include "container/view_ops.h"

extern constexpr ViewOps kListViewOps = kDefaultViewOps;
static_assert(IsComplete(kListViewOps));
