// Inputs of the fuzzer (see fuzz_inputs.h).
#include "tests/fuzz/fuzz_inputs.h"

#include <cstring>

namespace tarnfuzz {

// Turns draws from the seeded generator into numbers, texts and handles, and supplies buffers that
// end right at a no-access page. AnyNumber and AnyHandle build on EdgeNumber, so boundary values
// also turn up as message halves and forged handles. The texts, icon, bitmap and brush are made
// once, on first use, and kept. GuardedMemory reuses its buffers, so what it returns holds only
// for a limited number of calls.
uint32_t EdgeNumber(Rng& rng) {
    static const uint32_t kEdges[] = {0,          1,          2,          0x7F,       0x80,
                                      0xFF,       0x100,      0x7FFF,     0x8000,     0x8001,
                                      0xFFFE,     0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000,
                                      0x80000001, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFF0000, 0x00010001};
    return kEdges[rng.Below(sizeof kEdges / sizeof kEdges[0])];
}

uint32_t AnyNumber(Rng& rng) {
    switch (rng.Below(4)) {
        case 0: return EdgeNumber(rng);
        case 1: return rng.Below(40);
        case 2: return MAKELONG(rng.Below(300), rng.Below(300));
        // MAKELONG keeps the low 16 bits of each edge: 0x10000 gives a half of 0, 0x7FFFFFFF one
        // of 0xFFFF.
        default: return MAKELONG(EdgeNumber(rng), EdgeNumber(rng));
    }
}

GuardedMemory::GuardedMemory() {
    slots_ = static_cast<char*>(VirtualAlloc(nullptr, kSlots * 2 * kPage, MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    // Slot i owns pages 2i and 2i + 1 and the second is closed, so slot 0 is usable at bytes 0 to
    // 4095 and faults from 4096 on.
    for (int i = 0; i < kSlots; ++i) VirtualProtect(slots_ + (2 * i + 1) * kPage, kPage, PAGE_NOACCESS, &old);
    text_ = static_cast<char*>(VirtualAlloc(nullptr, kTextBytes + kPage, MEM_COMMIT, PAGE_READWRITE));
    VirtualProtect(text_ + kTextBytes, kPage, PAGE_NOACCESS, &old);
}

GuardedMemory::~GuardedMemory() {
    VirtualFree(slots_, 0, MEM_RELEASE);
    VirtualFree(text_, 0, MEM_RELEASE);
}

void* GuardedMemory::Block(size_t size) {
    if (size > kPage) size = kPage;
    char* page = slots_ + 2 * kPage * next_;
    // The 24th call after this one gets the same slot and wipes it, so at most 24 blocks are
    // usable at once.
    next_ = (next_ + 1) % kSlots;
    // Pushed against the guard page: 64 bytes start at offset 4032 of the page.
    char* block = page + kPage - size;
    std::memset(block, 0, size);
    return block;
}

char* GuardedMemory::Text(size_t length, char fill) {
    if (length >= kTextBytes) length = kTextBytes - 1;
    // Three characters start at offset 81916, with the terminator at 81919, the last open byte.
    // There is one text buffer, so the next call overwrites this text.
    char* text = text_ + kTextBytes - length - 1;
    std::memset(text, fill, length);
    text[length] = '\0';
    return text;
}

const char* LastingText(Rng& rng) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t = {"", "a", "Alpha", "Beta gamma", "12", "-2147483648", "4294967296",
                                      "0000000", "  spaced  ", "\xE9t\xE9", "tab\there", "line\nbreak"};
        t.push_back(std::string(300, 'w'));
        // Longer than 65535, so the length does not fit in 16 bits.
        t.push_back(std::string(70000, 'L'));
        return t;
    }();
    if (rng.Chance(8)) return nullptr;
    return texts[rng.Below(static_cast<uint32_t>(texts.size()))].c_str();
}

HICON RealIcon() {
    static HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    return icon;
}

HBITMAP RealBitmap() {
    static HBITMAP bitmap = [] {
        static const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        return CreateBitmap(8, 8, 1, 1, bits);
    }();
    return bitmap;
}

HANDLE AnyHandle(Rng& rng) {
    static HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    switch (rng.Below(6)) {
        case 0: return nullptr;
        case 1: return RealIcon();
        case 2: return RealBitmap();
        case 3: return brush;
        case 4: return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x1234 + 4 * rng.Below(64)));
        default: return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(EdgeNumber(rng)));
    }
}

}  // namespace tarnfuzz
