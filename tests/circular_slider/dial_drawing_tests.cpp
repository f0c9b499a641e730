// The dial's pixels under Wine, checked where they must be: the grey face with its highlight and
// shadow, the black outline, ticks at both ends (longer with CSLS_MIDTICKS), the line pointer and
// the knob (the old one erased after a change), the number, the buttons raised and pressed, client
// bitmaps stretched into them, the striped disabled face, the title's place and the focus mark.
// Most dials here have no title, so the places do not depend on the font: a 200 x 130 window gives
// radius 48 around (100, 66) and buttons of 15 pixels at (36..51, 107..122) and (150..165, ...).
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::Pixels;
using tarntest::TestParent;

// Creates real dial windows inside a test parent, captures their pixels and compares chosen points
// and counts with places worked out by hand. Dial creates and paints a window, and Shot lets a
// pending paint run before it captures. A test that calls CapturePixels straight after a message
// checks instead that the dial has already redrawn itself. Fixed points serve straight edges,
// MeetsOnRay serves the round rim and slanted lines, and CountInBox serves text, knobs and dots,
// whose exact pixels may vary. White is both the highlight colour and the window's background, so
// a white pixel means different things inside and outside the face.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kDark = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDots = RGB(96, 96, 96);
constexpr COLORREF kButtonShadow = RGB(64, 64, 64);  // the stock dark grey brush
// These hold only for an untitled 200 x 130 dial. MeetsOnRay walks from this centre too, so a test
// with a title or another size must work out its own places.
constexpr int kCx = 100, kCy = 66, kR = 48;

class DialDrawing : public testing::Test {
protected:
    // The default size is the one that kCx, kCy and kR describe. UpdateWindow forces the first
    // paint before the handle is returned, so a message sent next meets a dial that is already
    // drawn. A failed creation is reported with EXPECT because ASSERT can't be used in a function
    // that returns a value.
    HWND Dial(DWORD style, const char* title = "", int width = 200, int height = 130) {
        HWND dial = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, title, WS_CHILD | WS_VISIBLE | style, 10,
                                    10, width, height, parent.hwnd(), reinterpret_cast<HMENU>(7),
                                    GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(dial, nullptr);
        UpdateWindow(dial);
        return dial;
    }
    // UpdateWindow sends WM_PAINT at once if part of the window is invalid. Without it the capture
    // could show the state before a creation, a focus change or a disabling.
    static Pixels Shot(HWND dial) {
        UpdateWindow(dial);
        return tarntest::CapturePixels(dial);
    }
    TestParent parent;
};

// The colours met walking from the centre along `degrees` (clockwise from 12 o'clock) between two
// distances.
bool MeetsOnRay(const Pixels& px, double degrees, double from, double to, COLORREF colour) {
    // Screen y grows downward, so the cosine is subtracted. At -45 degrees and distance 48 both
    // offsets round to 34, which gives the pixel (66, 32). Steps of a quarter pixel keep
    // neighbouring samples on the same or adjoining pixels, so a thin line is not stepped over.
    const double a = degrees * 3.14159265358979 / 180.0;
    for (double d = from; d <= to; d += 0.25) {
        const int x = kCx + static_cast<int>(std::lround(d * std::sin(a)));
        const int y = kCy - static_cast<int>(std::lround(d * std::cos(a)));
        if (px.At(x, y) == colour) return true;
    }
    return false;
}

// The right and bottom edges are left out, as in a Windows RECT: the box (36, 107, 51, 122) covers
// 15 x 15 = 225 pixels.
int CountInBox(const Pixels& px, int left, int top, int right, int bottom, COLORREF colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += px.At(x, y) == colour;
    return n;
}

TEST_F(DialDrawing, FaceRimOutlineAndTicks) {
    struct Case {
        DWORD style;
        // True where the ticks at the two limits must reach 3 pixels further out than plain ones.
        bool longEnds;
    } const cases[] = {{CSLS_NOTITLE, false}, {CSLS_NOTITLE | CSLS_MIDTICKS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longEnds ? "mid ticks" : "plain ticks");
        HWND dial = Dial(c.style);
        const Pixels px = Shot(dial);
        // The places below are only meaningful at this width, so a wrong capture ends the test
        // here.
        ASSERT_EQ(px.width, 200);
        // Both points lie well inside the rim and clear of the pointer, which runs straight up x =
        // 100 at the starting value.
        EXPECT_EQ(px.At(80, 60), kFace);
        EXPECT_EQ(px.At(120, 50), kFace);
        EXPECT_TRUE(MeetsOnRay(px, -45, kR - 3, kR, kWhite)) << "highlight upper left";
        EXPECT_TRUE(MeetsOnRay(px, 135, kR - 3, kR, kDark)) << "shadow lower right";
        // The two opposite checks catch a rim that carries both colours all round, which the
        // checks above would let through.
        EXPECT_FALSE(MeetsOnRay(px, 135, kR - 3, kR, kWhite));
        EXPECT_FALSE(MeetsOnRay(px, -45, kR - 3, kR, kDark));
        EXPECT_EQ(px.At(kCx, kCy - kR - 1), kBlack) << "outline at the top";
        EXPECT_EQ(px.At(kCx - kR - 1, kCy), kBlack) << "outline at the left";
        // Low at 9 o'clock and high at 3 o'clock: from radius + 8 to radius + 16, or + 19.
        EXPECT_EQ(px.At(kCx - kR - 8, kCy), kBlack);
        EXPECT_EQ(px.At(kCx - kR - 15, kCy), kBlack);
        EXPECT_EQ(px.At(kCx + kR + 15, kCy), kBlack);
        // A distance of 18 lies between the two possible ends, 16 and 19, so this pixel (x 34 on
        // the left, 166 on the right) tells a long tick from a plain one.
        EXPECT_EQ(px.At(kCx - kR - 18, kCy), c.longEnds ? kBlack : kWhite);
        EXPECT_EQ(px.At(kCx + kR + 18, kCy), c.longEnds ? kBlack : kWhite);
        EXPECT_EQ(px.At(kCx - kR - 6, kCy), kWhite) << "a gap between outline and tick";
        DestroyWindow(dial);
    }
    // At distance 12 a tick would be in the middle of its length, so white here means that it is
    // missing and not just shorter.
    HWND bare = Dial(CSLS_NOTITLE | CSLS_NOTICKS);
    EXPECT_EQ(Shot(bare).At(kCx - kR - 12, kCy), kWhite);
}

TEST_F(DialDrawing, LinePointerFollowsTheValueAndTheOldOneIsErased) {
    HWND dial = Dial(CSLS_NOTITLE | CSLS_NONUMBER);
    Pixels px = Shot(dial);
    // Value 15 of 0..30: straight up to radius - 3.
    EXPECT_EQ(px.At(kCx, kCy - 20), kBlack);
    // The end point is at y = 66 - 45 = 21, so y 22 is the last black pixel.
    EXPECT_EQ(px.At(kCx, kCy - kR + 4), kBlack);  // the line ends short of its end point
    EXPECT_NE(px.At(kCx, kCy - kR + 3), kBlack);
    // Value 0 is the low limit at 9 o'clock, which turns the pointer from vertical to horizontal.
    // The old and the new line can then be checked at separate pixels.
    ASSERT_EQ(SendMessageA(dial, CSLM_SETVALUE, 0, 0), 1);
    px = tarntest::CapturePixels(dial);  // drawn at once, without a paint
    EXPECT_EQ(px.At(kCx, kCy - 20), kFace) << "the old pointer is erased";
    EXPECT_EQ(px.At(kCx - 20, kCy), kBlack);
    EXPECT_EQ(px.At(kCx - kR + 4, kCy), kBlack);
    ASSERT_EQ(SendMessageA(dial, CSLM_SETVALUE, 5, 0), 1);  // -60 degrees: towards (66, 38) at 45
    px = tarntest::CapturePixels(dial);
    EXPECT_EQ(px.At(kCx - 20, kCy), kFace);
    // The line is slanted here, so a short piece of the ray near (83, 56) is searched instead of
    // one fixed pixel.
    EXPECT_TRUE(MeetsOnRay(px, -60, 20, 21, kBlack));
}

TEST_F(DialDrawing, KnobAtThreeQuartersOfTheRadius) {
    HWND dial = Dial(CSLS_NOTITLE | CSLS_KNOB);
    Pixels px = Shot(dial);
    // Value 15: the knob's centre at (100, 66 - 36), radius 6; dark upper left, white lower right.
    const int ky = kCy - 36;
    // The knob is only an edge drawn on the face, so its middle keeps the face's colour. Its
    // shading is the reverse of the rim's: dark at the upper left and white at the lower right.
    EXPECT_EQ(px.At(kCx, ky), kFace);
    EXPECT_GT(CountInBox(px, kCx - 7, ky - 7, kCx, ky, kDark), 0);
    EXPECT_GT(CountInBox(px, kCx, ky, kCx + 7, ky + 7, kWhite), 0);
    ASSERT_EQ(SendMessageA(dial, CSLM_SETVALUE, 30, 0), 1);  // 3 o'clock
    px = tarntest::CapturePixels(dial);
    // The box reaches at most 7 pixels across and 43 up from the centre, about 44 in all. The
    // rim's shading is looked for from 45 outward, so its white and grey do not disturb these zero
    // counts.
    EXPECT_EQ(CountInBox(px, kCx - 7, ky - 7, kCx + 8, ky + 8, kDark), 0) << "the old knob is erased";
    EXPECT_EQ(CountInBox(px, kCx - 7, ky - 7, kCx + 8, ky + 8, kWhite), 0);
    EXPECT_GT(CountInBox(px, kCx + 36 - 7, kCy - 7, kCx + 36, kCy, kDark), 0);
}

TEST_F(DialDrawing, NumberSitsInItsPlaceWhereItFits) {
    HWND dial = Dial(CSLS_NOTITLE);
    TEXTMETRICA metrics{};
    // The text height is measured on the dial instead of written down, because it depends on the
    // system's font.
    HDC dc = GetDC(dial);
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(dial, dc);
    const int h = metrics.tmHeight;
    ASSERT_GT(h, 0);
    // Halfway between the centre and the rim: bottom = 66 + 48 - (48 - h) / 2.
    const int bottom = kCy + kR - (kR - h) / 2;
    Pixels px = Shot(dial);
    // With a 16-pixel font bottom is 66 + 48 - 16 = 98, so the digits must lie in rows 82 to 97
    // and the rows just above and below must hold no black.
    EXPECT_GT(CountInBox(px, kCx - 15, bottom - h, kCx + 15, bottom, kBlack), 0);
    EXPECT_EQ(CountInBox(px, kCx - 15, bottom, kCx + 15, kCy + kR - 8, kBlack), 0);  // above the outline
    // The box starts 2 pixels below the centre to miss the foot of the pointer.
    EXPECT_EQ(CountInBox(px, kCx - 15, kCy + 2, kCx + 15, bottom - h, kBlack), 0);
    // A dial too small for the number (radius 5 here) looks as if it had none.
    const Pixels tiny = Shot(Dial(CSLS_NOTITLE | CSLS_NOTICKS, "", 44, 44));
    const Pixels tinyWithout = Shot(Dial(CSLS_NOTITLE | CSLS_NOTICKS | CSLS_NONUMBER, "", 44, 44));
    // The whole pixel buffers are compared, so even one stray pixel of a number that doesn't fit
    // would fail.
    EXPECT_EQ(tiny.bgr, tinyWithout.bgr);
    HWND none = Dial(CSLS_NOTITLE | CSLS_NONUMBER);
    // This is the counter-check: with the number switched off the same box holds no black, so the
    // black counted earlier was the number.
    px = Shot(none);
    EXPECT_EQ(CountInBox(px, kCx - 15, bottom - h, kCx + 15, bottom, kBlack), 0);
}

TEST_F(DialDrawing, ButtonsRaisedAndPressed) {
    HWND dial = Dial(CSLS_NOTITLE);
    Pixels px = Shot(dial);
    struct Button {
        int left, top, right, bottom;
        bool plus;
    } const buttons[] = {{36, 107, 51, 122, false}, {150, 107, 165, 122, true}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.plus ? "plus" : "minus");
        // The middles come to row 114 and columns 43 and 157. Edges are sampled 3 pixels away from
        // them, clear of the rows and columns in which the bars run.
        const int midY = (b.top + b.bottom) / 2, midX = (b.left + b.right) / 2;
        EXPECT_EQ(px.At(b.left, midY - 3), kWhite);
        EXPECT_EQ(px.At(midX - 3, b.top), kWhite);
        EXPECT_EQ(px.At(b.right - 1, midY - 3), kButtonShadow);
        EXPECT_EQ(px.At(midX - 3, b.bottom - 1), kButtonShadow);
        // The horizontal bar runs from 2 pixels inside the left edge to 2 inside the right one, x
        // 38 to 48 in the minus button, and leaves face colour beside the edge. Only the plus has
        // a vertical bar at the top.
        EXPECT_EQ(px.At(b.left + 2, midY), kBlack);
        EXPECT_EQ(px.At(b.right - 3, midY), kBlack);
        EXPECT_EQ(px.At(b.left + 1, midY), kFace);
        EXPECT_EQ(px.At(midX, b.top + 2), b.plus ? kBlack : kFace);
    }
    // Pressed: dark along the top and left only, the bars one pixel lower.
    SendMessageA(dial, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 115));
    px = tarntest::CapturePixels(dial);
    const Button& plus = buttons[1];
    const int midY = (plus.top + plus.bottom) / 2, midX = (plus.left + plus.right) / 2;
    EXPECT_EQ(px.At(plus.left, midY - 3), kButtonShadow);
    EXPECT_EQ(px.At(midX - 3, plus.top), kButtonShadow);
    EXPECT_EQ(px.At(plus.right - 1, midY - 3), kFace);
    // The horizontal bar has moved from row 114 to row 115. The vertical one now starts below row
    // 109 and reaches row 120.
    EXPECT_EQ(px.At(plus.left + 2, midY), kFace);
    EXPECT_EQ(px.At(plus.left + 2, midY + 1), kBlack);
    EXPECT_EQ(px.At(midX, plus.top + 2), kFace);
    EXPECT_EQ(px.At(midX, plus.bottom - 2), kBlack);
    SendMessageA(dial, WM_LBUTTONUP, 0, MAKELPARAM(155, 115));
    px = tarntest::CapturePixels(dial);
    EXPECT_EQ(px.At(plus.left, midY - 3), kWhite) << "raised again at the release";
    EXPECT_EQ(px.At(plus.left + 2, midY), kBlack);
}

// A 2 x 1 bitmap of two colours.
HBITMAP TwoColours(COLORREF left, COLORREF right) {
    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen and not with the new memory DC: that DC starts
    // with a monochrome bitmap, and a bitmap made to match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 1);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, left);
    SetPixel(dc, 1, 0, right);
    // A bitmap can be selected into only one DC at a time, so it must be released here before
    // anyone else can draw from it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // The caller owns the bitmap and must free it with DeleteObject.
    return bitmap;
}

TEST_F(DialDrawing, ClientBitmapsAreStretchedIntoTheButtons) {
    HWND dial = Dial(CSLS_NOTITLE);
    // The order is minus, minus pressed, plus, plus pressed. The plus entry is null only until it
    // is replaced below.
    CircularSliderBitmaps faces{TwoColours(RGB(255, 0, 0), RGB(0, 0, 255)), TwoColours(RGB(0, 255, 0), RGB(0, 255, 0)),
                                nullptr, TwoColours(RGB(255, 255, 0), RGB(255, 255, 0))};
    // A plus face that is not a bitmap at all draws nothing in its button.
    faces.plus = reinterpret_cast<HBITMAP>(GetStockObject(BLACK_BRUSH));
    // The message is accepted although one of the handles is not a bitmap.
    ASSERT_EQ(SendMessageA(dial, CSLM_SETBITMAPS, reinterpret_cast<WPARAM>(&faces), 0), 1);
    Pixels px = Shot(dial);
    // Two source pixels spread over 15 columns change colour near x 43.5, so 42 and 45 are sampled
    // on either side of it. The low rows 120 and 121 show that the single source row fills the
    // height as well.
    EXPECT_EQ(px.At(37, 110), RGB(255, 0, 0));
    EXPECT_EQ(px.At(42, 120), RGB(255, 0, 0));
    EXPECT_EQ(px.At(45, 110), RGB(0, 0, 255));
    EXPECT_EQ(px.At(50, 121), RGB(0, 0, 255));
    EXPECT_EQ(CountInBox(px, 150, 107, 165, 122, kWhite), 15 * 15) << "nothing drawn for a non-bitmap";
    SendMessageA(dial, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(43, 115));
    px = tarntest::CapturePixels(dial);
    EXPECT_EQ(CountInBox(px, 36, 107, 51, 122, RGB(0, 255, 0)), 15 * 15) << "the pressed face";
    SendMessageA(dial, WM_LBUTTONUP, 0, MAKELPARAM(43, 115));
    px = tarntest::CapturePixels(dial);
    EXPECT_EQ(px.At(37, 110), RGB(255, 0, 0));
    DestroyWindow(dial);
    // The dial is destroyed first, and the handles must still be live: the client keeps ownership
    // of its bitmaps. GetObjectType returns 0 for a handle that no longer exists.
    for (HBITMAP b : {faces.minus, faces.minusPressed, faces.plusPressed}) EXPECT_NE(GetObjectType(b), 0u);
    // The plus entry is left out because it is a stock brush and not a bitmap made here.
    for (HBITMAP b : {faces.minus, faces.minusPressed, faces.plusPressed}) DeleteObject(b);
}

TEST_F(DialDrawing, DisabledFaceIsStripedAndItsPensGrey) {
    HWND dial = Dial(CSLS_NOTITLE | CSLS_NONUMBER);
    EnableWindow(dial, FALSE);
    const Pixels px = Shot(dial);
    int stripes = 0;
    // The row stays inside the face and left of the pointer. Perfect stripes change colour at each
    // of the 20 steps, and the bound of 18 leaves room for two misses.
    for (int x = 70; x < 90; ++x) {
        const COLORREF a = px.At(x, 80), b = px.At(x + 1, 80);
        EXPECT_TRUE(a == kFace || a == kWhite) << "x " << x;
        stripes += a != b;
    }
    EXPECT_GE(stripes, 18) << "one-pixel vertical stripes";
    EXPECT_EQ(px.At(kCx, kCy - 20), kDark) << "grey pointer";
    EXPECT_EQ(px.At(kCx, kCy - kR - 1), kDark) << "grey outline";
}

TEST_F(DialDrawing, TitleBelowTheDialAndTheFocusMarkAroundIt) {
    HWND dial = Dial(0, "Volume");
    TEXTMETRICA metrics{};
    SIZE extent{};
    HDC dc = GetDC(dial);
    GetTextMetricsA(dc, &metrics);
    GetTextExtentPoint32A(dc, "Volume", 6, &extent);
    ReleaseDC(dial, dc);
    const int h = extent.cy;
    // Radius (130 - h) / 2 - 17 (for an even height), centre y = 130 - 16 - radius - text height.
    short radius = 0;
    // The dial writes its radius through the pointer in wParam, and the other places follow from
    // it.
    SendMessageA(dial, CSLM_GETRADIUS, reinterpret_cast<WPARAM>(&radius), 0);
    const int cy = 130 - 16 - radius - metrics.tmHeight;
    // With a 16-pixel font the radius is 40 and the centre y 58, so gap = (130 - 98 - 16) / 3 = 5
    // and the title fills rows 109 to 124.
    const int gap = (130 - (cy + radius) - h) / 3;
    const int bottom = 130 - gap, top = bottom - h;
    const int left = 100 - extent.cx / 2, right = left + extent.cx;
    Pixels px = Shot(dial);
    EXPECT_GT(CountInBox(px, left, top, right, bottom, kBlack), 0);
    EXPECT_EQ(CountInBox(px, 0, bottom, 200, 130, kBlack), 0);
    EXPECT_EQ(CountInBox(px, 0, top, left, bottom, kBlack), 0);
    EXPECT_EQ(CountInBox(px, right, top, 200, bottom, kBlack), 0);
    EXPECT_EQ(CountInBox(px, 0, 0, 200, 130, kDots), 0);
    SetFocus(dial);
    px = tarntest::CapturePixels(dial);
    // The mark's top row is 2 pixels wider than the text on each side. For a text 48 pixels wide,
    // dots on every other pixel of 52 give 26, between the bounds of 16 and 48.
    const int dotsOnTop = CountInBox(px, left - 2, top, right + 2, top + 1, kDots);
    EXPECT_GT(dotsOnTop, extent.cx / 3);
    EXPECT_LT(dotsOnTop, extent.cx);  // dotted, not solid
    EXPECT_GT(CountInBox(px, left - 2, top, left - 1, bottom, kDots), 0);
    EXPECT_GT(CountInBox(px, right + 1, top, right + 2, bottom, kDots), 0);
    SetFocus(parent.hwnd());
    px = tarntest::CapturePixels(dial);
    EXPECT_EQ(CountInBox(px, 0, 0, 200, 130, kDots), 0) << "the mark is gone with the focus";
    // A full circle puts the title at the very bottom.
    HWND full = Dial(CSLS_FULLCIRCLE, "Phase");
    px = Shot(full);
    EXPECT_GT(CountInBox(px, 0, 130 - h, 200, 130, kBlack), 0);
    HWND untitled = Dial(CSLS_NOTITLE, "Hidden");
    px = Shot(untitled);
    // The buttons of an untitled dial end at y 122, so black from row 124 down could only come
    // from the title that the style hides.
    EXPECT_EQ(CountInBox(px, 0, 124, 200, 130, kBlack), 0);
}

TEST_F(DialDrawing, FocusMarkAroundTheNumberOrTheWindow) {
    HWND dial = Dial(CSLS_NOTITLE);
    SetFocus(dial);
    Pixels px = Shot(dial);
    EXPECT_GT(CountInBox(px, kCx - 20, kCy + 2, kCx + 20, kCy + kR, kDots), 4) << "around the number";
    // While a number is shown the mark belongs to it, so the window's top row stays free of dots.
    EXPECT_EQ(CountInBox(px, 0, 0, 200, 1, kDots), 0);
    HWND bare = Dial(CSLS_NOTITLE | CSLS_NONUMBER);
    SetFocus(bare);
    px = Shot(bare);
    EXPECT_GT(CountInBox(px, 0, 0, 200, 1, kDots), 20) << "around the window";
    SetFocus(parent.hwnd());
    px = tarntest::CapturePixels(bare);
    EXPECT_EQ(CountInBox(px, 0, 0, 200, 130, kDots), 0);
    EXPECT_EQ(CountInBox(px, 0, 0, 200, 1, kWhite), 200) << "erased with the background, not the face";
}

}  // namespace
