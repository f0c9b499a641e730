// The dial's platform-free geometry (see dial_geometry.h).
#include "circular_slider/dial_geometry.h"

namespace tarn::dial {

namespace {

int64_t Clamp(int64_t v, int64_t low, int64_t high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

int SineIndex(const DialModel& model, int32_t v) {
    if (model.high <= model.low) return kSineTableMiddle;
    const int64_t sweep = Clamp(model.sweep, 0, kSineTableSize - 1);
    const int64_t clamped = Clamp(v, model.low, model.high);
    const int64_t step = (clamped - model.low) * sweep / (static_cast<int64_t>(model.high) - model.low);
    return static_cast<int>(Clamp(step - sweep / 2 + kSineTableMiddle, 0, kSineTableSize - 1));
}

DialLayout LayoutDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight) {
    if (!(style & kNoTitle)) height -= textHeight;
    const int32_t d = width < height ? width : height;
    DialLayout layout{};
    if (style & kProportional) {
        layout.buttonSize = static_cast<int32_t>(Clamp((d / 2) / 3, 8, 20));
        layout.halfButtonSize = layout.buttonSize / 2 < 3 ? 3 : layout.buttonSize / 2;
    } else {
        layout.buttonSize = 16;
    }
    layout.radius = d / 2 - layout.buttonSize - 1;
    if (layout.radius < 1) layout.radius = 1;
    return layout;
}

}  // namespace tarn::dial
