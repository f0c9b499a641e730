// The notebook's style bits, named once here for the core and checked against the public header by
// the window code, and its internal style: exactly one back-pages corner, exactly one major edge
// that meets that corner, and at most one of each pair of alternatives of the window style.
#pragma once
#include <cstdint>

namespace tarn::notebook {

// Window style bits (the low 16 bits of GWL_STYLE). The bottom-right corner is the style without
// any corner bit.
constexpr std::uint32_t kStyleBackBottomLeft = 0x0002;
constexpr std::uint32_t kStyleBackTopRight = 0x0004;
constexpr std::uint32_t kStyleBackTopLeft = 0x0008;
// Major edges, the same in the window style and the internal style (bits 4 to 7).
constexpr std::uint32_t kMajorRight = 0x0010;
constexpr std::uint32_t kMajorLeft = 0x0020;
constexpr std::uint32_t kMajorTop = 0x0040;
constexpr std::uint32_t kMajorBottom = 0x0080;
constexpr std::uint32_t kMajorEdges = 0x00F0;
constexpr std::uint32_t kRoundTabs = 0x0100;
constexpr std::uint32_t kPolygonTabs = 0x0200;
constexpr std::uint32_t kSpiralBinding = 0x0400;
constexpr std::uint32_t kStatusRight = 0x1000;
constexpr std::uint32_t kStatusCenter = 0x2000;
constexpr std::uint32_t kTabTextRight = 0x4000;
constexpr std::uint32_t kTabTextCenter = 0x8000;

// Corner codes of the internal style (its low 4 bits).
constexpr std::uint32_t kCornerBottomRight = 0x1;
constexpr std::uint32_t kCornerBottomLeft = 0x2;
constexpr std::uint32_t kCornerTopRight = 0x4;
constexpr std::uint32_t kCornerTopLeft = 0x8;
constexpr std::uint32_t kCorners = 0xF;

constexpr std::uint32_t CornerOf(std::uint32_t style) { return style & kCorners; }
constexpr bool RightCorner(std::uint32_t style) { return style & (kCornerBottomRight | kCornerTopRight); }
constexpr bool BottomCorner(std::uint32_t style) { return style & (kCornerBottomRight | kCornerBottomLeft); }
// Major tabs on the left or right edge: the major row is vertical.
constexpr bool MajorSideways(std::uint32_t style) { return style & (kMajorLeft | kMajorRight); }

// Only the low 16 bits of the window style are read.
std::uint32_t NormalizeStyle(std::uint32_t windowStyle);

}  // namespace tarn::notebook
