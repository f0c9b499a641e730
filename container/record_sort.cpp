// Sorting every level of the record tree with the store's heap sort. Levels are taken in the order
// of a depth-first recursion (a record's children before its own level) by a walk over parent
// links; one array of record and node pairs, reserved before anything changes, serves every level,
// and each level is relinked in one pass.
#include "container/heap_sort.h"
#include "container/sort_filter_search.h"

namespace {

RecordNode*& HeadOf(RecordStore& store, RecordNode* parent) {
    return parent ? parent->firstChild : store.firstNode;
}

RecordNode*& TailOf(RecordStore& store, RecordNode* parent) {
    return parent ? parent->lastChild : store.lastNode;
}

void SortLevel(RecordStore& store, RecordNode* parent, PodArray<SortItem>& items,
               const RecordComparer& comparer) {
    items.Clear();
    for (RecordNode* n = HeadOf(store, parent); n; n = n->next) items.Push({n->record, n});  // reserved
    const uint32_t count = items.size();
    if (count < 2) return;
    HeapSortIn(store, items.begin(), count, comparer);
    RecordNode* prev = nullptr;
    constexpr uint32_t kAhead = 8;  // nodes fetched this far ahead of their relinking
    for (uint32_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(items[i + kAhead].node, 1);
        const SortItem& item = items[i];
        item.node->prev = prev;
        if (prev) prev->next = item.node;
        prev = item.node;
    }
    prev->next = nullptr;
    HeadOf(store, parent) = items[0].node;
    TailOf(store, parent) = prev;
}

// The deepest first descendant of `node` (itself when it has no children).
RecordNode* FirstLeaf(RecordNode* node) {
    while (node->firstChild) node = node->firstChild;
    return node;
}

}  // namespace

bool SortSiblings(RecordStore& store, RecordNode* parent, const RecordComparer& comparer) {
    if (store.callbackDepth) return false;
    RecordNode* first = HeadOf(store, parent);
    if (!first) return true;
    PodArray<SortItem> items;
    if (!items.Reserve(store.pool.liveCount)) return false;
    // Post-order over the levels: a node reached from below has had its children finished. The
    // walk moves on along `next` before that level itself is sorted, so the links it follows are
    // the ones it started with.
    RecordNode* node = FirstLeaf(first);
    for (;;) {
        if (node->firstChild) SortLevel(store, node, items, comparer);
        if (node->next) {
            node = FirstLeaf(node->next);
        } else if (node->parent != parent) {
            node = node->parent;
        } else {
            break;
        }
    }
    SortLevel(store, parent, items, comparer);
    return true;
}
