// The detail view at 10,000, 100,000 and 1,000,000 records with three columns (string, number,
// date), unsplit and split, and with 50 columns at 10,000 and 100,000: the first paint after
// loading, a repaint of both halves, a page scroll, a thumb jump to the end, a horizontal line
// scroll of the left half, and one record re-read with CTU_TEXTCHANGED. In the same run the system
// ListView's report view with three columns repaints and page-scrolls 10,000 and 100,000 items.
// Figures are medians of five samples in microseconds (the first paint: one sample).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tarnlib.h"

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kSamples = 5;
constexpr int kWidth = 800, kHeight = 600;

HWND g_parent;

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

void RedrawAll(HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); }

char g_names[64][16];

// The cells after each record's header.
struct Cells {
    DWORD size;
    BYTE day, month;
    WORD year;
};

void InsertRecords(HWND c, int count) {
    for (int done = 0; done < count;) {
        const int n = std::min(65535, count - done);
        auto* chain = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, sizeof(Cells), n));
        Check(chain != nullptr, "records allocated");
        int i = 0;
        for (ContainerRecord* r = chain; r; r = r->nextRecord, ++i) {
            r->name = g_names[(done + i) % 64];
            auto* cells = reinterpret_cast<Cells*>(reinterpret_cast<BYTE*>(r) + CT_RECORDSIZE);
            *cells = Cells{static_cast<DWORD>((done + i) * 37), static_cast<BYTE>(1 + i % 28), static_cast<BYTE>(1 + i % 12), 2026};
        }
        RecordInsertInfo info{sizeof info, CTQ_END, nullptr, 0, 0, static_cast<WORD>(n)};
        Check(SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&info)) != 0,
              "records inserted");
        done += n;
    }
}

ColumnInfo* InsertColumns(HWND c, int count) {
    auto* first = reinterpret_cast<ColumnInfo*>(SendMessageA(c, CTM_ALLOCCOLUMNS, count, 0));
    Check(first != nullptr, "columns allocated");
    int i = 0;
    for (ColumnInfo* col = first; col; col = col->nextColumn, ++i) {
        const int kind = i % 3;
        col->dataFlags = (kind == 0 ? CTC_STRING : kind == 1 ? CTC_NUMBER | CTC_RIGHT : CTC_DATE) | CTC_VSEPARATOR;
        col->dataOffset = kind == 0 ? offsetof(ContainerRecord, name)
                                    : CT_RECORDSIZE + (kind == 1 ? offsetof(Cells, size) : offsetof(Cells, day));
        col->titleData = kind == 0 ? "Name" : kind == 1 ? "Size" : "Date";
        col->width = 90;
    }
    ColumnInsertInfo info{sizeof info, CTQ_END, 0, static_cast<WORD>(count), 0};
    Check(SendMessageA(c, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)) == count,
          "columns inserted");
    return first;
}

struct Result {
    double first, repaint, page, jump, sideways, reread;
};

Result RunDetail(int n, int columns, bool split) {
    HWND c = CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, g_parent,
                             nullptr, nullptr, nullptr);
    Check(c != nullptr, "container made");
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = CTV_DETAIL | CTV_COLUMNTITLES;
    Check(SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS) == 1, "detail view");
    ColumnInfo* first = InsertColumns(c, columns);
    if (split) {
        info.splitColumn = first;
        info.splitBarX = 200;
        SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SPLITCOLUMN | CTI_SPLITBAR);
    }
    InsertRecords(c, n);
    Result r{};
    double start = Now();
    RedrawAll(c);
    r.first = (Now() - start) * 1e6;
    r.repaint = Median([&](int) { RedrawAll(c); });
    r.page = Median([&](int i) { SendMessageA(c, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0); });
    HWND vbar = GetDlgItem(c, CTID_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(vbar, SB_CTL, &si);
    r.jump = Median([&](int) {
        SendMessageA(c, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, si.nMax), reinterpret_cast<LPARAM>(vbar));
        SendMessageA(c, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(vbar));
    }) / 2;
    HWND hbar = GetDlgItem(c, CTID_HSCROLL);
    r.sideways = Median([&](int i) {
        SendMessageA(c, WM_HSCROLL, i % 2 ? SB_LINELEFT : SB_LINERIGHT, reinterpret_cast<LPARAM>(hbar));
    });
    auto* record = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY)));
    r.reread = Median([&](int i) {
        record->name = g_names[(i + 1) % 64];
        SendMessageA(c, CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(&record), MAKELPARAM(1, CTU_TEXTCHANGED));
        UpdateWindow(c);
    });
    DestroyWindow(c);
    return r;
}

struct ListResult {
    double repaint, page;
};

ListResult RunListView(int n) {
    HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, kWidth, kHeight, g_parent,
                              nullptr, nullptr, nullptr);
    Check(lv != nullptr, "list view made");
    const char* titles[] = {"Name", "Size", "Date"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = 90;
        col.pszText = const_cast<char*>(titles[i]);
        SendMessageA(lv, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
    SendMessageA(lv, WM_SETREDRAW, FALSE, 0);
    char text[32];
    for (int i = 0; i < n; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = g_names[i % 64];
        SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        std::snprintf(text, sizeof text, "%d", i * 37);
        item.iSubItem = 1;
        item.pszText = text;
        SendMessageA(lv, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 2;
        item.pszText = const_cast<char*>("1.1.2026");
        SendMessageA(lv, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(lv, WM_SETREDRAW, TRUE, 0);
    RedrawAll(lv);
    ListResult r{};
    r.repaint = Median([&](int) { RedrawAll(lv); });
    r.page = Median([&](int i) {
        SendMessageA(lv, WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        UpdateWindow(lv);
    });
    DestroyWindow(lv);
    return r;
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    Check(LoadLibraryA("TARNLIB.DLL") != nullptr, "library");
    for (int i = 0; i < 64; ++i) std::snprintf(g_names[i], sizeof g_names[i], "File %02d.txt", i);
    g_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                               nullptr);
    Check(g_parent != nullptr, "parent made");
    std::printf("detail view, microseconds (first paint one sample; others median of %d)\n", kSamples);
    std::printf("%-22s %9s %12s %9s %9s %9s %9s %9s\n", "case", "N", "first", "repaint", "page", "jump", "sideways",
                "reread");
    struct Case {
        const char* name;
        int columns;
        bool split;
        int maxN;
    } cases[] = {{"3 columns", 3, false, 1000000}, {"3 columns, split", 3, true, 1000000}, {"50 columns", 50, false, 100000}};
    for (const Case& c : cases) {
        for (int n : kSizes) {
            if (n > c.maxN) continue;
            const Result r = RunDetail(n, c.columns, c.split);
            std::printf("%-22s %9d %12.0f %9.0f %9.0f %9.0f %9.0f %9.0f\n", c.name, n, r.first, r.repaint, r.page, r.jump,
                        r.sideways, r.reread);
            std::fflush(stdout);
        }
    }
    for (int n : {10000, 100000}) {
        const ListResult r = RunListView(n);
        std::printf("%-22s %9d %12s %9.0f %9.0f\n", "ListView report", n, "-", r.repaint, r.page);
        std::fflush(stdout);
    }
    DestroyWindow(g_parent);
    return 0;
}
