// The pointer set behind the column indexes.
#include "container/column_pointer_set.h"

#include <cstdlib>

namespace {

// Drops the low three bits, which aligned pointers share, then takes the home slot from the upper
// half of the product. The mask works only while capacity is a power of two.
uint32_t SlotOf(uintptr_t key, uint32_t capacity) {
    uint64_t h = static_cast<uint64_t>(key >> 3) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32) & (capacity - 1);
}

// Probes linearly to the first empty slot without looking for duplicates, so the key must be
// absent and a slot free.
void PlaceInto(uintptr_t* slots, uint32_t capacity, uintptr_t key) {
    uint32_t i = SlotOf(key, capacity);
    while (slots[i] != 0) i = (i + 1) & (capacity - 1);
    slots[i] = key;
}

}  // namespace

bool PointerSet::Contains(const void* p) const {
    uintptr_t key = reinterpret_cast<uintptr_t>(p);
    if (key == 0 || capacity == 0) return false;
    // The loop needs no bound: Reserve keeps at least half the slots empty, so a probe meets a
    // zero.
    for (uint32_t i = SlotOf(key, capacity);; i = (i + 1) & (capacity - 1)) {
        if (slots[i] == key) return true;
        if (slots[i] == 0) return false;
    }
}

bool PointerSet::Reserve(uint32_t extra) {
    uint64_t needed = static_cast<uint64_t>(size) + extra;
    if (needed * 2 <= capacity) return true;  // the load stays at one half or below
    // Adding a ninth member to 16 slots needs 18, so the table doubles to 32.
    uint64_t newCapacity = capacity ? capacity : 16;
    while (newCapacity < needed * 2) newCapacity *= 2;
    if (newCapacity > (1u << 30)) return false;
    auto* grown = static_cast<uintptr_t*>(std::calloc(newCapacity, sizeof(uintptr_t)));
    if (!grown) return false;
    // Home slots depend on the capacity, so members are placed afresh rather than copied.
    for (uint32_t i = 0; i < capacity; ++i)
        if (slots[i]) PlaceInto(grown, static_cast<uint32_t>(newCapacity), slots[i]);
    std::free(slots);
    slots = grown;
    capacity = static_cast<uint32_t>(newCapacity);
    return true;
}

bool PointerSet::Insert(const void* p) {
    uintptr_t key = reinterpret_cast<uintptr_t>(p);
    if (key == 0) return false;
    // Tested before Reserve, so a duplicate neither grows the table nor counts twice.
    if (Contains(p)) return true;
    if (!Reserve(1)) return false;
    PlaceInto(slots, capacity, key);
    ++size;
    return true;
}

void PointerSet::Erase(const void* p) {
    uintptr_t key = reinterpret_cast<uintptr_t>(p);
    if (key == 0 || capacity == 0) return;
    uint32_t mask = capacity - 1;
    uint32_t i = SlotOf(key, capacity);
    while (slots[i] != key) {
        if (slots[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later members of the probe run back so that no lookup stops early at the hole.
    for (uint32_t j = (i + 1) & mask; slots[j] != 0; j = (j + 1) & mask) {
        uint32_t home = SlotOf(slots[j], capacity);
        // A member may fill the hole at i unless its home lies cyclically after i and up to j.
        // With i = 3 and j = 5, home 3 moves but home 4 stays; with i = 15 and j = 1, home 14
        // moves but home 0 stays.
        bool movable = (i <= j) ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = 0;
    --size;
}

// Zeroing the fields leaves an empty set that Insert can allocate for again.
void PointerSet::Release() {
    std::free(slots);
    slots = nullptr;
    capacity = 0;
    size = 0;
}
