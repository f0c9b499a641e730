// The icon view at 10,000, 100,000 and 1,000,000 records, arranged (CTS_AUTOARRANGE) and freely
// placed with overlaps: a repaint of the whole view, a page scroll, the repaint after one emphasis
// change, and single insertions at the end with invalidate into a painted view (per record, 2,000
// of them after the N). In the same run the system ListView's icon view repaints and page-scrolls
// 10,000 and 100,000 items. Figures are medians of five samples in microseconds (insertions: per
// record). The last lines give the ratios against the goals.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tarnlib.h"

namespace {

// Measures how an icon view's painting, paging, selection and appending hold up as the record
// count grows a hundredfold. main runs the container at three sizes in two layouts, then the list
// view at the two smaller sizes, and prints quotients of the collected results next to their goals
// without judging them. Each run builds its own window, fills it untimed, paints it once and then
// times its operations in a fixed order on that same window. The texts and the icon are shared
// globals that main must set up before the first run.
constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kSamples = 5;
constexpr int kAppends = 2000;
constexpr int kWidth = 800, kHeight = 600;

HWND g_parent;
HICON g_icon;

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

// Stops the program at once, so later figures never rest on a failed step; the flush gets the
// message out before ExitProcess.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    ExitProcess(1);
}

// Times kSamples calls of f and returns the middle one in microseconds. f receives the sample's
// number, which lets a caller alternate between two opposite actions.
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

// UpdateWindow has the paint message handled before it returns, so the drawing falls inside the
// caller's timing instead of waiting for a message loop.
void Repaint(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
}

// Sixteen texts shared by all records, which point into this array; the longest, "backup 518",
// takes 11 of the 16 bytes.
char g_texts[16][16];

struct Result {
    // The first three are medians in microseconds, append is a mean per record. RunListView fills
    // only repaint and page and leaves the other two at 0.
    double repaint, page, emphasis, append;
};

// Allocates, fills and appends count records and returns the first of them. from is the number of
// records already there, so texts and positions carry on from it when records are added later one
// at a time.
ContainerRecord* Insert(HWND c, int count, bool free, int from, int invalidate) {
    ContainerRecord* first = nullptr;
    for (int done = 0; done < count;) {
        // The count travels in a WORD, so one message carries at most 65535 records.
        const int n = std::min(65535, count - done);
        auto* chain = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, 0, n));
        Check(chain != nullptr, "records allocated");
        if (!first) first = chain;
        // Seeding from the batch's position gives the same layout on each run with the same
        // arguments.
        uint32_t seed = static_cast<uint32_t>(from + done) * 2654435761u;
        int i = 0;
        for (ContainerRecord* r = chain; r; r = r->nextRecord, ++i) {
            if (from + done + i == 0) {  // the record whose emphasis changes lies in the view
                r->iconText = g_texts[0];
                r->icon = g_icon;
                r->x = r->y = 40;
                continue;
            }
            r->iconText = g_texts[(from + done + i) % 16];
            r->icon = g_icon;
            if (free) {  // a workspace about 60 x 60 pixels per record, so neighbours overlap
                // The side grows with the square root of the count, so the density stays the same
                // at each size: 10,000 records spread over 6,001 pixels a side, a million over
                // 60,001.
                const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(from + count)) * 60);
                seed = seed * 1103515245u + 12345u;
                // The low bits of this kind of generator repeat after short cycles, so the lowest
                // eight are dropped before the remainder is taken.
                r->x = static_cast<int>((seed >> 8) % side);
                seed = seed * 1103515245u + 12345u;
                r->y = static_cast<int>((seed >> 8) % side);
            }
        }
        RecordInsertInfo info{sizeof info, CTQ_END, nullptr, static_cast<DWORD>(invalidate), 0, static_cast<WORD>(n)};
        Check(SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&info)) > 0,
              "records inserted");
        done += n;
    }
    return first;
}

Result RunContainer(int n, bool arranged) {
    HWND c = CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE | CTS_MULTIPLESEL | (arranged ? CTS_AUTOARRANGE : 0), 0, 0,
                             kWidth, kHeight, g_parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    Check(c != nullptr, "container");
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = CTV_ICON | CTV_DRAWICONS;
    SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS);
    ContainerRecord* first = Insert(c, n, !arranged, 0, 0);
    // The first paint is done here, so its one-time work stays out of the samples.
    Repaint(c);
    Result r{};
    r.repaint = Median([&](int) { Repaint(c); });
    // Down on even samples and up on odd ones, so the view stays within one page of where it began
    // however many samples are taken.
    r.page = Median([&](int i) {
        SendMessageA(c, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    });
    // The first record, in the view, selected and deselected.
    ContainerRecord* shown = first;
    // Selects on even samples and deselects on odd ones, so each message asks for a real change of
    // state.
    r.emphasis = Median([&](int i) {
        SendMessageA(c, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(shown), MAKELPARAM(i % 2 == 0, CTE_SELECTED));
    });
    // A mean over all appends, not a median, and it includes allocating and filling each record,
    // since Insert does both.
    const double start = Now();
    for (int i = 0; i < kAppends; ++i) Insert(c, 1, !arranged, n + i, 1);
    r.append = (Now() - start) * 1e6 / kAppends;
    DestroyWindow(c);
    return r;
}

Result RunListView(int n) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE, 0, 0, kWidth,
                                kHeight, g_parent, nullptr, nullptr, nullptr);
    Check(list != nullptr, "list view");
    // The control has no LVS_SHAREIMAGELISTS style, so it destroys this image list together with
    // itself and no ImageList_Destroy is needed.
    HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
    ImageList_AddIcon(images, g_icon);
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    // Redrawing is off only while the items go in, which is not timed here; it must be on again
    // before the first repaint.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < n; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = g_texts[i % 16];
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    Repaint(list);
    Result r{};
    r.repaint = Median([&](int) { Repaint(list); });
    r.page = Median([&](int i) {
        SendMessageA(list, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        // Brings the painting that follows the scroll into the sample.
        UpdateWindow(list);
    });
    DestroyWindow(list);
    return r;
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    Check(LoadLibraryA("TARNLIB.DLL") != nullptr, "library");
    static const char* const words[] = {"report", "draft", "photo", "budget", "notes", "music", "backup", "plan"};
    for (int i = 0; i < 16; ++i) std::snprintf(g_texts[i], sizeof g_texts[i], "%s %d", words[i % 8], i * 37);
    // A shared system icon, so it is not destroyed at the end.
    g_icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    g_parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 60,
                               nullptr, nullptr, nullptr, nullptr);
    Check(g_parent != nullptr, "parent");
    std::printf("icon view, microseconds (insertions: per record)\n");
    std::printf("%-9s %-9s %10s %10s %10s %10s\n", "records", "layout", "repaint", "page", "emphasis", "append");
    Result results[2][3];
    for (int a = 0; a < 2; ++a) {
        for (int s = 0; s < 3; ++s) {
            results[a][s] = RunContainer(kSizes[s], a == 0);
            const Result& r = results[a][s];
            std::printf("%-9d %-9s %10.1f %10.1f %10.1f %10.1f\n", kSizes[s], a == 0 ? "arranged" : "free", r.repaint,
                        r.page, r.emphasis, r.append);
            std::fflush(stdout);
        }
    }
    Result list[2];
    for (int s = 0; s < 2; ++s) {
        list[s] = RunListView(kSizes[s]);
        std::printf("%-9d %-9s %10.1f %10.1f\n", kSizes[s], "ListView", list[s].repaint, list[s].page);
        std::fflush(stdout);
    }
    for (int a = 0; a < 2; ++a) {
        // Indexes 0 and 2 are 10,000 and 1,000,000 records, so a quotient of 1 means that the size
        // makes no difference. The list view comparison uses index 1, 100,000, on both sides;
        // below 1 the container is the quicker.
        const Result& lo = results[a][0];
        const Result& hi = results[a][2];
        std::printf("%s: 1,000,000 against 10,000 (goal <= 1.5): repaint %.2f, page %.2f, emphasis %.2f; "
                    "insertion per record (goal <= 2) %.2f\n",
                    a == 0 ? "arranged" : "free", hi.repaint / lo.repaint, hi.page / lo.page, hi.emphasis / lo.emphasis,
                    hi.append / lo.append);
        std::printf("%s against the ListView at 100,000 (goal <= 1): repaint %.2f, page %.2f\n",
                    a == 0 ? "arranged" : "free", results[a][1].repaint / list[1].repaint, results[a][1].page / list[1].page);
    }
    return 0;
}
