// The container's heap sort: in place, ascending, the comparisons as the sorting rules state them.
// It sorts any array whose items name a record: node pointers (sorted insertion) or record and node
// pairs (sorting the tree), which let the comparisons read records without touching the nodes.
// The store's callbackDepth is raised around each comparison, so that the lists refuse every change
// while the client compares. Platform-free.
#pragma once
#include <cstdint>

#include "container/record_ops.h"

struct SortItem {
    RecordHeader* record;
    RecordNode* node;
};

inline RecordHeader* RecordOf(const RecordNode* node) { return node->record; }
inline RecordHeader* RecordOf(const SortItem& item) { return item.record; }
// What a comparison of the item will read first, fetched ahead of it: the node, or the record's
// header and the client bytes that follow it.
inline void Prefetch(const RecordNode* node) { __builtin_prefetch(node); }
inline void Prefetch(const SortItem& item) {
    __builtin_prefetch(item.record);
    __builtin_prefetch(reinterpret_cast<const char*>(item.record) + sizeof(RecordHeader));
}

template <class Item>
int32_t CompareRecords(RecordStore& store, const RecordComparer& comparer, const Item& a, const Item& b) {
    ++store.callbackDepth;
    const int32_t result = comparer.compare(comparer.context, RecordOf(a), RecordOf(b));
    --store.callbackDepth;
    return result;
}

// Sift down from 1-based position i over heap[0..size-1]. A deep heap of records spread over memory
// waits on memory at every step, so each step fetches what the steps after it will read.
template <class Item>
void SiftDown(RecordStore& store, Item* heap, uint32_t i, uint32_t size, const RecordComparer& comparer) {
    const Item element = heap[i - 1];
    while (2 * i <= size) {
        uint32_t child = 2 * i;
        if (child + 1 <= size && CompareRecords(store, comparer, heap[child], heap[child - 1]) > 0) ++child;
        // Two levels ahead on the way down: the grandchildren of the child taken are the ones the
        // step after next compares; the array entries one level further are fetched for the next
        // step to read.
        for (uint32_t g = 4 * child; g < 4 * child + 4 && g <= size; ++g) Prefetch(heap[g - 1]);
        if (8 * child <= size) __builtin_prefetch(&heap[8 * child - 1]);
        if (CompareRecords(store, comparer, element, heap[child - 1]) >= 0) break;
        heap[i - 1] = heap[child - 1];
        i = child;
    }
    heap[i - 1] = element;
}

template <class Item>
void HeapSortIn(RecordStore& store, Item* items, uint32_t count, const RecordComparer& comparer) {
    for (uint32_t i = count / 2; i >= 1; --i) SiftDown(store, items, i, count, comparer);
    for (uint32_t size = count; size > 1; --size) {
        const Item top = items[0];
        items[0] = items[size - 1];
        items[size - 1] = top;
        SiftDown(store, items, 1, size - 1, comparer);
    }
}
