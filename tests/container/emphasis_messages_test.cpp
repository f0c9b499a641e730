// The emphasis messages under Wine, on real containers with a parent that records every
// CTN_EMPHASIS as it arrives: set and query of each bit under each selection type, records not
// shown, bad bits and pointers, the notification block, and a parent that changes or destroys the
// container while it is told. The selection rules of clicks, keys, ranges and select-all are
// tested on the core (selection_core_test.cpp); add mode through its keys is a known gap below.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

using Box = tarntest::ContainerBox;
using tarntest::Told;

constexpr DWORD SC = CTE_SELECTED | CTE_CURSORED;

// The record's selection, cursor, in-use, picked and filter bits as the container reports them.
DWORD EmphasisOf(const Box& box, char c) {
    return box.FlagsOf(box.R(c)) & (SC | CTE_INUSE | CTE_PICKED | CTE_FILTERED);
}

// ---- Set and query ----

struct SetCase {
    const char* what;
    DWORD style;
    DWORD viewFlags;
    char target;  // 'f' is filtered, '1' a child of 'a'
    bool on;
    DWORD bits;
    LRESULT result;
    const char* selected;
    const char* cursored;
    const char* sequence;
};

TEST(EmphasisMessages, SetUnderEachSelectionType) {
    const DWORD tree = CTV_TREE | CTV_NAME;
    const SetCase cases[] = {
        {"single: selection moves with the cursor", 0, 0, 'b', true, CTE_SELECTED, 1, "b", "b", "a:5 b:5"},
        {"single: cursoring selects", 0, 0, 'c', true, CTE_CURSORED, 1, "c", "c", "a:5 c:5"},
        {"single: cursored record keeps its cursor", 0, 0, 'a', false, CTE_CURSORED, 0, "a", "a", ""},
        {"single: cursored record keeps its selection", 0, 0, 'a', false, CTE_SELECTED, 0, "a", "a", ""},
        {"single: filtered record refused", 0, 0, 'f', true, CTE_SELECTED, 0, "a", "a", ""},
        {"single: child outside the tree refused", 0, 0, '1', true, CTE_SELECTED, 0, "a", "a", ""},
        {"extended: selection stays where it is", CTS_EXTENDEDSEL, 0, 'b', true, CTE_SELECTED, 1, "ab", "a", "b:1"},
        {"extended: cursor moves alone", CTS_EXTENDEDSEL, 0, 'c', true, CTE_CURSORED, 1, "a", "c", "a:4 c:4"},
        {"extended: clearing the cursored record's selection", CTS_EXTENDEDSEL, 0, 'a', false, CTE_SELECTED, 1, "", "a", "a:1"},
        {"extended: both cleared, cursor refused", CTS_EXTENDEDSEL, 0, 'a', false, SC, 0, "", "a", "a:1"},
        {"multiple: cursor not moved by selecting", CTS_MULTIPLESEL, 0, 'c', true, CTE_SELECTED, 1, "c", "a", "c:1"},
        {"multiple: filtered may be selected", CTS_MULTIPLESEL, 0, 'f', true, CTE_SELECTED, 1, "f", "a", "f:1"},
        {"multiple: filtered may not be cursored", CTS_MULTIPLESEL, 0, 'f', true, SC, 0, "f", "a", "f:1"},
        {"tree: selection is exclusive", CTS_MULTIPLESEL, tree, 'b', true, CTE_SELECTED, 1, "b", "b", "a:5 b:5"},
        {"tree: a collapsed child is not shown", CTS_MULTIPLESEL, tree, '1', true, CTE_SELECTED, 0, "a", "a", ""},
        {"in use", 0, 0, 'b', true, CTE_INUSE, 1, "a", "a", "b:8"},
        {"picked", 0, 0, 'b', true, CTE_PICKED, 1, "a", "a", "b:16384"},
        {"target alone is no settable bit", 0, 0, 'b', true, CTE_TARGET, 0, "a", "a", ""},
        {"no bits", 0, 0, 'b', true, 0, 0, "a", "a", ""},
        {"a filter bit given along is not told", CTS_MULTIPLESEL, 0, 'b', true, CTE_SELECTED | CTE_FILTERED, 1, "b", "a", ""},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        Box box(c.style, c.viewFlags);
        box.Add("abcf");
        box.Add("1", box.R('a'));
        box.Filter('f');
        box.told.clear();
        EXPECT_EQ(box.Set(c.target, c.on, c.bits), c.result);
        EXPECT_EQ(box.Sequence(), c.sequence);
        std::string selected, cursored;
        for (char n : std::string("abcf1")) {
            if (EmphasisOf(box, n) & CTE_SELECTED) selected += n;
            if (EmphasisOf(box, n) & CTE_CURSORED) cursored += n;
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(cursored, c.cursored);
        for (const Told& t : box.told) {
            EXPECT_EQ(t.window, box.window);
            EXPECT_EQ(t.reserved, 0);  // the word after `changed` is never stack contents
        }
    }
}

TEST(EmphasisMessages, InUseClearedOnTheCursoredRecordWhileItStaysCursored) {
    Box box;
    box.Add("ab");
    EXPECT_EQ(box.Set('a', true, CTE_INUSE), 1);
    box.told.clear();
    EXPECT_EQ(box.Set('a', false, CTE_CURSORED | CTE_INUSE), 0);
    EXPECT_EQ(EmphasisOf(box, 'a'), SC);
    EXPECT_EQ(box.Sequence(), "a:8");
    // The header the parent is handed is already up to date.
    ASSERT_EQ(box.told.size(), 1u);
    EXPECT_EQ(box.told[0].flags & (SC | CTE_INUSE), SC);
}

TEST(EmphasisMessages, RepeatedSetTellsNothing) {
    Box box(CTS_MULTIPLESEL);
    box.Add("ab");
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    box.told.clear();
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    EXPECT_EQ(box.Set('b', false, CTE_INUSE), 1);
    EXPECT_TRUE(box.told.empty());
}

TEST(EmphasisMessages, PointersThatAreNotTheContainersRecords) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style);
        Box box(style);
        Box other(style);
        box.Add("ab");
        ContainerRecord* foreign = other.Add("x")[0];
        ContainerRecord stackRecord{};
        ContainerRecord* notInserted = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, 0, 1));
        ContainerRecord* bad[] = {nullptr, &stackRecord, foreign, notInserted,
                                  reinterpret_cast<ContainerRecord*>(0x12345670)};
        for (ContainerRecord* r : bad) {
            EXPECT_EQ(box.Set(r, true, CTE_SELECTED), 0);
            EXPECT_EQ(box.QueryEmphasis(reinterpret_cast<WPARAM>(r), 0), -1);
        }
        EXPECT_TRUE(box.told.empty());
        EXPECT_EQ(EmphasisOf(other, 'x') & SC, SC);  // the other container's record is untouched
        EXPECT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&notInserted), 1), 1);
    }
}

TEST(EmphasisMessages, QueryWalksFromTheFirstOrAGivenRecord) {
    Box box(CTS_MULTIPLESEL);
    box.Add("abcde");
    box.Add("12", box.R('b'));
    for (char c : std::string("bd2")) box.Set(c, true, CTE_SELECTED);
    box.Set('c', true, CTE_INUSE | CTE_SELECTED);
    auto rec = [&](char c) { return reinterpret_cast<LRESULT>(box.R(c)); };
    auto at = [&](char c) { return static_cast<WPARAM>(rec(c)); };
    struct Case { WPARAM start; DWORD mask; LRESULT result; } cases[] = {
        {CTQ_FIRST, CTE_SELECTED, rec('b')},
        {at('b'), CTE_SELECTED, rec('c')},
        {at('c'), CTE_SELECTED, rec('d')},
        {at('d'), CTE_SELECTED, 0},
        {at('e'), CTE_SELECTED, 0},  // the last record: nothing after it
        {CTQ_FIRST, CTE_SELECTED | CTE_INUSE, rec('c')},
        {CTQ_FIRST, CTE_CURSORED, rec('a')},
        {CTQ_FIRST, 0, rec('a')},  // mask 0: the first record walked
        {at('a'), 0, rec('b')},
        {at('1'), CTE_SELECTED, rec('2')},  // among the children of b
        {CTQ_FIRST, CTE_PICKED, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(box.QueryEmphasis(c.start, c.mask), c.result) << c.start << " " << c.mask;
    // The record handed back carries its emphasis in its header.
    box.R('c')->flags = 0;
    EXPECT_EQ(box.QueryEmphasis(CTQ_FIRST, CTE_INUSE), rec('c'));
    EXPECT_EQ(box.R('c')->flags & (CTE_INUSE | CTE_SELECTED), static_cast<DWORD>(CTE_INUSE | CTE_SELECTED));

    Box none(CTS_MULTIPLESEL);  // records inserted here are cursored, not selected
    none.Add("ab");
    EXPECT_EQ(none.QueryEmphasis(CTQ_FIRST, CTE_SELECTED), 0);
    Box empty;
    EXPECT_EQ(empty.QueryEmphasis(CTQ_FIRST, CTE_SELECTED), 0);
}

TEST(EmphasisMessages, QueryInTheTreeWalksThePreOrder) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        Box box(style | CTS_MULTIPLESEL);
        box.Add("ab");
        box.Add("12", box.R('a'));
        box.Set('1', true, CTE_INUSE);
        box.Set('b', true, CTE_INUSE);
        // Outside the tree view a child start walks its siblings, and under the pointer check a
        // child is no valid start at all.
        const LRESULT fromChild = box.QueryEmphasis(reinterpret_cast<WPARAM>(box.R('1')), CTE_INUSE);
        EXPECT_EQ(fromChild, style ? -1 : 0);
        ContainerInfo info{};
        info.viewFlags = CTV_TREE | CTV_NAME;
        ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS), 1);
        EXPECT_EQ(box.With(CTE_INUSE), "1b");
        EXPECT_EQ(box.QueryEmphasis(reinterpret_cast<WPARAM>(box.R('1')), CTE_INUSE), reinterpret_cast<LRESULT>(box.R('b')));
    }
}

// ---- The parent acts while it is told ----

TEST(EmphasisMessages, ParentRemovingTheNextRecordWhileTold) {
    Box box;
    box.Add("abc");
    // Selecting b under single selection tells a first; the parent then removes and frees b.
    box.onTold = [&](const Told& t) {
        ContainerRecord* r = t.record;
        if (r != box.R('a') || box.told.size() != 1) return;
        ContainerRecord* b = box.R('b');
        EXPECT_EQ(box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(&b), 1 | CTR_FREE), 2);
    };
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    // a lost both bits, then regained them when the cursor moved off the removed b; b is not told.
    EXPECT_EQ(box.Sequence(), "a:5 a:5");
    EXPECT_EQ(box.With(CTE_SELECTED | CTE_CURSORED), "a");
    EXPECT_EQ(box.With(0), "ac");
}

TEST(EmphasisMessages, ParentSettingEmphasisWhileToldLeavesOneCursor) {
    Box box;
    box.Add("abc");
    box.onTold = [&](const Told& t) {
        ContainerRecord* r = t.record;
        if (r == box.R('a') && box.told.size() == 1) {
            EXPECT_EQ(box.Set('c', true, CTE_SELECTED), 1);
        }
    };
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    EXPECT_EQ(box.Sequence(), "a:5 b:5 c:5 b:5");
    // The outer change of b is told last, its header already showing the state after c took over.
    EXPECT_EQ(box.told.back().flags & SC, 0u);
    EXPECT_EQ(box.With(CTE_SELECTED), "c");
    EXPECT_EQ(box.With(CTE_CURSORED), "c");
}

TEST(EmphasisMessages, ParentDestroyingTheContainerWhileTold) {
    Box box;
    box.Add("abcd");
    // Under single selection a loses its emphasis first, then b gains it: the window goes at the
    // first notice and nothing more is told.
    box.onTold = [&](const Told&) {
        if (box.told.size() == 1) DestroyWindow(box.window);
    };
    box.Set('b', true, CTE_SELECTED);
    EXPECT_FALSE(IsWindow(box.window));
    EXPECT_EQ(box.Sequence(), "a:5");
}

// ---- Add mode ----

// Known gap: the container has no keyboard handler, so Shift+F8 under extended selection does not
// switch add mode on and no blink timer runs. This test fails once it does; then it is to check
// the blinking frame and the end of add mode at a click instead.
TEST(EmphasisAddMode, ShiftF8StartsTheBlinkTimerKnownGap) {
    Box box(CTS_EXTENDEDSEL, CTV_NAME);
    box.Add("ab");
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    BYTE shifted[256];
    std::copy(keys, keys + 256, shifted);
    shifted[VK_SHIFT] = 0x80;
    ASSERT_TRUE(SetKeyboardState(shifted));
    box.Send(WM_KEYDOWN, VK_F8, 1);
    SetKeyboardState(keys);
    const bool blinking = KillTimer(box.window, 0xFF10) != FALSE;
    EXPECT_FALSE(blinking) << "add mode through Shift+F8 works now: turn this test into a plain check";
}

}  // namespace
