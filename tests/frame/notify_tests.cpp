// Owner notification and the message wrappers on an ordinary (NT-family) host.
#include <gtest/gtest.h>
#include <windows.h>

#include "frame/notify.h"
#include "frame/relay.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

HWND ChildOf(HWND parent, int id) {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

TEST(NtHost, EveryMessageGoesDirectly) {
    EXPECT_FALSE(OnSixteenBitHost());
    TestParent parent;
    // What the system sends a new window, and the pointer's WM_SETCURSOR at any moment, do not
    // count: only the messages sent here.
    tarntest::PumpMessages();
    parent.Clear();
    parent.answer = [&parent](UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_SETCURSOR) parent.messages.pop_back();
        return false;
    };
    SendControlMessage(parent.hwnd(), 0xF039, 0x00010000, 77);
    SendControlMessage(parent.hwnd(), WM_COMMAND, 0x006E0001, 0x1000);
    ASSERT_EQ(parent.messages.size(), 2u) << std::hex << parent.messages.front().message;
    EXPECT_EQ(parent.messages[0].message, 0xF039u);
    EXPECT_EQ(parent.messages[0].wParam, 0x00010000u);
    EXPECT_EQ(parent.messages[1].message, static_cast<UINT>(WM_COMMAND));
    PostControlMessage(parent.hwnd(), 0xF040, 0x00020000, 5);
    tarntest::PumpMessages();
    ASSERT_EQ(parent.messages.size(), 3u);
    EXPECT_EQ(parent.messages[2].message, 0xF040u);
    EXPECT_EQ(parent.messages[2].wParam, 0x00020000u);
    // A carrier reaching a control on this host is an ordinary message.
    UINT m = TARN_RELAY_MESSAGE;
    WPARAM wp = 3;
    LPARAM lp = 4;
    EXPECT_TRUE(UnpackRelayedMessage(nullptr, m, wp, lp));
    EXPECT_EQ(m, static_cast<UINT>(TARN_RELAY_MESSAGE));
    EXPECT_EQ(wp, 3u);
}

TEST(NotifyOwner, CommandLayoutAndParentAnswer) {
    TestParent parent;
    parent.answer = [](UINT m, WPARAM, LPARAM, LRESULT& r) { r = 42; return m == WM_COMMAND; };
    HWND control = ChildOf(parent.hwnd(), 0x12345);  // only the low 16 bits identify it
    int block = 0;
    EXPECT_EQ(NotifyOwner(control, 0x6A, reinterpret_cast<LPARAM>(&block)), 42);
    const auto commands = parent.Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(HIWORD(commands[0].wParam), 0x6A);
    EXPECT_EQ(LOWORD(commands[0].wParam), 0x2345);
    EXPECT_EQ(commands[0].wParam >> 16, 0x6Au);
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(&block));
}

struct AnswerCase {
    TestParent::Kind kind;
    bool setsAnswer;
    LRESULT expected;
};

TEST(NotifyOwner, EditTextAnswerRule) {
    const AnswerCase cases[] = {
        {TestParent::Kind::Dialog, true, 0x77},    // a dialog answers through the stored answer
        {TestParent::Kind::Dialog, false, 0},      // ...or 0 when it set none
        {TestParent::Kind::Window, true, 0x33},    // an ordinary window's result stands
        {TestParent::Kind::Window, false, 0x33},
    };
    for (const AnswerCase& c : cases) {
        TestParent parent(c.kind);
        char className[32];
        GetClassNameA(parent.hwnd(), className, sizeof className);
        SCOPED_TRACE(className);
        LONG ownerAnswer = 0x5A5A;  // stale from an earlier notification
        parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT& r) {
            if (m != WM_COMMAND || HIWORD(wp) != 0x71) return false;
            if (c.setsAnswer) ownerAnswer = 0x77;  // what the container's 0xF052 handler stores
            r = 0x33;
            return true;
        };
        HWND control = ChildOf(parent.hwnd(), 9);
        EXPECT_EQ(NotifyOwnerForAnswer(control, 0x71, 0, &ownerAnswer), c.expected);
        EXPECT_EQ(parent.Commands().size(), 1u);
    }
}

}  // namespace
