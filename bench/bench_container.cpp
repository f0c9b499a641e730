// Container records against the system list and tree controls, side by side in one process, doing
// the work a client does: every record is allocated with CTM_ALLOCRECORDS and given a text of its
// own ("record <i>" in its extra bytes), as each list or tree item gets its own copy of the same
// text. Every comparison runs ours and the peer the same number of times at 10,000, 100,000 and
// 1,000,000 records, alternating which goes first; figures are medians, in nanoseconds per record.
// Memory per record is measured in a fresh process for each side and size. The last tables give
// the ratios (peer / ours), the per-record scaling (1M / 10k) and each goal, met or not.
//
//   bench_container.exe                   all rows at every size
//   bench_container.exe 10000 100000      the given sizes only
//   bench_container.exe memory KIND N     (internal) one memory figure, exit code = bytes x 100
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tarnlib.h"

namespace {

constexpr int kAllSizes[] = {10000, 100000, 1000000};
constexpr int kMaxSizes = 3;
constexpr int kSamples = 3;
constexpr int kMaxPerMessage = 65535;  // counts travel in a 16-bit word
constexpr int kRoots = 10;
constexpr WPARAM kTextBytes = 16;  // "record 1000000" and its terminator fit

HWND g_parent;
int g_sizes[kMaxSizes];
int g_sizeCount = 0;

double Now() {
    static const double tick = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1.0 / static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * tick;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    ExitProcess(1);
}

// "record <i>", written by both sides with the same code.
void FormatText(char* out, int i) {
    static const char prefix[] = "record ";
    std::memcpy(out, prefix, sizeof prefix - 1);
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + i % 10);
        i /= 10;
    } while (i);
    char* at = out + sizeof prefix - 1;
    while (n) *at++ = digits[--n];
    *at = 0;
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

LRESULT Send(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); }

// ---- our side ----

HWND MakeContainer(DWORD style) {
    return CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 300,
                           g_parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
}

// Allocates `count` records, each with its text in its extra bytes, numbered from `number`.
ContainerRecord* AllocateWithTexts(HWND c, int count, int number) {
    auto* first = reinterpret_cast<ContainerRecord*>(Send(c, CTM_ALLOCRECORDS, kTextBytes, count));
    Check(first != nullptr, "CTM_ALLOCRECORDS");
    for (ContainerRecord* r = first; r; r = r->nextRecord) {
        char* text = reinterpret_cast<char*>(r) + r->cb;
        FormatText(text, number++);
        r->name = r->text = r->iconText = r->treeText = text;
    }
    return first;
}

LRESULT Insert(HWND c, ContainerRecord* first, int count, ULONG_PTR order, ContainerRecord* parent) {
    RecordInsertInfo info{sizeof info, order, parent, 0, 0, static_cast<WORD>(count)};
    return Send(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info));
}

LRESULT Query(HWND c, ContainerRecord* r, WORD command) {
    return Send(c, CTM_QUERYRECORD, reinterpret_cast<WPARAM>(r), MAKELPARAM(command, CTO_DISPLAY));
}

// Chains of at most 65535 records, each allocated, given texts and inserted at the end of `parent`.
void LoadChains(HWND c, int n, int number, ContainerRecord* parent) {
    for (int made = 0; made < n;) {
        const int batch = std::min(n - made, kMaxPerMessage);
        ContainerRecord* first = AllocateWithTexts(c, batch, number + made);
        Check(Insert(c, first, batch, CTQ_END, parent) != 0, "chain insert");
        made += batch;
    }
}

void LoadOneByOne(HWND c, int n) {
    for (int i = 0; i < n; ++i) {
        ContainerRecord* r = AllocateWithTexts(c, 1, i);
        Check(Insert(c, r, 1, CTQ_END, nullptr) == i + 1, "insert one");
    }
}

// Ten roots, then each further record under root i % 10.
void TreeOneByOne(HWND c, int n) {
    ContainerRecord* roots[kRoots];
    for (int i = 0; i < kRoots; ++i) {
        roots[i] = AllocateWithTexts(c, 1, i);
        Check(Insert(c, roots[i], 1, CTQ_END, nullptr) != 0, "root");
    }
    for (int i = kRoots; i < n; ++i) {
        ContainerRecord* r = AllocateWithTexts(c, 1, i);
        Check(Insert(c, r, 1, CTQ_END, roots[i % kRoots]) != 0, "child");
    }
}

// The same tree, each root's children allocated and inserted as chains.
void TreeByChains(HWND c, int n) {
    ContainerRecord* roots = AllocateWithTexts(c, kRoots, 0);
    Check(Insert(c, roots, kRoots, CTQ_END, nullptr) == kRoots, "roots");
    const int perRoot = (n - kRoots) / kRoots;
    int number = kRoots;
    ContainerRecord* root = roots;
    for (int i = 0; i < kRoots; ++i, root = root->nextRecord) {
        const int count = i == kRoots - 1 ? n - number : perRoot;
        LoadChains(c, count, number, root);
        number += count;
    }
}

int WalkFlat(HWND c) {
    int seen = 0;
    for (LRESULT r = Query(c, nullptr, CTQ_FIRST); r && r != -1;
         r = Query(c, reinterpret_cast<ContainerRecord*>(r), CTQ_NEXT)) {
        ++seen;
    }
    return seen;
}

// Pre-order: first child, else next sibling, else the next sibling of the nearest ancestor.
int WalkTree(HWND c) {
    int seen = 0;
    auto* r = reinterpret_cast<ContainerRecord*>(Query(c, nullptr, CTQ_FIRST));
    while (r) {
        ++seen;
        if (auto* child = reinterpret_cast<ContainerRecord*>(Query(c, r, CTQ_FIRSTCHILD))) {
            r = child;
            continue;
        }
        for (; r; r = reinterpret_cast<ContainerRecord*>(Query(c, r, CTQ_PARENT))) {
            if (auto* next = reinterpret_cast<ContainerRecord*>(Query(c, r, CTQ_NEXT))) {
                r = next;
                break;
            }
        }
    }
    return seen;
}

void RemoveEveryOther(HWND c, int n) {
    std::vector<ContainerRecord*> odd;
    odd.reserve(n / 2 + 1);
    int i = 0;
    for (LRESULT r = Query(c, nullptr, CTQ_FIRST); r; r = Query(c, reinterpret_cast<ContainerRecord*>(r), CTQ_NEXT)) {
        if (i++ % 2 == 0) odd.push_back(reinterpret_cast<ContainerRecord*>(r));
    }
    for (size_t at = 0; at < odd.size(); at += kMaxPerMessage) {
        const int count = static_cast<int>(std::min<size_t>(odd.size() - at, kMaxPerMessage));
        Check(Send(c, CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(&odd[at]), count | CTR_FREE) != -1, "remove");
    }
}

// Each record allocated and inserted right after the first one.
void InsertAfterFirst(HWND c, int n) {
    ContainerRecord* first = AllocateWithTexts(c, 1, 0);
    Check(Insert(c, first, 1, CTQ_END, nullptr) == 1, "first");
    for (int i = 1; i < n; ++i) {
        ContainerRecord* r = AllocateWithTexts(c, 1, i);
        Check(Insert(c, r, 1, reinterpret_cast<ULONG_PTR>(first), nullptr) == i + 1, "after");
    }
}

// N columns allocated and inserted at the end in batches of at most 65535.
void ColumnLoad(HWND c, std::vector<ColumnInfo*>& columns, int n) {
    for (int made = 0; made < n;) {
        const int batch = std::min(n - made, kMaxPerMessage);
        auto* first = reinterpret_cast<ColumnInfo*>(Send(c, CTM_ALLOCCOLUMNS, batch, 0));
        Check(first != nullptr, "column allocation");
        for (ColumnInfo* column = first; column; column = column->nextColumn) columns.push_back(column);
        ColumnInsertInfo info{sizeof(ColumnInsertInfo), CTQ_END, 0, static_cast<WORD>(batch), 0};
        Check(Send(c, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)) ==
                  ((made + batch) & 0xFFFF), "column insert");
        made += batch;
    }
}

void ColumnQueries(HWND c, const std::vector<ColumnInfo*>& columns) {
    for (ColumnInfo* column : columns) {
        Check(Send(c, CTM_QUERYCOLUMN, reinterpret_cast<WPARAM>(column), CTQ_WIDTH) == 0, "column query");
    }
}

void ColumnRemoveEveryOther(HWND c, const std::vector<ColumnInfo*>& columns) {
    std::vector<ColumnInfo*> odd;
    for (size_t i = 0; i < columns.size(); i += 2) odd.push_back(columns[i]);
    for (size_t at = 0; at < odd.size(); at += kMaxPerMessage) {
        const int count = static_cast<int>(std::min<size_t>(odd.size() - at, kMaxPerMessage));
        Check(Send(c, CTM_REMOVECOLUMNS, reinterpret_cast<WPARAM>(&odd[at]), count | CTR_FREE) != -1, "column remove");
    }
}

void RemoveAll(HWND c) { Check(Send(c, CTM_REMOVERECORDS, 0, CTR_FREE) == 0, "remove all"); }

// The bare cost of reaching the container: a query with a bad command is refused at once.
void MessageFloor(HWND c, int n) {
    for (int i = 0; i < n; ++i) Send(c, CTM_QUERYRECORD, 0, MAKELPARAM(0x8, CTO_DISPLAY));
}

// ---- the peers ----

HWND MakeList() {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300, g_parent,
                                reinterpret_cast<HMENU>(2), nullptr, nullptr);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Name");
    Send(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    Send(list, WM_SETREDRAW, FALSE, 0);
    return list;
}

void ListLoad(HWND list, int n) {
    char text[kTextBytes];
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.pszText = text;
    for (int i = 0; i < n; ++i) {
        FormatText(text, i);
        item.iItem = i;
        Check(Send(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == i, "list insert");
    }
}

int ListWalk(HWND list) {
    int seen = 0;
    for (LRESULT i = Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_ALL); i != -1;
         i = Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_ALL)) {
        ++seen;
    }
    return seen;
}

HWND MakeTree() {
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, g_parent,
                                reinterpret_cast<HMENU>(3), nullptr, nullptr);
    Send(tree, WM_SETREDRAW, FALSE, 0);
    return tree;
}

void TreeLoad(HWND tree, int n) {
    char text[kTextBytes];
    TVINSERTSTRUCTA insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    HTREEITEM roots[kRoots];
    for (int i = 0; i < n; ++i) {
        FormatText(text, i);
        insert.hParent = i < kRoots ? TVI_ROOT : roots[i % kRoots];
        auto item = reinterpret_cast<HTREEITEM>(Send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        Check(item != nullptr, "tree insert");
        if (i < kRoots) roots[i] = item;
    }
}

HTREEITEM TreeNext(HWND tree, HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

int TreeWalk(HWND tree) {
    int seen = 0;
    HTREEITEM item = TreeNext(tree, nullptr, TVGN_ROOT);
    while (item) {
        ++seen;
        if (HTREEITEM child = TreeNext(tree, item, TVGN_CHILD)) {
            item = child;
            continue;
        }
        for (; item; item = TreeNext(tree, item, TVGN_PARENT)) {
            if (HTREEITEM next = TreeNext(tree, item, TVGN_NEXT)) {
                item = next;
                break;
            }
        }
    }
    return seen;
}

// ---- samples ----

enum RowId {
    kChainLoad, kOneByOne, kTreeOneByOne, kTreeChains, kFlatWalk, kTreeWalk, kDeleteFlat, kDeleteTree,
    kChainChecked, kOneByOneChecked, kAfterGiven, kRemoveOdd, kColumnInsert, kColumnQuery, kColumnRemove,
    kFloor, kRowCount
};

struct Row {
    const char* work;
    const char* peer;  // 0: ours only
    std::vector<double> ours[kMaxSizes];
    std::vector<double> theirs[kMaxSizes];
};

Row g_rows[kRowCount] = {
    {"chain load with a text per record, allocation counted", "LVM_INSERTITEMA", {}, {}},
    {"one at a time (CTM_ALLOCRECORDS 1 + CTM_INSERTRECORDS 1)", "LVM_INSERTITEMA", {}, {}},
    {"tree one at a time (10 roots, then children)", "TVM_INSERTITEMA", {}, {}},
    {"tree with each parent's children as one chain", "TVM_INSERTITEMA", {}, {}},
    {"walk with CTQ_NEXT", "LVM_GETNEXTITEM", {}, {}},
    {"tree walk (CTQ_FIRSTCHILD/NEXT/PARENT)", "TVGN_CHILD/NEXT/PARENT", {}, {}},
    {"delete all, flat (CTR_FREE)", "LVM_DELETEALLITEMS", {}, {}},
    {"delete all, tree (CTR_FREE)", "TVM_DELETEITEM TVI_ROOT", {}, {}},
    {"chain load, CTS_CHECKPOINTERS", nullptr, {}, {}},
    {"one at a time, CTS_CHECKPOINTERS", nullptr, {}, {}},
    {"insertions each after a given record", nullptr, {}, {}},
    {"remove every other record by array", nullptr, {}, {}},
    {"columns: allocate and insert as chains at end", nullptr, {}, {}},
    {"columns: CTM_QUERYCOLUMN width of each", nullptr, {}, {}},
    {"columns: remove every other by array, free", nullptr, {}, {}},
    {"bare message round trip (CTM_QUERYRECORD, bad command)", nullptr, {}, {}},
};

int g_size;   // index into g_sizes of the size being measured
int g_n;      // records
bool g_verbose = std::getenv("BENCH_VERBOSE") != nullptr;
int g_samples = std::getenv("BENCH_SAMPLES") ? std::atoi(std::getenv("BENCH_SAMPLES")) : kSamples;
int g_sample;
bool g_recording = true;  // false during the warm-up
// Above 100,000 items the system controls under Wine delete (and walk the tree) in time that grows
// faster than linearly: a million items take minutes. There their deletion is timed in the first
// sample only (not at all with BENCH_QUICK), their tree walk only with BENCH_FULL, and the windows
// of the other samples are left undestroyed (the process has the room: it is large-address aware).
bool g_quick = std::getenv("BENCH_QUICK") != nullptr;
bool g_full = std::getenv("BENCH_FULL") != nullptr;
bool PeerSlowWorkRuns(bool full) { return g_n <= 100000 || (g_sample == 0 && (full ? g_full : !g_quick)); }

// Times `work` and files the figure as nanoseconds per record.
template <typename Work>
void Time(RowId row, bool ours, Work&& work) {
    const double start = Now();
    work();
    const double ns = (Now() - start) * 1e9 / g_n;
    if (!g_recording) return;
    (ours ? g_rows[row].ours : g_rows[row].theirs)[g_size].push_back(ns);
    if (g_verbose) std::printf("    %s %s: %.0f ns\n", ours ? "ours" : "peer", g_rows[row].work, ns), std::fflush(stdout);
}

void OursFlat() {
    HWND c = MakeContainer(0);
    Time(kChainLoad, true, [&] { LoadChains(c, g_n, 0, nullptr); });
    Time(kFlatWalk, true, [&] { Check(WalkFlat(c) == g_n, "walk"); });
    Time(kDeleteFlat, true, [&] { RemoveAll(c); });
    Time(kOneByOne, true, [&] { LoadOneByOne(c, g_n); });
    Time(kRemoveOdd, true, [&] { RemoveEveryOther(c, g_n); });
    RemoveAll(c);
    Time(kAfterGiven, true, [&] { InsertAfterFirst(c, g_n); });
    RemoveAll(c);
    Time(kFloor, true, [&] { MessageFloor(c, g_n); });
    std::vector<ColumnInfo*> columns;
    columns.reserve(g_n);
    Time(kColumnInsert, true, [&] { ColumnLoad(c, columns, g_n); });
    Time(kColumnQuery, true, [&] { ColumnQueries(c, columns); });
    Time(kColumnRemove, true, [&] { ColumnRemoveEveryOther(c, columns); });
    Send(c, CTM_REMOVECOLUMNS, 0, CTR_FREE);
    DestroyWindow(c);
    HWND checked = MakeContainer(CTS_CHECKPOINTERS);
    Time(kChainChecked, true, [&] { LoadChains(checked, g_n, 0, nullptr); });
    RemoveAll(checked);
    Time(kOneByOneChecked, true, [&] { LoadOneByOne(checked, g_n); });
    RemoveAll(checked);
    DestroyWindow(checked);
}

// The list control's items are inserted one at a time whichever way ours are: its load is the peer
// of both our load rows.
void PeerFlat() {
    HWND list = MakeList();
    const double start = Now();
    ListLoad(list, g_n);
    const double ns = (Now() - start) * 1e9 / g_n;
    if (g_recording) {
        g_rows[kChainLoad].theirs[g_size].push_back(ns);
        g_rows[kOneByOne].theirs[g_size].push_back(ns);
    }
    Time(kFlatWalk, false, [&] { Check(ListWalk(list) == g_n, "list walk"); });
    if (!PeerSlowWorkRuns(false)) return;
    Time(kDeleteFlat, false, [&] { Check(Send(list, LVM_DELETEALLITEMS, 0, 0) != 0, "list delete"); });
    DestroyWindow(list);
}

void OursTree() {
    HWND c = MakeContainer(0);
    Time(kTreeOneByOne, true, [&] { TreeOneByOne(c, g_n); });
    Time(kTreeWalk, true, [&] { Check(WalkTree(c) == g_n, "tree walk"); });
    Time(kDeleteTree, true, [&] { RemoveAll(c); });
    Time(kTreeChains, true, [&] { TreeByChains(c, g_n); });
    RemoveAll(c);
    DestroyWindow(c);
}

void PeerTree() {
    HWND tree = MakeTree();
    const double start = Now();
    TreeLoad(tree, g_n);
    const double ns = (Now() - start) * 1e9 / g_n;
    if (g_recording) {
        g_rows[kTreeOneByOne].theirs[g_size].push_back(ns);
        g_rows[kTreeChains].theirs[g_size].push_back(ns);
    }
    if (PeerSlowWorkRuns(true)) Time(kTreeWalk, false, [&] { Check(TreeWalk(tree) == g_n, "tree walk"); });
    if (!PeerSlowWorkRuns(false)) return;
    Time(kDeleteTree, false, [&] { Check(Send(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0, "tree delete"); });
    DestroyWindow(tree);
}

void Sample() {
    // Even samples run ours first, odd ones the peer first.
    const bool oursFirst = g_sample % 2 == 0;
    if (oursFirst) { OursFlat(); PeerFlat(); OursTree(); PeerTree(); }
    else { PeerFlat(); OursFlat(); PeerTree(); OursTree(); }
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// ---- memory, each figure from a fresh process ----

int MeasureMemoryHere(const char* kind, int n) {
    const SIZE_T before = PrivateBytes();
    if (!std::strcmp(kind, "ours")) {
        TreeByChains(MakeContainer(0), n);
    } else if (!std::strcmp(kind, "list")) {
        ListLoad(MakeList(), n);
    } else {
        TreeLoad(MakeTree(), n);
    }
    const double bytes = static_cast<double>(PrivateBytes() - before) / n;
    ExitProcess(static_cast<UINT>(bytes * 100 + 0.5));  // the controls are not destroyed: it takes minutes
}

double MemoryPerRecord(const char* kind, int n) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    char command[MAX_PATH + 64];
    std::snprintf(command, sizeof command, "\"%s\" memory %s %d", exe, kind, n);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code / 100.0;
}

// ---- reporting ----

const char* SizeName(int n) { return n >= 1000000 ? "1M" : n >= 100000 ? "100k" : "10k"; }

void PrintSizes() {
    for (int s = 0; s < g_sizeCount; ++s) std::printf("%s%s", s ? " / " : "", SizeName(g_sizes[s]));
}

void PrintFigures(const std::vector<double>* samples, const char* format) {
    for (int s = 0; s < g_sizeCount; ++s) {
        const double m = Median(samples[s]);
        if (s) std::printf(" / ");
        if (m < 0) std::printf("—"); else std::printf(format, m);
    }
}

int SizeIndex(int n) {
    for (int s = 0; s < g_sizeCount; ++s) if (g_sizes[s] == n) return s;
    return -1;
}

// a / b, or -1 when either figure is missing.
double Ratio(double a, double b) { return a < 0 || b <= 0 ? -1 : a / b; }

void PrintRatio(const char* separator, double r) {
    std::printf("%s", separator);
    if (r < 0) std::printf("—"); else std::printf("%.2f", r);
}

double Ours(RowId r, int s) { return Median(g_rows[r].ours[s]); }
double Theirs(RowId r, int s) { return Median(g_rows[r].theirs[s]); }
double Scaling(const std::vector<double>* samples) {
    return Ratio(Median(samples[g_sizeCount - 1]), Median(samples[0]));
}

void PrintTables(const double* ourBytes, const double* listBytes, const double* treeBytes) {
    std::printf("\n| work | N | ours | peer | peer ÷ ours |\n|---|---|---:|---:|---:|\n");
    for (const Row& row : g_rows) {
        std::printf("| %s%s%s | ", row.work, row.peer ? " vs " : "", row.peer ? row.peer : "");
        PrintSizes();
        std::printf(" | ");
        PrintFigures(row.ours, "%.0f");
        std::printf(" | ");
        if (row.peer) PrintFigures(row.theirs, "%.0f"); else std::printf("—");
        std::printf(" | ");
        for (int s = 0; s < g_sizeCount && row.peer; ++s) {
            PrintRatio(s ? " / " : "", Ratio(Median(row.theirs[s]), Median(row.ours[s])));
        }
        if (!row.peer) std::printf("—");
        std::printf(" |\n");
    }
    std::printf("| memory per record, text included, B | ");
    PrintSizes();
    std::printf(" | ");
    for (int s = 0; s < g_sizeCount; ++s) std::printf("%s%.0f", s ? " / " : "", ourBytes[s]);
    std::printf(" | TreeView ");
    for (int s = 0; s < g_sizeCount; ++s) std::printf("%s%.0f", s ? " / " : "", treeBytes[s]);
    std::printf(", ListView ");
    for (int s = 0; s < g_sizeCount; ++s) std::printf("%s%.0f", s ? " / " : "", listBytes[s]);
    std::printf(" | ");
    for (int s = 0; s < g_sizeCount; ++s) std::printf("%s%.2f", s ? " / " : "", treeBytes[s] / ourBytes[s]);
    std::printf(" |\n");

    if (g_sizeCount < 2) return;
    std::printf("\nper-record scaling, %s ÷ %s (1 is linear)\n\n| work | ours | peer |\n|---|---:|---:|\n",
                SizeName(g_sizes[g_sizeCount - 1]), SizeName(g_sizes[0]));
    for (const Row& row : g_rows) {
        std::printf("| %s |", row.work);
        PrintRatio(" ", Scaling(row.ours));
        PrintRatio(" | ", row.peer ? Scaling(row.theirs) : -1);
        std::printf(" |\n");
    }
}

void Goal(const char* what, double value, double limit, bool atLeast) {
    if (value < 0) {
        std::printf("| %s | — | %s %.2f | not measured |\n", what, atLeast ? ">=" : "<=", limit);
        return;
    }
    const bool met = atLeast ? value >= limit : value <= limit;
    std::printf("| %s | %.2f | %s %.2f | %s |\n", what, value, atLeast ? ">=" : "<=", limit, met ? "met" : "NOT MET");
}

void PrintGoals(const double* ourBytes, const double* treeBytes) {
    std::printf("\n| goal | measured | wanted | |\n|---|---:|---:|---|\n");
    char what[160];
    for (int n : {100000, 1000000}) {
        const int s = SizeIndex(n);
        if (s < 0) continue;
        std::snprintf(what, sizeof what, "chain load, list / ours at %s", SizeName(n));
        Goal(what, Ratio(Theirs(kChainLoad, s), Ours(kChainLoad, s)), 10, true);
        std::snprintf(what, sizeof what, "tree by chains, tree / ours at %s", SizeName(n));
        Goal(what, Ratio(Theirs(kTreeChains, s), Ours(kTreeChains, s)), 5, true);
        std::snprintf(what, sizeof what, "memory, tree / ours at %s", SizeName(n));
        Goal(what, Ratio(treeBytes[s], ourBytes[s]), 1, true);
    }
    for (int s = 0; s < g_sizeCount; ++s) {
        std::snprintf(what, sizeof what, "tree one at a time, tree / ours at %s", SizeName(g_sizes[s]));
        Goal(what, Ratio(Theirs(kTreeOneByOne, s), Ours(kTreeOneByOne, s)), 1, true);
        std::snprintf(what, sizeof what, "walk, list / ours at %s", SizeName(g_sizes[s]));
        Goal(what, Ratio(Theirs(kFlatWalk, s), Ours(kFlatWalk, s)), 1, true);
        std::snprintf(what, sizeof what, "one at a time / two bare round trips at %s", SizeName(g_sizes[s]));
        Goal(what, Ratio(Ours(kOneByOne, s), 2 * Ours(kFloor, s)), 1.3, false);
    }
    if (SizeIndex(10000) == 0 && SizeIndex(1000000) == g_sizeCount - 1) {
        Goal("chain load per record, 1M / 10k", Scaling(g_rows[kChainLoad].ours), 1.5, false);
        Goal("delete all (flat) per record, 1M / 10k", Scaling(g_rows[kDeleteFlat].ours), 1.5, false);
        Goal("delete all (tree) per record, 1M / 10k", Scaling(g_rows[kDeleteTree].ours), 1.5, false);
    }
}

void MakeParent() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    Check(LoadLibraryA("TARNLIB.DLL") != nullptr, "TARNLIB.DLL did not load");
    g_parent = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    MakeParent();
    if (argc == 4 && !std::strcmp(argv[1], "memory")) return MeasureMemoryHere(argv[2], std::atoi(argv[3]));
    for (int i = 1; i < argc && g_sizeCount < kMaxSizes; ++i) g_sizes[g_sizeCount++] = std::atoi(argv[i]);
    if (g_sizeCount == 0) {
        for (int n : kAllSizes) g_sizes[g_sizeCount++] = n;
    }
    std::printf("container records vs the system list and tree controls: ns per record, median of %d samples,\n"
                "ours and the peer alternating which runs first\n", kSamples);
    g_recording = false;  // one unrecorded sample at the smallest size first: heaps and caches warm up
    g_n = g_sizes[0];
    g_sample = 1;
    Sample();
    g_recording = true;
    for (g_size = 0; g_size < g_sizeCount; ++g_size) {
        g_n = g_sizes[g_size];
        for (g_sample = 0; g_sample < g_samples; ++g_sample) Sample();
        std::printf("  N=%d done\n", g_n);
        std::fflush(stdout);
    }
    double ourBytes[kMaxSizes], listBytes[kMaxSizes], treeBytes[kMaxSizes];
    for (int s = 0; s < g_sizeCount; ++s) {
        ourBytes[s] = MemoryPerRecord("ours", g_sizes[s]);
        listBytes[s] = MemoryPerRecord("list", g_sizes[s]);
        treeBytes[s] = MemoryPerRecord("tree", g_sizes[s]);
    }
    PrintTables(ourBytes, listBytes, treeBytes);
    if (g_sizes[g_sizeCount - 1] > 100000) {
        std::printf("\nAt 1M the peers' deletion is %s and their tree walk %s (see the scaling table: under\n"
                    "Wine both grow faster than linearly, a million items take minutes).\n",
                    g_quick ? "not timed" : "timed once", g_full ? "timed once" : "not timed");
    }
    PrintGoals(ourBytes, treeBytes);
    DestroyWindow(g_parent);
    return 0;
}
