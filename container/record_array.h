// A growable array of plain values for the store's scratch lists (emphasis changes, removed
// records, nodes to sort). Growth reports failure instead of throwing.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <type_traits>

// Holds trivially copyable values in one realloc-managed block, so growth can move them as bytes
// and no element needs a destructor. Push grows through Reserve, and a false return leaves items,
// count and capacity as they were.
template <class T>
class PodArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodArray() = default;
    ~PodArray() { std::free(items_); }
    PodArray(const PodArray&) = delete;
    PodArray& operator=(const PodArray&) = delete;

    bool Reserve(uint32_t wanted) {
        if (wanted <= capacity_) return true;
        uint32_t capacity = capacity_ ? capacity_ : 8;
        // Doubling starts at 8, so a first request for 20 goes 8, 16, 32. A request above 2^30
        // fails here, before the doubled capacity could overflow.
        while (capacity < wanted) {
            if (capacity > 0x7FFFFFFFu / 2) return false;
            capacity *= 2;
        }
        if (capacity > SIZE_MAX / sizeof(T)) return false;
        // The block may move, so pointers, references and iterators taken earlier do not survive
        // growth. On failure items_ still owns the old block.
        T* grown = static_cast<T*>(std::realloc(items_, capacity * sizeof(T)));
        if (!grown) return false;
        items_ = grown;
        capacity_ = capacity;
        return true;
    }
    bool Push(const T& value) {
        if (count_ == capacity_ && !Reserve(count_ + 1)) return false;
        items_[count_++] = value;
        return true;
    }
    void Pop() { --count_; }  // the array is not empty
    void Clear() { count_ = 0; }
    uint32_t capacity() const { return capacity_; }
    uint32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](uint32_t i) { return items_[i]; }
    const T& operator[](uint32_t i) const { return items_[i]; }
    T* begin() { return items_; }
    T* end() { return items_ + count_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }

private:
    T* items_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};
