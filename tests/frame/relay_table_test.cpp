// The relay table and the relay rule, natively.
#include <gtest/gtest.h>

#include "frame/font_scale.h"
#include "frame/relay_table.h"

using namespace tarn;

TEST(RelayTable, ParksInLowestFreeSlotAndGivesBackExactly) {
    RelayTable table{};
    EXPECT_EQ(ParkMessage(table, 0xF039, 0x00010000, 0x1234), 0);
    EXPECT_EQ(ParkMessage(table, 0x0111, 0x006E0005, 0xABCD), 1);
    EXPECT_EQ(ParkMessage(table, 0xF040, 0x00020000, 7), 2);
    ParkedMessage out{};
    ASSERT_TRUE(TakeParkedMessage(table, 0, out));
    EXPECT_EQ(out.message, 0xF039u);
    EXPECT_EQ(out.wParam, 0x00010000u);
    EXPECT_EQ(out.lParam, 0x1234);
    ASSERT_TRUE(TakeParkedMessage(table, 2, out));
    // Slots 0 and 2 are free, 1 is in use: 0 first, then 2.
    EXPECT_EQ(ParkMessage(table, 1, 1, 1), 0);
    EXPECT_EQ(ParkMessage(table, 1, 1, 1), 2);
    EXPECT_EQ(ParkMessage(table, 1, 1, 1), 3);
}

// Parameters come back at the caller's full width: a pointer above 4 GB, a negative lParam.
TEST(RelayTable, KeepsFullWidthParameters) {
    RelayTable table{};
    const uintptr_t wide = sizeof(uintptr_t) == 8 ? static_cast<uintptr_t>(0x123456789ABCull) : 0x89ABCDEFu;
    ASSERT_EQ(ParkMessage(table, 0xF052, wide, -1), 0);
    ParkedMessage out{};
    ASSERT_TRUE(TakeParkedMessage(table, 0, out));
    EXPECT_EQ(out.wParam, wide);
    EXPECT_EQ(out.lParam, -1);
}

TEST(RelayTable, TakingFreesTheSlotOnce) {
    RelayTable table{};
    ASSERT_EQ(ParkMessage(table, 0xF030, 0x10000, 9), 0);
    ParkedMessage out{};
    EXPECT_TRUE(TakeParkedMessage(table, 0, out));
    EXPECT_EQ(table.slots[0].wParam, 0u);
    EXPECT_EQ(table.slots[0].lParam, 0);
    EXPECT_EQ(table.slots[0].message, 0u);
    out = ParkedMessage{5, 6, 7};
    EXPECT_FALSE(TakeParkedMessage(table, 0, out));  // no stale message the second time
    EXPECT_EQ(out.message, 7u);
}

TEST(RelayTable, FullTableRefusesWithoutWritingPastIt) {
    struct Guarded {
        RelayTable table;
        ParkedMessage guard;
    } g{};
    g.guard = {0xDEAD, 0xBEEF, 0xF00D};
    for (int i = 0; i < kRelaySlotCount; ++i) ASSERT_EQ(ParkMessage(g.table, 1, 1, 0), i);
    EXPECT_EQ(ParkMessage(g.table, 1, 1, 0), -1);
    EXPECT_EQ(g.guard.wParam, 0xDEADu);
    EXPECT_EQ(g.guard.message, 0xF00Du);
}

TEST(RelayTable, BadIndexesAndZeroWParamAreRefused) {
    RelayTable table{};
    ParkedMessage out{};
    for (uint32_t index : {100u, 101u, 0xFFFFu, 0xFFFFFFFFu}) EXPECT_FALSE(TakeParkedMessage(table, index, out));
    EXPECT_FALSE(TakeParkedMessage(table, 5, out));  // free slot
    EXPECT_EQ(ParkMessage(table, 0xF030, 0, 1), -1);
}

TEST(RelayRule, WhichMessagesAreRelayed) {
    struct Row {
        uint32_t message, wParam;
        bool lParamIsWindow, relayed;
    } rows[] = {
        {0xF039, 0x00010000, false, true},   // control message with a wide wParam
        {0xF039, 5, false, false},           // narrow wParam goes directly
        {0xF000, 0x00010000, false, true},   // block start
        {0xF0BF, 0xFFFF0000, false, true},   // block end
        {0xEFFF, 0x00010000, false, false},  // below the block
        {0xF0C0, 0x00010000, false, false},  // above the block
        {0x0111, 0x006E0003, false, true},   // notification with a pointer
        {0x0111, 0x00640003, false, true},   // lowest pointer code
        {0x0111, 0x00A90003, false, true},   // highest pointer code
        {0x0111, 0x00630003, false, false},  // below the range
        {0x0111, 0x00AA0003, false, false},  // above the range
        {0x0111, 0x006E0003, true, false},   // lParam is a window: an ordinary command
        {0x0100, 0x00010000, false, false},  // any other message
    };
    for (const Row& r : rows)
        EXPECT_EQ(MustRelay(r.message, r.wParam, r.lParamIsWindow), r.relayed)
            << std::hex << r.message << " " << r.wParam << " window " << r.lParamIsWindow;
}

TEST(RelayRule, SixteenBitHostTest) {
    EXPECT_TRUE(IsSixteenBitHost(0x80000A03));   // 3.10 on the 16-bit host
    EXPECT_FALSE(IsSixteenBitHost(0x80000004));  // 4.0, not NT
    EXPECT_FALSE(IsSixteenBitHost(0x0A280105));  // NT family
    EXPECT_FALSE(IsSixteenBitHost(0x00000003));
}

TEST(FontScale, FromSystemFontWidth) {
    struct Row {
        int width;
        unsigned short scale;
    } rows[] = {{0, 1}, {8, 1}, {16, 1}, {3, 1}, {2, 2}, {1, 4}, {-8, 1}};
    for (const Row& r : rows) EXPECT_EQ(FontScaleFromWidth(r.width), r.scale) << "width " << r.width;
}
