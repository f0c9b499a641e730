// Circular slider: the cost of finding the value under the pointer, at range 30 and at range 65,535
// (the fast form measures at most 61 points, the scan of every value 65,536), and a value change
// drawn at once, by CSLM_SETVALUE and by a VK_RIGHT key, against the system trackbar doing the same
// (TBM_SETPOS with redraw then UpdateWindow, and VK_RIGHT), all in one run.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "tarnlib.h"
// The dial's geometry core, compiled into this program exactly as into the DLL.
#include "circular_slider/dial_geometry.cpp"

namespace {

namespace dial = tarn::dial;

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

constexpr int kRuns = 5;
volatile int32_t g_sink;

// Microseconds per call over a ring of points around a dial of radius 60, the best of kRuns.
template <typename Find>
double PerCall(const dial::DialModel& model, int calls, Find find) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        for (int i = 0; i < calls; ++i) {
            const dial::Point p{100 + (i * 37) % 140 - 70, 80 + (i * 53) % 140 - 70};
            g_sink = find(model, dial::Point{100, 80}, 60, p);
        }
        const double t = (Now() - start) / calls;
        if (t < best) best = t;
    }
    return best;
}

// A half-circle dial's model (sweep 30) over the given range.
dial::DialModel Range(int32_t low, int32_t high) {
    dial::DialModel m{};
    m.sweep = 30;
    m.low = low;
    m.high = high;
    return m;
}

// Microseconds per step of `step`, the best of kRuns.
template <typename Step>
double PerStep(int steps, Step step) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        for (int i = 0; i < steps; ++i) step(i);
        const double t = (Now() - start) / steps;
        if (t < best) best = t;
    }
    return best;
}

}  // namespace

int main() {
    if (!LoadLibraryA("TARNLIB.DLL")) return 1;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BenchDialParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                                  400, nullptr, nullptr, wc.hInstance, nullptr);

    const dial::DialModel small = Range(0, 30), large = Range(-32768, 32767);
    const double fastSmall = PerCall(small, 200000, dial::PointToValue);
    const double fastLarge = PerCall(large, 200000, dial::PointToValue);
    const double scanLarge = PerCall(large, 200, dial::PointToValueByScan);
    std::printf("PointToValue, microseconds per call, best of %d runs\n", kRuns);
    std::printf("  range 30:       %8.3f\n", fastSmall);
    std::printf("  range 65,535:   %8.3f   ratio to range 30: %.2f (goal <= 2)\n", fastLarge,
                fastLarge / fastSmall);
    std::printf("  scan of every value at range 65,535: %8.1f (%.0f times the fast form)\n", scanLarge,
                scanLarge / fastLarge);

    HWND ours = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, "Volume", WS_CHILD | WS_VISIBLE, 10, 10, 200, 180,
                                parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SendMessageA(ours, CSLM_SETRANGE, 0, 100);
    HWND theirs = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 220, 10, 200,
                                  40, parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    SendMessageA(theirs, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    UpdateWindow(ours);
    UpdateWindow(theirs);
    const int steps = 2000;
    const double oursSet = PerStep(steps, [&](int i) { SendMessageA(ours, CSLM_SETVALUE, i % 101, 0); });
    const double theirsSet = PerStep(steps, [&](int i) {
        SendMessageA(theirs, TBM_SETPOS, TRUE, i % 101);
        UpdateWindow(theirs);
    });
    SendMessageA(ours, CSLM_SETVALUE, 0, 0);
    SendMessageA(theirs, TBM_SETPOS, TRUE, 0);
    const double oursKey = PerStep(steps, [&](int i) {
        SendMessageA(ours, WM_KEYDOWN, (i / 100) % 2 ? VK_LEFT : VK_RIGHT, 1);
    });
    const double theirsKey = PerStep(steps, [&](int i) {
        SendMessageA(theirs, WM_KEYDOWN, (i / 100) % 2 ? VK_LEFT : VK_RIGHT, 1);
        UpdateWindow(theirs);
    });
    std::printf("a value change drawn at once, microseconds per change, best of %d runs\n", kRuns);
    std::printf("  set value: dial %8.2f   trackbar %8.2f   ratio %.2f (goal <= 1)\n", oursSet, theirsSet,
                oursSet / theirsSet);
    std::printf("  VK_RIGHT:  dial %8.2f   trackbar %8.2f   ratio %.2f (goal <= 1)\n", oursKey, theirsKey,
                oursKey / theirsKey);
    DestroyWindow(parent);
    return 0;
}
