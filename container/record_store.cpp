// Record lookups, traversal, list surgery, the node pool and the structure check of the store.
// Every walk over the tree is iterative: client-built trees may be arbitrarily deep.
#include "container/record_store.h"

#include <cstdlib>
#include <cstring>

#include "container/record_nodes.h"
#include "container/record_registry.h"

// ---- Lookups ----

RecordNode* NodeOfLocked(const RecordStore& store, const RecordHeader* record) {
    // A record's nodes form one chain with one node per container, so the `container` field
    // decides which is this store's. Both sides of the comparison use StoreOwner's value; a store
    // without an owner is recognised by its own address.
    const void* owner = StoreOwner(store);
    for (RecordNode* node = FirstNodeLocked(RegistryOf(store), record); node; node = node->nextForRecord) {
        if (node->container == owner) return node;
    }
    return nullptr;
}

RecordNode* NodeOf(const RecordStore& store, const RecordHeader* record) {
    if (!store.registry) return nullptr;  // nothing was ever inserted
    RegistryLock lock(RegistryOf(store));
    return NodeOfLocked(store, record);
}

bool RecordInContainer(const RecordStore& store, const RecordHeader* record) {
    return NodeOf(store, record) != nullptr;
}

bool RecordsInContainer(const RecordStore& store, RecordHeader* const* array, uint32_t count) {
    if (count == 0) return true;
    if (!array) return false;
    // One lock covers the whole array, hence NodeOfLocked inside the loop. NodeOf would take the
    // lock again for each entry, and the registry could change between two entries.
    RegistryLock lock(RegistryOf(store));
    for (uint32_t i = 0; i < count; ++i) {
        // Entries are looked up one by one, so a record listed twice still passes. Callers that
        // need distinct records must check that themselves.
        if (!NodeOfLocked(store, array[i])) return false;
    }
    return true;
}

void SyncRecord(RecordNode* node) {
    if (!node) return;
    // The node holds the working values and the header is a copy for the client. Whatever the
    // client wrote into these three fields since the last sync is overwritten, and the record must
    // still be allocated.
    node->record->flags = node->flags;
    node->record->x = node->x;
    node->record->y = node->y;
}

// ---- Traversal ----

namespace {

bool Expanded(const RecordNode* node) { return (node->flags & kRecordExpanded) != 0; }

RecordNode* LastShownChild(const RecordNode* node) {
    RecordNode* child = node->lastChild;
    while (child && IsFiltered(child)) child = child->prev;
    return child;
}

RecordNode* FirstShownChild(const RecordNode* node) {
    RecordNode* child = node->firstChild;
    while (child && IsFiltered(child)) child = child->next;
    return child;
}

}  // namespace

RecordNode* NextInTree(const RecordNode* node) {
    if (!node) return nullptr;
    if (node->firstChild) return node->firstChild;
    // The climb starts at the node itself, so its own sibling is tried before those of its
    // ancestors. With A holding B and C, C holding D, and E after A, the step from D finds no
    // sibling at D or C and returns A's sibling E.
    for (const RecordNode* n = node; n; n = n->parent) {
        if (n->next) return n->next;
    }
    return nullptr;
}

RecordNode* NextNode(const RecordNode* node, bool treeView) {
    if (!node) return nullptr;
    return treeView ? NextInTree(node) : node->next;
}

RecordNode* PrevNode(const RecordNode* node, bool treeView) {
    if (!node) return nullptr;
    if (!treeView) return node->prev;
    if (!node->prev) return node->parent;
    // The reverse of NextInTree: the node before a sibling is the last one of that sibling's
    // subtree. With A holding B and C, C holding D, and E after A, the step back from E goes to A,
    // then C, then D.
    RecordNode* n = node->prev;
    while (n->lastChild) n = n->lastChild;
    return n;
}

RecordNode* NextShownSibling(const RecordNode* node) {
    RecordNode* n = node ? node->next : nullptr;
    while (n && IsFiltered(n)) n = n->next;
    return n;
}

RecordNode* PrevShownSibling(const RecordNode* node) {
    RecordNode* n = node ? node->prev : nullptr;
    while (n && IsFiltered(n)) n = n->prev;
    return n;
}

RecordNode* NextShown(const RecordNode* node, bool treeView) {
    if (!node) return nullptr;
    if (!treeView) return NextShownSibling(node);
    // The children of a filtered or collapsed node are passed over as a whole; the walk then goes
    // on beside the node, or beside its nearest ancestor with a shown sibling.
    if (!IsFiltered(node) && Expanded(node)) {
        if (RecordNode* child = FirstShownChild(node)) return child;
    }
    // Ancestors are not tested for being expanded or filtered. A walk started inside a collapsed
    // branch therefore returns shown siblings from that branch first; ShownInTree tells whether a
    // start node is visible.
    for (const RecordNode* n = node; n; n = n->parent) {
        if (RecordNode* sibling = NextShownSibling(n)) return sibling;
    }
    return nullptr;
}

RecordNode* PrevShown(const RecordNode* node, bool treeView) {
    if (!node) return nullptr;
    if (!treeView) return PrevShownSibling(node);
    if (RecordNode* n = PrevShownSibling(node)) {
        // Descends to the lowest visible row of the previous sibling's branch. It stops at a
        // collapsed node, or at an expanded one whose children are all filtered, which is then
        // itself the row above.
        while (!IsFiltered(n) && Expanded(n)) {
            RecordNode* child = LastShownChild(n);
            if (!child) break;
            n = child;
        }
        return n;
    }
    RecordNode* ancestor = node->parent;
    while (ancestor && IsFiltered(ancestor)) ancestor = ancestor->parent;
    return ancestor;
}

bool ShownInTree(const RecordNode* node) {
    if (!node) return false;
    // Looks at the ancestors alone: the node's own filter flag is not part of the answer, so a
    // filtered record under expanded, unfiltered parents still yields true.
    for (const RecordNode* a = node->parent; a; a = a->parent) {
        if (!Expanded(a) || IsFiltered(a)) return false;
    }
    return true;
}

RecordNode* TopAncestor(RecordNode* node) {
    while (node && node->parent) node = node->parent;
    return node;
}

bool IsAncestor(const RecordNode* ancestor, const RecordNode* node) {
    if (!ancestor || !node) return false;
    for (const RecordNode* a = node->parent; a; a = a->parent) {
        if (a == ancestor) return true;
    }
    return false;
}

int Depth(const RecordNode* node) {
    int depth = 0;
    for (; node; node = node->parent) ++depth;
    return depth;
}

bool HasShownChild(const RecordNode* node) { return node && FirstShownChild(node) != nullptr; }

RecordNode* FirstChild(const RecordStore& store, const RecordNode* parent) {
    return parent ? parent->firstChild : store.firstNode;
}
RecordNode* LastChild(const RecordStore& store, const RecordNode* parent) {
    return parent ? parent->lastChild : store.lastNode;
}
RecordNode* ZFirstChild(const RecordStore& store, const RecordNode* parent) {
    return parent ? store.zChildren.Find(parent).first : store.zOrderFirst;
}
RecordNode* ZLastChild(const RecordStore& store, const RecordNode* parent) {
    return parent ? store.zChildren.Find(parent).last : store.zOrderLast;
}

// ---- List surgery ----

namespace {

// Member pointers for the links and references to the ends let LinkNodes and UnlinkNode serve both
// orders with one body. For a parent's z-order the references point into the caller's `zEnds`,
// which must outlive this struct.
struct ListFields {
    RecordNode* RecordNode::*prev;
    RecordNode* RecordNode::*next;
    RecordNode*& head;
    RecordNode*& tail;
};

// The fields of one list; a parent's z-order ends are worked on in `zEnds` and written back by
// StoreZEnds.
ListFields FieldsOf(RecordStore& store, RecordNode* parent, RecordList list, ZOrderEnds& zEnds) {
    if (list == RecordList::Display) {
        return {&RecordNode::prev, &RecordNode::next, parent ? parent->firstChild : store.firstNode,
                parent ? parent->lastChild : store.lastNode};
    }
    if (!parent) return {&RecordNode::zPrev, &RecordNode::zNext, store.zOrderFirst, store.zOrderLast};
    zEnds = store.zChildren.Find(parent);
    return {&RecordNode::zPrev, &RecordNode::zNext, zEnds.first, zEnds.last};
}

void StoreZEnds(RecordStore& store, RecordNode* parent, RecordList list, const ZOrderEnds& zEnds) {
    // In the other cases FieldsOf returned references to the real head and tail, so the ends are
    // already updated there.
    if (list == RecordList::ZOrder && parent) store.zChildren.Assign(parent, zEnds);
}

}  // namespace

bool PrepareChildren(RecordStore& store, RecordNode* parent) {
    // LinkNodes returns nothing and so cannot report a failed allocation; the map entry is made
    // here, while the caller can still back out. An existing entry stays untouched, since empty
    // ends would lose the children already linked.
    return !parent || store.zChildren.Contains(parent) || store.zChildren.Put(parent, ZOrderEnds{});
}

void LinkNodes(RecordStore& store, RecordNode* first, RecordNode* last, RecordNode* after,
               RecordNode* parent, RecordList list) {
    ZOrderEnds zEnds{};
    ListFields f = FieldsOf(store, parent, list, zEnds);
    // Read before `after` is relinked below. Inserting X..Y after A in the list A, B gives
    // `before` = B, then A, X, Y, B. In an empty list both neighbours are null, so the run becomes
    // head and tail. Parent pointers, counts and the links inside the run are left to the caller.
    RecordNode* before = after ? after->*f.next : f.head;
    first->*f.prev = after;
    last->*f.next = before;
    if (after) after->*f.next = first; else f.head = first;
    if (before) before->*f.prev = last; else f.tail = last;
    StoreZEnds(store, parent, list, zEnds);
}

void UnlinkNode(RecordStore& store, RecordNode* node, RecordList list) {
    ZOrderEnds zEnds{};
    // The list is found through `node->parent`, so that field must still be set here. A node that
    // leaves the store has to be unlinked from both orders, one call each.
    ListFields f = FieldsOf(store, node->parent, list, zEnds);
    RecordNode* prev = node->*f.prev;
    RecordNode* next = node->*f.next;
    if (prev) prev->*f.next = next; else f.head = next;
    if (next) next->*f.prev = prev; else f.tail = prev;
    // A walk standing on this node ends here once the links are cleared, so a loop that unlinks as
    // it goes must fetch the next node first.
    node->*f.prev = nullptr;
    node->*f.next = nullptr;
    StoreZEnds(store, node->parent, list, zEnds);
}

// ---- Node pool ----

namespace {

constexpr uint32_t kNodesPerChunk = 1024;

struct NodeChunk {
    NodeChunk* next;
    RecordNode nodes[kNodesPerChunk];
};

bool AddChunk(NodePool& pool) {
    NodeChunk* chunk = static_cast<NodeChunk*>(std::malloc(sizeof(NodeChunk)));
    if (!chunk) return false;
    chunk->next = static_cast<NodeChunk*>(pool.chunks);
    pool.chunks = chunk;
    // Pushing from the last node down makes the free list hand out a chunk's nodes in ascending
    // address order. Free nodes are chained through `next`; the other fields stay uninitialised
    // until TakeNode clears them.
    for (uint32_t i = kNodesPerChunk; i-- > 0;) {
        chunk->nodes[i].next = pool.freeList;
        pool.freeList = &chunk->nodes[i];
    }
    pool.freeCount += kNodesPerChunk;
    return true;
}

}  // namespace

bool ReserveNodes(NodePool& pool, uint32_t count) {
    // Whole chunks are added until enough nodes are free: with 10 free and 1500 wanted, two chunks
    // bring the count to 2058. If a later chunk fails, those already added stay in the pool for
    // reuse.
    while (pool.freeCount < count) {
        if (!AddChunk(pool)) return false;
    }
    return true;
}

RecordNode* TakeNode(NodePool& pool) {
    if (!pool.freeList && !AddChunk(pool)) return nullptr;
    RecordNode* node = pool.freeList;
    // The free-list link lives in the node itself, so it has to be read before the node is
    // cleared.
    pool.freeList = node->next;
    --pool.freeCount;
    ++pool.liveCount;
    std::memset(node, 0, sizeof *node);
    return node;
}

void GiveBackNode(NodePool& pool, RecordNode* node) {
    // Clearing comes before linking, as the other way round would wipe the free-list link. The
    // node must already be out of its lists, because its neighbours are not updated here.
    std::memset(node, 0, sizeof *node);
    node->next = pool.freeList;
    pool.freeList = node;
    ++pool.freeCount;
    --pool.liveCount;
}

void ReleaseIdlePool(NodePool& pool) {
    // The free list runs through all chunks and nothing records which chunk is unused, so memory
    // is returned when no node is live, and then all at once.
    if (pool.liveCount != 0) return;
    for (NodeChunk* chunk = static_cast<NodeChunk*>(pool.chunks); chunk;) {
        NodeChunk* next = chunk->next;
        std::free(chunk);
        chunk = next;
    }
    pool = NodePool{};
}

// ---- Structure check ----

namespace {

// Checks one sibling list (both orders) and returns its length, or -1 when broken.
long CheckLevel(const RecordStore& store, const RecordNode* parent) {
    long count = 0;
    const RecordNode* prev = nullptr;
    for (const RecordNode* n = FirstChild(store, parent); n; prev = n, n = n->next) {
        if (n->prev != prev || n->parent != parent || n->mark) return -1;
        if (NodeOf(store, n->record) != n || n->container != StoreOwner(store)) return -1;
        // A sound level cannot be longer than the number of live nodes, so exceeding it stops a
        // walk that would otherwise never end.
        if (++count > static_cast<long>(store.pool.liveCount)) return -1;  // a cycle
    }
    if (LastChild(store, parent) != prev) return -1;
    long zCount = 0;
    prev = nullptr;
    for (const RecordNode* n = ZFirstChild(store, parent); n; prev = n, n = n->zNext) {
        if (n->zPrev != prev || n->parent != parent) return -1;
        // The z-order must hold exactly as many nodes as the display order: a longer list fails
        // here, a shorter one at the comparison below.
        if (++zCount > count) return -1;
    }
    if (ZLastChild(store, parent) != prev || zCount != count) return -1;
    return count;
}

}  // namespace

void FillEmptyTopNodes(RecordStore& store) {
    for (RecordNode** top : AllTopNodes(store.tops))
        if (!*top) *top = store.firstNode;
}

bool CheckRecordStore(const RecordStore& store) {
    // `recordCount` covers the top level, while `liveCount` covers the whole tree. Three top
    // records, one of them with two children, give 3 here and 5 at the final comparison.
    const long top = CheckLevel(store, nullptr);
    if (top < 0 || static_cast<uint32_t>(top) != store.recordCount) return false;
    uint32_t nodes = 0;
    uint32_t cursored = 0;
    for (const RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
        if (++nodes > store.pool.liveCount) return false;
        // A node's children are checked before NextInTree steps down to them, so the walk follows
        // links that have already been verified.
        if (n->firstChild && CheckLevel(store, n) < 0) return false;
        if (!n->firstChild && (n->lastChild || ZFirstChild(store, n) || ZLastChild(store, n))) return false;
        if (n->firstChild && !store.zChildren.Contains(n)) return false;
        // Exactly one of the two flags must be set, on childless nodes too; neither or both counts
        // as broken.
        const uint32_t tree = n->flags & (kRecordExpanded | kRecordCollapsed);
        if (tree != kRecordExpanded && tree != kRecordCollapsed) return false;
        if (n->flags & kRecordCursored) ++cursored;
    }
    // The map may hold entries for nodes without children, because PrepareChildren adds empty ends
    // before a run is linked. Its size is therefore bounded by the node count, not matched to the
    // number of parents.
    if (nodes != store.pool.liveCount || store.zChildren.size() > nodes) return false;
    if (store.cursorNode) {
        if (NodeOf(store, store.cursorNode->record) != store.cursorNode) return false;
        if (!(store.cursorNode->flags & kRecordCursored) || cursored != 1) return false;
    } else if (cursored != 0) {
        return false;
    }
    return true;
}

void ReleaseRecordStore(RecordStore& store) {
    // The order matters. ReleaseIdlePool does nothing while nodes are live, and the memset below
    // would then drop the last pointer to the chunks. The map's memory is released before the
    // memset for the same reason.
    FreeAllNodes(store, false);
    store.zChildren.Release();
    ReleaseIdlePool(store.pool);
    const void* owner = store.owner;
    std::memset(&store, 0, sizeof store);
    // The owner survives the reset, so nodes of later insertions carry the same container handle.
    store.owner = const_cast<void*>(owner);
}
