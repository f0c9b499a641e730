// The slider's platform-free core: style bits and state flags, the layout of scales, shaft, arm
// and buttons, the arm's value operations (move, step, snap, detents) and the attribute queries and
// settings. The window layer reads the window's style and client size into the state, calls these,
// and repaints and notifies from what they return.
//
// Dimensions are 16-bit in the interface; every sum and product is formed in 32 bits and a layout
// whose shaft would not fit kMaxExtent pixels is refused (or, where nothing can be refused,
// clamped), so no position wraps into a wrong place.
#pragma once
#include <cstdint>

namespace tarn::slider {

// Window style bits (low word of the window style).
constexpr uint32_t kVertical = 0x0001;
constexpr uint32_t kBottomLeft = 0x0002;
constexpr uint32_t kTopRight = 0x0004;
constexpr uint32_t kSnap = 0x0008;
constexpr uint32_t kButtonsBottomLeft = 0x0010;
constexpr uint32_t kButtonsTopRight = 0x0020;
constexpr uint32_t kOwnerDraw = 0x0040;
constexpr uint32_t kReadOnly = 0x0080;
constexpr uint32_t kRibbon = 0x0100;
constexpr uint32_t kHomeTopRight = 0x0200;
constexpr uint32_t kScale2Primary = 0x0400;
constexpr uint32_t kButtonBits = kButtonsBottomLeft | kButtonsTopRight;
// Style bits whose change after creation is acted upon at once.
constexpr uint32_t kWatchedStyles = kHomeTopRight | kReadOnly | kOwnerDraw | kSnap;  // 0x02C8

// State flags.
constexpr uint16_t kFocus = 0x0001;
constexpr uint16_t kScale2Layout = 0x0002;
constexpr uint16_t kButton1Down = 0x0004;
constexpr uint16_t kButton2Down = 0x0008;
constexpr uint16_t kFirstRepeat = 0x0010;
constexpr uint16_t kButtonHeld = 0x0020;
constexpr uint16_t kHoldingButton2 = 0x0040;
constexpr uint16_t kDragging = 0x0080;
constexpr uint16_t kShaftPlaced = 0x0100;
constexpr uint16_t kAtLowEnd = 0x0200;
constexpr uint16_t kAtHighEnd = 0x0400;
constexpr uint16_t kAutoSpacing1 = 0x0800;
constexpr uint16_t kAutoSpacing2 = 0x1000;
constexpr uint16_t kFocusRedraw = 0x2000;

// Attributes, modes and query codes of the info messages.
constexpr uint16_t kShaftSize = 0;
constexpr uint16_t kShaftPos = 1;
constexpr uint16_t kArmSize = 2;
constexpr uint16_t kArmPos = 3;
constexpr uint16_t kScales = 4;
constexpr uint16_t kPixels = 0;
constexpr uint16_t kIncrement = 1;
constexpr uint16_t kCount = 0;
constexpr uint16_t kSpacing = 1;

constexpr uint32_t kFailure = 0xFFFFFFFFu;  // the -1 result
constexpr uint32_t kControlDataSize = 12;
constexpr uint16_t kAllTicks = 0xFFFF;
// The longest shaft (and widest dimension) a layout may have: every coordinate along it then
// fits a signed 16-bit client coordinate.
constexpr int32_t kMaxExtent = 0x7FFF;
constexpr int32_t kMinShaftBreadth = 6;
constexpr int32_t kMinArmLength = 4;

struct Rect {
    int32_t left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};
struct Point {
    int32_t x, y;
    bool operator==(const Point&) const = default;
};

// The creation block as the client lays it out (12 bytes).
struct ControlData {
    uint32_t size;
    uint16_t increments1;
    uint16_t spacing1;
    uint16_t increments2;
    uint16_t spacing2;
};
static_assert(sizeof(ControlData) == 12);

struct SliderState {
    uint32_t style;  // the whole window style; the core may clear button bits in it
    int32_t clientWidth, clientHeight;
    int32_t screenWidth, screenHeight;  // for the default dimensions
    uint32_t appliedStyle;              // watched bits as last applied
    uint16_t increments[2];             // [0] scale 1, [1] scale 2
    uint16_t spacing[2];                // fitted values where fitted
    int32_t buttonX, buttonY;
    int32_t shaftX, shaftY;
    int32_t placedX, placedY;  // where the client put the assembly (with kShaftPlaced)
    uint16_t armPosition;      // pixels from the home end
    uint16_t armBreadth, armLength;
    uint16_t shaftBreadth, shaftLength;
    uint16_t dragStart;
    uint16_t flags;
    Rect armRect;
};

// ---- metrics and style helpers ----

inline bool IsVertical(const SliderState& s) { return (s.style & kVertical) != 0; }
inline bool HasButtons(const SliderState& s) { return (s.style & kButtonBits) != 0; }
inline int PrimaryIndex(uint32_t style) { return (style & kScale2Primary) ? 1 : 0; }
inline uint16_t PrimaryScaleNumber(const SliderState& s) {
    return static_cast<uint16_t>(PrimaryIndex(s.style) + 1);
}
inline uint16_t PrimarySpacing(const SliderState& s) { return s.spacing[PrimaryIndex(s.style)]; }
inline uint16_t PrimaryIncrements(const SliderState& s) {
    return s.increments[PrimaryIndex(s.style)];
}

// Default dimension: 0 arm length, 1 shaft breadth, 2 arm breadth; always even.
int32_t SliderMetric(int index, uint32_t style, int32_t screenWidth, int32_t screenHeight);
// Length of one arrow button along the shaft for a shaft breadth.
int32_t ButtonLength(int32_t shaftBreadth);

// ---- layout ----

// Fits the scales to the client size and sets the shaft length. Returns false when the shaft of
// an explicit spacing would exceed kMaxExtent (the values are then clamped to fit).
bool LayoutScales(SliderState& s);
// Places the shaft and the buttons in the client area.
void LayoutShaft(SliderState& s);
// Number of pixel positions of the arm, less one.
int32_t ArmRange(const SliderState& s);
Rect ArmRect(const SliderState& s, int32_t position);
Rect ShaftRect(const SliderState& s);
Rect ButtonArea(const SliderState& s);
struct ButtonPair {
    Rect first;   // moves toward the left or bottom end
    Rect second;  // toward the right or top end
};
ButtonPair ButtonRects(const SliderState& s);
// The point from which the tick of increment `index` of scale 1 or 2 is drawn.
Point TickPoint(const SliderState& s, int scale, uint32_t index);
// Arm position under a mouse point (unsigned 16-bit coordinates), limited to ArmRange.
int32_t PixelFromPoint(const SliderState& s, uint16_t x, uint16_t y);

// ---- value operations ----

struct Snapped {
    int32_t increment;
    int32_t pixel;
};
Snapped SnapToIncrement(const SliderState& s, int32_t position);

// Sets kAtLowEnd / kAtHighEnd for the arm; `increment` is read only with kSnap. True if changed.
bool UpdateEndFlags(SliderState& s, int32_t increment);

// What an arm operation asks the window to do.
struct ArmMove {
    bool moved = false;        // the arm rectangle changed: redraw oldRect and newRect
    bool drawArm = false;      // draw the arm at its new place (false while a drag begins)
    bool endsChanged = false;  // the arrow buttons must be redrawn (if there are any)
    bool notify = false;       // send the changed notification
    Rect oldRect{}, newRect{};
};

ArmMove MoveArm(SliderState& s, int32_t position, bool redraw, bool notify);
// direction 1: toward the right or top end; 0: toward the left or bottom end.
ArmMove StepArm(SliderState& s, int direction);

// ---- control data and style ----

// Takes the block (null or a wrong size: defaults) and lays everything out. Refuses, changing
// nothing, a primary scale of fewer than 2 increments or a layout that does not fit.
bool ApplyControlData(SliderState& s, const ControlData* block);
// The block a resize re-applies: fitted spacings as 0, so they are fitted anew.
ControlData CurrentControlData(const SliderState& s);

struct StyleChange {
    bool relaid = false;  // the layout was redone: rebuild the arm image
    ArmMove snap;         // the arm snapped (kSnap switched on)
};
// Acts on a change of the watched bits between the applied style and s.style.
StyleChange ApplyStyleChange(SliderState& s);
inline bool StyleChangePending(const SliderState& s) {
    return (s.style & kWatchedStyles) != s.appliedStyle;
}

// Lays out after a change of shaft breadth or arm size; the arm position is not limited here (the
// settings that call it limit it after, see LimitArmToRange).
void FullRelayout(SliderState& s);
// Puts an arm that stands beyond the range at its far end, as a requested move (redrawn and
// reported); nothing when it is within.
ArmMove LimitArmToRange(SliderState& s);
inline bool ArmBeyondRange(const SliderState& s) { return s.armPosition > ArmRange(s); }

// ---- info messages ----

uint32_t GetInfo(const SliderState& s, uint16_t attribute, uint16_t mode);

struct SetInfoResult {
    uint32_t result = 0;
    bool relaid = false;       // rebuild the arm image and repaint the whole window
    bool shaftPlaced = false;  // the shaft moved: repaint the whole window
    ArmMove move;
};
// `block` is the client's block for kScales (null when the client passed none).
SetInfoResult SetInfo(SliderState& s, uint16_t attribute, uint16_t mode, uint32_t value,
                      const ControlData* block);

}  // namespace tarn::slider
