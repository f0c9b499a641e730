// What the fuzzer hands the controls: a seeded generator, client memory that ends at a no-access
// page, texts that stay valid for the whole run, and handles of every kind (real, wrong type, forged).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnfuzz {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>(z ^ (z >> 31));
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[Below(static_cast<uint32_t>(items.size()))]; }

private:
    uint64_t state_;
};

// Numbers at every 16- and 32-bit edge, and small ones.
uint32_t EdgeNumber(Rng& rng);
// A number a message half would plausibly carry: small, an edge, or two such halves.
uint32_t AnyNumber(Rng& rng);

// Client memory: each block lies at the end of a read-write page followed by a no-access page, so a
// read or write past the size the client declared faults at once. Blocks are reused round-robin.
class GuardedMemory {
public:
    GuardedMemory();
    ~GuardedMemory();
    // A block of `size` bytes (at most a page), zero-filled.
    void* Block(size_t size);
    // A zero-terminated text of `length` characters, its terminator the last byte before the guard.
    char* Text(size_t length, char fill);

private:
    static constexpr int kSlots = 24;
    static constexpr size_t kPage = 4096;
    static constexpr size_t kTextBytes = 80 * 1024;
    char* slots_ = nullptr;
    char* text_ = nullptr;
    int next_ = 0;
};

// Texts that stay valid for the whole run: what records, titles and tick texts point to.
const char* LastingText(Rng& rng);
// Handles of every kind: null, a real icon, a real bitmap, a brush, forged values.
HANDLE AnyHandle(Rng& rng);
HICON RealIcon();
HBITMAP RealBitmap();

}  // namespace tarnfuzz
