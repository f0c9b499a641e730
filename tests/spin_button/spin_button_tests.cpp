// The spin button window under Wine: what its entry field shows after each message, the
// notifications its parent receives, linking servants to a master with real focus changes,
// colours, layout, and that destruction gives back every GDI object.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "spin_button/spin_instance.h"
#include "tarnlib.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::RecordedMessage;
using tarntest::TestParent;

using tarntest::CountGdiObjects;
using tarntest::Notice;
using tarntest::NoticesIn;

// Each test gets its own parent window with its own message log, so a count starts from the
// messages of that test alone unless the test clears the log itself.
class SpinButtonTest : public testing::Test {
protected:
    // WS_VISIBLE is added to whatever style is asked for. A failed creation is recorded but
    // doesn't stop the test, so the null handle is still returned and later checks fail as well.
    HWND Create(DWORD style, int id = 7, int width = 120, int height = 24, int x = 10, int y = 10) {
        HWND spin = tarntest::CreateControl(TARN_SPIN_BUTTON_CLASS, style | WS_VISIBLE, x, y, width,
                                            height, parent.hwnd(), id);
        EXPECT_NE(spin, nullptr);
        return spin;
    }
    // The entry field is the child window with control id 1. It is looked up on each call and
    // belongs to the spin button, so a handle kept across destruction is stale.
    static HWND Entry(HWND spin) { return GetDlgItem(spin, 1); }
    // 300 bytes hold the longest text limit these tests set, 255 characters, with its terminator.
    static std::string Text(HWND spin) {
        char text[300] = {0};
        GetWindowTextA(Entry(spin), text, sizeof text);
        return text;
    }
    // Replaces the whole text in one go, with no key messages and no use of the caret. The spin
    // button takes the new text into account when a later message makes it read the field.
    static void Type(HWND spin, const char* text) { SetWindowTextA(Entry(spin), text); }
    static LRESULT Send(HWND spin, UINT m, WPARAM wp = 0, LPARAM lp = 0) {
        return SendMessageA(spin, m, wp, lp);
    }
    // Peeks, so neither the saved value nor the shown text changes. A number standing in the field
    // is what comes back, so a test that wants the stored value empties the field first. If the
    // spin button writes nothing, the odd starting value is returned and the comparison fails.
    static LONG Value(HWND spin) {
        LONG value = 0x5A5A5A5A;
        // The low word of lParam is the size of a text buffer. With 0 there, the address in wParam
        // receives a LONG instead of characters.
        Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&value), MAKELPARAM(0, SPNQ_PEEK));
        return value;
    }
    std::vector<Notice> Notices() const { return NoticesIn(parent.messages); }
    // Counts SPNN_CHANGE since the log was last cleared and skips the focus notifications. It also
    // checks the sender and id of each one, so it fits only where no other spin button has
    // reported a change in the meantime.
    int Changes(HWND spin) const {
        int n = 0;
        for (const Notice& notice : Notices()) {
            if (notice.code != SPNN_CHANGE) continue;
            EXPECT_EQ(notice.from, spin);
            EXPECT_EQ(notice.id, static_cast<UINT>(GetDlgCtrlID(spin)));
            ++n;
        }
        return n;
    }

    TestParent parent;
};

// One message and what must hold right after it. The rows of a table share one window, so each
// starts from the value, limits and text the row before left behind, and moving or removing a row
// changes what the later ones should expect.
struct Step {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    const char* text;
    int changes;  // SPNN_CHANGE notifications the step sends
};

// Sends the rows in order and compares return value, shown text and notifications after each. The
// checks don't stop the run, so one wrong row can make the following ones fail too; the first
// reported row is the one to look at.
void RunSteps(HWND spin, TestParent& parent, const Step* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.what);
        // Cleared before each message, so the count belongs to this step and not to the setup or
        // an earlier row.
        parent.Clear();
        EXPECT_EQ(SendMessageA(spin, s.message, s.wParam, s.lParam), s.result);
        char text[300] = {0};
        GetWindowTextA(GetDlgItem(spin, 1), text, sizeof text);
        EXPECT_STREQ(text, s.text);
        const std::vector<Notice> notices = NoticesIn(parent.messages);
        // Notifications of every kind are counted here, not just changes, so an unexpected focus
        // report fails the step as well.
        EXPECT_EQ(notices.size(), static_cast<size_t>(s.changes));
        for (const Notice& n : notices)
            EXPECT_EQ(n, (Notice{SPNN_CHANGE, static_cast<UINT>(GetDlgCtrlID(spin)), spin}));
    }
}

TEST_F(SpinButtonTest, NumericMessagesShowTheirValue) {
    // The id uses both bytes of the low word of WM_COMMAND's wParam, so a notification that
    // carried only part of it would not match.
    HWND spin = Create(SPNS_NUMERIC | SPNS_ARROWS, 0x1234);
    EXPECT_EQ(Text(spin), "");
    // Limits travel with the upper one in wParam and the lower one in lParam. Spinning wraps
    // around the number of values: 0..9 has 10, so 23 down from 5 is 3 down and gives 2. Over the
    // whole 32-bit range there are 2^32 values, so 2^32 - 1 up equals one down, and -2147483648
    // becomes 2147483647. New limits of 0..5 over a shown 11 give 5.
    const Step steps[] = {
        {"limits 0..9", SPNM_SETLIMITS, 9, 0, 1, "0", 1},
        {"value 9", SPNM_SETVALUE, 9, 0, 1, "9", 1},
        {"the same value again sends nothing", SPNM_SETVALUE, 9, 0, 1, "9", 0},
        {"up from 9 wraps", SPNM_SPINUP, 1, 0, 1, "0", 1},
        {"value 5", SPNM_SETVALUE, 5, 0, 1, "5", 1},
        {"down 23 from 5", SPNM_SPINDOWN, 23, 0, 1, "2", 1},
        {"no steps", SPNM_SPINUP, 0, 0, 1, "2", 0},
        {"above the range", SPNM_SETVALUE, 10, 0, 0, "2", 0},
        {"below the range", SPNM_SETVALUE, static_cast<WPARAM>(-1), 0, 0, "2", 0},
        {"quiet limits leave the text", SPNM_SETLIMITSQUIET, 20, 10, 1, "2", 0},
        {"the shown 2 is pulled up instead of a step", SPNM_SPINUP, 1, 0, 1, "10", 1},
        {"then it steps", SPNM_SPINUP, 1, 0, 1, "11", 1},
        {"limits take the shown number and limit it", SPNM_SETLIMITS, 5, 0, 1, "5", 1},
        {"upper below lower", SPNM_SETLIMITS, 0, 5, 0, "5", 0},
        {"quiet upper below lower", SPNM_SETLIMITSQUIET, 0, 5, 0, "5", 0},
        {"the whole 32-bit range", SPNM_SETLIMITS, INT_MAX, INT_MIN, 1, "5", 0},
        {"the smallest value", SPNM_SETVALUE, static_cast<WPARAM>(INT_MIN), 0, 1, "-2147483648", 1},
        {"down from the smallest", SPNM_SPINDOWN, 1, 0, 1, "2147483647", 1},
        {"up from the largest", SPNM_SPINUP, 1, 0, 1, "-2147483648", 1},
        {"up by 2^32 - 1", SPNM_SPINUP, 0xFFFFFFFFu, 0, 1, "2147483647", 1},
    };
    RunSteps(spin, parent, steps, sizeof steps / sizeof steps[0]);
}

// Until limits or an array arrive, spinning, setting and reading return 0, write nothing to the
// caller's variables and notify nobody. The starting values 77 and 1 would be overwritten by an
// answer.
TEST_F(SpinButtonTest, NothingAnswersBeforeLimitsOrAnArray) {
    HWND spin = Create(SPNS_ZEROPAD);
    LONG out = 77;
    LONG upper = 1, lower = 2;
    EXPECT_EQ(Send(spin, SPNM_SPINUP, 1), 0);
    EXPECT_EQ(Send(spin, SPNM_SPINDOWN, 1), 0);
    EXPECT_EQ(Send(spin, SPNM_SETVALUE, 0), 0);
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&out), MAKELPARAM(0, SPNQ_ACCEPT)), 0);
    EXPECT_EQ(Send(spin, SPNM_GETLIMITS, reinterpret_cast<WPARAM>(&upper), reinterpret_cast<LPARAM>(&lower)), 0);
    EXPECT_EQ(out, 77);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(Text(spin), "");
    EXPECT_TRUE(Notices().empty());
    // A font shows the (padded) zero, and both the spin button and its field keep the font.
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    Send(spin, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // Eleven zeros, because without a text limit the padding is as wide as -2147483648, the
    // longest 32-bit number in decimal with its sign.
    EXPECT_EQ(Text(spin), "00000000000");
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(spin, WM_GETFONT)), font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Entry(spin), WM_GETFONT, 0, 0)), font);
}

TEST_F(SpinButtonTest, TypedTextIsReadInEachMode) {
    HWND spin = Create(SPNS_NUMERIC);
    ASSERT_EQ(Send(spin, SPNM_SETLIMITS, 20, 0), 1);
    Send(spin, SPNM_SETVALUE, 4);
    // The result and the output are separate: a number outside 0..20 is refused with 0 but still
    // written out, as 35 and -3 show, while text that is no number yields the saved value 12. Only
    // the restoring mode puts the saved value back in the field, and an empty field stays empty
    // even then. The rows build on each other, because the 12 accepted in the second one is what
    // the later ones fall back to.
    struct Case {
        const char* typed;
        int mode;
        LRESULT result;
        LONG output;
        const char* textAfter;
        LONG valueAfter;
    } cases[] = {
        {"007", SPNQ_ACCEPT, 1, 7, "7", 7},
        {"12", SPNQ_ACCEPT, 1, 12, "12", 12},
        {"abc", SPNQ_ACCEPT, 0, 12, "abc", 12},
        {"abc", SPNQ_ACCEPTORRESTORE, 0, 12, "12", 12},
        {"35", SPNQ_ACCEPT, 0, 35, "35", 12},
        {"35", SPNQ_ACCEPTORRESTORE, 0, 12, "12", 12},
        {"-3", SPNQ_ACCEPT, 0, -3, "-3", 12},
        {"", SPNQ_ACCEPTORRESTORE, 0, 12, "", 12},
        {"015", SPNQ_PEEK, 1, 15, "015", 15},
        // A peeked value is not the saved one: a rejected text goes back to the last accepted.
        {"35", SPNQ_ACCEPTORRESTORE, 0, 12, "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" mode " << c.mode);
        Type(spin, c.typed);
        // None of the rows expects this value, so an output that was not written shows up.
        LONG out = 0x5A5A;
        EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&out), MAKELPARAM(0, c.mode)), c.result);
        EXPECT_EQ(out, c.output);
        EXPECT_EQ(Text(spin), c.textAfter);
        Type(spin, "");  // so that the peek reads the value, not the text
        EXPECT_EQ(Value(spin), c.valueAfter);
    }
    // A number typed above the limits: the first spin shows the upper limit without stepping.
    Type(spin, "50");
    EXPECT_EQ(Send(spin, SPNM_SPINUP, 1), 1);
    EXPECT_EQ(Text(spin), "20");
    // A typed valid number is taken before the step.
    Type(spin, "8");
    Send(spin, SPNM_SPINUP, 2);
    EXPECT_EQ(Text(spin), "10");
}

TEST_F(SpinButtonTest, TextOutputStaysWithinTheGivenSize) {
    HWND spin = Create(0);
    Send(spin, SPNM_SETLIMITS, 99999, 0);
    Send(spin, SPNM_SETVALUE, 12345);
    char buffer[8];
    std::memset(buffer, 'Z', sizeof buffer);
    // A size of 4 leaves room for three characters and the terminator, so 12345 arrives as 123.
    // The Z bytes behind them show that nothing was written past the given size.
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(buffer), MAKELPARAM(4, SPNQ_ACCEPT)), 1);
    EXPECT_STREQ(buffer, "123");
    for (int i = 4; i < 8; ++i) EXPECT_EQ(buffer[i], 'Z') << i;
    // With a null output address the call still checks the typed text and reports whether it was
    // accepted.
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, 0, MAKELPARAM(0, SPNQ_ACCEPT)), 1);  // no output at all
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(buffer), MAKELPARAM(8, SPNQ_PEEK)), 1);
    EXPECT_STREQ(buffer, "12345");
}

TEST_F(SpinButtonTest, ZeroPaddingFollowsTheTextLimit) {
    HWND spin = Create(SPNS_ZEROPAD | SPNS_NUMERIC);
    Send(spin, SPNM_SETLIMITS, 99999, -99999);
    // The sign counts towards the width: with a limit of 4, -7 becomes -007. Padding only adds
    // zeros, so -1234 keeps its five characters. The width is the smaller of the limit and 11,
    // which is why going from 20 to 255 changes no text and sends nothing, while 256 is refused
    // and leaves the old limit in force.
    const Step steps[] = {
        {"limit 4", SPNM_SETTEXTLIMIT, 4, 0, 1, "0000", 1},
        {"7", SPNM_SETVALUE, 7, 0, 1, "0007", 1},
        {"-7", SPNM_SETVALUE, static_cast<WPARAM>(-7), 0, 1, "-007", 1},
        {"-1234 keeps every digit", SPNM_SETVALUE, static_cast<WPARAM>(-1234), 0, 1, "-1234", 1},
        {"a limit above 255", SPNM_SETTEXTLIMIT, 256, 0, 0, "-1234", 0},
        {"limit 20 pads to 11", SPNM_SETTEXTLIMIT, 20, 0, 1, "-0000001234", 1},
        {"limit 255", SPNM_SETTEXTLIMIT, 255, 0, 1, "-0000001234", 0},
    };
    RunSteps(spin, parent, steps, sizeof steps / sizeof steps[0]);
    // The limit also reaches the entry field itself, so it bounds what a user can type and not
    // only the padding.
    EXPECT_EQ(SendMessageA(Entry(spin), EM_GETLIMITTEXT, 0, 0), 255);
}

// An array replaces the limits with the indices 0 to count - 1, and setting, spinning and reading
// then work on the index while the field shows the item.
TEST_F(SpinButtonTest, StringArraysAreCopiedAndChecked) {
    HWND spin = Create(SPNS_READONLY | SPNS_ARROWS);
    Send(spin, SPNM_SETLIMITS, 9, 0);
    Send(spin, SPNM_SETVALUE, 5);
    char first[] = "North";
    const char* items[] = {first, "East", "south"};
    // Drops the notifications that the limits and the value sent, so that the single change
    // counted below comes from the array.
    parent.Clear();
    EXPECT_EQ(Send(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 3), 1);
    EXPECT_EQ(Text(spin), "south");  // index 5 moved to the last item
    EXPECT_EQ(Changes(spin), 1);
    first[0] = 'X';  // the spin button keeps its own copies
    // Three items wrap like the range 0..2: down from 0 gives 2, and 4 up from 2 is the same as 1
    // up, which gives 0. The count is the low word of lParam, so 0x10000 means no items. A refused
    // array leaves the one in use and its text untouched. North with its first letter intact also
    // proves the copy, since the caller's string has been altered by then.
    const Step steps[] = {
        {"index 3 of 3", SPNM_SETVALUE, 3, 0, 0, "south", 0},
        {"index 0", SPNM_SETVALUE, 0, 0, 1, "North", 1},
        {"down wraps", SPNM_SPINDOWN, 1, 0, 1, "south", 1},
        {"up 4 of 3", SPNM_SPINUP, 4, 0, 1, "North", 1},
        {"a count of 0 in a nonzero lParam is refused", SPNM_SETARRAY,
         reinterpret_cast<WPARAM>(items), 0x10000, 0, "North", 0},
        {"no strings", SPNM_SETARRAY, 0, 3, 0, "North", 0},
        {"no count", SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 0, 0, "North", 0},
    };
    RunSteps(spin, parent, steps, sizeof steps / sizeof steps[0]);
    // While an array is in use there are no numeric limits to report, so the call returns 0 and
    // both variables keep their 77.
    LONG upper = 77, lower = 77;
    EXPECT_EQ(Send(spin, SPNM_GETLIMITS, reinterpret_cast<WPARAM>(&upper), reinterpret_cast<LPARAM>(&lower)), 0);
    EXPECT_EQ(upper, 77);
    EXPECT_EQ(lower, 77);
    // Typed in another case, an item is selected and shown in its own spelling.
    Type(spin, "SOUTH");
    LONG index = -1;
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&index), MAKELPARAM(0, SPNQ_ACCEPT)), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Text(spin), "south");
    // Numeric limits switch back to numbers.
    EXPECT_EQ(Send(spin, SPNM_SETLIMITS, 9, 0), 1);
    // The index 2 carries over as the number 2, which lies within 0..9 and is therefore shown
    // unchanged.
    EXPECT_EQ(Text(spin), "2");
    ASSERT_EQ(Send(spin, SPNM_GETLIMITS, reinterpret_cast<WPARAM>(&upper), reinterpret_cast<LPARAM>(&lower)), 1);
    EXPECT_EQ(upper, 9);
    EXPECT_EQ(lower, 0);
}

TEST_F(SpinButtonTest, NullAndOverlongStringsAreSafe) {
    HWND spin = Create(SPNS_READONLY);
    // 70000 characters are more than a 16-bit length can count, and far more than the 255 that end
    // up in the field.
    const std::string longItem(70000, 'w');
    const char* items[] = {"first", nullptr, longItem.c_str()};
    ASSERT_EQ(Send(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 3), 1);
    EXPECT_EQ(Send(spin, SPNM_SETVALUE, 1), 1);
    // A null pointer in the array counts as an empty string. It keeps its place, so the item after
    // it is still index 2.
    EXPECT_EQ(Text(spin), "");
    EXPECT_EQ(Send(spin, SPNM_SETVALUE, 2), 1);
    EXPECT_EQ(Text(spin), std::string(255, 'w'));  // shown cut to what the field reads back
    parent.Clear();
    EXPECT_EQ(Send(spin, SPNM_SETVALUE, 2), 1);
    EXPECT_EQ(Changes(spin), 0);  // the cut text counts as shown
    LONG index = -1;
    // Accepting reads the field, which holds only the first 255 characters of the item. That
    // beginning must still be matched to index 2.
    EXPECT_EQ(Send(spin, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&index), MAKELPARAM(0, SPNQ_ACCEPT)), 1);
    EXPECT_EQ(index, 2);
}

TEST_F(SpinButtonTest, GrowingTheTextLimitKeepsTheItemWhenNoneMatches) {
    HWND spin = Create(SPNS_READONLY);
    const char* items[] = {"Alpha", "Beta", "Gamma"};
    Send(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 3);
    Send(spin, SPNM_SETVALUE, 1);
    ASSERT_EQ(Send(spin, SPNM_SETTEXTLIMIT, 5), 1);
    Type(spin, "beta");
    // While the spin button reports its first text change, the parent puts a text in the field
    // that starts no item.
    bool once = true;
    parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m == WM_COMMAND && HIWORD(wp) == SPNN_CHANGE && once) {
            once = false;
            Type(spin, "zz");
        }
        return false;
    };
    // The typed beta selects index 1, and showing it as Beta is the change during which the parent
    // writes zz. No item begins with zz, so index 1 has to survive and its text has to come back.
    EXPECT_EQ(Send(spin, SPNM_SETTEXTLIMIT, 10), 1);
    // The handler refers to local variables of this test, while the parent lives on in the fixture
    // until the test has returned. It has to be removed before those variables are gone.
    parent.answer = nullptr;
    EXPECT_EQ(Text(spin), "Beta");
    Type(spin, "");
    EXPECT_EQ(Value(spin), 1);
}

// Follows one focus visit from start to end: focus arrives, a key changes the text, focus leaves.
// The second spin button shows that losing focus is reported before the next one reports gaining
// it.
TEST_F(SpinButtonTest, EntryFieldEventsBecomeNotifications) {
    HWND spin = Create(SPNS_NUMERIC, 21);
    HWND other = Create(0, 22, 120, 24, 10, 60);
    Send(spin, SPNM_SETLIMITS, 999, 0);
    // Setting the limits has already shown 0 and reported it, which would otherwise head the
    // expected list.
    parent.Clear();
    SetFocus(spin);  // handed on to the entry field
    EXPECT_EQ(GetFocus(), Entry(spin));
    SendMessageA(Entry(spin), WM_CHAR, '4', 1);
    SetFocus(Entry(other));
    const std::vector<Notice> expected = {
        {SPNN_SETFOCUS, 21, spin},
        {SPNN_CHANGE, 21, spin},
        {SPNN_KILLFOCUS, 21, spin},
        {SPNN_SETFOCUS, 22, other},
    };
    EXPECT_EQ(Notices(), expected);
    EXPECT_EQ(Text(spin), "40");  // typed at the caret, which the field put in front
}

// A client subclass of the master that records the WM_COMMANDs it receives.
std::vector<RecordedMessage>* g_masterLog;
// The procedure that was in place before the subclass. Its value comes from SetWindowLongPtrA and
// may be a handle and not a plain address, so it is called through CallWindowProcA.
WNDPROC g_masterProc;
// Logs first and then passes the message on unchanged, so the master still acts on the report. A
// null log pointer turns the recording off.
LRESULT CALLBACK RecordingMasterProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && g_masterLog) g_masterLog->push_back({m, wp, lp});
    return CallWindowProcA(g_masterProc, w, m, wp, lp);
}

// Reads the master's instance straight from its window long. There is no null check, so the handle
// must be a live spin button that has its instance.
HWND FocusedOf(HWND master) {
    return reinterpret_cast<SpinButtonInstance*>(GetWindowLongPtrA(master, kSpinInstanceOffset))->focused;
}

// Real focus changes run through a master, two servants and an unlinked spin button, and the
// master's record of the focused one is compared after each. The second half sends reports by hand
// to see which senders the master believes.
TEST_F(SpinButtonTest, ServantsReportTheirFocusToTheMaster) {
    HWND master = Create(SPNS_ARROWS, 10, 80, 24, 10, 10);
    HWND day = Create(0, 11, 60, 24, 100, 10);
    HWND month = Create(0, 12, 60, 24, 170, 10);
    HWND alone = Create(0, 13, 60, 24, 240, 10);
    for (HWND s : {master, day, month, alone}) Send(s, SPNM_SETLIMITS, 31, 1);
    // The message goes to the servant and names the master, not the other way round.
    EXPECT_EQ(Send(day, SPNM_SETMASTER, reinterpret_cast<WPARAM>(master)), 1);
    EXPECT_EQ(Send(month, SPNM_SETMASTER, reinterpret_cast<WPARAM>(master)), 1);
    std::vector<RecordedMessage> masterLog;
    g_masterLog = &masterLog;
    g_masterProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(master, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingMasterProc)));
    parent.Clear();

    SetFocus(Entry(day));
    EXPECT_EQ(FocusedOf(master), day);
    SetFocus(Entry(month));
    EXPECT_EQ(FocusedOf(master), month);
    // The master's own field counts too: the master then records itself as the focused one.
    SetFocus(Entry(master));
    EXPECT_EQ(FocusedOf(master), master);
    SetFocus(Entry(alone));
    // The unlinked spin button tells the master nothing, so the record is empty after the master's
    // own field has lost the focus.
    EXPECT_EQ(FocusedOf(master), nullptr);

    const std::vector<Notice> toParent = {
        {SPNN_SETFOCUS, 11, day},    {SPNN_KILLFOCUS, 11, day},      {SPNN_SETFOCUS, 12, month},
        {SPNN_KILLFOCUS, 12, month}, {SPNN_SETFOCUS, 10, master},    {SPNN_KILLFOCUS, 10, master},
        {SPNN_SETFOCUS, 13, alone},
    };
    EXPECT_EQ(Notices(), toParent);
    std::vector<Notice> toMaster;
    // The master is also the parent of its own entry field and can receive that field's commands
    // here. Only the two focus codes are compared.
    for (const Notice& n : NoticesIn(masterLog))
        if (n.code == SPNN_SETFOCUS || n.code == SPNN_KILLFOCUS) toMaster.push_back(n);
    // All but the last entry, since that one comes from the spin button without a master. The
    // parent and the master thus see the same reports in the same order.
    const std::vector<Notice> expectedToMaster(toParent.begin(), toParent.end() - 1);
    EXPECT_EQ(toMaster, expectedToMaster);

    // Reports naming a window that is not a spin button linked to this master are ignored.
    SendMessageA(master, WM_COMMAND, MAKEWPARAM(11, SPNN_SETFOCUS), reinterpret_cast<LPARAM>(day));
    ASSERT_EQ(FocusedOf(master), day);
    // Each fails for another reason: a spin button without a link, a window of another kind, a
    // linked servant's child and a made-up handle value. Both codes are tried, because a
    // stranger's focus loss must not clear the record either.
    const HWND strangers[] = {alone, parent.hwnd(), Entry(day), reinterpret_cast<HWND>(0x1234)};
    for (HWND stranger : strangers) {
        SendMessageA(master, WM_COMMAND, MAKEWPARAM(13, SPNN_SETFOCUS), reinterpret_cast<LPARAM>(stranger));
        EXPECT_EQ(FocusedOf(master), day) << stranger;
        SendMessageA(master, WM_COMMAND, MAKEWPARAM(13, SPNN_KILLFOCUS), reinterpret_cast<LPARAM>(stranger));
        EXPECT_EQ(FocusedOf(master), day) << stranger;
    }
    // A null master stops the servant's spinning but keeps the link.
    EXPECT_EQ(Send(day, SPNM_SETMASTER, 0), 1);
    SendMessageA(master, WM_COMMAND, MAKEWPARAM(11, SPNN_KILLFOCUS), reinterpret_cast<LPARAM>(day));
    EXPECT_EQ(FocusedOf(master), nullptr);
    // The subclass is taken off and the log pointer cleared before the test ends, since the
    // pointer refers to a local vector that the master window could outlive.
    SetWindowLongPtrA(master, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_masterProc));
    g_masterLog = nullptr;
}

TEST_F(SpinButtonTest, ColorsReachTheEntryField) {
    HWND spin = Create(0, 7, 160, 30);
    Send(spin, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    Send(spin, SPNM_SETLIMITS, 9999, 0);
    Send(spin, SPNM_SETVALUE, 8888);
    EXPECT_EQ(static_cast<COLORREF>(Send(spin, SPNM_GETCOLOR, SPNC_FOREGROUND)), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(static_cast<COLORREF>(Send(spin, SPNM_GETCOLOR, SPNC_BACKGROUND)), GetSysColor(COLOR_WINDOW));
    // A selector that is neither foreground nor background gets 0 from all three colour messages.
    EXPECT_EQ(Send(spin, SPNM_GETCOLOR, 3), 0);
    EXPECT_EQ(Send(spin, SPNM_SETCOLOR, 3, RGB(1, 2, 3)), 0);
    EXPECT_EQ(Send(spin, SPNM_RESETCOLOR, 0), 0);

    const COLORREF paper = RGB(200, 0, 0), ink = RGB(0, 0, 255);
    EXPECT_EQ(Send(spin, SPNM_SETCOLOR, SPNC_BACKGROUND, paper), 1);
    EXPECT_EQ(Send(spin, SPNM_SETCOLOR, 0x10000 | SPNC_FOREGROUND, ink), 1);  // low word selects
    EXPECT_EQ(static_cast<COLORREF>(Send(spin, SPNM_GETCOLOR, SPNC_BACKGROUND)), paper);
    EXPECT_EQ(static_cast<COLORREF>(Send(spin, SPNM_GETCOLOR, SPNC_FOREGROUND)), ink);
    // Paints what is pending at once. Without this the capture below could still show the field as
    // it was before the colours were set.
    UpdateWindow(spin);
    UpdateWindow(Entry(spin));
    // Counts exact matches only. Blended pixels at the edges of smoothed digits don't count, which
    // is why the check on the ink asks for more than 10 and not for a fixed number.
    auto count = [](const tarntest::Pixels& p, COLORREF c) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.At(x, y) == c;
        return n;
    };
    tarntest::Pixels pixels = tarntest::CapturePixels(Entry(spin));
    // The sample point lies 10 pixels from the right edge, and a field wider than 100 keeps it
    // clear of the four digits on the left.
    ASSERT_GT(pixels.width, 100);
    EXPECT_EQ(pixels.At(pixels.width - 10, pixels.height / 2), paper);  // right of the text
    EXPECT_GT(count(pixels, ink), 10);                                   // the digits
    EXPECT_EQ(Send(spin, SPNM_RESETCOLOR, SPNC_BACKGROUND), 1);
    EXPECT_EQ(Send(spin, SPNM_RESETCOLOR, SPNC_FOREGROUND), 1);
    UpdateWindow(Entry(spin));
    pixels = tarntest::CapturePixels(Entry(spin));
    EXPECT_EQ(pixels.At(pixels.width - 10, pixels.height / 2), GetSysColor(COLOR_WINDOW));
    // No pixel of either colour may remain, so a reset has to repaint the whole field and not just
    // the part behind the text.
    EXPECT_EQ(count(pixels, ink), 0);
    EXPECT_EQ(count(pixels, paper), 0);
}

// The field's colour request is sent by hand, so that the returned brush can be inspected. The
// spin button owns that brush: the next request deletes it and makes another, and destruction
// deletes the last one. A caller must not delete it or keep it beyond the next request.
TEST_F(SpinButtonTest, EachEntryBrushReplacesTheLastOne) {
    HWND spin = Create(0);
    const COLORREF paper = RGB(10, 200, 30), ink = RGB(90, 0, 90);
    Send(spin, SPNM_SETCOLOR, SPNC_BACKGROUND, paper);
    Send(spin, SPNM_SETCOLOR, SPNC_FOREGROUND, ink);
    HDC dc = GetDC(Entry(spin));
    auto first = reinterpret_cast<HBRUSH>(
        Send(spin, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Entry(spin))));
    ASSERT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb{};
    GetObjectA(first, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, paper);
    EXPECT_EQ(GetBkColor(dc), paper);
    EXPECT_EQ(GetTextColor(dc), ink);
    auto second = reinterpret_cast<HBRUSH>(
        Send(spin, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Entry(spin))));
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
    // Handle values can be used again after deletion, so the check on the old brush means
    // something only if the two handles differ.
    EXPECT_NE(second, first);
    EXPECT_EQ(GetObjectType(first), 0u);  // the old brush is gone
    // The device context belongs to the entry field and is given back while that window still
    // exists.
    ReleaseDC(Entry(spin), dc);
    DestroyWindow(spin);
    EXPECT_EQ(GetObjectType(second), 0u);
}

TEST_F(SpinButtonTest, LayoutAndEntryFieldStyle) {
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    HWND spin = Create(SPNS_ARROWS | SPNS_RIGHT | SPNS_FASTSPIN, 7, 120, 24);
    HWND plain = Create(SPNS_NOBORDER | SPNS_CENTER, 8, 120, 24, 10, 60);
    UpdateWindow(spin);
    UpdateWindow(plain);
    RECT r;
    GetWindowRect(Entry(spin), &r);
    // A RECT is passed as two points, which turns both corners from screen coordinates into those
    // of the spin button.
    MapWindowPoints(nullptr, spin, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    // The arrows take the width of a scroll bar, and one pixel is left free on each side of the
    // field. With a scroll bar 17 pixels wide, this gives 120 - 17 - 2 = 101.
    EXPECT_EQ(r.right - r.left, 120 - scroll - 2);
    EXPECT_EQ(r.bottom - r.top, 22);
    HWND arrows = FindWindowExA(spin, nullptr, TARN_SPIN_BUTTON_ARROWS_CLASS, nullptr);
    ASSERT_NE(arrows, nullptr);
    GetWindowRect(arrows, &r);
    MapWindowPoints(nullptr, spin, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 120 - scroll);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, scroll);
    EXPECT_EQ(r.bottom - r.top, 24);
    EXPECT_EQ(FindWindowExA(plain, nullptr, TARN_SPIN_BUTTON_ARROWS_CLASS, nullptr), nullptr);
    GetWindowRect(Entry(plain), &r);
    // Without arrows only the two edge pixels are taken off, and they are kept even in the
    // borderless style.
    EXPECT_EQ(r.right - r.left, 118);

    // Reads the style anew on each call, because the field's style changes in the middle of this
    // test.
    const auto entryStyle = [](HWND s) { return static_cast<DWORD>(GetWindowLongA(GetDlgItem(s, 1), GWL_STYLE)); };
    EXPECT_EQ(entryStyle(spin) & (ES_RIGHT | ES_CENTER | ES_NOHIDESEL | ES_MULTILINE | ES_AUTOHSCROLL),
              static_cast<DWORD>(ES_RIGHT | ES_NOHIDESEL | ES_MULTILINE | ES_AUTOHSCROLL));
    EXPECT_EQ(entryStyle(plain) & (ES_RIGHT | ES_CENTER | WS_BORDER), static_cast<DWORD>(ES_CENTER));
    // A style changed later reaches the field at the next paint.
    SetWindowLongA(plain, GWL_STYLE, GetWindowLongA(plain, GWL_STYLE) & ~SPNS_LEFT);
    // Changing the window long paints nothing by itself, so a paint is forced here for the field
    // to pick up the new alignment.
    InvalidateRect(plain, nullptr, FALSE);
    UpdateWindow(plain);
    EXPECT_EQ(entryStyle(plain) & (ES_RIGHT | ES_CENTER), static_cast<DWORD>(ES_RIGHT));
    // Resizing moves the field; enabling follows the spin button.
    MoveWindow(spin, 10, 10, 200, 40, TRUE);
    GetWindowRect(Entry(spin), &r);
    EXPECT_EQ(r.right - r.left, 200 - scroll - 2);
    EXPECT_EQ(r.bottom - r.top, 38);
    EnableWindow(spin, FALSE);
    EXPECT_FALSE(IsWindowEnabled(Entry(spin)));
    EXPECT_FALSE(IsWindowEnabled(arrows));
    EnableWindow(spin, TRUE);
    EXPECT_TRUE(IsWindowEnabled(Entry(spin)));
    EXPECT_TRUE(IsWindowEnabled(arrows));
    // Clicks on the spin button are answered with the marker its parts wait for.
    EXPECT_EQ(Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)), SpinClickMarker);
    EXPECT_EQ(Send(spin, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3)), SpinClickMarker);
}

// Records what the spin button's window long holds once its own WM_DESTROY has run.
LONG_PTR g_longAtNcDestroy;
WNDPROC g_spinProc;
// WM_NCDESTROY arrives after WM_DESTROY has been handled, so a zero here means the spin button had
// already detached its instance. The value is read before the message is passed on.
LRESULT CALLBACK WatchDestroyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCDESTROY) g_longAtNcDestroy = GetWindowLongPtrA(w, kSpinInstanceOffset);
    return CallWindowProcA(g_spinProc, w, m, wp, lp);
}

// Compares GDI object counts over 20 measured rounds, so even one object lost per round would add
// up to a difference of 20. Odd rounds use the fast spin style. Focus, a colour and a paint in
// each round bring the caret, the brush and the arrow pictures into play before the window goes.
TEST_F(SpinButtonTest, DestructionGivesBackEveryObject) {
    const char* items[] = {"one", "two", "three"};
    int before = 0;
    for (int round = 0; round < 21; ++round) {
        // The first round lets the system create what it keeps for every edit field and caret.
        if (round == 1) before = CountGdiObjects();
        HWND spin = Create(SPNS_ARROWS | (round % 2 ? SPNS_FASTSPIN : 0), 30 + round);
        Send(spin, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
        Send(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 3);
        Send(spin, SPNM_SETCOLOR, SPNC_BACKGROUND, RGB(round, 100, 200));
        SetFocus(spin);
        UpdateWindow(spin);
        UpdateWindow(Entry(spin));
        tarntest::PumpMessages();
        HWND entry = Entry(spin);
        SpinButtonInstance* self =
            reinterpret_cast<SpinButtonInstance*>(GetWindowLongPtrA(spin, kSpinInstanceOffset));
        ASSERT_NE(self, nullptr);
        // Copied while the window lives, because the instance cannot be read after destruction. An
        // object that was not created is null and is skipped below.
        const HGDIOBJ owned[] = {self->entryBrush, self->up, self->down, self->upDisabled, self->downDisabled};
        // The value -1 stays in place if the watching procedure misses the message, and the check
        // for 0 then fails.
        g_longAtNcDestroy = -1;
        g_spinProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(spin, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchDestroyProc)));
        DestroyWindow(spin);
        EXPECT_EQ(g_longAtNcDestroy, 0);
        EXPECT_FALSE(IsWindow(entry));
        for (HGDIOBJ object : owned) {
            if (!object) continue;
            EXPECT_EQ(GetObjectType(object), 0u);
        }
    }
    tarntest::PumpMessages();
    EXPECT_EQ(CountGdiObjects(), before);
}

// The spin button's instance as the library frees it: kept, filled with 0xFF and checked later, so
// a write into a freed instance shows. The instance is fixed local memory: its handle is its address.
struct FreedBlock {
    BYTE* block;
    // The size LocalSize reports, which may be more than was asked for. The whole of it is filled
    // and checked.
    SIZE_T size;
};
std::vector<FreedBlock> g_freed;

// Stands in for LocalFree inside the library. The memory stays allocated, so it can't be handed
// out again and overwritten by someone else, and a changed byte points to a late write. Null is
// what LocalFree returns on success. The test has to release the blocks itself.
HLOCAL WINAPI PoisoningLocalFree(HLOCAL memory) {
    const SIZE_T size = LocalSize(memory);
    std::memset(memory, 0xFF, size);
    g_freed.push_back({static_cast<BYTE*>(memory), size});
    return nullptr;
}

bool StillPoisoned(const FreedBlock& f) {
    for (SIZE_T i = 0; i < f.size; ++i)
        if (f.block[i] != 0xFF) return false;
    return true;
}

// In every case the parent destroys the spin button from inside the change notification, while the
// message that caused it is still being handled. The instance must be freed exactly once, and the
// code that runs on after the notification must not write to it.
TEST_F(SpinButtonTest, DestroyedFromItsOwnNotificationIsFreedOnceItsMessageReturns) {
    const char* items[] = {"one", "two", "three"};
    struct Case {
        const char* what;
        bool array;
        const char* typed;  // typed into the field before the message, or null
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } const cases[] = {
        {"new limits pull the value in", false, nullptr, SPNM_SETLIMITS, 20, 10},
        {"a new value", false, nullptr, SPNM_SETVALUE, 3, 0},
        {"a spin", false, nullptr, SPNM_SPINUP, 1, 0},
        {"a typed value rewritten", false, "007", SPNM_GETVALUE, 0, MAKELPARAM(0, SPNQ_ACCEPT)},
        {"a longer text limit over an array", true, "tw", SPNM_SETTEXTLIMIT, 10, 0},
    };
    g_freed.clear();
    tarntest::ScopedImportPatch localFree("kernel32.dll", "LocalFree",
                                          reinterpret_cast<void*>(PoisoningLocalFree));
    // Without the patch nothing would be recorded and the counts below would say nothing, so the
    // test stops here.
    ASSERT_TRUE(localFree.active());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND spin = Create(0, 45);
        if (c.array) {
            ASSERT_EQ(Send(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), 3), 1);
            ASSERT_EQ(Send(spin, SPNM_SETTEXTLIMIT, 5), 1);
        } else {
            ASSERT_EQ(Send(spin, SPNM_SETLIMITS, 100, 0), 1);
            ASSERT_EQ(Send(spin, SPNM_SETVALUE, 5), 1);
        }
        if (c.typed) Type(spin, c.typed);
        // Taken after the setup, so only what the message under test frees is counted.
        const size_t freedBefore = g_freed.size();
        int destroyingNotices = 0;
        parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT&) {
            // Once the window is gone, a further notification is ignored and does not destroy it a
            // second time.
            if (m == WM_COMMAND && HIWORD(wp) == SPNN_CHANGE && IsWindow(spin)) {
                ++destroyingNotices;
                DestroyWindow(spin);
            }
            return false;
        };
        Send(spin, c.message, c.wParam, c.lParam);
        // Removed in each round, because the handler refers to variables that end with the round.
        parent.answer = nullptr;
        EXPECT_EQ(destroyingNotices, 1);
        EXPECT_FALSE(IsWindow(spin));
        EXPECT_EQ(g_freed.size(), freedBefore + 1);  // freed, and only once
    }
    // Checked after all cases have run, which also catches a write that comes long after the
    // message has returned. This has to happen before the blocks are really freed.
    for (const FreedBlock& f : g_freed) EXPECT_TRUE(StillPoisoned(f)) << "written after it was freed";
    // The replacement only collects blocks, so the real function is needed to give the memory
    // back.
    const auto realFree = reinterpret_cast<HLOCAL(WINAPI*)(HLOCAL)>(localFree.original());
    for (const FreedBlock& f : g_freed) realFree(f.block);
    g_freed.clear();
}

// Walks the direct children only. Class names are compared without regard to case, and a name cut
// to the 15 characters that fit can't be mistaken for the short one sought.
int CountEditChildren(HWND spin) {
    int n = 0;
    for (HWND child = GetWindow(spin, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {0};
        GetClassNameA(child, name, sizeof name);
        n += lstrcmpiA(name, "Edit") == 0;
    }
    return n;
}

// A WM_CREATE sent by hand, without a creation structure or to a spin button that already has its
// instance, is ignored: nothing is read through the null pointer, nothing is made twice.
TEST_F(SpinButtonTest, ExtraCreationMessagesAreIgnored) {
    HWND spin = Create(SPNS_ARROWS);
    ASSERT_EQ(Send(spin, SPNM_SETLIMITS, 50, 0), 1);
    ASSERT_EQ(Send(spin, SPNM_SETVALUE, 42), 1);
    const HWND entry = Entry(spin);
    EXPECT_EQ(Send(spin, WM_CREATE, 0, 0), 0);
    // Filled in with plausible values, so that the instance already present is the reason the
    // message is ignored and not a missing field.
    CREATESTRUCTA again{};
    again.hInstance = GetModuleHandleA(nullptr);
    again.hwndParent = parent.hwnd();
    again.style = WS_CHILD | WS_VISIBLE | SPNS_ARROWS;
    again.cx = 120;
    again.cy = 24;
    EXPECT_EQ(Send(spin, WM_CREATE, 0, reinterpret_cast<LPARAM>(&again)), 0);
    // A second field would share the id 1 with the first and be easy to miss through GetDlgItem
    // alone, so the children are counted as well.
    EXPECT_EQ(CountEditChildren(spin), 1);
    EXPECT_EQ(Entry(spin), entry);
    EXPECT_EQ(Value(spin), 42);
    EXPECT_EQ(Text(spin), "42");
    // The limits must have survived too: one step from 42 within 0..50 gives 43.
    ASSERT_EQ(Send(spin, SPNM_SPINUP, 1), 1);
    EXPECT_EQ(Text(spin), "43");
    DestroyWindow(spin);
}

}  // namespace
