// Building the internal style from the window style.
#include "notebook/notebook_style.h"

namespace tarn::notebook {

namespace {

struct CornerRule {
    std::uint32_t styleBit;  // 0: the default corner
    std::uint32_t corner;
    std::uint32_t optionalEdge;  // taken when the style asks for it
    std::uint32_t defaultEdge;
};

// Checked in this order; the first style bit that is set decides.
constexpr CornerRule kCornerRules[] = {
    {kStyleBackBottomLeft, kCornerBottomLeft, kMajorLeft, kMajorBottom},
    {kStyleBackTopRight, kCornerTopRight, kMajorRight, kMajorTop},
    {kStyleBackTopLeft, kCornerTopLeft, kMajorTop, kMajorLeft},
    {0, kCornerBottomRight, kMajorBottom, kMajorRight},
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
    result |= FirstOf(s, kRoundTabs, kPolygonTabs);
    result |= FirstOf(s, kStatusCenter, kStatusRight);
    result |= FirstOf(s, kTabTextRight, kTabTextCenter);
    result |= s & kSpiralBinding;
    return result;
}

}  // namespace tarn::notebook
