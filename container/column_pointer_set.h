// A set of pointers with constant-time lookup: open addressing, linear probing, backward-shift
// removal. All zero is a valid empty set, so it can live in zero-filled instance memory; growth
// reports running out of memory instead of aborting. Platform-free.
#pragma once
#include <cstdint>

struct PointerSet {
    uintptr_t* slots;   // 0 marks an empty slot; capacity is 0 or a power of two
    uint32_t capacity;
    uint32_t size;

    bool Contains(const void* p) const;
    // False when memory runs out (the set is unchanged). Inserting a present pointer succeeds.
    bool Insert(const void* p);
    void Erase(const void* p);
    // Makes room for `extra` more pointers, so that the next `extra` inserts cannot fail.
    bool Reserve(uint32_t extra);
    // Frees the table; the set is empty and zero again.
    void Release();
};
