// Column messages of a real container window under Wine, through the public interface only:
// allocation, insertion positions, queries, removal with and without freeing, the freeing rules,
// the column count and split column the settings report, and bad pointers and blocks.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

// The shared container fixture with the column round trips.
struct Box : tarntest::ContainerBox {
    // Extra style bits are joined to WS_CHILD, so a test can run once with 0 and once with
    // CTS_CHECKPOINTERS to cover both pointer policies.
    explicit Box(DWORD style = 0) : ContainerBox(WS_CHILD | style) {}

    // The chain stays linked after the walk: the vector holds the same columns in chain order, and
    // a test that wants them separate clears nextColumn itself. A zero reply gives an empty
    // vector, so callers that index it rely on the allocation having worked.
    std::vector<ColumnInfo*> Alloc(int count) {
        std::vector<ColumnInfo*> columns;
        for (auto* c = reinterpret_cast<ColumnInfo*>(Send(CTM_ALLOCCOLUMNS, count, 0)); c; c = c->nextColumn)
            columns.push_back(c);
        return columns;
    }
    // Inserts `count` columns starting at `first` and returns the container's new column count, or
    // 0 when the batch is refused. `cb` is a parameter so that a test can send a block size the
    // library must reject.
    LRESULT Insert(ColumnInfo* first, ULONG_PTR after, USHORT count, DWORD cb = sizeof(ColumnInsertInfo)) {
        ColumnInsertInfo info = {cb, after, 0, count, 0};
        return Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info));
    }
    // One column at a time, each after the last.
    void InsertEach(const std::vector<ColumnInfo*>& columns) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on with fewer columns inserted.
        for (ColumnInfo* c : columns) ASSERT_NE(Insert(c, CTQ_END, 1), 0);
    }
    // The count and the CTR_ flags share lParam: two columns with CTR_FREE go as 2 | CTR_FREE. An
    // empty list is sent as a null array with count 0, which the library takes as "all columns".
    // The reply is the number of columns left, or -1 for a refused list.
    LRESULT Remove(std::vector<ColumnInfo*> list, DWORD flags) {
        return Send(CTM_REMOVECOLUMNS, list.empty() ? 0 : reinterpret_cast<WPARAM>(list.data()),
                    static_cast<LPARAM>(list.size()) | flags);
    }
    // Freeing goes by the array, not by nextColumn, so the columns need not be chained. The reply
    // is 1 when the whole list was freed and 0 when the library stopped at a bad entry.
    LRESULT Free(std::vector<ColumnInfo*> list) {
        return Send(CTM_FREECOLUMNS, reinterpret_cast<WPARAM>(list.data()), static_cast<LPARAM>(list.size()));
    }
    LRESULT Query(const void* column, UINT command) {
        return Send(CTM_QUERYCOLUMN, reinterpret_cast<WPARAM>(column), command);
    }
    // Rebuilds the container's order from queries alone, without reading the columns' nextColumn
    // fields, so it still tells the truth after a test has rewritten those links.
    std::vector<ColumnInfo*> Order() {
        std::vector<ColumnInfo*> order;
        // 0 ends the walk after the last column or in an empty container; -1 is a refused query
        // and must stop it too, or it would be cast to a column pointer.
        for (LRESULT c = Query(nullptr, CTQ_FIRST); c != 0 && c != -1; c = Query(reinterpret_cast<void*>(c), CTQ_NEXT))
            order.push_back(reinterpret_cast<ColumnInfo*>(c));
        return order;
    }
};

// Links the batch in vector order and ends it with null, overwriting whatever links the columns
// had. The closing null is what lets the library notice a chain shorter than the count. The batch
// must not be empty, since back() and front() are used unchecked.
ColumnInfo* Chain(std::vector<ColumnInfo*> batch) {
    for (size_t i = 0; i + 1 < batch.size(); ++i) batch[i]->nextColumn = batch[i + 1];
    batch.back()->nextColumn = nullptr;
    return batch.front();
}

TEST(ColumnMessages, AllocationGivesAChainOfSizedZeroedBlocks) {
    Box box;
    ASSERT_NE(box.window, nullptr);
    std::vector<ColumnInfo*> columns = box.Alloc(3);
    ASSERT_EQ(columns.size(), 3u);
    for (ColumnInfo* c : columns) {
        EXPECT_EQ(c->cb, sizeof(ColumnInfo));
        // OR-ing the four fields gives 0 just when all of them are 0, so one check covers them.
        EXPECT_EQ(c->dataFlags | c->titleFlags | c->dataOffset | c->width, 0u);
        EXPECT_EQ(c->titleData, nullptr);
        EXPECT_EQ(c->userData, 0u);
    }
    EXPECT_EQ(columns[2]->nextColumn, nullptr);
    EXPECT_EQ(box.Send(CTM_ALLOCCOLUMNS, 0, 0), 0);
    EXPECT_EQ(box.Free(columns), 1);
}

// Starts from A B and inserts the chain X Y at each position. The pair must keep its own order:
// after A it gives A X Y B, not A Y X B.
TEST(ColumnMessages, InsertionPositionsAndCount) {
    struct Case {
        const char* name;
        int after;  // -1 CTQ_FIRST, -2 CTQ_END, else index of A or B
        const char* expected;
    } cases[] = {{"CTQ_FIRST", -1, "XYAB"}, {"CTQ_END", -2, "ABXY"}, {"after A", 0, "AXYB"}};
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (style ? " checked" : ""));
            Box box(style);
            std::vector<ColumnInfo*> c = box.Alloc(4);  // A B X Y
            // The four allocated columns are still chained A to B to X to Y here. The count of 2
            // makes the library stop after B, so X and Y stay free for the second insertion.
            ASSERT_EQ(box.Insert(c[0], CTQ_FIRST, 2), 2);
            ULONG_PTR after = k.after == -1 ? CTQ_FIRST : k.after == -2 ? CTQ_END : reinterpret_cast<ULONG_PTR>(c[k.after]);
            EXPECT_EQ(box.Insert(Chain({c[2], c[3]}), after, 2), 4);
            std::string order;
            for (ColumnInfo* col : box.Order())
                for (int i = 0; i < 4; ++i)
                    if (col == c[i]) order += "ABXY"[i];
            EXPECT_EQ(order, k.expected);
            EXPECT_EQ(box.Info().columnCount, 4u);
            EXPECT_EQ(box.Query(nullptr, CTQ_LAST), reinterpret_cast<LRESULT>(box.Order().back()));
        }
    }
    // With no columns in the container there is nothing to insert after, so even the address of a
    // plain int is accepted as insertAfter. The same kind of value is refused once a column
    // exists, as the next test shows.
    Box empty;
    std::vector<ColumnInfo*> c = empty.Alloc(1);
    int notAColumn = 0;
    EXPECT_EQ(empty.Insert(c[0], reinterpret_cast<ULONG_PTR>(&notAColumn), 1), 1);  // empty: ignored
}

// A refusal must be all or nothing: most chains below start with the valid free column c[3], which
// must not be left linked when a later column or the insertAfter value turns out bad.
TEST(ColumnMessages, RefusedInsertionsChangeNothing) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style ? "checked" : "unchecked");
        Box box(style), other;
        std::vector<ColumnInfo*> c = box.Alloc(5);  // 0,1 here; 2 in the other container; 3,4 free
        for (ColumnInfo* col : c) col->nextColumn = nullptr;
        box.InsertEach({c[0], c[1]});
        ASSERT_EQ(other.Insert(c[2], CTQ_END, 1), 1);
        // The size field is correct, so the refusal has to come from where the block was made and
        // not from its cb.
        ColumnInfo own = {sizeof(ColumnInfo), 0, 0, nullptr, 0, 0, nullptr, 0};  // the client's, not the library's
        constexpr DWORD kCb = sizeof(ColumnInsertInfo);  // 16 in the 32-bit build
        struct Case {
            const char* name;
            std::vector<ColumnInfo*> chain;
            USHORT count;
            ULONG_PTR after;
            DWORD cb;
        } cases[] = {
            {"cb 12", {c[3]}, 1, CTQ_END, 12},
            {"count 0", {c[3]}, 0, CTQ_END, kCb},
            {"chain shorter than count", {c[3], c[4]}, 3, CTQ_END, kCb},
            {"column already inserted here", {c[3], c[0]}, 2, CTQ_END, kCb},
            {"column of another container", {c[3], c[2]}, 2, CTQ_END, kCb},
            {"client-made column", {c[3], &own}, 2, CTQ_END, kCb},
            {"insertAfter not inserted", {c[3]}, 1, reinterpret_cast<ULONG_PTR>(c[4]), kCb},
            {"insertAfter of another container", {c[3]}, 1, reinterpret_cast<ULONG_PTR>(c[2]), kCb},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            // Chain rewrites nextColumn even in columns that are inserted: the case {c[3], c[0]}
            // sets c[0]->nextColumn to null although c[1] follows it in the container. The order
            // checked next must still be c[0], c[1], so the library cannot depend on the client's
            // links for its own chain.
            EXPECT_EQ(box.Insert(Chain(k.chain), k.after, k.count, k.cb), 0);
            EXPECT_EQ(box.Order(), (std::vector<ColumnInfo*>{c[0], c[1]}));
            EXPECT_EQ(box.Info().columnCount, 2u);
            EXPECT_EQ(other.Order(), (std::vector<ColumnInfo*>{c[2]}));
        }
        // A batch that names one column twice loops; it is refused, not followed.
        c[3]->nextColumn = c[4];
        // The loop runs c[3], c[4], c[3], so a count of 3 reaches c[3] a second time without ever
        // meeting a null link.
        c[4]->nextColumn = c[3];
        EXPECT_EQ(box.Insert(c[3], CTQ_END, 3), 0);
        EXPECT_EQ(box.Info().columnCount, 2u);
        ColumnInsertInfo info = {sizeof info, CTQ_END, 0, 1, 0};
        EXPECT_EQ(box.Send(CTM_INSERTCOLUMNS, 0, reinterpret_cast<LPARAM>(&info)), 0);
        EXPECT_EQ(box.Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(c[3]), 0), 0);
        // Both columns are still allocated and in no container after all the refusals, so they can
        // be freed. Their looped links do not matter, because freeing follows the array.
        EXPECT_EQ(box.Free({c[3], c[4]}), 1);
    }
}

// The replies separate two outcomes: 0 means that the question was valid but there is no such
// column or no width, while -1 means that the column or the command was refused. Both styles must
// give the same answers.
TEST(ColumnMessages, Queries) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style ? "checked" : "unchecked");
        Box box(style), other;
        EXPECT_EQ(box.Query(nullptr, CTQ_FIRST), 0);
        EXPECT_EQ(box.Query(nullptr, CTQ_LAST), 0);
        std::vector<ColumnInfo*> c = box.Alloc(3);
        for (ColumnInfo* col : c) col->nextColumn = nullptr;
        box.InsertEach({c[0], c[1]});
        ASSERT_EQ(other.Insert(c[2], CTQ_END, 1), 1);
        c[0]->width = 0x00050000 | 120;  // only the low 16 bits are the width
        // The case below uses garbage + 5, an address in the middle of a zeroed array on the
        // stack, which is neither a column nor the start of any block.
        int garbage[8] = {};
        struct Case {
            const char* name;
            const void* column;
            UINT command;
            LRESULT expected;
        } cases[] = {
            {"first", nullptr, CTQ_FIRST, reinterpret_cast<LRESULT>(c[0])},
            {"last", nullptr, CTQ_LAST, reinterpret_cast<LRESULT>(c[1])},
            {"prev of the first", c[0], CTQ_PREV, 0},
            {"prev of the second", c[1], CTQ_PREV, reinterpret_cast<LRESULT>(c[0])},
            {"next of the last", c[1], CTQ_NEXT, 0},
            {"set width", c[0], CTQ_WIDTH, 120},
            {"no width set, nothing measured", c[1], CTQ_WIDTH, 0},
            {"command 0x40", c[0], 0x40, -1},
            {"prev of 0", nullptr, CTQ_PREV, -1},
            {"width of 0", nullptr, CTQ_WIDTH, -1},
            {"next of another container's column", c[2], CTQ_NEXT, -1},
            {"width of a foreign block", garbage + 5, CTQ_WIDTH, -1},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            EXPECT_EQ(box.Query(k.column, k.command), k.expected);
        }
        // Only the low 16 bits of lParam are the command.
        EXPECT_EQ(box.Query(nullptr, 0x10000 | CTQ_FIRST), reinterpret_cast<LRESULT>(c[0]));
    }
}

TEST(ColumnMessages, RemovalWithAndWithoutFreeing) {
    Box box, other;
    std::vector<ColumnInfo*> c = box.Alloc(5);  // 0..3 here, 4 in the other container
    for (ColumnInfo* col : c) col->nextColumn = nullptr;
    box.InsertEach({c[0], c[1], c[2], c[3]});
    ASSERT_EQ(other.Insert(c[4], CTQ_END, 1), 1);

    EXPECT_EQ(box.Send(CTM_REMOVECOLUMNS, 0, 2), -1);  // count without an array
    // Without the style foreign, null and repeated entries are skipped.
    EXPECT_EQ(box.Remove({c[1], c[4], nullptr, c[1]}, 0), 3);
    // Of the four entries only c[1] counted, and once: four columns less one leaves the 3 returned
    // above.
    EXPECT_EQ(box.Order(), (std::vector<ColumnInfo*>{c[0], c[2], c[3]}));
    EXPECT_EQ(other.Order(), (std::vector<ColumnInfo*>{c[4]}));
    // A removed column is the client's again: it can go back in, or be freed.
    EXPECT_EQ(box.Insert(c[1], CTQ_FIRST, 1), 4);
    // The count goes from 3 to 4 with the insertion and back to 3 here. Without CTR_FREE the block
    // survives the removal, which is why the explicit free that follows succeeds.
    EXPECT_EQ(box.Remove({c[1]}, 0), 3);
    EXPECT_EQ(box.Free({c[1]}), 1);

    // With CTR_FREE only what this call unlinked is freed: the other container's column survives.
    EXPECT_EQ(box.Remove({c[2], c[4]}, CTR_FREE | CTR_INVALIDATE), 2);
    EXPECT_EQ(other.Order(), (std::vector<ColumnInfo*>{c[4]}));
    // A reply of 0 is a valid "no width"; had c[4] been unlinked or freed, the query would give
    // -1.
    EXPECT_EQ(other.Query(c[4], CTQ_WIDTH), 0);
    EXPECT_EQ(box.Info().columnCount, 2u);

    // At this point c[0] and c[3] are left. They are taken out but stay allocated, so the test has
    // to free them itself at the end.
    EXPECT_EQ(box.Remove({}, 0), 0);  // all, without freeing
    EXPECT_EQ(box.Info().columnCount, 0u);
    EXPECT_EQ(box.Query(nullptr, CTQ_FIRST), 0);
    EXPECT_EQ(box.Remove({c[0]}, 0), 0);  // no columns: 0
    EXPECT_EQ(box.Free({c[0], c[3]}), 1);
}

TEST(ColumnMessages, CheckedRemovalRefusesTheWholeList) {
    Box box(CTS_CHECKPOINTERS);
    std::vector<ColumnInfo*> c = box.Alloc(3);
    for (ColumnInfo* col : c) col->nextColumn = nullptr;
    box.InsertEach({c[0], c[1]});
    // c[2] is allocated but was never inserted. Under CTS_CHECKPOINTERS that one entry refuses the
    // list before anything is unlinked, so c[0] is neither removed nor freed in spite of CTR_FREE.
    EXPECT_EQ(box.Remove({c[0], c[2]}, CTR_FREE), -1);
    EXPECT_EQ(box.Order(), (std::vector<ColumnInfo*>{c[0], c[1]}));
    // The 0 here is the number of columns left, not a failure; a refusal would be -1.
    EXPECT_EQ(box.Remove({c[0], c[1]}, CTR_FREE), 0);
    EXPECT_EQ(box.Free({c[2]}), 1);
}

TEST(ColumnMessages, RemovingAllWithFreeResetsTheSplitAndEmphasisColumns) {
    Box box;
    std::vector<ColumnInfo*> c = box.Alloc(3);
    ASSERT_EQ(box.Insert(c[0], CTQ_END, 3), 3);
    // The CTI_ flags sent with the message choose which fields are taken from this block, so the
    // zeroed rest does not disturb the container's other settings.
    ContainerInfo set = {};
    set.splitColumn = c[1];
    set.emphasisColumn = c[2];
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&set), CTI_SPLITCOLUMN | CTI_EMPHASISCOLUMN), 1);
    EXPECT_EQ(box.Info().splitColumn, c[1]);
    EXPECT_EQ(box.Info().emphasisColumn, c[2]);

    // Removing the split and emphasis columns one by one lets go of them as well.
    EXPECT_EQ(box.Remove({c[1], c[2]}, 0), 1);
    EXPECT_EQ(box.Info().splitColumn, nullptr);
    EXPECT_EQ(box.Info().emphasisColumn, nullptr);
    ASSERT_EQ(box.Insert(Chain({c[1], c[2]}), CTQ_END, 2), 3);

    // The removal above cleared both settings, so they are set again from the same block;
    // otherwise the checks after the removal of all columns would pass without proving anything.
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&set), CTI_SPLITCOLUMN | CTI_EMPHASISCOLUMN), 1);
    EXPECT_EQ(box.Remove({}, CTR_FREE), 0);
    ContainerInfo info = box.Info();
    EXPECT_EQ(info.columnCount, 0u);
    EXPECT_EQ(info.splitColumn, nullptr);
    EXPECT_EQ(info.emphasisColumn, nullptr);
    // The blocks are gone: the library no longer takes them.
    Box other;
    // c[0] now points to a freed block. The 0 depends on the library turning the pointer away,
    // here even without CTS_CHECKPOINTERS.
    EXPECT_EQ(other.Insert(c[0], CTQ_END, 1), 0);
}

TEST(ColumnMessages, SplitAndEmphasisColumnMustBeInThisContainer) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style ? "checked" : "unchecked");
        Box box(style), other;
        std::vector<ColumnInfo*> c = box.Alloc(2);
        c[0]->nextColumn = nullptr;
        ASSERT_EQ(box.Insert(c[0], CTQ_END, 1), 1);
        ASSERT_EQ(other.Insert(c[1], CTQ_END, 1), 1);
        ContainerInfo set = {};
        set.splitColumn = c[1];
        // c[1] is a genuine inserted column, but of the other container. The whole message answers
        // 0 and the split column stays null, with or without the style.
        EXPECT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&set), CTI_SPLITCOLUMN), 0);
        EXPECT_EQ(box.Info().splitColumn, nullptr);
        set.splitColumn = c[0];
        EXPECT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&set), CTI_SPLITCOLUMN), 1);
        EXPECT_EQ(box.Info().splitColumn, c[0]);
    }
}

// A list is freed from front to back and stops at the first entry that may not be freed. What came
// before it is gone, so a reply of 0 does not mean that nothing happened.
TEST(ColumnMessages, FreeingRules) {
    Box box, other;
    std::vector<ColumnInfo*> c = box.Alloc(6);
    for (ColumnInfo* col : c) col->nextColumn = nullptr;
    ASSERT_EQ(box.Insert(c[0], CTQ_END, 1), 1);
    ASSERT_EQ(other.Insert(c[1], CTQ_END, 1), 1);
    ColumnInfo own = {sizeof(ColumnInfo), 0, 0, nullptr, 0, 0, nullptr, 0};

    EXPECT_EQ(box.Send(CTM_FREECOLUMNS, 0, 1), 0);
    EXPECT_EQ(box.Send(CTM_FREECOLUMNS, reinterpret_cast<WPARAM>(c.data()), 0), 0);
    struct Case {
        const char* name;
        ColumnInfo* refused;
    } cases[] = {
        {"inserted in this container", c[0]},
        {"inserted in another container", c[1]},
        {"null entry", nullptr},
        {"client-made block", &own},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<ColumnInfo*> fresh = box.Alloc(2);
        // The refused entry sits between two good ones, so the two calls after this can tell which
        // side of it was reached.
        EXPECT_EQ(box.Free({fresh[0], k.refused, fresh[1]}), 0);
        EXPECT_EQ(box.Free({fresh[0]}), 0);  // freed before the refusal: no longer the library's
        EXPECT_EQ(box.Free({fresh[1]}), 1);  // after it: left alone
    }
    EXPECT_EQ(box.Order(), (std::vector<ColumnInfo*>{c[0]}));
    EXPECT_EQ(other.Order(), (std::vector<ColumnInfo*>{c[1]}));
    EXPECT_EQ(box.Free({c[2], c[2]}), 0);  // listed twice: freed once, then refused
    EXPECT_EQ(box.Free({c[3], c[4], c[5]}), 1);
}

TEST(ColumnMessages, DestroyingTheContainerFreesItsColumns) {
    std::vector<ColumnInfo*> c;
    // Declared outside the inner scope so that it outlives the other container and can be offered
    // that container's columns afterwards.
    Box keeper;
    {
        Box box;
        c = box.Alloc(2);
        ASSERT_EQ(box.Insert(c[0], CTQ_END, 1), 1);  // c[1] stays allocated, not inserted
        c[1]->nextColumn = nullptr;
    }
    EXPECT_EQ(keeper.Insert(c[0], CTQ_END, 1), 0);  // freed with its container
    // The count of 1 also shows that the refused insertion just before linked nothing. From here
    // keeper owns the column and frees it when it is destroyed.
    EXPECT_EQ(keeper.Insert(c[1], CTQ_END, 1), 1);  // never inserted: still the client's
}

TEST(ColumnMessages, DetailViewWithColumnsReadingPastTheRecord) {
    Box box;
    ContainerInfo set = {};
    set.viewFlags = CTV_DETAIL | CTV_COLUMNTITLES;
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&set), CTI_VIEWFLAGS), 1);
    // Three records with extra bytes for a number right after the header and a string pointer after
    // it (offsets 56 and 60 in the 32-bit build).
    constexpr DWORD kNumberAt = CT_RECORDSIZE, kStringAt = kNumberAt + 4;
    // In the 32-bit build this is 60 + 4 = 64, so each record carries 64 - 56 = 8 extra bytes, the
    // amount asked for in the allocation below.
    constexpr DWORD kEnd = kStringAt + sizeof(char*);
    auto* first = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, kEnd - CT_RECORDSIZE, 3));
    ASSERT_NE(first, nullptr);
    static const char* const names[] = {"one", "two", "three"};
    int i = 0;
    for (ContainerRecord* r = first; r; r = r->nextRecord, ++i) {
        DWORD number = 100 + i;
        memcpy(reinterpret_cast<BYTE*>(r) + kNumberAt, &number, 4);
        // Copies the pointer, not the text, since a string cell holds the address of its
        // characters. The names are static and therefore outlive the records.
        memcpy(reinterpret_cast<BYTE*>(r) + kStringAt, &names[i], sizeof names[i]);
        r->iconText = const_cast<char*>(names[i]);
    }
    RecordInsertInfo records = {sizeof records, CTQ_END, nullptr, 1, 0, 3};
    ASSERT_EQ(box.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&records)), 3);

    std::vector<ColumnInfo*> c = box.Alloc(5);
    // With a block that ends at 64, the string at 60 just fits, while the one at 62 would need
    // bytes up to 66. Painting has to cope with such offsets without reading past the record.
    const struct {
        DWORD flags;
        DWORD offset;
    } layout[] = {
        {CTC_NUMBER, kNumberAt},               // inside the record
        {CTC_STRING, kStringAt},               // inside, ending at the last byte
        {CTC_STRING, kStringAt + 2},           // straddles the end of the block
        {CTC_HANDLE | CTC_RIGHT, 0x7FFFFFF0},  // far past any record
        {CTC_DATE | CTC_INVISIBLE, kEnd},      // hidden, at the end
    };
    for (int k = 0; k < 5; ++k) {
        c[k]->dataFlags = layout[k].flags;
        c[k]->dataOffset = layout[k].offset;
        c[k]->titleData = "Title";
        c[k]->width = 40;
    }
    ColumnInsertInfo info = {sizeof info, CTQ_END, 1, 5, 0};
    EXPECT_EQ(box.Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(c[0]), reinterpret_cast<LPARAM>(&info)), 5);
    EXPECT_EQ(box.Send(CTM_INVALIDATECOLUMNS, 0, 0), 1);
    // The cells are read when the window is drawn. Invalidating it and calling UpdateWindow makes
    // the painting happen now, while the columns are still inserted, so a bad read would show up
    // inside this test.
    InvalidateRect(box.window, nullptr, TRUE);
    UpdateWindow(box.window);
    tarntest::PumpMessages();
    // The invisible fifth column is still part of the order: the hidden flag affects the drawing,
    // not membership.
    EXPECT_EQ(box.Order(), c);
    EXPECT_EQ(box.Info().recordCount, 3u);
    EXPECT_EQ(box.Remove({}, CTR_FREE | CTR_INVALIDATE), 0);
    EXPECT_EQ(box.Info().recordCount, 3u);  // records are not touched by column removal
}

}  // namespace
