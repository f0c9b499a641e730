// The notebook's internal style: exactly one back-pages corner, exactly one major edge that meets
// that corner, and at most one of each pair of alternatives of the window style.
#pragma once
#include <cstdint>

namespace tarn {

// Corner codes of the internal style (low 4 bits).
constexpr std::uint32_t kCornerBottomRight = 0x1;
constexpr std::uint32_t kCornerBottomLeft = 0x2;
constexpr std::uint32_t kCornerTopRight = 0x4;
constexpr std::uint32_t kCornerTopLeft = 0x8;
// Major edges (bits 4 to 7), the same in the window style and the internal style.
constexpr std::uint32_t kMajorRight = 0x10;
constexpr std::uint32_t kMajorLeft = 0x20;
constexpr std::uint32_t kMajorTop = 0x40;
constexpr std::uint32_t kMajorBottom = 0x80;

// Only the low 16 bits of the window style are read.
std::uint32_t NormalizeStyle(std::uint32_t windowStyle);

}  // namespace tarn
