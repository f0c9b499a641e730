// The dial's painting: the face with its three-dimensional rim, the outline, the ticks, the pointer
// (a line or a knob pressed into the face), the number, the minus and plus buttons (drawn, or the
// client's bitmaps stretched), the title and the dotted focus mark. Every place comes from
// dial_geometry.h; these functions only draw it. Pens, brushes and pattern bitmaps live for one step.
#include <windows.h>

#include <cstring>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_window.h"
#include "frame/gdi_objects.h"
#include "tarnlib.h"

namespace tarn::dial {

namespace {

using Instance = CircularSliderInstance;
using gdi::Owned;
using gdi::SavedState;
using gdi::Selected;
using gdi::WindowDC;

constexpr COLORREF kFaceGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kKnobOutline = 0x02606060;  // palette-relative RGB(96, 96, 96)
constexpr COLORREF kFocusDots = RGB(96, 96, 96);

// An 8 x 8 monochrome pattern brush: clear bits paint the context's text colour, set bits its
// background colour. The bitmap is deleted after the brush.
class PatternBrush {
public:
    explicit PatternBrush(WORD row) : bits_(MakeBits(row)), brush_(MakeBrush(bits_.get())) {}
    HBRUSH get() const { return brush_.get(); }

private:
    static HBITMAP MakeBits(WORD row) {
        WORD rows[8];
        for (WORD& r : rows) r = row;
        return CreateBitmap(8, 8, 1, 1, rows);
    }
    static HBRUSH MakeBrush(HBITMAP bits) { return bits ? CreatePatternBrush(bits) : nullptr; }
    Owned<HBITMAP> bits_;
    Owned<HBRUSH> brush_;
};
constexpr WORD kSolidPattern = 0x0000;
constexpr WORD kColumnPattern = 0x00AA;  // bits 1, 0, 1, 0, ... from the left: one-pixel stripes

// A pen selected for the scope.
class PenScope {
public:
    PenScope(HDC dc, int width, COLORREF colour, int style = PS_SOLID)
        : pen_(CreatePen(style, width, colour)), use_(dc, pen_.get()) {}

private:
    Owned<HPEN> pen_;
    Selected use_;
};

// Mode 1: outline only; 2: fill only; 3: outline and fill, around `c`.
void DrawDialCircle(HDC dc, Point c, int mode, int32_t r) {
    Selected noBrush(dc, mode == 1 ? GetStockObject(NULL_BRUSH) : nullptr);
    Selected noPen(dc, mode == 2 ? GetStockObject(NULL_PEN) : nullptr);
    Ellipse(dc, c.x - r, c.y - r, c.x + r, c.y + r);
}

// Counter-clockwise from `start` degrees through `sweep` degrees, with the current pen.
void DrawDialArc(HDC dc, Point c, int32_t r, int32_t start, int32_t sweep) {
    const Rect square{c.x - r, c.y - r, c.x + r, c.y + r};
    const Point from = RayToRect(square, c, start);
    const Point to = RayToRect(square, c, start + sweep);
    Arc(dc, square.left, square.top, square.right, square.bottom, from.x, from.y, to.x, to.y);
}

void Line(HDC dc, Point from, Point to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void FillStock(HDC dc, const Rect& r, int stockBrush) {
    const RECT rect{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// ---- the paint's steps ----

// Step 3: the owner's background (a brush it keeps) or the window colour.
struct Colours {
    COLORREF background, foreground;
};
Colours FillBackground(Instance* self, HDC dc) {
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        self->window, CSLM_GETBACKGROUND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(self->window)));
    if (brush) {
        FillRect(dc, &self->windowRect, brush);
        return {GetBkColor(dc), GetTextColor(dc)};
    }
    FillRect(dc, &self->windowRect, GetSysColorBrush(COLOR_WINDOW));
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
}

// Steps 4 to 7: the face (striped when disabled), the rim's shadow and highlight, the outline.
void DrawFace(const Instance* self, HDC dc, const DialFrame& frame, const PatternBrush& solid,
              const PatternBrush& columns) {
    const bool disabled = IsDisabled(self);
    const Point c = frame.centre;
    const int32_t r = frame.radius;
    {
        Selected brush(dc, disabled ? columns.get() : solid.get());
        SetTextColor(dc, kFaceGrey);
        DrawDialCircle(dc, c, 2, r + 1);
    }
    const COLORREF shadow = disabled ? kFaceGrey : kDarkGrey;
    {
        PenScope pen(dc, 2, shadow);
        DrawDialArc(dc, c, r, 235, 160);
        DrawDialArc(dc, c, r - 1, 245, 150);
    }
    {
        PenScope pen(dc, 1, shadow);
        DrawDialArc(dc, c, r - 2, 255, 140);
    }
    {
        PenScope pen(dc, 2, kWhite);
        DrawDialArc(dc, c, r, 55, 160);
        DrawDialArc(dc, c, r - 1, 65, 150);
    }
    {
        PenScope pen(dc, 1, kWhite);
        DrawDialArc(dc, c, r - 2, 75, 140);
    }
    PenScope pen(dc, 2, disabled ? kDarkGrey : kBlack);
    DrawDialCircle(dc, c, 1, r + 1);
}

// Step 8: one tick every tick increment from low while within the range.
void DrawTicks(const Instance* self, HDC dc, const DialFrame& frame, COLORREF foreground) {
    if (self->model.style & kNoTicks) return;
    const TickLengths lengths = TickLengthsFor(self->model.style, frame);
    PenScope pen(dc, 1, foreground);
    for (int64_t v = self->model.low; v <= self->model.high; v += self->model.tickIncrement) {
        const Segment tick = TickSegment(self->model, frame, lengths, static_cast<int32_t>(v));
        Line(dc, tick.from, tick.to);
    }
}

void DrawTitle(Instance* self, HDC dc, const DialFrame& frame) {
    self->model.flags &= ~kTitleShown;
    if ((self->model.style & kNoTitle) || self->title[0] == '\0') return;
    self->model.flags |= kTitleShown;
    const int length = static_cast<int>(std::strlen(self->title));
    SIZE extent{};
    GetTextExtentPoint32A(dc, self->title, length, &extent);
    RECT r = ToRECT(PlaceTitle(self->model.style, frame, extent.cx, extent.cy));
    self->titleRect = r;
    if (IsDisabled(self)) SetTextColor(dc, kDarkGrey);
    DrawTextA(dc, self->title, length, &r, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
}

// ---- the pointer and the number ----

void DrawLinePointer(Instance* self, HDC dc, const DialFrame& frame, Point p) {
    const Point c = frame.centre;
    const Point last{self->pointerX, self->pointerY};
    if (!(p == last)) {
        PenScope erase(dc, 1, kFaceGrey);
        Line(dc, c, last);
    }
    self->pointerX = p.x;
    self->pointerY = p.y;
    PenScope pen(dc, 1, IsDisabled(self) ? kDarkGrey : kBlack);
    Line(dc, c, p);
}

// A knob of radius k at p, pressed into the face: outline, then light lower right, dark upper left.
void DrawKnobAt(HDC dc, Point p, int32_t k, bool disabled) {
    const COLORREF body = disabled ? kDarkGrey : kFaceGrey;
    SetTextColor(dc, body);
    {
        PenScope pen(dc, 1, body);
        DrawDialCircle(dc, p, 3, k);
    }
    {
        PenScope pen(dc, 1, disabled ? kDarkGrey : kKnobOutline);
        DrawDialCircle(dc, p, 1, k);
    }
    {
        PenScope pen(dc, 2, kWhite);
        DrawDialArc(dc, p, k - 1, 235, 160);
    }
    PenScope pen(dc, 2, kDarkGrey);
    DrawDialArc(dc, p, k - 1, 55, 160);
}

void EraseKnobAt(HDC dc, Point p, int32_t k) {
    SetTextColor(dc, kFaceGrey);
    {
        PenScope pen(dc, 1, kFaceGrey);
        DrawDialCircle(dc, p, 3, k);
    }
    PenScope pen(dc, 2, kFaceGrey);
    DrawDialArc(dc, p, k - 1, 235, 160);
    DrawDialArc(dc, p, k - 1, 55, 160);
}

void DrawKnobPointer(Instance* self, HDC dc, const DialFrame& frame, Point p) {
    const int32_t k = KnobRadius(frame);
    const Point last{self->pointerX, self->pointerY};
    PatternBrush solid(kSolidPattern);
    Selected brush(dc, solid.get());
    if (!(p == last) && !(last == frame.centre)) EraseKnobAt(dc, last, k);
    self->pointerX = p.x;
    self->pointerY = p.y;
    DrawKnobAt(dc, p, k, IsDisabled(self));
}

void DrawNumber(Instance* self, HDC dc, const DialFrame& frame) {
    if (self->model.style & kNoNumber) return;
    const DecimalText high = FormatDecimal(self->model.high);
    const DecimalText low = FormatDecimal(self->model.low);
    SIZE highSize{}, lowSize{};
    GetTextExtentPoint32A(dc, high.text, static_cast<int>(std::strlen(high.text)), &highSize);
    GetTextExtentPoint32A(dc, low.text, static_cast<int>(std::strlen(low.text)), &lowSize);
    const int32_t width = highSize.cx > lowSize.cx ? highSize.cx : lowSize.cx;
    const NumberPlace place = PlaceNumber(self->model.style, frame, width, self->textHeight);
    if (!place.fits) return;
    RECT r = ToRECT(place.rect);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    self->numberRect = r;
    self->numberShown = 1;
    SetTextColor(dc, IsDisabled(self) ? kDarkGrey : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, kFaceGrey);
    const DecimalText value = FormatDecimal(self->model.value);
    DrawTextA(dc, value.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- the buttons ----

// A client bitmap stretched over the button; a handle that is not a bitmap draws nothing.
void StretchClientBitmap(HDC dc, const Rect& r, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info)) return;
    gdi::MemoryDC memory(dc);
    if (!memory.get()) return;
    Selected use(memory.get(), bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.get(), 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
}

// Light grey with a raised or pressed edge, a minus bar and, for plus, an upright bar; pressed, the
// bars sit one pixel lower.
void DrawButtonFace(HDC dc, const Rect& r, bool plus, bool pressed) {
    FillStock(dc, r, LTGRAY_BRUSH);
    if (pressed) {
        FillStock(dc, {r.left, r.top, r.left + 1, r.bottom}, DKGRAY_BRUSH);
        FillStock(dc, {r.left, r.top, r.right, r.top + 1}, DKGRAY_BRUSH);
    } else {
        FillStock(dc, {r.left, r.top, r.left + 1, r.bottom}, WHITE_BRUSH);
        FillStock(dc, {r.left, r.top, r.right, r.top + 1}, WHITE_BRUSH);
        FillStock(dc, {r.left, r.bottom - 1, r.right, r.bottom}, DKGRAY_BRUSH);
        FillStock(dc, {r.right - 1, r.top, r.right, r.bottom}, DKGRAY_BRUSH);
    }
    const int32_t shift = pressed ? 1 : 0;
    const int32_t y = (r.top + r.bottom) / 2 + shift;
    FillStock(dc, {r.left + 2, y, r.right - 2, y + 1}, BLACK_BRUSH);
    if (!plus) return;
    const int32_t x = (r.left + r.right) / 2;
    FillStock(dc, {x, r.top + 2 + shift, x + 1, r.bottom - 2 + shift}, BLACK_BRUSH);
}

void DrawButton(Instance* self, HDC dc, const DialFrame& frame, bool plus) {
    const Rect r = ButtonRect(self->model.style, frame, plus);
    (plus ? self->plusRect : self->minusRect) = ToRECT(r);
    if (self->model.style & kNoButtons) return;
    const bool pressed = (self->model.flags & (plus ? kPlusDown : kMinusDown)) != 0;
    if (self->model.flags & kBitmaps) {
        StretchClientBitmap(dc, r, self->bitmaps[(plus ? 2 : 0) + (pressed ? 1 : 0)]);
        return;
    }
    DrawButtonFace(dc, r, plus, pressed);
}

// Nothing is drawn outside a paint before the first paint has placed the dial.
bool Placed(const Instance* self) { return self->windowRect.right > 0 && self->windowRect.bottom > 0; }

}  // namespace

DialFrame FrameOf(const CircularSliderInstance* self) {
    DialFrame frame{};
    frame.centre = {self->centreX, self->centreY};
    frame.radius = self->radius;
    frame.buttonSize = self->buttonSize;
    frame.halfButtonSize = self->halfButtonSize;
    frame.width = self->windowRect.right;
    frame.height = self->windowRect.bottom;
    return frame;
}

void DrawPointerAndNumber(CircularSliderInstance* self, HDC dc) {
    self->numberShown = 0;
    const DialFrame frame = FrameOf(self);
    const Point p = PointerPoint(self->model, frame);
    if (self->model.style & kKnob)
        DrawKnobPointer(self, dc, frame, p);
    else
        DrawLinePointer(self, dc, frame, p);
    DrawNumber(self, dc, frame);
}

void RedrawPointerAndNumber(CircularSliderInstance* self) {
    if (!Placed(self)) {
        self->numberShown = 0;
        return;
    }
    WindowDC dc(self->window);
    if (!dc.get()) return;
    SavedState saved(dc.get());
    DrawPointerAndNumber(self, dc.get());
}

void RedrawButton(CircularSliderInstance* self, bool plus) {
    if (!Placed(self)) return;
    WindowDC dc(self->window);
    if (!dc.get()) return;
    SavedState saved(dc.get());
    DrawButton(self, dc.get(), FrameOf(self), plus);
}

void DrawFocusMark(CircularSliderInstance* self, bool show) {
    if (show && !(self->model.flags & kFocus)) return;
    WindowDC dc(self->window);
    if (!dc.get()) return;
    SavedState saved(dc.get());
    Selected noBrush(dc.get(), GetStockObject(NULL_BRUSH));
    if (show) {
        const FocusPlace place =
            PlaceFocusMark(self->model.style, FrameOf(self), (self->model.flags & kTitleShown) != 0,
                           FromRECT(self->titleRect), self->numberShown != 0, FromRECT(self->numberRect));
        self->focusRect = ToRECT(place.rect);
        self->focusOnFace = place.onFace ? 1 : 0;
        SetBkColor(dc.get(), place.onFace ? kFaceGrey : GetSysColor(COLOR_WINDOW));
        PenScope dots(dc.get(), 1, kFocusDots, PS_DOT);
        Rectangle(dc.get(), self->focusRect.left, self->focusRect.top, self->focusRect.right,
                  self->focusRect.bottom);
        return;
    }
    // The mark around the whole window lies on the background, whatever its dots' gaps were.
    const RECT& r = self->focusRect;
    const bool aroundWindow = r.left == 0 && r.top == 0 && r.right == self->windowRect.right &&
                              r.bottom == self->windowRect.bottom;
    PenScope pen(dc.get(), 1, self->focusOnFace && !aroundWindow ? kFaceGrey : self->background);
    Rectangle(dc.get(), self->focusRect.left, self->focusRect.top, self->focusRect.right,
              self->focusRect.bottom);
}

// The twelve steps: patterns and the old focus mark; the frame; the background; face, rim and
// outline; ticks; the value pulled into the range with pointer and number; buttons; title; the
// context restored and every object deleted; the focus mark.
LRESULT PaintDial(CircularSliderInstance* self) {
    DrawFocusMark(self, false);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self->window, &ps);
    if (!dc) return 0;
    {
        SavedState saved(dc);
        const PatternBrush solid(kSolidPattern), columns(kColumnPattern);
        RECT outer{};
        GetWindowRect(self->window, &outer);
        self->windowRect = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
        const DialLayout layout{self->buttonSize, self->halfButtonSize, self->radius};
        const DialFrame frame = FrameDial(self->model.style, self->windowRect.right,
                                          self->windowRect.bottom, self->textHeight, layout);
        self->centreX = self->pointerX = frame.centre.x;
        self->centreY = self->pointerY = frame.centre.y;
        const Colours colours = FillBackground(self, dc);
        if (!StillAlive(self)) {
            EndPaint(self->window, &ps);
            return 0;
        }
        self->background = colours.background;
        DrawFace(self, dc, frame, solid, columns);
        DrawTicks(self, dc, frame, colours.foreground);
        ChangeDialValue(self, 0, dc);
        DrawButton(self, dc, frame, false);
        DrawButton(self, dc, frame, true);
        SetBkColor(dc, colours.background);
        SetTextColor(dc, colours.foreground);
        DrawTitle(self, dc, frame);
    }
    EndPaint(self->window, &ps);
    DrawFocusMark(self, true);
    return 0;
}

}  // namespace tarn::dial
