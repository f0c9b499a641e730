// The container's record messages under Wine, through real messages as a client sends them:
// allocation, insertion with its first-cursor notification, sorted insertion, every query, removal
// with the cursor moving off and records shared between containers, freeing, expanding and
// collapsing with their notifications, pointers that are not the container's, and a parent that
// calls back while it is told.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

using Container = tarntest::ContainerBox;
using tarntest::Told;

// Takes a snapshot of a chain by following nextRecord to null. Tests keep the pointers this way
// because removal clears the links. A chain that loops would never end here.
std::vector<ContainerRecord*> Records(ContainerRecord* first) {
    std::vector<ContainerRecord*> out;
    for (ContainerRecord* r = first; r; r = r->nextRecord) out.push_back(r);
    return out;
}

// ---- Allocation ----

TEST(RecordMessages, AllocationLimitsAndHeaders) {
    Container full;
    Container shortRecords(CTS_SHORTRECORDS);
    EXPECT_EQ(full.Send(CTM_ALLOCRECORDS, 64001, 1), 0);
    EXPECT_EQ(full.Send(CTM_ALLOCRECORDS, 0, 0), 0);
    EXPECT_EQ(full.Send(CTM_ALLOCRECORDS, 0, 0x10000), 0);  // only the low word counts
    struct Case { Container* c; DWORD cb; } cases[] = {{&full, CT_RECORDSIZE}, {&shortRecords, CT_SHORTRECORDSIZE}};
    for (const Case& c : cases) {
        // The count is the low word of 0x20003, so 3 records come back; the 2 in the high word is
        // ignored.
        auto* first = reinterpret_cast<ContainerRecord*>(c.c->Send(CTM_ALLOCRECORDS, 100, 0x20003));
        std::vector<ContainerRecord*> records = Records(first);
        ASSERT_EQ(records.size(), 3u);
        for (ContainerRecord* r : records) {
            EXPECT_EQ(r->cb, c.cb);
            EXPECT_EQ(r->flags, 0u);
            // The 100 extra bytes requested begin directly after the record's own size, which
            // differs between the two styles. The first and last of them are checked for zero.
            const BYTE* extra = reinterpret_cast<BYTE*>(r) + c.cb;
            EXPECT_EQ(extra[0] | extra[99], 0);
        }
        EXPECT_EQ(c.c->Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(records.data()), 3), 1);
    }
}

// ---- Insertion ----

TEST(RecordMessages, InsertionOrdersCountsAndFirstCursor) {
    // What the first inserted record receives depends on the selection style: with multiple
    // selection it gets the cursor only, otherwise it is selected as well.
    struct Case { DWORD style; DWORD firstEmphasis; } cases[] = {
        {0, CTE_SELECTED | CTE_CURSORED},
        {CTS_EXTENDEDSEL, CTE_SELECTED | CTE_CURSORED},
        {CTS_MULTIPLESEL, CTE_CURSORED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Container box(c.style);
        std::vector<ContainerRecord*> r = Records(box.Alloc("123"));
        EXPECT_EQ(box.Insert(r[0], 3), 3);
        EXPECT_EQ(box.Names(), "123");
        // Three records go in but only one notification comes, for the first record, which takes
        // the cursor.
        ASSERT_EQ(box.told.size(), 1u);
        EXPECT_EQ(box.told[0].code, static_cast<UINT>(CTN_EMPHASIS));
        EXPECT_EQ(box.told[0].record, r[0]);
        EXPECT_EQ(box.told[0].window, box.window);
        EXPECT_EQ(box.told[0].changed, c.firstEmphasis);
        EXPECT_EQ(box.FlagsOf(r[0]), c.firstEmphasis | CTE_COLLAPSED);
        box.told.clear();
        // An order that is a record pointer means "after that record": 4 goes behind 2 and gives
        // 1243, then CTQ_FIRST puts 5 in front and gives 51243. Each call returns the new number
        // of top-level records.
        EXPECT_EQ(box.Insert(box.Alloc("4"), 1, reinterpret_cast<ULONG_PTR>(r[1])), 4);
        EXPECT_EQ(box.Insert(box.Alloc("5"), 1, CTQ_FIRST), 5);
        EXPECT_EQ(box.Names(), "51243");
        // Children go under a record and are not counted.
        ContainerRecord* kids = box.Alloc("ab");
        EXPECT_EQ(box.Insert(kids, 2, CTQ_END, r[0]), 5);
        EXPECT_EQ(box.Names(CTO_DISPLAY, r[0]), "ab");
        EXPECT_EQ(box.RecordCount(), 5u);
        // The cursor already has a place, so none of the later insertions tells the owner
        // anything.
        EXPECT_TRUE(box.told.empty());
    }
}

TEST(RecordMessages, ZOrderAndEveryQuery) {
    Container box;
    std::vector<ContainerRecord*> r = Records(box.Alloc("abc"));
    ASSERT_EQ(box.Insert(r[0], 3), 3);
    ContainerRecord* bottom = box.Alloc("z");
    // The display position and the z-order position are independent: this record is last on
    // display but first in z-order, hence "abcz" against "zabc".
    ASSERT_EQ(box.Insert(bottom, 1, CTQ_END, nullptr, CTZ_BOTTOM), 4);
    ContainerRecord* kids = box.Alloc("pq");
    ASSERT_EQ(box.Insert(kids, 2, CTQ_END, r[1]), 4);
    EXPECT_EQ(box.Names(CTO_DISPLAY), "abcz");
    EXPECT_EQ(box.Names(CTO_ZORDER), "zabc");
    auto rec = [](ContainerRecord* x) { return reinterpret_cast<LRESULT>(x); };
    // A result of 0 means a valid question with no such record, and -1 means the question itself
    // was refused. A null record stands for the top level, so its last child is the bottom record
    // z. First, last, next and previous need a valid order, while the parent and child commands
    // accept 0.
    struct Case { ContainerRecord* record; WORD command, order; LRESULT result; } cases[] = {
        {nullptr, CTQ_FIRST, CTO_DISPLAY, rec(r[0])},
        {nullptr, CTQ_LAST, CTO_ZORDER, rec(r[2])},
        {nullptr, CTQ_FIRST, CTO_ZORDER, rec(bottom)},
        {r[0], CTQ_PREV, CTO_ZORDER, rec(bottom)},
        {r[0], CTQ_PREV, CTO_DISPLAY, 0},
        {kids->nextRecord, CTQ_PARENT, 0, rec(r[1])},
        {r[1], CTQ_PARENT, 0, 0},
        {r[1], CTQ_LASTCHILD, 0, rec(kids->nextRecord)},
        {r[2], CTQ_FIRSTCHILD, 0, 0},
        {nullptr, CTQ_LASTCHILD, 0, rec(bottom)},
        {nullptr, CTQ_FIRSTCHILD, 0, rec(r[0])},
        {r[0], CTQ_NEXT, 2, -1},
        {nullptr, CTQ_LAST, 0, -1},
        {r[0], 0x8, CTO_DISPLAY, -1},
        {r[0], 0x200, CTO_DISPLAY, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " order " << c.order);
        EXPECT_EQ(box.Query(c.record, c.command, c.order), c.result);
    }
}

// Checks the user data with EXPECT because ASSERT macros can only be used in functions returning
// void.
LONG CALLBACK CompareNames(ContainerRecord* a, ContainerRecord* b, LPARAM userData) {
    EXPECT_EQ(userData, 0);
    return std::strcmp(a->name, b->name);
}

TEST(RecordMessages, SortedInsertionPutsEqualKeysFirst) {
    Container box;
    ContainerInfo info{};
    info.sortCompare = CompareNames;
    // The mask names only the compare function, and it is set while the container is still empty,
    // so every insertion below is sorted.
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE), 1);
    ContainerRecord* first = box.Alloc("bac");
    ASSERT_EQ(box.Insert(first, 3), 3);
    EXPECT_EQ(box.Names(), "abc");
    // Sorting affects the display order only; the z-order keeps the order of the chain as it was
    // inserted.
    EXPECT_EQ(box.Names(CTO_ZORDER), "bac");
    ContainerRecord* second = box.Alloc("b");
    // The compare function overrides CTQ_FIRST: the new record lands behind "a", not at the front.
    ASSERT_EQ(box.Insert(second, 1, CTQ_FIRST), 4);
    EXPECT_EQ(box.Names(), "abbc");
    // The names alone cannot tell the two "b" records apart. This query shows that the new one
    // stands directly before the old one, which heads the "bac" chain.
    EXPECT_EQ(box.Query(second, CTQ_NEXT), reinterpret_cast<LRESULT>(first));
}

// ---- Pointers that are not the container's ----

// Each message gets its failure result for each such pointer; nothing changes and nobody is told.
TEST(RecordMessages, ForeignPointersAreRefused) {
    // The refusals must be the same with and without CTS_CHECKPOINTERS.
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style);
        Container box(style);
        Container other;
        std::vector<ContainerRecord*> r = Records(box.Alloc("abc"));
        ASSERT_EQ(box.Insert(r[0], 3), 3);
        ContainerRecord* elsewhere = other.Alloc("x");
        ASSERT_EQ(other.Insert(elsewhere, 1), 1);
        // Allocated before `freed` goes, so that no later record can take its address.
        ContainerRecord* spare = box.Alloc("n");
        ContainerRecord* freed = box.Alloc("f");
        ASSERT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&freed), 1), 1);
        // The marker sits in memory in front of the record, so a write ahead of a record the
        // container never allocated would show up when it is compared at the end.
        struct { uintptr_t hidden; ContainerRecord record; } onStack{0x5A5A5A5A, {}};
        ContainerRecord& stackRecord = onStack.record;
        stackRecord.name = Container::Name('s');
        // Five kinds of pointer: a record on the stack, one already freed, one living in another
        // container, and two plain numbers that came from no allocation.
        ContainerRecord* bad[] = {&stackRecord, freed, elsewhere, reinterpret_cast<ContainerRecord*>(0x00001230),
                                  reinterpret_cast<ContainerRecord*>(0x7FFF1230)};
        box.told.clear();
        for (ContainerRecord* p : bad) {
            SCOPED_TRACE(testing::Message() << p);
            const WPARAM w = reinterpret_cast<WPARAM>(p);
            // Pairs a good record with the bad pointer. The array messages must refuse the whole
            // array, leaving r[0] as it was, and not stop halfway.
            ContainerRecord* array[] = {r[0], p};
            const WPARAM arrayParam = reinterpret_cast<WPARAM>(array);
            if (p != elsewhere) {  // a record of another container may be shared
                EXPECT_EQ(box.Insert(p, 1), 0);
            }
            // The pointer is tried as the parent with both fixed orders, then as the record to
            // insert after. The spare record is valid, so only the pointer can cause the refusal,
            // and spare stays free for the next round.
            EXPECT_EQ(box.Insert(spare, 1, CTQ_END, p), 0);
            EXPECT_EQ(box.Insert(spare, 1, CTQ_FIRST, p), 0);
            EXPECT_EQ(box.Insert(spare, 1, reinterpret_cast<ULONG_PTR>(p)), 0);
            // Removal and queries report failure as -1, because 0 is a proper answer for them: no
            // records left, or no such record. The other messages here use 0. Despite CTR_FREE,
            // r[0] is neither removed nor freed.
            EXPECT_EQ(box.Send(CTM_REMOVERECORDS, arrayParam, 2 | CTR_FREE), -1);
            EXPECT_EQ(box.Query(p, CTQ_NEXT), -1);
            EXPECT_EQ(box.Query(p, CTQ_PARENT), -1);
            EXPECT_EQ(box.Query(p, CTQ_FIRSTCHILD), -1);
            EXPECT_EQ(box.Send(CTM_QUERYRECORDINFO, arrayParam, 2), 0);
            EXPECT_EQ(box.Send(CTM_INVALIDATERECORD, arrayParam, 2), 0);
            EXPECT_EQ(box.Send(CTM_DRAWRECORD, w), 0);
            EXPECT_EQ(box.Send(CTM_COLLAPSETREE, w), 0);
            EXPECT_EQ(box.Send(CTM_EXPANDTREE, w), 0);
            // Here the bad pointer is passed alone. The record from the other container is refused
            // as well, since it is still inserted there.
            EXPECT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&array[1]), 1), 0);
            // Checked after every pointer, so a failure names the pointer that caused the change.
            EXPECT_EQ(box.Names(), "abc");
            EXPECT_EQ(box.RecordCount(), 3u);
            EXPECT_EQ(r[0]->nextRecord, r[1]);
        }
        // The stack record must not have been written to, neither in its flags nor in its link.
        EXPECT_EQ(stackRecord.flags, 0u);
        EXPECT_EQ(stackRecord.nextRecord, nullptr);
        EXPECT_EQ(onStack.hidden, 0x5A5A5A5Au);
        EXPECT_TRUE(box.told.empty());
        EXPECT_EQ(other.Names(), "x");
    }
}

TEST(RecordMessages, BadChainsAndBlocksChangeNothing) {
    Container box(CTS_CHECKPOINTERS);
    std::vector<ContainerRecord*> r = Records(box.Alloc("ab"));
    ASSERT_EQ(box.Insert(r[0], 2), 2);
    ContainerRecord* chain = box.Alloc("xy");
    // With a count of 3 the walk would come back to x, and the same record would go in twice.
    chain->nextRecord->nextRecord = chain;  // x y x ...
    EXPECT_EQ(box.Insert(chain, 3), 0);
    chain->nextRecord->nextRecord = nullptr;
    EXPECT_EQ(box.Insert(chain, 3), 0);     // shorter than the count
    chain->nextRecord->nextRecord = r[1];   // runs into the container
    EXPECT_EQ(box.Insert(chain, 3), 0);
    chain->nextRecord->nextRecord = nullptr;
    constexpr DWORD kSize = sizeof(RecordInsertInfo);
    RecordInsertInfo info{kSize, CTQ_END, nullptr, 0, 0, 1};
    // Each case spoils one field and keeps the other two valid: a size one byte short, an order of
    // 0, and a count of 0.
    struct Case { DWORD cb; ULONG_PTR order; WORD count; } cases[] = {{kSize - 1, CTQ_END, 1}, {kSize, 0, 1}, {kSize, CTQ_END, 0}};
    for (const Case& c : cases) {
        info.cb = c.cb;
        info.order = c.order;
        info.count = c.count;
        EXPECT_EQ(box.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&info)), 0);
    }
    EXPECT_EQ(box.Send(CTM_INSERTRECORDS, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(box.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), 0), 0);
    EXPECT_EQ(box.Names(), "ab");
    // Succeeds only if the refused attempts left no trace on x and y, such as being marked as
    // inserted already.
    EXPECT_EQ(box.Insert(chain, 2), 4);  // the same chain, mended, goes in
    EXPECT_EQ(box.Names(), "abxy");
    // A record listed twice makes the whole removal fail; the first mention is not carried out
    // either.
    ContainerRecord* twice[] = {r[0], r[0]};
    EXPECT_EQ(box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(twice), 2), -1);
    EXPECT_EQ(box.Names(), "abxy");
    EXPECT_EQ(box.Send(CTM_FREERECORDS, 0, 1), 0);
    ContainerRecord* withNull[] = {nullptr};
    EXPECT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(withNull), 1), 0);
}

// ---- Removal and freeing ----

TEST(RecordMessages, RemovalMovesTheCursorAndTellsTheOwner) {
    Container box;
    std::vector<ContainerRecord*> r = Records(box.Alloc("abc"));
    ASSERT_EQ(box.Insert(r[0], 3), 3);
    box.told.clear();
    // The result is the number of records left, here b and c.
    EXPECT_EQ(box.Remove({r[0]}), 2);  // the first record: the cursor goes to the next one
    // ToldCodes joins a letter for the notification with the record's name, so "Eb" is a single
    // emphasis change on b. Nothing is told about the record that leaves.
    EXPECT_EQ(box.ToldCodes(), "Eb");
    EXPECT_EQ(box.told[0].changed, CTE_SELECTED | CTE_CURSORED);
    EXPECT_EQ(box.FlagsOf(r[1]) & (CTE_SELECTED | CTE_CURSORED), CTE_SELECTED | CTE_CURSORED);
    // The link is cut on removal, so a removed record cannot lead a later chain back into the
    // container.
    EXPECT_EQ(r[0]->nextRecord, nullptr);
    box.told.clear();
    EXPECT_EQ(box.Remove({r[2]}), 1);  // another record: nothing moves
    EXPECT_TRUE(box.told.empty());
    // CTR_FREE also releases the record, so r[1] must not be touched after this.
    EXPECT_EQ(box.Remove({r[1]}, CTR_FREE), 0);
    EXPECT_EQ(box.Query(nullptr, CTQ_FIRST), 0);
    // r[0] is not in the container, which would normally give -1, but an empty container answers 0
    // before looking at the array.
    EXPECT_EQ(box.Remove({r[0]}), 0);  // empty: 0 at once
    // Both were removed without CTR_FREE, so their memory is still allocated and has to be freed
    // explicitly.
    ContainerRecord* removed[] = {r[0], r[2]};
    EXPECT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(removed), 2), 1);
}

TEST(RecordMessages, SharedRecordsAreFreedOnlyWhenInNoContainer) {
    Container one;
    Container two;
    std::vector<ContainerRecord*> r = Records(one.Alloc("abc"));
    ASSERT_EQ(one.Insert(r[0], 3), 3);
    // The chain from r[1] goes on to r[2], but the count of 1 ends the insertion after b.
    ASSERT_EQ(two.Insert(r[1], 1), 1);
    EXPECT_EQ(two.FlagsOf(r[1]) & CTE_SELECTED, CTE_SELECTED);  // the cursor of the second container
    // Emphasis is kept for each container separately: the same record is selected in the second
    // and not in the first.
    EXPECT_EQ(one.FlagsOf(r[1]) & CTE_SELECTED, 0u);
    EXPECT_EQ(one.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&r[1]), 1), 0);
    // A null array with count 0 removes every record. With CTR_FREE, a and c are released, while b
    // survives because the second container still holds it.
    EXPECT_EQ(one.Send(CTM_REMOVERECORDS, 0, CTR_FREE), 0);
    EXPECT_EQ(one.RecordCount(), 0u);
    EXPECT_EQ(two.Names(), "b");
    EXPECT_EQ(two.FlagsOf(r[1]) & CTE_SELECTED, CTE_SELECTED);  // still readable: not freed
    EXPECT_EQ(one.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&r[0]), 1), 0);  // freed already
    EXPECT_EQ(two.Remove({r[1]}), 0);
    // No container holds the record any more, so the same request that was refused at first now
    // succeeds.
    EXPECT_EQ(two.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&r[1]), 1), 1);
}

TEST(RecordMessages, DestroyingFreesInsertedRecordsOnly) {
    auto box = std::make_unique<Container>();
    ContainerRecord* inserted = box->Alloc("a");
    ContainerRecord* kept = box->Alloc("k");
    ASSERT_EQ(box->Insert(inserted, 1), 1);
    // Ends the container with one record inserted and one only allocated, to tell the two fates
    // apart.
    box.reset();
    Container other;
    // The address of the inserted record is no longer known, so freeing it is refused. The record
    // that was never inserted outlived its container, and a different container can free it.
    EXPECT_EQ(other.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&inserted), 1), 0);
    EXPECT_EQ(other.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&kept), 1), 1);
}

// ---- Expanding and collapsing ----

TEST(RecordMessages, ExpandAndCollapseNotifications) {
    Container box;
    ContainerInfo info{};
    info.viewFlags = CTV_TREE | CTV_NAME;
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS), 1);
    // a is filtered, so its child c takes the cursor when it goes in; then b.
    ContainerRecord* a = box.Alloc("a");
    a->flags = CTE_FILTERED;
    ASSERT_EQ(box.Insert(a, 1), 1);
    ContainerRecord* c = box.Alloc("c");
    ASSERT_EQ(box.Insert(c, 1, CTQ_END, a), 1);
    EXPECT_EQ(box.ToldCodes(), "Ec");
    ContainerRecord* b = box.Alloc("b");
    ASSERT_EQ(box.Insert(b, 1), 2);
    // The steps build on each other's state. In the expected text "+" is an expansion, "-" a
    // collapse and "E" an emphasis change, each followed by the record's name. A null record means
    // the whole tree, parents before children, including records without children. Every step
    // returns 1, even when nothing changes.
    struct Step { UINT message; ContainerRecord* record; const char* told; } steps[] = {
        {CTM_EXPANDTREE, a, "+a"},
        {CTM_EXPANDTREE, a, ""},          // already expanded: nothing
        {CTM_COLLAPSETREE, a, "EcEa-a"},  // the cursor leaves the collapsed subtree first
        {CTM_COLLAPSETREE, a, ""},
        {CTM_EXPANDTREE, nullptr, "+a+c+b"},
        {CTM_EXPANDTREE, nullptr, ""},
        {CTM_COLLAPSETREE, nullptr, "-a-c-b"},
        {CTM_COLLAPSETREE, nullptr, ""},
    };
    for (const Step& step : steps) {
        box.told.clear();
        EXPECT_EQ(box.Send(step.message, reinterpret_cast<WPARAM>(step.record)), 1);
        EXPECT_EQ(box.ToldCodes(), step.told) << step.message << " " << (step.record ? *step.record->name : '0');
    }
    // The cursor stays on a after the last steps, although a is filtered: collapsing moved it
    // there and expanding does not give it back to c.
    EXPECT_EQ(box.FlagsOf(a) & (CTE_CURSORED | CTE_SELECTED | CTE_EXPANDED | CTE_COLLAPSED),
              CTE_CURSORED | CTE_SELECTED | CTE_COLLAPSED);
    EXPECT_EQ(box.FlagsOf(c) & (CTE_CURSORED | CTE_SELECTED), 0u);
    // Collapsing all with a child cursor moves it to the child's top-level ancestor.
    box.told.clear();
    ASSERT_EQ(box.Send(CTM_EXPANDTREE, 0), 1);
    // Removing a takes its child c along; children are not counted, so the result is 1, for b.
    ASSERT_EQ(box.Remove({a}), 1);  // the cursor moves on to b
    ContainerRecord* d = box.Alloc("d");
    ASSERT_EQ(box.Insert(d, 1, CTQ_END, b), 1);
    box.told.clear();
    // Only b is told: it was expanded above, while d is new and starts out collapsed. The cursor
    // is already on b, so there is no emphasis change.
    EXPECT_EQ(box.Send(CTM_COLLAPSETREE, 0), 1);
    EXPECT_EQ(box.ToldCodes(), "-b");
}

// ---- A parent that calls back while it is told ----

TEST(RecordMessages, ParentMayChangeOrDestroyTheContainerWhileTold) {
    {
        Container box;
        // Runs inside the insertion's own notification, so every record is removed and freed while
        // that insertion is still on the stack.
        box.onTold = [&box](const Told& told) {
            const UINT code = told.code;
            if (code == CTN_EMPHASIS) box.Send(CTM_REMOVERECORDS, 0, CTR_FREE);
        };
        EXPECT_EQ(box.Insert(box.Alloc("ab"), 2), 2);  // the count when the records went in
        EXPECT_EQ(box.RecordCount(), 0u);
    }
    {
        Container box(WS_CHILD);
        std::vector<ContainerRecord*> r = Records(box.Alloc("abc"));
        ASSERT_EQ(box.Insert(r[0], 3), 3);
        box.told.clear();
        // Ends the window from inside the notification. The log belongs to the box and not to the
        // window, so it can still be read afterwards.
        box.onTold = [&box](const Told&) { DestroyWindow(box.window); };
        // Without the destruction a, b and c would each be told. The sending has to notice after
        // the first one that the container is gone, and the message still returns 1.
        ASSERT_EQ(box.Send(CTM_EXPANDTREE, 0), 1);  // three to tell; the first send ends the container
        EXPECT_FALSE(IsWindow(box.window));
        EXPECT_EQ(box.told.size(), 1u);
    }
}

// A sort callback that destroys the container: the insertion it is part of finishes on lists that
// are still there, and they are released when the insertion returns.
HWND g_destroyInCompare;
// The global is cleared before DestroyWindow, so the window is destroyed once even though more
// comparisons follow. The function still returns a true ordering, which the running insertion
// needs to finish.
LONG CALLBACK CompareAndDestroy(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    if (g_destroyInCompare) {
        HWND window = g_destroyInCompare;
        g_destroyInCompare = nullptr;
        DestroyWindow(window);
    }
    return std::strcmp(a->name, b->name);
}

TEST(RecordMessages, SortCallbackMayDestroyTheContainer) {
    Container box(WS_CHILD);
    ContainerInfo info{};
    info.sortCompare = CompareAndDestroy;
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE), 1);
    // Goes in while the global is still null, so it sorts normally and leaves two records for the
    // next insertion to be compared with.
    ASSERT_EQ(box.Insert(box.Alloc("mc"), 2), 2);
    g_destroyInCompare = box.window;
    box.Insert(box.Alloc("xa"), 2);
    EXPECT_FALSE(IsWindow(box.window));
    // Null here proves that the compare function really ran and did the destroying.
    EXPECT_EQ(g_destroyInCompare, nullptr);
}

}  // namespace
