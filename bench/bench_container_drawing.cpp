// What insertion costs once the container measures each new text and registers its icons, in every
// view, against the system list view inserting the same items with redrawing off. Records are
// allocated and given their texts (8 to 40 characters, some of two lines) before the clock runs;
// only the insertion messages are timed, in chains of at most 65535 records. Figures are medians of
// three samples, in nanoseconds per record, at 10,000, 100,000 and 1,000,000 records (the list view
// at the first two only: it takes minutes at a million). Rows: each view; the icon view with 1, 100
// and 5,000 distinct icons stretched to 20 x 20; the detail view with a string, a number and a
// date column; and the same lines measured through GetTextExtentPointA one by one. The last lines
// give the ratios and the goals, met or not.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tarnlib.h"

namespace {

// Times batch insertion of records into a container window under eight setups and prints the cost
// per record beside two yardsticks, plain GDI text measuring and a report-style list view. main
// walks the setups and sizes; each sample builds a fresh container, has that container allocate
// its record chains, fills them, and only then starts the clock around the insertion messages. One
// text generator feeds all three sides, so item i carries the same text everywhere. The medians
// land in tables indexed by setup and size, from which the closing ratios and verdicts are worked
// out.
constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kSizeCount = 3;
constexpr int kSamples = 3;
constexpr int kMaxPerMessage = 65535;
constexpr WPARAM kExtraBytes = 48 + 12;  // text up to 41 bytes, then number, date, time

HWND g_parent;

// The tick length is computed once, on the first call, because the counter's frequency stays fixed
// while the system runs. The result is in seconds, and only the difference between two calls means
// anything.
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

// Ends the whole program at the first failed step, so no figure is printed from a run that went
// wrong. The flush comes first because ExitProcess does not go through main's normal return.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    ExitProcess(1);
}

LRESULT Send(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); }

// Text i: 8 to 40 characters of words; every seventh has a line break.
void MakeText(char* out, int i) {
    // The text depends on i alone, so separate calls for the same i agree. out needs room for 41
    // bytes: seed % 33 gives 0 to 32, hence 8 to 40 characters and the terminator. For i = 0 the
    // length is 8: "report" fills six places, the break takes the seventh and the first letter of
    // "notes" the last.
    static const char* const words[] = {"report", "draft", "photo", "budget", "notes", "music", "backup", "plan"};
    uint32_t seed = static_cast<uint32_t>(i) * 2654435761u;
    const int length = 8 + static_cast<int>(seed % 33);
    int at = 0;
    while (at < length) {
        seed = seed * 1103515245u + 12345u;
        const char* w = words[(seed >> 16) % 8];
        for (; *w && at < length; ++w) out[at++] = *w;
        if (at < length) {
            // A break needs a separator past the middle with at least one more character after it,
            // so a text never ends in an empty line. The test is made at each separator, so a long
            // text can get more than one break.
            const bool breakHere = i % 7 == 0 && at > length / 2 && at < length - 1;
            out[at++] = breakHere ? '\n' : ' ';
        }
    }
    out[at] = 0;
}

// ---- our side ----

struct Setup {
    const char* name;
    DWORD viewFlags;
    int distinctIcons;  // 0: no icons
    bool columns;
};

HWND MakeContainer(const Setup& setup) {
    HWND c = CreateWindowExA(0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, g_parent,
                             reinterpret_cast<HMENU>(1), nullptr, nullptr);
    Check(c != nullptr, "container");
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = setup.viewFlags;
    info.iconWidth = info.iconHeight = 20;
    Check(Send(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS | CTI_ICONSIZE) == 1, "settings");
    if (setup.columns) {
        auto* first = reinterpret_cast<ColumnInfo*>(Send(c, CTM_ALLOCCOLUMNS, 3, 0));
        const DWORD kinds[] = {CTC_STRING, CTC_NUMBER, CTC_DATE};
        // Offsets count from the start of the record. The first is the record's own name member;
        // the other two reach into the extra bytes, where AllocateChains writes the number at 48
        // and the date at 52, so both places must change together.
        const DWORD offsets[] = {offsetof(ContainerRecord, name), CT_RECORDSIZE + 48, CT_RECORDSIZE + 52};
        int k = 0;
        for (ColumnInfo* column = first; column; column = column->nextColumn, ++k) {
            column->dataFlags = kinds[k];
            column->dataOffset = offsets[k];
        }
        ColumnInsertInfo ci{sizeof ci, CTQ_END, 0, 3, 0};
        Check(Send(c, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&ci)) == 3, "columns");
    }
    return c;
}

std::vector<HICON> g_icons;

// Tops g_icons up to count: handles from an earlier call stay in place, and a second call with the
// same count adds nothing.
void MakeIcons(int count) {
    HDC screen = GetDC(nullptr);
    for (int i = static_cast<int>(g_icons.size()); i < count; ++i) {
        HBITMAP image = CreateCompatibleBitmap(screen, 32, 32);
        HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
        ICONINFO info{TRUE, 0, 0, mask, image};
        g_icons.push_back(CreateIconIndirect(&info));
        // CreateIconIndirect copies both bitmaps into the icon, so the originals can go at once;
        // keeping them would hold two more GDI objects for every icon.
        DeleteObject(image);
        DeleteObject(mask);
    }
    ReleaseDC(nullptr, screen);
}

// The chains of one sample, allocated and filled before timing.
std::vector<ContainerRecord*> AllocateChains(HWND c, int n, const Setup& setup) {
    std::vector<ContainerRecord*> chains;
    // Runs on across the chains, so texts and icons continue at a chain boundary instead of
    // starting over.
    int number = 0;
    // The split must match the one in OursPerRecord, which works out each chain's length again.
    // 100,000 records give chains of 65,535 and 34,465; a million gives fifteen full chains and
    // one of 16,975.
    for (int made = 0; made < n; made += kMaxPerMessage) {
        const int batch = std::min(n - made, kMaxPerMessage);
        auto* first = reinterpret_cast<ContainerRecord*>(Send(c, CTM_ALLOCRECORDS, kExtraBytes, batch));
        Check(first != nullptr, "CTM_ALLOCRECORDS");
        for (ContainerRecord* r = first; r; r = r->nextRecord, ++number) {
            BYTE* extra = reinterpret_cast<BYTE*>(r) + CT_RECORDSIZE;
            char* text = reinterpret_cast<char*>(extra);
            MakeText(text, number);
            // All four text members share one buffer inside the record's own extra bytes, so
            // whichever of them a view reads, the text is the same.
            r->name = r->text = r->iconText = r->treeText = text;
            const DWORD size = static_cast<DWORD>(number) * 37u;
            std::memcpy(extra + 48, &size, 4);
            // The first byte stays within 1 to 28 and the second within 1 to 12, so the day exists
            // in every month.
            const BYTE date[4] = {static_cast<BYTE>(1 + number % 28), static_cast<BYTE>(1 + number % 12), 0xD0, 0x07};
            std::memcpy(extra + 52, date, 4);
            // The test also keeps the remainder from dividing by zero. g_icons must already hold
            // distinctIcons handles; with 100 icons, record 250 gets number 50.
            if (setup.distinctIcons) r->icon = g_icons[number % setup.distinctIcons];
        }
        chains.push_back(first);
    }
    return chains;
}

double OursPerRecord(const Setup& setup, int n) {
    HWND c = MakeContainer(setup);
    std::vector<ContainerRecord*> chains = AllocateChains(c, n, setup);
    const double start = Now();
    int inserted = 0;
    for (ContainerRecord* first : chains) {
        const int batch = std::min(n - inserted, kMaxPerMessage);
        RecordInsertInfo info{sizeof info, CTQ_END, nullptr, 0, 0, static_cast<WORD>(batch)};
        // Raised before the message because the reply is compared with the running total, not with
        // the batch: for 100,000 records the two replies must be 65,535 and 100,000.
        inserted += batch;
        Check(Send(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)) == inserted,
              "insert");
    }
    const double elapsed = Now() - start;
    // Removal is left out of the time and comes while the container that allocated the records
    // still exists.
    Check(Send(c, CTM_REMOVERECORDS, 0, CTR_FREE) == 0, "remove all");
    DestroyWindow(c);
    return elapsed * 1e9 / n;
}

// The same texts measured line by line through GDI with the container's (the system) font.
double GdiMeasurePerRecord(int n) {
    HDC dc = GetDC(g_parent);
    char text[64];
    long long sink = 0;
    const double start = Now();
    for (int i = 0; i < n; ++i) {
        MakeText(text, i);
        // Walks the lines in place: the length is passed along, so a line needs no terminator at
        // its break. Text 0 takes two calls, of 6 characters and of 1.
        for (const char* line = text; *line;) {
            const char* end = line;
            while (*end && *end != '\n') ++end;
            SIZE size{};
            GetTextExtentPointA(dc, line, static_cast<int>(end - line), &size);
            sink += size.cx;
            line = *end ? end + 1 : end;
        }
    }
    const double elapsed = Now() - start;
    ReleaseDC(g_parent, dc);
    Check(sink > 0, "measured");
    // Making the texts is counted out: it is the same loop without the measuring.
    const double textStart = Now();
    for (int i = 0; i < n; ++i) MakeText(text, i);
    const double textTime = Now() - textStart;
    return (elapsed - textTime) * 1e9 / n;
}

// ---- the list view ----

double ListPerRecord(int n) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300, g_parent,
                                reinterpret_cast<HMENU>(2), nullptr, nullptr);
    Check(list != nullptr, "list view");
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 200;
    column.pszText = const_cast<char*>("Name");
    Send(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // Each text gets a 48-byte slot and is written before the clock starts, so building it is left
    // out here as it is on the container's side.
    std::vector<char> texts(static_cast<size_t>(n) * 48);
    for (int i = 0; i < n; ++i) MakeText(&texts[static_cast<size_t>(i) * 48], i);
    Send(list, WM_SETREDRAW, FALSE, 0);
    const double start = Now();
    for (int i = 0; i < n; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = &texts[static_cast<size_t>(i) * 48];
        // Items are appended one message at a time, so each reply must be the item's own index; a
        // failed insertion replies -1.
        Check(Send(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == i, "list insert");
    }
    const double elapsed = Now() - start;
    Send(list, LVM_DELETEALLITEMS, 0, 0);
    DestroyWindow(list);
    return elapsed * 1e9 / n;
}

// Takes the vector by value, so sorting leaves the caller's samples as they were. Needs at least
// one sample; with three, index 1 is the middle.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    Check(LoadLibraryA("TARNLIB.DLL") != nullptr, "TARNLIB.DLL");
    g_parent = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
    // 5000 is the largest distinctIcons in the table below; a bigger entry there needs a bigger
    // count here.
    MakeIcons(5000);

    // The order matters: the closing figures take row 0 as the icon view without icons and row 1
    // as the one-icon base.
    const Setup setups[] = {
        {"icon view, no icon", CTV_ICON, 0, false},
        {"icon view, 1 icon", CTV_ICON | CTV_DRAWICONS, 1, false},
        {"icon view, 100 icons", CTV_ICON | CTV_DRAWICONS, 100, false},
        {"icon view, 5000 icons", CTV_ICON | CTV_DRAWICONS, 5000, false},
        {"name view", CTV_NAME, 0, false},
        {"text view", CTV_TEXT, 0, false},
        {"tree view (text)", CTV_TREE | CTV_TEXT, 0, false},
        {"detail, 3 columns", CTV_DETAIL, 0, true},
    };
    constexpr int kSetups = sizeof setups / sizeof setups[0];
    double ours[kSetups][kSizeCount];
    double gdi[kSizeCount];
    double list[kSizeCount] = {0, 0, 0};

    std::printf("ns per inserted record (median of %d)\n%-24s", kSamples, "");
    for (int n : kSizes) std::printf("%12d", n);
    std::printf("\n");
    for (int s = 0; s < kSetups; ++s) {
        std::printf("%-24s", setups[s].name);
        for (int k = 0; k < kSizeCount; ++k) {
            std::vector<double> samples;
            for (int i = 0; i < kSamples; ++i) samples.push_back(OursPerRecord(setups[s], kSizes[k]));
            ours[s][k] = Median(samples);
            std::printf("%12.0f", ours[s][k]);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("%-24s", "GDI measuring alone");
    for (int k = 0; k < kSizeCount; ++k) {
        std::vector<double> samples;
        for (int i = 0; i < kSamples; ++i) samples.push_back(GdiMeasurePerRecord(kSizes[k]));
        gdi[k] = Median(samples);
        std::printf("%12.0f", gdi[k]);
        std::fflush(stdout);
    }
    std::printf("\n%-24s", "list view, no redraw");
    for (int k = 0; k < 2; ++k) {
        std::vector<double> samples;
        for (int i = 0; i < kSamples; ++i) samples.push_back(ListPerRecord(kSizes[k]));
        list[k] = Median(samples);
        std::printf("%12.0f", list[k]);
        std::fflush(stdout);
    }
    std::printf("%12s\n\n", "-");

    bool fasterMet = true, scalingMet = true, iconsMet = true;
    std::printf("%-24s%14s%14s%14s\n", "", "list/ours 100k", "1M/10k", "vs 1 icon");
    for (int s = 0; s < kSetups; ++s) {
        // Index 0 is 10,000 records, index 1 is 100,000 and index 2 a million. A list view at
        // 3,000 ns against 250 ns here gives a ratio of 12, which meets the goal of 10.
        const double ratio = list[1] / ours[s][1];
        const double scaling = ours[s][2] / ours[s][0];
        std::printf("%-24s%14.1f%14.2f", setups[s].name, ratio, scaling);
        // Only the rows with 100 and 5,000 icons are held against the one-icon row; the others
        // keep vsOne at 0 and cannot fail the icon goal.
        const bool iconRow = setups[s].distinctIcons > 1;
        const double vsOne = iconRow ? ours[s][1] / ours[1][1] : 0;
        if (iconRow) std::printf("%14.2f", vsOne);
        std::printf("\n");
        // One row that misses turns its verdict false for the rest of the loop.
        fasterMet = fasterMet && ratio >= 10;
        scalingMet = scalingMet && scaling <= 2;
        iconsMet = iconsMet && (!iconRow || vsOne <= 1.5);
    }
    std::printf("\nGDI measuring per record at 100k: %.0f ns, %.0f%% of an icon-view insertion\n", gdi[1],
                100.0 * gdi[1] / ours[0][1]);
    std::printf("goal: 10 times the list view at 100k in every row: %s\n", fasterMet ? "met" : "NOT met");
    std::printf("goal: per record at 1M within 2 times of 10k in every row: %s\n", scalingMet ? "met" : "NOT met");
    std::printf("goal: distinct icons within 1.5 times of one icon at 100k: %s\n", iconsMet ? "met" : "NOT met");
    for (HICON icon : g_icons) DestroyIcon(icon);
    return 0;
}
