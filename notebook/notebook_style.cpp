// Building the internal style from the window style.
#include "notebook/notebook_style.h"

namespace tarn {

namespace {

struct CornerRule {
    std::uint32_t styleBit;  // 0: the default corner
    std::uint32_t corner;
    std::uint32_t optionalEdge;  // taken when the style asks for it
    std::uint32_t defaultEdge;
};

// Checked in this order; the first style bit that is set decides.
constexpr CornerRule kCornerRules[] = {
    {0x02, kCornerBottomLeft, kMajorLeft, kMajorBottom},
    {0x04, kCornerTopRight, kMajorRight, kMajorTop},
    {0x08, kCornerTopLeft, kMajorTop, kMajorLeft},
    {0x00, kCornerBottomRight, kMajorBottom, kMajorRight},
};

std::uint32_t FirstOf(std::uint32_t style, std::uint32_t preferred, std::uint32_t other) {
    if (style & preferred) return preferred;
    return style & other;
}

}  // namespace

std::uint32_t NormalizeStyle(std::uint32_t windowStyle) {
    const std::uint32_t s = windowStyle & 0xFFFF;
    std::uint32_t result = 0;
    for (const CornerRule& rule : kCornerRules) {
        if (rule.styleBit && !(s & rule.styleBit)) continue;
        result = rule.corner | ((s & rule.optionalEdge) ? rule.optionalEdge : rule.defaultEdge);
        break;
    }
    result |= FirstOf(s, 0x0100, 0x0200);  // rounded before polygonal tabs
    result |= FirstOf(s, 0x2000, 0x1000);  // centred before right-aligned status text
    result |= FirstOf(s, 0x4000, 0x8000);  // right-aligned before centred tab text
    result |= s & 0x0400;                  // spiral binding
    return result;
}

}  // namespace tarn
