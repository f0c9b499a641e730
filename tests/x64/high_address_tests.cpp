// A 64-bit client whose records, columns, pages, blocks and texts all lie above 4 GB: the low 4 GB
// of address space are reserved before anything is made, and the runtime heap is filled until it
// grows past them, so both the library's allocations and the client's own land high. Every message
// that takes, returns or notifies one of them must then give back the same address; a pointer
// truncated to 32 bits anywhere on the way fails here.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

constexpr ULONG_PTR kFourGigabytes = 0x100000000ull;
// Needs 45 bits, so a value cut to 32 bits comes back as 0x56789ABC and fails the comparison.
constexpr LPARAM kWideValue = 0x123456789ABCll;
constexpr int kContainerId = 0x31;
constexpr int kNotebookId = 0x32;

bool High(const void* p) { return reinterpret_cast<ULONG_PTR>(p) >= kFourGigabytes; }

// Walks the address space region by region from 64 KB up and reserves the free stretches without
// committing memory. Once they are taken, an allocation that leaves the address to the system has
// to land above 4 GB.
void ReserveLowAddressSpace() {
    for (ULONG_PTR at = 0x10000; at < kFourGigabytes;) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region)) break;
        ULONG_PTR end = reinterpret_cast<ULONG_PTR>(region.BaseAddress) + region.RegionSize;
        if (region.State == MEM_FREE) {
            // Reservations start on 64 KB boundaries and VirtualAlloc rounds an address down,
            // which could run into the occupied region before it. Rounding up avoids that: 0x12000
            // becomes 0x20000. A gap that ends at or before the rounded start is skipped by the
            // test below.
            const ULONG_PTR start = (at + 0xFFFF) & ~static_cast<ULONG_PTR>(0xFFFF);
            // The last free region may run across the 4 GB line; clipping it leaves the space
            // above for the allocations under test.
            const ULONG_PTR stop = end < kFourGigabytes ? end : kFourGigabytes;
            if (stop > start)
                VirtualAlloc(reinterpret_cast<void*>(start), stop - start, MEM_RESERVE, PAGE_NOACCESS);
        }
        at = end;
    }
}

// Takes every free block of the runtime heap below 4 GB, for each size class the library asks
// for, so that its next allocations come from the part of the heap that grew above.
void FillLowHeap() {
    // Holds the low blocks for the life of the process. Freeing them would hand low addresses back
    // to the heap.
    static std::vector<void*> kept;
    for (size_t size = 16; size <= 64 * 1024; size *= 2) {
        // The cap bounds the work for a size class whose blocks keep coming from below 4 GB.
        for (int i = 0; i < 2000000; ++i) {
            void* p = std::malloc(size);
            // The first high block is taken as the sign that the low part is used up for this
            // size. It is given back for later use; on a failed allocation, free receives null and
            // does nothing.
            if (!p || High(p)) {
                std::free(p);
                break;
            }
            kept.push_back(p);
        }
    }
}

class HighAddresses : public ::testing::Environment {
public:
    // Runs before the first test. The reservation must come first: otherwise the heap could grow
    // into low space again while it is being filled.
    void SetUp() override {
        ReserveLowAddressSpace();
        FillLowHeap();
    }
};
// The initializer registers the environment before main runs, so RUN_ALL_TESTS finds it.
// GoogleTest owns the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HighAddresses);

// Client memory above 4 GB.
template <typename T>
T* ClientBlock(size_t count = 1) {
    // VirtualAlloc returns zeroed pages, so the tests set just the fields they need and the rest
    // read as zero. The blocks are never released here.
    void* p = VirtualAlloc(nullptr, sizeof(T) * count, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    return static_cast<T*>(p);
}
char* ClientText(const char* text) {
    char* copy = ClientBlock<char>(std::strlen(text) + 1);
    std::strcpy(copy, text);
    return copy;
}

// Takes wParam as a pointer, so the calls below that pass a size or a count there cast the number
// to a pointer first.
LRESULT Send(HWND w, UINT m, const void* wp, LPARAM lp = 0) {
    return SendMessageA(w, m, reinterpret_cast<WPARAM>(wp), lp);
}
template <typename T>
T* Pointer(LRESULT result) {
    return reinterpret_cast<T*>(result);
}

// Records whose order the client keeps in its own extra bytes, compared through the callback.
std::vector<const void*> g_compared;
// The int key sits directly behind the record, at a + 1, in the extra bytes asked for at
// allocation. A negative result puts a first: 10 - 30 = -20. Both addresses are logged so the test
// can check that the library passed whole pointers.
LONG CALLBACK CompareByKey(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    g_compared.push_back(a);
    g_compared.push_back(b);
    const int ka = *reinterpret_cast<int*>(a + 1), kb = *reinterpret_cast<int*>(b + 1);
    return ka - kb;
}

// Checks the ground the other tests stand on: if client blocks, heap blocks or the program's own
// code lay low, a truncated pointer could pass unnoticed.
TEST(HighAddresses, ClientMemoryAndTheLibrarysLieAboveFourGigabytes) {
    char* text = ClientText("x");
    // The cast makes a failure print the address instead of the text.
    EXPECT_TRUE(High(text)) << static_cast<void*>(text);
    void* heap = std::calloc(1, 100);
    EXPECT_TRUE(High(heap)) << heap;
    std::free(heap);
    EXPECT_TRUE(High(reinterpret_cast<void*>(&CompareByKey)));
}

TEST(HighAddresses, ContainerRecordsColumnsAndSettings) {
    tarntest::TestParent parent;
    // The emphasis notice passes a block, so the record pointer is read out of it during the send.
    parent.detailOf = [](UINT code, LPARAM lp) -> LPARAM {
        return code == CTN_EMPHASIS ? reinterpret_cast<LPARAM>(reinterpret_cast<EmphasisInfo*>(lp)->record) : lp;
    };
    HWND box = tarntest::CreateControl(TARN_CONTAINER_CLASS, WS_VISIBLE | CTS_EXTENDEDSEL, 0, 0, 300, 200,
                                       parent.hwnd(), kContainerId);
    ASSERT_NE(box, nullptr);

    // Settings: a sort callback, a title and (below) a split column, all above 4 GB.
    auto* info = ClientBlock<ContainerInfo>();
    // Set before the records go in, because the insertion below is expected to sort through it.
    info->sortCompare = CompareByKey;
    info->title = ClientText("High");
    info->viewFlags = CTV_DETAIL | CTV_TITLE;
    ASSERT_EQ(Send(box, CTM_SETINFO, info, CTI_SORTCOMPARE | CTI_TITLE | CTI_VIEWFLAGS), 1);

    // Asks for three records with sizeof(int) extra bytes; they come back as a chain linked
    // through nextRecord.
    auto* first = Pointer<ContainerRecord>(Send(box, CTM_ALLOCRECORDS, reinterpret_cast<void*>(sizeof(int)), 3));
    ASSERT_NE(first, nullptr);
    std::vector<ContainerRecord*> r;
    // Given out in chain order, so r[0] has 30, r[1] has 10 and r[2] has 20.
    const int keys[] = {30, 10, 20};
    for (ContainerRecord* p = first; p; p = p->nextRecord) {
        EXPECT_TRUE(High(p)) << p;
        *reinterpret_cast<int*>(p + 1) = keys[r.size()];
        p->name = p->text = p->iconText = ClientText("record");
        r.push_back(p);
    }
    ASSERT_EQ(r.size(), 3u);
    auto* insert = ClientBlock<RecordInsertInfo>();
    *insert = {sizeof(RecordInsertInfo), CTQ_END, nullptr, 1, 0, 3};
    ASSERT_EQ(Send(box, CTM_INSERTRECORDS, first, reinterpret_cast<LPARAM>(insert)), 3);
    // Without this check the loop below would pass on an empty list, even if the callback had
    // never run.
    ASSERT_FALSE(g_compared.empty());
    for (const void* p : g_compared) EXPECT_TRUE(p == r[0] || p == r[1] || p == r[2]) << p;

    // Sorted by key: 10, 20, 30.
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORD, nullptr, CTQ_FIRSTCHILD)), r[1]);
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORD, r[1], MAKELPARAM(CTQ_NEXT, CTO_DISPLAY))), r[2]);
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORD, nullptr, CTQ_LASTCHILD)), r[0]);
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORD, r[0], MAKELPARAM(CTQ_PREV, CTO_DISPLAY))), r[2]);

    // Drops the notices from creation and insertion, so the exact comparison below sees the
    // emphasis change alone.
    parent.Clear();
    EXPECT_EQ(Send(box, CTM_SETRECORDEMPHASIS, r[2], MAKELPARAM(1, CTE_SELECTED)), 1);
    tarntest::ExpectNotices(parent, {{CTN_EMPHASIS, kContainerId, reinterpret_cast<LPARAM>(r[2])}});
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORDEMPHASIS, reinterpret_cast<void*>(CTQ_FIRST),
                                            CTE_SELECTED)),
              r[2]);

    // Columns, their titles and their insert block above 4 GB.
    auto* firstColumn = Pointer<ColumnInfo>(Send(box, CTM_ALLOCCOLUMNS, reinterpret_cast<void*>(2)));
    ASSERT_NE(firstColumn, nullptr);
    ColumnInfo* c[] = {firstColumn, firstColumn->nextColumn};
    ASSERT_NE(c[1], nullptr);
    for (ColumnInfo* column : c) {
        EXPECT_TRUE(High(column)) << column;
        column->titleData = ClientText("Title");
        column->dataFlags = CTC_NUMBER;
        // The offset just past the record is where the sort key lies, so the column's number is
        // that same int.
        column->dataOffset = sizeof(ContainerRecord);
        column->userData = static_cast<ULONG_PTR>(kWideValue);
    }
    auto* columns = ClientBlock<ColumnInsertInfo>();
    *columns = {sizeof(ColumnInsertInfo), CTQ_END, 1, 2, 0};
    ASSERT_EQ(Send(box, CTM_INSERTCOLUMNS, c[0], reinterpret_cast<LPARAM>(columns)), 2);
    EXPECT_EQ(Pointer<ColumnInfo>(Send(box, CTM_QUERYCOLUMN, nullptr, CTQ_FIRST)), c[0]);
    EXPECT_EQ(Pointer<ColumnInfo>(Send(box, CTM_QUERYCOLUMN, c[0], CTQ_NEXT)), c[1]);
    EXPECT_EQ(Pointer<ColumnInfo>(Send(box, CTM_QUERYCOLUMN, nullptr, CTQ_LAST)), c[1]);
    EXPECT_EQ(c[1]->userData, static_cast<ULONG_PTR>(kWideValue));

    info->splitColumn = c[0];
    info->emphasisColumn = c[1];
    ASSERT_EQ(Send(box, CTM_SETINFO, info, CTI_SPLITCOLUMN | CTI_EMPHASISCOLUMN), 1);
    // A fresh zeroed block, so a field the library fails to fill cannot match by leftover content.
    auto* back = ClientBlock<ContainerInfo>();
    ASSERT_EQ(Send(box, CTM_QUERYINFO, back, sizeof(ContainerInfo)), LRESULT{sizeof(ContainerInfo)});
    EXPECT_EQ(back->sortCompare, &CompareByKey);
    // Compares addresses, not characters: the client's own title pointer must come back.
    EXPECT_EQ(back->title, info->title);
    EXPECT_EQ(back->splitColumn, c[0]);
    EXPECT_EQ(back->emphasisColumn, c[1]);
    EXPECT_EQ(back->recordCount, 3u);
    EXPECT_EQ(back->columnCount, 2u);
    // RDW_UPDATENOW paints before the call returns, so the drawing code has to follow the high
    // column, record and text pointers here. Nothing is asserted; a bad pointer would fault.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // Removal through client arrays above 4 GB.
    auto* removeColumns = ClientBlock<ColumnInfo*>(2);
    removeColumns[0] = c[1];
    EXPECT_EQ(Send(box, CTM_REMOVECOLUMNS, removeColumns, 1 | CTR_FREE), 1);
    EXPECT_EQ(Pointer<ColumnInfo>(Send(box, CTM_QUERYCOLUMN, nullptr, CTQ_LAST)), c[0]);
    auto* removeRecords = ClientBlock<ContainerRecord*>(2);
    removeRecords[0] = r[1];
    // The result is the number left: 3 - 1 = 2, as 2 - 1 = 1 for the columns above. CTR_FREE also
    // gives up the record, so r[1] must not be read afterwards.
    EXPECT_EQ(Send(box, CTM_REMOVERECORDS, removeRecords, 1 | CTR_FREE), 2);
    EXPECT_EQ(Pointer<ContainerRecord>(Send(box, CTM_QUERYRECORD, nullptr, CTQ_FIRSTCHILD)), r[2]);
    DestroyWindow(box);
}

TEST(HighAddresses, NotebookPagesDataAndTexts) {
    tarntest::TestParent parent;
    // Both notices pass a block, so the new page or the removed page's data is copied out during
    // the send; other codes record 0.
    parent.detailOf = [](UINT code, LPARAM lp) -> LPARAM {
        if (code == NBN_PAGESHOWN) return reinterpret_cast<LPARAM>(reinterpret_cast<NotebookTurnBlock*>(lp)->newPage);
        if (code == NBN_PAGEREMOVED) return static_cast<LPARAM>(reinterpret_cast<NotebookRemoveBlock*>(lp)->data);
        return 0;
    };
    HWND book = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, WS_VISIBLE, 0, 0, 400, 300, parent.hwnd(), kNotebookId);
    ASSERT_NE(book, nullptr);
    std::vector<NotebookPage*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* page = Pointer<NotebookPage>(Send(book, NBM_ADDPAGE, nullptr, MAKELPARAM(NBPS_MAJOR, NBP_LAST)));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(High(page)) << page;
        pages.push_back(page);
    }
    EXPECT_EQ(Pointer<NotebookPage>(Send(book, NBM_FINDPAGE, pages[0], NBP_NEXT)), pages[1]);
    EXPECT_EQ(Pointer<NotebookPage>(Send(book, NBM_FINDPAGE, nullptr, NBP_LAST)), pages[2]);

    // The page's application value is pointer-sized: a 64-bit client keeps a pointer there.
    EXPECT_EQ(Send(book, NBM_SETPAGEDATA, pages[1], kWideValue), 1);
    EXPECT_EQ(Send(book, NBM_GETPAGEDATA, pages[1]), kWideValue);

    EXPECT_EQ(Send(book, NBM_SETTABTEXT, pages[1], reinterpret_cast<LPARAM>(ClientText("Far away"))), 1);
    auto* buffer = ClientBlock<NotebookTextBuffer>();
    buffer->buffer = ClientBlock<char>(32);
    buffer->size = 32;
    // The result counts the characters without the terminator: "Far away" is 8.
    EXPECT_EQ(Send(book, NBM_GETTABTEXT, pages[1], reinterpret_cast<LPARAM>(buffer)), 8);
    EXPECT_STREQ(buffer->buffer, "Far away");

    // Window handles carry just 32 significant bits even in 64-bit programs, so this checks the
    // handle's round trip, not a high address.
    HWND client = CreateWindowExA(0, "STATIC", "page", WS_CHILD, 0, 0, 10, 10, parent.hwnd(), nullptr, nullptr,
                                  nullptr);
    EXPECT_EQ(Send(book, NBM_SETPAGEWINDOW, pages[1], reinterpret_cast<LPARAM>(client)), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(Send(book, NBM_GETPAGEWINDOW, pages[1])), client);

    parent.Clear();
    EXPECT_EQ(Send(book, NBM_SHOWPAGE, pages[1]), 1);
    EXPECT_EQ(Pointer<NotebookPage>(Send(book, NBM_FINDPAGE, nullptr, NBP_TOP)), pages[1]);
    // Other notices may arrive with the page change, so the one of interest is picked out by code
    // and must appear exactly once.
    std::vector<LPARAM> shown;
    for (const tarntest::SeenNotice& n : parent.notices)
        if (n.code == NBN_PAGESHOWN) shown.push_back(n.detail);
    EXPECT_EQ(shown, std::vector<LPARAM>{reinterpret_cast<LPARAM>(pages[1])});

    parent.Clear();
    EXPECT_EQ(Send(book, NBM_REMOVEPAGES, pages[1], NBR_SINGLE), 1);
    std::vector<LPARAM> removed;
    for (const tarntest::SeenNotice& n : parent.notices)
        if (n.code == NBN_PAGEREMOVED) removed.push_back(n.detail);
    // The value stored with NBM_SETPAGEDATA must arrive whole in the removal notice. The braces
    // matter: parentheses would ask for a vector of that many elements.
    EXPECT_EQ(removed, std::vector<LPARAM>{kWideValue});
    // With the middle page gone, its neighbours must be linked to each other.
    EXPECT_EQ(Pointer<NotebookPage>(Send(book, NBM_FINDPAGE, pages[0], NBP_NEXT)), pages[2]);
    DestroyWindow(book);
}

}  // namespace
