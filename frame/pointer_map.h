// The library's one hash table of addresses: open addressing with linear probing and backward-shift
// removal, kept at most half full, shrinking once mostly empty. PointerMap<Value> maps an address
// to a value stored beside it (one cache line per look-up); PointerSet is the same table without
// values. Every control checks the client pointers it is handed against one of these before it
// follows them, so a look-up never reads through its key.
//
// An all-zero table is a valid empty one, so it may live in zero-filled instance memory; Release()
// gives its memory back and leaves it all-zero again. Growth reports running out of memory instead
// of aborting, and a failed growth changes nothing. The null address is never a member.
// Platform-free.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace tarn {

// Largest table, in slots: far beyond any count a 16-bit-counted message can build up.
constexpr uint32_t kPointerTableMaxSlots = 0x80000000u;

// The slot a key would take in an empty table of `capacity` (a power of two) slots. Fibonacci
// hashing spreads aligned addresses, whose low bits are all alike. Exposed for the tests, which
// build keys whose runs wrap round the end of the table.
inline uint32_t PointerHomeSlot(uintptr_t key, uint32_t capacity) {
    const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32) & (capacity - 1);
}

template <typename Value>
struct PointerMapSlot {
    uintptr_t key;  // 0 = empty
    Value value;
};

struct PointerSetSlot {
    uintptr_t key;  // 0 = empty
};

// The table shared by the map and the set; Slot starts with `uintptr_t key`.
template <typename Slot>
struct PointerTable {
    Slot* slots;        // capacity entries
    uint32_t capacity;  // 0 or a power of two
    uint32_t count;

    uint32_t size() const { return count; }

    bool Contains(const void* key) const {
        if (!key || !capacity) return false;
        return slots[Probe(Key(key))].key != 0;
    }

    // Makes room for `total` members in all, so that adding up to that many cannot fail.
    bool Reserve(uint64_t total) {
        uint64_t wanted = capacity ? capacity : 16;
        while (wanted < total * 2) wanted *= 2;
        if (wanted > kPointerTableMaxSlots) return false;
        return wanted == capacity || Rehash(static_cast<uint32_t>(wanted));
    }
    // Makes room for `extra` members besides the present ones.
    bool ReserveMore(uint32_t extra) { return Reserve(static_cast<uint64_t>(count) + extra); }

    // Removes the key when present; returns whether it was. May shrink the table, never below
    // twice its members.
    bool Erase(const void* key) {
        if (!key || !capacity) return false;
        uint32_t hole = Probe(Key(key));
        if (!slots[hole].key) return false;
        const uint32_t mask = capacity - 1;
        // Pull each later member of the run into the hole unless its home lies after the hole.
        for (uint32_t next = (hole + 1) & mask; slots[next].key; next = (next + 1) & mask) {
            const uint32_t home = PointerHomeSlot(slots[next].key, capacity);
            if (((next - home) & mask) < ((next - hole) & mask)) continue;
            slots[hole] = slots[next];
            hole = next;
        }
        slots[hole] = Slot{};
        --count;
        // A container that held a million records gives the room back once mostly empty.
        if (capacity > 64 && count < capacity / 8) Rehash(capacity / 4);
        return true;
    }

    // Asks the processor to fetch the slot of `key` ahead of a look-up (reads nothing through it).
    void Prefetch(const void* key) const {
        if (capacity) __builtin_prefetch(&slots[PointerHomeSlot(Key(key), capacity)]);
    }

    // Empties the table and keeps its room.
    void Clear() {
        for (uint32_t i = 0; i < capacity; ++i) slots[i] = Slot{};
        count = 0;
    }

    void Release() {
        std::free(slots);
        slots = nullptr;
        capacity = count = 0;
    }

protected:
    static uintptr_t Key(const void* key) { return reinterpret_cast<uintptr_t>(key); }

    // The slot that holds `key`, or the empty slot where it would go (capacity > 0).
    uint32_t Probe(uintptr_t key) const {
        uint32_t slot = PointerHomeSlot(key, capacity);
        while (slots[slot].key && slots[slot].key != key) slot = (slot + 1) & (capacity - 1);
        return slot;
    }

    // The slot of a key that is not present yet, filled with the key (the table has room).
    Slot& Add(uintptr_t key, uint32_t slot) {
        slots[slot] = Slot{};
        slots[slot].key = key;
        ++count;
        return slots[slot];
    }

    bool HasRoomForOneMore() const { return static_cast<uint64_t>(count + 1) * 2 <= capacity; }

    bool Rehash(uint32_t newCapacity) {
        auto* fresh = static_cast<Slot*>(std::calloc(newCapacity, sizeof(Slot)));
        if (!fresh) return false;
        for (uint32_t i = 0; i < capacity; ++i) {
            if (!slots[i].key) continue;
            uint32_t slot = PointerHomeSlot(slots[i].key, newCapacity);
            while (fresh[slot].key) slot = (slot + 1) & (newCapacity - 1);
            fresh[slot] = slots[i];
        }
        std::free(slots);
        slots = fresh;
        capacity = newCapacity;
        return true;
    }
};

// Address -> Value (a pointer or a pointer-sized integer; Value{} means "none").
template <typename Value>
struct PointerMap : PointerTable<PointerMapSlot<Value>> {
    using Base = PointerTable<PointerMapSlot<Value>>;

    // The value stored for `key`, or Value{} when the key is absent.
    Value Find(const void* key) const {
        if (!key || !this->capacity) return Value{};
        const auto& slot = this->slots[this->Probe(Base::Key(key))];
        return slot.key ? slot.value : Value{};
    }

    // Stores or replaces the value; false only when memory for growing ran out (nothing changed).
    bool Put(const void* key, Value value) {
        if (!key || !this->ReserveMore(1)) return false;
        const uint32_t slot = this->Probe(Base::Key(key));
        if (!this->slots[slot].key) this->Add(Base::Key(key), slot);
        this->slots[slot].value = value;
        return true;
    }

    // Adds an absent key without ever allocating (Reserve first). False when the key is present
    // already, or when there is no room.
    bool AddNew(const void* key, Value value) {
        if (!key || !this->HasRoomForOneMore()) return false;
        const uint32_t slot = this->Probe(Base::Key(key));
        if (this->slots[slot].key) return false;
        this->Add(Base::Key(key), slot).value = value;
        return true;
    }

    // Replaces the value of a present key without ever allocating; false when the key is absent.
    bool Assign(const void* key, Value value) {
        if (!key || !this->capacity) return false;
        auto& slot = this->slots[this->Probe(Base::Key(key))];
        if (!slot.key) return false;
        slot.value = value;
        return true;
    }
};

struct PointerSet : PointerTable<PointerSetSlot> {
    // Adds the key, growing when needed; true when it is a member afterwards (also when it was
    // one already), false for null or when memory ran out (nothing changed).
    bool Insert(const void* key) {
        if (!key) return false;
        if (Contains(key)) return true;
        return ReserveMore(1) && AddNew(key);
    }

    // Adds an absent key without ever allocating (Reserve first). False when the key is present
    // already, or when there is no room.
    bool AddNew(const void* key) {
        if (!key || !HasRoomForOneMore()) return false;
        const uint32_t slot = Probe(Key(key));
        if (slots[slot].key) return false;
        Add(Key(key), slot);
        return true;
    }
};

}  // namespace tarn
