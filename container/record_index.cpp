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
    uintptr_t* keys = static_cast<uintptr_t*>(std::calloc(capacity, sizeof(uintptr_t)));
    uintptr_t* values = static_cast<uintptr_t*>(std::calloc(capacity, sizeof(uintptr_t)));
    if (!keys || !values) {
        std::free(keys);
        std::free(values);
        return false;
    }
    for (uint32_t i = 0; i < map.capacity; ++i) {
        if (!map.keys[i]) continue;
        uint32_t slot = SlotOf(map.keys[i], capacity);
        while (keys[slot]) slot = (slot + 1) & (capacity - 1);
        keys[slot] = map.keys[i];
        values[slot] = map.values[i];
    }
    std::free(map.keys);
    std::free(map.values);
    map.keys = keys;
    map.values = values;
    map.capacity = capacity;
    return true;
}

// The slot that holds `key`, or the empty slot where it would go.
uint32_t Probe(const PointerMap& map, uintptr_t key) {
    uint32_t slot = SlotOf(key, map.capacity);
    while (map.keys[slot] && map.keys[slot] != key) slot = (slot + 1) & (map.capacity - 1);
    return slot;
}

}  // namespace

uintptr_t MapFind(const PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return 0;
    const uint32_t slot = Probe(map, key);
    return map.keys[slot] ? map.values[slot] : 0;
}

bool MapContains(const PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return false;
    return map.keys[Probe(map, key)] != 0;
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
    if (!map.keys[slot]) {
        map.keys[slot] = key;
        ++map.count;
    }
    map.values[slot] = value;
    return true;
}

bool MapAssign(PointerMap& map, uintptr_t key, uintptr_t value) {
    if (!key || !map.capacity) return false;
    const uint32_t slot = Probe(map, key);
    if (!map.keys[slot]) return false;
    map.values[slot] = value;
    return true;
}

bool MapErase(PointerMap& map, uintptr_t key) {
    if (!key || !map.capacity) return false;
    uint32_t hole = Probe(map, key);
    if (!map.keys[hole]) return false;
    const uint32_t mask = map.capacity - 1;
    // Backward shift: pull later entries of the run into the hole when their home slot allows.
    for (uint32_t next = (hole + 1) & mask; map.keys[next]; next = (next + 1) & mask) {
        const uint32_t home = SlotOf(map.keys[next], map.capacity);
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (!movable) continue;
        map.keys[hole] = map.keys[next];
        map.values[hole] = map.values[next];
        hole = next;
    }
    map.keys[hole] = 0;
    map.values[hole] = 0;
    --map.count;
    // Shrinks once mostly empty, so a container that held a million records gives the room back.
    if (map.capacity > 64 && map.count < map.capacity / 8) Rehash(map, map.capacity / 4);
    return true;
}

void MapRelease(PointerMap& map) {
    std::free(map.keys);
    std::free(map.values);
    map = PointerMap{};
}
