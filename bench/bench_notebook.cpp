// Notebook benchmarks through real messages, each printed beside the system tab control doing the
// same work in the same run:
// - the page store: adding, finding and removing pages in books of 1,000 and 10,000 pages;
// - turns: NBM_SHOWPAGE to every page in order and back, each followed by UpdateWindow, in books of
//   tabbed pages in sections of 100 and in one section; the tab control's TCM_SETCURSEL likewise;
// - removal with client windows: every page its own window, and pages k and k + N/2 sharing one;
//   the tab control's TCM_DELETEITEM of its first tab;
// - painting: a full repaint and NBM_REDRAWTABS with 10 and 10,000 tabs, the tab control's repaint;
// - keys: Page Down through 10,000 pages, the tab control's VK_RIGHT through 10,000 tabs.
// Per-item figures are the best of several runs; a ratio near 1 between the 10,000 and the 1,000
// book means the cost per item does not grow with the book.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tarnlib.h"

namespace {

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

constexpr int kRuns = 3;

template <typename Run>
double Best(Run run) {
    double best = run();
    for (int i = 1; i < kRuns; ++i) {
        const double t = run();
        if (t < best) best = t;
    }
    return best;
}

HWND NewNotebook(HWND parent) {
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent,
                                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(60, 20), NBSZ_MAJORTAB);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(50, 18), NBSZ_MINORTAB);
    return notebook;
}

WPARAM AddPage(HWND notebook, WORD flags) {
    return static_cast<WPARAM>(SendMessageA(notebook, NBM_ADDPAGE, 0, MAKELPARAM(flags, NBP_LAST)));
}

// ---- the page store ----

struct StoreFigures {
    double add, find, remove;  // microseconds per page
};

// One page in 25 opens a section, one in 5 a subsection; the rest are plain pages.
WORD StoreFlags(int i) {
    if (i % 25 == 0) return NBPS_MAJOR;
    if (i % 5 == 0) return NBPS_MINOR;
    return 0;
}

StoreFigures RunStore(HWND parent, int count) {
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent,
                                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
    std::vector<WPARAM> pages(static_cast<size_t>(count));
    const double start = Now();
    for (int i = 0; i < count; ++i) pages[static_cast<size_t>(i)] = AddPage(notebook, StoreFlags(i));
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

StoreFigures BestStore(HWND parent, int count) {
    StoreFigures best = RunStore(parent, count);
    for (int i = 1; i < kRuns; ++i) {
        const StoreFigures f = RunStore(parent, count);
        if (f.add < best.add) best.add = f.add;
        if (f.find < best.find) best.find = f.find;
        if (f.remove < best.remove) best.remove = f.remove;
    }
    return best;
}

// ---- turns ----

HWND g_benchParent;
HWND NewTabControl(HWND parent, int count);

// The tab controls are made once per size (inserting 10,000 tabs takes minutes under Wine); a
// removal benchmark takes tabs away, so each size is filled up again before it is handed out.
HWND TabControlOf(int count) {
    static HWND made[3];
    const int slot = count <= 10 ? 0 : count <= 1000 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (made[i] && i != slot) ShowWindow(made[i], SW_HIDE);
    HWND& tabs = made[slot];
    if (!tabs) tabs = NewTabControl(g_benchParent, 0);
    char text[16];
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    for (int i = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); i < count; ++i) {
        std::snprintf(text, sizeof text, "Tab %d", i);
        SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    ShowWindow(tabs, SW_SHOW);
    UpdateWindow(tabs);
    return tabs;
}

// Microseconds per turn: to every page in order, then back.
double NotebookTurns(HWND parent, int count, int sectionSize) {
    HWND notebook = NewNotebook(parent);
    std::vector<WPARAM> pages(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pages[static_cast<size_t>(i)] = AddPage(notebook, i % sectionSize == 0 ? NBPS_MAJOR : NBPS_MINOR);
    UpdateWindow(notebook);
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        SendMessageA(notebook, NBM_SHOWPAGE, pages[static_cast<size_t>(i)], 0);
        UpdateWindow(notebook);
    }
    for (int i = count - 1; i >= 0; --i) {
        SendMessageA(notebook, NBM_SHOWPAGE, pages[static_cast<size_t>(i)], 0);
        UpdateWindow(notebook);
    }
    const double elapsed = Now() - start;
    DestroyWindow(notebook);
    return elapsed / (2.0 * count);
}

HWND NewTabControl(HWND parent, int count) {
    HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent, nullptr,
                                nullptr, nullptr);
    char text[16];
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "Tab %d", i);
        SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    UpdateWindow(tabs);
    return tabs;
}

// The tab control under Wine repaints and relays out all its tabs at every change, so it is measured
// on a sample: the first `sample` tabs in order and back, each followed by UpdateWindow.
double TabControlTurns(HWND tabs, int sample) {
    const double start = Now();
    for (int i = 0; i < sample; ++i) {
        SendMessageA(tabs, TCM_SETCURSEL, i, 0);
        UpdateWindow(tabs);
    }
    for (int i = sample - 1; i >= 0; --i) {
        SendMessageA(tabs, TCM_SETCURSEL, i, 0);
        UpdateWindow(tabs);
    }
    return (Now() - start) / (2.0 * sample);
}

// ---- removal with client windows ----

// Microseconds per removed page. Shared: pages k and k + N/2 hold one window, the last page is on
// top, and the first half is removed from the front (each window stays, held by its partner).
double RemoveWithWindows(HWND parent, int count, bool shared) {
    HWND notebook = NewNotebook(parent);
    std::vector<WPARAM> pages(static_cast<size_t>(count));
    std::vector<HWND> windows;
    for (int i = 0; i < count; ++i) pages[static_cast<size_t>(i)] = AddPage(notebook, 0);
    const int distinct = shared ? count / 2 : count;
    for (int i = 0; i < distinct; ++i)
        windows.push_back(CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr));
    for (int i = 0; i < count; ++i)
        SendMessageA(notebook, NBM_SETPAGEWINDOW, pages[static_cast<size_t>(i)],
                     reinterpret_cast<LPARAM>(windows[static_cast<size_t>(i % distinct)]));
    SendMessageA(notebook, NBM_SHOWPAGE, pages.back(), 0);
    const int removing = shared ? count / 2 : count;
    const double start = Now();
    for (int i = 0; i < removing; ++i) SendMessageA(notebook, NBM_REMOVEPAGES, pages[static_cast<size_t>(i)], NBR_SINGLE);
    const double elapsed = Now() - start;
    DestroyWindow(notebook);
    for (HWND w : windows) DestroyWindow(w);
    return elapsed / removing;
}

double TabControlRemovals(HWND tabs, int sample) {
    const double start = Now();
    for (int i = 0; i < sample; ++i) SendMessageA(tabs, TCM_DELETEITEM, 0, 0);
    return (Now() - start) / sample;
}

// ---- painting ----

HWND TabbedNotebook(HWND parent, int count) {
    HWND notebook = NewNotebook(parent);
    for (int i = 0; i < count; ++i) {
        const WPARAM page = AddPage(notebook, i % 100 == 0 ? NBPS_MAJOR : NBPS_MINOR);
        SendMessageA(notebook, NBM_SETTABTEXT, page, reinterpret_cast<LPARAM>(i % 100 == 0 ? "&Section" : "&Part"));
    }
    UpdateWindow(notebook);
    return notebook;
}

// Microseconds per full repaint (invalidate all, paint now) of `window`.
double FullRepaints(HWND window, int repeats) {
    const double start = Now();
    for (int i = 0; i < repeats; ++i) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return (Now() - start) / repeats;
}

double RedrawTabs(HWND notebook, int repeats) {
    const double start = Now();
    for (int i = 0; i < repeats; ++i) SendMessageA(notebook, NBM_REDRAWTABS, 0, 0);
    return (Now() - start) / repeats;
}

void ReportPaint(HWND parent) {
    struct Figures {
        double repaint, redrawTabs, tabControl;
    };
    auto measure = [&](int count, HWND tabs) {
        HWND notebook = TabbedNotebook(parent, count);
        ShowWindow(tabs, SW_HIDE);
        Figures f{Best([&] { return FullRepaints(notebook, 200); }), Best([&] { return RedrawTabs(notebook, 200); }), 0};
        ShowWindow(notebook, SW_HIDE);
        ShowWindow(tabs, SW_SHOW);
        f.tabControl = FullRepaints(tabs, 20);
        DestroyWindow(notebook);
        return f;
    };
    const Figures small = measure(10, TabControlOf(10)), large = measure(10000, TabControlOf(10000));
    std::printf("painting, microseconds per call (notebook best of %d runs of 200, tab control 20)\n", kRuns);
    std::printf("  full repaint:    10 tabs %8.2f   10,000 tabs %8.2f   ratio %.2f (goal <= 2)\n", small.repaint,
                large.repaint, large.repaint / small.repaint);
    std::printf("  NBM_REDRAWTABS:  10 tabs %8.2f   10,000 tabs %8.2f   ratio %.2f (goal <= 2)\n", small.redrawTabs,
                large.redrawTabs, large.redrawTabs / small.redrawTabs);
    std::printf("  tab control full repaint: 10 %8.2f   10,000 %8.2f; notebook / tab control %.2f and %.2f (goal <= 1)\n",
                small.tabControl, large.tabControl, small.repaint / small.tabControl, large.repaint / large.tabControl);
}

// ---- keys ----

// Microseconds per key near the start and near the end of a run of `keys` presses.
struct KeyFigures {
    double start, end;
};

template <typename Press>
KeyFigures TimeKeys(int keys, int window, Press press) {
    double first = 0, last = 0;
    for (int i = 0; i < keys; ++i) {
        const double t = Now();
        press();
        const double spent = Now() - t;
        if (i < window) first += spent;
        if (i >= keys - window) last += spent;
    }
    return {first / window, last / window};
}

void ReportKeys(HWND parent) {
    constexpr int kPages = 10000, kWindow = 500;
    HWND notebook = NewNotebook(parent);
    for (int i = 0; i < kPages; ++i) AddPage(notebook, i % 100 == 0 ? NBPS_MAJOR : NBPS_MINOR);
    SetFocus(notebook);
    const KeyFigures ours = TimeKeys(kPages - 1, kWindow, [&] {
        SendMessageA(notebook, WM_KEYDOWN, VK_NEXT, 1);
        UpdateWindow(notebook);
    });
    DestroyWindow(notebook);
    HWND tabs = TabControlOf(kPages);
    auto tabKeys = [&](int from) {
        SendMessageA(tabs, TCM_SETCURSEL, from, 0);
        SetFocus(tabs);
        return TimeKeys(kWindow, kWindow, [&] {
            SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 1);
            UpdateWindow(tabs);
        }).start;
    };
    const KeyFigures theirs{tabKeys(0), tabKeys(kPages - 1 - kWindow)};
    std::printf("keys over 10,000 pages in sections of 100, microseconds per key (first and last %d)\n", kWindow);
    std::printf("  notebook Page Down:    start %8.2f   end %8.2f   ratio %.2f (goal <= 2)\n", ours.start, ours.end,
                ours.end / ours.start);
    std::printf("  tab control VK_RIGHT:  start %8.2f   end %8.2f; notebook / tab control %.2f and %.2f (goal <= 1)\n",
                theirs.start, theirs.end, ours.start / theirs.start, ours.end / theirs.end);
}

void ReportStore(HWND parent) {
    RunStore(parent, 200);  // warm-up
    const StoreFigures small = BestStore(parent, 1000);
    const StoreFigures large = BestStore(parent, 10000);
    std::printf("notebook pages, microseconds per page, best of %d runs (add / find+data / remove)\n", kRuns);
    std::printf("  1,000 pages:  %8.2f %8.2f %8.2f\n", small.add, small.find, small.remove);
    std::printf("  10,000 pages: %8.2f %8.2f %8.2f\n", large.add, large.find, large.remove);
    std::printf("  per-page ratio 10,000 / 1,000: %.2f %.2f %.2f (goal <= 2)\n", large.add / small.add,
                large.find / small.find, large.remove / small.remove);
}

void ReportTurns(HWND parent) {
    // One pass each: every page in order and back is long enough to be steady.
    const double turns1k = NotebookTurns(parent, 1000, 100);
    const double turns10k = NotebookTurns(parent, 10000, 100);
    const double turnsOne = NotebookTurns(parent, 10000, 10000);
    const double tab1k = TabControlTurns(TabControlOf(1000), 200);
    const double tab10k = TabControlTurns(TabControlOf(10000), 200);
    std::printf("turns with UpdateWindow, microseconds per turn (tab control: its first 200 tabs and back)\n");
    std::printf("  notebook, sections of 100:  1,000 %8.2f   10,000 %8.2f   ratio %.2f (goal <= 2)\n", turns1k,
                turns10k, turns10k / turns1k);
    std::printf("  notebook, one section:                     10,000 %8.2f   ratio %.2f to 1,000 (goal <= 2)\n",
                turnsOne, turnsOne / turns1k);
    std::printf("  tab control TCM_SETCURSEL:  1,000 %8.2f   10,000 %8.2f\n", tab1k, tab10k);
    std::printf("  notebook / tab control:     1,000 %8.2f   10,000 %8.2f (goal <= 1)\n", turns1k / tab1k,
                turns10k / tab10k);
}

void ReportRemoval(HWND parent) {
    const double own1k = Best([&] { return RemoveWithWindows(parent, 1000, false); });
    const double own10k = Best([&] { return RemoveWithWindows(parent, 10000, false); });
    const double shared1k = Best([&] { return RemoveWithWindows(parent, 1000, true); });
    const double shared10k = Best([&] { return RemoveWithWindows(parent, 10000, true); });
    const double del1k = TabControlRemovals(TabControlOf(1000), 200);
    const double del10k = TabControlRemovals(TabControlOf(10000), 200);
    std::printf("removal with client windows, microseconds per page, best of %d runs\n", kRuns);
    std::printf("  own window each:      1,000 %8.2f   10,000 %8.2f   ratio %.2f (goal <= 2)\n", own1k, own10k,
                own10k / own1k);
    std::printf("  shared k and k+N/2:   1,000 %8.2f   10,000 %8.2f   ratio %.2f (goal <= 2)\n", shared1k, shared10k,
                shared10k / shared1k);
    std::printf("  tab control, first tab deleted (200 of them): 1,000 %8.2f   10,000 %8.2f\n", del1k, del10k);
}

}  // namespace

// One section may be named on the command line: store, turns, removal, paint or keys.
int main(int argc, char** argv) {
    if (!LoadLibraryA("TARNLIB.DLL")) return 1;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BenchNotebookParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    g_benchParent = parent;
    struct Section {
        const char* name;
        void (*report)(HWND);
    };
    const Section sections[] = {{"store", ReportStore},     {"turns", ReportTurns}, {"removal", ReportRemoval},
                                {"paint", ReportPaint},     {"keys", ReportKeys}};
    for (const Section& section : sections) {
        if (argc > 1 && std::strcmp(argv[1], section.name) != 0) continue;
        section.report(parent);
        std::fflush(stdout);
    }
    DestroyWindow(parent);
    return 0;
}
