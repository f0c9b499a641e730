// The slider's drawing (see slider_paint.h). The shared resources are one memory device context per
// process, counted by live sliders; painting fills the client area with the background colour.
#include "slider/slider_paint.h"

#include "frame/gdi_objects.h"

namespace tarn::slider {

namespace {

struct SharedResources {
    HDC memoryDc;
    unsigned live;  // sliders holding a share
};
SharedResources g_shared;

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

bool AcquireShared() {
    if (g_shared.live == 0) {
        g_shared.memoryDc = CreateCompatibleDC(nullptr);
        if (!g_shared.memoryDc) return false;
    }
    ++g_shared.live;
    return true;
}

void ReleaseShared() {
    if (g_shared.live == 0) return;
    if (--g_shared.live == 0) {
        DeleteDC(g_shared.memoryDc);
        g_shared.memoryDc = nullptr;
    }
}

void PaintSlider(HWND window, SliderInstance& self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    gdi::FillSolid(dc, ps.rcPaint, self.background);
    EndPaint(window, &ps);
}

void RebuildArmImage(HWND, SliderInstance& self) {
    if (self.armImage) DeleteObject(self.armImage);
    self.armImage = nullptr;
}

void RedrawArmMove(HWND window, SliderInstance& self, const ArmMove& move) {
    if (move.endsChanged && HasButtons(self.state)) {
        const RECT area = ToRect(ButtonArea(self.state));
        InvalidateRect(window, &area, FALSE);
    }
    if (move.moved) {
        RECT old = ToRect(move.oldRect), now = ToRect(move.newRect), both;
        UnionRect(&both, &old, &now);
        InvalidateRect(window, &both, FALSE);
    }
}

}  // namespace tarn::slider
