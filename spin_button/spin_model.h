// The spin button's value model, free of the window system: styles and flags, the numeric range or
// the owned string list, wrap-around stepping, the text of a value and the reading of typed text.
// The window layer asks these functions what to do and then does it to the entry field.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tarn::spin {

// Window style bits (low 16 bits of the spin button's style).
constexpr uint32_t kStyleNumeric = 0x0001;
constexpr uint32_t kStyleReadOnly = 0x0002;
constexpr uint32_t kStyleRight = 0x0004;
constexpr uint32_t kStyleLeft = 0x0008;
constexpr uint32_t kStyleArrows = 0x0010;
constexpr uint32_t kStyleNoBorder = 0x0020;
constexpr uint32_t kStyleZeroPad = 0x0080;
constexpr uint32_t kStyleFastSpin = 0x0100;

// Instance flags.
constexpr uint32_t kFlagArray = 0x00000001;
constexpr uint32_t kFlagReady = 0x00000002;
constexpr uint32_t kFlagNoSpin = 0x00000004;
constexpr uint32_t kFlagKeyTimer = 0x00000008;
constexpr uint32_t kFlagDownHeld = 0x00000010;
constexpr uint32_t kFlagUpHeld = 0x00000020;
constexpr uint32_t kFlagDownShown = 0x00000040;
constexpr uint32_t kFlagUpShown = 0x00000080;
constexpr uint32_t kFlagTyping = 0x80000000;

// Query modes of the value read (high word of the query's lParam).
constexpr unsigned kQueryAccept = 0;
constexpr unsigned kQueryAcceptOrRestore = 1;

constexpr unsigned kMaxPadWidth = 11;
constexpr unsigned kMaxTextLimit = 255;
// Texts travel through 256-byte buffers: at most this many characters are compared or shown.
constexpr size_t kMaxShownText = 255;
// "-2147483648" and its terminator, or eleven pad characters.
constexpr size_t kNumberTextSize = 12;

// Window-system style bits of the entry field.
constexpr uint32_t kEditBase = 0x50000084;  // WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL
constexpr uint32_t kEditCenter = 0x0001;
constexpr uint32_t kEditRight = 0x0002;
constexpr uint32_t kEditNoHideSel = 0x0100;
constexpr uint32_t kWindowBorder = 0x00800000;
constexpr uint32_t kWindowTabStop = 0x00010000;
constexpr uint32_t kWindowDisabled = 0x08000000;

// The entry field's style for a spin button style (full 32-bit window style).
uint32_t EditStyleFor(uint32_t spinStyle);

struct ParsedNumber {
    int32_t value;
    size_t end;     // characters consumed
    bool complete;  // not empty, and every character consumed
};
// Sign, leading zeros skipped, at most ten digits, the magnitude saturated at 2147483647
// (2147483648 for a negative number).
ParsedNumber ParseNumber(const char* text);

// Writes the decimal text of `value` into out (at least kNumberTextSize bytes), padded with zeros
// to padWidth (at most 11) when zeroPad is set.
void FormatNumber(int32_t value, bool zeroPad, unsigned padWidth, char* out);

// Steps `value` by `count` within lower..upper, wrapping at both ends; exact for any count and any
// range, the full 32-bit range included.
int32_t SpinValue(int32_t value, int32_t lower, int32_t upper, uint32_t count, bool up);

inline int32_t LimitValue(int32_t value, int32_t lower, int32_t upper) {
    return value > upper ? upper : value < lower ? lower : value;
}

// Copies of the client's strings: an owned array of owned, terminated copies.
struct StringList {
    char** items = nullptr;
    uint16_t count = 0;
};
// Copies `count` strings; a null entry becomes an empty string. On out-of-memory nothing is kept
// and false is returned. longestItem grows to the largest length + 1 (saturating at 0xFFFF).
bool CopyStrings(const char* const* strings, uint16_t count, StringList& out, uint16_t& longestItem);
void FreeStrings(StringList& list);

// Folds one character for case-blind comparison (the window layer passes the system's ANSI rule).
using FoldFn = char (*)(char);
char FoldAscii(char c);

// The first item, searching from `current` and wrapping, equal to `text` without regard to case
// (or, with prefix, starting with it); only an item's first 255 characters count. -1 if none.
int FindArrayEntry(const StringList& list, int32_t current, const char* text, bool prefix,
                   FoldFn fold = FoldAscii);

// Whether the first kMaxShownText characters of two texts are equal (case-sensitive).
bool SameShownText(const char* shown, const char* wanted);

// The value state of one spin button.
struct ValueModel {
    uint32_t style = 0;  // spin button window style
    uint32_t flags = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    int32_t value = 0;
    int32_t savedValue = 0;
    StringList strings;
    uint16_t longestItem = 0;
    uint16_t padWidth = kMaxPadWidth;
    uint16_t textLimit = kMaxTextLimit;

    bool Ready() const { return (flags & kFlagReady) != 0; }
    bool ArrayMode() const { return (flags & kFlagArray) != 0; }
};

// The text the entry field must show for the current value: the item, or the formatted number.
// `number` (kNumberTextSize bytes) receives a number's text; the result points at the text.
const char* WantedText(const ValueModel& m, char* number);

// Limits: false (nothing changed) when upper < lower. Switches to numeric mode and makes ready.
bool SetLimits(ValueModel& m, int32_t upper, int32_t lower);

// Takes over new strings (already copied): frees the old ones, limits the index, array mode.
void AdoptStrings(ValueModel& m, StringList& fresh);

// What the window layer must do after the model decided on a value read.
struct QueryOutcome {
    int result = 0;        // the message's answer
    bool updateText = false;
    bool output = false;    // write outputNumber (or the field's text) to the client's buffer
    int32_t outputNumber = 0;
};
QueryOutcome PlanQuery(ValueModel& m, const char* text, unsigned mode, FoldFn fold = FoldAscii);

// Before a step in numeric mode: a complete typed number outside the limits is pulled to the nearer
// limit instead of stepping. True when that happened (the window layer updates the text only).
bool PullTypedNumberIntoRange(ValueModel& m, const char* text);

// The entry rectangle for a client size (x and y are always 1).
struct EntryRect {
    int x, y, width, height;
};
EntryRect EntryRectFor(int clientWidth, int clientHeight, bool arrows, int scrollWidth);

}  // namespace tarn::spin

namespace tarn::spin {

// ---- the arrow window's geometry and acceleration ----

struct Span {
    int top, bottom;
};
// The up half runs from the top to bottom - h/2, the down half from top + h/2 to the bottom: for an
// odd height they share a row. Clicks divide at top + h/2.
inline Span UpHalf(int top, int bottom) { return {top, bottom - (bottom - top) / 2}; }
inline Span DownHalf(int top, int bottom) { return {top + (bottom - top) / 2, bottom}; }
inline int ClickDivide(int top, int bottom) { return top + (bottom - top) / 2; }

// Whether a repaint whose update rectangle runs from updateTop to updateBottom touches each half.
inline bool PaintsUpHalf(int updateTop, int top, int bottom) {
    return updateTop == top || updateTop < (bottom - top) / 2;
}
inline bool PaintsDownHalf(int updateBottom, int top, int bottom) {
    return updateBottom == bottom || updateBottom > (bottom - top) / 2;
}

// Where an arrow bitmap of bw x bh goes in a button from left to right and top to bottom: the last
// column is left out; too little room shows only the four rows of the arrow head, otherwise the
// bitmap is stretched to leave two rows above and below.
struct ArrowBlit {
    int x, y, width, height;  // destination
    int sourceY, sourceHeight;
};
ArrowBlit ArrowBlitFor(int left, int top, int right, int bottom, int bw, int bh);

// The arrow of the 8 x 7 button bitmaps: a head of rows 1, 3, 5 and 7 pixels wide and a stem of
// three pixels and three rows, in columns 0 to 6 (the last column is ground).
constexpr int kArrowBitmapWidth = 8;
constexpr int kArrowBitmapHeight = 7;
bool ArrowPixel(bool up, int x, int y);

// One accelerated repeat: every 200th repeat (the first included) doubles the amount, up to
// 0x10000000. `counter` is the library's 16-bit spin counter and counts on.
uint32_t AcceleratedAmount(uint16_t& counter, uint32_t amount);

}  // namespace tarn::spin
