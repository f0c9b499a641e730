// Notebook page store through real messages: adding, finding and removing pages in books of 1,000
// and 10,000 pages. Page identifiers are looked up in constant time, so the time per page should
// stay flat as the book grows; the last line prints the ratio of the per-page times.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "tarnlib.h"

namespace {

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double add, find, remove;  // microseconds per page
};

// One page in 25 opens a section, one in 5 a subsection; the rest are plain pages.
WORD FlagsFor(int i) {
    if (i % 25 == 0) return NBPS_MAJOR;
    if (i % 5 == 0) return NBPS_MINOR;
    return 0;
}

Figures Run(HWND parent, int count) {
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent,
                                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
    std::vector<WPARAM> pages(static_cast<size_t>(count));
    double start = Now();
    for (int i = 0; i < count; ++i)
        pages[static_cast<size_t>(i)] =
            static_cast<WPARAM>(SendMessageA(notebook, NBM_ADDPAGE, 0, MAKELPARAM(FlagsFor(i), NBP_LAST)));
    const double added = Now();
    LRESULT check = 0;
    for (int i = 0; i < count; ++i) {
        const WPARAM page = pages[static_cast<size_t>(i)];
        SendMessageA(notebook, NBM_SETPAGEDATA, page, i);
        check += SendMessageA(notebook, NBM_GETPAGEDATA, page, 0);
        check += SendMessageA(notebook, NBM_FINDPAGE, page, NBP_NEXT) != 0;
    }
    const double found = Now();
    // Each removal takes the top page, so the book turns every time.
    for (int i = 0; i < count; ++i) SendMessageA(notebook, NBM_REMOVEPAGES, pages[static_cast<size_t>(i)], NBR_SINGLE);
    const double removed = Now();
    const LRESULT left = SendMessageA(notebook, NBM_COUNTPAGES, 0, NBCOUNT_END);
    const long long expected = static_cast<long long>(count) * (count - 1) / 2 + (count - 1);
    if (check != expected || left != 0) std::printf("  (check failed: %ld pages left)\n", static_cast<long>(left));
    DestroyWindow(notebook);
    return {(added - start) / count, (found - added) / count, (removed - found) / count};
}

constexpr int kRuns = 5;

// The fastest of several runs, so that other work on the machine disturbs the ratios less.
Figures Best(HWND parent, int count) {
    Figures best = Run(parent, count);
    for (int i = 1; i < kRuns; ++i) {
        const Figures f = Run(parent, count);
        if (f.add < best.add) best.add = f.add;
        if (f.find < best.find) best.find = f.find;
        if (f.remove < best.remove) best.remove = f.remove;
    }
    return best;
}

}  // namespace

int main() {
    if (!LoadLibraryA("TARNLIB.DLL")) return 1;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BenchNotebookParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    Run(parent, 200);  // warm-up
    const Figures small = Best(parent, 1000);
    const Figures large = Best(parent, 10000);
    std::printf("notebook pages, microseconds per page, best of %d runs (add / find+data / remove)\n", kRuns);
    std::printf("  1,000 pages:  %8.2f %8.2f %8.2f\n", small.add, small.find, small.remove);
    std::printf("  10,000 pages: %8.2f %8.2f %8.2f\n", large.add, large.find, large.remove);
    std::printf("  per-page ratio 10,000 / 1,000: %.2f %.2f %.2f (about 1 means linear overall)\n",
                large.add / small.add, large.find / small.find, large.remove / small.remove);
    DestroyWindow(parent);
    return 0;
}
