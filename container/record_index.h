// A hash map from addresses to pointer-sized values: open addressing with linear probing and
// backward-shift deletion. The container's index of its own records (record -> node) and the
// library's registry of the record blocks it allocated are both kept in one. All-zero is empty.
#pragma once
#include <cstdint>

// Key and value share a slot, so that a lookup touches one cache line.
struct PointerSlot {
    uintptr_t key;  // 0 = empty
    uintptr_t value;
};

struct PointerMap {
    PointerSlot* slots;
    uint32_t capacity;  // a power of two, or 0
    uint32_t count;
};

// The value stored for `key`, or 0 when the key is absent (0 keys are never present).
uintptr_t MapFind(const PointerMap& map, uintptr_t key);
bool MapContains(const PointerMap& map, uintptr_t key);
// Stores or replaces the value; false only when memory for growing ran out (nothing changed).
bool MapPut(PointerMap& map, uintptr_t key, uintptr_t value);
// Replaces the value of a present key without ever allocating; false when the key is absent.
bool MapAssign(PointerMap& map, uintptr_t key, uintptr_t value);
// Adds `key` with value 0 when absent (the map must have room: MapReserve first). False when the
// key is present already, or when there was no room.
bool MapAddNew(PointerMap& map, uintptr_t key);
// Asks the processor to fetch the slot of `key` ahead of a look-up (reads nothing through `key`).
void MapPrefetch(const PointerMap& map, uintptr_t key);
// Removes the key when present; returns whether it was.
bool MapErase(PointerMap& map, uintptr_t key);
// Makes room for `count` entries in all; false when memory ran out.
bool MapReserve(PointerMap& map, uint32_t count);
void MapRelease(PointerMap& map);

using RecordIndex = PointerMap;
