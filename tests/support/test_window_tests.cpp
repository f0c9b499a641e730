// The recording parent's notification checks: what it records during a send, and that a sequence
// that differs in code, order, detail or length fails at the caller's line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/test_window.h"

namespace {

using tarntest::ExpectNotices;
using tarntest::TestParent;

void Notify(HWND parent, UINT code, UINT id, LPARAM lParam) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), lParam);
}

TEST(ExpectNotices, AcceptsTheSequenceSeenAndRejectsAnyOther) {
    TestParent parent;
    Notify(parent.hwnd(), 0x6A, 7, 11);
    Notify(parent.hwnd(), 0x6B, 7, 12);
    ExpectNotices(parent, {{0x6A, 7, 11}, {0x6B, 7, 12}});
    EXPECT_NONFATAL_FAILURE(ExpectNotices(parent, {{0x6B, 7, 12}, {0x6A, 7, 11}}), "notifications differ");
    EXPECT_NONFATAL_FAILURE(ExpectNotices(parent, {{0x6A, 7, 11}, {0x6B, 7, 13}}), "detail 0xd");
    EXPECT_NONFATAL_FAILURE(ExpectNotices(parent, {{0x6A, 7, 11}}), "actual (2)");
    EXPECT_NONFATAL_FAILURE(ExpectNotices(parent, {{0x6A, 7, 11}, {0x6B, 8, 12}}), "notifications differ");
    parent.Clear();
    ExpectNotices(parent, {});
}

TEST(ExpectNotices, DetailIsReadDuringTheSend) {
    TestParent parent;
    parent.detailOf = [](UINT, LPARAM lp) { return static_cast<LPARAM>(*reinterpret_cast<const LONG*>(lp)); };
    LONG block = 42;
    Notify(parent.hwnd(), 0x8C, 3, reinterpret_cast<LPARAM>(&block));
    block = 0;  // the block is gone after the send; what was read stays
    ExpectNotices(parent, {{0x8C, 3, 42}});
}

}  // namespace
