// The dial's mouse, timer and keys under Wine, driven by messages: the timer the dial asks for is
// watched through its imports and never started, and each tick is a WM_TIMER sent by the test. The
// parent's notifications are compared whole, with the value each block carried during its send.
// The dials have no title: a 200 x 130 window gives radius 48 around (100, 66), the ring from 48 to
// 64 pixels out (upper half on a 180-degree dial) and the plus button at (150..165, 107..122).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "tarnlib.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::ExpectNotices;
using tarntest::ScopedImportPatch;
using tarntest::TestParent;

constexpr UINT kId = 21;

struct TimerCall {
    HWND window;
    UINT_PTR id;
    UINT milliseconds;
};
std::vector<TimerCall> g_started;
std::vector<UINT_PTR> g_killed;
int g_beeps;

UINT_PTR WINAPI WatchSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC) {
    g_started.push_back({window, id, milliseconds});
    return id;
}
BOOL WINAPI WatchKillTimer(HWND, UINT_PTR id) {
    g_killed.push_back(id);
    return TRUE;
}
BOOL WINAPI CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class DialInput : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(setTimer.active());
        ASSERT_TRUE(killTimer.active());
        ASSERT_TRUE(beep.active());
        g_started.clear();
        g_killed.clear();
        g_beeps = 0;
        // A value block's detail is its value; its window must be the dial's.
        parent.detailOf = [this](UINT code, LPARAM lp) -> LPARAM {
            if (code != CSLN_VALUE && code != CSLN_TRACKING) return lp;
            const auto* block = reinterpret_cast<const CircularSliderNotify*>(lp);
            EXPECT_EQ(block->window, dial);
            return block->value;
        };
    }
    void TearDown() override {
        parent.answer = nullptr;
        ReleaseCapture();
    }
    HWND Create(DWORD style, int scroll = 1) {
        dial = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, "", WS_CHILD | WS_VISIBLE | CSLS_NOTITLE | style,
                               10, 10, 200, 130, parent.hwnd(), reinterpret_cast<HMENU>(kId),
                               GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(dial, nullptr);
        UpdateWindow(dial);  // places the dial
        EXPECT_EQ(SendMessageA(dial, CSLM_SETINCREMENTS, scroll, 3), 1);
        SetFocus(dial);
        parent.Clear();
        g_started.clear();
        g_killed.clear();
        return dial;
    }
    LRESULT Send(UINT message, WPARAM wp, LPARAM lp) { return SendMessageA(dial, message, wp, lp); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) Send(WM_TIMER, 1, 0);
    }
    int16_t Value() {
        int16_t v = 0;
        Send(CSLM_GETVALUE, reinterpret_cast<WPARAM>(&v), 0);
        return v;
    }

    ScopedImportPatch setTimer{"user32.dll", "SetTimer", reinterpret_cast<void*>(WatchSetTimer)};
    ScopedImportPatch killTimer{"user32.dll", "KillTimer", reinterpret_cast<void*>(WatchKillTimer)};
    ScopedImportPatch beep{"user32.dll", "MessageBeep", reinterpret_cast<void*>(CountBeep)};
    TestParent parent;
    HWND dial = nullptr;
};

TEST_F(DialInput, ApproachStepsByTheScrollIncrementFromTheSecondTick) {
    Create(0, 4);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(45, 65));  // the ring at 9 o'clock: value 0
    EXPECT_EQ(GetCapture(), dial);
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0].window, dial);
    EXPECT_EQ(g_started[0].id, 1u);
    EXPECT_EQ(g_started[0].milliseconds, 50u);
    Tick();
    ExpectNotices(parent, {});
    Tick(5);
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(100, 10));  // the target moves to 15, straight up
    Tick(3);
    Send(WM_LBUTTONUP, 0, At(100, 10));
    EXPECT_NE(GetCapture(), dial);
    ASSERT_FALSE(g_killed.empty());
    for (UINT_PTR id : g_killed) EXPECT_EQ(id, 1u);
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 11},
                           {CSLN_TRACKING, kId, 7},
                           {CSLN_TRACKING, kId, 3},
                           {CSLN_TRACKING, kId, 0},  // the last step is what is left
                           {CSLN_TRACKING, kId, 4},
                           {CSLN_TRACKING, kId, 8},
                           {CSLN_TRACKING, kId, 12},
                           {CSLN_VALUE, kId, 12}});
    parent.Clear();
    Tick(3);  // after the release the timer's stray ticks do nothing
    ExpectNotices(parent, {});
}

TEST_F(DialInput, DirectRingPressJumpsOnceAndDirectFacePressTracks) {
    Create(CSLS_DIRECT);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(45, 65));
    EXPECT_NE(GetCapture(), dial);
    EXPECT_TRUE(g_started.empty());
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(100, 10));  // not tracking: ignored
    Send(WM_LBUTTONUP, 0, At(100, 10));
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 0}, {CSLN_VALUE, kId, 0}});
    parent.Clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 20));  // the face, straight up
    EXPECT_EQ(GetCapture(), dial);
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(148, 66));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(148, 66));  // reported again, unchanged
    // With the capture, beyond the left edge and above the top: signed coordinates.
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(-30, 66));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(100, -400));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(-32768, -32768));
    Send(WM_LBUTTONUP, 0, At(100, -400));
    EXPECT_NE(GetCapture(), dial);
    EXPECT_TRUE(g_started.empty());
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 15},
                           {CSLN_TRACKING, kId, 30},
                           {CSLN_TRACKING, kId, 30},
                           {CSLN_TRACKING, kId, 0},
                           {CSLN_TRACKING, kId, 15},
                           {CSLN_TRACKING, kId, 7},  // far up and left: -48 degrees is nearest
                           {CSLN_VALUE, kId, 7}});
}

TEST_F(DialInput, HeldButtonStepsAtOnceAndRepeatsFromTheFifthTick) {
    struct Case {
        const char* what;
        LPARAM at;
        int sign;
    } const cases[] = {{"plus", At(157, 115), 1}, {"minus", At(43, 115), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create(0, 3);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, c.at);
        EXPECT_EQ(GetCapture(), dial);
        ASSERT_EQ(g_started.size(), 1u);
        EXPECT_EQ(g_started[0].milliseconds, 100u);
        ExpectNotices(parent, {{CSLN_TRACKING, kId, 15 + c.sign}});
        Tick(4);
        EXPECT_EQ(Value(), 15 + c.sign);
        Tick(2);
        Send(WM_LBUTTONUP, 0, At(0, 0));  // wherever the pointer went
        ExpectNotices(parent, {{CSLN_TRACKING, kId, 15 + c.sign},
                               {CSLN_TRACKING, kId, 15 + 4 * c.sign},
                               {CSLN_TRACKING, kId, 15 + 7 * c.sign},
                               {CSLN_VALUE, kId, 15 + 7 * c.sign}});
        DestroyWindow(dial);
    }
}

TEST_F(DialInput, OnlyTheButtonThatPressedEndsThePress) {
    Create(0);
    Send(WM_LBUTTONUP, 0, At(5, 5));  // no press before it: still reported
    ExpectNotices(parent, {{CSLN_VALUE, kId, 15}});
    parent.Clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(157, 115));
    Send(WM_RBUTTONUP, 0, At(157, 115));
    EXPECT_EQ(GetCapture(), dial) << "a right release after a left press is ignored";
    Send(WM_LBUTTONUP, 0, At(157, 115));
    EXPECT_NE(GetCapture(), dial);
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 16}, {CSLN_VALUE, kId, 16}});
    parent.Clear();
    Send(WM_RBUTTONDOWN, MK_RBUTTON, At(43, 115));
    Send(WM_LBUTTONUP, 0, At(43, 115));
    Send(WM_RBUTTONUP, 0, At(43, 115));
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 15}, {CSLN_VALUE, kId, 15}});
    // A press on neither ring, button nor face starts nothing but takes the focus.
    SetFocus(parent.hwnd());
    parent.Clear();
    g_started.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 122));  // the lower half of a 180-degree ring
    EXPECT_EQ(GetFocus(), dial);
    EXPECT_TRUE(g_started.empty());
    ExpectNotices(parent, {{CSLN_SETFOCUS, kId, reinterpret_cast<LPARAM>(dial)}});
}

// The thread's key state as GetKeyState reports it.
void HoldKey(int key, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(DialInput, LeftAndRightStepWithoutShiftOrControl) {
    Create(0, 10);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_RIGHT, 0), 1);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_RIGHT, 0), 1);  // stops at the limit, still reported
    EXPECT_EQ(Send(WM_KEYDOWN, VK_LEFT, 0), 1);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_UP, 0), 0);
    for (int modifier : {VK_SHIFT, VK_CONTROL}) {
        HoldKey(modifier, true);
        EXPECT_EQ(Send(WM_KEYDOWN, VK_LEFT, 0), 0);
        EXPECT_EQ(Send(WM_KEYDOWN, VK_RIGHT, 0), 0);
        HoldKey(modifier, false);
    }
    EXPECT_EQ(Value(), 20);
    ExpectNotices(parent, {{CSLN_TRACKING, kId, 25},
                           {CSLN_VALUE, kId, 25},
                           {CSLN_TRACKING, kId, 30},
                           {CSLN_VALUE, kId, 30},
                           {CSLN_TRACKING, kId, 20},
                           {CSLN_VALUE, kId, 20}});
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

// The dialog manager gives arrow keys to a control only when it asks for them.
TEST_F(DialInput, ArrowKeysReachTheDialInADialog) {
    TestParent dialog(TestParent::Kind::Dialog);
    HWND first = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                 120, 100, dialog.hwnd(), reinterpret_cast<HMENU>(1), nullptr, nullptr);
    HWND second = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 140, 10,
                                  120, 100, dialog.hwnd(), reinterpret_cast<HMENU>(2), nullptr, nullptr);
    ASSERT_TRUE(first && second);
    SetForegroundWindow(dialog.hwnd());
    SetFocus(first);
    ASSERT_EQ(GetFocus(), first);
    for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_RIGHT}) {
        PostMessageA(first, WM_KEYDOWN, key, 1);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageA(dialog.hwnd(), &msg)) DispatchMessageA(&msg);
    }
    EXPECT_EQ(GetFocus(), first);
    int16_t value = 0;
    SendMessageA(first, CSLM_GETVALUE, reinterpret_cast<WPARAM>(&value), 0);
    EXPECT_EQ(value, 17);
}

TEST_F(DialInput, DisabledDialOnlyBeeps) {
    Create(CSLS_DIRECT);
    EnableWindow(dial, FALSE);
    parent.Clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 30));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(148, 66));
    Send(WM_LBUTTONUP, 0, At(148, 66));
    Tick();
    EXPECT_EQ(g_beeps, 4);
    EXPECT_EQ(Value(), 15);
    ExpectNotices(parent, {});
}

TEST_F(DialInput, DestroyedByItsParentWhileTracking) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wp;
        LPARAM lp;
        bool tick;  // the destroying step comes with the second timer tick
    } const cases[] = {
        {"an arrow key", WM_KEYDOWN, VK_RIGHT, 0, false},
        {"a button press", WM_LBUTTONDOWN, MK_LBUTTON, At(157, 115), false},
        {"a direct face press", WM_LBUTTONDOWN, MK_LBUTTON, At(100, 20), false},
        {"an approach step", WM_LBUTTONDOWN, MK_LBUTTON, At(45, 65), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create(c.message == WM_LBUTTONDOWN && c.lp == At(100, 20) ? CSLS_DIRECT : 0);
        parent.answer = [this](UINT m, WPARAM wp, LPARAM, LRESULT&) {
            if (m == WM_COMMAND && HIWORD(wp) == CSLN_TRACKING && IsWindow(dial)) DestroyWindow(dial);
            return false;
        };
        Send(c.message, c.wp, c.lp);
        if (c.tick) Tick(2);
        parent.answer = nullptr;
        EXPECT_FALSE(IsWindow(dial));
        int tracking = 0, values = 0;
        for (const tarntest::SeenNotice& n : parent.notices) {
            tracking += n.code == CSLN_TRACKING;
            values += n.code == CSLN_VALUE;
        }
        EXPECT_EQ(tracking, 1);
        EXPECT_EQ(values, 0) << "a destroyed dial sends nothing more";
        EXPECT_NE(GetCapture(), dial);
    }
}

}  // namespace
