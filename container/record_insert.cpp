// Record insertion: the whole chain and the position are checked first; then one node per record
// is linked into the z-order and display lists (sorted when a comparison is set), the counts and
// view caches are updated and the first unfiltered record of an empty container takes the cursor.
#include <cstdlib>

#include "container/heap_sort.h"
#include "container/record_nodes.h"
#include "container/record_ops.h"
#include "container/record_registry.h"

namespace {

bool ExclusiveSelection(const StoreRules& rules) { return rules.treeView || rules.singleSelection; }

// Resolves parent and display position; false when a named record is not in the container.
bool ResolvePosition(const RecordStore& store, const InsertRequest& request, InsertState& state) {
    if (request.order == kQueryFirst || request.order == kQueryEnd) {
        state.parent = nullptr;
        if (request.parent) {
            state.parent = NodeOf(store, request.parent);
            if (!state.parent) return false;
        }
        state.displayAfter = request.order == kQueryEnd ? LastChild(store, state.parent) : nullptr;
        return true;
    }
    RecordNode* after = NodeOf(store, reinterpret_cast<const RecordHeader*>(request.order));
    if (!after) return false;
    state.parent = after->parent;
    state.displayAfter = after;
    return true;
}

// A new record goes after every sibling that compares below it, before the first that compares
// equal or above; the new records, sorted among themselves, are merged in one scan.
void LinkSorted(RecordStore& store, PodArray<RecordNode*>& fresh, RecordNode* parent,
                const RecordComparer& comparer) {
    if (fresh.size() > 1) HeapSortIn(store, fresh.begin(), fresh.size(), comparer);
    RecordNode* scan = FirstChild(store, parent);
    RecordNode* predecessor = nullptr;
    for (RecordNode* node : fresh) {
        while (scan && CompareRecords(store, comparer, node, scan) > 0) {
            predecessor = scan;
            scan = scan->next;
        }
        LinkNodes(store, node, node, predecessor, parent, RecordList::Display);
        predecessor = node;
    }
}

void GiveCursorToFirstUnfiltered(RecordStore& store, const StoreRules& rules, InsertOutcome& outcome) {
    RecordNode* node = outcome.firstNew;
    for (uint32_t i = 0; i < outcome.count && (node->flags & kRecordFiltered); ++i) node = node->zNext;
    if (node->flags & kRecordFiltered) return;
    const bool select = !rules.multipleSelection || rules.treeView;
    const uint32_t bits = kRecordCursored | (select ? kRecordSelected : 0);
    const uint32_t changed = bits & ~node->flags;
    node->flags |= bits;
    store.cursorNode = node;
    if (select) store.anchorNode = node;
    if (changed) outcome.events.Push({node->record, changed, RecordEventKind::Emphasis});
}

// Takes back the nodes made so far for a refused chain: out of the record chains and the pool, and
// each record's own flags back (kept in listX meanwhile).
void UndoNodesLocked(RecordStore& store, RecordNode* first) {
    for (RecordNode* node = first; node;) {
        RecordNode* next = node->zNext;
        node->record->flags = static_cast<uint32_t>(node->listX);
        ChainRemoveLocked(RegistryOf(store), node->record, node);
        GiveBackNode(store.pool, node);
        node = next;
    }
}

// Walks the chain for `count` records and gives each a node, chained to one another in both orders
// as the record chain runs. Each record must be a live record of this library, not in this
// container and not met twice (its chain then holds a node of this container already); otherwise
// everything made so far is taken back. One pass and one look-up per record. The registry is
// locked here only: a client comparison may allocate or free records.
bool CreateNodes(RecordStore& store, const StoreRules& rules, const InsertRequest& request,
                 const InsertState& state, InsertOutcome& outcome, PodArray<RecordNode*>* fresh) {
    if (!store.registry) store.registry = &ModuleRegistry();
    RegistryLock lock(*store.registry);
    RecordNode* last = nullptr;
    RecordHeader* record = request.first;
    for (uint32_t i = 0; i < request.count; ++i) {
        RecordNode* node = record ? TakeNode(store.pool) : nullptr;
        if (node) node->container = const_cast<void*>(StoreOwner(store));
        if (node && !ChainAppendLocked(*store.registry, record, node)) {
            GiveBackNode(store.pool, node);
            node = nullptr;
        }
        if (!node) {
            if (last) UndoNodesLocked(store, outcome.firstNew);
            outcome.firstNew = nullptr;
            return false;
        }
        node->listX = static_cast<int32_t>(record->flags);  // until the chain has passed
        node->flags = NormaliseTreeState(record->flags);
        record->flags = node->flags;
        node->x = record->x;
        node->y = record->y;
        node->record = record;
        node->parent = state.parent;
        if (!(node->flags & kRecordFiltered)) outcome.anyUnfiltered = true;
        if (last) {
            last->zNext = node;
            node->zPrev = last;
            last->next = node;
            node->prev = last;
        } else {
            outcome.firstNew = node;
        }
        last = node;
        record = record->nextRecord;
    }
    outcome.lastNew = last;
    const uint32_t cleared = kRecordCursored | (ExclusiveSelection(rules) ? kRecordSelected : 0);
    for (RecordNode* node = outcome.firstNew; node; node = node == last ? nullptr : node->zNext) {
        node->listX = 0;
        node->flags &= ~cleared;
        if (fresh) fresh->Push(node);
    }
    return true;
}

}  // namespace

void HeapSort(RecordNode** nodes, uint32_t count, const RecordComparer& comparer) {
    RecordStore scratch{};
    HeapSortIn(scratch, nodes, count, comparer);
}

bool InsertRecords(RecordStore& store, const StoreRules& rules, const InsertRequest& request,
                   const RecordComparer* comparer, InsertOutcome& outcome) {
    if (!request.first || request.order == 0 || request.count == 0 || request.cb != kInsertInfoSize) return false;
    if (store.callbackDepth) return false;
    InsertState state{request.cb, request.invalidate, request.count, nullptr, nullptr, nullptr};
    if (!ResolvePosition(store, request, state)) return false;
    state.zAfter = request.zOrder == kZOrderBottom ? nullptr : ZLastChild(store, state.parent);

    PodArray<RecordNode*> fresh;
    if (!ReserveNodes(store.pool, request.count)) return false;
    if (comparer && !fresh.Reserve(request.count)) return false;
    if (!PrepareChildren(store, state.parent)) return false;
    const bool wasEmpty = store.firstNode == nullptr;
    outcome.firstAtLevel = FirstChild(store, state.parent) == nullptr;
    outcome.topLevel = state.parent == nullptr;
    outcome.count = request.count;
    if (!CreateNodes(store, rules, request, state, outcome, comparer ? &fresh : nullptr)) return false;

    LinkNodes(store, outcome.firstNew, outcome.lastNew, state.zAfter, state.parent, RecordList::ZOrder);
    if (comparer) {
        LinkSorted(store, fresh, state.parent, *comparer);
    } else {
        LinkNodes(store, outcome.firstNew, outcome.lastNew, state.displayAfter, state.parent,
                  RecordList::Display);
    }
    store.insertState = state;

    if (wasEmpty) FillEmptyTopNodes(store);
    if (outcome.topLevel) store.recordCount += request.count;
    if (!store.cursorNode && outcome.anyUnfiltered) GiveCursorToFirstUnfiltered(store, rules, outcome);
    return true;
}

void SeedInsertedPositions(RecordStore& store, const StoreRules& rules, const InsertOutcome& outcome,
                           int32_t iconTop) {
    const bool listView = rules.treeView || tarn::container::IsListView(rules.viewFlags);
    if (!listView && !rules.autoArrange) return;
    RecordNode* node = outcome.firstNew;
    for (uint32_t i = 0; i < outcome.count; ++i, node = node->zNext) {
        if (listView) {
            const RecordNode* from = node->prev ? node->prev : (rules.treeView ? node->parent : nullptr);
            node->listX = from ? from->listX : 0;
            node->listY = from ? from->listY : 0;
        } else {
            node->x = node->prev ? node->prev->x : 0;
            node->y = node->prev ? node->prev->y : iconTop;
            node->record->x = node->x;
            node->record->y = node->y;
        }
    }
}
