// The dial's value model, free of the platform: style bits and their per-style defaults, the range,
// the value and its increments, the one change funnel every input path uses, the end of a press,
// and the bounded title copy. The window procedure applies these and notifies from what they return.
#pragma once
#include <cstdint>

namespace tarn::dial {

// Window style bits (the low word of the window style).
constexpr uint32_t kNoButtons = 0x0001;
constexpr uint32_t kNoTitle = 0x0002;
constexpr uint32_t kNoNumber = 0x0004;
constexpr uint32_t kDirect = 0x0008;
constexpr uint32_t kFullCircle = 0x0010;
constexpr uint32_t kMidTicks = 0x0020;
constexpr uint32_t kProportional = 0x0040;
constexpr uint32_t kNoTicks = 0x0080;
constexpr uint32_t kKnob = 0x0100;
constexpr uint32_t kDisabledStyle = 0x08000000;  // WS_DISABLED in the style copy

// State flags.
constexpr uint32_t kMinusDown = 0x01;
constexpr uint32_t kPlusDown = 0x02;
constexpr uint32_t kApproach = 0x04;
constexpr uint32_t kFocus = 0x08;
constexpr uint32_t kTitleShown = 0x10;
constexpr uint32_t kTimer = 0x20;
constexpr uint32_t kBitmaps = 0x40;
constexpr uint32_t kTracking = 0x80;
// The flags that make up a press in progress (all of them end with the release).
constexpr uint32_t kPressFlags = kMinusDown | kPlusDown | kApproach | kTimer | kTracking;

constexpr int kTitleCapacity = 128;  // 127 characters and the terminator

struct DialModel {
    uint32_t flags;
    uint32_t style;  // the creation style, with the bits a full circle implies
    int32_t low;
    int32_t high;    // high > low always
    int32_t value;   // within low..high after every change; a new range may leave it outside
    int32_t target;
    int32_t scrollIncrement;
    int32_t tickIncrement;
    int32_t sweep;   // 30, 42 or 60 steps of 6 degrees
};

// The sweep a creation style gives, in steps of 6 degrees.
int32_t SweepForStyle(uint32_t style);

// The model of a freshly created dial: range 0..sweep, value at its middle, increments 1 and 3.
DialModel CreateDialModel(uint32_t windowStyle);

// What a change asks the window to do.
struct ValueChange {
    int32_t value;      // the value after the change
    bool sendTracking;  // every nonzero delta reports, even one stopped at a limit
};

// Adds delta and clamps to the range; delta 0 only pulls a stray value back (painting uses it).
ValueChange ChangeValue(DialModel& model, int32_t delta);

// The approach's next delta toward the target: at most one scroll increment, 0 once there.
int32_t ApproachStep(const DialModel& model);

// Each returns false and changes nothing when the request is refused.
bool SetRange(DialModel& model, int32_t low, int32_t high);  // needs high > low; value untouched
bool SetValue(DialModel& model, int32_t value);              // needs low <= value <= high
bool SetIncrements(DialModel& model, int32_t scroll, int32_t tick);  // each in 1..high-low

// The end of a press, whether by the button's release or by a cancel (capture lost, disabled).
struct PressEnd {
    bool wasPressed;    // a press was in progress
    bool releaseMinus;  // the minus button must be redrawn released
    bool releasePlus;
};
PressEnd EndPress(DialModel& model);

// Copies at most 127 characters of text and zero-fills the rest of the title.
void CopyTitle(char (&title)[kTitleCapacity], const char* text);

}  // namespace tarn::dial
