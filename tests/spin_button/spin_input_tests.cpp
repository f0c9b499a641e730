// The spin button's mouse and keyboard under Wine: the entry field's key and character rules by
// style, Tab in a dialog, key spinning and its timer, arrow clicks and held arrows with real mouse
// input, fast spinning, the notifications of master and servants, timer shortage with the user's
// answer, and the arrow faces' pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "spin_button/spin_instance.h"
#include "tarnlib.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::ScopedImportPatch;
using tarntest::RecordedMessage;
using tarntest::TestParent;

using tarntest::Notice;
using tarntest::NoticesIn;

// The tests go past the messages and read, and twice write, the control's own state through this
// pointer, which sits in the window's extra bytes. It is fetched anew for each use, because it
// means nothing once the spin button has been destroyed.
SpinButtonInstance* InstanceOf(HWND spin) {
    return reinterpret_cast<SpinButtonInstance*>(GetWindowLongPtrA(spin, kSpinInstanceOffset));
}

// The edit control is found by its child identifier 1, the arrows by their window class. A spin
// button that has no arrows child gives a null handle here.
HWND Entry(HWND spin) { return GetDlgItem(spin, 1); }
HWND Arrows(HWND spin) { return FindWindowExA(spin, nullptr, TARN_SPIN_BUTTON_ARROWS_CLASS, nullptr); }

// Reads the entry field itself, so it shows what the user would see, while Value asks the spin
// button for its number. Text beyond 299 characters would be cut, since the buffer size includes
// the terminating zero.
std::string Text(HWND spin) {
    char text[300] = {0};
    GetWindowTextA(Entry(spin), text, sizeof text);
    return text;
}

// The spin button writes its number through the pointer passed in WPARAM. The variable starts at
// 0, so a query that writes nothing reads as 0.
LONG Value(HWND spin) {
    LONG value = 0;
    SendMessageA(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&value), MAKELPARAM(0, SPNQ_PEEK));
    return value;
}

HWND CreateSpin(HWND parent, DWORD style, int id, int x = 10, int y = 10, int width = 120, int height = 24) {
    return tarntest::CreateControl(TARN_SPIN_BUTTON_CLASS, style | WS_VISIBLE, x, y, width, height, parent, id);
}

// Pumps until `done` holds or the time runs out.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds = 3000) {
    // The end time may wrap past zero, and the signed difference below allows for that. With an
    // end of 0x00000010 and a current tick of 0xFFFFFFF0 the difference is 0x20, so 32 ms remain;
    // a plain comparison of the two would give up at once.
    const DWORD end = GetTickCount() + milliseconds;
    while (!done()) {
        tarntest::PumpMessages();
        if (static_cast<int>(end - GetTickCount()) < 0) return false;
        Sleep(5);
    }
    return true;
}

// The condition never holds, so this runs for the full time. Tests use it where they must show
// that nothing more happens, or where input needs time to arrive.
void Pump(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

// ---- watching what the library calls ----

struct Reached {
    UINT message;
    WPARAM wParam;
};
std::vector<Reached> g_reached;  // key and character messages that reached the edit control
int g_beeps;

// Stands in for the library's import of CallWindowProcA. A key that the filter refuses never gets
// as far as this call, so absence from `g_reached` means the edit control was not given it. The
// call inside must reach the real function: if this program's own import were patched as well, it
// would call itself without end.
LRESULT WINAPI RecordingCallWindowProc(WNDPROC proc, HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR) g_reached.push_back({m, wp});
    return CallWindowProcA(proc, w, m, wp, lp);
}

// Counts instead of sounding, so a test can ask for exactly one beep or for none.
BOOL WINAPI CountingMessageBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

// One request to set or kill a timer. A null window marks a timer that belongs to the thread and
// not to a window.
struct TimerCall {
    HWND window;
    UINT_PTR id;
};
// How many of the coming SetTimer calls fail. Each failure uses one up, so 2 means that two
// requests return 0 and the third goes through.
int g_timersToFail;
UINT_PTR g_fakeThreadTimer;  // nonzero: what a thread-timer request returns instead
std::vector<TimerCall> g_setTimer, g_killTimer;

// The request is recorded before its outcome is chosen, so failed requests count in `g_setTimer`
// too. A simulated failure comes first, then the fake thread timer, and only then the real
// SetTimer.
UINT_PTR WINAPI TestSetTimer(HWND w, UINT_PTR id, UINT delay, TIMERPROC proc) {
    g_setTimer.push_back({w, id});
    if (g_timersToFail > 0) {
        --g_timersToFail;
        return 0;
    }
    // No real timer exists behind this identifier. It lets a test choose a value wider than 16
    // bits, which Windows might not hand out by itself.
    if (!w && g_fakeThreadTimer) return g_fakeThreadTimer;
    return SetTimer(w, id, delay, proc);
}

// Passes everything on after recording it. Killing the fake thread timer merely fails in the real
// function, while the record keeps the identifier exactly as the library passed it.
BOOL WINAPI TestKillTimer(HWND w, UINT_PTR id) {
    g_killTimer.push_back({w, id});
    return KillTimer(w, id);
}

// Answers every message box of this thread with `g_boxAnswer`, recording its caption and text.
struct Box {
    std::string caption, text;
};
std::vector<Box> g_boxes;
int g_boxAnswer = IDRETRY;

// Called for each child of the box. Static controls without text, such as one that holds an icon,
// are passed over; if several have text, the last one wins. Returning TRUE keeps the enumeration
// going.
BOOL CALLBACK FindBoxText(HWND child, LPARAM lp) {
    char cls[16] = {0}, text[128] = {0};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(cls, "Static") == 0 && text[0]) *reinterpret_cast<std::string*>(lp) = text;
    return TRUE;
}

// A CBT hook hears of a window that is about to be activated, which lets the test answer a modal
// box while the library is still inside the call that shows it. Any window of the system's dialog
// class counts as a box, so a dialog that a test opens itself would be recorded as well.
LRESULT CALLBACK AnswerBoxes(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wp);
        char cls[16] = {0};
        GetClassNameA(box, cls, sizeof cls);
        if (std::strcmp(cls, "#32770") == 0) {
            Box b;
            char caption[64] = {0};
            GetWindowTextA(box, caption, sizeof caption);
            b.caption = caption;
            EnumChildWindows(box, FindBoxText, reinterpret_cast<LPARAM>(&b.text));
            g_boxes.push_back(b);
            // The answer is posted, not sent, so the box handles it in its own message loop once
            // its activation is complete.
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(g_boxAnswer), 0);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The fixture shared by all the tests here. Its members are built before SetUp runs: first the
// import patches, then the parent window. They are destroyed in reverse order, so the parent goes
// away while the patches still stand.
class InputTest : public testing::Test {
protected:
    // The records are globals because the patched functions and the hook are plain functions with
    // no object to write to. They outlive a test and so must be reset before each one.
    void SetUp() override {
        g_reached.clear();
        g_beeps = 0;
        g_timersToFail = 0;
        g_fakeThreadTimer = 0;
        g_setTimer.clear();
        g_killTimer.clear();
        g_boxes.clear();
        g_boxAnswer = IDRETRY;
        // Without an active patch the records would stay empty, and each check that something did
        // not happen would pass for the wrong reason. A failure here keeps the test body from
        // running.
        ASSERT_TRUE(callWindowProc.active());
        ASSERT_TRUE(beep.active());
        ASSERT_TRUE(setTimer.active());
        ASSERT_TRUE(killTimer.active());
        // The hook covers this thread only and its procedure lies in this program, which is why no
        // module handle is given.
        hook = SetWindowsHookExA(WH_CBT, AnswerBoxes, nullptr, GetCurrentThreadId());
    }
    // This also runs when SetUp stopped early; the hook is then still null and unhooking it simply
    // fails. Releasing the capture keeps a press left open by one test from steering the mouse
    // messages of the next.
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        ReleaseCapture();
    }
    // Covers the fixture's own parent window only. A test with a second parent has to read that
    // one's messages through NoticesIn.
    std::vector<Notice> Notices() const { return NoticesIn(parent.messages); }

    ScopedImportPatch callWindowProc{"user32.dll", "CallWindowProcA",
                                     reinterpret_cast<void*>(RecordingCallWindowProc)};
    ScopedImportPatch beep{"user32.dll", "MessageBeep", reinterpret_cast<void*>(CountingMessageBeep)};
    ScopedImportPatch setTimer{"user32.dll", "SetTimer", reinterpret_cast<void*>(TestSetTimer)};
    ScopedImportPatch killTimer{"user32.dll", "KillTimer", reinterpret_cast<void*>(TestKillTimer)};
    HHOOK hook = nullptr;
    TestParent parent;
};

// ---- the keyboard filter ----

struct KeyCase {
    // Names the row in the failure output, since all rows run through the same checks.
    const char* what;
    DWORD style;
    // Lower limit of the range; the upper one is fixed at 50. A negative value here is what makes
    // a minus sign acceptable in a numeric field.
    LONG lower;
    const char* text;  // in the field before, with the selection below
    // Equal values put the caret there without selecting anything.
    int selStart, selEnd;
    UINT message;
    WPARAM key;
    bool reaches;    // the edit control gets it
    bool beeps;
    UINT notice;     // SPNN_UP, SPNN_DOWN or SPNN_ENDSPIN, or 0
    bool forwarded;  // the parent gets the same message
};

TEST_F(InputTest, KeyAndCharacterRulesByStyle) {
    const DWORD num = SPNS_NUMERIC, ro = SPNS_READONLY;
    // The rows tell apart four fates of a key: it reaches the edit control, is refused with a
    // beep, is dropped in silence, or is forwarded to the parent. The last minus rows depend on
    // position: with "-5" and the caret at 0 a 3 would give "3-5" and is refused, but with both
    // characters selected it replaces them and passes.
    const KeyCase cases[] = {
        {"space refused in numbers", num, 0, "5", 1, 1, WM_KEYDOWN, VK_SPACE, false, true, 0, false},
        {"space released in numbers", num, 0, "5", 1, 1, WM_KEYUP, VK_SPACE, false, false, 0, false},
        {"space in text", 0, 0, "5", 1, 1, WM_KEYDOWN, VK_SPACE, true, false, 0, false},
        {"delete refused read-only", ro, 0, "5", 0, 0, WM_KEYDOWN, VK_DELETE, false, true, 0, false},
        {"delete in numbers", num, 0, "5", 0, 0, WM_KEYDOWN, VK_DELETE, true, false, 0, false},
        {"enter key forwarded", 0, 0, "5", 0, 0, WM_KEYDOWN, VK_RETURN, false, false, 0, true},
        {"tab key forwarded outside a dialog", 0, 0, "5", 0, 0, WM_KEYDOWN, VK_TAB, false, false, 0, true},
        {"tab character forwarded", 0, 0, "5", 0, 0, WM_CHAR, '\t', false, false, 0, true},
        {"up spins", 0, 0, "5", 0, 0, WM_KEYDOWN, VK_UP, false, false, SPNN_UP, false},
        {"page up spins", ro, 0, "5", 0, 0, WM_KEYDOWN, VK_PRIOR, false, false, SPNN_UP, false},
        {"down spins", num, 0, "5", 0, 0, WM_KEYDOWN, VK_DOWN, false, false, SPNN_DOWN, false},
        {"page down spins", 0, 0, "5", 0, 0, WM_KEYDOWN, VK_NEXT, false, false, SPNN_DOWN, false},
        {"up released", 0, 0, "5", 0, 0, WM_KEYUP, VK_UP, false, false, SPNN_ENDSPIN, false},
        {"page down released", 0, 0, "5", 0, 0, WM_KEYUP, VK_NEXT, false, false, SPNN_ENDSPIN, false},
        {"other keys", num, 0, "5", 0, 0, WM_KEYDOWN, 'A', true, false, 0, false},
        {"other key releases", ro, 0, "5", 0, 0, WM_KEYUP, VK_LEFT, true, false, 0, false},
        {"letter refused read-only", ro, 0, "5", 1, 1, WM_CHAR, 'x', false, true, 0, false},
        {"plus in read-only", ro, 0, "5", 1, 1, WM_CHAR, '+', true, false, 0, false},
        {"enter silent in read-only", ro, 0, "5", 1, 1, WM_CHAR, '\r', false, false, 0, false},
        {"digit in numbers", num, 0, "5", 1, 1, WM_CHAR, '7', true, false, 0, false},
        {"letter refused in numbers", num, 0, "5", 1, 1, WM_CHAR, 'x', false, true, 0, false},
        {"enter silent in numbers", num, 0, "5", 1, 1, WM_CHAR, '\r', false, false, 0, false},
        {"backspace in numbers", num, 0, "5", 1, 1, WM_CHAR, '\b', true, false, 0, false},
        {"point in numbers", num, 0, "5", 1, 1, WM_CHAR, '.', true, false, 0, false},
        {"minus without negatives", num, 0, "5", 0, 0, WM_CHAR, '-', false, true, 0, false},
        {"minus with negatives", num, -5, "5", 0, 0, WM_CHAR, '-', true, false, 0, false},
        {"minus not at the start", num, -5, "5", 1, 1, WM_CHAR, '-', false, true, 0, false},
        {"digit in front of a minus", num, -5, "-5", 0, 0, WM_CHAR, '3', false, true, 0, false},
        {"digit over a selected minus", num, -5, "-5", 0, 2, WM_CHAR, '3', true, false, 0, false},
        {"digit after a minus", num, -5, "-5", 1, 1, WM_CHAR, '3', true, false, 0, false},
        {"letter in text", 0, 0, "5", 1, 1, WM_CHAR, 'x', true, false, 0, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND spin = CreateSpin(parent.hwnd(), c.style, 40);
        // The limits go in before the text because they can bring a value of their own into the
        // field: the master in a later test is given nothing but limits and then shows "0".
        SendMessageA(spin, SPNM_SETLIMITS, 50, c.lower);
        SetWindowTextA(Entry(spin), c.text);
        SendMessageA(Entry(spin), EM_SETSEL, c.selStart, c.selEnd);
        std::vector<UINT> forwarded;
        // The hook only watches. It returns false and leaves the result alone.
        parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT&) {
            if ((m == WM_KEYDOWN || m == WM_CHAR) && wp == c.key) forwarded.push_back(m);
            return false;
        };
        // Creating the control and filling its field may already have caused messages, so the
        // records are emptied just before the key.
        parent.Clear();
        g_reached.clear();
        g_beeps = 0;
        const LONG before = Value(spin);
        // The message is sent straight to the edit control and skips TranslateMessage, so a key
        // press does not bring a character message with it. Each row therefore tests one message
        // alone.
        SendMessageA(Entry(spin), c.message, c.key, 1);
        // The lambda refers to `forwarded` and `c`, which end with this round, so it must be
        // detached before then.
        parent.answer = nullptr;
        bool reached = false;
        for (const Reached& r : g_reached) reached |= r.message == c.message && r.wParam == c.key;
        EXPECT_EQ(reached, c.reaches);
        EXPECT_EQ(g_beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(forwarded.size(), c.forwarded ? 1u : 0u);
        if (c.forwarded && !forwarded.empty()) {
            EXPECT_EQ(forwarded[0], c.message);
        }
        std::vector<UINT> notices;
        // Other notifications, such as the change of the text while spinning, are left out; the
        // row states only the spin notice.
        for (const Notice& n : Notices())
            if (n.code == SPNN_UP || n.code == SPNN_DOWN || n.code == SPNN_ENDSPIN) notices.push_back(n.code);
        EXPECT_EQ(notices, c.notice ? std::vector<UINT>{c.notice} : std::vector<UINT>{});
        // The field holds 5 in the spinning rows and the range is 0 to 50, so the step gives 6 or
        // 4 and cannot wrap.
        if (c.notice == SPNN_UP || c.notice == SPNN_DOWN) {
            EXPECT_EQ(Value(spin), before + (c.notice == SPNN_UP ? 1 : -1));
        }
        // Asked once per row, so the answer is shown to be the same for plain, numeric and
        // read-only fields.
        EXPECT_EQ(SendMessageA(Entry(spin), WM_GETDLGCODE, 0, 0), 0x8B);
        DestroyWindow(spin);
    }
}

// SPNM_SETMASTER with a null master switches spinning off. The expected list is complete: a press
// and a release still give their two notices, but no change notice comes between them because the
// value stays at 4.
TEST_F(InputTest, KeysStillNotifyWhenSpinningIsOff) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_NUMERIC, 41);
    SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
    SendMessageA(spin, SPNM_SETVALUE, 4, 0);
    EXPECT_EQ(SendMessageA(spin, SPNM_SETMASTER, 0, 0), 1);
    parent.Clear();
    SendMessageA(Entry(spin), WM_KEYDOWN, VK_UP, 1);
    SendMessageA(Entry(spin), WM_KEYUP, VK_UP, 1);
    const std::vector<Notice> expected = {{SPNN_UP, 41, spin}, {SPNN_ENDSPIN, 41, spin}};
    EXPECT_EQ(Notices(), expected);
    EXPECT_EQ(Text(spin), "4");
}

// A Tab key press on the focused window, with Shift as the thread's key state reports it.
void PressTab(bool shift) {
    // The library learns about Shift from the key state and not from the message, so the thread's
    // keyboard table is altered around the messages. The high bit, 0x80, marks a key as down.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001);
    // The focus is asked for again on purpose. If the key press moved it, the tab character
    // arrives at the next field, where it must not be typed either.
    SendMessageA(GetFocus(), WM_CHAR, '\t', 0x000F0001);
    // Shift is lifted again, or later keys in this thread would still count as shifted.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// A dialog box of the "bordlg" class that some dialog libraries register: the dialog manager's own
// procedure under another class name.
HWND CreateBordlgDialog() {
    // A class name can be registered only once in a process, while this function may be called
    // again. After a failed registration the flag stays false and the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefDlgProcA;
        // DefDlgProcA keeps its dialog state in these extra window bytes, so a class that uses it
        // must reserve at least this many.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "bordlg";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "bordlg", "bordlg dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 300,
                           200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The same walk runs in a dialog of the system class and in one of class "bordlg", so recognising
// a dialog by the system class name alone would fail the second round. The fields differ in style,
// to show that neither numeric input nor arrows change what Tab does.
TEST_F(InputTest, TabMovesThroughADialog) {
    TestParent system(TestParent::Kind::Dialog);
    const HWND bordlg = CreateBordlgDialog();
    ASSERT_NE(bordlg, nullptr);
    for (HWND dialog : {system.hwnd(), bordlg}) {
        SCOPED_TRACE(dialog == bordlg ? "bordlg" : "#32770");
        // The dialog manager follows the order of the child windows, so creating them as first,
        // second, third fixes the Tab order that the checks below expect.
        HWND first = CreateSpin(dialog, WS_TABSTOP | SPNS_NUMERIC, 51, 10, 10);
        HWND second = CreateSpin(dialog, WS_TABSTOP, 52, 10, 40);
        HWND third = CreateSpin(dialog, WS_TABSTOP | SPNS_ARROWS, 53, 10, 70);
        SetForegroundWindow(dialog);
        // The focus is given to the spin button itself, which must hand it on to its edit control.
        SetFocus(first);
        ASSERT_EQ(GetFocus(), Entry(first));
        PressTab(false);
        EXPECT_EQ(GetFocus(), Entry(second));
        PressTab(false);
        EXPECT_EQ(GetFocus(), Entry(third));
        PressTab(true);
        EXPECT_EQ(GetFocus(), Entry(second));
        PressTab(true);
        EXPECT_EQ(GetFocus(), Entry(first));
        PressTab(true);  // wraps to the last item
        EXPECT_EQ(GetFocus(), Entry(third));
        for (HWND s : {first, second, third}) EXPECT_EQ(Text(s), "");  // no tab typed anywhere
    }
    DestroyWindow(bordlg);
}

// Starting the key timer takes two requests: a probe for a thread timer, which is killed again,
// and then the real timer on the spin button. The records are checked by position, so an
// additional request or a changed order shows up.
TEST_F(InputTest, KeyTimerOfFastSpinning) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_FASTSPIN, 42);
    HWND slow = CreateSpin(parent.hwnd(), 0, 43, 10, 50);
    SendMessageA(spin, SPNM_SETLIMITS, 99, 0);
    SendMessageA(slow, SPNM_SETLIMITS, 99, 0);
    // Only an identifier with bits above the low 16 can reveal truncation: cut to 16 bits, this
    // one would be killed as 0x0001.
    g_fakeThreadTimer = 0x00AB0001;  // a probe identifier wider than 16 bits
    SendMessageA(Entry(spin), WM_KEYDOWN, VK_UP, 1);
    EXPECT_TRUE(InstanceOf(spin)->model.flags & SPNF_KEYTIMER);
    SendMessageA(Entry(spin), WM_KEYDOWN, VK_UP, 1);  // a repeated key does not probe again
    ASSERT_EQ(g_setTimer.size(), 2u);
    EXPECT_EQ(g_setTimer[0].window, nullptr);
    EXPECT_EQ(g_setTimer[1].window, spin);
    EXPECT_EQ(g_setTimer[1].id, 0xFF02u);
    ASSERT_GE(g_killTimer.size(), 1u);
    EXPECT_EQ(g_killTimer[0].window, nullptr);
    EXPECT_EQ(g_killTimer[0].id, 0x00AB0001u);  // the probe is killed by its full identifier
    InstanceOf(spin)->spinAmount = 8;  // as acceleration would leave it
    // The release must undo all that the press set up: the flag, the window timer and the step
    // size, which returns from 8 to 1.
    SendMessageA(Entry(spin), WM_KEYUP, VK_UP, 1);
    EXPECT_FALSE(InstanceOf(spin)->model.flags & SPNF_KEYTIMER);
    EXPECT_EQ(InstanceOf(spin)->spinAmount, 1u);
    EXPECT_EQ(g_killTimer[1].window, spin);
    EXPECT_EQ(g_killTimer[1].id, 0xFF02u);
    // Without fast spinning no timer is asked for.
    g_setTimer.clear();
    SendMessageA(Entry(slow), WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(Entry(slow), WM_KEYUP, VK_DOWN, 1);
    EXPECT_TRUE(g_setTimer.empty());
    EXPECT_TRUE(g_boxes.empty());
}

// One shortage met by a press or by a release. Only SetTimer is made to fail, so the release rows
// also show that stopping asks for a timer.
struct ShortageCase {
    const char* what;
    UINT key;          // the key message that meets the shortage
    int failures;      // timer requests that fail
    int answer;        // the user's answer to each box
    int boxes;
    const char* text;  // the boxes' text
    bool timerFlagAfter;
};

TEST_F(InputTest, KeyTimerShortageAsksTheUser) {
    // In the first row the first two requests fail and each raises a box answered with Retry; the
    // third succeeds and sets the flag. In the second row Cancel ends the matter after one box,
    // with no flag set.
    const ShortageCase cases[] = {
        {"start: retry, then a timer", WM_KEYDOWN, 2, IDRETRY, 2, "Too Many Timers!", true},
        {"start: cancel", WM_KEYDOWN, 1, IDCANCEL, 1, "Too Many Timers!", false},
        {"stop: retry", WM_KEYUP, 1, IDRETRY, 1, "Too Many Timers - Buy Vexa!", false},
        {"stop: cancel keeps the flag", WM_KEYUP, 1, IDCANCEL, 1, "Too Many Timers - Buy Vexa!", true},
    };
    for (const ShortageCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND spin = CreateSpin(parent.hwnd(), SPNS_FASTSPIN, 44);
        SendMessageA(spin, SPNM_SETLIMITS, 99, 0);
        // A release row first needs a key timer that is running. This press comes before the
        // failures are armed, so it meets no shortage.
        if (c.key == WM_KEYUP) SendMessageA(Entry(spin), WM_KEYDOWN, VK_UP, 1);
        g_boxes.clear();
        g_timersToFail = c.failures;
        g_boxAnswer = c.answer;
        SendMessageA(Entry(spin), c.key, VK_UP, 1);
        ASSERT_EQ(g_boxes.size(), static_cast<size_t>(c.boxes));
        for (const Box& b : g_boxes) {
            EXPECT_EQ(b.caption, "Spin Button");
            EXPECT_EQ(b.text, c.text);
        }
        EXPECT_EQ((InstanceOf(spin)->model.flags & SPNF_KEYTIMER) != 0, c.timerFlagAfter);
        // Failures that were not used up must not reach the destruction of the control or the next
        // row.
        g_timersToFail = 0;
        DestroyWindow(spin);
    }
}

// ---- the arrows ----

LPARAM ArrowPoint(HWND spin, bool up) {
    // Gives a point in the client area of the arrows window, in the middle of the upper or lower
    // half. With a height of 40 the up arrow is hit at y = 10 and the down arrow at y = 30.
    RECT r;
    GetClientRect(Arrows(spin), &r);
    return MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
}

TEST_F(InputTest, ClickStepsOnceAndReleaseEnds) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS | SPNS_NUMERIC, 61, 10, 10, 100, 30);
    SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
    // The value starts at the upper limit, so a single step up also shows the wrap from 9 to 0.
    SendMessageA(spin, SPNM_SETVALUE, 9, 0);
    UpdateWindow(spin);
    HWND arrows = Arrows(spin);
    ASSERT_NE(arrows, nullptr);
    parent.Clear();
    // The press is a sent message with no real button behind it, so only the step of the press
    // itself is seen here. The held button is left to the tests with real mouse input.
    EXPECT_EQ(SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(spin, true)), 1);
    EXPECT_EQ(GetCapture(), arrows);
    EXPECT_TRUE(InstanceOf(spin)->model.flags & SPNF_UPHELD);
    EXPECT_EQ(GetFocus(), Entry(spin));
    EXPECT_EQ(Text(spin), "0");  // wrapped
    ASSERT_FALSE(g_setTimer.empty());
    // The repeat timer belongs to the arrows window and has its own identifier, unlike the key
    // timer, which is set on the spin button.
    EXPECT_EQ(g_setTimer.back().window, arrows);
    EXPECT_EQ(g_setTimer.back().id, 0xFF01u);
    EXPECT_EQ(SendMessageA(arrows, WM_LBUTTONUP, 0, ArrowPoint(spin, true)), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(InstanceOf(spin)->model.flags & (SPNF_UPHELD | SPNF_UPSHOWN));
    // The order matters as much as the content: the field takes the focus, the text changes, then
    // the step is announced, and the release ends the spin.
    const std::vector<Notice> expected = {
        {SPNN_SETFOCUS, 61, spin}, {SPNN_CHANGE, 61, spin}, {SPNN_UP, 61, spin}, {SPNN_ENDSPIN, 61, spin}};
    EXPECT_EQ(Notices(), expected);
    // The lower half steps down; the field already has the focus.
    parent.Clear();
    SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(spin, false));
    EXPECT_TRUE(InstanceOf(spin)->model.flags & SPNF_DOWNHELD);
    SendMessageA(arrows, WM_LBUTTONUP, 0, ArrowPoint(spin, false));
    const std::vector<Notice> down = {{SPNN_CHANGE, 61, spin}, {SPNN_DOWN, 61, spin}, {SPNN_ENDSPIN, 61, spin}};
    EXPECT_EQ(Notices(), down);
    EXPECT_EQ(Text(spin), "9");
}

// A client subclass of the spin button that swallows its clicks.
WNDPROC g_spinProc;
LRESULT CALLBACK SwallowClicks(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) return 0;
    return CallWindowProcA(g_spinProc, w, m, wp, lp);
}

// The subclass sits on the spin button, yet the clicks are sent to its children. They can be
// stopped only if each child first shows its click to the spin button and takes an answer of 0 as
// a refusal.
TEST_F(InputTest, TheSpinButtonCanVetoClicksOnItsParts) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 62);
    SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
    UpdateWindow(spin);
    g_spinProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(spin, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwallowClicks)));
    parent.Clear();
    g_reached.clear();
    SendMessageA(Arrows(spin), WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(spin, true));
    SendMessageA(Entry(spin), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(InstanceOf(spin)->model.flags & SPNF_UPHELD, 0u);
    EXPECT_TRUE(Notices().empty());
    EXPECT_NE(GetFocus(), Entry(spin));  // the edit control never saw its click
    // With the old procedure back in place, the same click at the same point does move the focus.
    // This shows that the veto, and not a badly chosen point, kept it away before.
    SetWindowLongPtrA(spin, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_spinProc));
    SendMessageA(Entry(spin), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(Entry(spin), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(GetFocus(), Entry(spin));
}

// Two parent windows are used so that the receiver of each notification can be told apart: steps
// are reported to the servant's parent, the end of the spin to the master's.
TEST_F(InputTest, MasterArrowsSpinTheFocusedServant) {
    TestParent other(TestParent::Kind::Window, 300, 200);
    HWND master = CreateSpin(parent.hwnd(), SPNS_ARROWS, 70);
    HWND servant = CreateSpin(other.hwnd(), 0, 71);
    for (HWND s : {master, servant}) SendMessageA(s, SPNM_SETLIMITS, 20, 0);
    SendMessageA(servant, SPNM_SETMASTER, reinterpret_cast<WPARAM>(master), 0);
    UpdateWindow(master);
    // The focus decides which control the master's arrows spin, so it has to be in the servant's
    // field before the press.
    SetFocus(Entry(servant));
    parent.Clear();
    other.Clear();
    SendMessageA(Arrows(master), WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(master, true));
    SendMessageA(Arrows(master), WM_LBUTTONUP, 0, ArrowPoint(master, true));
    EXPECT_EQ(Text(servant), "1");
    EXPECT_EQ(Text(master), "0");
    const std::vector<Notice> toServantParent = {{SPNN_CHANGE, 71, servant}, {SPNN_UP, 71, servant}};
    // The end notice carries the master's identifier 70 but the servant's window handle, so the
    // parent can see which field was spun.
    const std::vector<Notice> toMasterParent = {{SPNN_ENDSPIN, 70, servant}};
    EXPECT_EQ(NoticesIn(other.messages), toServantParent);
    EXPECT_EQ(Notices(), toMasterParent);
    // Spinning switched off on the servant: the notifications remain, the value stays.
    SendMessageA(servant, SPNM_SETMASTER, 0, 0);
    parent.Clear();
    other.Clear();
    SendMessageA(Arrows(master), WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(master, false));
    SendMessageA(Arrows(master), WM_LBUTTONUP, 0, ArrowPoint(master, false));
    EXPECT_EQ(Text(servant), "1");
    const std::vector<Notice> downOnly = {{SPNN_DOWN, 71, servant}};
    EXPECT_EQ(NoticesIn(other.messages), downOnly);
    EXPECT_EQ(Notices(), (std::vector<Notice>{{SPNN_ENDSPIN, 70, servant}}));
    // A focused window that the master does not know as its servant is not spun: the owner is.
    InstanceOf(master)->focused = Entry(servant);
    parent.Clear();
    other.Clear();
    SendMessageA(Arrows(master), WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(master, true));
    SendMessageA(Arrows(master), WM_LBUTTONUP, 0, ArrowPoint(master, true));
    EXPECT_EQ(Text(master), "1");
    for (const Notice& n : NoticesIn(other.messages)) EXPECT_NE(n.code, static_cast<UINT>(SPNN_UP));
}

// The box takes the mouse capture from the arrows (its owner is disabled while it is up), so the
// press ends there and then, whatever the answer: no repeat timer is asked for afterwards.
TEST_F(InputTest, ArrowTimerShortage) {
    struct Case {
        const char* what;
        int answer;
        // What the sent button message returns: 1 when the user chose Retry, 0 when the user chose
        // Cancel.
        LRESULT pressResult;
    } cases[] = {
        {"retry", IDRETRY, 1},
        {"cancel", IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 63);
        SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
        UpdateWindow(spin);
        HWND arrows = Arrows(spin);
        g_boxes.clear();
        g_setTimer.clear();
        g_timersToFail = 1;
        g_boxAnswer = c.answer;
        parent.Clear();
        // This call returns only after the box has been answered, which the hook does from inside
        // the box's message loop.
        EXPECT_EQ(SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(spin, true)), c.pressResult);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, "Spin Button");
        EXPECT_EQ(g_boxes[0].text, "Too Many Timers!");
        EXPECT_EQ(Text(spin), "1");  // the press made its step
        EXPECT_NE(GetCapture(), arrows);
        EXPECT_EQ(InstanceOf(spin)->model.flags & (SPNF_UPHELD | SPNF_UPSHOWN), 0u);
        int arrowTimers = 0;
        // The comparison adds 1 for a request on the arrows window and 0 for any other.
        for (const TimerCall& t : g_setTimer) arrowTimers += t.window == arrows;
        EXPECT_EQ(arrowTimers, 1);  // only the request that failed
        // Leaves time for a repeat timer to fire if one had been started after all; a further step
        // would then appear in `codes`.
        Pump(350);
        std::vector<UINT> codes;
        for (const Notice& n : Notices())
            if (n.code == SPNN_UP || n.code == SPNN_DOWN || n.code == SPNN_ENDSPIN) codes.push_back(n.code);
        EXPECT_EQ(codes, (std::vector<UINT>{SPNN_UP, SPNN_ENDSPIN}));  // the box took the focus too
        DestroyWindow(spin);
    }
}

// ---- holding an arrow with the real mouse ----

void MouseButton(bool down) {
    // The input enters the system's queue and acts at the current cursor position, so the cursor
    // must be placed first. Each press needs its release, or the button stays down for the tests
    // that follow.
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &i, sizeof i);
}

// Puts the parent on top of other windows and drives the arrows with injected input, since the
// repeat runs while the button is really held. The tests need a desktop on which nothing else
// moves the mouse.
class HeldArrowTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Real mouse input goes to whatever window is under the cursor.
        SetWindowPos(parent.hwnd(), HWND_TOPMOST, 640, 480, 480, 360, SWP_SHOWWINDOW);
        Pump(30);
    }
    // Presses an arrow of `spin` with the real mouse and lets go once `steps` notifications of
    // `code` have arrived (or `onStep` returned false). Returns when the spin has ended.
    std::vector<LONG> Hold(HWND spin, HWND target, bool up, int steps,
                           std::function<bool(int)> onStep = nullptr) {
        HWND arrows = Arrows(spin);
        POINT p = {0, 0};
        const LPARAM at = ArrowPoint(spin, up);
        p.x = LOWORD(at);
        p.y = HIWORD(at);
        ClientToScreen(arrows, &p);
        SetCursorPos(p.x, p.y);
        Pump(50);
        // If another window covered the arrows, the press would go there; this check names that
        // cause before the wait below runs out.
        EXPECT_EQ(WindowFromPoint(p), arrows);
        std::vector<LONG> values;
        bool released = false, ended = false;
        const UINT code = up ? SPNN_UP : SPNN_DOWN;
        // Runs inside the parent's handling of WM_COMMAND, and so in the middle of the spin that
        // sent it. That makes it possible to let go after an exact number of steps.
        auto hook = [&, target](UINT m, WPARAM wp, LPARAM, LRESULT&) {
            if (m != WM_COMMAND) return false;
            // The end is noted before the test of `released`, because the end notice normally
            // follows the release and would otherwise be missed.
            if (HIWORD(wp) == SPNN_ENDSPIN) ended = true;
            if (HIWORD(wp) != code || released) return false;
            // Once the button is up, later steps are ignored, so `values` holds no more than the
            // requested count. A target that has been destroyed counts as 0.
            values.push_back(IsWindow(target) ? Value(target) : 0);
            const int n = static_cast<int>(values.size());
            // The bound of 5000 lets go of the button should the steps never reach their goal.
            if (n >= steps || n > 5000 || (onStep && !onStep(n))) {
                released = true;
                SetCursorPos(p.x + 400, p.y + 300);  // the release lands away from the arrows
                MouseButton(false);
            }
            return false;
        };
        parent.answer = hook;
        MouseButton(true);
        // A spin button destroyed during the hold may send no end notice, so its disappearance
        // also ends the wait.
        EXPECT_TRUE(PumpUntil([&] { return released && (ended || !IsWindow(spin)); }, 8000));
        Pump(50);
        // The hook refers to local variables of this function and must be gone before it returns.
        parent.answer = nullptr;
        // After a timeout the button may still be down, and it must not stay so for the next test.
        if (!released) MouseButton(false);
        return values;
    }
};

// Starting from 2, the press gives 1, the repeats go on to 0 and wrap to 9, and 15 steps end at 7.
// The notices without the text changes are one focus notice, 15 steps and one end, 17 in all.
TEST_F(HeldArrowTest, HeldArrowRepeatsByOneAndWraps) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 80, 40, 40, 100, 30);
    SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
    SendMessageA(spin, SPNM_SETVALUE, 2, 0);
    UpdateWindow(spin);
    const std::vector<LONG> values = Hold(spin, spin, false, 15);
    const std::vector<LONG> expected = {1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7};
    EXPECT_EQ(values, expected);
    std::vector<UINT> codes;
    for (const Notice& n : Notices())
        if (n.code != SPNN_CHANGE) codes.push_back(n.code);
    std::vector<UINT> expectedCodes(15, SPNN_DOWN);
    expectedCodes.insert(expectedCodes.begin(), SPNN_SETFOCUS);
    expectedCodes.push_back(SPNN_ENDSPIN);
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(InstanceOf(spin)->model.flags & (SPNF_DOWNHELD | SPNF_DOWNSHOWN), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The press steps by 1, repeats 1 to 200 by 2, 201 to 400 by 4, and from 401 on by 8. So 403 steps
// are just enough to see the third doubling, and the last value is 1 + 400 + 800 + 16 = 1217, far
// below the limit, so no wrap disturbs the differences.
TEST_F(HeldArrowTest, FastSpinDoublesEveryTwoHundredRepeats) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS | SPNS_FASTSPIN, 81, 40, 40, 100, 30);
    SendMessageA(spin, SPNM_SETLIMITS, 100000000, 0);
    UpdateWindow(spin);
    const std::vector<LONG> values = Hold(spin, spin, true, 403);  // the press and 402 repeats
    ASSERT_EQ(values.size(), 403u);
    EXPECT_EQ(values[0], 1);
    for (size_t k = 1; k < values.size(); ++k) {
        const LONG amount = k <= 200 ? 2 : k <= 400 ? 4 : 8;
        ASSERT_EQ(values[k] - values[k - 1], amount) << "repeat " << k;
    }
    EXPECT_EQ(InstanceOf(spin)->spinAmount, 1u);  // reset by the release
}

// With the button still held and no release to come, taking the capture away must end the loop.
TEST_F(HeldArrowTest, LosingTheCaptureEndsTheRepeat) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 82, 40, 40, 100, 30);
    // Hold is not used here, because it ends the spin by letting go of the button, while this test
    // needs the button to stay down.
    SendMessageA(spin, SPNM_SETLIMITS, 1000, 0);
    UpdateWindow(spin);
    const LPARAM at = ArrowPoint(spin, true);
    POINT p = {LOWORD(at), HIWORD(at)};
    ClientToScreen(Arrows(spin), &p);
    SetCursorPos(p.x, p.y);
    Pump(50);
    int ups = 0;
    bool safetyRelease = false;
    parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m != WM_COMMAND || HIWORD(wp) != SPNN_UP) return false;
        if (++ups == 3) ReleaseCapture();  // taken away in the middle of the loop
        if (ups == 50 && !safetyRelease) {  // a loop that goes on is ended by the button
            safetyRelease = true;
            MouseButton(false);
        }
        return false;
    };
    MouseButton(true);
    // Waits a fixed time rather than for the end notice, so a repeat that carried on would push
    // the count past 3.
    Pump(700);
    parent.answer = nullptr;
    EXPECT_EQ(ups, 3);
    int ends = 0;
    for (const Notice& n : Notices()) ends += n.code == SPNN_ENDSPIN;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(InstanceOf(spin)->model.flags & (SPNF_UPHELD | SPNF_UPSHOWN), 0u);
    RECT r;
    GetWindowRect(parent.hwnd(), &r);
    SetCursorPos(r.right + 40, r.bottom + 40);  // the release lands outside this program
    if (!safetyRelease) MouseButton(false);
    Pump(100);
}

// The window is destroyed inside the notification of the fifth step, while the repeat that sent it
// is still running. That code must then finish without its window or instance. The goal of 100
// steps is never reached; the callback's false makes Hold let go of the button.
TEST_F(HeldArrowTest, DestroyingTheSpinButtonDuringTheRepeatEndsIt) {
    HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 83, 40, 40, 100, 30);
    SendMessageA(spin, SPNM_SETLIMITS, 1000, 0);
    UpdateWindow(spin);
    const std::vector<LONG> values = Hold(spin, spin, true, 100, [spin](int n) {
        if (n < 5) return true;
        DestroyWindow(spin);
        return false;
    });
    EXPECT_EQ(values.size(), 5u);
    EXPECT_FALSE(IsWindow(spin));
}

// ---- the arrow faces ----

// The colours of a bitmap of the library, row by row.
std::vector<std::vector<COLORREF>> BitmapPixels(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    std::vector<std::vector<COLORREF>> rows(info.bmHeight, std::vector<COLORREF>(info.bmWidth));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // A bitmap can be selected into only one device context at a time, so it is taken out again
    // below. Otherwise the next call for the same bitmap could not select it.
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) rows[y][x] = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rows;
}

// One state of the arrows to draw. The height decides how the bitmap has to be fitted into each
// half.
struct FaceCase {
    int height;
    bool disabled;
    int pressed;  // 0 none, 1 the up button, 2 the down button
};

TEST_F(InputTest, ArrowFacesFollowTheBitmapsOfTheLibrary) {
    HMODULE library = GetModuleHandleA("TARNLIB.DLL");
    const char* names[] = {"Up", "Down", "UpDisabled", "DownDisabled"};
    HBITMAP bitmaps[4];
    // The order of the names matters: later the index is the half, 0 for up and 1 for down, plus 2
    // when disabled.
    for (int i = 0; i < 4; ++i) bitmaps[i] = LoadBitmapA(library, names[i]);
    for (int i = 0; i < 4; ++i) ASSERT_NE(bitmaps[i], nullptr) << "the library lacks bitmap " << names[i];
    const FaceCase cases[] = {{16, false, 0}, {16, true, 0}, {16, false, 1}, {16, false, 2},
                              {22, false, 0}, {22, true, 0}, {22, false, 1}, {22, false, 2},
                              {40, false, 0}, {40, true, 0}, {40, false, 1}, {40, false, 2}};
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << (c.disabled ? " disabled" : "")
                                        << (c.pressed ? c.pressed == 1 ? " up pressed" : " down pressed" : ""));
        HWND spin = CreateSpin(parent.hwnd(), SPNS_ARROWS, 90, 10, 10, 100, c.height);
        SendMessageA(spin, SPNM_SETLIMITS, 9, 0);
        // Disabled before the first painting, so the captured picture shows the disabled faces
        // only.
        if (c.disabled) EnableWindow(spin, FALSE);
        UpdateWindow(spin);
        HWND arrows = Arrows(spin);
        // The press is left open while the pixels are captured, because the pressed look lasts
        // only until the release.
        if (c.pressed) SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, ArrowPoint(spin, c.pressed == 1));
        UpdateWindow(arrows);
        const tarntest::Pixels px = tarntest::CapturePixels(arrows);
        ASSERT_EQ(px.height, c.height);
        const int half = c.height / 2;
        for (int part = 0; part < 2; ++part) {
            SCOPED_TRACE(part == 0 ? "up" : "down");
            const bool up = part == 0;
            const bool pressed = c.pressed == (up ? 1 : 2);
            // The heights used are even, so the halves meet without overlapping: 0 to 11 and 11 to
            // 22 for a height of 22. An odd height such as 23 would give 0 to 12 and 11 to 23,
            // with one row in common.
            const int top = up ? 0 : half, bottom = up ? c.height - half : c.height;
            const auto source = BitmapPixels(bitmaps[(c.disabled ? 2 : 0) + part]);
            const int bw = static_cast<int>(source[0].size()), bh = static_cast<int>(source.size());
            // Frame and bevel.
            EXPECT_EQ(px.At(0, top), GetSysColor(COLOR_WINDOWFRAME));
            EXPECT_EQ(px.At(px.width - 1, bottom - 1), GetSysColor(COLOR_WINDOWFRAME));
            // The bevel turns around when pressed: the upper left edge goes from white to shadow,
            // and the lower right from shadow to the plain face colour.
            EXPECT_EQ(px.At(1, top + 1), pressed ? GetSysColor(COLOR_BTNSHADOW) : RGB(255, 255, 255));
            EXPECT_EQ(px.At(px.width - 2, bottom - 2), pressed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNSHADOW));
            // The bitmap's rows, in order, in a block bw - 1 wide: unscaled at 22, the head only at
            // 16, stretched to 16 rows at 40; one pixel to the right and down when pressed.
            const int avail = bottom - top - 4;
            const bool headOnly = bh > avail;
            // The head-only picture leaves out three rows, those below the head for the up arrow
            // and those above it for the down arrow. With 7 rows, the up arrow shows rows 0 to 3
            // and the down arrow rows 3 to 6.
            const int rows = headOnly ? bh - 3 : avail;
            const int firstRow = headOnly && !up ? 3 : 0;
            const int x0 = (px.width - (bw - 1)) / 2 + (pressed ? 1 : 0);
            // The block is centred in its half. At a height of 22 that is (11 - 7) / 2 = 2 rows
            // below the top, and 3 when pressed.
            const int y0 = top + (bottom - top - rows) / 2 + (pressed ? 1 : 0);
            std::vector<std::vector<COLORREF>> shown, wanted;
            for (int y = 0; y < rows; ++y) {
                std::vector<COLORREF> row(bw - 1);
                for (int x = 0; x < bw - 1; ++x) row[x] = px.At(x0 + x, y0 + y);
                shown.push_back(row);
            }
            const int sourceRows = headOnly ? rows : bh;
            for (int y = 0; y < sourceRows; ++y)
                wanted.emplace_back(source[firstRow + y].begin(), source[firstRow + y].end() - 1);
            if (rows == sourceRows) {
                EXPECT_EQ(shown, wanted);
            } else {
                // Stretched: every row of the bitmap appears, in order, repeated.
                auto runs = [](std::vector<std::vector<COLORREF>> v) {
                    // Joins neighbouring rows that are equal. Both sides are treated this way,
                    // since the bitmap may itself contain equal rows next to each other; how often
                    // a row is repeated is thus left open.
                    v.erase(std::unique(v.begin(), v.end()), v.end());
                    return v;
                };
                EXPECT_EQ(runs(shown), runs(wanted));
            }
        }
        // Ends the press before the window goes, so that neither the capture nor the repeat timer
        // reaches into the next case.
        if (c.pressed) SendMessageA(arrows, WM_LBUTTONUP, 0, ArrowPoint(spin, c.pressed == 1));
        DestroyWindow(spin);
    }
    // LoadBitmapA hands over handles that the caller must delete. This waits until the last case,
    // as the same four bitmaps serve all of them.
    for (HBITMAP b : bitmaps) DeleteObject(b);
}

}  // namespace
