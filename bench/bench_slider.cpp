// The slider against Wine's trackbar, in one run: arm steps (SLDM_SETINFO with SLDA_ARMPOS; the
// trackbar's TBM_SETPOS with redraw, then UpdateWindow) and full repaints, on controls with 10 and
// with 5,000 tick records (ours also with as many detents, and once with tick lines alone), and
// the mouse moves of a drag (each followed by UpdateWindow) and VK_RIGHT key steps (VK_HOME at the
// far end, so every key moves). Both controls of a count have the same size
// (5,000 ticks one pixel apart need 5,100 pixels, of which the parent shows the first 600). Each
// figure is the best of several runs in microseconds per operation; the ratios compare the two
// counts and the two controls. Last, SLDM_SETTICKSIZE over every increment of scales of 1,000
// to 65,535 increments, whose cost per increment stays flat.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "tarnlib.h"

namespace {

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

constexpr int kWidth = 600, kHeight = 60;
// 5,000 ticks one pixel apart need a wider control; both controls get the same width.
int WidthFor(int ticks) { return ticks > 600 ? 5100 : kWidth; }
constexpr int kSteps = 400, kPaints = 40, kMoves = 400, kRuns = 5;
HWND g_parent;

struct Control {
    HWND window;
    bool ours;
    int range;  // arm positions (ours: pixels) or trackbar positions
};

Control MakeOurs(int ticks, bool detents, bool labels) {
    const WORD increments = static_cast<WORD>(ticks < 2 ? 2 : ticks);
    SliderControlData data = {sizeof data, increments, 0, 2, 0};
    HWND w = CreateWindowExA(0, TARN_SLIDER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, WidthFor(ticks),
                             kHeight, g_parent, reinterpret_cast<HMENU>(1), nullptr, &data);
    SendMessageA(w, SLDM_SETTICKSIZE, MAKEWPARAM(0xFFFF, 4), 0);
    const LRESULT spacing = SendMessageA(w, SLDM_GETINFO, MAKEWPARAM(SLDA_SCALES, SLDQ_SPACING), 0);
    for (int i = 0; i < ticks; ++i) {
        if (labels && i % 10 == 0) SendMessageA(w, SLDM_SETSCALETEXT, i, reinterpret_cast<LPARAM>("5"));
        if (detents) SendMessageA(w, SLDM_ADDDETENT, i * LOWORD(spacing), 0);
    }
    const int range = HIWORD(SendMessageA(w, SLDM_GETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS), 0));
    UpdateWindow(w);
    return {w, true, range};
}

Control MakeTrackbar(int ticks) {
    HWND w = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_HORZ, 0, 0, WidthFor(ticks),
                             kHeight, g_parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    SendMessageA(w, TBM_SETRANGE, TRUE, MAKELPARAM(0, ticks - 1));
    for (int i = 1; i < ticks - 1; ++i) SendMessageA(w, TBM_SETTIC, 0, i);
    UpdateWindow(w);
    return {w, false, ticks};
}

void Step(const Control& c, int i) {
    const int position = (i * 7) % (c.range > 200 ? 200 : c.range);
    if (c.ours) {
        SendMessageA(c.window, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS), position);
    } else {
        SendMessageA(c.window, TBM_SETPOS, TRUE, position);
        UpdateWindow(c.window);
    }
}

double TimeSteps(const Control& c) {
    const double start = Now();
    for (int i = 0; i < kSteps; ++i) Step(c, i);
    return (Now() - start) / kSteps;
}

double TimePaints(const Control& c) {
    const double start = Now();
    for (int i = 0; i < kPaints; ++i) {
        InvalidateRect(c.window, nullptr, TRUE);
        UpdateWindow(c.window);
    }
    return (Now() - start) / kPaints;
}

// The thumb's or arm's centre at the home end, where a press starts a drag.
POINT Grip(const Control& c) {
    if (c.ours) {
        const LRESULT pos = SendMessageA(c.window, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTPOS, 0), 0);
        const LRESULT arm = SendMessageA(c.window, SLDM_GETINFO, MAKEWPARAM(SLDA_ARMSIZE, 0), 0);
        const LRESULT shaft = SendMessageA(c.window, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTSIZE, 0), 0);
        return {static_cast<short>(LOWORD(pos)) + 2 + LOWORD(arm) / 2,
                static_cast<short>(HIWORD(pos)) + HIWORD(shaft) / 2};
    }
    RECT thumb{};
    SendMessageA(c.window, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    return {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
}

double TimeDrag(const Control& c) {
    if (c.ours) SendMessageA(c.window, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS), 0);
    else SendMessageA(c.window, TBM_SETPOS, TRUE, 0);
    UpdateWindow(c.window);
    const POINT at = Grip(c);
    SendMessageA(c.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    const double start = Now();
    // The pointer alternates between two places 60 pixels apart, so that every move also moves a
    // thumb that keeps to ten positions (a thumb that stays put is not redrawn).
    for (int i = 0; i < kMoves; ++i) {
        const int x = at.x + (i % 2 ? 100 : 40);
        SendMessageA(c.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, at.y));
        UpdateWindow(c.window);
    }
    const double per = (Now() - start) / kMoves;
    SendMessageA(c.window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return per;
}

bool AtFarEnd(const Control& c) {
    if (!c.ours) return SendMessageA(c.window, TBM_GETPOS, 0, 0) >= c.range - 1;
    const LRESULT pos = SendMessageA(c.window, SLDM_GETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS), 0);
    return LOWORD(pos) + 1 >= HIWORD(pos);
}

// Every key moves the arm: VK_RIGHT, and VK_HOME once the far end is reached.
double TimeKeys(const Control& c) {
    SendMessageA(c.window, WM_KEYDOWN, VK_HOME, 0);
    UpdateWindow(c.window);
    const double start = Now();
    for (int i = 0; i < kSteps; ++i) {
        SendMessageA(c.window, WM_KEYDOWN, AtFarEnd(c) ? VK_HOME : VK_RIGHT, 0);
        UpdateWindow(c.window);
    }
    return (Now() - start) / kSteps;
}

// SLDM_SETTICKSIZE for every increment of a scale 2 of `increments` (made, then set again), in
// microseconds per increment.
double TimeEveryTick(WORD increments) {
    SliderControlData data = {sizeof data, 1, 5, increments, 0};
    HWND w = CreateWindowExA(0, TARN_SLIDER_CLASS, "", WS_CHILD | SLDS_SCALE2PRIMARY, 0, 0, 200,
                             40, g_parent, reinterpret_cast<HMENU>(3), nullptr, &data);
    const double start = Now();
    SendMessageA(w, SLDM_SETTICKSIZE, MAKEWPARAM(0xFFFF, 64), 0);
    SendMessageA(w, SLDM_SETTICKSIZE, MAKEWPARAM(0xFFFF, 32), 0);
    const double per = (Now() - start) / (2.0 * increments);
    DestroyWindow(w);
    return per;
}

struct Figures {
    double step, paint, drag, key;
};

template <typename Make>
Figures Best(Make make) {
    Figures best{1e30, 1e30, 1e30, 1e30};
    for (int run = 0; run < kRuns; ++run) {
        const Control c = make();
        const double step = TimeSteps(c), paint = TimePaints(c);
        const double drag = TimeDrag(c), key = TimeKeys(c);
        if (step < best.step) best.step = step;
        if (paint < best.paint) best.paint = paint;
        if (drag < best.drag) best.drag = drag;
        if (key < best.key) best.key = key;
        DestroyWindow(c.window);
    }
    return best;
}

void Print(const char* name, const Figures& f) {
    std::printf("  %-44s step %8.1f  paint %9.1f  drag move %8.1f  key %8.1f\n", name, f.step,
                f.paint, f.drag, f.key);
}

}  // namespace

int main() {
    if (!LoadLibraryA("TARNLIB.DLL")) return 1;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BenchSliderParent";
    RegisterClassA(&wc);
    g_parent = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               kWidth + 40, kHeight + 60, nullptr, nullptr, wc.hInstance, nullptr);
    std::printf("Slider against Wine's trackbar, microseconds per operation (best of %d runs)\n",
                kRuns);
    const Figures small = Best([] { return MakeOurs(10, true, true); });
    const Figures large = Best([] { return MakeOurs(5000, true, true); });
    const Figures lines = Best([] { return MakeOurs(5000, false, false); });
    const Figures peerSmall = Best([] { return MakeTrackbar(10); });
    const Figures peerLarge = Best([] { return MakeTrackbar(5000); });
    Print("slider, 10 ticks with labels and detents", small);
    Print("slider, 5,000 ticks with labels and detents", large);
    Print("slider, 5,000 tick lines", lines);
    Print("trackbar, 10 ticks", peerSmall);
    Print("trackbar, 5,000 ticks", peerLarge);
    std::printf("ratio 5,000 / 10 ticks (goal <= 2): step %.2f  drag move %.2f  key %.2f\n",
                large.step / small.step, large.drag / small.drag, large.key / small.key);
    std::printf("ratio slider / trackbar, 10 ticks (goal <= 1): step %.2f  drag move %.2f  key %.2f\n",
                small.step / peerSmall.step, small.drag / peerSmall.drag, small.key / peerSmall.key);
    std::printf("ratio slider / trackbar, 5,000 ticks (goal <= 1): step %.2f  drag move %.2f  key %.2f\n",
                large.step / peerLarge.step, large.drag / peerLarge.drag, large.key / peerLarge.key);
    std::printf("ratio full repaint, 5,000 tick lines, slider / trackbar (goal <= 1): %.2f\n",
                lines.paint / peerLarge.paint);
    const double ticks1000 = TimeEveryTick(1000), ticks8000 = TimeEveryTick(8000);
    const double ticks65535 = TimeEveryTick(65535);
    std::printf("SLDM_SETTICKSIZE for every increment, per increment: 1,000 %.3f  8,000 %.3f  "
                "65,535 %.3f\n",
                ticks1000, ticks8000, ticks65535);
    std::printf("ratio per increment 65,535 / 1,000 (linear: about 1): %.2f\n",
                ticks65535 / ticks1000);
    DestroyWindow(g_parent);
    return 0;
}
