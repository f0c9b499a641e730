// Inside the record store: the node pool and the freeing of nodes, subtrees and whole stores.
// Not for the window layer, which goes through record_ops.h.
#pragma once
#include "container/record_store.h"

// A record has exactly one tree state bit in a container: with both it is collapsed, with neither
// it becomes collapsed.
inline uint32_t NormaliseTreeState(uint32_t flags) {
    if ((flags & kRecordExpanded) && (flags & kRecordCollapsed)) return flags & ~kRecordExpanded;
    if (!(flags & (kRecordExpanded | kRecordCollapsed))) return flags | kRecordCollapsed;
    return flags;
}

bool ReserveNodes(NodePool& pool, uint32_t count);
RecordNode* TakeNode(NodePool& pool);  // zero-filled, or 0 when memory ran out
void GiveBackNode(NodePool& pool, RecordNode* node);
// Frees the pool's memory once no node is live.
void ReleaseIdlePool(NodePool& pool);

// Frees one node that is no longer linked into any list: it leaves its record's node
// chain; with `freeRecords` a record that ends up in no container is freed too. The caller holds
// the registry lock.
void FreeNodeLocked(RecordStore& store, RecordNode* node, bool freeRecords);
// Frees `root` and all its descendants (children first), iteratively.
void FreeSubtreeLocked(RecordStore& store, RecordNode* root, bool freeRecords);
// Frees every node of the store; the lists and counts are reset.
void FreeAllNodes(RecordStore& store, bool freeRecords);
// Drops rubber-band entries of `root` and its descendants (all entries for root 0).
void DropBandEntries(RecordStore& store, const RecordNode* root);
// Appends an entry for `node` that notes whether it is selected; false when memory is exhausted.
bool AppendBandEntry(RecordStore& store, RecordNode* node);
