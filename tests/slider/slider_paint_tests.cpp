// The slider's drawing under Wine, read back from the window's own pixels: the shaft, the arm in
// its looks, ticks and labels, detents, the arrow buttons, the off-screen redraw of an arm move,
// the owner-draw requests and the drawing resources shared by all sliders. A procedure in front
// of each slider answers SLDM_GETCOLORS with colours no other part uses, so every check names the
// colour it expects.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::Pixels;
using tarntest::TestParent;

// Passed as the control identifier at creation, and compared with the CtlID that owner-draw
// requests carry back to the parent.
constexpr int kId = 7;
constexpr COLORREF kBack = RGB(0, 100, 100);
constexpr COLORREF kFore = RGB(180, 0, 90);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);  // the dimmed arrows
// System colours are known only at run time, so these two are functions while the colours above
// are constants.
COLORREF Shadow() { return GetSysColor(COLOR_BTNSHADOW); }
COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }

// Set by the Painted constructor from the procedure that SetWindowLongPtrA replaced; InFront
// forwards to it. One variable is enough because windows of one class start with the same
// procedure.
WNDPROC g_sliderProc;
// The colour query carries the device context in wParam. Its answer is the pair of colours set on
// that context plus a nonzero result, and the slider does not see the message. Everything else
// goes on through CallWindowProcA.
LRESULT CALLBACK InFront(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == SLDM_GETCOLORS) {
        SetBkColor(reinterpret_cast<HDC>(wp), kBack);
        SetTextColor(reinterpret_cast<HDC>(wp), kFore);
        return 1;
    }
    return CallWindowProcA(g_sliderProc, w, m, wp, lp);
}

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }
// The attribute travels in the low word of wParam and the mode in the high word. The tests take a
// result of 1 as success.
LRESULT SetInfo(HWND w, WORD attribute, WORD mode, LPARAM value) {
    return Send(w, SLDM_SETINFO, MAKEWPARAM(attribute, mode), value);
}
LRESULT GetInfo(HWND w, WORD attribute, WORD mode = 0) {
    return Send(w, SLDM_GETINFO, MAKEWPARAM(attribute, mode));
}

// Live GDI objects of this process. Wine reports none through GetGuiResources; there a handle
// value with an empty upper word names whatever object lives in that table slot.
int CountGdiObjects() {
    // A nonzero system count is used as it stands; zero leads to the slot scan below. Either way
    // the tests only compare one count with another, so objects that live throughout cancel out.
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return static_cast<int>(reported);
    int count = 0;
    // Slot 0 is skipped because a null handle names no object. The range ends at 0xFFFF, the
    // largest value with an empty upper word.
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++count;
    return count;
}

// Rectangles are in client coordinates with right and bottom exclusive. Length runs along the
// shaft and breadth across it, so on a vertical slider length is a height.
struct Geometry {
    RECT shaft, arm;
    int armLength, armBreadth;
};

// The shaft and arm as the public queries give them.
Geometry GeometryOf(HWND slider, bool vertical, bool homeTopRight = false) {
    // Positions are packed as signed words, hence the casts to short, while the sizes below are
    // read as unsigned words.
    const LRESULT pos = GetInfo(slider, SLDA_SHAFTPOS), size = GetInfo(slider, SLDA_SHAFTSIZE);
    const LRESULT arm = GetInfo(slider, SLDA_ARMSIZE);
    const int x = static_cast<short>(LOWORD(pos)), y = static_cast<short>(HIWORD(pos));
    const int length = LOWORD(size), breadth = HIWORD(size);
    const int armLength = LOWORD(arm), armBreadth = HIWORD(arm);
    const int p = LOWORD(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS));
    // How far the arm stands out on each side of the shaft. With breadths 12 and 8 this is 2, so a
    // horizontal arm starts 2 rows above the shaft and ends 2 below it.
    const int d = (armBreadth - breadth) / 2;
    Geometry g{};
    g.armLength = armLength;
    g.armBreadth = armBreadth;
    if (!vertical) {
        g.shaft = {x, y, x + length, y + breadth};
        // The arm's travel starts 2 pixels inside the shaft's end, past outline and bevel. With
        // home at the left, position 50 puts the arm at x + 52. With home at the right, position 0
        // puts the right edge of an 8-pixel arm at x + length - 2, and larger positions move it
        // left.
        const int left = homeTopRight ? x + length - (armLength + 2) - p : x + 2 + p;
        g.arm = {left, y - d, left + armLength, y - d + armBreadth};
    } else {
        g.shaft = {x, y, x + breadth, y + length};
        // A vertical slider has its home at the bottom unless the style says otherwise, so a
        // growing position raises the arm. With home at the top the arm's upper edge is y + 2 + p,
        // and adding the arm's length gives this bottom.
        const int bottom = homeTopRight ? y + armLength + p + 2 : y + length - p - 2;
        g.arm = {x - d, bottom - armLength, x - d + armBreadth, bottom};
    }
    return g;
}

// A slider with the colours above, shaft breadth 8 and an 8 x 12 arm unless asked otherwise,
// painted and captured.
class Painted {
public:
    // The order matters: the front procedure is installed before the window is shown, so its first
    // visible paint already asks for the test colours, and disabling waits until the sizes have
    // been set.
    Painted(DWORD style, int width, int height, SliderControlData data = {12, 11, 0, 2, 0},
            WORD shaftBreadth = 8, WORD armLength = 8, WORD armBreadth = 12)
        : style_(style) {
        // WS_DISABLED is held back here and applied further down through EnableWindow.
        slider = tarntest::CreateControl(TARN_SLIDER_CLASS, style & ~WS_DISABLED, 10, 10, width,
                                         height, parent.hwnd(), kId, &data);
        EXPECT_NE(slider, nullptr);
        g_sliderProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(slider, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InFront)));
        EXPECT_EQ(SetInfo(slider, SLDA_SHAFTSIZE, 0, shaftBreadth), 1);
        // A read-only slider keeps the arm size it chose itself; the read-only test relies on that
        // being one pixel long.
        if (!(style & SLDS_READONLY)) {
            EXPECT_EQ(SetInfo(slider, SLDA_ARMSIZE, 0, MAKELPARAM(armLength, armBreadth)), 1);
        }
        if (style & WS_DISABLED) EnableWindow(slider, FALSE);
        ShowWindow(slider, SW_SHOWNA);
    }
    // Forces a complete synchronous repaint before capturing. A test of what a single step drew by
    // itself must call CapturePixels directly, since this repaint would cover up anything the step
    // left undone.
    Pixels Shot() {
        RedrawWindow(slider, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        tarntest::PumpMessages();
        return tarntest::CapturePixels(slider);
    }
    // Queries the slider anew on each call, so a Geometry taken before a move or a resize goes
    // stale and has to be fetched again.
    Geometry Layout() const {
        return GeometryOf(slider, style_ & SLDS_VERTICAL, style_ & SLDS_HOMETOPRIGHT);
    }
    // SetFocus delivers the focus message before it returns, so any redraw or owner-draw request
    // made in response has reached the parent by the end of this call.
    void Focus() {
        SetActiveWindow(parent.hwnd());
        SetFocus(slider);
        tarntest::PumpMessages();
    }

    // Tests install a handler in its `answer` member to receive the slider's WM_DRAWITEM requests.
    TestParent parent;
    HWND slider = nullptr;

private:
    DWORD style_;
};

// Pixels of `colour` inside `r`.
int CountIn(const Pixels& px, const RECT& r, COLORREF colour) {
    int n = 0;
    // The rectangle is clipped to the captured image, so callers may pass one that hangs over an
    // edge; the part outside adds nothing.
    for (int y = std::max(0L, r.top); y < std::min<LONG>(px.height, r.bottom); ++y)
        for (int x = std::max(0L, r.left); x < std::min<LONG>(px.width, r.right); ++x)
            if (px.At(x, y) == colour) ++n;
    return n;
}

// The bounding box of the pixels inside `r` that are not `ground`.
RECT InkBox(const Pixels& px, const RECT& r, COLORREF ground) {
    // Starts inside out so the first ink pixel sets all four sides. If there is no ink it stays
    // that way, and callers detect this by left not being less than right.
    RECT box = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = std::max(0L, r.top); y < std::min<LONG>(px.height, r.bottom); ++y)
        for (int x = std::max(0L, r.left); x < std::min<LONG>(px.width, r.right); ++x)
            if (px.At(x, y) != ground) {
                // Right and bottom are exclusive: a single ink pixel at (5, 7) gives the box 5, 7,
                // 6, 8.
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// Probes single pixels from the shaft's edge inwards: the outline, the bevel one pixel further in,
// then the parts on either side of the arm. Focus changes only the expected outline colour, and
// the ribbon and home styles decide which part is dark.
TEST(SliderPaint, ShaftOutlineBevelAndParts) {
    struct Row {
        const char* name;
        DWORD style;
        bool focus;
    };
    const Row rows[] = {
        {"horizontal", 0, false},
        {"horizontal, focused", 0, true},
        {"horizontal ribbon", SLDS_RIBBON, false},
        {"horizontal ribbon, home right", SLDS_RIBBON | SLDS_HOMETOPRIGHT, false},
        {"vertical ribbon", SLDS_VERTICAL | SLDS_RIBBON, true},
        {"vertical ribbon, home top", SLDS_VERTICAL | SLDS_RIBBON | SLDS_HOMETOPRIGHT, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const bool vertical = r.style & SLDS_VERTICAL;
        Painted p(r.style, vertical ? 40 : 200, vertical ? 200 : 40);
        // Well away from home, so that there is shaft to sample on both sides of the arm.
        ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 90), 1);
        if (r.focus) p.Focus();
        const Pixels px = p.Shot();
        const Geometry g = p.Layout();
        const RECT s = g.shaft;
        const COLORREF outline = r.focus ? kBlack : Shadow();
        if (!vertical) {
            // The probe column has to miss the arm. It lies 20 pixels in from the left end if that
            // is left of the arm, otherwise 20 pixels in from the right end.
            const int mid = (s.top + s.bottom) / 2, x = s.left + 20 < g.arm.left ? s.left + 20 : s.right - 20;
            EXPECT_EQ(px.At(x, s.top), outline);
            EXPECT_EQ(px.At(x, s.bottom - 1), outline);
            EXPECT_EQ(px.At(s.left, mid), outline);
            // The light comes from the top left: the second ring is dark along the top and left
            // edges and white along the bottom and right.
            EXPECT_EQ(px.At(x, s.top + 1), Shadow());      // the bevel
            EXPECT_EQ(px.At(s.left + 1, mid), Shadow());
            EXPECT_EQ(px.At(x, s.bottom - 2), kWhite);
            EXPECT_EQ(px.At(s.right - 2, mid), kWhite);
            const bool homeRight = r.style & SLDS_HOMETOPRIGHT, ribbon = r.style & SLDS_RIBBON;
            // The ribbon fills the shaft between home and the arm. With home at the left the left
            // part is shadow and the right part face; with home at the right they swap; without
            // the style both are face.
            const COLORREF left = ribbon && !homeRight ? Shadow() : Face();
            const COLORREF right = ribbon && homeRight ? Shadow() : Face();
            // Each part is sampled at both of its ends, next to the arm and just inside the bevel,
            // so a fill that stops short is caught.
            EXPECT_EQ(px.At(g.arm.left - 1, mid), left);
            EXPECT_EQ(px.At(s.left + 2, mid), left);
            EXPECT_EQ(px.At(g.arm.right, mid), right);
            EXPECT_EQ(px.At(s.right - 3, mid), right);
            EXPECT_EQ(px.At(x, g.arm.top), kBack);  // the band beside the shaft
        } else {
            const int mid = (s.left + s.right) / 2;
            EXPECT_EQ(px.At(s.left, s.top + 10), outline);
            EXPECT_EQ(px.At(s.right - 1, s.top + 10), outline);
            EXPECT_EQ(px.At(s.left + 1, s.top + 10), Shadow());
            EXPECT_EQ(px.At(s.right - 2, s.top + 10), kWhite);
            const bool homeTop = r.style & SLDS_HOMETOPRIGHT;
            // Both vertical rows use the ribbon, so the shadow colour marks the home side: below
            // the arm by default, above it with home at the top. The arm's bottom is exclusive and
            // is therefore already the first shaft pixel.
            EXPECT_EQ(px.At(mid, g.arm.bottom), homeTop ? Face() : Shadow());  // part 1, below
            EXPECT_EQ(px.At(mid, g.arm.top - 1), homeTop ? Shadow() : Face());
        }
    }
}

// Samples the 8 x 12 arm feature by feature without the focus, then again with it, when a small
// black bar appears in the middle.
TEST(SliderPaint, ArmLooks) {
    Painted p(0, 200, 40);
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 50), 1);
    Pixels px = p.Shot();
    Geometry g = p.Layout();
    // Unlike the rectangle's edges, r and b are the last column and row of the arm itself: l + 7
    // and t + 11 for this size.
    const int l = g.arm.left, t = g.arm.top, r = g.arm.right - 1, b = g.arm.bottom - 1;
    EXPECT_EQ(px.At(l, t + 5), kBlack);  // outline
    EXPECT_EQ(px.At(r, t + 5), kBlack);
    EXPECT_EQ(px.At(l + 3, t), kBlack);
    // The outline leaves out its four corner pixels, so the window background shows there and the
    // arm looks rounded.
    for (int x : {l, r})
        for (int y : {t, b}) EXPECT_EQ(px.At(x, y), kBack) << x << "," << y;  // corners
    EXPECT_EQ(px.At(l + 1, t + 3), kWhite);  // highlight, left and top
    EXPECT_EQ(px.At(l + 2, t + 1), kWhite);
    EXPECT_EQ(px.At(r - 1, t + 5), Shadow());  // shadow, right (twice) and bottom
    EXPECT_EQ(px.At(r - 2, t + 5), Shadow());
    EXPECT_EQ(px.At(l + 2, b - 1), Shadow());
    EXPECT_EQ(px.At(l + 4, t + 2), kWhite);  // the grip: white at 4, shadow at 3
    EXPECT_EQ(px.At(l + 3, t + 2), Shadow());
    EXPECT_EQ(px.At(l + 2, t + 2), kLightGray);
    EXPECT_EQ(px.At(l + 2, t + 5), kLightGray);  // no focus bar

    p.Focus();
    px = p.Shot();
    // Columns l + 2 to l + 4 and rows t + 5 to t + 6 are six pixels, all of them black. The gray
    // pixel checked next, one row higher, shows that the bar starts no earlier.
    EXPECT_EQ(CountIn(px, {l + 2, t + 5, l + 5, t + 7}, kBlack), 6);  // the 3 x 2 focus bar
    EXPECT_EQ(px.At(l + 2, t + 4), kLightGray);
}

// Two arms with a different look: the read-only one, a single column checked from top to bottom,
// and the disabled one, checked by its pattern of whitened pixels.
TEST(SliderPaint, ReadOnlyAndDisabledArms) {
    Painted ro(SLDS_READONLY, 200, 40);
    ASSERT_EQ(SetInfo(ro.slider, SLDA_ARMPOS, SLDP_PIXELS, 60), 1);
    Pixels px = ro.Shot();
    Geometry g = ro.Layout();
    // Every probe below uses the one column x, which is only the whole arm if its length is 1.
    ASSERT_EQ(g.armLength, 1);
    const int x = g.arm.left, t = g.arm.top, b = g.arm.bottom - 1;
    EXPECT_EQ(px.At(x, t), kBlack);
    EXPECT_EQ(px.At(x, t + 1), Shadow());
    EXPECT_EQ(px.At(x, b - 1), RGB(255, 0, 98));
    EXPECT_EQ(px.At(x, b), kBlack);
    EXPECT_EQ(px.At(x, t + 3), kBlack);

    Painted off(WS_DISABLED, 200, 40);
    ASSERT_EQ(SetInfo(off.slider, SLDA_ARMPOS, SLDP_PIXELS, 60), 1);
    px = off.Shot();
    g = off.Layout();
    // Every other pixel is lightened to white, whatever the colours the paint took.
    int white = 0, kept = 0;
    for (int y = g.arm.top; y < g.arm.bottom; ++y)
        for (int xx = g.arm.left; xx < g.arm.right; ++xx)
            ((px.At(xx, y) == kWhite) ? white : kept) += 1;
    // The arm has 96 pixels, so lightening every other one gives at least 48 white. Highlights
    // that were white already can add to that, which is why the kept pixels need only exceed 24.
    EXPECT_GE(white, 8 * 12 / 2);
    EXPECT_GT(kept, 8 * 12 / 4);
    // Exactly one of two neighbours must be white. In the normal look these two are light gray and
    // shadow, so a white one here comes from the pattern and not from a highlight.
    EXPECT_NE(px.At(g.arm.left + 2, g.arm.top + 2) == kWhite,
              px.At(g.arm.left + 3, g.arm.top + 2) == kWhite);
}

// Gives tick 4 a line and a label on each scale in both orientations, enabled and disabled, then
// finds both in the pixels relative to the reported tick position. Disabling must gray the label
// and leave the line alone.
TEST(SliderPaint, TickLinesAndLabels) {
    struct Row {
        const char* name;
        DWORD style;
        int scale;
    };
    const Row rows[] = {
        {"horizontal, scale 1", 0, 1},
        {"horizontal, scale 2", SLDS_SCALE2PRIMARY, 2},
        {"vertical, scale 1", SLDS_VERTICAL, 1},
        {"vertical, scale 2", SLDS_VERTICAL | SLDS_SCALE2PRIMARY, 2},
    };
    for (const Row& r : rows) {
        for (bool disabled : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.name << (disabled ? ", disabled" : ""));
            const bool vertical = r.style & SLDS_VERTICAL;
            // Both counts are 11 here, where the default data has 2 for the second one, so index 4
            // also exists when scale 2 is primary.
            Painted p(r.style | (disabled ? WS_DISABLED : 0), vertical ? 120 : 240,
                      vertical ? 240 : 120, {12, 11, 0, 11, 0});
            // A stock font belongs to the system, so the test has nothing to delete afterwards.
            Send(p.slider, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0);
            // Low word the tick's index, high word its length: tick 4, 6 pixels long.
            ASSERT_EQ(Send(p.slider, SLDM_SETTICKSIZE, MAKEWPARAM(4, 6)), 1);
            ASSERT_EQ(Send(p.slider, SLDM_SETSCALETEXT, 4, reinterpret_cast<LPARAM>("88")), 1);
            const Pixels px = p.Shot();
            const LRESULT at = Send(p.slider, SLDM_GETTICKPOS, 4);
            const int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
            // One step away from the shaft along the tick. Scale 1 lies right of a vertical shaft
            // and above a horizontal one; scale 2 lies on the opposite side.
            const int dx = vertical ? (r.scale == 1 ? 1 : -1) : 0;
            const int dy = vertical ? 0 : (r.scale == 1 ? -1 : 1);
            for (int i = 0; i < 6; ++i)  // the line keeps the foreground colour
                EXPECT_EQ(px.At(x + i * dx, y + i * dy), kFore) << "pixel " << i;
            // Steps 0 to 5 were the line, so a background pixel at step 6 proves the length is
            // exactly 6.
            EXPECT_EQ(px.At(x + 6 * dx, y + 6 * dy), kBack);
            // The label's pixels, outside the line, on the scale's side.
            RECT side = vertical ? (r.scale == 1 ? RECT{x + 7, y - 30, x + 60, y + 30}
                                                 : RECT{x - 60, y - 30, x - 6, y + 30})
                                 : (r.scale == 1 ? RECT{x - 30, 0, x + 30, y - 6}
                                                 : RECT{x - 30, y + 7, x + 30, 120});
            const RECT box = InkBox(px, side, kBack);
            // If no label was drawn the box is still inside out, and the measurements below would
            // be meaningless.
            ASSERT_LT(box.left, box.right);
            if (vertical) {
                EXPECT_LE(std::abs((box.top + box.bottom) / 2 - y), 2);  // centred on the tick
                if (r.scale == 1) {
                EXPECT_LE(box.left - (x + 6), 6);
            }
                if (r.scale == 2) {
                // Counts the empty columns between label and line. The line's last pixel is x - 5
                // and box.right is exclusive, so a box ending at x - 8 leaves the 3 columns x - 8
                // to x - 6.
                EXPECT_LE((x - 5) - box.right, 6);
            }
            } else {
                EXPECT_LE(std::abs((box.left + box.right) / 2 - x), 2);
                if (r.scale == 1) {
                EXPECT_LE((y - 5) - box.bottom, 8);
            }
                if (r.scale == 2) {
                EXPECT_LE(box.top - (y + 6), 8);
            }
            }
            const COLORREF text = disabled ? GetSysColor(COLOR_GRAYTEXT) : kFore;
            EXPECT_GT(CountIn(px, box, text), 0);
            if (disabled) {
                // The box starts beyond the tick line, so the line, which keeps the foreground
                // colour, cannot spoil this count.
                EXPECT_EQ(CountIn(px, box, kFore), 0);
            }
        }
    }
}

// The detent arrow grows with the shaft's breadth. Each row places a detent on a tick, so that the
// tick's reported position tells where the arrow's point must be.
TEST(SliderPaint, DetentArrowsPointAtTheShaft) {
    struct Row {
        WORD shaftBreadth;
        int size;
    };
    for (const Row& r : {Row{8, 5}, Row{30, 7}, Row{70, 13}}) {
        SCOPED_TRACE(testing::Message() << "size " << r.size);
        // An arm 4 wider than the shaft keeps the usual overhang of 2 on each side for every
        // breadth.
        Painted p(0, 240, 160, {12, 11, 0, 2, 0}, r.shaftBreadth, 8, r.shaftBreadth + 4);
        // The low word is the distance in pixels between increments, so three times that is the
        // arm position of tick 3.
        const LRESULT spacing = GetInfo(p.slider, SLDA_SCALES, SLDQ_SPACING);
        ASSERT_NE(Send(p.slider, SLDM_ADDDETENT, 3 * LOWORD(spacing)), 0);
        const Pixels px = p.Shot();
        const LRESULT at = Send(p.slider, SLDM_GETTICKPOS, 3);
        const int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
        // The apex on the row above the band, the stem up the middle of the square.
        for (int i = 0; i < r.size; ++i) EXPECT_EQ(px.At(x, y - i), kFore) << "stem " << i;
        // The first pixel past the stem is background, so the arrow is no taller than expected.
        EXPECT_EQ(px.At(x, y - r.size), kBack);
        EXPECT_EQ(px.At(x, y + 1), kBack);  // the band below it is untouched
        // The slanted sides reach the square's corners' middles.
        const int h = r.size / 2;
        // Integer halves of the odd sizes: 5 gives 2, 7 gives 3 and 13 gives 6, the same distance
        // out from the stem and up from the point.
        EXPECT_EQ(px.At(x - h, y - h), kFore);
        EXPECT_EQ(px.At(x + h, y - h), kFore);
        // The stem alone accounts for r.size pixels; more than that means the slanted sides were
        // drawn too.
        EXPECT_EQ(CountIn(px, {x - h - 1, y - r.size - 1, x + h + 2, y + 1}, kFore) > r.size, true);
    }
}

// The width of the black (or dimmed) arrow inside a button.
int ArrowWidth(const Pixels& px, const RECT& button, COLORREF ink) {
    // Leaves out two pixels on each side, because the button's outline can be black like the arrow
    // and would be measured as part of it.
    const RECT inside = {button.left + 2, button.top + 2, button.right - 2, button.bottom - 2};
    int left = INT_MAX, right = INT_MIN;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            if (px.At(x, y) == ink) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Without any ink left is still above right and the width is 0. Ink in columns 5 to 7 gives 3.
    return right >= left ? right - left + 1 : 0;
}

// Buttons right of a horizontal shaft of breadth b.
RECT ButtonRect(HWND slider, const Geometry& g, int which) {
    // Works out the button length from the shaft's breadth: 10 gives 10, 11 gives 12, 44 gives 12
    // + 2 * 5 = 22 and 45 gives 12 + 2 * 6 = 24, with 30 as the upper limit. The integer division
    // makes it grow in steps of 2 for every 5 pixels of breadth.
    const int breadth = g.shaft.bottom - g.shaft.top;
    const int length = breadth <= 8 ? 7 : breadth <= 10 ? 10 : breadth <= 19 ? 12
                                                         : std::min(12 + 2 * ((breadth - 15) / 5), 30);
    (void)slider;
    // The first button stands 2 pixels off the shaft; the second follows directly on the first.
    const int x = g.shaft.right + 2 + which * length;
    return {x, g.shaft.top, x + length, g.shaft.bottom};
}

// Checks the arrows and button edges on both sides of two size limits: between breadths 10 and 11
// the arrow goes from 3 to 7 pixels wide, and between 44 and 45 the bevel gains a second ring.
TEST(SliderPaint, ArrowButtons) {
    struct Row {
        WORD breadth;
        int arrowWidth;
    };
    for (const Row& r : {Row{10, 3}, Row{11, 7}}) {
        SCOPED_TRACE(testing::Message() << "breadth " << r.breadth);
        Painted p(SLDS_BUTTONSTOPRIGHT, 240, 40, {12, 11, 0, 2, 0}, r.breadth, 8, 14);
        Pixels px = p.Shot();
        const Geometry g = p.Layout();
        const RECT first = ButtonRect(p.slider, g, 0), second = ButtonRect(p.slider, g, 1);
        // At the home end the first arrow is dimmed, the second not.
        EXPECT_EQ(ArrowWidth(px, first, kBlack), 0);
        EXPECT_EQ(ArrowWidth(px, first, kDarkGrey), r.arrowWidth);
        EXPECT_EQ(ArrowWidth(px, second, kBlack), r.arrowWidth);
        EXPECT_EQ(px.At(first.left, first.top + 3), kBlack);  // the outline above breadth 8
        EXPECT_EQ(px.At(first.left + 1, first.top + 3), kWhite);  // one ring
        EXPECT_EQ(px.At(first.right - 2, first.top + 3), Shadow());
        // One step away both arrows are black; disabled, both are dimmed.
        ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_INCREMENT, 1), 1);
        px = tarntest::CapturePixels(p.slider);  // the step redrew the buttons itself
        // Having left home, the arm can go back, so the arrow towards home is no longer dimmed.
        EXPECT_EQ(ArrowWidth(px, first, kBlack), r.arrowWidth);
        EnableWindow(p.slider, FALSE);
        px = p.Shot();
        EXPECT_EQ(ArrowWidth(px, first, kBlack) + ArrowWidth(px, second, kBlack), 0);
        EXPECT_EQ(ArrowWidth(px, second, kDarkGrey), r.arrowWidth);
    }
    for (WORD breadth : {WORD{44}, WORD{45}}) {
        SCOPED_TRACE(testing::Message() << "breadth " << breadth);
        Painted p(SLDS_BUTTONSTOPRIGHT, 300, 80, {12, 11, 0, 2, 0}, breadth, 8, breadth);
        const Pixels px = p.Shot();
        const RECT first = ButtonRect(p.slider, p.Layout(), 0);
        const int y = first.top + 10;
        EXPECT_EQ(px.At(first.left + 1, y), kWhite);
        // The third column tells the two breadths apart: still the button's face at 44, part of
        // the bevel at 45.
        EXPECT_EQ(px.At(first.left + 2, y), breadth > 44 ? kWhite : Face());  // a second ring
        EXPECT_EQ(px.At(first.right - 3, y), breadth > 44 ? Shadow() : Face());
    }
}

// Moves the arm once to an overlapping place and once to a distant one. After each move no update
// region may be left, and the pixels are captured without a repaint, so they show what the move
// drew by itself.
TEST(SliderPaint, AMoveRedrawsOffScreenWithoutAPaint) {
    Painted p(SLDS_RIBBON, 200, 40);
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 36), 1);
    p.Shot();
    const Geometry before = p.Layout();
    // The arm is 8 long and moves by 4, so its old left edge is uncovered while its old right half
    // is covered by the new arm.
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 40), 1);  // overlapping places
    RECT update;
    EXPECT_FALSE(GetUpdateRect(p.slider, &update, FALSE));
    Pixels px = tarntest::CapturePixels(p.slider);
    const Geometry after = p.Layout();
    const int mid = (after.shaft.top + after.shaft.bottom) / 2;
    EXPECT_EQ(px.At(before.arm.left, mid), Shadow());  // the ribbon followed
    EXPECT_EQ(px.At(after.arm.left, mid), kBlack);
    EXPECT_EQ(px.At(after.arm.left + 4, after.arm.top + 2), kWhite);
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 120), 1);  // apart
    EXPECT_FALSE(GetUpdateRect(p.slider, &update, FALSE));
    px = tarntest::CapturePixels(p.slider);
    const Geometry distant = p.Layout();
    // This row is above the shaft, where the arm stood out, so the background must be restored
    // there; the next check looks at the shaft's middle, which goes back to ribbon.
    EXPECT_EQ(px.At(after.arm.left + 4, after.arm.top), kBack);
    EXPECT_EQ(px.At(after.arm.left + 4, mid), Shadow());
    EXPECT_EQ(px.At(distant.arm.left + 4, distant.arm.top + 2), kWhite);
    // Nothing differs from what a full paint draws.
    const Pixels full = p.Shot();
    // Compares the whole image, so a stray pixel anywhere that the single probes miss fails the
    // test.
    EXPECT_EQ(px.bgr, full.bgr);
}

// ---- owner drawing ----

struct DrawRequest {
    // Values are copied out while the request is being handled, since the DRAWITEMSTRUCT and its
    // device context are only good for that long. dcType records whether the drawing went to a
    // window or to a memory context.
    UINT type, id, item, action, state;
    HWND window;
    DWORD dcType;
    RECT rect;
    ULONG_PTR data;
};

// Builds a handler for the parent that records each WM_DRAWITEM in arrival order and leaves other
// messages unhandled. It holds `seen` by reference. Without an `answer` the result is 0, which
// leaves the drawing to the slider.
std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> RecordDrawing(
    std::vector<DrawRequest>& seen, std::function<LRESULT(const DRAWITEMSTRUCT&)> answer = {}) {
    return [&seen, answer](UINT m, WPARAM, LPARAM lp, LRESULT& result) {
        if (m != WM_DRAWITEM) return false;
        const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        seen.push_back({d.CtlType, d.CtlID, d.itemID, d.itemAction, d.itemState, d.hwndItem,
                        GetObjectType(d.hDC), d.rcItem, d.itemData});
        result = answer ? answer(d) : 0;
        return true;
    };
}

std::vector<UINT> Items(const std::vector<DrawRequest>& seen) {
    std::vector<UINT> items;
    for (const DrawRequest& d : seen) items.push_back(d.item);
    return items;
}

// Pins down which items are offered, in what order and with what rectangles: first for a full
// paint, then for a focus change, then for a relayout while disabled.
TEST(SliderOwnerDraw, APaintOffersBackgroundAndShaftPartsAFocusChangeTheArm) {
    Painted p(SLDS_OWNERDRAW | SLDS_RIBBON, 200, 40);
    std::vector<DrawRequest> seen;
    p.parent.answer = RecordDrawing(seen);
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 50), 1);
    p.Shot();  // the first paint in the front procedure's colours draws the arm anew
    seen.clear();
    p.Shot();
    // The band's free strips above and below the shaft, the ribbon and the shaft beyond the arm,
    // then the four pieces around the band.
    EXPECT_EQ(Items(seen), (std::vector<UINT>{SLDI_BACKGROUND, SLDI_BACKGROUND, SLDI_RIBBON,
                                              SLDI_SHAFT, SLDI_BACKGROUND, SLDI_BACKGROUND,
                                              SLDI_BACKGROUND, SLDI_BACKGROUND}));
    const Geometry g = p.Layout();
    for (const DrawRequest& d : seen) {
        EXPECT_EQ(d.type, static_cast<UINT>(TARN_ODT_SLIDER));
        EXPECT_EQ(d.id, static_cast<UINT>(kId));
        EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(d.state, 0u);
        EXPECT_EQ(d.window, p.slider);
        // Background and shaft parts are drawn straight to the window, unlike the arm further
        // down.
        EXPECT_EQ(d.dcType, static_cast<DWORD>(OBJ_DC));
        EXPECT_EQ(d.data, 0u);
    }
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[2].rect.left, g.shaft.left + 2);  // the ribbon up to the arm
    EXPECT_EQ(seen[2].rect.right, g.arm.left);
    EXPECT_EQ(seen[3].rect.left, g.arm.right);
    EXPECT_EQ(seen[3].rect.right, g.shaft.right - 2);
    EXPECT_EQ(seen[4].rect.bottom, g.arm.top);  // above the band, full width
    EXPECT_EQ(seen[4].rect.right, 200);

    seen.clear();
    p.Focus();
    ASSERT_FALSE(seen.empty());
    const DrawRequest& arm = seen.front();
    EXPECT_EQ(arm.item, static_cast<UINT>(SLDI_ARM));
    EXPECT_EQ(arm.action, static_cast<UINT>(ODA_DRAWENTIRE | ODA_FOCUS));
    EXPECT_EQ(arm.state, static_cast<UINT>(ODS_FOCUS));
    // The arm is drawn into its own image in memory, so its rectangle is that image's size, 8 x
    // 12, and not a place in the window.
    EXPECT_EQ(arm.dcType, static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(arm.rect.right, 8);
    EXPECT_EQ(arm.rect.bottom, 12);
    // Then the shaft redraws its outline: its strips and parts again, nothing outside the band.
    EXPECT_EQ(Items(seen), (std::vector<UINT>{SLDI_ARM, SLDI_BACKGROUND, SLDI_BACKGROUND,
                                              SLDI_RIBBON, SLDI_SHAFT}));

    EnableWindow(p.slider, FALSE);  // which takes the focus away
    tarntest::PumpMessages();
    // Drops the requests caused by disabling and losing the focus, so that the front of the list
    // is the arm request made by the resize.
    seen.clear();
    SetInfo(p.slider, SLDA_ARMSIZE, 0, MAKELPARAM(10, 12));  // a layout rebuilds the arm
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().item, static_cast<UINT>(SLDI_ARM));
    EXPECT_EQ(seen.front().action, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(seen.front().state, static_cast<UINT>(ODS_DISABLED));  // the focus left with enabling
}

// The parent paints the arm and the ribbon, claims the shaft without painting it and declines the
// background, which covers both kinds of answer in one picture.
TEST(SliderOwnerDraw, ANonzeroAnswerReplacesTheSlidersOwnDrawing) {
    constexpr COLORREF kParentInk = RGB(10, 200, 30);
    Painted p(SLDS_OWNERDRAW | SLDS_RIBBON, 200, 40);
    std::vector<DrawRequest> seen;
    p.parent.answer = RecordDrawing(seen, [](const DRAWITEMSTRUCT& d) -> LRESULT {
        if (d.itemID == SLDI_BACKGROUND) return 0;
        if (d.itemID == SLDI_ARM || d.itemID == SLDI_RIBBON) {
            HBRUSH brush = CreateSolidBrush(kParentInk);
            FillRect(d.hDC, &d.rcItem, brush);
            DeleteObject(brush);
        }
        return 1;
    });
    // The constructor built the arm image before this handler was installed. Setting the size
    // again makes the slider ask the parent for the arm.
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMSIZE, 0, MAKELPARAM(8, 12)), 1);  // rebuilds the arm
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 50), 1);
    const Pixels px = p.Shot();
    const Geometry g = p.Layout();
    const int mid = (g.shaft.top + g.shaft.bottom) / 2;
    // All 96 pixels, corners included: none of the slider's own outline or highlights is laid over
    // the parent's arm.
    EXPECT_EQ(CountIn(px, g.arm, kParentInk), 8 * 12);           // the parent's arm
    EXPECT_EQ(px.At(g.arm.left - 3, mid), kParentInk);           // the parent's ribbon
    EXPECT_NE(px.At(g.arm.right + 3, mid), Face());              // part 1 answered: no shaft face
    EXPECT_EQ(px.At(g.arm.right + 3, g.shaft.top), Shadow());    // the outline is the slider's
    EXPECT_EQ(px.At(2, 2), kBack);                               // background answered 0
}

TEST(SliderOwnerDraw, AParentMayReenterOrDestroyTheSliderFromItsHandler) {
    {
        Painted p(SLDS_OWNERDRAW, 200, 40);
        int depth = 0;
        p.parent.answer = [&](UINT m, WPARAM, LPARAM lp, LRESULT& result) {
            if (m != WM_DRAWITEM) return false;
            const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            // Only the outermost request re-enters. The requests these calls cause arrive with
            // depth at 1 or more and are simply answered 0, which keeps the recursion from going
            // on without end.
            if (depth++ == 0) {  // a relayout, a step and a repaint from inside the request
                SetInfo(d.hwndItem, SLDA_ARMSIZE, 0, MAKELPARAM(10, 14));
                SetInfo(d.hwndItem, SLDA_ARMPOS, SLDP_PIXELS, 30);
                UpdateWindow(d.hwndItem);
            }
            --depth;
            result = 0;
            return true;
        };
        SetInfo(p.slider, SLDA_ARMSIZE, 0, MAKELPARAM(8, 12));  // the arm's request re-enters
        // From here on the slider draws undisturbed, so the picture shows the state that the
        // nested calls left behind.
        p.parent.answer = nullptr;
        const Pixels px = p.Shot();
        const Geometry g = p.Layout();
        // The nested size of 10 came after the outer call's 8 and must survive when the outer call
        // resumes.
        EXPECT_EQ(g.armLength, 10);
        EXPECT_EQ(px.At(g.arm.left, g.arm.top + 5), kBlack);  // the arm drawn at its new size
        EXPECT_EQ(px.At(g.arm.right - 1, g.arm.top + 5), kBlack);
        EXPECT_EQ(px.At(g.arm.left + 5, g.arm.top + 2), kWhite);
    }
    {
        // Destroyed by the arm's request during its creation: the creation fails.
        TestParent parent;
        parent.answer = [](UINT m, WPARAM, LPARAM lp, LRESULT& result) {
            if (m != WM_DRAWITEM) return false;
            DestroyWindow(reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem);
            result = 0;
            return true;
        };
        SliderControlData data = {12, 11, 0, 2, 0};
        EXPECT_EQ(tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE | SLDS_OWNERDRAW, 10, 10,
                                          200, 40, parent.hwnd(), kId, &data),
                  nullptr);
    }
    for (UINT victim : {UINT{SLDI_ARM}, UINT{SLDI_SHAFT}, UINT{SLDI_BACKGROUND}}) {
        SCOPED_TRACE(testing::Message() << "destroyed while drawing item " << victim);
        Painted p(SLDS_OWNERDRAW, 200, 40);
        p.parent.answer = [&](UINT m, WPARAM, LPARAM lp, LRESULT& result) {
            if (m != WM_DRAWITEM) return false;
            const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (d.itemID == victim) DestroyWindow(d.hwndItem);
            result = 0;
            return true;
        };
        // A plain repaint reuses the arm image and does not ask for the arm, so that request is
        // provoked by a focus change; the other two items come with any paint.
        if (victim == SLDI_ARM)
            p.Focus();
        else
            p.Shot();
        EXPECT_FALSE(IsWindow(p.slider));
    }
}

// ---- shared resources ----

TEST(SliderSharedResources, LoadedWithTheFirstSliderAndReleasedWithTheLast) {
    TestParent parent;
    SliderControlData data = {12, 11, 0, 2, 0};
    auto make = [&] {
        return tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE | SLDS_BUTTONSTOPRIGHT, 10,
                                       10, 200, 40, parent.hwnd(), kId, &data);
    };
    // A first create and destroy settles whatever the system makes once per process.
    DestroyWindow(make());
    tarntest::PumpMessages();
    const int none = CountGdiObjects();
    HWND first = make();
    ASSERT_NE(first, nullptr);
    const int loaded = CountGdiObjects();
    // The context, 16 arrows, two drag bitmaps and the arm image.
    EXPECT_GE(loaded - none, 20);
    // The first arm move makes the surface every move is composed on, and keeps it.
    EXPECT_EQ(SetInfo(first, SLDA_ARMPOS, SLDP_INCREMENT, 1), 1);
    const int one = CountGdiObjects();
    EXPECT_EQ(one, loaded + 2);
    HWND second = make();
    ASSERT_NE(second, nullptr);
    // Everything else is shared with the first slider.
    EXPECT_EQ(CountGdiObjects(), one + 1);  // only the second arm image
    // Paints, moves and focus changes repeated 50 times: one object lost per round would raise the
    // count by 50. The remainder keeps the increment between 0 and 10, within the scale.
    for (int i = 0; i < 50; ++i) {
        RedrawWindow(first, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        SetInfo(first, SLDA_ARMPOS, SLDP_INCREMENT, i % 11);
        Send(first, WM_SETFOCUS);
    }
    tarntest::PumpMessages();
    EXPECT_EQ(CountGdiObjects(), one + 1);
    DestroyWindow(first);
    EXPECT_EQ(CountGdiObjects(), one);  // the shared set stays for the second slider
    EXPECT_EQ(Send(second, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_INCREMENT), 3), 1);
    DestroyWindow(second);
    EXPECT_EQ(CountGdiObjects(), none);
    HWND again = make();  // and loaded again
    ASSERT_NE(again, nullptr);
    // Equal to `loaded` and not to `one`, because this slider has not moved yet and the composing
    // surface is made by the first move.
    EXPECT_EQ(CountGdiObjects(), loaded);
    const Pixels px = tarntest::CapturePixels(again);
    (void)px;
    DestroyWindow(again);
    // Thirty complete load and release cycles, so a loss in either shows up in the final count.
    for (int i = 0; i < 30; ++i) DestroyWindow(make());
    EXPECT_EQ(CountGdiObjects(), none);
}

// Uses a bare slider without the front procedure, so the paint takes the ordinary window colour
// and not the test colours.
TEST(SliderColours, ASetColourLastsUntilTheNextPaint) {
    TestParent parent;
    SliderControlData data = {12, 11, 0, 2, 0};
    HWND slider = tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE, 10, 10, 200, 40,
                                          parent.hwnd(), kId, &data);
    ASSERT_NE(slider, nullptr);
    // Uses up the paint still pending from creation; otherwise the colour set next could be
    // replaced by that one.
    UpdateWindow(slider);
    ASSERT_EQ(Send(slider, SLDM_SETCOLOR, SLDC_BACKGROUND, RGB(1, 2, 3)), 1);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_BACKGROUND), static_cast<LRESULT>(RGB(1, 2, 3)));
    // UpdateWindow paints only if an update region is pending, so the reset checked next also
    // depends on the set colour having invalidated the slider.
    UpdateWindow(slider);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_BACKGROUND),
              static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(tarntest::CapturePixels(slider).At(1, 1), GetSysColor(COLOR_WINDOW));
}

// ---- resources that cannot be had ----

int g_loadsBeforeFailing;
// Lets as many loads succeed as the counter says and fails the rest. Started at 5, the first five
// calls see 5 down to 1 and the sixth sees 0. The forwarding call needs this program's own import
// to stay unpatched, or it would come back here.
HBITMAP WINAPI FailingLoadBitmap(HINSTANCE module, LPCSTR name) {
    if (g_loadsBeforeFailing-- <= 0) return nullptr;
    return LoadBitmapA(module, name);
}
HBITMAP WINAPI FailingCreateBitmap(int, int, UINT, UINT, const void*) { return nullptr; }

// Fails the loading of the arrows at the first, the sixth and the sixteenth bitmap. Each time the
// creation must fail and the object count return to where it was.
TEST(SliderSharedResources, ALoadFailingPartWayFreesWhatItMade) {
    TestParent parent;
    SliderControlData data = {12, 11, 0, 2, 0};
    // Creates and destroys one slider before counting, so that objects the system makes once per
    // process are not taken for a leak.
    DestroyWindow(tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE, 10, 10, 200, 40,
                                          parent.hwnd(), kId, &data));
    const int before = CountGdiObjects();
    for (int loaded : {0, 5, 15}) {
        SCOPED_TRACE(testing::Message() << loaded << " arrows loaded");
        g_loadsBeforeFailing = loaded;
        tarntest::ScopedImportPatch patch{"user32.dll", "LoadBitmapA",
                                          reinterpret_cast<void*>(FailingLoadBitmap)};
        // With no patch in place the loads would succeed and the checks below would say nothing
        // about failure.
        ASSERT_TRUE(patch.active());
        EXPECT_EQ(tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE, 10, 10, 200, 40,
                                          parent.hwnd(), kId, &data),
                  nullptr);
        EXPECT_EQ(CountGdiObjects(), before);  // the context and the arrows made are gone
    }
    HWND slider = tarntest::CreateControl(TARN_SLIDER_CLASS, WS_VISIBLE, 10, 10, 200, 40,
                                          parent.hwnd(), kId, &data);
    EXPECT_NE(slider, nullptr);  // and the next slider loads them all
    DestroyWindow(slider);
}

// The slider is made with its arm first, and only then does creating bitmaps fail. It must carry
// on without the arm image, refuse to drag, and recover at the next layout.
TEST(SliderPaint, WithoutBitmapsThereIsNoArmAndNoDrag) {
    Painted p(0, 200, 40);
    ASSERT_EQ(SetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS, 50), 1);
    {
        tarntest::ScopedImportPatch patch{"gdi32.dll", "CreateBitmap",
                                          reinterpret_cast<void*>(FailingCreateBitmap)};
        ASSERT_TRUE(patch.active());
        // The new size is accepted even though the image cannot be made, so the arm still has a
        // position and a size in the queries used below.
        EXPECT_EQ(SetInfo(p.slider, SLDA_ARMSIZE, 0, MAKELPARAM(10, 12)), 1);  // no arm image
        const Pixels px = p.Shot();
        const Geometry g = p.Layout();
        const int mid = (g.shaft.top + g.shaft.bottom) / 2;
        EXPECT_EQ(px.At(g.arm.left + 5, mid), Face());  // the shaft shows through
        EXPECT_EQ(px.At(g.arm.left + 5, g.arm.top), kBack);
        // A press on the arm cannot start a drag: answered 0, the capture given back.
        const POINT at = {g.arm.left + 5, mid};
        // The press lands where the arm would be, the spot that normally starts a drag.
        EXPECT_EQ(Send(p.slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y)), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        // A drag in progress would follow this move of 30 pixels; the position still being 50
        // shows that none was started.
        EXPECT_EQ(Send(p.slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 30, at.y)), 1);
        EXPECT_EQ(LOWORD(GetInfo(p.slider, SLDA_ARMPOS, SLDP_PIXELS)), 50);
    }
    // With bitmaps again the next layout draws the arm.
    EXPECT_EQ(SetInfo(p.slider, SLDA_ARMSIZE, 0, MAKELPARAM(8, 12)), 1);
    const Pixels px = p.Shot();
    const Geometry g = p.Layout();
    EXPECT_EQ(px.At(g.arm.left, g.arm.top + 5), kBlack);
}

}  // namespace
