// The slider's mouse, timer, key and focus input under Wine, through messages and pixels: shaft
// clicks, the held arrow button with its repeat timer (ticks sent as WM_TIMER, the timer, beep and
// cursor calls of the library watched through its import table), the drag of the arm with its
// notifications and save-under drawing, the end of a mode when the capture goes or the parent
// destroys the slider, the key table, focus, read-only and the context menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tarnlib.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::ExpectNotices;
using tarntest::SeenNotice;
using tarntest::ScopedImportPatch;
using tarntest::TestParent;

constexpr int kId = 7;
constexpr UINT_PTR kRepeatTimer = 0x3FA;

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }
LRESULT SetInfo(HWND w, WORD attribute, WORD mode, LPARAM value) {
    return Send(w, SLDM_SETINFO, MAKEWPARAM(attribute, mode), value);
}
int Position(HWND w) { return LOWORD(Send(w, SLDM_GETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS))); }

int CountGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return static_cast<int>(reported);
    int count = 0;
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++count;
    return count;
}

// ---- the library's timer, beep and cursor calls ----

struct TimerRequest {
    UINT_PTR id;
    UINT delay;
};
std::vector<TimerRequest> g_timers;
std::vector<UINT_PTR> g_killed;
int g_beeps;
POINT g_cursor;  // screen position GetCursorPos reports to the library

UINT_PTR WINAPI WatchedSetTimer(HWND, UINT_PTR id, UINT delay, TIMERPROC) {
    g_timers.push_back({id, delay});
    return id;  // no real timer: the test sends the ticks
}
BOOL WINAPI WatchedKillTimer(HWND, UINT_PTR id) {
    g_killed.push_back(id);
    return TRUE;
}
BOOL WINAPI WatchedBeep(UINT) {
    ++g_beeps;
    return TRUE;
}
BOOL WINAPI WatchedCursor(POINT* at) {
    *at = g_cursor;
    return TRUE;
}

class Watched {
public:
    Watched() {
        g_timers.clear();
        g_killed.clear();
        g_beeps = 0;
    }
    bool active() const {
        return setTimer_.active() && killTimer_.active() && beep_.active() && cursor_.active();
    }

private:
    ScopedImportPatch setTimer_{"user32.dll", "SetTimer", reinterpret_cast<void*>(WatchedSetTimer)};
    ScopedImportPatch killTimer_{"user32.dll", "KillTimer",
                                 reinterpret_cast<void*>(WatchedKillTimer)};
    ScopedImportPatch beep_{"user32.dll", "MessageBeep", reinterpret_cast<void*>(WatchedBeep)};
    ScopedImportPatch cursor_{"user32.dll", "GetCursorPos", reinterpret_cast<void*>(WatchedCursor)};
};

// ---- the slider under test ----

// 200 x 40 with shaft breadth 8 and an 8 x 12 arm, 11 increments fitted. Without buttons the
// spacing is 18 (range 180); with buttons right of the shaft 17 (range 170).
struct Slider {
    explicit Slider(DWORD style = 0, int width = 200, int height = 40) {
        SliderControlData data = {12, 11, 0, 2, 0};
        window = tarntest::CreateControl(TARN_SLIDER_CLASS, style | WS_VISIBLE, 10, 10, width,
                                         height, parent.hwnd(), kId, &data);
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(SetInfo(window, SLDA_SHAFTSIZE, 0, 8), 1);
        if (!(style & SLDS_READONLY)) {
            EXPECT_EQ(SetInfo(window, SLDA_ARMSIZE, 0, MAKELPARAM(8, 12)), 1);
        }
        // The slider has the focus, so that a press sends no SLDN_SETFOCUS first.
        SetActiveWindow(parent.hwnd());
        SetFocus(window);
        UpdateWindow(window);
        tarntest::PumpMessages();
        parent.Clear();
    }
    ~Slider() {
        if (IsWindow(window)) DestroyWindow(window);
    }
    RECT Shaft() const {
        const LRESULT pos = Send(window, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTPOS, 0));
        const LRESULT size = Send(window, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTSIZE, 0));
        const int x = static_cast<short>(LOWORD(pos)), y = static_cast<short>(HIWORD(pos));
        return {x, y, x + LOWORD(size), y + HIWORD(size)};
    }
    // The point whose arm position is p (horizontal, home left), on the shaft's middle row.
    POINT Over(int p) const { return {Shaft().left + 5 + p, Shaft().top + 4}; }
    // The arrow buttons right of the shaft (7 long at breadth 8).
    RECT Button(int which) const {
        const RECT s = Shaft();
        const int x = s.right + 2 + 7 * which;
        return {x, s.top, x + 7, s.bottom};
    }
    POINT InButton(int which) const { return {Button(which).left + 3, Shaft().top + 4}; }
    LRESULT Mouse(UINT message, POINT at, WPARAM keys = 0) const {
        return Send(window, message, keys, MAKELPARAM(at.x, at.y));
    }
    POINT Screen(POINT at) const {
        ClientToScreen(window, &at);
        return at;
    }
    SeenNotice Changed() const { return {SLDN_CHANGED, kId, reinterpret_cast<LPARAM>(window)}; }
    SeenNotice Tracking() const { return {SLDN_TRACKING, kId, reinterpret_cast<LPARAM>(window)}; }

    TestParent parent;
    HWND window = nullptr;
};

TEST(SliderShaftClicks, StepTowardOrJumpOntoTheClick) {
    struct Row {
        const char* name;
        DWORD style;
        UINT down, up;
        int at;        // arm position under the click; the arm starts at 72
        int position;  // afterwards
    };
    const Row rows[] = {
        {"left, far after the arm", 0, WM_LBUTTONDOWN, WM_LBUTTONUP, 170, 90},
        {"left, before the arm", 0, WM_LBUTTONDOWN, WM_LBUTTONUP, 2, 54},
        {"left double click", 0, WM_LBUTTONDBLCLK, WM_LBUTTONUP, 170, 90},
        {"right jumps", 0, WM_RBUTTONDOWN, WM_RBUTTONUP, 150, 150},
        {"middle jumps", 0, WM_MBUTTONDOWN, WM_MBUTTONUP, 20, 20},
        {"right with snap", SLDS_SNAP, WM_RBUTTONDOWN, WM_RBUTTONUP, 150, 144},
        {"left with snap", SLDS_SNAP, WM_LBUTTONDOWN, WM_LBUTTONUP, 150, 90},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Slider sl(r.style);
        ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 72), 1);
        sl.parent.Clear();
        const POINT at = sl.Over(r.at);
        EXPECT_EQ(sl.Mouse(r.down, at), 1);
        EXPECT_EQ(GetCapture(), sl.window);
        EXPECT_EQ(sl.Mouse(r.up, at), 1);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Position(sl.window), r.position);
        ExpectNotices(sl.parent, {sl.Changed()});
    }
    // Home at the right: a left click toward the home end moves the arm one step home.
    Slider right(SLDS_HOMETOPRIGHT);
    ASSERT_EQ(SetInfo(right.window, SLDA_ARMPOS, SLDP_PIXELS, 72), 1);
    const RECT s = right.Shaft();
    EXPECT_EQ(right.Mouse(WM_LBUTTONDOWN, {s.right - 6, s.top + 4}), 1);  // near home
    right.Mouse(WM_LBUTTONUP, {s.right - 6, s.top + 4});
    EXPECT_EQ(Position(right.window), 54);
    EXPECT_EQ(right.Mouse(WM_LBUTTONDOWN, {s.left + 6, s.top + 4}), 1);  // far from home
    right.Mouse(WM_LBUTTONUP, {s.left + 6, s.top + 4});
    EXPECT_EQ(Position(right.window), 72);
}

// The first column of a button of breadth 8: face when released, shadow when pressed.
COLORREF ButtonLook(const Slider& sl, int which) {
    tarntest::PumpMessages();  // the pressed look is painted
    const RECT b = sl.Button(which);
    return tarntest::CapturePixels(sl.window).At(b.left, b.top + 3);
}
COLORREF Pressed() { return GetSysColor(COLOR_BTNSHADOW); }
COLORREF Released() { return GetSysColor(COLOR_BTNFACE); }

void Tick(const Slider& sl, POINT pointer) {
    g_cursor = sl.Screen(pointer);
    Send(sl.window, WM_TIMER, kRepeatTimer);
}

TEST(SliderArrowButtons, AHeldButtonRepeatsWhileThePointerStaysOnIt) {
    Slider sl(SLDS_BUTTONSTOPRIGHT);
    ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 34), 1);
    sl.parent.Clear();
    Watched watched;
    ASSERT_TRUE(watched.active());
    const POINT second = sl.InButton(1), first = sl.InButton(0), shaft = sl.Over(100);
    g_cursor = sl.Screen(second);
    EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, second, MK_LBUTTON), 1);
    EXPECT_EQ(Position(sl.window), 51);  // a step at the press
    ASSERT_EQ(g_timers.size(), 1u);
    EXPECT_EQ(g_timers[0].id, kRepeatTimer);
    EXPECT_EQ(g_timers[0].delay, 200u);
    EXPECT_EQ(ButtonLook(sl, 1), Pressed());
    Tick(sl, second);
    EXPECT_EQ(Position(sl.window), 68);
    ASSERT_EQ(g_timers.size(), 2u);  // the first repeat sets the later interval
    EXPECT_EQ(g_timers[1].delay, 250u);
    Tick(sl, second);
    EXPECT_EQ(Position(sl.window), 85);
    EXPECT_EQ(g_timers.size(), 2u);
    Send(sl.window, WM_TIMER, 5);  // another timer is not the slider's
    EXPECT_EQ(Position(sl.window), 85);
    // Off the button: no step, the look released; onto the other button: neither; back: both.
    Tick(sl, shaft);
    EXPECT_EQ(Position(sl.window), 85);
    EXPECT_EQ(ButtonLook(sl, 1), Released());
    Tick(sl, first);
    EXPECT_EQ(Position(sl.window), 85);
    EXPECT_EQ(ButtonLook(sl, 0), Released());
    Tick(sl, second);
    EXPECT_EQ(Position(sl.window), 102);
    EXPECT_EQ(ButtonLook(sl, 1), Pressed());
    ExpectNotices(sl.parent, {sl.Changed(), sl.Changed(), sl.Changed(), sl.Changed()});
    EXPECT_EQ(sl.Mouse(WM_LBUTTONUP, second), 1);
    EXPECT_EQ(g_killed, std::vector<UINT_PTR>{kRepeatTimer});
    EXPECT_EQ(ButtonLook(sl, 1), Released());
    EXPECT_EQ(GetCapture(), nullptr);
    Tick(sl, second);  // a tick after the release steps nothing
    EXPECT_EQ(Position(sl.window), 102);
    EXPECT_EQ(g_beeps, 0);
}

TEST(SliderArrowButtons, AtTheEndAPressBeepsAtEveryTick) {
    Slider sl(SLDS_BUTTONSTOPRIGHT);
    Watched watched;
    ASSERT_TRUE(watched.active());
    const POINT first = sl.InButton(0);
    g_cursor = sl.Screen(first);
    EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, first, MK_LBUTTON), 1);
    EXPECT_EQ(g_beeps, 1);
    EXPECT_EQ(ButtonLook(sl, 0), Released());
    Tick(sl, first);
    Tick(sl, first);
    EXPECT_EQ(g_beeps, 3);
    EXPECT_EQ(Position(sl.window), 0);
    ExpectNotices(sl.parent, {});
    sl.Mouse(WM_LBUTTONUP, first);
    // A right press on the buttons asks for the context menu instead.
    EXPECT_EQ(sl.Mouse(WM_RBUTTONDOWN, sl.InButton(1)), 1);
    sl.Mouse(WM_RBUTTONUP, sl.InButton(1));
    EXPECT_EQ(Position(sl.window), 0);
    EXPECT_EQ(g_beeps, 3);
}

UINT_PTR WINAPI FailingSetTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }

TEST(SliderArrowButtons, WithoutATimerAPressStepsOnce) {
    Slider sl(SLDS_BUTTONSTOPRIGHT);
    ScopedImportPatch failing{"user32.dll", "SetTimer", reinterpret_cast<void*>(FailingSetTimer)};
    ASSERT_TRUE(failing.active());
    EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, sl.InButton(1), MK_LBUTTON), 1);
    EXPECT_EQ(sl.Mouse(WM_LBUTTONUP, sl.InButton(1)), 1);
    EXPECT_EQ(Position(sl.window), 17);
    ExpectNotices(sl.parent, {sl.Changed()});
}

// Counts the paints a slider receives.
WNDPROC g_sliderProc;
int g_paints;
LRESULT CALLBACK CountingPaints(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) ++g_paints;
    return CallWindowProcA(g_sliderProc, w, m, wp, lp);
}

// The system keeps the window contexts it hands out in a cache that grows to the most ever in use
// at once; a first drag (with a capture of the pixels meanwhile) fills it before objects are
// counted.
void FillContextCache() {
    Slider sl;
    sl.Mouse(WM_LBUTTONDOWN, sl.Over(0), MK_LBUTTON);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(60), MK_LBUTTON);
    tarntest::CapturePixels(sl.window);
    sl.Mouse(WM_LBUTTONUP, sl.Over(60));
}

TEST(SliderDrag, TheArmFollowsThePointerWithoutAPaint) {
    FillContextCache();
    Slider sl;
    ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 36), 1);
    tarntest::PumpMessages();
    const tarntest::Pixels before = tarntest::CapturePixels(sl.window);
    g_sliderProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(sl.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingPaints)));
    g_paints = 0;
    const int gdi = CountGdiObjects();
    sl.parent.Clear();
    const RECT shaft = sl.Shaft();
    const COLORREF grip = RGB(255, 255, 255);
    auto gripAt = [&](const tarntest::Pixels& px, int p) {
        return px.At(shaft.left + 2 + p + 4, shaft.top);  // the white grip column of an arm at p
    };
    EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, sl.Over(36), MK_LBUTTON), 1);
    EXPECT_EQ(GetCapture(), sl.window);
    EXPECT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 90), 0);  // refused meanwhile
    sl.Mouse(WM_MOUSEMOVE, sl.Over(40), MK_LBUTTON);  // overlapping the last place
    EXPECT_EQ(Position(sl.window), 40);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(120), MK_LBUTTON);  // apart from it
    EXPECT_EQ(Position(sl.window), 120);
    tarntest::Pixels px = tarntest::CapturePixels(sl.window);
    EXPECT_EQ(gripAt(px, 120), grip);  // one arm, at the pointer
    EXPECT_NE(gripAt(px, 40), grip);
    EXPECT_NE(gripAt(px, 36), grip);
    const POINT across = {sl.Over(100).x, sl.Over(100).y + 40};  // beyond the tracking margin
    sl.Mouse(WM_MOUSEMOVE, across, MK_LBUTTON);
    EXPECT_EQ(Position(sl.window), 36);  // back at the start
    sl.Mouse(WM_MOUSEMOVE, sl.Over(150), MK_LBUTTON);
    EXPECT_EQ(Position(sl.window), 150);
    sl.Mouse(WM_MOUSEMOVE, {0xFFF0, sl.Over(0).y}, MK_LBUTTON);  // left of the client area
    EXPECT_EQ(Position(sl.window), 36);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(90), MK_LBUTTON);
    EXPECT_EQ(sl.Mouse(WM_RBUTTONDOWN, sl.Over(10)), 1);  // a second press starts nothing
    EXPECT_EQ(Send(sl.window, WM_KEYDOWN, VK_RIGHT), 0);  // keys wait for the release
    EXPECT_EQ(Position(sl.window), 90);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(sl.window, &update, FALSE));
    tarntest::PumpMessages();
    EXPECT_EQ(g_paints, 0);
    ExpectNotices(sl.parent, {sl.Tracking(), sl.Tracking(), sl.Tracking(), sl.Tracking(),
                              sl.Tracking(), sl.Tracking()});
    sl.parent.Clear();
    EXPECT_EQ(sl.Mouse(WM_RBUTTONUP, sl.Over(90)), 1);  // any release ends the drag
    ExpectNotices(sl.parent, {sl.Changed()});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Position(sl.window), 90);
    EXPECT_EQ(CountGdiObjects(), gdi);  // the window context and the drag's work are given back
    // What shows is what a paint draws.
    px = tarntest::CapturePixels(sl.window);
    RedrawWindow(sl.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(px.bgr, tarntest::CapturePixels(sl.window).bgr);
    EXPECT_GT(g_paints, 0);
    // Dragged back to the start: the pixels are as before the drag, and nothing changed.
    ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 36), 1);
    sl.parent.Clear();
    sl.Mouse(WM_LBUTTONDOWN, sl.Over(36), MK_LBUTTON);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(70), MK_LBUTTON);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(36), MK_LBUTTON);
    sl.Mouse(WM_LBUTTONUP, sl.Over(36));
    ExpectNotices(sl.parent, {sl.Tracking(), sl.Tracking()});
    EXPECT_EQ(tarntest::CapturePixels(sl.window).bgr, before.bgr);
}

TEST(SliderDrag, ASnappingSliderSnapsAtTheRelease) {
    Slider sl(SLDS_SNAP);
    ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 36), 1);
    sl.parent.Clear();
    sl.Mouse(WM_LBUTTONDOWN, sl.Over(36), MK_LBUTTON);
    sl.Mouse(WM_MOUSEMOVE, sl.Over(44), MK_LBUTTON);
    EXPECT_EQ(Position(sl.window), 44);  // pixel by pixel while dragged
    sl.Mouse(WM_LBUTTONUP, sl.Over(44));
    EXPECT_EQ(Position(sl.window), 36);  // the nearest increment
    ExpectNotices(sl.parent, {sl.Tracking(), sl.Changed()});
    sl.parent.Clear();
    sl.Mouse(WM_LBUTTONDOWN, sl.Over(36), MK_LBUTTON);  // a press and release without a move
    sl.Mouse(WM_LBUTTONUP, sl.Over(36));
    ExpectNotices(sl.parent, {});
}

TEST(SliderDrag, VerticalArmsFollowThePointerForEitherHome) {
    for (DWORD home : {DWORD{0}, DWORD{SLDS_HOMETOPRIGHT}}) {
        SCOPED_TRACE(home ? "home at the top" : "home at the bottom");
        Slider sl(SLDS_VERTICAL | home, 40, 200);
        const RECT along = sl.Shaft();  // x, y with the length and breadth the other way round
        const RECT shaft = {along.left, along.top, along.left + (along.bottom - along.top),
                            along.top + (along.right - along.left)};
        // The point whose arm position is p: 7 above the far end (home at the bottom) or 6 below
        // the top end (home at the top), counted toward the other end.
        auto over = [&](int p) -> POINT {
            return {shaft.left + 4, home ? shaft.top + 6 + p : shaft.bottom - 7 - p};
        };
        EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, over(0), MK_LBUTTON), 1);
        sl.Mouse(WM_MOUSEMOVE, over(70), MK_LBUTTON);
        EXPECT_EQ(Position(sl.window), 70);
        sl.Mouse(WM_MOUSEMOVE, {over(90).x + 40, over(90).y}, MK_LBUTTON);  // far beside it
        EXPECT_EQ(Position(sl.window), 0);
        sl.Mouse(WM_MOUSEMOVE, over(110), MK_LBUTTON);
        sl.Mouse(WM_LBUTTONUP, over(110));
        EXPECT_EQ(Position(sl.window), 110);
        ExpectNotices(sl.parent, {sl.Tracking(), sl.Tracking(), sl.Tracking(), sl.Changed()});
        // The keys follow the screen: up moves toward the top whichever end is home.
        sl.parent.Clear();
        EXPECT_EQ(Send(sl.window, WM_KEYDOWN, VK_UP), 1);
        EXPECT_EQ(Position(sl.window), home ? 92 : 128);
    }
}

TEST(SliderDrag, ALostCaptureEndsTheModeAsAReleaseWould) {
    TestParent other;
    int before = 0;
    for (int round = 0; round < 2; ++round) {  // the first round also fills the context cache
        Slider sl;
        ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 18), 1);  // the move surface is made
        ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 0), 1);
        sl.parent.Clear();
        if (round == 1) before = CountGdiObjects();
        sl.Mouse(WM_LBUTTONDOWN, sl.Over(0), MK_LBUTTON);
        sl.Mouse(WM_MOUSEMOVE, sl.Over(60), MK_LBUTTON);
        SetCapture(other.hwnd());  // another window takes the capture mid-drag
        ExpectNotices(sl.parent, {sl.Tracking(), sl.Changed()});
        EXPECT_EQ(Position(sl.window), 60);
        if (round == 1) {
            EXPECT_EQ(CountGdiObjects(), before);  // the window context went back
        }
        // The screen under the arm was put back and the arm drawn where it stands.
        const tarntest::Pixels shown = tarntest::CapturePixels(sl.window);
        RedrawWindow(sl.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_EQ(shown.bgr, tarntest::CapturePixels(sl.window).bgr);
        ReleaseCapture();
        sl.parent.Clear();
        sl.Mouse(WM_MOUSEMOVE, sl.Over(100), MK_LBUTTON);  // no drag any more
        EXPECT_EQ(Position(sl.window), 60);
        EXPECT_EQ(sl.Mouse(WM_LBUTTONUP, sl.Over(100)), 1);
        ExpectNotices(sl.parent, {});
    }
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "WM_CANCELMODE" : "capture taken");
        Slider sl(SLDS_BUTTONSTOPRIGHT);
        Watched watched;
        ASSERT_TRUE(watched.active());
        g_cursor = sl.Screen(sl.InButton(1));
        sl.Mouse(WM_LBUTTONDOWN, sl.InButton(1), MK_LBUTTON);
        EXPECT_EQ(ButtonLook(sl, 1), Pressed());
        if (cancel)
            Send(sl.window, WM_CANCELMODE);
        else
            SetCapture(other.hwnd());
        EXPECT_EQ(g_killed, std::vector<UINT_PTR>{kRepeatTimer});
        EXPECT_EQ(ButtonLook(sl, 1), Released());
        Tick(sl, sl.InButton(1));
        EXPECT_EQ(Position(sl.window), 17);  // only the press's step
        ReleaseCapture();
    }
}

TEST(SliderDrag, AParentMayDestroyTheSliderFromAnyNotification) {
    struct Row {
        const char* name;
        DWORD style;
        UINT code;
        bool onButton;
    };
    const Row rows[] = {
        {"tracking", 0, SLDN_TRACKING, false},
        {"changed at the drag's release", 0, SLDN_CHANGED, false},
        {"changed at a held button's step", SLDS_BUTTONSTOPRIGHT, SLDN_CHANGED, true},
        {"set focus at the press", 0, SLDN_SETFOCUS, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto run = [&r] {
            Watched watched;
            Slider sl(r.style);
            HWND other = tarntest::CreateControl("BUTTON", WS_VISIBLE, 10, 100, 60, 20,
                                                 sl.parent.hwnd(), 9);
            SetFocus(other);  // so that the press takes the focus
            sl.parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT& result) {
                if (m == WM_COMMAND && HIWORD(wp) == r.code) DestroyWindow(sl.window);
                result = 0;
                return false;
            };
            const POINT at = r.onButton ? sl.InButton(1) : sl.Over(0);
            g_cursor = sl.Screen(at);
            sl.Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
            if (IsWindow(sl.window)) sl.Mouse(WM_MOUSEMOVE, sl.Over(50), MK_LBUTTON);
            if (IsWindow(sl.window)) sl.Mouse(WM_LBUTTONUP, sl.Over(50));
            EXPECT_FALSE(IsWindow(sl.window));
            EXPECT_EQ(GetCapture(), nullptr);
            EXPECT_TRUE(g_timers.empty());  // no repeat asked for by a destroyed slider
        };
        run();  // the first run also fills the system's context cache
        tarntest::PumpMessages();
        const int gdi = CountGdiObjects();
        run();
        tarntest::PumpMessages();
        EXPECT_EQ(CountGdiObjects(), gdi);  // the last slider took the shared set with it
    }
}

TEST(SliderKeys, KeysAsTheTableSays) {
    struct Row {
        const char* name;
        DWORD style;
        WPARAM key;
        bool shift, control, alt;
        LRESULT result;
        int position;  // from 72; detents at 20 and 150
        bool changed;
    };
    const Row rows[] = {
        {"right", 0, VK_RIGHT, false, false, false, 1, 90, true},
        {"left", 0, VK_LEFT, false, false, false, 1, 54, true},
        {"up on a horizontal slider", 0, VK_UP, false, false, false, 0, 72, false},
        {"up on a vertical slider", SLDS_VERTICAL, VK_UP, false, false, false, 1, 90, true},
        {"shift right to a detent", 0, VK_RIGHT, true, false, false, 1, 150, true},
        {"shift left to a detent", 0, VK_LEFT, true, false, false, 1, 20, true},
        {"control home", 0, VK_HOME, false, true, false, 1, 0, true},
        {"end", 0, VK_END, false, false, false, 1, 180, true},
        {"shift home", 0, VK_HOME, true, false, false, 0, 72, false},
        {"control right", 0, VK_RIGHT, false, true, false, 0, 72, false},
        {"alt right", 0, VK_RIGHT, false, false, true, 0, 72, false},
        {"read-only", SLDS_READONLY, VK_RIGHT, false, false, false, 0, 72, false},
    };
    BYTE saved[256];
    GetKeyboardState(saved);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Slider sl(r.style, r.style & SLDS_VERTICAL ? 40 : 200, r.style & SLDS_VERTICAL ? 200 : 40);
        ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 72), 1);
        ASSERT_NE(Send(sl.window, SLDM_ADDDETENT, 20), 0);
        ASSERT_NE(Send(sl.window, SLDM_ADDDETENT, 150), 0);
        sl.parent.Clear();
        BYTE keys[256];
        std::copy(saved, saved + 256, keys);
        keys[VK_SHIFT] = r.shift ? 0x80 : 0;
        keys[VK_CONTROL] = r.control ? 0x80 : 0;
        SetKeyboardState(keys);
        EXPECT_EQ(Send(sl.window, WM_KEYDOWN, r.key, r.alt ? (1 << 29) : 0), r.result);
        SetKeyboardState(saved);
        EXPECT_EQ(Position(sl.window), r.position);
        if (r.changed)
            ExpectNotices(sl.parent, {sl.Changed()});
        else
            ExpectNotices(sl.parent, {});
    }
}

TEST(SliderFocus, FocusChangesNotifyAndRedrawTheOutlineAndTheArm) {
    Slider sl;
    HWND other = tarntest::CreateControl("BUTTON", WS_VISIBLE, 10, 100, 60, 20, sl.parent.hwnd(), 9);
    SetActiveWindow(sl.parent.hwnd());
    SetFocus(other);
    tarntest::PumpMessages();
    sl.parent.Clear();
    const RECT s = sl.Shaft();
    const int bar = s.left + 2 + 2;  // a column of the focus bar on the arm at 0
    EXPECT_EQ(tarntest::CapturePixels(sl.window).At(s.left + 40, s.top), GetSysColor(COLOR_BTNSHADOW));
    SetFocus(sl.window);
    tarntest::Pixels px = tarntest::CapturePixels(sl.window);  // drawn at once, no pump
    EXPECT_EQ(px.At(s.left + 40, s.top), RGB(0, 0, 0));
    EXPECT_EQ(px.At(bar, s.top + 4), RGB(0, 0, 0));
    SetFocus(other);
    px = tarntest::CapturePixels(sl.window);
    EXPECT_EQ(px.At(s.left + 40, s.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(px.At(bar, s.top + 4), RGB(192, 192, 192));
    ExpectNotices(sl.parent, {{SLDN_SETFOCUS, kId, reinterpret_cast<LPARAM>(sl.window)},
                              {SLDN_KILLFOCUS, kId, reinterpret_cast<LPARAM>(sl.window)}});
    // A press takes the focus first.
    sl.parent.Clear();
    sl.Mouse(WM_RBUTTONDOWN, sl.Over(100));
    sl.Mouse(WM_RBUTTONUP, sl.Over(100));
    EXPECT_EQ(GetFocus(), sl.window);
    ExpectNotices(sl.parent, {{SLDN_SETFOCUS, kId, reinterpret_cast<LPARAM>(sl.window)},
                              sl.Changed()});
}

TEST(SliderFocus, AReadOnlySliderTakesTheFocusAndIgnoresInput) {
    Slider sl(SLDS_READONLY);
    HWND other = tarntest::CreateControl("BUTTON", WS_VISIBLE, 10, 100, 60, 20, sl.parent.hwnd(), 9);
    SetActiveWindow(sl.parent.hwnd());
    SetFocus(other);
    ASSERT_EQ(SetInfo(sl.window, SLDA_ARMPOS, SLDP_PIXELS, 40), 1);
    sl.parent.Clear();
    for (UINT down : {UINT{WM_LBUTTONDOWN}, UINT{WM_RBUTTONDOWN}}) {
        EXPECT_EQ(sl.Mouse(down, sl.Over(100)), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(sl.Mouse(WM_LBUTTONUP, sl.Over(100)), 0);
    }
    EXPECT_EQ(Send(sl.window, WM_KEYDOWN, VK_RIGHT), 0);
    EXPECT_EQ(GetFocus(), sl.window);
    EXPECT_EQ(Position(sl.window), 40);
    tarntest::PumpMessages();
    ExpectNotices(sl.parent, {{SLDN_SETFOCUS, kId, reinterpret_cast<LPARAM>(sl.window)}});
}

TEST(SliderMouse, ContextMenuAndCursorRequests) {
    Slider sl;
    POINT posted{};
    HWND from = nullptr;
    sl.parent.answer = [&](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
        if (m != WM_CONTEXTMENU) return false;
        from = reinterpret_cast<HWND>(wp);
        posted = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        result = 0;
        return true;
    };
    const POINT at = {3, 2};  // away from the arm, the shaft and the detents
    EXPECT_EQ(sl.Mouse(WM_MBUTTONDOWN, at), 1);
    EXPECT_EQ(from, nullptr);  // posted, not sent
    sl.Mouse(WM_MBUTTONUP, at);
    tarntest::PumpMessages();
    EXPECT_EQ(from, sl.window);
    const POINT screen = sl.Screen(at);
    EXPECT_EQ(posted.x, screen.x);
    EXPECT_EQ(posted.y, screen.y);
    // A left press there does nothing, but holds the capture until the release.
    EXPECT_EQ(sl.Mouse(WM_LBUTTONDOWN, at), 0);
    EXPECT_EQ(GetCapture(), sl.window);
    EXPECT_EQ(sl.Mouse(WM_LBUTTONUP, at), 1);
    // Moves over the client area while nobody holds the capture go to the parent as cursor
    // requests.
    sl.parent.Clear();
    EXPECT_EQ(sl.Mouse(WM_MOUSEMOVE, {50, 5}), 1);
    EXPECT_EQ(sl.Mouse(WM_MOUSEMOVE, {250, 5}), 1);  // outside the client area
    int cursors = 0;
    for (const auto& m : sl.parent.messages)
        if (m.message == WM_SETCURSOR) {
            ++cursors;
            EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(sl.window));
            EXPECT_EQ(m.lParam, 0x02000001);
        }
    EXPECT_EQ(cursors, 1);
}

}  // namespace
