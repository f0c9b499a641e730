// Container records at scale: a real container window driven through its messages, at 10,000,
// 100,000 and 1,000,000 records, against the system's ListView and TreeView doing the same work.
// Prints total time, time per record and the ratio of per-record time at the largest N to the
// smallest (linear work keeps it near 1), our time over theirs, and memory per record.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "tarnlib.h"

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kSizeCount = 3;
constexpr int kMaxPerMessage = 65535;  // counts travel in a 16-bit word

HWND g_parent;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Committed private memory of the process, summed over its address space (Wine's process memory
// counters report no private bytes).
SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info;
    for (char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        char* next = static_cast<char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

HWND MakeContainer(DWORD style) {
    return CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 300,
                           g_parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
}

LRESULT Send(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); }

// N records, allocated in messages of at most 65535 and chained end to end.
std::vector<ContainerRecord*> Allocate(HWND container, int n) {
    std::vector<ContainerRecord*> records;
    records.reserve(n);
    ContainerRecord* last = nullptr;
    static char text[] = "record";
    for (int made = 0; made < n;) {
        const int batch = n - made < kMaxPerMessage ? n - made : kMaxPerMessage;
        auto* first = reinterpret_cast<ContainerRecord*>(Send(container, CTM_ALLOCRECORDS, 0, batch));
        if (!first) {
            std::printf("allocation failed at %d records\n", made);
            ExitProcess(1);
        }
        if (last) last->nextRecord = first;
        for (ContainerRecord* r = first; r; r = r->nextRecord) {
            r->name = r->text = r->iconText = r->treeText = text;
            records.push_back(r);
            last = r;
        }
        made += batch;
    }
    return records;
}

LRESULT Insert(HWND container, ContainerRecord* first, int count, ULONG_PTR order, ContainerRecord* parent) {
    RecordInsertInfo info{20, order, parent, 0, 0, static_cast<WORD>(count)};
    return Send(container, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info));
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        std::fflush(stdout);
        ExitProcess(1);
    }
}

void RemoveAllAndFree(HWND container) { Send(container, CTM_REMOVERECORDS, 0, CTR_FREE); }

// ---- the measured operations; each returns seconds ----

double ChainInsert(HWND c, const std::vector<ContainerRecord*>& r) {
    const double start = Now();
    for (size_t at = 0; at < r.size(); at += kMaxPerMessage) {
        const int count = r.size() - at < kMaxPerMessage ? static_cast<int>(r.size() - at) : kMaxPerMessage;
        Check(Insert(c, r[at], count, CTQ_END, nullptr) == static_cast<LRESULT>(at + count), "chain insert");
    }
    return Now() - start;
}

double SingleInserts(HWND c, const std::vector<ContainerRecord*>& r) {
    const double start = Now();
    for (size_t i = 0; i < r.size(); ++i) Check(Insert(c, r[i], 1, CTQ_END, nullptr) == static_cast<LRESULT>(i + 1), "insert");
    return Now() - start;
}

double InsertsAfterGiven(HWND c, const std::vector<ContainerRecord*>& r) {
    const double start = Now();
    Check(Insert(c, r[0], 1, CTQ_END, nullptr) == 1, "first");
    for (size_t i = 1; i < r.size(); ++i) {
        Check(Insert(c, r[i], 1, reinterpret_cast<ULONG_PTR>(r[0]), nullptr) == static_cast<LRESULT>(i + 1), "after");
    }
    return Now() - start;
}

double Walk(HWND c, size_t expected) {
    const double start = Now();
    size_t seen = 0;
    for (LRESULT r = Send(c, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY)); r && r != -1;
         r = Send(c, CTM_QUERYRECORD, static_cast<WPARAM>(r), MAKELPARAM(CTQ_NEXT, CTO_DISPLAY))) {
        ++seen;
    }
    const double took = Now() - start;
    Check(seen == expected, "walk");
    return took;
}

double RemoveEveryOther(HWND c, const std::vector<ContainerRecord*>& r) {
    std::vector<ContainerRecord*> odd;
    for (size_t i = 0; i < r.size(); i += 2) odd.push_back(r[i]);
    const double start = Now();
    for (size_t at = 0; at < odd.size(); at += kMaxPerMessage) {
        const int count = odd.size() - at < kMaxPerMessage ? static_cast<int>(odd.size() - at) : kMaxPerMessage;
        Check(Send(c, CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(&odd[at]), count | CTR_FREE) != -1, "remove");
    }
    return Now() - start;
}

double RemoveAll(HWND c) {
    const double start = Now();
    Check(Send(c, CTM_REMOVERECORDS, 0, CTR_FREE) == 0, "remove all");
    return Now() - start;
}

double TreeInsert(HWND c, const std::vector<ContainerRecord*>& r) {
    const double start = Now();
    ContainerRecord* roots[10];
    for (int i = 0; i < 10; ++i) {
        roots[i] = r[i];
        Insert(c, r[i], 1, CTQ_END, nullptr);
    }
    for (size_t i = 10; i < r.size(); ++i) Insert(c, r[i], 1, CTQ_END, roots[i % 10]);
    return Now() - start;
}

// The same tree built the container's fastest way: the roots, then each root's children as chains.
double TreeChainInsert(HWND c, const std::vector<ContainerRecord*>& r) {
    const int n = static_cast<int>(r.size());
    const int perRoot = (n - 10) / 10;
    const double start = Now();
    Check(Insert(c, r[0], 10, CTQ_END, nullptr) == 10, "roots");
    for (int root = 0; root < 10; ++root) {
        const int begin = 10 + root * perRoot;
        const int end = root == 9 ? n : begin + perRoot;
        r[end - 1]->nextRecord = nullptr;  // each root's children form a chain of their own
        for (int at = begin; at < end; at += kMaxPerMessage) {
            const int count = end - at < kMaxPerMessage ? end - at : kMaxPerMessage;
            Check(Insert(c, r[at], count, CTQ_END, r[root]) == 10, "children");
        }
    }
    return Now() - start;
}

// The floor: a message the container answers at once (a query with a bad command).
double MessageFloor(HWND c, int n) {
    const double start = Now();
    for (int i = 0; i < n; ++i) Send(c, CTM_QUERYRECORD, 0, MAKELPARAM(0x8, CTO_DISPLAY));
    return Now() - start;
}

double ListViewInsert(int n, SIZE_T* bytes) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300,
                                g_parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Name");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const SIZE_T before = PrivateBytes();
    const double start = Now();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("record");
    for (int i = 0; i < n; ++i) {
        item.iItem = i;
        Check(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == i, "list insert");
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    const double took = Now() - start;
    *bytes = PrivateBytes() - before;
    DestroyWindow(list);
    return took;
}

double TreeViewInsert(int n, SIZE_T* bytes) {
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, g_parent,
                                reinterpret_cast<HMENU>(3), nullptr, nullptr);
    const SIZE_T before = PrivateBytes();
    const double start = Now();
    SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    TVINSERTSTRUCTA insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("record");
    HTREEITEM roots[10];
    for (int i = 0; i < 10; ++i) {
        insert.hParent = TVI_ROOT;
        roots[i] = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    for (int i = 10; i < n; ++i) {
        insert.hParent = roots[i % 10];
        if (!SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert))) {
            std::printf("  the system TreeView refused item %d of %d\n", i, n);
            DestroyWindow(tree);
            return -1;
        }
    }
    SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
    const double took = Now() - start;
    *bytes = PrivateBytes() - before;
    DestroyWindow(tree);
    return took;
}

// ---- reporting ----

struct Row {
    const char* name;
    double seconds[kSizeCount];
};

// Our operations are run kRepeats times and the fastest run counts, which keeps other work on the
// machine out of the figures; each figure is printed once its last run is done. A negative time
// marks a run skipped.
constexpr int kRepeats = 3;
int g_repeat = 0;
int g_lastRepeat = kRepeats - 1;

void Measured(Row& row, int s, double seconds) {
    if (g_repeat == 0 || seconds < row.seconds[s]) row.seconds[s] = seconds;
    if (g_repeat != g_lastRepeat) return;
    if (row.seconds[s] < 0) std::printf("  N=%-8d %-44s    failed\n", kSizes[s], row.name);
    else std::printf("  N=%-8d %-44s %10.1f ms\n", kSizes[s], row.name, row.seconds[s] * 1e3);
    std::fflush(stdout);
}

// The system controls run at 10,000 and 100,000 records only: under Wine their insertion grows faster
// than linearly and a million items take many minutes.
bool WithinBudget(const Row&, int s) { return kSizes[s] <= 100000; }

void PrintRow(const Row& row) {
    std::printf("%-44s", row.name);
    int last = 0;
    for (int s = 0; s < kSizeCount; ++s) {
        if (row.seconds[s] < 0) {
            std::printf(" %22s", "skipped");
            continue;
        }
        last = s;
        std::printf(" %9.1f ms %7.0f ns", row.seconds[s] * 1e3, row.seconds[s] * 1e9 / kSizes[s]);
    }
    const double small = row.seconds[0] / kSizes[0];
    const double large = row.seconds[last] / kSizes[last];
    std::printf("   %5.2f (N=%d / N=%d)\n", large / small, kSizes[last], kSizes[0]);
}

void PrintVersus(const char* name, const Row& ours, const Row& theirs) {
    std::printf("%-44s", name);
    for (int s = 0; s < kSizeCount; ++s) {
        if (theirs.seconds[s] < 0) {
            std::printf("   N=%d: skipped", kSizes[s]);
            continue;
        }
        std::printf("   N=%d: ours/theirs %.4f (%.1fx faster)", kSizes[s], ours.seconds[s] / theirs.seconds[s],
                    theirs.seconds[s] / ours.seconds[s]);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    if (!LoadLibraryA("TARNLIB.DLL")) {
        std::printf("TARNLIB.DLL did not load\n");
        return 1;
    }
    g_parent = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);

    Row alloc{"CTM_ALLOCRECORDS (65535 a message)", {}};
    Row chain{"CTM_INSERTRECORDS chain at end (65535/msg)", {}};
    Row single{"single insertions at end", {}};
    Row after{"insertions each after a given record", {}};
    Row chainChecked{"chain at end, CTS_CHECKPOINTERS", {}};
    Row singleChecked{"single at end, CTS_CHECKPOINTERS", {}};
    Row afterChecked{"after a given record, CTS_CHECKPOINTERS", {}};
    Row walk{"full walk with CTQ_NEXT", {}};
    Row removeOdd{"remove every other record by array", {}};
    Row removeAll{"remove all with CTR_FREE", {}};
    Row ourTree{"tree: 10 roots, N/10 children each (ours)", {}};
    Row ourTreeChains{"same tree, children as chains (ours)", {}};
    Row floor{"message floor (CTM_QUERYRECORD, bad command)", {}};
    Row listView{"ListView LVM_INSERTITEMA at end (no redraw)", {}};
    Row treeView{"TreeView TVM_INSERTITEMA TVI_LAST, 10 roots", {}};
    double ourBytes[kSizeCount], listBytes[kSizeCount], treeBytes[kSizeCount];

    for (int s = 0; s < kSizeCount; ++s)
    for (g_repeat = 0; g_repeat < kRepeats; ++g_repeat) {
        const int n = kSizes[s];
        HWND c = MakeContainer(0);
        const SIZE_T before = PrivateBytes();
        double start = Now();
        std::vector<ContainerRecord*> r = Allocate(c, n);
        Measured(alloc, s, Now() - start);
        Measured(chain, s, ChainInsert(c, r));
        if (g_repeat == 0) ourBytes[s] = static_cast<double>(PrivateBytes() - before) / n;
        Measured(walk, s, Walk(c, n));
        Measured(removeAll, s, RemoveAll(c));

        r = Allocate(c, n);
        Measured(single, s, SingleInserts(c, r));
        Measured(removeOdd, s, RemoveEveryOther(c, r));
        RemoveAllAndFree(c);

        r = Allocate(c, n);
        Measured(after, s, InsertsAfterGiven(c, r));
        RemoveAllAndFree(c);

        r = Allocate(c, n);
        Measured(ourTree, s, TreeInsert(c, r));
        RemoveAllAndFree(c);
        r = Allocate(c, n);
        Measured(ourTreeChains, s, TreeChainInsert(c, r));
        RemoveAllAndFree(c);
        Measured(floor, s, MessageFloor(c, n));
        DestroyWindow(c);

        HWND checked = MakeContainer(CTS_CHECKPOINTERS);
        r = Allocate(checked, n);
        Measured(chainChecked, s, ChainInsert(checked, r));
        RemoveAllAndFree(checked);
        r = Allocate(checked, n);
        Measured(singleChecked, s, SingleInserts(checked, r));
        RemoveAllAndFree(checked);
        r = Allocate(checked, n);
        Measured(afterChecked, s, InsertsAfterGiven(checked, r));
        RemoveAllAndFree(checked);
        DestroyWindow(checked);
    }
    g_repeat = g_lastRepeat = 0;  // the system controls run once
    for (int s = 0; s < kSizeCount; ++s) {
        const int n = kSizes[s];
        SIZE_T bytes = 0;
        listView.seconds[s] = treeView.seconds[s] = -1;
        listBytes[s] = treeBytes[s] = -1;
        if (WithinBudget(listView, s)) {
            Measured(listView, s, ListViewInsert(n, &bytes));
            listBytes[s] = static_cast<double>(bytes) / n;
        }
        if (WithinBudget(treeView, s)) {
            Measured(treeView, s, TreeViewInsert(n, &bytes));
            treeBytes[s] = static_cast<double>(bytes) / n;
        }
    }

    std::printf("%-44s", "operation");
    for (int n : kSizes) std::printf("   N=%-7d total  per record", n);
    std::printf("   ratio (per record, largest N / smallest)\n");
    for (const Row* row : {&alloc, &chain, &single, &after, &chainChecked, &singleChecked, &afterChecked, &walk,
                           &removeOdd, &removeAll, &ourTree, &ourTreeChains, &floor, &listView, &treeView}) {
        PrintRow(*row);
    }
    std::printf("\n");
    PrintVersus("chain insertion vs ListView", chain, listView);
    PrintVersus("single insertions vs ListView", single, listView);
    PrintVersus("tree by chains vs TreeView", ourTreeChains, treeView);
    PrintVersus("tree one by one vs TreeView", ourTree, treeView);
    std::printf("\nmemory per record (private bytes, record + node + index for ours):\n");
    for (int s = 0; s < kSizeCount; ++s) {
        std::printf("  N=%-8d ours %6.0f", kSizes[s], ourBytes[s]);
        if (listBytes[s] >= 0) std::printf("   ListView %6.0f   TreeView %6.0f", listBytes[s], treeBytes[s]);
        std::printf("\n");
    }
    DestroyWindow(g_parent);
    return 0;
}
