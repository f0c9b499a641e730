// Reads typed values off the front of a fuzz input; past the end every read gives 0, so any input,
// the empty one too, is a valid sequence of values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarnfuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take() {
        T value{};
        const size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        if (n) std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    bool Empty() const { return size_ == 0; }
    size_t Left() const { return size_; }
    const uint8_t* Rest() const { return data_; }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace tarnfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A broken property: said on stderr, then the run stops so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
