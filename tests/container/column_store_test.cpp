// Native tests of the column store: allocation and freeing, insertion positions and batch checks,
// queries, removal with the column pointers the container keeps, the visible chain and the split
// column, icon registration symmetry, and bounded cell reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "container/column_cell.h"
#include "container/column_store.h"

namespace {

// Records what the store asks of the icon hooks, in call order. The entries are addresses to
// compare; after a removal that frees they may point to blocks that no longer exist, so they must
// not be followed.
struct IconLog {
    std::vector<const ColumnDescriptor*> registered;
    std::vector<const ColumnDescriptor*> released;
    const ColumnDescriptor* failOn = nullptr;  // registering this column fails
};

// The failing column is left out of `registered`, so the log holds just the registrations that
// took effect, and those are the ones that must later be matched by a release.
bool LogRegister(void* context, const ColumnDescriptor& column) {
    auto* log = static_cast<IconLog*>(context);
    if (&column == log->failOn) return false;
    log->registered.push_back(&column);
    return true;
}
void LogRelease(void* context, const ColumnDescriptor& column) {
    static_cast<IconLog*>(context)->released.push_back(&column);
}

// One container's store with its icon log; frees what it still holds at the end.
struct Container {
    ColumnStore store{};
    IconLog icons;
    // The hooks keep the address of this object's own log. A copied Container would still write to
    // the log of the original, so tests create one in place and do not copy it.
    ColumnIconHooks hooks{&icons, LogRegister, LogRelease};
    // The destructor body runs before the members are destroyed, so the log is still there when
    // the store releases icons through the hooks.
    ~Container() { DestroyColumns(store, hooks); }

    // Returns the new column count, or 0 for a refused batch. `drawIcons` decides whether columns
    // with handles are registered with the hooks during the insertion.
    uint32_t Insert(ColumnDescriptor* first, uintptr_t after, uint16_t count, bool drawIcons = true) {
        ColumnInsertBlock info{kColumnInsertBlockSize, after, 0, count, 0};
        return InsertColumns(store, first, &info, drawIcons, hooks);
    }
    // An empty list becomes a null array with count 0, the form that removes every column. `check`
    // asks for the strict mode, in which one foreign entry refuses the whole list.
    ColumnRemoval Remove(std::vector<ColumnDescriptor*> list, bool freeBlocks, bool check = false) {
        return RemoveColumns(store, list.empty() ? nullptr : list.data(), static_cast<uint32_t>(list.size()),
                             freeBlocks, check, hooks);
    }
    // Follows the store's own links through NextColumn and not the client's nextColumn field,
    // which tests overwrite freely.
    std::vector<ColumnDescriptor*> Order() const {
        std::vector<ColumnDescriptor*> order;
        for (ColumnDescriptor* c = store.columnList; c; c = NextColumn(c)) order.push_back(c);
        return order;
    }
    // Walks the separate chain of visible columns. That chain is not updated when a test changes
    // dataFlags directly, so RebuildVisibleColumns has to run first.
    std::vector<ColumnDescriptor*> Visible() const {
        std::vector<ColumnDescriptor*> order;
        for (ColumnDescriptor* c = store.firstVisibleColumn; c; c = NextVisibleColumn(c)) order.push_back(c);
        return order;
    }
};

// `count` allocated columns, unchained from each other so that each can be inserted alone.
std::vector<ColumnDescriptor*> Columns(uint32_t count) {
    std::vector<ColumnDescriptor*> columns;
    for (ColumnDescriptor* c = AllocColumns(count); c; c = c->nextColumn) columns.push_back(c);
    // This needs a second pass: the first one still follows these links to find the next column.
    for (ColumnDescriptor* c : columns) c->nextColumn = nullptr;
    return columns;
}

// Overwrites the links of the whole batch and ends it with null, so a count larger than the batch
// meets the end of the chain. The batch must hold at least one column.
ColumnDescriptor* Chain(std::vector<ColumnDescriptor*> batch) {
    for (size_t i = 0; i + 1 < batch.size(); ++i) batch[i]->nextColumn = batch[i + 1];
    batch.back()->nextColumn = nullptr;
    return batch.front();
}

// Blocks that are already freed are skipped, so a test may list columns without tracking each
// one's fate. Columns still in a container are not skipped, and FreeColumns refuses them, so they
// have to be removed first.
void FreeAll(const std::vector<ColumnDescriptor*>& columns) {
    for (ColumnDescriptor* c : columns)
        if (IsAllocatedColumn(c)) {
            ASSERT_TRUE(FreeColumns(&c, 1));
        }
}

// A new block is allocated but not inserted. These are two separate states: insertion needs the
// first without the second, and freeing is refused while the second holds.
TEST(ColumnAlloc, ChainOfZeroedBlocksWithSize) {
    ColumnDescriptor* first = AllocColumns(3);
    ASSERT_NE(first, nullptr);
    std::vector<ColumnDescriptor*> chain;
    for (ColumnDescriptor* c = first; c; c = c->nextColumn) chain.push_back(c);
    ASSERT_EQ(chain.size(), 3u);
    for (ColumnDescriptor* c : chain) {
        EXPECT_EQ(c->cb, kColumnDescriptorSize);
        EXPECT_EQ(c->dataFlags | c->titleFlags | c->dataOffset | c->width, 0u);
        EXPECT_EQ(c->titleData, nullptr);
        EXPECT_EQ(c->userData, 0u);
        EXPECT_EQ(MeasuredWidth(c), 0);
        EXPECT_TRUE(IsAllocatedColumn(c));
        EXPECT_FALSE(IsInsertedColumn(c));
    }
    EXPECT_EQ(AllocColumns(0), nullptr);
    EXPECT_TRUE(FreeColumns(chain.data(), 3));
    // The lookup works on the address alone, so it can be asked about blocks that have just been
    // freed.
    for (ColumnDescriptor* c : chain) EXPECT_FALSE(IsAllocatedColumn(c));
}

// Each case starts with A B and adds the chain X Y. Inserting after B must give the same order as
// inserting at the end, and must move the last column to Y as well.
TEST(ColumnInsert, PositionsAndCount) {
    struct Case {
        const char* name;
        int after;  // -1 CTQ_FIRST, -2 CTQ_END, else index of an existing column
        std::string expected;
    } cases[] = {
        {"first", -1, "XYAB"},
        {"end", -2, "ABXY"},
        {"after A", 0, "AXYB"},
        {"after B", 1, "ABXY"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Container box;
        auto cols = Columns(4);  // A B X Y
        ASSERT_EQ(box.Insert(Chain({cols[0], cols[1]}), kColumnEnd, 2), 2u);
        uintptr_t after = k.after == -1   ? kColumnFirst
                          : k.after == -2 ? kColumnEnd
                                          : reinterpret_cast<uintptr_t>(cols[k.after]);
        EXPECT_EQ(box.Insert(Chain({cols[2], cols[3]}), after, 2), 4u);
        std::string order;
        // Turns each column into its letter by its index in cols. A column that is not there would
        // get index 4, the literal's closing zero character, and the comparison would fail.
        for (ColumnDescriptor* c : box.Order()) order += "ABXY"[std::find(cols.begin(), cols.end(), c) - cols.begin()];
        EXPECT_EQ(order, k.expected);
        EXPECT_EQ(box.store.columnCount, 4u);
        // The client chain mirrors the container order and the last column ends it.
        auto o = box.Order();
        for (size_t i = 0; i + 1 < o.size(); ++i) EXPECT_EQ(o[i]->nextColumn, o[i + 1]);
        EXPECT_EQ(o.back()->nextColumn, nullptr);
        EXPECT_EQ(QueryColumn(box.store, nullptr, kColumnLast), reinterpret_cast<intptr_t>(o.back()));
        // Checks the backward links on their own: a chain that is right going forward could still
        // have a wrong predecessor where the new pair was joined in.
        for (size_t i = 1; i < o.size(); ++i)
            EXPECT_EQ(QueryColumn(box.store, o[i], kColumnPrev), reinterpret_cast<intptr_t>(o[i - 1]));
    }
}

TEST(ColumnInsert, EmptyContainerIgnoresInsertAfter) {
    Container box;
    auto cols = Columns(1);
    // The number is no column at all. It is accepted because an empty container has nothing to
    // look it up in.
    EXPECT_EQ(box.Insert(cols[0], 0x12345678, 1), 1u);
    EXPECT_EQ(box.Order(), cols);
}

// Each batch has a single defect, and several have it after a valid first column. Validation
// therefore has to finish before the first column is linked, or cols[3] would be left inserted.
TEST(ColumnInsert, RefusedBatchesChangeNothing) {
    Container box, other;
    auto cols = Columns(6);  // 0,1 inserted here; 2 in the other container; 3,4,5 free
    ASSERT_EQ(box.Insert(Chain({cols[0], cols[1]}), kColumnEnd, 2), 2u);
    ASSERT_EQ(other.Insert(cols[2], kColumnEnd, 1), 1u);
    ColumnDescriptor stranger{};  // a block the library did not allocate
    // The size is right, so only the origin of the block can cause the refusal.
    stranger.cb = kColumnDescriptorSize;
    int notColumn = 0;

    struct Case {
        const char* name;
        std::vector<ColumnDescriptor*> chain;
        uint16_t count;
        uintptr_t after;
        uint32_t cb;
    } cases[] = {
        {"count 0", {cols[3]}, 0, kColumnEnd, kColumnInsertBlockSize},
        {"cb 12", {cols[3]}, 1, kColumnEnd, 12},
        {"chain shorter than count", {cols[3], cols[4]}, 3, kColumnEnd, kColumnInsertBlockSize},
        {"first already here", {cols[0]}, 1, kColumnEnd, kColumnInsertBlockSize},
        {"later column already here", {cols[3], cols[1]}, 2, kColumnEnd, kColumnInsertBlockSize},
        {"column of another container", {cols[3], cols[2]}, 2, kColumnEnd, kColumnInsertBlockSize},
        {"column not from the library", {cols[3], &stranger}, 2, kColumnEnd, kColumnInsertBlockSize},
        {"duplicate in the batch", {cols[3], cols[4], cols[3]}, 3, kColumnEnd, kColumnInsertBlockSize},
        {"insertAfter not in the chain", {cols[3]}, 1, reinterpret_cast<uintptr_t>(cols[4]), kColumnInsertBlockSize},
        {"insertAfter of another container", {cols[3]}, 1, reinterpret_cast<uintptr_t>(cols[2]), kColumnInsertBlockSize},
        {"insertAfter garbage", {cols[3]}, 1, reinterpret_cast<uintptr_t>(&notColumn), kColumnInsertBlockSize},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Chain by hand: a duplicate makes a loop that the walk must not follow forever.
        for (size_t i = 0; i + 1 < k.chain.size(); ++i) k.chain[i]->nextColumn = k.chain[i + 1];
        // For the batch 3, 4, 3 the last entry is also the first. Ending it with null would cut
        // the link from 3 to 4 and leave a chain of one, which tests a short chain instead of a
        // loop. The count of 2 for that entry keeps the loop in place.
        if (std::count(k.chain.begin(), k.chain.end(), k.chain.back()) == 1) k.chain.back()->nextColumn = nullptr;
        ColumnInsertBlock info{k.cb, k.after, 0, k.count, 0};
        EXPECT_EQ(InsertColumns(box.store, k.chain.front(), &info, true, box.hooks), 0u);
        EXPECT_EQ(box.Order(), (std::vector<ColumnDescriptor*>{cols[0], cols[1]}));
        EXPECT_EQ(box.store.columnCount, 2u);
        EXPECT_EQ(other.Order(), (std::vector<ColumnDescriptor*>{cols[2]}));
        // The valid members of a refused batch must stay free, so that the client can insert or
        // free them afterwards.
        for (ColumnDescriptor* c : {cols[3], cols[4], cols[5]}) EXPECT_FALSE(IsInsertedColumn(c));
        EXPECT_TRUE(box.icons.registered.empty());
    }
    ColumnInsertBlock info{16, kColumnEnd, 0, 1, 0};
    EXPECT_EQ(InsertColumns(box.store, nullptr, &info, true, box.hooks), 0u);
    EXPECT_EQ(InsertColumns(box.store, cols[3], nullptr, true, box.hooks), 0u);
    // The two removals free columns 0, 1 and 2 with their containers' chains; the other three were
    // never inserted and are freed by hand.
    box.Remove({}, true);
    other.Remove({}, true);
    FreeAll({cols[3], cols[4], cols[5]});
}

// 0 stands for "no such column" and -1 for a query that is refused because of its column or its
// command.
TEST(ColumnQuery, CommandsAndRefusals) {
    Container box, other;
    auto cols = Columns(3);
    EXPECT_EQ(QueryColumn(box.store, nullptr, kColumnFirst), 0);
    EXPECT_EQ(QueryColumn(box.store, nullptr, kColumnLast), 0);
    ASSERT_EQ(box.Insert(Chain({cols[0], cols[1]}), kColumnEnd, 2), 2u);
    ASSERT_EQ(other.Insert(cols[2], kColumnEnd, 1), 1u);
    cols[0]->width = 0x10000 | 40;  // only the low 16 bits count
    // Column 0 has both widths: 0x10000 | 40 has 40 in its low 16 bits, which wins over the
    // measured 99. Column 1 has no width set, so its measured 77 is reported.
    SetMeasuredWidth(cols[0], 99);
    SetMeasuredWidth(cols[1], 77);
    int garbage = 0;

    struct Case {
        const char* name;
        const void* column;
        uint32_t command;
        intptr_t expected;
    } cases[] = {
        {"first", nullptr, kColumnFirst, reinterpret_cast<intptr_t>(cols[0])},
        {"last", nullptr, kColumnLast, reinterpret_cast<intptr_t>(cols[1])},
        {"prev of first", cols[0], kColumnPrev, 0},
        {"next of first", cols[0], kColumnNext, reinterpret_cast<intptr_t>(cols[1])},
        {"next of last", cols[1], kColumnNext, 0},
        {"width set wins over measured", cols[0], kColumnWidth, 40},
        {"width 0 gives measured", cols[1], kColumnWidth, 77},
        {"0x40 is no query", cols[0], kColumnEnd, -1},
        {"prev of 0", nullptr, kColumnPrev, -1},
        {"width of 0", nullptr, kColumnWidth, -1},
        {"next of another container's", cols[2], kColumnNext, -1},
        {"width of garbage", &garbage, kColumnWidth, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(QueryColumn(box.store, k.column, k.command), k.expected);
    }
}

TEST(ColumnRemove, ListedColumnsAndTheirFreeing) {
    Container box, other;
    auto cols = Columns(5);  // 0..3 here, 4 in the other container
    ASSERT_EQ(box.Insert(Chain({cols[0], cols[1], cols[2], cols[3]}), kColumnEnd, 4), 4u);
    ASSERT_EQ(other.Insert(cols[4], kColumnEnd, 1), 1u);
    int garbage = 0;
    // The address of an int posing as a column. The store must decide by the address, since
    // reading a whole descriptor there would run past the variable.
    auto* junk = reinterpret_cast<ColumnDescriptor*>(&garbage);

    // Under the style one foreign entry refuses everything.
    EXPECT_EQ(box.Remove({cols[1], cols[4]}, true, true).result, -1);
    EXPECT_EQ(box.Remove({cols[1], junk}, true, true).result, -1);
    EXPECT_EQ(box.store.columnCount, 4u);

    // Without it foreign entries, nulls and repeats are skipped; only what was unlinked is freed.
    ColumnRemoval r = box.Remove({cols[1], cols[4], nullptr, junk, cols[1], cols[3]}, true);
    // Four columns less cols[1] and cols[3] leaves 2. The second mention of cols[1] must not lower
    // the count again, nor free the block twice.
    EXPECT_EQ(r.result, 2);
    EXPECT_TRUE(r.removedAny);
    EXPECT_EQ(box.Order(), (std::vector<ColumnDescriptor*>{cols[0], cols[2]}));
    EXPECT_EQ(QueryColumn(box.store, nullptr, kColumnLast), reinterpret_cast<intptr_t>(cols[2]));
    EXPECT_FALSE(IsAllocatedColumn(cols[1]));
    EXPECT_FALSE(IsAllocatedColumn(cols[3]));
    EXPECT_TRUE(IsInsertedColumn(cols[4]));
    EXPECT_EQ(other.Order(), (std::vector<ColumnDescriptor*>{cols[4]}));

    // Removing without freeing hands the column back, ready to be inserted again.
    r = box.Remove({cols[0]}, false);
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(IsAllocatedColumn(cols[0]));
    EXPECT_FALSE(IsInsertedColumn(cols[0]));
    // The store's own link is cleared on removal. A leftover link would still lead to cols[2],
    // which stays in the container.
    EXPECT_EQ(NextColumn(cols[0]), nullptr);
    EXPECT_EQ(box.Insert(cols[0], kColumnEnd, 1), 2u);
    EXPECT_EQ(box.Order(), (std::vector<ColumnDescriptor*>{cols[2], cols[0]}));

    // Nothing listed is in the chain: nothing changes.
    r = box.Remove({cols[4]}, true);
    // The result is the number of columns left, which looks the same as after a real removal;
    // removedAny is what tells the caller that nothing was unlinked.
    EXPECT_EQ(r.result, 2);
    EXPECT_FALSE(r.removedAny);
    EXPECT_EQ(box.Remove({}, false).result, 0);  // all
    EXPECT_EQ(box.Remove({cols[0]}, false).result, 0);  // empty container
    ColumnStore empty{};
    // An empty store answers 0 before the missing array matters. The same call on a store with a
    // column, two lines further on, gives -1.
    EXPECT_EQ(RemoveColumns(empty, nullptr, 3, false, false, box.hooks).result, 0);
    ASSERT_EQ(box.Insert(cols[0], kColumnEnd, 1), 1u);
    EXPECT_EQ(RemoveColumns(box.store, nullptr, 3, false, false, box.hooks).result, -1);
    // Of the two columns taken out by the removal of all, cols[0] was inserted again and goes with
    // its container, while cols[2] is still the test's to free.
    FreeAll({cols[2]});
}

// Gives every column pointer of the store a value before removing all, so that a pointer left
// behind would show. After a removal with freeing such a pointer would lead to released memory.
TEST(ColumnRemove, AllResetsEveryColumnPointer) {
    for (bool freeBlocks : {false, true}) {
        SCOPED_TRACE(freeBlocks ? "with free" : "without free");
        Container box;
        auto cols = Columns(3);
        ASSERT_EQ(box.Insert(Chain(cols), kColumnEnd, 3), 3u);
        ASSERT_TRUE(SetSplitColumn(box.store, cols[1]));
        ASSERT_TRUE(SetEmphasisColumn(box.store, cols[2]));
        // Set after the split column, because SetSplitColumn resets the shown-column pointers and
        // would wipe these values.
        box.store.leftFirstShownColumn = cols[0];
        box.store.rightFirstShownColumn = cols[2];
        box.store.leftLastShownColumn = cols[1];
        box.store.rightLastShownColumn = cols[2];
        EXPECT_EQ(box.Remove({}, freeBlocks).result, 0);
        const ColumnStore& s = box.store;
        for (ColumnDescriptor* p : {s.columnList, s.lastColumn, s.firstVisibleColumn, s.leftHalfLastColumn,
                                    s.leftFirstShownColumn, s.rightFirstShownColumn, s.leftLastShownColumn,
                                    s.rightLastShownColumn, s.splitColumn, s.emphasisColumn})
            EXPECT_EQ(p, nullptr);
        EXPECT_EQ(s.columnCount, 0u);
        for (ColumnDescriptor* c : cols) {
            EXPECT_EQ(IsAllocatedColumn(c), !freeBlocks);
            // With freeBlocks true these pointers are stale, so Contains has to answer without
            // relying on what the block holds.
            EXPECT_FALSE(box.store.Contains(c));
        }
        // Removal without freeing hands the blocks back to the caller, and all three must still be
        // valid to free in one call.
        if (!freeBlocks) {
            EXPECT_TRUE(FreeColumns(cols.data(), 3));
        }
    }
}

TEST(ColumnRemove, ListedRemovalRecomputesColumnPointers) {
    Container box;
    auto cols = Columns(5);  // A B C D E
    ASSERT_EQ(box.Insert(Chain(cols), kColumnEnd, 5), 5u);
    cols[3]->dataFlags = kColumnInvisible;  // D hidden
    // Changing dataFlags does not touch the visible chain by itself; it has to be rebuilt before
    // the chain and the pointers derived from it are used.
    RebuildVisibleColumns(box.store);
    ASSERT_TRUE(SetSplitColumn(box.store, cols[2]));   // split at C
    ASSERT_TRUE(SetEmphasisColumn(box.store, cols[1]));
    box.store.leftFirstShownColumn = cols[1];
    box.store.rightFirstShownColumn = cols[2];
    box.store.leftLastShownColumn = cols[1];
    box.store.rightLastShownColumn = cols[4];

    // Removing B, C and E: the right half's first shown moves past C to the next visible column (E,
    // itself removed, so none); everything else that named a removed column lets go of it.
    EXPECT_EQ(box.Remove({cols[1], cols[2], cols[4]}, true).result, 2);
    const ColumnStore& s = box.store;
    EXPECT_EQ(s.splitColumn, nullptr);
    EXPECT_EQ(s.leftHalfLastColumn, nullptr);
    EXPECT_EQ(s.emphasisColumn, nullptr);
    EXPECT_EQ(s.leftFirstShownColumn, nullptr);
    EXPECT_EQ(s.rightFirstShownColumn, nullptr);
    EXPECT_EQ(s.leftLastShownColumn, nullptr);
    EXPECT_EQ(s.rightLastShownColumn, nullptr);
    EXPECT_EQ(s.firstVisibleColumn, cols[0]);
    EXPECT_EQ(box.Visible(), (std::vector<ColumnDescriptor*>{cols[0]}));
    EXPECT_EQ(box.Order(), (std::vector<ColumnDescriptor*>{cols[0], cols[3]}));
}

TEST(ColumnRemove, RightFirstShownMovesToNextVisible) {
    Container box;
    auto cols = Columns(4);  // A B C(hidden) D
    ASSERT_EQ(box.Insert(Chain(cols), kColumnEnd, 4), 4u);
    cols[2]->dataFlags = kColumnInvisible;
    RebuildVisibleColumns(box.store);
    box.store.rightFirstShownColumn = cols[1];
    ASSERT_EQ(box.Remove({cols[1]}, true).result, 3);
    // The step from B passes the hidden C and lands on D, so the right half goes on showing from
    // the next column that can be drawn.
    EXPECT_EQ(box.store.rightFirstShownColumn, cols[3]);
    EXPECT_EQ(box.Visible(), (std::vector<ColumnDescriptor*>{cols[0], cols[3]}));
}

// splitColumn is the client's choice, while leftHalfLastColumn is derived from it: the split
// itself when visible, otherwise the nearest visible column before it, or none. The steps run on
// one container, so each starts from the state the previous one left.
TEST(ColumnVisible, HidingShowingAndTheSplitColumn) {
    Container box;
    auto cols = Columns(4);  // A B C D
    ASSERT_EQ(box.Insert(Chain(cols), kColumnEnd, 4), 4u);
    EXPECT_EQ(box.Visible(), cols);
    ASSERT_TRUE(SetSplitColumn(box.store, cols[2]));
    EXPECT_EQ(box.store.splitColumn, cols[2]);
    EXPECT_EQ(box.store.leftHalfLastColumn, cols[2]);

    struct Step {
        const char* name;
        uint32_t hidden;  // bit i: column i has kColumnInvisible
        std::vector<int> visible;
        int leftHalfLast;  // -1: none
    } steps[] = {
        {"split hidden: previous visible ends the left half", 0b0100, {0, 1, 3}, 1},
        {"split and its predecessor hidden", 0b0110, {0, 3}, 0},
        {"nothing visible before the split", 0b0111, {3}, -1},
        {"all hidden", 0b1111, {}, -1},
        {"shown again", 0b0000, {0, 1, 2, 3}, 2},
        {"first hidden", 0b0001, {1, 2, 3}, 2},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE(k.name);
        // Reads bit i of the mask: for 0b0110 bits 1 and 2 are set, so B and C are hidden. A and D
        // stay visible, and with the split at C the left half ends at A.
        for (int i = 0; i < 4; ++i) cols[i]->dataFlags = (k.hidden >> i & 1) ? kColumnInvisible : 0;
        // Set again in every step, because a rebuild clears whichever of the two names a hidden
        // column, and the next step would otherwise begin with null.
        box.store.leftFirstShownColumn = cols[1];
        box.store.rightFirstShownColumn = cols[3];
        RebuildVisibleColumns(box.store);
        std::vector<ColumnDescriptor*> expected;
        for (int i : k.visible) expected.push_back(cols[i]);
        EXPECT_EQ(box.Visible(), expected);
        EXPECT_EQ(box.store.firstVisibleColumn, expected.empty() ? nullptr : expected.front());
        EXPECT_EQ(box.store.leftHalfLastColumn, k.leftHalfLast < 0 ? nullptr : cols[k.leftHalfLast]);
        EXPECT_EQ(box.store.leftFirstShownColumn, (k.hidden & 0b0010) ? nullptr : cols[1]);
        EXPECT_EQ(box.store.rightFirstShownColumn, (k.hidden & 0b1000) ? nullptr : cols[3]);
        // Hiding the split column does not drop the setting. That is why the step that shows all
        // columns again finds the left half ending at C once more.
        EXPECT_EQ(box.store.splitColumn, cols[2]);
    }

    // Moving the split resets the shown-column bookkeeping of both halves.
    box.store.leftFirstShownColumn = cols[2];
    box.store.rightFirstShownColumn = cols[3];
    box.store.leftLastShownColumn = cols[2];
    ASSERT_TRUE(SetSplitColumn(box.store, cols[3]));
    // D is visible, so it ends the left half itself. The three shown-column pointers belonged to
    // the old division and are cleared, to be worked out anew.
    EXPECT_EQ(box.store.leftHalfLastColumn, cols[3]);
    EXPECT_EQ(box.store.leftFirstShownColumn, nullptr);
    EXPECT_EQ(box.store.rightFirstShownColumn, nullptr);
    EXPECT_EQ(box.store.leftLastShownColumn, nullptr);
    // Null is a valid argument that removes the split, unlike the foreign pointers in the next
    // test, which are refused.
    ASSERT_TRUE(SetSplitColumn(box.store, nullptr));
    EXPECT_EQ(box.store.splitColumn, nullptr);
    EXPECT_EQ(box.store.leftHalfLastColumn, nullptr);
}

// The three bad pointers are a column of another container, an allocated column that is in none,
// and an address that is no column. Both setters must refuse them and keep the setting they had.
TEST(ColumnSettings, SplitAndEmphasisRefuseColumnsNotInTheChain) {
    Container box, other;
    auto cols = Columns(3);
    ASSERT_EQ(box.Insert(cols[0], kColumnEnd, 1), 1u);
    ASSERT_EQ(other.Insert(cols[1], kColumnEnd, 1), 1u);
    ASSERT_TRUE(SetSplitColumn(box.store, cols[0]));
    ASSERT_TRUE(SetEmphasisColumn(box.store, cols[0]));
    int garbage = 0;
    for (const void* p : {static_cast<const void*>(cols[1]), static_cast<const void*>(cols[2]),
                          static_cast<const void*>(&garbage)}) {
        EXPECT_FALSE(SetSplitColumn(box.store, p));
        EXPECT_FALSE(SetEmphasisColumn(box.store, p));
        EXPECT_EQ(box.store.splitColumn, cols[0]);
        EXPECT_EQ(box.store.emphasisColumn, cols[0]);
    }
    FreeAll({cols[2]});
}

// FreeColumns works from front to back and stops at the first bad entry, so false can still mean
// that earlier blocks are gone. The caller has to check each block before using it again.
TEST(ColumnFree, OnlyLibraryBlocksThatNoContainerHolds) {
    Container box, other;
    auto cols = Columns(4);
    ASSERT_EQ(box.Insert(cols[1], kColumnEnd, 1), 1u);
    ASSERT_EQ(other.Insert(cols[2], kColumnEnd, 1), 1u);
    ColumnDescriptor stranger{};

    struct Case {
        const char* name;
        ColumnDescriptor* entry;
    } refused[] = {
        {"null entry", nullptr},
        {"inserted here", cols[1]},
        {"inserted in another container", cols[2]},
        {"not from the library", &stranger},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        // The entry before the refused one is freed; the one after it is not.
        auto fresh = Columns(2);
        ColumnDescriptor* list[] = {fresh[0], k.entry, fresh[1]};
        EXPECT_FALSE(FreeColumns(list, 3));
        EXPECT_FALSE(IsAllocatedColumn(fresh[0]));
        EXPECT_TRUE(IsAllocatedColumn(fresh[1]));
        FreeAll({fresh[1]});
    }
    // The refusals must not have disturbed the two inserted columns; their containers still own
    // them and free them at the end.
    EXPECT_TRUE(IsInsertedColumn(cols[1]));
    EXPECT_TRUE(IsInsertedColumn(cols[2]));

    // A column listed twice is freed once; the second entry is refused as no longer allocated.
    ColumnDescriptor* twice[] = {cols[0], cols[0]};
    EXPECT_FALSE(FreeColumns(twice, 2));
    EXPECT_FALSE(IsAllocatedColumn(cols[0]));
    // An empty list counts as a failure, as does a missing array; true is returned just when there
    // was something to free and all of it was freed.
    EXPECT_FALSE(FreeColumns(twice, 0));
    EXPECT_FALSE(FreeColumns(nullptr, 1));
    EXPECT_TRUE(FreeColumns(&cols[3], 1));
}

// Follows the pairing of registrations and releases through refusal, failure, removal and
// switching. A column takes part if its cells or its title hold a handle, which here means 0, 2
// and 3.
TEST(ColumnIcons, RegisteredAfterValidationAndReleasedOnce) {
    Container box;
    auto cols = Columns(4);
    cols[0]->dataFlags = kColumnHandle;        // handle cells
    cols[1]->dataFlags = kColumnString;        // no icons
    cols[2]->titleFlags = kColumnHandle;       // handle title
    cols[3]->dataFlags = kColumnHandle;

    // A refused batch registers nothing.
    ColumnInsertBlock shortChain{16, kColumnEnd, 0, 5, 0};
    // Four columns against a count of 5: the chain ends too early, and this must be found before
    // the first hook call.
    EXPECT_EQ(InsertColumns(box.store, Chain(cols), &shortChain, true, box.hooks), 0u);
    EXPECT_TRUE(box.icons.registered.empty());

    // A failing registration releases what this batch registered and links nothing.
    box.icons.failOn = cols[2];
    // Column 0 registers, column 1 has nothing to register and column 2 fails. The batch then has
    // to release column 0 again, and column 3 is never tried.
    EXPECT_EQ(box.Insert(Chain(cols), kColumnEnd, 4), 0u);
    EXPECT_EQ(box.icons.registered, (std::vector<const ColumnDescriptor*>{cols[0]}));
    EXPECT_EQ(box.icons.released, (std::vector<const ColumnDescriptor*>{cols[0]}));
    EXPECT_EQ(box.store.columnCount, 0u);
    EXPECT_EQ(box.store.columnList, nullptr);

    // Clears the log and failOn together. The object is assigned in place, so the address stored
    // in the hooks stays valid.
    box.icons = IconLog{};
    ASSERT_EQ(box.Insert(Chain(cols), kColumnEnd, 4), 4u);
    EXPECT_EQ(box.icons.registered, (std::vector<const ColumnDescriptor*>{cols[0], cols[2], cols[3]}));
    // Removal releases each registered column once, whatever the array repeats.
    box.Remove({cols[0], cols[0], cols[1]}, false);
    // Column 0 is listed twice but released once, and column 1 was never registered, so its
    // removal causes no release.
    EXPECT_EQ(box.icons.released, (std::vector<const ColumnDescriptor*>{cols[0]}));
    box.Remove({}, true);
    EXPECT_EQ(box.icons.released, (std::vector<const ColumnDescriptor*>{cols[0], cols[2], cols[3]}));

    // Drawing bitmaps registers nothing; switching to icons registers, back to bitmaps releases.
    box.icons = IconLog{};
    // With drawIcons false the column goes in without a registration, although its cells hold
    // handles. The store therefore has to remember for each column whether it is registered, and
    // cannot tell from the flags.
    ASSERT_EQ(box.Insert(cols[0], kColumnEnd, 1, false), 1u);
    EXPECT_TRUE(box.icons.registered.empty());
    EXPECT_TRUE(RegisterAllColumnIcons(box.store, box.hooks));
    EXPECT_TRUE(RegisterAllColumnIcons(box.store, box.hooks));  // already registered: not again
    EXPECT_EQ(box.icons.registered.size(), 1u);
    // The second call finds nothing registered and must not reach the hook, which keeps one
    // release for one registration.
    ReleaseAllColumnIcons(box.store, box.hooks);
    ReleaseAllColumnIcons(box.store, box.hooks);
    EXPECT_EQ(box.icons.released.size(), 1u);
    box.Remove({}, true);
    EXPECT_EQ(box.icons.released.size(), 1u);  // not registered any more: no second release
    // Column 0 was freed by the last removal, and 2 and 3 by the one before it. Column 1 was
    // removed without freeing and is the one left.
    FreeAll({cols[1]});
}

// The values lie in separate places: number at 40, date at 44, handle at 48, and the time in the
// last three bytes, 61 to 63. A cell is read just when its offset plus its size stays within the
// 64 bytes.
TEST(ColumnCell, ReadsOnlyInsideTheRecordBlock) {
    // A record block of 64 bytes with known values.
    alignas(8) uint8_t record[64] = {};
    uintptr_t handle = 0xABCD1234;
    std::memcpy(record + 48, &handle, sizeof handle);
    uint32_t number = 4000000000u;
    std::memcpy(record + 40, &number, 4);
    // Day, month, then the year with its low byte first: 0xCF + 0x07 * 256 = 207 + 1792 = 1999.
    const uint8_t date[4] = {31, 12, 0xCF, 0x07};  // 31.12.1999
    std::memcpy(record + 44, date, 4);
    const uint8_t time[3] = {23, 59, 58};
    std::memcpy(record + 61, time, 3);

    // A four-byte number at 61 would end at 65 and is refused, while a three-byte time there ends
    // at exactly 64. The date at 0xFFFFFFFF would end at 3 if the sum were taken in 32 bits, so
    // the check must not wrap. Where two kind flags are set, handle wins over string and date over
    // number.
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t offset;
        CellKind kind;  // None: refused
        uintptr_t raw;
    } cases[] = {
        {"handle", kColumnHandle | kColumnString, 48, CellKind::Handle, handle},
        {"number", kColumnNumber, 40, CellKind::Number, number},
        {"date", kColumnDate | kColumnNumber, 44, CellKind::Date, 0},
        {"time in the last three bytes", kColumnTime, 61, CellKind::Time, 0},
        {"no kind flag", kColumnRight | kColumnReadOnly, 40, CellKind::None, 0},
        {"number one byte past the end", kColumnNumber, 61, CellKind::None, 0},
        {"time one byte past the end", kColumnTime, 62, CellKind::None, 0},
        {"offset at the end", kColumnNumber, 64, CellKind::None, 0},
        {"offset far outside", kColumnString, 0xFFFFFFF0u, CellKind::None, 0},
        {"offset that wraps", kColumnDate, 0xFFFFFFFFu, CellKind::None, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ColumnDescriptor column{};
        column.dataFlags = k.flags;
        column.dataOffset = k.offset;
        CellValue v;
        EXPECT_EQ(ReadCell(record, sizeof record, &column, v), k.kind != CellKind::None);
        EXPECT_EQ(v.kind, k.kind);
        // raw must be 0 for refused cells too, so a caller never finds part of a value there.
        // Dates and times also leave it 0 and fill their own fields.
        EXPECT_EQ(v.raw, k.raw);
        if (k.kind == CellKind::Date) {
            EXPECT_EQ(v.day, 31);
            EXPECT_EQ(v.month, 12);
            EXPECT_EQ(v.year, 1999);
        }
        if (k.kind == CellKind::Time) {
            EXPECT_EQ(v.hours, 23);
            EXPECT_EQ(v.minutes, 59);
            EXPECT_EQ(v.seconds, 58);
        }
    }
    ColumnDescriptor column{};
    column.dataFlags = kColumnNumber;
    CellValue v;
    // A missing record is refused even though a size of 64 is given, and so is a missing column.
    EXPECT_FALSE(ReadCell(nullptr, 64, &column, v));
    EXPECT_FALSE(ReadCell(record, 64, nullptr, v));
}

TEST(ColumnCell, ExactBlockCatchesOverreadsUnderTheSanitizer) {
    // A heap block of exactly 28 bytes: ASan reports any read beyond it.
    auto* block = static_cast<uint8_t*>(std::malloc(28));
    std::memset(block, 7, 28);
    ColumnDescriptor column{};
    for (uint32_t flags : {kColumnHandle, kColumnString, kColumnDate, kColumnTime, kColumnNumber}) {
        column.dataFlags = flags;
        // The range runs from offsets where the cells fit, through those that straddle the end, to
        // those wholly outside. A four-byte number is inside up to 24 and a three-byte time up to
        // 25. Odd offsets are included, so cells cannot be assumed to be aligned.
        for (uint32_t offset = 20; offset <= 40; ++offset) {
            column.dataOffset = offset;
            CellValue v;
            // The expected answer comes from the cell's own size, so it stays right for handles
            // and strings whatever the pointer size of the build.
            bool inside = offset + CellBytes(ColumnCellKind(flags)) <= 28;
            EXPECT_EQ(ReadCell(block, 28, &column, v), inside) << flags << " at " << offset;
        }
    }
    std::free(block);
}

}  // namespace
