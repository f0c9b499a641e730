// The address hash map behind the record index and the allocation registry.
#include "container/record_index.h"

#include <cstdlib>

namespace {

// Fibonacci hashing spreads aligned addresses, whose low bits are all alike.
uint32_t SlotOf(uintptr_t key, uint32_t capacity) {
    const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32) & (capacity - 1);
}

bool Rehash(PointerMap& map, uint32_t capacity) {
    auto* slots = static_cast<PointerSlot*>(std::calloc(capacity, sizeof(PointerSlot)));
    if (!slots) return false;
    for (uint32_t i = 0; i < map.capacity; ++i) {
        if (!map.slots[i].key) continue;
        uint32_t slot = SlotOf(map.slots[i].key, capacity);
        while (slots[slot].key) slot = (slot + 1) & (capacity - 1);
        slots[slot] = map.slots[i];
    }
    std::free(map.slots);
    map.slots = slots;
    map.capacity = capacity;
    return true;
}

// The slot that holds `key`, or the empty slot where it would go.
uint32_t Probe(const PointerMap& map, uintptr_t key) {
    uint32_t slot = SlotOf(key, map.capacity);
    while (map.slots[slot].key && map.slots[slot].key != key) slot = (slot + 1) & (map.capacity - 1);
    return slot;
}

}  // namespace

uintptr_t MapFind(const PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return 0;
    const uint32_t slot = Probe(map, key);
    return map.slots[slot].key ? map.slots[slot].value : 0;
}

bool MapContains(const PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return false;
    return map.slots[Probe(map, key)].key != 0;
}

bool MapReserve(PointerMap& map, uint32_t count) {
    // Kept at most half full so that probe runs stay short.
    uint64_t wanted = map.capacity ? map.capacity : 16;
    while (wanted < static_cast<uint64_t>(count) * 2) wanted *= 2;
    if (wanted > 0x80000000ull) return false;
    return wanted == map.capacity || Rehash(map, static_cast<uint32_t>(wanted));
}

bool MapPut(PointerMap& map, uintptr_t key, uintptr_t value) {
    if (!key) return false;
    if (!MapReserve(map, map.count + 1)) return false;
    const uint32_t slot = Probe(map, key);
    if (!map.slots[slot].key) {
        map.slots[slot].key = key;
        ++map.count;
    }
    map.slots[slot].value = value;
    return true;
}

void MapPrefetch(const PointerMap& map, uintptr_t key) {
    if (map.capacity) __builtin_prefetch(&map.slots[SlotOf(key, map.capacity)]);
}

bool MapAddNew(PointerMap& map, uintptr_t key) {
    if (!key || map.count + 1 > map.capacity / 2) return false;
    const uint32_t slot = Probe(map, key);
    if (map.slots[slot].key) return false;
    map.slots[slot] = PointerSlot{key, 0};
    ++map.count;
    return true;
}

bool MapAssign(PointerMap& map, uintptr_t key, uintptr_t value) {
    if (!key || !map.capacity) return false;
    const uint32_t slot = Probe(map, key);
    if (!map.slots[slot].key) return false;
    map.slots[slot].value = value;
    return true;
}

bool MapErase(PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return false;
    uint32_t hole = Probe(map, key);
    if (!map.slots[hole].key) return false;
    const uint32_t mask = map.capacity - 1;
    // Backward shift: pull later entries of the run into the hole when their home slot allows.
    for (uint32_t next = (hole + 1) & mask; map.slots[next].key; next = (next + 1) & mask) {
        const uint32_t home = SlotOf(map.slots[next].key, map.capacity);
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (!movable) continue;
        map.slots[hole] = map.slots[next];
        hole = next;
    }
    map.slots[hole] = PointerSlot{};
    --map.count;
    // Shrinks once mostly empty, so a container that held a million records gives the room back.
    if (map.capacity > 64 && map.count < map.capacity / 8) Rehash(map, map.capacity / 4);
    return true;
}

void MapRelease(PointerMap& map) {
    std::free(map.slots);
    map = PointerMap{};
}
