// Record removal and the freeing of nodes. Given records are all checked before anything changes;
// every pointer of the store that names a removed node or one of its descendants is cleared or
// moved; nodes leave their record's node chain before they are reused.
#include <cstdlib>

#include "container/record_nodes.h"
#include "container/record_ops.h"
#include "container/record_registry.h"

// Takes one node out of existence. The caller holds the registry's lock and has already dealt with
// the node's children and with the links that lead to it, since neither is looked at here.
void FreeNodeLocked(RecordStore& store, RecordNode* node, bool freeRecords) {
    RecordHeader* record = node->record;
    // Leaving the chain comes first, while the node is intact. The result says whether any
    // container still holds the record, so a record shared with another container survives even
    // with freeRecords set.
    const bool inNoContainer = ChainRemoveLocked(RegistryOf(store), record, node);
    if (store.zChildren.size()) store.zChildren.Erase(node);
    GiveBackNode(store.pool, node);
    if (inNoContainer && freeRecords) FreeRecordLocked(RegistryOf(store), record);
}

// Frees children before parents without recursion, so depth costs no stack. For a root R with
// children A (child A1) and B, the order is A1, A, B, R. The links leading to the root itself are
// the caller's to mend.
void FreeSubtreeLocked(RecordStore& store, RecordNode* root, bool freeRecords) {
    RecordNode* node = root;
    for (;;) {
        while (node->firstChild) node = node->firstChild;
        if (node == root) break;
        RecordNode* parent = node->parent;
        RecordNode* sibling = node->next;
        // The parent must forget the child before it is freed: once the last sibling is gone,
        // firstChild is null and the descent above stops at the parent instead of entering a freed
        // node.
        parent->firstChild = sibling;
        FreeNodeLocked(store, node, freeRecords);
        node = sibling ? sibling : parent;
    }
    FreeNodeLocked(store, root, freeRecords);
}

void FreeAllNodes(RecordStore& store, bool freeRecords) {
    RegistryLock lock(RegistryOf(store));
    for (RecordNode* top = store.firstNode; top;) {
        RecordNode* next = top->next;
        FreeSubtreeLocked(store, top, freeRecords);
        top = next;
    }
    store.firstNode = store.lastNode = store.zOrderFirst = store.zOrderLast = nullptr;
    store.recordCount = 0;
}

// A null root drops every entry; otherwise only those naming root or a descendant go.
void DropBandEntries(RecordStore& store, const RecordNode* root) {
    for (RubberBandEntry* entry = store.band.first; entry;) {
        RubberBandEntry* next = entry->next;
        if (!root || entry->node == root || IsAncestor(root, entry->node)) {
            if (entry->prev) entry->prev->next = entry->next; else store.band.first = entry->next;
            if (entry->next) entry->next->prev = entry->prev; else store.band.last = entry->prev;
            std::free(entry);
        }
        entry = next;
    }
}

// Remembers the node's selection as it is now. When memory is exhausted it returns false and the
// list is unchanged.
bool AppendBandEntry(RecordStore& store, RecordNode* node) {
    auto* entry = static_cast<RubberBandEntry*>(std::calloc(1, sizeof(RubberBandEntry)));
    if (!entry) return false;
    entry->node = node;
    entry->wasSelected = (node->flags & kRecordSelected) ? 1 : 0;
    entry->prev = store.band.last;
    if (store.band.last) store.band.last->next = entry; else store.band.first = entry;
    store.band.last = entry;
    return true;
}

// Refused, with nothing changed, while callbackDepth is nonzero.
bool RemoveAllRecords(RecordStore& store, bool freeRecords) {
    if (store.callbackDepth) return false;
    FreeAllNodes(store, freeRecords);
    // The null root keeps entry->node from being followed, which matters because the nodes are
    // already freed.
    DropBandEntries(store, nullptr);
    store.cursorNode = store.anchorNode = store.rangeEndNode = nullptr;
    store.pressNode = store.editNode = nullptr;
    store.tops = ViewTopNodes{};
    store.tallestRowHeight = 0;
    store.zChildren.Release();
    ReleaseIdlePool(store.pool);
    return true;
}

namespace {

bool InSubtree(const RecordNode* root, const RecordNode* node) {
    return node && (node == root || IsAncestor(root, node));
}

// The first-shown cache of the current view.
RecordNode** TopCacheFor(RecordStore& store, const StoreRules& rules) {
    namespace cs = tarn::container;
    const uint32_t v = rules.viewFlags;
    const bool flow = (v & cs::kViewFlow) != 0;
    if (rules.treeView) return &store.tops.treeTopNode;
    if (v & cs::kViewText) return flow ? &store.tops.textFlowTopNode : &store.tops.textTopNode;
    if (v & cs::kViewName) return flow ? &store.tops.nameFlowTopNode : &store.tops.nameTopNode;
    if (v & cs::kViewDetail) return &store.tops.detailTopNode;
    return &store.tops.topRowNode;
}

bool IconViewWithoutArrange(const StoreRules& rules) {
    return !rules.treeView && !tarn::container::IsListView(rules.viewFlags) && !rules.autoArrange;
}

// Whether `a` comes before `b` in the current view's order of records.
bool ComesBefore(const RecordNode* a, const RecordNode* b, const StoreRules& rules) {
    namespace cs = tarn::container;
    const uint32_t v = rules.viewFlags;
    const bool listView = rules.treeView || cs::IsListView(v);
    // Icon views have an order only when arranged, and then by y alone; otherwise neither record
    // comes before the other.
    if (!listView) return rules.autoArrange && a->y < b->y;
    const bool flowed = !rules.treeView && (v & cs::kViewFlow) && (v & (cs::kViewText | cs::kViewName));
    // In flowed views the column decides first: a record at listX 0, listY 90 precedes one at
    // listX 200, listY 10, while without flow the second would come first.
    if (flowed && a->listX != b->listX) return a->listX < b->listX;
    return a->listY < b->listY;
}

// The nearest shown record outside `root`'s subtree: after it, else before it.
RecordNode* ShownOutside(const RecordNode* root, bool treeView) {
    // In the tree, a root with no shown sibling after it passes the question to its parent, then
    // further up; elsewhere the loop runs once.
    for (const RecordNode* a = root; a; a = treeView ? a->parent : nullptr) {
        if (RecordNode* sibling = NextShownSibling(a)) return sibling;
    }
    return PrevShown(root, treeView);
}

// The cursor leaves a node that is the cursored record or one of its ancestors: to the nearest
// preceding unfiltered sibling, else the following one, else the parent. At the top level with no
// such sibling the container is left without a cursor.
void MoveCursorOff(RecordStore& store, const StoreRules& rules, RecordNode* node, RecordEvents& events) {
    // In the tree and under single selection the selected state travels with the cursor; otherwise
    // the selection stays where it was.
    const uint32_t bits = kRecordCursored | (rules.treeView || rules.singleSelection ? kRecordSelected : 0);
    RecordNode* target = PrevShownSibling(node);
    if (!target) target = NextShownSibling(node);
    if (!target) target = node->parent;
    store.cursorNode->flags &= ~bits;
    store.cursorNode = target;
    if (!target) return;
    // Only bits the target lacked are reported, so a target that was already selected yields an
    // event for the cursor bit alone.
    const uint32_t gained = bits & ~target->flags;
    target->flags |= bits;
    if (gained) events.Push({target->record, gained, RecordEventKind::Emphasis});
}

void MovePointersOff(RecordStore& store, const StoreRules& rules, RecordNode* node, RecordEvents& events) {
    RecordNode** cleared[] = {&store.anchorNode, &store.rangeEndNode, &store.pressNode, &store.editNode};
    for (RecordNode** p : cleared) {
        if (InSubtree(node, *p)) *p = nullptr;
    }
    if (store.band.first) DropBandEntries(store, node);
    MoveTopCachesOff(store, rules, node);
    MoveCursorOffSubtree(store, rules, node, events);
}

void ClearMarks(PodArray<RecordNode*>& nodes) {
    for (RecordNode* node : nodes) node->mark = 0;
}

}  // namespace

// Goes through the caches of all views, not just the current one, since any of them may name a
// node about to be freed.
void MoveTopCachesOff(RecordStore& store, const StoreRules& rules, const RecordNode* node) {
    for (RecordNode** cache : AllTopNodes(store.tops)) {
        if (InSubtree(node, *cache)) *cache = ShownOutside(node, rules.treeView);
    }
}

void MoveCursorOffSubtree(RecordStore& store, const StoreRules& rules, RecordNode* node,
                          RecordEvents& events) {
    if (InSubtree(node, store.cursorNode)) MoveCursorOff(store, rules, node, events);
}

// Returns 0 for an empty store, whatever the arguments, -1 when refused, and 1 when done. After 1
// the nodes are unlinked but still allocated, so the outcome may point at them until
// CompleteRemoval.
int BeginRemoval(RecordStore& store, const StoreRules& rules, RecordHeader* const* array,
                 uint32_t count, RemovalOutcome& outcome) {
    if (!store.firstNode) return 0;
    if (!array || count == 0 || store.callbackDepth) return -1;
    // Room is taken before the first mark, so a failure here leaves the store untouched.
    if (!outcome.records.Reserve(count) || !outcome.nodes.Reserve(count)) return -1;
    {
        RegistryLock lock(RegistryOf(store));
        for (uint32_t i = 0; i < count; ++i) {
            RecordNode* node = NodeOfLocked(store, array[i]);
            // A mark already set means a duplicate: {A, B, A} fails at the third entry, the marks
            // of A and B are cleared, and nothing is removed.
            if (!node || node->mark) {
                ClearMarks(outcome.nodes);
                outcome.records.Clear();
                outcome.nodes.Clear();
                return -1;
            }
            node->mark = 1;
            outcome.records.Push(array[i]);
            outcome.nodes.Push(node);
        }
    }
    ClearMarks(outcome.nodes);

    RecordNode** topCache = TopCacheFor(store, rules);
    RecordNode* const oldTop = *topCache;
    RecordNode* const oldCursor = store.cursorNode;
    for (uint32_t i = 0; i < count; ++i) {
        RecordNode* node = outcome.nodes[i];
        node->record->nextRecord = i + 1 < count ? outcome.records[i + 1] : nullptr;
        // Only top-level records are counted, so removing a child leaves the count alone.
        if (!node->parent) --store.recordCount;
        const bool shown = !(node->flags & kRecordFiltered) &&
                           (rules.treeView ? ShownInTree(node) : node->parent == nullptr);
        if (shown) {
            outcome.anyShownRemoved = true;
            if (!outcome.firstAffected || ComesBefore(node, outcome.firstAffected, rules)) {
                outcome.firstAffected = node;
            }
        }
        // Must precede the unlinking, because replacements are found through the node's siblings
        // and parent. A replacement may itself be a later entry: removing A and B from A, B, C
        // with the cursor on A moves it to B, then to C.
        MovePointersOff(store, rules, node, outcome.events);
        UnlinkNode(store, node, RecordList::Display);
        UnlinkNode(store, node, RecordList::ZOrder);
    }
    outcome.fullRepaint = *topCache != oldTop;
    outcome.cursorMoved = store.cursorNode != oldCursor;
    // The cursor may have landed ahead of the first removed record, as when removing the row at
    // listY 40 moves it to listY 20; the affected range then starts at the cursor.
    if (outcome.cursorMoved && store.cursorNode && outcome.firstAffected && !IconViewWithoutArrange(rules) &&
        ComesBefore(store.cursorNode, outcome.firstAffected, rules)) {
        outcome.firstAffected = store.cursorNode;
    }
    // oldTop may be among the removed nodes, but it is not freed yet, so its position can still be
    // compared.
    if (outcome.firstAffected && oldTop && ComesBefore(outcome.firstAffected, oldTop, rules)) {
        outcome.fullRepaint = true;
    }
    return 1;
}

void CompleteRemoval(RecordStore& store, RemovalOutcome& outcome, bool freeRecords) {
    // Each removed node was unlinked on its own, so none lies in another one's subtree: each is
    // freed once, with its own subtree.
    RegistryLock lock(RegistryOf(store));
    const uint32_t count = outcome.nodes.size();
    for (uint32_t i = 0; i < count; ++i) FreeSubtreeLocked(store, outcome.nodes[i], freeRecords);
    outcome.nodes.Clear();
    // firstAffected may name a node freed just above.
    outcome.firstAffected = nullptr;
}
