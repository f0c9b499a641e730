// The circular slider window under Wine: per-style defaults after creation, every CSLM_ message's
// result and 16-bit outputs, the notifications in order with their blocks, the background query of
// a paint, the instance's life (a creation that never happened, the cleared window long, capture at
// destruction) and the ends of a press by cancel, disabling and capture loss.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

constexpr int kDialId = 0x2A7;

// Every test gets a new fixture and so a new parent window whose log holds the notifications it
// received. Tests act on the dial through sent messages and then compare the whole log, so Dial()
// empties it once creation is over.
class DialTest : public ::testing::Test {
protected:
    // A value block's detail is its value, read during the send; its window must be the sender.
    void SetUp() override {
        // The value codes are logged as the number in their block, so expected notices can be
        // written as plain values. Other codes keep their lParam, which is how
        // NotificationsInOrder compares the focus notices with the dial's handle.
        parent.detailOf = [](UINT code, LPARAM lp) -> LPARAM {
            if (code != CSLN_VALUE && code != CSLN_TRACKING) return lp;
            const auto* block = reinterpret_cast<const CircularSliderNotify*>(lp);
            char name[64] = {0};
            GetClassNameA(block->window, name, sizeof name);
            EXPECT_STREQ(name, TARN_CIRCULAR_SLIDER_CLASS);
            return block->value;
        };
    }

    // The style is added to WS_CHILD | WS_VISIBLE, so the dial paints as soon as messages are
    // pumped. A failed creation is reported but does not stop the test, and the null handle is
    // still returned.
    HWND Dial(DWORD style, int width = 200, int height = 130, const char* title = "Volume") {
        HWND w = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, title, WS_CHILD | WS_VISIBLE | style,
                                 10, 10, width, height, parent.hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDialId)),
                                 GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(w, nullptr);
        // Pumping comes before Clear() so that notices caused by queued creation messages, such as
        // the first paint, do not count against the test. It also leaves no old paint pending.
        tarntest::PumpMessages();
        parent.Clear();
        return w;
    }

    TestParent parent;
};

// A pair of 16-bit outputs with guard words after each, to catch wider writes.
struct WordPair {
    // The four words lie next to each other, so a 32-bit write through the address of first would
    // spill into guard1, and one through second into guard2. Writing 15 as 32 bits, for example,
    // would turn the guard from 0xAAAA to 0.
    uint16_t first = 0xAAAA, guard1 = 0xAAAA, second = 0xAAAA, guard2 = 0xAAAA;
};

// Sends one output address in wParam and the other in lParam and expects the result 1. If the dial
// wrote nothing, both words stay 0xAAAA, which reads as -21846 once made signed.
WordPair QueryPair(HWND dial, UINT message) {
    WordPair out;
    EXPECT_EQ(SendMessageA(dial, message, reinterpret_cast<WPARAM>(&out.first),
                           reinterpret_cast<LPARAM>(&out.second)),
              1);
    EXPECT_EQ(out.guard1, 0xAAAA);
    EXPECT_EQ(out.guard2, 0xAAAA);
    return out;
}

// For queries with a single output: lParam is 0, and guard1 alone is checked because the address
// of second is never handed out.
int16_t QueryWord(HWND dial, UINT message) {
    WordPair out;
    EXPECT_EQ(SendMessageA(dial, message, reinterpret_cast<WPARAM>(&out.first), 0), 1);
    EXPECT_EQ(out.guard1, 0xAAAA);
    return static_cast<int16_t>(out.first);
}

int16_t ValueOf(HWND dial) { return QueryWord(dial, CSLM_GETVALUE); }

// The casts restore the sign. A low limit of -20 is stored as 0xFFEC, and uncast it would compare
// as 65516.
void ExpectRange(HWND dial, int16_t low, int16_t high) {
    const WordPair range = QueryPair(dial, CSLM_GETRANGE);
    EXPECT_EQ(static_cast<int16_t>(range.first), low);
    EXPECT_EQ(static_cast<int16_t>(range.second), high);
}

// Reads back as signed words, so this helper suits increments up to 32767; 40000 would appear as
// -25536.
void ExpectIncrements(HWND dial, int16_t scroll, int16_t tick) {
    const WordPair increments = QueryPair(dial, CSLM_GETINCREMENTS);
    EXPECT_EQ(static_cast<int16_t>(increments.first), scroll);
    EXPECT_EQ(static_cast<int16_t>(increments.second), tick);
}

// The dial runs on the test's own thread, so its window procedure, and any notification it sends
// from there, has finished when this returns. No pumping is needed before checking the log.
LRESULT Send(HWND dial, UINT message, WPARAM wp, LPARAM lp = 0) {
    return SendMessageA(dial, message, wp, lp);
}

TEST_F(DialTest, DefaultsFollowTheCreationStyle) {
    struct Case {
        DWORD style;
        int16_t high, value;
    } const cases[] = {
        {0, 30, 15},
        {CSLS_FULLCIRCLE, 60, 30},
        {CSLS_NOBUTTONS, 42, 21},
        {CSLS_NOTICKS | CSLS_KNOB, 42, 21},
        {CSLS_NOTICKS, 30, 15},
        {CSLS_KNOB | CSLS_DIRECT | CSLS_PROPORTIONAL, 30, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        HWND dial = Dial(c.style);
        ExpectRange(dial, 0, c.high);
        EXPECT_EQ(ValueOf(dial), c.value);
        ExpectIncrements(dial, 1, 3);
        DestroyWindow(dial);
    }
    tarntest::ExpectNotices(parent, {});
}

TEST_F(DialTest, RadiusFollowsTheWindowSize) {
    HWND plain = Dial(CSLS_NOTITLE, 200, 130);
    EXPECT_EQ(QueryWord(plain, CSLM_GETRADIUS), 48);  // 130 / 2 - 16 - 1
    // The radius is queried straight after the resize with no paint between, so the dial has to
    // renew its layout on the size change itself.
    SetWindowPos(plain, nullptr, 0, 0, 100, 90, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(QueryWord(plain, CSLM_GETRADIUS), 28);  // 90 / 2 - 17
    HWND proportional = Dial(CSLS_NOTITLE | CSLS_PROPORTIONAL, 200, 130);
    // With the button size at its limit, the radius is 65 - 20 - 1 = 44.
    EXPECT_EQ(QueryWord(proportional, CSLM_GETRADIUS), 44);  // button size 65 / 3 = 21, limited to 20
    // With a title line, the font's height is taken off the height first.
    HWND titled = Dial(0, 200, 130);
    // The font height depends on the system, so the expected radius is worked out from the dial's
    // own device context. A height of 16 would give (130 - 16) / 2 - 17 = 40.
    TEXTMETRICA metrics{};
    HDC dc = GetDC(titled);
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(titled, dc);
    // A height of 0 would make the titled formula equal to the untitled one, and the check below
    // would prove nothing.
    ASSERT_GT(metrics.tmHeight, 0);
    EXPECT_EQ(QueryWord(titled, CSLM_GETRADIUS), (130 - metrics.tmHeight) / 2 - 17);
}

// Where a pair query gets one null pointer, the other points at a marked word. This catches a dial
// that writes the first half before noticing that the second is missing.
TEST_F(DialTest, QueriesRefuseNullPointersAndWriteNothing) {
    HWND dial = Dial(0);
    uint16_t untouched = 0x5555;
    const auto p = reinterpret_cast<WPARAM>(&untouched);
    struct Case {
        UINT message;
        WPARAM wp;
        LPARAM lp;
    } const cases[] = {
        {CSLM_GETRANGE, 0, static_cast<LPARAM>(p)},
        {CSLM_GETRANGE, p, 0},
        {CSLM_GETVALUE, 0, static_cast<LPARAM>(p)},
        {CSLM_GETRADIUS, 0, static_cast<LPARAM>(p)},
        {CSLM_GETINCREMENTS, 0, static_cast<LPARAM>(p)},
        {CSLM_GETINCREMENTS, p, 0},
        {CSLM_SETBITMAPS, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        EXPECT_EQ(Send(dial, c.message, c.wp, c.lp), 0);
        EXPECT_EQ(untouched, 0x5555);
    }
    tarntest::ExpectNotices(parent, {});
}

// The limits are compared as signed 16-bit numbers. Compared unsigned, 0x7FFF .. 0x8000 would be
// 32767 .. 32768 and wrongly accepted. A new dial per case means a refusal shows the default 0 ..
// 30.
TEST_F(DialTest, SetRangeTakesSignedLowWordsAndNeedsHighAboveLow) {
    struct Case {
        WPARAM low;
        LPARAM high;
        LRESULT result;
        int16_t lowAfter, highAfter;
    } const cases[] = {
        {5, 5, 0, 0, 30},
        {10, 5, 0, 0, 30},
        {0xFFEC, 20, 1, -20, 20},                   // -20 .. 20
        {0x7FFF0000 | 0xFFEC, 0x12340000 | 20, 1, -20, 20},  // high words are ignored
        {0x8000, 0x7FFF, 1, -32768, 32767},
        {0x7FFF, 0x8000, 0, 0, 30},                 // 32767 .. -32768
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.low << " .. " << c.high);
        HWND dial = Dial(0);
        EXPECT_EQ(Send(dial, CSLM_SETRANGE, c.low, c.high), c.result);
        ExpectRange(dial, c.lowAfter, c.highAfter);
        // 15 lies inside every range that results here, so it shows that setting a range does not
        // reset the value.
        EXPECT_EQ(ValueOf(dial), 15);
        DestroyWindow(dial);
    }
    tarntest::ExpectNotices(parent, {});
}

// The value moves 15 to 10, 10 to -10 and -10 to 100, which covers both limits. UpdateWindow
// paints only when something is invalid, so each accepted range must also invalidate the dial.
TEST_F(DialTest, ValueLeftOutsideANewRangeIsPulledInByThePaintWithoutNotifying) {
    HWND dial = Dial(0);
    ASSERT_EQ(Send(dial, CSLM_SETRANGE, 0, 10), 1);
    EXPECT_EQ(ValueOf(dial), 15);  // not yet
    UpdateWindow(dial);
    EXPECT_EQ(ValueOf(dial), 10);
    ASSERT_EQ(Send(dial, CSLM_SETRANGE, 0xFFEC, 0xFFF6), 1);  // -20 .. -10
    UpdateWindow(dial);
    EXPECT_EQ(ValueOf(dial), -10);
    ASSERT_EQ(Send(dial, CSLM_SETRANGE, 100, 200), 1);
    UpdateWindow(dial);
    EXPECT_EQ(ValueOf(dial), 100);
    tarntest::ExpectNotices(parent, {});
}

// Unlike the range limits, the value is judged as a full 32-bit number. Cut to 16 bits, 0x10005
// would be 5 and pass. One dial serves all cases, so a refused value leaves the result of the case
// before, here -20.
TEST_F(DialTest, SetValueWithinTheRangeNotifiesTheValueOnly) {
    HWND dial = Dial(0);
    ASSERT_EQ(Send(dial, CSLM_SETRANGE, 0xFFEC, 20), 1);  // -20 .. 20
    struct Case {
        WPARAM value;
        LRESULT result;
        int16_t after;
    } const cases[] = {
        {21, 0, 15},
        {static_cast<WPARAM>(-21), 0, 15},
        {20, 1, 20},
        {static_cast<WPARAM>(-20), 1, -20},
        {0xFFEC, 0, -20},    // 65516 as a 32-bit value, not -20
        {0x10005, 0, -20},   // no 16-bit truncation of the argument either
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value 0x" << std::hex << c.value);
        // Empties the log for each case, so a refused value is checked against an empty list and
        // not against the notice of an earlier success.
        parent.Clear();
        EXPECT_EQ(Send(dial, CSLM_SETVALUE, c.value), c.result);
        EXPECT_EQ(ValueOf(dial), c.after);
        if (c.result)
            tarntest::ExpectNotices(parent, {{CSLN_VALUE, kDialId, c.after}});
        else
            tarntest::ExpectNotices(parent, {});
    }
}

// Both increments are checked before either is stored: scroll 3 with tick 0 leaves 1 and 3. The
// width of -20000 .. 20000 is 40000, which as a signed 16-bit difference would be -25536 and
// refuse everything.
TEST_F(DialTest, SetIncrementsEachWithinOneToTheRangeWidth) {
    struct Case {
        WPARAM low;
        LPARAM high;
        WPARAM scroll;
        LPARAM tick;
        LRESULT result;
        int16_t scrollAfter, tickAfter;
    } const cases[] = {
        {0, 30, 0, 3, 0, 1, 3},
        {0, 30, 3, 0, 0, 1, 3},
        {0, 30, static_cast<WPARAM>(-2), 3, 0, 1, 3},
        {0, 30, 31, 3, 0, 1, 3},
        {0, 30, 3, 31, 0, 1, 3},
        {0, 30, 30, 30, 1, 30, 30},
        {0, 30, 5, 10, 1, 5, 10},
        // A range wider than 32767 (-20000 .. 20000) accepts increments up to its true width.
        {static_cast<WPARAM>(-20000) & 0xFFFF, 20000, 1000, 5000, 1, 1000, 5000},
        {static_cast<WPARAM>(-20000) & 0xFFFF, 20000, 40001, 1, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "increments " << static_cast<int>(c.scroll) << ", "
                                        << c.tick << " over " << static_cast<int16_t>(c.low)
                                        << ".." << c.high);
        HWND dial = Dial(0);
        ASSERT_EQ(Send(dial, CSLM_SETRANGE, c.low, c.high), 1);
        EXPECT_EQ(Send(dial, CSLM_SETINCREMENTS, c.scroll, c.tick), c.result);
        ExpectIncrements(dial, c.scrollAfter, c.tickAfter);
        DestroyWindow(dial);
    }
    tarntest::ExpectNotices(parent, {});
}

TEST_F(DialTest, SetBitmapsTakesABlockAndBackgroundQueryIsLeftToDefault) {
    HWND dial = Dial(0);
    CircularSliderBitmaps bitmaps{};
    bitmaps.minus = CreateBitmap(8, 8, 1, 1, nullptr);
    bitmaps.plus = CreateBitmap(8, 8, 1, 1, nullptr);
    EXPECT_EQ(Send(dial, CSLM_SETBITMAPS, reinterpret_cast<WPARAM>(&bitmaps)), 1);
    // Without a client procedure in front to supply a brush, the query ends in the default answer
    // 0.
    EXPECT_EQ(Send(dial, CSLM_GETBACKGROUND, 0, reinterpret_cast<LPARAM>(dial)), 0);
    DestroyWindow(dial);
    // The bitmaps stay the client's: still valid after the dial is gone.
    BITMAP info{};
    // GetObjectA returns the size it filled for a live bitmap and 0 for a deleted one, so this
    // fails if the dial freed the handle.
    EXPECT_EQ(GetObjectA(bitmaps.minus, sizeof info, &info), static_cast<int>(sizeof info));
    DeleteObject(bitmaps.minus);
    DeleteObject(bitmaps.plus);
    tarntest::ExpectNotices(parent, {});
}

TEST_F(DialTest, NotificationsInOrder) {
    HWND dial = Dial(0);
    HWND other = CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE, 300, 10, 60, 20,
                                 parent.hwnd(), nullptr, nullptr, nullptr);
    // The focus starts elsewhere, so that SetFocus(dial) is a real change; Clear() then drops
    // whatever the setup sent.
    SetFocus(other);
    parent.Clear();
    SetFocus(dial);
    Send(dial, CSLM_SETVALUE, 22);
    Send(dial, CSLM_SETVALUE, 31);  // refused: nothing sent
    Send(dial, CSLM_SETRANGE, 0, 10);
    UpdateWindow(dial);             // pulls the value to 10 silently
    // The paint has already brought the value to 10, yet a notice is still expected: an accepted
    // CSLM_SETVALUE reports even when the value does not change.
    Send(dial, CSLM_SETVALUE, 10);
    SetFocus(other);
    const auto focus = reinterpret_cast<LPARAM>(dial);
    tarntest::ExpectNotices(parent, {{CSLN_SETFOCUS, kDialId, focus},
                                     {CSLN_VALUE, kDialId, 22},
                                     {CSLN_VALUE, kDialId, 10},
                                     {CSLN_KILLFOCUS, kDialId, focus}});
}

// Both WM_SETTEXT messages are answered with 1, the null text included, but do not reach the
// system's copy, so GetWindowTextA still finds the creation title.
TEST_F(DialTest, SetTextKeepsTheSystemWindowText) {
    HWND dial = Dial(0, 200, 130, "Balance");
    const std::string long200(200, 'b');
    EXPECT_EQ(Send(dial, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(long200.c_str())), 1);
    EXPECT_EQ(Send(dial, WM_SETTEXT, 0, 0), 1);
    char text[64] = {0};
    GetWindowTextA(dial, text, sizeof text);
    EXPECT_STREQ(text, "Balance");
    tarntest::ExpectNotices(parent, {});
}

// ---- a window procedure in front of the dial ----

WNDPROC g_dialProc;
// Switches and findings of FrontProc, global because a window procedure gets no test object.
// Assign a new FrontLog before creating a front window, or the settings of an earlier test carry
// over.
struct FrontLog {
    bool skipCreate = false;      // the dial never sees WM_CREATE
    LRESULT createResult = 0;     // what the front answers instead
    HBRUSH background = nullptr;  // answer to CSLM_GETBACKGROUND
    int backgroundQueries = 0;
    bool queryHadDc = false;
    bool queryNamedDial = false;
    // Starts at -1 so that the expected 0 also proves WM_NCDESTROY arrived.
    LONG_PTR longAtNcDestroy = -1;
    HWND captureAfterDestroy = nullptr;
} g_front;

// Sees every message before the dial does, and passes on whatever it does not answer itself.
LRESULT CALLBACK FrontProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_CREATE:
            if (g_front.skipCreate) return g_front.createResult;
            break;
        case CSLM_GETBACKGROUND:
            ++g_front.backgroundQueries;
            // The device context is examined during the query, since it need not outlive the
            // paint.
            g_front.queryHadDc = GetObjectType(reinterpret_cast<HDC>(wp)) == OBJ_DC;
            g_front.queryNamedDial = reinterpret_cast<HWND>(lp) == w;
            if (g_front.background) return reinterpret_cast<LRESULT>(g_front.background);
            break;
        case WM_DESTROY: {
            // The dial handles WM_DESTROY first, so the capture read next is the state its cleanup
            // left behind.
            const LRESULT r = CallWindowProcA(g_dialProc, w, m, wp, lp);
            g_front.captureAfterDestroy = GetCapture();
            return r;
        }
        // Read before the dial sees this message, so the window long must have been cleared
        // earlier.
        case WM_NCDESTROY: g_front.longAtNcDestroy = GetWindowLongPtrA(w, 0); break;
    }
    return CallWindowProcA(g_dialProc, w, m, wp, lp);
}

// Registers a copy of the dial's class once per process. Copying the whole WNDCLASSA keeps the
// extra window bytes that hold the window long; the procedure, instance and name are replaced.
// g_dialProc is set here, before any front window can receive a message.
const char* FrontClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        EXPECT_TRUE(GetClassInfoA(GetModuleHandleA("TARNLIB.DLL"), TARN_CIRCULAR_SLIDER_CLASS, &wc));
        g_dialProc = wc.lpfnWndProc;
        wc.lpfnWndProc = FrontProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TestDialFront";
        registered = RegisterClassA(&wc) != 0;
        EXPECT_TRUE(registered);
    }
    return "TestDialFront";
}

// Unlike Dial(), this neither pumps nor clears the log and accepts a null result, because one test
// needs the creation to fail.
HWND FrontDial(HWND parent) {
    return CreateWindowExA(0, FrontClass(), "Front", WS_CHILD | WS_VISIBLE, 0, 0, 120, 120, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST_F(DialTest, FailedCreationLeavesNothingForDestroyToTouch) {
    g_front = FrontLog{};
    g_front.skipCreate = true;
    // Answering WM_CREATE with -1 makes CreateWindowExA destroy the window and return null; 0,
    // used further down, lets the window live on without a dial instance.
    g_front.createResult = -1;
    EXPECT_EQ(FrontDial(parent.hwnd()), nullptr);  // WM_DESTROY reached the dial without an instance
    EXPECT_EQ(g_front.longAtNcDestroy, 0);

    // A window whose dial never saw WM_CREATE is not the dial's: every message gets default answers.
    g_front.createResult = 0;
    HWND orphan = FrontDial(parent.hwnd());
    ASSERT_NE(orphan, nullptr);
    uint16_t out = 0x5555;
    EXPECT_EQ(Send(orphan, CSLM_GETVALUE, reinterpret_cast<WPARAM>(&out)), 0);
    EXPECT_EQ(Send(orphan, CSLM_SETVALUE, 3), 0);
    EXPECT_EQ(Send(orphan, CSLM_GETRANGE, reinterpret_cast<WPARAM>(&out), reinterpret_cast<LPARAM>(&out)),
              0);
    EXPECT_EQ(out, 0x5555);
    // Focus, painting and destruction must also cope with the missing instance, and none of them
    // may notify the parent.
    SetFocus(orphan);
    InvalidateRect(orphan, nullptr, TRUE);
    UpdateWindow(orphan);
    DestroyWindow(orphan);
    tarntest::ExpectNotices(parent, {});
}

TEST_F(DialTest, DestroyClearsTheWindowLongAndReleasesTheCapture) {
    g_front = FrontLog{};
    HWND dial = FrontDial(parent.hwnd());
    ASSERT_NE(dial, nullptr);
    EXPECT_NE(GetWindowLongPtrA(dial, 0), 0);
    SetCapture(dial);
    ASSERT_EQ(GetCapture(), dial);
    DestroyWindow(dial);
    EXPECT_EQ(g_front.longAtNcDestroy, 0);
    EXPECT_NE(g_front.captureAfterDestroy, dial);
}

TEST_F(DialTest, PaintFillsTheBackgroundTheFrontAsksFor) {
    g_front = FrontLog{};
    HWND plain = FrontDial(parent.hwnd());
    UpdateWindow(plain);
    EXPECT_GE(g_front.backgroundQueries, 1);
    EXPECT_TRUE(g_front.queryHadDc);
    EXPECT_TRUE(g_front.queryNamedDial);
    const tarntest::Pixels windowColour = tarntest::CapturePixels(plain);
    ASSERT_GT(windowColour.width, 0);
    // The mask keeps the three colour bytes for the comparison.
    EXPECT_EQ(windowColour.At(2, 2), GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
    DestroyWindow(plain);

    g_front = FrontLog{};
    g_front.background = CreateSolidBrush(RGB(200, 30, 40));
    HWND red = FrontDial(parent.hwnd());
    InvalidateRect(red, nullptr, FALSE);  // no erase: only the dial's own fill can make it red
    UpdateWindow(red);
    const tarntest::Pixels pixels = tarntest::CapturePixels(red);
    ASSERT_GT(pixels.width, 0);
    EXPECT_EQ(pixels.At(2, 2), RGB(200, 30, 40));
    // A second point by the opposite corner shows that the fill spans the client area.
    EXPECT_EQ(pixels.At(pixels.width - 3, pixels.height - 3), RGB(200, 30, 40));
    DestroyWindow(red);
    // The brush belongs to the test. It is deleted after the window that might ask for it is gone,
    // and the reset then removes the stale handle from g_front.
    DeleteObject(g_front.background);
    g_front = FrontLog{};
}

// ---- the ends of a press ----

TEST_F(DialTest, CancelDisableAndCaptureLossStopTheRepeatTimer) {
    enum class Trigger { CancelMode, Disable, CaptureLoss };
    struct Case {
        Trigger trigger;
        const char* name;
    } const cases[] = {
        {Trigger::CancelMode, "WM_CANCELMODE"},
        {Trigger::Disable, "EnableWindow(FALSE)"},
        {Trigger::CaptureLoss, "capture taken by another window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dial = Dial(0);
        HWND other = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 300, 10, 20, 20,
                                     parent.hwnd(), nullptr, nullptr, nullptr);
        // Set by hand in place of a real press. At 60 seconds it cannot fire during the test, so
        // if it is gone later the dial stopped it.
        ASSERT_NE(SetTimer(dial, 1, 60000, nullptr), 0u);  // the repeat timer of a held button
        SetCapture(dial);
        switch (c.trigger) {
            case Trigger::CancelMode: Send(dial, WM_CANCELMODE, 0); break;
            case Trigger::Disable: EnableWindow(dial, FALSE); break;
            case Trigger::CaptureLoss: SetCapture(other); break;
        }
        // KillTimer succeeds only if the timer still exists, so FALSE means the dial had already
        // removed it.
        EXPECT_FALSE(KillTimer(dial, 1)) << "the dial left its repeat timer running";
        EXPECT_NE(GetCapture(), dial);
        // In the capture loss case the other window still holds the capture, which must not carry
        // over into the next case.
        ReleaseCapture();
        DestroyWindow(other);
        DestroyWindow(dial);
    }
    // No press was in progress, so there is no value to report.
    tarntest::ExpectNotices(parent, {});
}

}  // namespace
