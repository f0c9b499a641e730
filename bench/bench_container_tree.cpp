// The tree view at 10,000, 100,000 and 1,000,000 records as 10 roots with N/10 children each:
// expanding the 10 roots, a repaint of the whole view, a page scroll, a thumb jump to the end (and
// back), and single insertions of children with invalidate under an expanded root (per record;
// a fixed count of them, so that a layout that grows with N shows in the per-record figure). In
// the same run the system TreeView expands, repaints, page-scrolls and jumps the same tree at
// 10,000 and 100,000. Figures are medians of five samples in microseconds (expanding: one run).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tarnlib.h"

namespace {

// Builds the same two-level tree in two controls and times the same window messages on both, then
// prints one row per size and the ratios between them. main fills the shared texts and creates the
// visible parent first, because both runs draw on them. A run creates its control, fills it
// untimed, measures expanding, repainting, paging and jumping in that order, destroys the control
// and hands back a Result. The order matters: the later steps work on the tree that the expansion
// has opened. A failed Check ends the process.
constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kRoots = 10;
constexpr int kSamples = 5;
constexpr int kInsertions = 200;
constexpr int kWidth = 800, kHeight = 600;

HWND g_parent;
// Records are given pointers into this table, so main must fill it before the first run. The
// longest entry, "budget 407", takes 11 bytes with its terminator.
char g_texts[16][16];

double Now() {
    // Computed on the first call and kept, so later calls cost one counter query and a
    // multiplication. The result is in seconds; callers scale by 1e6.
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
    // ExitProcess does not flush the C runtime's buffers, so without this the message could be
    // lost when output is redirected.
    std::fflush(stdout);
    ExitProcess(1);
}

// Passes the sample number to f, so that a step can alternate its direction. With five samples the
// sorted element 2 is returned, which keeps a single slow outlier out of the figure.
template <class F>
double Median(F f) {
    std::vector<double> t;
    for (int i = 0; i < kSamples; ++i) {
        const double start = Now();
        f(i);
        t.push_back((Now() - start) * 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[kSamples / 2];
}

// For work that changes the state it measures: a second expansion would find the roots already
// open.
template <class F>
double Once(F f) {
    const double start = Now();
    f();
    return (Now() - start) * 1e6;
}

// InvalidateRect only marks the area; UpdateWindow sends WM_PAINT directly and returns once it is
// handled, so a timing around this call includes the painting.
void Repaint(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
}

// Microseconds. insert is per record and stays 0 for the TreeView, which has no insertion step.
struct Result {
    double expand, repaint, page, jump, insert;
};

// Allocates and inserts in batches and returns the first record of the first batch, or null when
// count is 0. from shifts the choice of text, so single insertions can vary theirs.
ContainerRecord* InsertChain(HWND c, int count, ContainerRecord* parent, int invalidate, int from) {
    ContainerRecord* first = nullptr;
    for (int done = 0; done < count;) {
        // The record count travels as a WORD below, so a batch is capped at 65,535. 100,000
        // children go in as 65,535 and then 34,465.
        const int n = std::min(65535, count - done);
        auto* chain = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, 0, n));
        Check(chain != nullptr, "records allocated");
        if (!first) first = chain;
        int i = 0;
        // Adding done carries the text cycle across batches: the second one starts at 65535 % 16 =
        // 15, just after the first ended on 14.
        for (ContainerRecord* r = chain; r; r = r->nextRecord, ++i) r->treeText = g_texts[(from + done + i) % 16];
        RecordInsertInfo info{sizeof info, CTQ_END, parent, static_cast<DWORD>(invalidate), 0, static_cast<WORD>(n)};
        Check(SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&info)) > 0,
              "records inserted");
        done += n;
    }
    return first;
}

void Jump(HWND w, int i) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    // A control may own a scroll bar child window or use the window's standard bar; the range is
    // read from whichever exists.
    HWND bar = GetDlgItem(w, CTID_VSCROLL);
    if (bar) GetScrollInfo(bar, SB_CTL, &si);
    else GetScrollInfo(w, SB_VERT, &si);
    const int to = i % 2 ? 0 : si.nMax;
    SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, to), 0);
    UpdateWindow(w);
}

Result RunContainer(int n) {
    HWND c = CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, g_parent,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    Check(c != nullptr, "container");
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = CTV_TREE | CTV_TEXT | CTV_TREELINES;
    SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS);
    std::vector<ContainerRecord*> roots;
    ContainerRecord* root = InsertChain(c, kRoots, nullptr, 0, 0);
    // Relies on inserted roots staying linked through nextRecord. Ten roots fit in one batch, so
    // the walk from the first reaches them all.
    for (ContainerRecord* r = root; r; r = r->nextRecord) roots.push_back(r);
    for (ContainerRecord* r : roots) InsertChain(c, n / kRoots, r, 0, 0);
    // Gets the pending first paint done, so it is not charged to the expansion.
    Repaint(c);
    Result res{};
    // Covers ten expand messages and a single paint at the end.
    res.expand = Once([&] {
        for (ContainerRecord* r : roots) SendMessageA(c, CTM_EXPANDTREE, reinterpret_cast<WPARAM>(r), 0);
        UpdateWindow(c);
    });
    Repaint(c);
    res.repaint = Median([&](int) { Repaint(c); });
    // Even samples page down and odd ones page up, so the view stays near where it began.
    res.page = Median([&](int i) {
        SendMessageA(c, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        UpdateWindow(c);
    });
    res.jump = Median([&](int i) { Jump(c, i); });
    const double start = Now();
    // The root is already expanded and invalidate is 1. No UpdateWindow follows, so the figure
    // covers allocating, setting the text and inserting, without a forced paint.
    for (int i = 0; i < kInsertions; ++i) InsertChain(c, 1, roots[0], 1, i);
    res.insert = (Now() - start) * 1e6 / kInsertions;
    DestroyWindow(c);
    return res;
}

// Mirrors RunContainer with the same counts, texts and window size, so the figures can be compared
// directly.
Result RunTreeView(int n) {
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, 0, 0,
                                kWidth, kHeight, g_parent, nullptr, nullptr, nullptr);
    Check(tree != nullptr, "tree view");
    std::vector<HTREEITEM> roots;
    for (int r = 0; r < kRoots; ++r) {
        TVINSERTSTRUCTA ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = g_texts[r % 16];
        roots.push_back(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins))));
        for (int i = 0; i < n / kRoots; ++i) {
            // ins is reused, so the parent changes from TVI_ROOT to the root just added; the next
            // outer pass starts with a fresh structure.
            ins.hParent = roots.back();
            ins.item.pszText = g_texts[i % 16];
            SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins));
        }
    }
    Repaint(tree);
    Result res{};
    res.expand = Once([&] {
        for (HTREEITEM r : roots) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(r));
        UpdateWindow(tree);
    });
    Repaint(tree);
    res.repaint = Median([&](int) { Repaint(tree); });
    res.page = Median([&](int i) {
        SendMessageA(tree, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        UpdateWindow(tree);
    });
    res.jump = Median([&](int i) { Jump(tree, i); });
    DestroyWindow(tree);
    return res;
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    Check(LoadLibraryA("TARNLIB.DLL") != nullptr, "library");
    static const char* const words[] = {"report", "draft", "photo", "budget", "notes", "music", "backup", "plan"};
    for (int i = 0; i < 16; ++i) std::snprintf(g_texts[i], sizeof g_texts[i], "%s %d", words[i % 8], i * 37);
    // The size includes frame and caption, hence the margin around the child. The parent must be
    // visible, or its children would get no paint to measure.
    g_parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 60,
                               nullptr, nullptr, nullptr, nullptr);
    Check(g_parent != nullptr, "parent");
    std::printf("tree view (10 roots, N/10 children each), microseconds (expanding: once; insertions: per record)\n");
    std::printf("%-9s %-9s %12s %10s %10s %10s %10s\n", "records", "control", "expand", "repaint", "page", "jump",
                "insert");
    Result ours[3], theirs[2];
    for (int s = 0; s < 3; ++s) {
        ours[s] = RunContainer(kSizes[s]);
        const Result& r = ours[s];
        std::printf("%-9d %-9s %12.1f %10.1f %10.1f %10.1f %10.1f\n", kSizes[s], "container", r.expand, r.repaint,
                    r.page, r.jump, r.insert);
        std::fflush(stdout);
    }
    // Stops after 100,000, so theirs[1] pairs with ours[1] below.
    for (int s = 0; s < 2; ++s) {
        theirs[s] = RunTreeView(kSizes[s]);
        const Result& r = theirs[s];
        std::printf("%-9d %-9s %12.1f %10.1f %10.1f %10.1f\n", kSizes[s], "TreeView", r.expand, r.repaint, r.page,
                    r.jump);
        std::fflush(stdout);
    }
    // Here the TreeView's time is on top, so larger is better: 5,000 against 400 gives 12.50. The
    // last line divides the other way round, and there smaller is better.
    std::printf("expanding at 100,000, TreeView / container (goal >= 10): %.2f\n", theirs[1].expand / ours[1].expand);
    std::printf("1,000,000 against 10,000 (goal <= 1.5): repaint %.2f, page %.2f, jump %.2f; insertion per record "
                "(goal <= 2) %.2f\n",
                ours[2].repaint / ours[0].repaint, ours[2].page / ours[0].page, ours[2].jump / ours[0].jump,
                ours[2].insert / ours[0].insert);
    std::printf("container against the TreeView at 100,000 (goal <= 1): repaint %.2f, page %.2f, jump %.2f\n",
                ours[1].repaint / theirs[1].repaint, ours[1].page / theirs[1].page, ours[1].jump / theirs[1].jump);
    return 0;
}
