// Sorting, filtering, searching and arranging as the container's messages: the client callbacks are
// wrapped for the store's cores, and the views are told what changed once the core is done.
#include "container/sort_window.h"

#include "container/record_window.h"
#include "container/sort_filter_search.h"
#include "container/view_ops.h"

namespace cs = tarn::container;

// The search block's size is that of the architecture: 20 bytes, 32 in the 64-bit build.
constexpr uint32_t kSearchInfoSize = sizeof(void*) == 4 ? 20 : 32;
// ValidSearchBlock compares the caller's cb with this constant, so a change to the structure's
// layout that alters its size must stop the build here.
static_assert(sizeof(SearchInfo) == kSearchInfoSize);
// OnSearchString hands the message's view value to the search core untranslated, which works only
// while both sets of bits are equal.
static_assert(CTV_TEXT == kSearchText && CTV_NAME == kSearchName && CTV_ICON == kSearchIcon &&
              CTV_DETAIL == kSearchDetail && CTV_TREE == kSearchTree);

namespace {

// The client's callback and its user data, carried through the core's untyped context pointer. It
// lives on the stack of Sort, so the context is good only until SortSiblings returns.
struct ClientCompare {
    ContainerCompareProc compare;
    LPARAM userData;
};

int32_t CallCompare(void* context, RecordHeader* a, RecordHeader* b) {
    const auto* client = static_cast<const ClientCompare*>(context);
    return client->compare(reinterpret_cast<ContainerRecord*>(a), reinterpret_cast<ContainerRecord*>(b),
                           client->userData);
}

struct ClientFilter {
    ContainerFilterProc filter;
    LPARAM userData;
};

int32_t CallFilter(void* context, RecordHeader* record) {
    const auto* client = static_cast<const ClientFilter*>(context);
    return client->filter(reinterpret_cast<ContainerRecord*>(record), client->userData);
}

void MarkArrangeUnderAutoArrange(ContainerInstance* self) {
    if (ContainerStyle(self->window) & cs::kStyleAutoArrange) self->view.stateFlags |= cs::kArrangePending;
}

// What a new order of the records makes stale, and the first-shown record of each list view.
void ResetAfterSort(ContainerInstance* self) {
    // The flags are only cleared here; kBoundsValid stays set, unlike after filtering.
    self->view.stateFlags &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kScrollBarsValid);
    ViewTopNodes& tops = self->records.tops;
    RecordNode* first = self->records.firstNode;
    // The record that was first before the sort may now stand anywhere in the list, so each list
    // view starts again from the new first record.
    tops.nameTopNode = tops.textTopNode = tops.nameFlowTopNode = tops.textFlowTopNode = first;
    tops.detailTopNode = first;
    MarkArrangeUnderAutoArrange(self);
}

// A null parent sorts the top level and every level below it. False means the order is unchanged,
// so callers must leave the view state alone then.
bool Sort(ContainerInstance* self, ContainerCompareProc compare, LPARAM userData) {
    ClientCompare client{compare, userData};
    return SortSiblings(self->records, nullptr, RecordComparer{CallCompare, &client});
}

// The icon view without auto-arrange keeps its records where they are: a new order shows nothing.
void RepaintAfterSort(ContainerInstance* self) {
    const uint32_t view = self->info.viewFlags;
    if (cs::IsDetailView(view)) {
        RepaintRect(self, false, nullptr);
    } else if (!cs::IsIconView(view) || (ContainerStyle(self->window) & cs::kStyleAutoArrange)) {
        InvalidateRect(self->window, nullptr, TRUE);
    }
}

// Hiding or showing records changes more than their order, so bounds, detail window placement and
// column title measurements go stale too, and all scroll positions and ranges return to 0.
void ResetAfterFilter(ContainerInstance* self) {
    cs::ViewState& v = self->view;
    v.stateFlags &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kBoundsValid | cs::kScrollBarsValid |
                      cs::kDetailWindowsPlaced | cs::kColumnTitlesMeasured);
    v.scrollX = v.scrollY = 0;
    v.vScrollPos = v.hScrollPos = v.vScrollMax = v.hScrollMax = 0;
    v.rightScrollPos = v.rightScrollMax = v.rightScrollX = 0;
    ViewTopNodes& tops = self->records.tops;
    // Cleared so that no view keeps a record the filter has just hidden as its first shown one.
    tops.nameTopNode = tops.textTopNode = tops.nameFlowTopNode = tops.textFlowTopNode = nullptr;
    tops.detailTopNode = nullptr;
    MarkArrangeUnderAutoArrange(self);
}

// The order matters: null is ruled out before cb is read, and cb must match before view is looked
// at.
bool ValidSearchBlock(const SearchInfo* info) {
    return info && info->cb == kSearchInfoSize && IsSearchView(info->view);
}

}  // namespace

LRESULT OnSortRecords(ContainerInstance* self, WPARAM compare, LPARAM userData) {
    CancelEdit(self);
    // An empty container counts as sorted, even without a comparison; with records, a missing
    // comparison gives 0.
    if (!self->records.firstNode) return 1;
    if (!compare) return 0;
    if (!Sort(self, reinterpret_cast<ContainerCompareProc>(compare), userData)) return 0;
    // The comparison is client code and may have destroyed the container while it ran. The sort
    // itself succeeded, so the answer is 1, but the view is no longer touched.
    if (self->destroyed) return 1;
    ResetAfterSort(self);
    cs::ViewState& v = self->view;
    v.scrollX = v.scrollY = 0;
    v.vScrollPos = v.hScrollPos = v.vScrollMax = v.hScrollMax = 0;
    RepaintAfterSort(self);
    return 1;
}

// Sorts with user data 0 and marks the layout stale, but unlike OnSortRecords it neither cancels
// an edit, resets the scroll positions nor repaints; those remain with the caller.
void SortRecordsWith(ContainerInstance* self, ContainerCompareProc compare) {
    if (!compare || !self->records.firstNode) return;
    if (Sort(self, compare, 0) && !self->destroyed) ResetAfterSort(self);
}

LRESULT OnFilter(ContainerInstance* self, WPARAM filter, LPARAM userData) {
    CancelEdit(self);
    ClientFilter client{reinterpret_cast<ContainerFilterProc>(filter), userData};
    const RecordFilter wrapped{CallFilter, &client};
    FilterOutcome outcome;
    // Without a filter the core gets null instead of the wrapper, so CallFilter never runs with a
    // null callback and all records are shown again.
    const FilterResult result =
        FilterRecords(self->records, RulesOf(self, self->window), filter ? &wrapped : nullptr, outcome);
    if (result == FilterResult::Refused) return 0;
    // The owner hears of the emphasis changes before the view is reset and may destroy the
    // container meanwhile, which is why `destroyed` is tested after this call.
    TellOwner(self, self->window, outcome.events);
    if (outcome.changed && !self->destroyed) {
        ResetAfterFilter(self);
        RepaintAll(self, false, false);
    }
    return result == FilterResult::Done ? 1 : 0;
}

// Returns -1 for a bad search block or start record, 0 when nothing matches, otherwise the record.
LRESULT OnSearchString(ContainerInstance* self, WPARAM infoParam, LPARAM start) {
    const auto* info = reinterpret_cast<const SearchInfo*>(infoParam);
    if (!ValidSearchBlock(info) || start == 0) return -1;
    const bool tree = info->view == CTV_TREE;
    RecordNode* from = self->records.firstNode;
    if (start != CTQ_FIRST) {
        RecordNode* node = NodeOf(self->records, reinterpret_cast<const RecordHeader*>(start));
        if (!node) return -1;
        // The start record itself is not tested, so a caller can pass the last match back to get
        // the next one. The tree view steps in pre-order, the others along siblings.
        from = NextNode(node, tree);
    }
    // The final false turns shownOnly off: filtered records and those under collapsed parents can
    // be found too.
    const SearchRequest request{info->string, info->caseSensitive != 0, info->prefix != 0, info->view, false};
    RecordNode* found = SearchRecords(self->columns, from, nullptr, request);
    if (!found) return 0;
    SyncRecord(found);
    return reinterpret_cast<LRESULT>(found->record);
}

LRESULT OnArrange(ContainerInstance* self, WPARAM, LPARAM) {
    CancelEdit(self);
    // Arranging is only requested here. Outside the icon view the flag is set without a repaint.
    self->view.stateFlags |= cs::kArrangePending;
    if (cs::IsIconView(self->info.viewFlags)) InvalidateRect(self->window, nullptr, FALSE);
    return 1;
}
