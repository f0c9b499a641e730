// Leak cycles: every control made with content, painted and destroyed many times leaves the process
// with the GDI objects, windows, kernel handles and heap bytes it had after a warm-up. The system's
// own resource counters answer 0 here, so the counts come from probing: GDI handles by index through
// GetObjectType, kernel handles through GetHandleInformation, heap bytes by walking every heap.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

struct Resources {
    long gdiObjects = 0;
    long windows = 0;
    long kernelHandles = 0;
    long long heapBytes = 0;
    long heapBlocks = 0;
};

long CountGdiObjects() {
    long count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
    return count;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM counter) {
    ++*reinterpret_cast<long*>(counter);
    EnumChildWindows(window, CountWindow, counter);
    return TRUE;
}

long CountKernelHandles() {
    long count = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value < 0x4000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    return count;
}

void WalkHeaps(long long& bytes, long& blocks) {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < n && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                bytes += entry.cbData;
                ++blocks;
            }
        HeapUnlock(heaps[i]);
    }
}

Resources Measure() {
    Resources r;
    r.gdiObjects = CountGdiObjects();
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&r.windows));
    r.kernelHandles = CountKernelHandles();
    WalkHeaps(r.heapBytes, r.heapBlocks);
    return r;
}

HWND Make(HWND parent, const char* className, DWORD style, void* params = nullptr) {
    return CreateWindowExA(0, className, "Leak cycle", WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 220, parent,
                           reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), params);
}

void FillContainer(HWND c) {
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = CTV_DETAIL | CTV_COLUMNTITLES | CTV_TITLE;
    info.title = const_cast<char*>("Files");
    SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS | CTI_TITLE);
    auto* chain = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, 8, 20));
    for (ContainerRecord* r = chain; r; r = r->nextRecord) {
        r->iconText = r->name = r->text = r->treeText = const_cast<char*>("report.txt");
        r->icon = LoadIconA(nullptr, IDI_APPLICATION);
    }
    RecordInsertInfo insert{sizeof insert, CTQ_END, nullptr, 1, 0, 20};
    SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&insert));
    auto* column = reinterpret_cast<ColumnInfo*>(SendMessageA(c, CTM_ALLOCCOLUMNS, 2, 0));
    for (ColumnInfo* col = column; col; col = col->nextColumn) {
        col->dataFlags = CTC_STRING;
        col->dataOffset = offsetof(ContainerRecord, name);
        col->titleData = "Name";
    }
    ColumnInsertInfo cols{sizeof cols, CTQ_END, 1, 2, 0};
    SendMessageA(c, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&cols));
    SendMessageA(c, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(chain), MAKELPARAM(1, CTE_SELECTED | CTE_CURSORED));
}

void FillNotebook(HWND n) {
    for (int i = 0; i < 6; ++i) {
        const LRESULT page = SendMessageA(n, NBM_ADDPAGE, 0, MAKELPARAM(NBPS_MAJOR | NBPS_STATUSTEXT, NBP_LAST));
        SendMessageA(n, NBM_SETTABTEXT, page, reinterpret_cast<LPARAM>("Page"));
        SendMessageA(n, NBM_SETSTATUSTEXT, page, reinterpret_cast<LPARAM>("Page 1 of 6"));
    }
}

void FillSlider(HWND s) {
    for (int i = 0; i < 5; ++i) SendMessageA(s, SLDM_SETSCALETEXT, i, reinterpret_cast<LPARAM>("25"));
    SendMessageA(s, SLDM_ADDDETENT, 40, 0);
    SendMessageA(s, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_INCREMENT), 2);
}

void FillSpin(HWND s) {
    static const char* const kDays[] = {"Monday", "Tuesday", "Wednesday"};
    SendMessageA(s, SPNM_SETARRAY, reinterpret_cast<WPARAM>(kDays), 3);
    SendMessageA(s, SPNM_SPINUP, 2, 0);
}

struct Cycle {
    const char* name;
    std::function<HWND(HWND)> make;
};

class LeakCycles : public ::testing::TestWithParam<Cycle> {};

// One cycle: create with content, paint, take the focus, destroy.
void RunCycles(const Cycle& cycle, HWND parent, int times) {
    for (int i = 0; i < times; ++i) {
        HWND control = cycle.make(parent);
        ASSERT_NE(control, nullptr);
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SetFocus(control);
        tarntest::PumpMessages();
        DestroyWindow(control);
        tarntest::PumpMessages();
    }
}

TEST_P(LeakCycles, ResourcesStayFlatOverManyCycles) {
    tarntest::TestParent parent;
    RunCycles(GetParam(), parent.hwnd(), 30);  // warm-up: caches, fonts and bitmaps loaded once
    const Resources before = Measure();
    RunCycles(GetParam(), parent.hwnd(), 200);
    const Resources after = Measure();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.kernelHandles, before.kernelHandles);
    // A block left behind per cycle is 200 blocks. The system grows tables of its own in 24 KB steps
    // as windows come and go (the system's edit control shows the same over these cycles), so the
    // bytes get that much slack; its tables hold pointers, so a 64-bit process gets twice as much.
    EXPECT_LT(after.heapBlocks - before.heapBlocks, 20) << "heap blocks grew from " << before.heapBlocks;
    const long long slack = 64 * 1024 * static_cast<long long>(sizeof(void*)) / 4;
    EXPECT_LT(after.heapBytes - before.heapBytes, slack) << "heap bytes grew from " << before.heapBytes;
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, LeakCycles,
    ::testing::Values(
        Cycle{"Container", [](HWND p) { HWND c = Make(p, TARN_CONTAINER_CLASS, CTS_EXTENDEDSEL); FillContainer(c); return c; }},
        Cycle{"Notebook", [](HWND p) { HWND n = Make(p, TARN_NOTEBOOK_CLASS, NBS_SPIRALBINDING | NBS_MAJORRIGHT); FillNotebook(n); return n; }},
        Cycle{"Slider", [](HWND p) {
                  SliderControlData data{sizeof data, 5, 0, 10, 0};
                  HWND s = Make(p, TARN_SLIDER_CLASS, SLDS_BUTTONSBOTTOMLEFT | SLDS_RIBBON, &data);
                  FillSlider(s);
                  return s;
              }},
        Cycle{"CircularSlider", [](HWND p) { HWND d = Make(p, TARN_CIRCULAR_SLIDER_CLASS, CSLS_MIDTICKS); SendMessageA(d, CSLM_SETVALUE, 12, 0); return d; }},
        Cycle{"SpinButton", [](HWND p) { HWND s = Make(p, TARN_SPIN_BUTTON_CLASS, SPNS_ARROWS | SPNS_READONLY); FillSpin(s); return s; }}),
    [](const ::testing::TestParamInfo<Cycle>& info) { return std::string(info.param.name); });

}  // namespace
