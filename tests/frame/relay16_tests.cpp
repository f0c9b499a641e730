// The relay on a real 16-bit host: this program runs with Wine's "win31" version, so GetVersion
// reports 3.10 with the top bit set. The library is loaded at run time for its exports; the
// wrappers are linked in directly.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "frame/notify.h"
#include "frame/relay.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using RelayFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using UnpackFunction = LRESULT(WINAPI*)(HWND, UINT*, WPARAM*, LPARAM*);

// One message as the receiver got it. The carrier pair is what arrived and the other three fields
// are the values after unpacking, so for a direct message the two pairs are equal.
struct Seen {
    UINT carrier;
    WPARAM carrierWParam;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> g_seen;

// Only a 32-bit process runs on the 16-bit host: built for 64-bit Windows, the same program with the
// same "win31" setting sees the wrappers send every message directly. The exports park in both.
constexpr bool kRelays = sizeof(void*) == 4;
// The message number a linked wrapper should deliver. A 32-bit build expects the carrier, a 64-bit
// build the original message, so the same expectations serve both.
UINT Arrival(UINT carrier, UINT message) { return kRelays ? carrier : message; }
UnpackFunction g_unpack;  // which table the receiver reads: the library's or the linked copy

// A receiver written as a control's window procedure is: unpack carriers first.
LRESULT CALLBACK Receiver(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Saved first because the unpack call overwrites m, wp and lp in place.
    const UINT carrier = m;
    const WPARAM carrierWParam = wp;
    if (m == TARN_RELAY_MESSAGE || m == TARN_RELAY_COMMAND) {
        g_unpack(w, &m, &wp, &lp);
    } else if (m < 0xF000 && m != WM_COMMAND) {
        return DefWindowProcA(w, m, wp, lp);
    }
    g_seen.push_back({carrier, carrierWParam, m, wp, lp});
    // A non-zero answer lets a test tell a delivered send from one that returned 0 because nothing
    // was sent.
    return 0x55;
}

class Relay16 : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = LoadLibraryA("TARNLIB.DLL");
        ASSERT_NE(library_, nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Receiver;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RelayReceiver";
        // The result is not checked because the class stays registered after the first test, so
        // later registrations in the same process fail while the class remains usable.
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, "RelayReceiver", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
        g_seen.clear();
        // The linked wrappers park messages in the linked table, so that copy is the default
        // reader. Tests that send through the DLL's exports must switch g_unpack to the DLL's own
        // function.
        g_unpack = DllS16to32Message;
    }
    void TearDown() override {
        DestroyWindow(window_);
        FreeLibrary(library_);
    }
    template <typename F>
    F Export(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(library_, name));
    }
    HMODULE library_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(Relay16, HostIsSixteenBit) {
    // The low byte 3 is the major version, the next byte 0x0A is minor 10, and the top bit is set.
    EXPECT_EQ(GetVersion(), 0x80000A03u);
    EXPECT_EQ(OnSixteenBitHost(), kRelays);
}

TEST_F(Relay16, WideControlMessageTravelsAsCarrierAndComesBackExactly) {
    EXPECT_EQ(SendControlMessage(window_, 0xF039, 0x00010000, 0x12345678), 0x55);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].carrier, Arrival(TARN_RELAY_MESSAGE, 0xF039));
    EXPECT_EQ(g_seen[0].carrierWParam, kRelays ? 0u : 0x00010000u);  // slot 0
    EXPECT_EQ(g_seen[0].message, 0xF039u);
    EXPECT_EQ(g_seen[0].wParam, 0x00010000u);
    EXPECT_EQ(g_seen[0].lParam, 0x12345678);
}

// A wParam of 5 fits in 16 bits and goes directly, while 0x00010000 does not and needs a carrier.
// For WM_COMMAND the high word decides: 0x6E is carried, 0x63 and 0xAA are not. Even 0x6E goes
// directly when lParam is a window handle.
TEST_F(Relay16, WhatGoesDirectly) {
    struct Row {
        UINT message;
        WPARAM wParam;
        bool windowLParam;
        UINT expectedArrival;
    } rows[] = {
        {0xF039, 5, false, 0xF039},
        {0xF039, 0x00010000, false, TARN_RELAY_MESSAGE},
        {WM_COMMAND, 0x006E0003, false, TARN_RELAY_COMMAND},
        {WM_COMMAND, 0x00630003, false, WM_COMMAND},
        {WM_COMMAND, 0x00AA0003, false, WM_COMMAND},
        {WM_COMMAND, 0x006E0003, true, WM_COMMAND},
    };
    for (const Row& r : rows) {
        g_seen.clear();
        const LPARAM lp = r.windowLParam ? reinterpret_cast<LPARAM>(window_) : 0x1000;
        SendControlMessage(window_, r.message, r.wParam, lp);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].carrier, Arrival(r.expectedArrival, r.message)) << std::hex << r.message << " " << r.wParam;
        EXPECT_EQ(g_seen[0].message, r.message);
        EXPECT_EQ(g_seen[0].wParam, r.wParam);
        EXPECT_EQ(g_seen[0].lParam, lp);
    }
}

// The control's parent is the receiver window. Code 0x6E in the high word and control id 0x1234 in
// the low word give 0x006E1234, and lParam is a data address rather than a window, so the command
// is carried.
TEST_F(Relay16, NotificationReachesParentAsCommandCarrier) {
    HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, window_,
                                   reinterpret_cast<HMENU>(0x1234), nullptr, nullptr);
    int block = 7;
    EXPECT_EQ(NotifyOwner(control, 0x6E, reinterpret_cast<LPARAM>(&block)), 0x55);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].carrier, Arrival(TARN_RELAY_COMMAND, WM_COMMAND));
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(g_seen[0].wParam, 0x006E1234u);
    EXPECT_EQ(g_seen[0].lParam, reinterpret_cast<LPARAM>(&block));
    DestroyWindow(control);
}

// Posted carriers hold their slots until the receiver unpacks them.
std::vector<WPARAM> QueuedCarrierSlots(HWND window) {
    std::vector<WPARAM> slots;
    MSG msg;
    // Messages are removed but not dispatched, so the receiver never unpacks them and their slots
    // stay occupied.
    while (PeekMessageA(&msg, window, TARN_RELAY_MESSAGE, TARN_RELAY_COMMAND, PM_REMOVE))
        slots.push_back(msg.wParam);
    return slots;
}

// Empties one slot as a receiver would. The assertion on 0 also proves that the slot held a
// message.
void Take(UnpackFunction unpack, WPARAM slot) {
    UINT m = TARN_RELAY_MESSAGE;
    WPARAM wp = slot;
    LPARAM lp = 0;
    ASSERT_EQ(unpack(nullptr, &m, &wp, &lp), 0);
}

TEST_F(Relay16, LowestFreeSlotAndFullTable) {
    auto post = Export<RelayFunction>("DllS32to16PostMessage");
    auto send = Export<RelayFunction>("DllS32to16SendMessage");
    auto unpack = Export<UnpackFunction>("DllS16to32Message");
    ASSERT_TRUE(post && send && unpack);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(post(window_, 0xF040, 0x10000 + i, i));
    EXPECT_EQ(QueuedCarrierSlots(window_), (std::vector<WPARAM>{0, 1, 2}));
    Take(unpack, 0);
    Take(unpack, 2);
    // With 0 and 2 freed and 1 still held, three posts must fill the gaps first and then extend
    // the table, giving 0, 2, 3.
    ASSERT_TRUE(post(window_, 0xF040, 0x10000, 0));
    ASSERT_TRUE(post(window_, 0xF040, 0x10000, 0));
    ASSERT_TRUE(post(window_, 0xF040, 0x10000, 0));
    EXPECT_EQ(QueuedCarrierSlots(window_), (std::vector<WPARAM>{0, 2, 3}));
    // Slots 0 to 3 are taken, so these 96 posts bring the table to its full 100.
    for (int i = 4; i < 100; ++i) ASSERT_TRUE(post(window_, 0xF040, 0x10000, i)) << i;
    // Empties the queue only. The slots remain in use, and any carrier found later must come from
    // the refused calls.
    QueuedCarrierSlots(window_);
    // Every slot is in use: nothing is posted or sent, and the table is not written past.
    EXPECT_FALSE(post(window_, 0xF041, 0x20000, 1));
    g_unpack = unpack;
    EXPECT_EQ(send(window_, 0xF041, 0x20000, 1), 0);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(QueuedCarrierSlots(window_).empty());
    for (int i = 0; i < 100; ++i) Take(unpack, static_cast<WPARAM>(i));
    EXPECT_EQ(send(window_, 0xF041, 0x20000, 1), 0x55);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].carrierWParam, 0u);
    EXPECT_EQ(g_seen[0].message, 0xF041u);
}

// The table holds slots 0 to 99, so 100 is the first index past it. Index 7 is in range but must
// be empty, which relies on earlier tests having unpacked all they parked. Failure returns 1 and
// clears the message to WM_NULL with zero parameters.
TEST_F(Relay16, BadSlotIndexGivesNullMessage) {
    auto unpack = Export<UnpackFunction>("DllS16to32Message");
    for (WPARAM index : {WPARAM(100), WPARAM(0xFFFF), WPARAM(7), WPARAM(0x10000 | 200)}) {
        UINT m = TARN_RELAY_MESSAGE;
        WPARAM wp = index;
        LPARAM lp = 0x4444;
        EXPECT_EQ(unpack(nullptr, &m, &wp, &lp), 1) << index;
        EXPECT_EQ(m, static_cast<UINT>(WM_NULL));
        EXPECT_EQ(wp, 0u);
        EXPECT_EQ(lp, 0);
    }
    EXPECT_EQ(unpack(nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(Relay16, ExportedRoundTripFreesTheSlot) {
    auto send = Export<RelayFunction>("DllS32to16SendMessage");
    g_unpack = Export<UnpackFunction>("DllS16to32Message");
    int block = 0;
    // The send is synchronous, so the receiver has unpacked the first message and released its
    // slot before the second call looks for one.
    EXPECT_EQ(send(window_, WM_COMMAND, 0x00710009, reinterpret_cast<LPARAM>(&block)), 0x55);
    EXPECT_EQ(send(window_, 0xF052, 0xABCD0000, -1), 0x55);
    ASSERT_EQ(g_seen.size(), 2u);
    // Compared without Arrival because the exports use carriers in both builds.
    EXPECT_EQ(g_seen[0].carrier, static_cast<UINT>(TARN_RELAY_COMMAND));
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(g_seen[0].wParam, 0x00710009u);
    EXPECT_EQ(g_seen[0].lParam, reinterpret_cast<LPARAM>(&block));
    EXPECT_EQ(g_seen[1].carrierWParam, 0u);  // the first slot was freed by the receiver
    EXPECT_EQ(g_seen[1].message, 0xF052u);
    // A wParam using the top bits and an lParam of -1 show that neither value is cut to 16 bits on
    // the way.
    EXPECT_EQ(g_seen[1].wParam, 0xABCD0000u);
    EXPECT_EQ(g_seen[1].lParam, -1);
}

}  // namespace
