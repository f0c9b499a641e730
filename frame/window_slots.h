// Window extra bytes of the library's classes, counted in slots. A slot is a 32-bit long on 32-bit
// Windows, where the offsets and counts are the fixed interface, and pointer-sized on 64-bit Windows,
// so that every slot that keeps a pointer holds all of it and the others keep their places.
#pragma once
#include <windows.h>

namespace tarn {

constexpr int kWindowSlotBytes = static_cast<int>(sizeof(LONG_PTR));

// Byte offset of slot `index`, and the extra bytes of a class with `count` slots.
constexpr int WindowSlot(int index) { return index * kWindowSlotBytes; }
constexpr int WindowSlots(int count) { return count * kWindowSlotBytes; }

}  // namespace tarn
