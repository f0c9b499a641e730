// Sorting, searching and filtering a container at 10,000, 100,000 and 1,000,000 records, through its
// messages, against the system ListView sorting and finding the same keys (found after its sort). Every record's extra
// bytes hold a pseudo-random key and its index; its name is a distinct text. Prints each time, the
// sort's time / (N log2 N) and its ratio between the largest and smallest N, per-record times of
// search and filter with their ratios (linear work keeps them near 1), and ours over theirs. Each
// result is checked after its timing, outside it.
#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tarnlib.h"

namespace {

// Fills a container with keyed and named records, then times search, filter and sort messages on
// it and proves each outcome by walking the records. main rebuilds the container for every repeat
// and runs the operations in a set order: search and filter as inserted, then the sort, then
// search and filter again on the sorted list. A second container, shaped as a tree, is used for
// the tree sort alone. The list view gets the same keys and names. The fastest time of each
// operation is kept in a row per operation, from which the tables and comparisons are printed.
constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kSizeCount = 3;
constexpr int kMaxPerMessage = 65535;
constexpr int kRepeats = 3;  // the fastest run of each operation counts, ours and the ListView's
// "item 0000123" is 12 characters and a terminator, so 16 bytes hold any seven-digit name.
constexpr int kNameBytes = 16;

HWND g_parent;

// Returns seconds; the frequency is read once because it does not change while the system runs.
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

// A wrong result ends the program, so a time that is printed belongs to an operation that did its
// work.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        std::fflush(stdout);
        ExitProcess(1);
    }
}

LRESULT Send(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); }

// The extra bytes of every record.
struct Extra {
    // What the sort compares; KeyOf derives it from the index.
    DWORD key;
    // The place in the order of insertion. It stays with the record through a sort, so the checks
    // can tell which record they are looking at.
    DWORD index;
};
// The extra bytes start right after the CT_RECORDSIZE bytes of the record, so this holds only for
// records allocated with sizeof(Extra) extra bytes, as Fill does.
Extra& ExtraOf(ContainerRecord* r) { return *reinterpret_cast<Extra*>(reinterpret_cast<BYTE*>(r) + CT_RECORDSIZE); }

// Each step can be undone in 32 bits (an odd factor, an added constant, a shift folded in), so
// different indexes give different keys and a sort has no ties. Being a pure function of i, it
// gives the list view the same keys.
DWORD KeyOf(int i) {
    DWORD x = static_cast<DWORD>(i) * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

LONG CALLBACK CompareKeys(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    // Compares instead of subtracting: the keys use all 32 bits, and 0xFFFFFFFF minus 0 would turn
    // into -1 as a LONG and put the largest key first.
    const DWORD ka = ExtraOf(a).key, kb = ExtraOf(b).key;
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

// A nonzero answer keeps the record. All sizes are even, so exactly half the records are hidden.
LONG CALLBACK KeepEven(ContainerRecord* r, LPARAM) { return (ExtraOf(r).index & 1) == 0; }

// A container of n records (10 roots with the rest as their children when `tree`), names
// "item 0000123" from the shared buffer.
struct Filled {
    HWND container;
    // In the order of insertion, also after a sort, so records[i] is always the record with index
    // i. These are plain pointers and mean nothing once the records are freed.
    std::vector<ContainerRecord*> records;
};

// Records point straight into this buffer, so it is sized once, for the largest count, before the
// first container is filled.
std::vector<char> g_names;

Filled Fill(int n, bool tree) {
    Filled f{CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, g_parent,
                             reinterpret_cast<HMENU>(1), nullptr, nullptr),
             {}};
    f.records.reserve(n);
    for (int made = 0; made < n;) {
        const int batch = n - made < kMaxPerMessage ? n - made : kMaxPerMessage;
        auto* first = reinterpret_cast<ContainerRecord*>(Send(f.container, CTM_ALLOCRECORDS, sizeof(Extra), batch));
        Check(first != nullptr, "allocation");
        // The allocation batches break at other places than the insertion batches of a tree do, so
        // the records are joined first and cut again where each insertion ends.
        if (!f.records.empty()) f.records.back()->nextRecord = first;  // one chain end to end
        for (ContainerRecord* r = first; r; r = r->nextRecord) {
            const int i = static_cast<int>(f.records.size());
            ExtraOf(r) = {KeyOf(i), static_cast<DWORD>(i)};
            r->name = &g_names[static_cast<size_t>(i) * kNameBytes];
            f.records.push_back(r);
        }
        made += batch;
    }
    auto insert = [&](int from, int count, ContainerRecord* parent) {
        for (int at = from; at < from + count; at += kMaxPerMessage) {
            const int c = from + count - at < kMaxPerMessage ? from + count - at : kMaxPerMessage;
            // An insertion message takes a chain that ends in null, so the link to the next batch
            // is cut here. Nothing is lost, as the next batch starts from the vector.
            f.records[at + c - 1]->nextRecord = nullptr;
            RecordInsertInfo info{sizeof(RecordInsertInfo), CTQ_END, parent, 0, 0, static_cast<WORD>(c)};
            Check(Send(f.container, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(f.records[at]),
                       reinterpret_cast<LPARAM>(&info)) > 0, "insertion");
        }
    };
    if (!tree) {
        insert(0, n, nullptr);
        return f;
    }
    // The roots go in first because each later insertion names one of them as parent.
    insert(0, 10, nullptr);
    // For 10,000 records this is 999 children a root. For a million it is 99,999, more than one
    // message carries, so each root's children go in as 65,535 and 34,464.
    const int perRoot = (n - 10) / 10;
    for (int root = 0; root < 10; ++root) {
        const int begin = 10 + root * perRoot;
        // The last root takes whatever the division leaves over, and SortTree counts on the same
        // rule.
        const int end = root == 9 ? n : begin + perRoot;
        insert(begin, end - begin, f.records[root]);
    }
    return f;
}

LRESULT Query(HWND c, ContainerRecord* r, WORD command) {
    return Send(c, CTM_QUERYRECORD, reinterpret_cast<WPARAM>(r), MAKELPARAM(command, CTO_DISPLAY));
}

// Checks one level: `expected` records in ascending key order; returns the last.
ContainerRecord* CheckLevelSorted(HWND c, ContainerRecord* under, int expected) {
    LRESULT r = under ? Query(c, under, CTQ_FIRSTCHILD) : Query(c, nullptr, CTQ_FIRST);
    ContainerRecord* last = nullptr;
    int seen = 0;
    // The walk ends at 0, after the last record, or at -1; an early end shows up in the count
    // below.
    for (; r && r != -1; r = Query(c, reinterpret_cast<ContainerRecord*>(r), CTQ_NEXT)) {
        auto* record = reinterpret_cast<ContainerRecord*>(r);
        // Only neighbours are compared, which is enough to prove the whole level ascending.
        Check(!last || ExtraOf(last).key <= ExtraOf(record).key, "sorted order");
        last = record;
        ++seen;
    }
    Check(seen == expected, "every record still there");
    return last;
}

// The clock stops before the check, whose walk sends a message for every record and would swamp
// the sort's own time.
double SortTop(const Filled& f) {
    const double start = Now();
    Check(Send(f.container, CTM_SORTRECORDS, reinterpret_cast<WPARAM>(CompareKeys), 0) == 1, "sort");
    const double took = Now() - start;
    CheckLevelSorted(f.container, nullptr, static_cast<int>(f.records.size()));
    return took;
}

double SortTree(const Filled& f) {
    const double start = Now();
    // One message sorts the roots and the children under each of them; the loop below then checks
    // the children level by level.
    Check(Send(f.container, CTM_SORTRECORDS, reinterpret_cast<WPARAM>(CompareKeys), 0) == 1, "tree sort");
    const double took = Now() - start;
    const int n = static_cast<int>(f.records.size());
    int children = 0;
    for (LRESULT r = Query(f.container, nullptr, CTQ_FIRST); r; r = Query(f.container, reinterpret_cast<ContainerRecord*>(r), CTQ_NEXT)) {
        auto* root = reinterpret_cast<ContainerRecord*>(r);
        // The roots now come in sorted order, so the stored index, not the position, tells which
        // of them is number 9 with the remainder.
        const int index = static_cast<int>(ExtraOf(root).index);
        const int perRoot = (n - 10) / 10;
        const int count = index == 9 ? n - 10 - 9 * perRoot : perRoot;
        CheckLevelSorted(f.container, root, count);
        children += count;
    }
    // The sum reaches n - 10 only if every root was visited, so a lost root is caught here.
    Check(children == n - 10, "every child still there");
    return took;
}

double Search(const Filled& f) {
    // Looking for the last record makes the search pass all the others. The names are distinct and
    // equally long, so none is the beginning of another and only this one can match.
    auto* last = reinterpret_cast<ContainerRecord*>(Query(f.container, nullptr, CTQ_LAST));
    SearchInfo info{sizeof(SearchInfo), last->name, 1, 0, CTV_NAME, 0};
    const double start = Now();
    const LRESULT found = Send(f.container, CTM_SEARCHSTRING, reinterpret_cast<WPARAM>(&info), CTQ_FIRST);
    const double took = Now() - start;
    Check(found == reinterpret_cast<LRESULT>(last), "search finds the last record");
    return took;
}

int CountFiltered(const Filled& f) {
    int filtered = 0;
    for (ContainerRecord* r : f.records) {
        // The message takes an array of record pointers with its length, here an array of one.
        // flags is read only after it has been sent for that record.
        ContainerRecord* one = r;
        Check(Send(f.container, CTM_QUERYRECORDINFO, reinterpret_cast<WPARAM>(&one), 1) == 1, "record info");
        if (r->flags & CTE_FILTERED) ++filtered;
    }
    return filtered;
}

// Times hiding and showing as a pair and leaves the container with nothing hidden, which the sort
// and search that follow in main rely on.
void FilterBoth(const Filled& f, double& hide, double& show) {
    double start = Now();
    Check(Send(f.container, CTM_FILTER, reinterpret_cast<WPARAM>(KeepEven), 0) == 1, "filter");
    hide = Now() - start;
    const int n = static_cast<int>(f.records.size());
    Check(CountFiltered(f) == n / 2, "every other record hidden");
    start = Now();
    // A null callback clears the filter.
    Check(Send(f.container, CTM_FILTER, 0, 0) == 1, "show all");
    show = Now() - start;
    Check(CountFiltered(f) == 0, "every record shown");
}

// ---- the system ListView ----

int CALLBACK CompareItemKeys(LPARAM a, LPARAM b, LPARAM) {
    // The cast back to DWORD makes the comparison unsigned. With a 32-bit LPARAM, keys from
    // 0x80000000 up would otherwise count as negative and sort first.
    const DWORD ka = static_cast<DWORD>(a), kb = static_cast<DWORD>(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

// Builds, sorts, checks and searches one list view. The search comes after the sort, so its time
// compares with the container's search after sorting.
void ListView(int n, double& sort, double& find) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300,
                                g_parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Name");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    for (int i = 0; i < n; ++i) {
        item.iItem = i;
        item.pszText = &g_names[static_cast<size_t>(i) * kNameBytes];
        item.lParam = static_cast<LPARAM>(KeyOf(i));
        Check(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == i, "list insert");
    }
    double start = Now();
    Check(SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(CompareItemKeys)) != 0, "list sort");
    sort = Now() - start;
    LVITEMA read{};
    read.mask = LVIF_PARAM;
    // Starts at 0, the lowest key there can be, so the first item passes.
    DWORD previous = 0;
    for (int i = 0; i < n; ++i) {
        read.iItem = i;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
        Check(static_cast<DWORD>(read.lParam) >= previous, "list sorted");
        previous = static_cast<DWORD>(read.lParam);
    }
    // The text has to be read back, since after the sort the last item is no longer the one
    // inserted last.
    char lastText[kNameBytes];
    read.mask = LVIF_TEXT;
    read.iItem = n - 1;
    read.pszText = lastText;
    read.cchTextMax = kNameBytes;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    LVFINDINFOA findInfo{};
    findInfo.flags = LVFI_STRING;
    findInfo.psz = lastText;
    start = Now();
    // Starting from -1 searches from the first item, so the match at n - 1 is found only after
    // passing all the others.
    const LRESULT found = SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&findInfo));
    find = Now() - start;
    Check(found == n - 1, "list find");
    DestroyWindow(list);
}

// ---- reporting ----

struct Row {
    const char* name;
    // One entry per size, and a negative one marks a size that was not run.
    double seconds[kSizeCount];
};

// The first repeat overwrites whatever was there, the initial 0 or the -1 for not run; later ones
// replace it only when faster.
void Keep(Row& row, int s, int repeat, double seconds) {
    if (repeat == 0 || seconds < row.seconds[s]) row.seconds[s] = seconds;
}

// The yardstick for sorts: about 132,877 for 10,000 records and 19.9 million for a million.
double NLogN(int n) { return n * std::log2(static_cast<double>(n)); }

void PrintRow(const Row& row, bool sortFigure) {
    std::printf("%-40s", row.name);
    int last = 0;
    for (int s = 0; s < kSizeCount; ++s) {
        if (row.seconds[s] < 0) {
            std::printf(" %24s", "skipped");
            continue;
        }
        // Remembers the largest size that was run, so the list view's ratio compares 100,000 with
        // 10,000 instead of using the -1.
        last = s;
        // A sort of 10,000 records in 2 ms prints as about 15 ns, which is 2,000,000 ns divided by
        // 132,877.
        const double per = sortFigure ? row.seconds[s] * 1e9 / NLogN(kSizes[s]) : row.seconds[s] * 1e9 / kSizes[s];
        std::printf(" %10.2f ms %7.2f ns", row.seconds[s] * 1e3, per);
    }
    const double small = sortFigure ? row.seconds[0] / NLogN(kSizes[0]) : row.seconds[0] / kSizes[0];
    const double large = sortFigure ? row.seconds[last] / NLogN(kSizes[last]) : row.seconds[last] / kSizes[last];
    std::printf("   %5.2f\n", large / small);
}

// Their time divided by ours, so 4 ms against 0.5 ms prints as 8.0x. Sizes that the list view did
// not run are passed over.
void PrintVersus(const char* name, const Row& ours, const Row& theirs) {
    std::printf("%-40s", name);
    for (int s = 0; s < kSizeCount; ++s) {
        if (theirs.seconds[s] < 0) continue;
        std::printf("   N=%d: %.1fx faster", kSizes[s], theirs.seconds[s] / ours.seconds[s]);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    if (!LoadLibraryA("TARNLIB.DLL")) {
        std::printf("TARNLIB.DLL did not load\n");
        return 1;
    }
    g_parent = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Room for a million names of 16 bytes; smaller runs use the front part of the same buffer.
    g_names.resize(static_cast<size_t>(kSizes[kSizeCount - 1]) * kNameBytes);
    for (int i = 0; i < kSizes[kSizeCount - 1]; ++i) {
        std::snprintf(&g_names[static_cast<size_t>(i) * kNameBytes], kNameBytes, "item %07d", i);
    }

    Row sortTop{"CTM_SORTRECORDS, top level", {}};
    Row sortTree{"CTM_SORTRECORDS, 10 roots of N/10", {}};
    Row search{"CTM_SEARCHSTRING last name, as inserted", {}};
    Row hide{"CTM_FILTER hide every other, as inserted", {}};
    Row show{"CTM_FILTER 0 show all, as inserted", {}};
    Row sortedSearch{"CTM_SEARCHSTRING last name, sorted", {}};
    Row sortedHide{"CTM_FILTER hide every other, sorted", {}};
    Row sortedShow{"CTM_FILTER 0 show all, sorted", {}};
    Row listSort{"ListView LVM_SORTITEMS", {}};
    Row listFind{"ListView LVM_FINDITEMA, last item", {}};

    for (int s = 0; s < kSizeCount; ++s) {
        const int n = kSizes[s];
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            // In the order of insertion, nodes and records lie in memory as the lists run; after the
            // sort the walks go from one place in memory to another at every step.
            Filled top = Fill(n, false);
            // Must come before SortTop, which changes the order that the "as inserted" rows depend
            // on.
            Keep(search, s, repeat, Search(top));
            double hidden = 0, shown = 0;
            FilterBoth(top, hidden, shown);
            Keep(hide, s, repeat, hidden);
            Keep(show, s, repeat, shown);
            // From here on the container is sorted, and the three measurements after this one go
            // to the "sorted" rows.
            Keep(sortTop, s, repeat, SortTop(top));
            Keep(sortedSearch, s, repeat, Search(top));
            FilterBoth(top, hidden, shown);
            Keep(sortedHide, s, repeat, hidden);
            Keep(sortedShow, s, repeat, shown);
            // Frees the records before the window goes, so the next repeat does not start with up
            // to a million of them still allocated.
            Send(top.container, CTM_REMOVERECORDS, 0, CTR_FREE);
            DestroyWindow(top.container);

            Filled tree = Fill(n, true);
            Keep(sortTree, s, repeat, SortTree(tree));
            Send(tree.container, CTM_REMOVERECORDS, 0, CTR_FREE);
            DestroyWindow(tree.container);
        }
        std::printf("  N=%-8d sort %.1f ms, tree sort %.1f ms, search %.3f / %.3f ms, filter %.1f / %.1f ms\n", n,
                    sortTop.seconds[s] * 1e3, sortTree.seconds[s] * 1e3, search.seconds[s] * 1e3,
                    sortedSearch.seconds[s] * 1e3, hide.seconds[s] * 1e3, sortedHide.seconds[s] * 1e3);
        std::fflush(stdout);
        // Set before the size test, so a size that is passed over keeps the mark that PrintRow and
        // PrintVersus look for.
        listSort.seconds[s] = listFind.seconds[s] = -1;
        if (n <= 100000) {  // a million items take the system control minutes to insert under Wine
            for (int repeat = 0; repeat < kRepeats; ++repeat) {
                double sorted = 0, found = 0;
                ListView(n, sorted, found);
                Keep(listSort, s, repeat, sorted);
                Keep(listFind, s, repeat, found);
            }
            std::printf("  N=%-8d ListView sort %.1f ms, find %.3f ms\n", n, listSort.seconds[s] * 1e3,
                        listFind.seconds[s] * 1e3);
            std::fflush(stdout);
        }
    }

    std::printf("\n%-40s", "operation");
    for (int n : kSizes) std::printf("   N=%-8d total    per", n);
    std::printf("   ratio largest/smallest\n");
    std::printf("(sorts: per = ns / (N log2 N); the others: ns per record)\n");
    PrintRow(sortTop, true);
    PrintRow(sortTree, true);
    PrintRow(listSort, true);
    PrintRow(search, false);
    PrintRow(sortedSearch, false);
    PrintRow(listFind, false);
    PrintRow(hide, false);
    PrintRow(show, false);
    PrintRow(sortedHide, false);
    PrintRow(sortedShow, false);
    std::printf("\n");
    PrintVersus("sort vs ListView", sortTop, listSort);
    PrintVersus("search as inserted vs ListView", search, listFind);
    PrintVersus("search after sorting vs ListView", sortedSearch, listFind);
    DestroyWindow(g_parent);
    return 0;
}
