// The dial's value model (see dial_model.h).
#include "circular_slider/dial_model.h"

namespace tarn::dial {

namespace {

// Takes 64 bits so that callers can pass a sum that would overflow 32; the cast is exact because v
// then lies between the two limits.
int32_t Clamp(int64_t v, int32_t low, int32_t high) {
    if (v < low) return low;
    if (v > high) return high;
    return static_cast<int32_t>(v);
}

// The range's true width; a 16-bit difference would wrap for ranges wider than 32767.
int64_t RangeWidth(const DialModel& model) {
    return static_cast<int64_t>(model.high) - model.low;
}

}  // namespace

int32_t SweepForStyle(uint32_t style) {
    // Sweeps count steps of 6 degrees: 60 is the whole circle, 42 is 252 degrees, 30 is a half
    // circle.
    if (style & kFullCircle) return 60;
    if ((style & kNoButtons) || ((style & kNoTicks) && (style & kKnob))) return 42;
    return 30;
}

DialModel CreateDialModel(uint32_t windowStyle) {
    DialModel model{};
    model.style = windowStyle;
    if (windowStyle & kFullCircle) model.style |= kNoButtons | kNoNumber;
    model.sweep = SweepForStyle(windowStyle);
    model.low = 0;
    model.high = model.sweep;
    model.value = model.sweep / 2;
    model.scrollIncrement = 1;
    model.tickIncrement = 3;
    return model;
}

ValueChange ChangeValue(DialModel& model, int32_t delta) {
    // A delta of 0 still clamps, so it pulls in a value that SetRange left outside the new limits.
    model.value = Clamp(static_cast<int64_t>(model.value) + delta, model.low, model.high);
    // The second member reports a nonzero delta, not a moved value: +1 at the high limit still
    // gives true.
    return {model.value, delta != 0};
}

// Returns the signed gap to the target, cut to one scroll increment so the walk never overshoots.
// With value 3, target 10 and increment 4 the steps are 4, 3, then 0.
int32_t ApproachStep(const DialModel& model) {
    const int64_t gap = static_cast<int64_t>(model.target) - model.value;
    const int64_t increment = model.scrollIncrement;
    if (gap > increment) return static_cast<int32_t>(increment);
    if (gap < -increment) return static_cast<int32_t>(-increment);
    return static_cast<int32_t>(gap);
}

bool SetRange(DialModel& model, int32_t low, int32_t high) {
    // An empty range is refused too, so low stays below high and the width is at least 1.
    if (high <= low) return false;
    model.low = low;
    model.high = high;
    return true;
}

bool SetValue(DialModel& model, int32_t value) {
    if (value < model.low || value > model.high) return false;
    model.value = value;
    return true;
}

bool SetIncrements(DialModel& model, int32_t scroll, int32_t tick) {
    const int64_t width = RangeWidth(model);
    // For 0 to 30 an increment of 30 passes and 31 is refused; on refusal neither increment
    // changes.
    if (scroll <= 0 || tick <= 0 || scroll > width || tick > width) return false;
    model.scrollIncrement = scroll;
    model.tickIncrement = tick;
    return true;
}

PressEnd EndPress(DialModel& model) {
    PressEnd end{};
    end.wasPressed = (model.flags & kPressFlags) != 0;
    // Only one button is ever held; the minus one wins as the release does it.
    end.releaseMinus = (model.flags & kMinusDown) != 0;
    end.releasePlus = !end.releaseMinus && (model.flags & kPlusDown) != 0;
    // Cleared only after the flags above are read, so a second call reports no press.
    model.flags &= ~kPressFlags;
    return end;
}

void CopyTitle(char (&title)[kTitleCapacity], const char* text) {
    int n = 0;
    if (text)
        for (; n < kTitleCapacity - 1 && text[n] != '\0'; ++n) title[n] = text[n];
    // Fills the whole rest, which ends the text and wipes a longer old title; null text leaves it
    // empty.
    for (; n < kTitleCapacity; ++n) title[n] = '\0';
}

}  // namespace tarn::dial
