// The slider's drawing (see slider_paint.h). A paint takes its colours first (a window procedure
// in front of the slider may answer SLDM_GETCOLORS), then draws the buttons, the shaft, the
// background around the arm's band, the ticks and detents, and copies the arm image last.
#include "slider/slider_paint.h"

#include <algorithm>
#include <cstring>

#include "frame/gdi_objects.h"
#include "frame/relay.h"
#include "slider/slider_geometry.h"
#include "slider/slider_shared.h"
#include "tarnlib.h"

namespace tarn::slider {

namespace {

// The Windows headers give this raster operation no name. Where the pattern is white the result is
// white, and where it is black the source pixel stays as it is.
constexpr DWORD kLightenWithPattern = 0xFC008A;  // pattern OR source
constexpr COLORREF kReadOnlyMark = 0x026200FF;
// Or-ed into a system colour, this sets the high byte to 2, as PALETTERGB does, so GDI matches the
// colour against the selected palette.
constexpr COLORREF kPaletteRelative = 0x02000000;

RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// What one drawing step draws with: the context, and the colours of the paint.
struct Painter {
    HWND window;
    SliderInstance& self;
    HDC dc;
    // The slider can be destroyed while a message sent during drawing is being answered. The flag
    // is read from the instance itself, so the instance must outlive the drawing even when its
    // window does not.
    bool Gone() const { return self.destroyed; }
    const SliderState& State() const { return self.state; }
    bool Disabled() const { return (self.state.style & WS_DISABLED) != 0; }
};

COLORREF InkColour(const Painter& p, Ink ink) {
    switch (ink) {
        case Ink::Black: return RGB(0, 0, 0);
        case Ink::White: return RGB(255, 255, 255);
        case Ink::Shadow: return GetSysColor(COLOR_BTNSHADOW) | kPaletteRelative;
        case Ink::Face: return GetSysColor(COLOR_BTNFACE) | kPaletteRelative;
        case Ink::LightGray: return RGB(192, 192, 192);
        // The colour taken at the last paint, so strokes drawn between paints match the background
        // already on the screen.
        case Ink::Background: return p.self.background;
        case Ink::ReadOnlyMark: return kReadOnlyMark;
    }
    return RGB(0, 0, 0);
}

// LineTo leaves out its end point, so `to` is exclusive: a line from (0,0) to (5,0) sets x 0 to 4.
// Callers that need the last pixel set it themselves, as DrawDetents does for the apex.
void DrawLine(HDC dc, Point from, Point to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void DrawStroke(const Painter& p, const Stroke& stroke) {
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, InkColour(p, stroke.ink)));
    if (!pen) return;
    // Declared after the pen, so it is undone first and the pen is no longer selected when it is
    // deleted. The other drawing steps keep the same order.
    gdi::Selected selected(p.dc, pen.get());
    DrawLine(p.dc, stroke.from, stroke.to);
}

// An outline of `r` with a pen of `colour` and no fill.
void Outline(HDC dc, const Rect& r, COLORREF colour) {
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
    if (!pen) return;
    gdi::Selected selectedPen(dc, pen.get());
    gdi::Selected selectedBrush(dc, GetStockObject(NULL_BRUSH));
    // Right and bottom are exclusive, so the border lies at right - 1 and bottom - 1, inside the
    // rectangle. The null brush leaves the interior untouched.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// ---- owner drawing ----

// Offers an item to the parent; true when the parent drew it. The context is clipped to the
// item's rectangle for the request and restored afterwards.
bool Offer(const Painter& p, UINT item, const Rect& r, UINT action = ODA_DRAWENTIRE,
           UINT state = 0) {
    // Without the owner draw style no message is sent, and the false result makes each caller do
    // its own drawing.
    if (!(p.State().style & kOwnerDraw)) return false;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = TARN_ODT_SLIDER;
    dis.CtlID = static_cast<UINT>(GetWindowLongA(p.window, GWL_ID));
    dis.itemID = item;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = p.window;
    dis.hDC = p.dc;
    dis.rcItem = ToRECT(r);
    // Restores the clip region on return, along with whatever the parent selected or set in the
    // context, so the next step starts from the same state.
    gdi::SavedState saved(p.dc);
    IntersectClipRect(p.dc, r.left, r.top, r.right, r.bottom);
    // The parent answers before this returns and may destroy the slider meanwhile. The result does
    // not tell that, so callers must check Gone() before they go on.
    return SendControlMessage(GetParent(p.window), WM_DRAWITEM, dis.CtlID,
                              reinterpret_cast<LPARAM>(&dis)) != 0;
}

void FillBackground(const Painter& p, const Rect& r) {
    // An empty rectangle is tested first, so the parent gets no request for nothing. A true answer
    // from Offer means the area is already painted.
    if (IsEmpty(r) || Offer(p, SLDI_BACKGROUND, r)) return;
    gdi::FillSolid(p.dc, ToRECT(r), p.self.background);
}

// ---- shaft ----

void DrawShaftBody(const Painter& p) {
    for (const Rect& piece : ShaftFreePieces(p.State())) {
        FillBackground(p, piece);
        // Checked after each piece, because the remaining steps read state and draw for a window
        // that may no longer exist.
        if (p.Gone()) return;
    }
    const SliderState& s = p.State();
    // The focus shows as a black outline, but a disabled slider keeps the shadow colour even if
    // the focus flag is set.
    const bool black = (s.flags & kFocus) && !p.Disabled();
    Outline(p.dc, ShaftRect(s), black ? RGB(0, 0, 0) : InkColour(p, Ink::Shadow));
    for (const Stroke& stroke : ShaftBevel(s)) DrawStroke(p, stroke);
}

// Both parts are offered before either is filled. ribbonPart counts from 1: with 2, the first part
// goes out as SLDI_SHAFT and the second as SLDI_RIBBON. If the parent then draws only the second,
// the first alone is filled here, in the face colour.
void DrawParts(const Painter& p) {
    const ShaftPartPair parts = ShaftParts(p.State());
    const Rect* rects[2] = {&parts.part1, &parts.part2};
    bool drawn[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        drawn[i] = Offer(p, parts.ribbonPart == i + 1 ? SLDI_RIBBON : SLDI_SHAFT, *rects[i]);
        if (p.Gone()) return;
    }
    // An answer for the first part settles both: the second is not filled here even if the parent
    // declined it.
    if (drawn[0]) return;  // the parent took the shaft over
    for (int i = 0; i < 2; ++i) {
        if (drawn[i]) continue;
        const Ink ink = parts.ribbonPart == i + 1 ? Ink::Shadow : Ink::Face;
        gdi::FillSolid(p.dc, ToRECT(*rects[i]), InkColour(p, ink));
    }
}

// ---- arrow buttons ----

void DrawButtonFrame(const Painter& p, const Rect& button, bool pressed) {
    const ButtonFrame frame = ButtonFrameOf(button, p.State().shaftBreadth, pressed);
    // The fill comes first because the outline runs along the inner edge of the same rectangle and
    // the rings are drawn over the face.
    gdi::FillSolid(p.dc, ToRECT(frame.fill), InkColour(p, Ink::Face));
    Outline(p.dc, frame.fill, InkColour(p, frame.outline));
    for (int i = 0; i < frame.rings; ++i)
        for (const Stroke& stroke : RingStrokes(frame.ring[i])) DrawStroke(p, stroke);
}

void CopyBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop) {
    MemoryContext memory;
    if (!bitmap || !memory.get()) return;
    // A bitmap can be selected into only one context at a time. This selection ends before the
    // memory context goes, which leaves the bitmap free for the next use or for deletion.
    gdi::Selected selected(memory.get(), bitmap);
    BitBlt(dc, x, y, width, height, memory.get(), 0, 0, rop);
}

// Buttons are not offered to the parent, even with the owner draw style. If an arrow bitmap is
// missing, its button keeps the plain frame and the loop goes on.
void DrawButtons(const Painter& p) {
    for (const ButtonFace& face : ButtonFaces(p.State(), p.Disabled())) {
        DrawButtonFrame(p, face.button, face.pressed);
        HBITMAP bitmap = ArrowBitmap(face.bitmap);
        BITMAP size{};
        if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) continue;
        CopyBitmap(p.dc, bitmap, face.origin.x, face.origin.y, size.bmWidth - 1, size.bmHeight,
                   SRCCOPY);
    }
}

// ---- ticks and detents ----

void DrawLabel(const Painter& p, int scale, const TickMark& mark, const char* text,
               const Rect& visible) {
    const int length = static_cast<int>(std::strlen(text));
    SIZE extent{};
    if (!GetTextExtentPoint32A(p.dc, text, length, &extent)) return;
    TEXTMETRICA metrics{};
    GetTextMetricsA(p.dc, &metrics);
    const Point at =
        LabelOrigin(p.State(), scale, mark, extent.cx, extent.cy, metrics.tmDescent);
    // TextOut places text by its baseline here (see TA_BASELINE in DrawTicks), so the box reaches
    // up by the ascent and down by the descent. With baseline 40, ascent 11 and descent 3 it
    // covers rows 29 to 42.
    const Rect box{at.x, at.y - metrics.tmAscent, at.x + extent.cx, at.y + metrics.tmDescent};
    if (Intersects(box, visible)) TextOutA(p.dc, at.x, at.y, text, length);
}

// Tick lines go to the device in batches; a tick whose line and label lie outside what the
// context may draw is passed over.
class TickLineBatch {
public:
    explicit TickLineBatch(HDC dc) : dc_(dc) {}
    // Sends the lines still waiting, so the batch must go out of scope while the pen is selected
    // and the context is valid.
    ~TickLineBatch() { Flush(); }
    TickLineBatch(const TickLineBatch&) = delete;
    TickLineBatch& operator=(const TickLineBatch&) = delete;
    void Add(Point from, Point to) {
        points_[2 * count_] = {from.x, from.y};
        points_[2 * count_ + 1] = {to.x, to.y};
        // Flushing as soon as the 128th line is stored keeps the highest index used in points_ at
        // 255, its last element.
        if (++count_ == kLines) Flush();
    }

private:
    static constexpr int kLines = 128;
    void Flush() {
        if (count_ == 0) return;
        DWORD counts[kLines];
        // Each tick is a separate polyline of two points, so one call draws them all without
        // joining neighbours.
        for (int i = 0; i < count_; ++i) counts[i] = 2;
        PolyPolyline(dc_, points_, counts, static_cast<DWORD>(count_));
        count_ = 0;
    }
    HDC dc_;
    int count_ = 0;
    POINT points_[2 * kLines];
};

Rect LineBox(const TickMark& mark) {
    // The added 1 makes right and bottom exclusive. A vertical line at x 10 from y 5 to 9 gives
    // {10, 5, 11, 10}; without it the box would have no width.
    return {std::min(mark.from.x, mark.to.x), std::min(mark.from.y, mark.to.y),
            std::max(mark.from.x, mark.to.x) + 1, std::max(mark.from.y, mark.to.y) + 1};
}

void DrawTicks(const Painter& p) {
    const SliderState& s = p.State();
    gdi::SavedState saved(p.dc);
    gdi::Selected font(p.dc, p.self.font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(p.dc, &metrics);
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, p.self.foreground));
    gdi::Selected selectedPen(p.dc, pen.get());
    // Only the labels turn grey when the slider is disabled; the tick lines keep the foreground
    // pen.
    SetTextColor(p.dc, p.Disabled() ? GetSysColor(COLOR_GRAYTEXT) : p.self.foreground);
    SetBkMode(p.dc, TRANSPARENT);
    SetTextAlign(p.dc, TA_BASELINE);
    RECT clip{};
    GetClipBox(p.dc, &clip);
    const Rect visible = FromRECT(clip);
    // Declared after the pen's selection, so its destructor draws the last lines before the pen is
    // deselected.
    TickLineBatch lines(p.dc);
    for (const SliderTick* t = p.self.marks.ticks; t; t = t->next) {
        if (!TickFits(s, t->scale, t->index)) continue;  // its scale was made shorter
        const TickMark mark = TickMarkOf(s, t->scale, t->index, t->size, metrics.tmAveCharWidth);
        // Line and label are judged separately: a tick whose line is missing or outside the
        // visible area can still have its label drawn, and so can one when no pen could be made.
        if (mark.line && pen && Intersects(LineBox(mark), visible)) lines.Add(mark.from, mark.to);
        if (t->text) DrawLabel(p, t->scale, mark, t->text, visible);
    }
}

void DrawDetents(const Painter& p) {
    const SliderState& s = p.State();
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, p.self.foreground));
    if (!pen) return;
    gdi::Selected selectedPen(p.dc, pen.get());
    const int32_t size = DetentSize(s.shaftBreadth);
    RECT clip{};
    GetClipBox(p.dc, &clip);
    for (const SliderDetent* d = p.self.marks.detents; d; d = d->next) {
        const Rect square = DetentRect(s, d->position, d->scale, size);
        if (!Intersects(square, FromRECT(clip))) continue;
        const DetentArrow a = DetentArrowOf(s, square, d->scale);
        DrawLine(p.dc, a.stemFrom, a.apex);
        // Each side of the arrow head is drawn twice, the second time shifted by the inward
        // offset, which makes it thicker.
        for (const Point& from : a.sideFrom) {
            DrawLine(p.dc, from, a.apex);
            DrawLine(p.dc, {from.x + a.inward.x, from.y + a.inward.y},
                     {a.apex.x + a.inward.x, a.apex.y + a.inward.y});
        }
        // The lines ending at the apex stop one pixel short of it, so the tip is set on its own.
        SetPixel(p.dc, a.apex.x, a.apex.y, p.self.foreground);
        for (int i = 0; i < a.extraSpots; ++i) SetPixel(p.dc, a.extra[i].x, a.extra[i].y, p.self.foreground);
    }
}

// ---- the arm ----

// The 16 x 16 checkerboard that lightens every other pixel of a disabled arm.
HBRUSH CreateCheckerBrush() {
    static const WORD kRows[16] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555,
                                   0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
    gdi::Owned<HBITMAP> pattern(CreateBitmap(16, 16, 1, 1, kRows));
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted on return. The
    // caller owns the brush.
    return pattern ? CreatePatternBrush(pattern.get()) : nullptr;
}

void CopyArm(const SliderInstance& self, HDC dc, const Rect& at) {
    const int w = at.right - at.left, h = at.bottom - at.top;
    if (!self.armImage) return;
    if (!(self.state.style & WS_DISABLED)) {
        CopyBitmap(dc, self.armImage, at.left, at.top, w, h, SRCCOPY);
        return;
    }
    gdi::Owned<HBRUSH> checker(CreateCheckerBrush());
    if (!checker) return;
    // A monochrome pattern takes the text colour for its 0 bits and the background for its 1s.
    gdi::SavedState saved(dc);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // BitBlt takes its pattern from the brush of the destination context, so the checker is
    // selected into `dc` and not into the memory context that holds the image.
    gdi::Selected brush(dc, checker.get());
    CopyBitmap(dc, self.armImage, at.left, at.top, w, h, kLightenWithPattern);
}

UINT ArmDrawState(const SliderState& s) {
    return ((s.flags & kFocus) ? ODS_FOCUS : 0) | ((s.style & WS_DISABLED) ? ODS_DISABLED : 0);
}

// Draws into the image's own context, so coordinates start at 0,0 and not at the arm's place in
// the window. An owner drawing parent gets its item rectangle in the same terms.
void DrawArmImage(const Painter& p, const Size& z) {
    const SliderState& s = p.State();
    const UINT action = ODA_DRAWENTIRE | ((s.flags & kFocusRedraw) ? ODA_FOCUS : 0);
    if (Offer(p, SLDI_ARM, {0, 0, z.width, z.height}, action, ArmDrawState(s)) || p.Gone()) return;
    const ArmPlan plan = ArmPlanOf(s);
    const RECT whole = {0, 0, z.width, z.height};
    FillRect(p.dc, &whole, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    if (plan.outline) {
        gdi::Selected pen(p.dc, GetStockObject(BLACK_PEN));
        gdi::Selected brush(p.dc, GetStockObject(NULL_BRUSH));
        Rectangle(p.dc, 0, 0, z.width, z.height);
    }
    for (int i = 0; i < plan.strokeCount; ++i) DrawStroke(p, plan.strokes[i]);
    for (int i = 0; i < plan.spotCount; ++i)
        SetPixel(p.dc, plan.spots[i].at.x, plan.spots[i].at.y, InkColour(p, plan.spots[i].ink));
    if (plan.focusBar) gdi::FillSolid(p.dc, ToRECT(plan.bar), RGB(0, 0, 0));
}

// The arm image at the arm's place; without one the shaft shows through.
void DrawArmOrShaft(const Painter& p) {
    if (p.self.armImage)
        CopyArm(p.self, p.dc, p.State().armRect);
    else
        gdi::FillSolid(p.dc, ToRECT(ShaftUnderArm(p.State())), InkColour(p, Ink::Face));
}

// ---- painting ----

// The colours of this paint: a procedure in front of the slider may set them in the context;
// otherwise the system's. They stay the slider's colours until the next paint.
void TakePaintColours(HWND window, SliderInstance& self, HDC dc) {
    // Sent to the slider's own window so that a procedure in front of it sees the message first.
    // Whoever answers may destroy the slider, hence the check in PaintSlider before anything is
    // drawn.
    if (SendMessageA(window, SLDM_GETCOLORS, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(window))) {
        self.background = GetBkColor(dc);
        self.foreground = GetTextColor(dc);
    } else {
        self.background = GetSysColor(COLOR_WINDOW);
        self.foreground = GetSysColor(COLOR_WINDOWTEXT);
    }
}

// Later steps draw over earlier ones, so the order matters: the arm must follow the shaft, and
// ticks must follow the background fill that erases them. After each step that may ask the parent,
// Gone() ends the paint.
void PaintSteps(const Painter& p, const Rect& update) {
    const SliderState& s = p.State();
    if (HasButtons(s) && Intersects(ButtonArea(s), update)) DrawButtons(p);
    if (Intersects(ShaftRect(s), update)) {
        DrawShaftBody(p);
        if (p.Gone()) return;
        DrawParts(p);
        if (p.Gone()) return;
    }
    bool besideTheBand = false;
    const std::array<Rect, 4> pieces = BackgroundPieces(s);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Intersects(pieces[i], update)) continue;
        FillBackground(p, pieces[i]);
        if (p.Gone()) return;
        // Ticks and detents are redrawn only when one of the first two pieces was refilled; the
        // last two do not call for them.
        besideTheBand = besideTheBand || i < 2;
    }
    if (besideTheBand) {
        DrawTicks(p);
        if (!(s.style & kReadOnly)) DrawDetents(p);
    }
    DrawArmOrShaft(p);
}

// The band between two arm places, composed in a bitmap and copied to the window in one step.
void ComposeArmBand(HWND window, SliderInstance& self, const Rect& band, bool drawArm) {
    const int w = band.right - band.left, h = band.bottom - band.top;
    if (w <= 0 || h <= 0 || !IsWindowVisible(window)) return;
    ComposeSurface memory(w, h);
    if (!memory.get()) return;
    {
        gdi::SavedState saved(memory.get());
        // Shifts the origin so that the drawing steps can go on using client coordinates. For a
        // band starting at (100, 20), client point (110, 25) lands on bitmap pixel (10, 5).
        SetViewportOrgEx(memory.get(), -band.left, -band.top, nullptr);
        const Painter p{window, self, memory.get()};
        gdi::FillSolid(memory.get(), ToRECT(band), self.background);
        DrawShaftBody(p);
        if (p.Gone()) return;
        DrawParts(p);
        if (p.Gone()) return;
        if (drawArm)
            DrawArmOrShaft(p);
        else
            gdi::FillSolid(memory.get(), ToRECT(ShaftUnderArm(self.state)), InkColour(p, Ink::Face));
        // The source position of the copy below is also subject to this origin, so it is reset
        // first; otherwise 0,0 would not name the bitmap's corner.
        SetViewportOrgEx(memory.get(), 0, 0, nullptr);
        if (HDC screen = GetDC(window)) {
            BitBlt(screen, band.left, band.top, w, h, memory.get(), 0, 0, SRCCOPY);
            ReleaseDC(window, screen);
        }
    }
}

}  // namespace

void PaintSlider(HWND window, SliderInstance& self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) {
        TakePaintColours(window, self, dc);
        // The arm's corners show the background: a paint in other colours draws the arm anew.
        if (!self.destroyed && self.armBackground != self.background) RebuildArmImage(window, self);
        // Tested again because rebuilding the arm image may also have asked the parent. EndPaint
        // below runs in any case, as each BeginPaint needs its partner.
        if (!self.destroyed) PaintSteps({window, self, dc}, FromRECT(ps.rcPaint));
    }
    EndPaint(window, &ps);
}

void RebuildArmImage(HWND window, SliderInstance& self) {
    // Numbers this rebuild so a nested one can be noticed. If this is 5 and the parent's answer
    // sets off rebuild 6, the inner one installs its image; back here 5 no longer equals 6, and
    // this bitmap is discarded.
    const unsigned rebuild = ++self.armRebuilds;
    const Size z = ArmImageSize(self.state);
    HBITMAP fresh = CreateImageBitmap(z.width, z.height);
    if (fresh) {
        MemoryContext memory;
        if (memory.get()) {
            gdi::Selected selected(memory.get(), fresh);
            DrawArmImage({window, self, memory.get()}, z);
        }
    }
    // A request answered by the parent may have destroyed the slider or rebuilt the image anew.
    if (self.destroyed || rebuild != self.armRebuilds) {
        if (fresh) DeleteObject(fresh);
        return;
    }
    if (self.armImage) DeleteObject(self.armImage);
    // The instance owns the image. If no bitmap could be made this stores null, and DrawArmOrShaft
    // fills the arm's place with the face colour instead.
    self.armImage = fresh;
    self.armBackground = self.background;
}

void RedrawArmMove(HWND window, SliderInstance& self, const ArmMove& move) {
    if (move.endsChanged && HasButtons(self.state)) {
        if (HDC dc = GetDC(window)) {
            DrawArrowButtons(window, self, dc);
            ReleaseDC(window, dc);
        }
    }
    // The union of both places goes to the screen in one copy, so the arm is not seen missing
    // between them.
    if (move.moved && !self.destroyed)
        ComposeArmBand(window, self, Union(move.oldRect, move.newRect), move.drawArm);
}

void DrawArrowButtons(HWND window, SliderInstance& self, HDC dc) {
    if (HasButtons(self.state)) DrawButtons({window, self, dc});
}

// With the owner draw style this asks the parent, so a caller must check `destroyed` before using
// the slider further.
void DrawShaftParts(HWND window, SliderInstance& self, HDC dc) { DrawParts({window, self, dc}); }

void DrawArm(SliderInstance& self, HDC dc) { CopyArm(self, dc, self.state.armRect); }

// Moves the arm during a drag without repainting what lies beneath. saveDc holds the pixels
// covered by the arm at drag.last; End puts them back and leaves no arm drawn.
void DragDraw(SliderInstance& self, DragMode mode) {
    DragResources& drag = Drag();
    HDC screen = drag.windowDc;
    if (!screen || !drag.saveDc || !drag.workDc) return;
    struct {
        HDC get() const { return dc; }
        HDC dc;
    } saveDc{drag.saveDc}, workDc{drag.workDc};
    const RECT last = drag.last;
    const int lw = last.right - last.left, lh = last.bottom - last.top;
    const Rect now = self.state.armRect;
    const int nw = now.right - now.left, nh = now.bottom - now.top;
    if (mode == DragMode::End) {
        BitBlt(screen, last.left, last.top, lw, lh, saveDc.get(), 0, 0, SRCCOPY);
        return;
    }
    // Overlapping places are composed off screen. With the arm going from x 100..110 to 104..114,
    // the union is 14 wide: the saved pixels go back at work x 0, the new ones are saved from work
    // x 4, and the arm is drawn there. Saving before restoring would store part of the old arm.
    // The work bitmap must hold nearly two arm lengths.
    if (mode == DragMode::Move && Intersects(FromRECT(last), now)) {
        const Rect u = Union(FromRECT(last), now);
        const int uw = u.right - u.left, uh = u.bottom - u.top;
        BitBlt(workDc.get(), 0, 0, uw, uh, screen, u.left, u.top, SRCCOPY);
        BitBlt(workDc.get(), last.left - u.left, last.top - u.top, lw, lh, saveDc.get(), 0, 0,
               SRCCOPY);
        BitBlt(saveDc.get(), 0, 0, nw, nh, workDc.get(), now.left - u.left, now.top - u.top,
               SRCCOPY);
        CopyArm(self, workDc.get(), Offset(now, -u.left, -u.top));
        BitBlt(screen, u.left, u.top, uw, uh, workDc.get(), 0, 0, SRCCOPY);
    } else {
        // With no overlap the old place is restored directly. In a mode other than Move nothing
        // has been saved yet, so nothing is put back.
        if (mode == DragMode::Move)
            BitBlt(screen, last.left, last.top, lw, lh, saveDc.get(), 0, 0, SRCCOPY);
        BitBlt(saveDc.get(), 0, 0, nw, nh, screen, now.left, now.top, SRCCOPY);
        CopyArm(self, screen, now);
    }
    // Must match the pixels now in saveDc, since the next call restores them at this place.
    drag.last = ToRECT(now);
}

}  // namespace tarn::slider
