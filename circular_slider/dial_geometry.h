// The dial's platform-free geometry: the integer sine table of 6-degree steps, the safe table index
// of a value, and the layout of face, ring and buttons in the window.
#pragma once
#include <cstdint>

#include "circular_slider/dial_model.h"

namespace tarn::dial {

// Sine and cosine of 6j degrees for j = -30..30, scaled by 100, indexed by j + 30. They come from
// the quarter table for 0, 6, ..., 90 degrees: these exact values, not computed ones.
constexpr int kSineTableSize = 61;
constexpr int kSineTableMiddle = 30;  // the index of 0 degrees (12 o'clock)

struct SineTable {
    int32_t sine[kSineTableSize];
    int32_t cosine[kSineTableSize];
};

namespace detail {
constexpr int32_t kQuarter[16] = {0, 10, 20, 30, 40, 50, 58, 67, 74, 80, 86, 91, 95, 97, 99, 100};
constexpr SineTable BuildSineTable() {
    SineTable t{};
    for (int j = -30; j <= 30; ++j) {
        const int a = j < 0 ? -j : j;
        const int32_t s = a <= 15 ? kQuarter[a] : kQuarter[30 - a];
        t.sine[j + 30] = j < 0 ? -s : s;
        t.cosine[j + 30] = a <= 15 ? kQuarter[15 - a] : -kQuarter[a - 15];
    }
    return t;
}
}  // namespace detail

inline constexpr SineTable kSineTable = detail::BuildSineTable();

// The table index of value v on the dial: low at 30 - sweep/2, high at 30 + sweep/2. A value outside
// the range (a new range leaves the old value standing until the next change) counts as the nearest
// limit, so the index never leaves the table.
int SineIndex(const DialModel& model, int32_t v);

struct DialLayout {
    int32_t buttonSize;      // the minus and plus buttons, and the width of the ring
    int32_t halfButtonSize;  // used only by proportional dials; 0 otherwise
    int32_t radius;          // of the face, at least 1
};

// Layout for a window of the given outer size; the title line takes textHeight unless kNoTitle.
DialLayout LayoutDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight);

}  // namespace tarn::dial
