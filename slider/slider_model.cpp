// The slider's layout and value arithmetic (see slider_model.h).
#include "slider/slider_model.h"

#include <algorithm>

namespace tarn::slider {

namespace {

// Halving a difference of dimensions is an arithmetic shift of the signed difference.
constexpr int32_t Half(int32_t v) { return v >> 1; }

bool HomeTopRight(const SliderState& s) { return (s.style & kHomeTopRight) != 0; }
bool Snaps(const SliderState& s) { return (s.style & kSnap) != 0; }

// Takes the array index 0 or 1, not the scale number 1 or 2.
uint16_t AutoFlag(int scaleIndex) { return scaleIndex == 0 ? kAutoSpacing1 : kAutoSpacing2; }

// (increments - 1) x spacing; a scale of fewer than 2 increments has no length.
int32_t ScaleProduct(uint16_t increments, uint16_t spacing) {
    return increments < 2 ? 0 : (int32_t{increments} - 1) * spacing;
}

// A fitted spacing is stored as a nonzero number, so the flag is what remembers on the next layout
// that it was computed and must be computed again.
bool WantsFit(const SliderState& s, int i) {
    return (s.spacing[i] == 0 && s.increments[i] > 1) || (s.flags & AutoFlag(i));
}

int32_t AlongSize(const SliderState& s) { return IsVertical(s) ? s.clientHeight : s.clientWidth; }
int32_t AcrossSize(const SliderState& s) { return IsVertical(s) ? s.clientWidth : s.clientHeight; }

// Two buttons lie end to end with a gap of 2 pixels between them and the shaft.
int32_t AssemblyLength(const SliderState& s) {
    int32_t total = s.shaftLength;
    if (HasButtons(s)) total += 2 * ButtonLength(s.shaftBreadth) + 2;
    return total;
}

// The arm's current increment, which the end flags of a snapping slider follow.
int32_t CurrentIncrement(const SliderState& s) {
    return SnapToIncrement(s, s.armPosition).increment;
}

// Needs the spacings of the finished layout, since ArmRange is derived from them. The arm's
// rectangle is not touched and must be computed afterwards.
void ClampArmPosition(SliderState& s) {
    s.armPosition = static_cast<uint16_t>(std::min<int32_t>(s.armPosition, ArmRange(s)));
}

uint32_t Pack(int32_t low, int32_t high) {
    return (static_cast<uint32_t>(low) & 0xFFFFu) | (static_cast<uint32_t>(high) << 16);
}

}  // namespace

// Scales a base size from a 640 by 480 screen to the actual one. Index 0 of a horizontal slider at
// a width of 1366 gives 8 * 1366 / 640 = 17, rounded up to 18.
int32_t SliderMetric(int index, uint32_t style, int32_t screenWidth, int32_t screenHeight) {
    static constexpr int32_t kBase[3] = {8, 8, 12};
    const int32_t base = kBase[std::clamp(index, 0, 2)];
    const bool lengthIndex = index == 0;
    const bool vertical = (style & kVertical) != 0;
    // The arm length of a horizontal slider and the breadths of a vertical one lie across the
    // screen's width.
    const bool horizontalOnScreen = lengthIndex != vertical;
    const int32_t scaled =
        horizontalOnScreen ? base * screenWidth / 640 : base * screenHeight / 480;
    // Rounds an odd result up to the next even number.
    return (scaled + 1) & ~1;
}

// The steps add up: breadth 8 gives 7, 10 gives 10, 19 gives 12, 20 gives 14 and 25 gives 16. The
// last term stops at 18, so from breadth 60 on the length stays 30.
int32_t ButtonLength(int32_t b) {
    int32_t length = 7;
    if (b > 8) length += 3;
    if (b > 10) length += 2;
    if (b > 19) length += std::min(2 * ((b - 15) / 5), 18);
    return length;
}

// Sets the spacings, then the shaft length. False means that an explicit spacing had to be cut
// down, but the state is changed all the same, so a caller that wants to refuse runs this on a
// copy. The primary scale must come first, because the secondary one is fitted to the shaft length
// it yields.
bool LayoutScales(SliderState& s) {
    bool fits = true;
    int32_t available = static_cast<int16_t>(AlongSize(s));
    if (HasButtons(s)) available -= 2 * ButtonLength(s.shaftBreadth) + 2;
    const int p = PrimaryIndex(s.style);
    const int q = 1 - p;
    // The arm plus 4 pixels is the part of the shaft that is not travel; ArmRect leaves 2 of them
    // at each end.
    const int32_t armSpan = s.armLength + 4;
    // Room along the shaft for the primary scale's product.
    const int32_t room = std::max<int32_t>(kMaxExtent - armSpan, 0);

    // With 200 pixels available, an arm of 16 and 10 increments, the span is 20 and the spacing
    // (200 - 20) / 9 = 20.
    if (WantsFit(s, p)) {
        int32_t spacing = 0;
        if (s.increments[p] >= 2 && available > 0) {
            const int32_t gaps = int32_t{s.increments[p]} - 1;
            // A window too small for the arm still gets a movable (if overlong) shaft.
            spacing = std::max<int32_t>((available - armSpan) / gaps, 1);
            // Applied after the minimum of 1, so with more gaps than room the spacing becomes 0
            // and the shaft stays within kMaxExtent.
            spacing = std::min(spacing, room / gaps);
        }
        s.spacing[p] = static_cast<uint16_t>(spacing);
        s.flags |= AutoFlag(p);
    } else if (ScaleProduct(s.increments[p], s.spacing[p]) > room) {
        fits = false;
        // The largest spacing that fits. The divisor is at least 1 here, since a scale of fewer
        // than 2 increments has product 0 and does not reach this branch.
        s.spacing[p] = static_cast<uint16_t>(room / (int32_t{s.increments[p]} - 1));
    }
    s.shaftLength =
        static_cast<uint16_t>(ScaleProduct(s.increments[p], s.spacing[p]) + armSpan);
    // Records which scale the shaft was laid out for; ArmRange compares it with the style to
    // notice a switch.
    if (p == 1)
        s.flags |= kScale2Layout;
    else
        s.flags &= ~kScale2Layout;

    if (WantsFit(s, q)) {
        // No minimum: the secondary scale spreads over the primary one's length.
        const int32_t span = s.shaftLength - armSpan;
        // Over a primary length of 180, a secondary scale of 7 increments gets 180 / 6 = 30. The
        // division rounds down, so its last tick may fall short of the primary scale's end.
        s.spacing[q] = static_cast<uint16_t>(
            s.increments[q] >= 2 ? span / (int32_t{s.increments[q]} - 1) : 0);
        s.flags |= AutoFlag(q);
    } else if (ScaleProduct(s.increments[q], s.spacing[q]) > kMaxExtent) {
        // An explicit secondary spacing is held to kMaxExtent and not to the shaft, so this scale
        // may run past the shaft's end.
        fits = false;
        s.spacing[q] = static_cast<uint16_t>(kMaxExtent / (int32_t{s.increments[q]} - 1));
    }
    return fits;
}

// Works in directions along and across the shaft and turns them into x and y at the end. It reads
// the shaft length, so LayoutScales has to run first.
void LayoutShaft(SliderState& s) {
    const bool vertical = IsVertical(s);
    const int32_t total = AssemblyLength(s);
    int32_t along, across;
    // The placed point is the start of shaft and buttons together: with the buttons in front, the
    // shaft itself begins further along.
    if (s.flags & kShaftPlaced) {
        along = vertical ? s.placedY : s.placedX;
        across = vertical ? s.placedX : s.placedY;
    } else {
        // How far the arm sticks out beside the shaft. With a shaft of 8, an arm of 12 and a
        // window 40 across, the overhang is 2, so the shaft lies at 2 on the near edge, at 30 on
        // the far edge and at 16 in the middle.
        const int32_t armOverhang = Half(int32_t{s.armBreadth} - s.shaftBreadth);
        // For a vertical slider the near edge is the left one, for a horizontal slider the top. If
        // both style bits are set, the near edge wins.
        const bool nearEdge = vertical ? (s.style & kBottomLeft) : (s.style & kTopRight);
        const bool farEdge = vertical ? (s.style & kTopRight) : (s.style & kBottomLeft);
        if (nearEdge)
            across = armOverhang;
        else if (farEdge)
            across = AcrossSize(s) - s.shaftBreadth - armOverhang;
        else
            across = Half(AcrossSize(s) - s.shaftBreadth);
        // Negative when the assembly is longer than the window, which then cuts off both ends.
        along = Half(AlongSize(s) - total);
    }
    int32_t buttonAlong = along;
    if (HasButtons(s)) {
        // For a shaft breadth of 8 this is 2 * 7 + 2 = 16: buttons in front push the shaft 16
        // pixels along, buttons behind start 2 pixels after it.
        const int32_t pair = 2 * ButtonLength(s.shaftBreadth) + 2;
        // Buttons before the shaft: left of a horizontal one, above a vertical one.
        const bool bottomLeft = (s.style & kButtonsBottomLeft) != 0;
        const bool before = vertical ? !bottomLeft : bottomLeft;
        if (before)
            along += pair;
        else
            buttonAlong = along + s.shaftLength + 2;
    }
    s.shaftX = vertical ? across : along;
    s.shaftY = vertical ? along : across;
    s.buttonX = vertical ? across : buttonAlong;
    s.buttonY = vertical ? buttonAlong : across;
}

// The largest arm position in pixels, so 10 increments spaced 20 apart give 180. It is 0 for a
// primary scale of fewer than 2 increments, and the arm then stays at home.
int32_t ArmRange(const SliderState& s) {
    const int p = PrimaryIndex(s.style);
    int32_t range = ScaleProduct(s.increments[p], s.spacing[p]);
    // The primary scale was switched since the last layout: keep to what both scales allow.
    if ((p == 1) != ((s.flags & kScale2Layout) != 0))
        range = std::min(ScaleProduct(s.increments[0], s.spacing[0]),
                         ScaleProduct(s.increments[1], s.spacing[1]));
    return std::clamp<int32_t>(range, 0, kMaxExtent);
}

// The position is a distance from the home end, whichever end that is. With the shaft at x = 10,
// 200 long, and an arm of 16, position 180 from a left home gives 192 to 208, 2 pixels short of
// the shaft's end at 210. Results go stale when the shaft moves, so each layout recomputes the
// stored rectangle.
Rect ArmRect(const SliderState& s, int32_t p) {
    const int32_t d = Half(int32_t{s.armBreadth} - s.shaftBreadth);
    Rect r{};
    if (!IsVertical(s)) {
        r.left = HomeTopRight(s) ? s.shaftX + s.shaftLength - (s.armLength + 2) - p
                                 : s.shaftX + 2 + p;
        r.right = r.left + s.armLength;
        r.top = s.shaftY - d;
        r.bottom = r.top + s.armBreadth;
    } else {
        // A vertical slider's home is at the bottom unless the style puts it at the top, so here
        // the position is subtracted in the plain case.
        r.bottom = HomeTopRight(s) ? s.shaftY + s.armLength + p + 2
                                   : s.shaftY + s.shaftLength - p - 2;
        r.top = r.bottom - s.armLength;
        r.left = s.shaftX - d;
        r.right = r.left + s.armBreadth;
    }
    return r;
}

Rect ShaftRect(const SliderState& s) {
    if (IsVertical(s))
        return {s.shaftX, s.shaftY, s.shaftX + s.shaftBreadth, s.shaftY + s.shaftLength};
    return {s.shaftX, s.shaftY, s.shaftX + s.shaftLength, s.shaftY + s.shaftBreadth};
}

// Holds because the second button lies to the right of or below the first.
Rect ButtonArea(const SliderState& s) {
    const ButtonPair pair = ButtonRects(s);
    return {pair.first.left, pair.first.top, pair.second.right, pair.second.bottom};
}

// The buttons touch each other; the 2-pixel gap of the layout lies between the pair and the shaft.
// The style is not consulted, so rectangles come back even for a slider without buttons.
ButtonPair ButtonRects(const SliderState& s) {
    const int32_t l = ButtonLength(s.shaftBreadth);
    const int32_t bx = s.buttonX, by = s.buttonY, b = s.shaftBreadth;
    if (!IsVertical(s)) return {{bx, by, bx + l, by + b}, {bx + l, by, bx + 2 * l, by + b}};
    return {{bx, by, bx + b, by + l}, {bx, by + l, bx + b, by + 2 * l}};
}

// Puts the tick where the arm's middle is when the arm stands on that increment, beside the arm's
// outer edge. Scale 1 lies above a horizontal shaft or right of a vertical one, scale 2 on the
// opposite side. With the shaft at x = 10, an arm of 16 and a spacing of 20, index 3 gives 10 + 60
// + 8 + 1 = 79.
Point TickPoint(const SliderState& s, int scale, uint32_t index) {
    const int32_t h = int32_t{s.armBreadth} - s.shaftBreadth;
    const int32_t half = Half(h), odd = h & 1;
    // A one-pixel arm has half length 0; the extra pixel puts the tick on the arm's own pixel, 2
    // past the shaft's start.
    const int32_t one = s.armLength == 1 ? 1 : 0;
    const int32_t spacing = s.spacing[scale == 2 ? 1 : 0];
    const int64_t wide = int64_t{spacing} * index;
    // The index may be any 32-bit number, so the product is formed in 64 bits and capped at half
    // the int range, which leaves headroom for adding the coordinates.
    const int32_t off = static_cast<int32_t>(std::min<int64_t>(wide, 0x7FFFFFFF / 2));
    const int32_t l = s.armLength / 2;
    Point pt{};
    if (!IsVertical(s)) {
        pt.x = HomeTopRight(s) ? s.shaftX + s.shaftLength - (l + 3 + off)
                               : s.shaftX + off + one + l + 1;
        pt.y = scale == 2 ? s.shaftY + s.shaftBreadth + half : s.shaftY - (half + odd + 1);
    } else {
        pt.y = HomeTopRight(s) ? s.shaftY + off + one + l + 2
                               : s.shaftY + s.shaftLength - (l + 2 + off);
        pt.x = scale == 2 ? s.shaftX - (half + 1) : s.shaftX + s.shaftBreadth + half + odd;
    }
    return pt;
}

// The reverse of TickPoint: the position that brings the arm's middle under the point. With the
// shaft at x = 10 and an arm of 16, the zero point is 19, so x = 79 gives 60. Points before the
// zero point give 0 and points past the end give the range.
int32_t PixelFromPoint(const SliderState& s, uint16_t x, uint16_t y) {
    int32_t position = 0;
    if (!IsVertical(s)) {
        const int32_t l = s.armLength / 2;
        if (!HomeTopRight(s)) {
            const int32_t e = s.shaftX + l + 1;
            position = x > e ? x - e : 0;
        } else {
            const int32_t e = s.shaftX + s.shaftLength - (l + 2);
            position = e > x ? e - x : 0;
        }
    } else {
        const int32_t l = s.armLength / 2 + 2;
        if (!HomeTopRight(s)) {
            const int32_t e = s.shaftY + s.shaftLength - l - 1;
            position = e > y ? e - y : 0;
        } else {
            const int32_t e = s.shaftY + l;
            position = y > e ? y - e : 0;
        }
    }
    return std::min(position, ArmRange(s));
}

// Rounds to the nearest increment, a half going up: at spacing 20, pixel 49 gives increment 2 and
// pixel 50 gives 3. The result is not held to the scale's last increment; MoveArm clamps the pixel
// afterwards.
Snapped SnapToIncrement(const SliderState& s, int32_t p) {
    const int32_t spacing = PrimarySpacing(s);
    if (spacing == 0) return {0, 0};
    const int32_t n = (std::max(p, 0) + spacing / 2) / spacing;
    return {n, n * spacing};
}

// A snapping slider is judged by the increment passed in, others by the stored arm position, which
// must therefore be up to date before the call. Both flags are set when the arm has no room to
// move. The result tells whether either flag changed.
bool UpdateEndFlags(SliderState& s, int32_t n) {
    const uint16_t before = s.flags;
    s.flags &= ~(kAtLowEnd | kAtHighEnd);
    const uint16_t home = HomeTopRight(s) ? kAtHighEnd : kAtLowEnd;
    const uint16_t far = HomeTopRight(s) ? kAtLowEnd : kAtHighEnd;
    if (Snaps(s)) {
        if (n == 0) s.flags |= home;
        if (n >= int32_t{PrimaryIncrements(s)} - 1) s.flags |= far;
    } else {
        if (s.armPosition == 0) s.flags |= home;
        if (s.armPosition >= ArmRange(s)) s.flags |= far;
    }
    return s.flags != before;
}

// Changes the state and reports in the result what is to be redrawn and whether to notify; it
// draws and sends nothing itself.
ArmMove MoveArm(SliderState& s, int32_t p, bool redraw, bool notify) {
    ArmMove move;
    int32_t n = 0;
    if (Snaps(s)) {
        const Snapped snapped = SnapToIncrement(s, p);
        n = snapped.increment;
        p = snapped.pixel;
    }
    // Comes after the snapping, because rounding may go past the end of the range.
    p = std::clamp(p, 0, ArmRange(s));
    // An arm already in place still refreshes its end flags and passes on the notification.
    // Without redraw the full path runs even for an unchanged position, so the rectangle is
    // computed afresh.
    if (p == s.armPosition && redraw) {
        move.endsChanged = UpdateEndFlags(s, n);
        move.notify = notify;
        return move;
    }
    // The old rectangle has to be saved before it is replaced below, as it is the area the arm
    // leaves.
    move.oldRect = s.armRect;
    s.armPosition = static_cast<uint16_t>(p);
    move.endsChanged = UpdateEndFlags(s, n);
    s.armRect = ArmRect(s, p);
    move.newRect = s.armRect;
    move.moved = true;
    move.drawArm = redraw;
    // A move without redraw reports no notification, whatever the caller asked for.
    move.notify = redraw && notify;
    return move;
}

// Direction 1 means right or up, which leads away from home unless home is at the top or right.
// Moves one primary spacing even when the slider does not snap; MoveArm then limits the far end,
// and the near end stops at 0.
ArmMove StepArm(SliderState& s, int direction) {
    const int32_t spacing = PrimarySpacing(s);
    const bool awayFromHome = (direction == 1) != HomeTopRight(s);
    int32_t p;
    if (awayFromHome)
        p = int32_t{s.armPosition} + spacing;
    else
        p = s.armPosition < spacing ? 0 : s.armPosition - spacing;
    return MoveArm(s, p, true, true);
}

// Everything is worked out on a copy, so a refused block leaves the slider as it was. A null block
// or one of another size counts as the default: two increments on both scales, with fitted
// spacing.
bool ApplyControlData(SliderState& s, const ControlData* block) {
    const int p = PrimaryIndex(s.style);
    ControlData data{kControlDataSize, 2, 0, 2, 0};
    if (block && block->size == kControlDataSize) {
        const uint16_t primaryCount = p == 0 ? block->increments1 : block->increments2;
        // Only the primary scale must have two increments, since it determines the arm's travel;
        // the other may be empty.
        if (primaryCount < 2) return false;
        data = *block;
    }
    SliderState next = s;
    next.increments[0] = data.increments1;
    next.spacing[0] = data.spacing1;
    next.increments[1] = data.increments2;
    next.spacing[1] = data.spacing2;
    if (next.shaftBreadth == 0)
        next.shaftBreadth = static_cast<uint16_t>(
            SliderMetric(1, next.style, next.screenWidth, next.screenHeight));
    // Asking for the buttons at both ends cancels them.
    if ((next.style & kButtonBits) == kButtonBits) next.style &= ~kButtonBits;
    // A read-only slider has no buttons, and its arm is a line one pixel long and as broad as the
    // shaft.
    if (next.style & kReadOnly) {
        next.style &= ~kButtonBits;
        next.armLength = 1;
        next.armBreadth = next.shaftBreadth;
    } else {
        if (next.armLength == 0)
            next.armLength = static_cast<uint16_t>(
                SliderMetric(0, next.style, next.screenWidth, next.screenHeight));
        if (next.armBreadth == 0)
            next.armBreadth = static_cast<uint16_t>(
                SliderMetric(2, next.style, next.screenWidth, next.screenHeight));
    }
    // Flags from the previous scales would make LayoutScales refit a spacing that the new block
    // gives explicitly.
    next.flags &= ~(kAutoSpacing1 | kAutoSpacing2);
    // The order matters from here: the scales give the shaft length, the shaft gives the origin,
    // the clamp needs the new range, and the rectangle and end flags need the clamped position.
    if (!LayoutScales(next)) return false;
    LayoutShaft(next);
    ClampArmPosition(next);
    next.armRect = ArmRect(next, next.armPosition);
    next.flags &= ~kFocusRedraw;
    UpdateEndFlags(next, CurrentIncrement(next));
    s = next;
    return true;
}

// A fitted spacing is reported as 0, so handing the result back to ApplyControlData asks for
// fitting again and does not freeze the current number.
ControlData CurrentControlData(const SliderState& s) {
    return {kControlDataSize, s.increments[0],
            static_cast<uint16_t>((s.flags & kAutoSpacing1) ? 0 : s.spacing[0]), s.increments[1],
            static_cast<uint16_t>((s.flags & kAutoSpacing2) ? 0 : s.spacing[1])};
}

// Acts on the watched bits that differ from the style applied last, so a second call with the same
// style changes nothing.
StyleChange ApplyStyleChange(SliderState& s) {
    StyleChange change;
    const uint32_t now = s.style & kWatchedStyles;
    const uint32_t changed = s.appliedStyle ^ now;
    if (changed & kReadOnly) {
        if (now & kReadOnly) {
            s.armLength = 1;
            s.armBreadth = s.shaftBreadth;
        } else if (s.armLength == 1) {
            // Only the one-pixel length is replaced, so a length set in the meantime survives. The
            // arm's breadth stays as it is.
            s.armLength =
                static_cast<uint16_t>(SliderMetric(0, s.style, s.screenWidth, s.screenHeight));
        }
    }
    if (changed & (kHomeTopRight | kOwnerDraw | kReadOnly)) {
        LayoutScales(s);  // nothing here can be refused: a layout that does not fit is clamped
        LayoutShaft(s);
        ClampArmPosition(s);
        s.armRect = ArmRect(s, s.armPosition);
        s.flags &= ~kFocusRedraw;
        UpdateEndFlags(s, CurrentIncrement(s));
        change.relaid = true;
    }
    // Turning snapping on moves the arm to its nearest increment; turning it off leaves the arm
    // where it stands.
    if ((changed & kSnap) && (now & kSnap)) {
        s.appliedStyle = now;
        change.snap = MoveArm(s, s.armPosition, true, true);
    }
    s.appliedStyle = now;
    return change;
}

// Neither clamps the arm nor updates the end flags, so the rectangle may lie beyond the new range.
// The size setters call LimitArmToRange next, which reports the correction as an arm move.
void FullRelayout(SliderState& s) {
    LayoutScales(s);
    LayoutShaft(s);
    s.armRect = ArmRect(s, s.armPosition);
    s.flags &= ~kFocusRedraw;
}

ArmMove LimitArmToRange(SliderState& s) {
    if (!ArmBeyondRange(s)) return {};
    return MoveArm(s, ArmRange(s), true, true);
}

// The mode matters only for the arm position and the scales; other attributes ignore it.
uint32_t GetInfo(const SliderState& s, uint16_t attribute, uint16_t mode) {
    switch (attribute) {
        case kShaftSize: return Pack(s.shaftLength, s.shaftBreadth);
        case kShaftPos: return Pack(s.shaftX, s.shaftY);
        case kArmSize: return Pack(s.armLength, s.armBreadth);
        case kArmPos:
            // The high half counts the possible positions, including 0: a range of 180 gives 181.
            if (mode == kPixels) return Pack(s.armPosition, ArmRange(s) + 1);
            if (mode == kIncrement) {
                // Rounds as SnapToIncrement does: position 50 at spacing 20 reads as increment 3.
                const int32_t spacing = PrimarySpacing(s);
                if (spacing == 0) return 0;
                return Pack((s.armPosition + spacing / 2) / spacing, 0);
            }
            return kFailure;
        case kScales:
            if (mode == kCount) return Pack(s.increments[0], s.increments[1]);
            // Gives the spacings in use, fitted ones included, where CurrentControlData would show
            // 0.
            if (mode == kSpacing) return Pack(s.spacing[0], s.spacing[1]);
            return kFailure;
        default: return kFailure;
    }
}

namespace {

// Only the low half is read; the shaft's length follows from the scales and cannot be set here.
SetInfoResult SetShaftBreadth(SliderState& s, uint32_t value) {
    SetInfoResult r;
    const int32_t breadth = value & 0xFFFF;
    if (breadth < kMinShaftBreadth || breadth > kMaxExtent) return r;
    s.shaftBreadth = static_cast<uint16_t>(breadth);
    // Keeps the arm at least as broad as the shaft, the same rule that SetArmSize enforces.
    if (s.armBreadth < breadth) s.armBreadth = static_cast<uint16_t>(breadth);
    FullRelayout(s);
    r.result = 1;
    r.relaid = true;
    r.move = LimitArmToRange(s);
    return r;
}

// The halves are signed, so 0x000AFFFB places the shaft at x = -5, y = 10. The flag stays set, so
// later layouts keep this place and no longer align to the window. Lengths and spacings do not
// depend on it, so LayoutShaft alone is enough.
SetInfoResult SetShaftPosition(SliderState& s, uint32_t value) {
    SetInfoResult r;
    s.placedX = static_cast<int16_t>(value & 0xFFFF);
    s.placedY = static_cast<int16_t>(value >> 16);
    s.flags |= kShaftPlaced;
    LayoutShaft(s);
    s.armRect = ArmRect(s, s.armPosition);
    r.result = 1;
    r.shaftPlaced = true;
    return r;
}

SetInfoResult SetArmSize(SliderState& s, uint32_t value) {
    SetInfoResult r;
    const int32_t length = value & 0xFFFF;
    const int32_t breadth = value >> 16;
    if (length < kMinArmLength || breadth < s.shaftBreadth) return r;
    // The 4 is the margin LayoutScales adds to the arm, so arm and margin together stay within
    // kMaxExtent.
    if (length > kMaxExtent - 4 || breadth > kMaxExtent) return r;
    SliderState next = s;
    next.armLength = static_cast<uint16_t>(length);
    next.armBreadth = static_cast<uint16_t>(breadth);
    if (!LayoutScales(next)) return r;  // an explicit scale no longer fits beside this arm
    FullRelayout(next);
    s = next;
    r.result = 1;
    r.relaid = true;
    r.move = LimitArmToRange(s);
    return r;
}

// A position beyond the range is refused, not clamped as MoveArm would do. Increment 3 at spacing
// 20 becomes pixel 60.
SetInfoResult SetArmPosition(SliderState& s, uint16_t mode, uint32_t value) {
    SetInfoResult r;
    // 64 bits wide, because the product of two 16-bit numbers can exceed a signed 32-bit one.
    int64_t pixel = value & 0xFFFF;
    if (mode == kIncrement)
        pixel *= PrimarySpacing(s);
    else if (mode != kPixels)
        return r;
    if (pixel > ArmRange(s)) return r;
    r.move = MoveArm(s, static_cast<int32_t>(pixel), true, true);
    r.result = 1;
    return r;
}

}  // namespace

SetInfoResult SetInfo(SliderState& s, uint16_t attribute, uint16_t mode, uint32_t value,
                      const ControlData* block) {
    // A drag works with the present layout and arm position, so every change is turned down until
    // it ends.
    if (s.flags & kDragging) return {};
    switch (attribute) {
        case kShaftSize: return SetShaftBreadth(s, value);
        case kShaftPos: return SetShaftPosition(s, value);
        case kArmSize: return SetArmSize(s, value);
        case kArmPos: return SetArmPosition(s, mode, value);
        // Success is 0 here and failure kFailure, unlike the other attributes, where success is 1.
        // The arm may have been clamped to the new range without an arm move in the result.
        case kScales: {
            SetInfoResult r;
            if (!ApplyControlData(s, block)) {
                r.result = kFailure;
                return r;
            }
            r.result = 0;
            r.relaid = true;
            return r;
        }
        default: return {};
    }
}

}  // namespace tarn::slider
