// The horizontal scale factor the Notebook's drawing takes from the system font.
#pragma once

namespace tarn {

// 2560 / width rounded, divided by 640; at least 1. A width of 0 (seen with some system fonts)
// gives 1 instead of dividing by zero.
inline unsigned short FontScaleFromWidth(int width) {
    if (width == 0) return 1;
    const int factor = (width / 2 + 2560) / width / 640;
    return factor < 2 ? 1 : static_cast<unsigned short>(factor);
}

}  // namespace tarn
