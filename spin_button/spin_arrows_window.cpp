// The "Tarn Spin Button Arrows" window: the up and down buttons beside a master spin button's entry
// field. It keeps no data of its own: the owner's instance holds the bitmaps, the held flags and the
// spin amount. A press steps the target once, a 250 ms timer starts the repeat loop, which steps back
// to back until the button is released.
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "frame/gdi_objects.h"
#include "spin_button/spin_instance.h"

using namespace tarn::spin;

namespace {

// One counter for the library: only the arrow window holding the capture counts with it.
uint16_t g_spinCounter;

HWND OwnerOf(HWND arrows) { return GetParent(arrows); }

// The focused spin button when it is really one linked to this owner; otherwise the owner.
HWND TargetOf(HWND owner, const SpinButtonInstance* self) {
    if (self->focused && IsLinkedSpinButton(owner, self->focused)) return self->focused;
    return owner;
}

// ---- painting ----

// A stand-in with the same arrow, for a module that lacks the button bitmaps.
HBITMAP DrawnArrowBitmap(HDC like, bool up, bool disabled) {
    HBITMAP bitmap = CreateCompatibleBitmap(like, kArrowBitmapWidth, kArrowBitmapHeight);
    if (!bitmap) return nullptr;
    tarn::gdi::MemoryDC memory(like);
    tarn::gdi::Selected use(memory.get(), bitmap);
    const COLORREF ink = disabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
    for (int y = 0; y < kArrowBitmapHeight; ++y)
        for (int x = 0; x < kArrowBitmapWidth; ++x)
            SetPixel(memory.get(), x, y, ArrowPixel(up, x, y) ? ink : RGB(192, 192, 192));
    return bitmap;
}

void Line(HDC dc, HPEN pen, POINT a, POINT b, POINT c) {
    tarn::gdi::Selected use(dc, pen);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    LineTo(dc, c.x, c.y);
}

void DrawSpinFace(HDC dc, const RECT& r, bool pressed) {
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
    Rectangle(dc, l, t, rr, b);
    {
        tarn::gdi::Owned<HBRUSH> face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        tarn::gdi::Selected use(dc, face.get());
        const POINT outline[] = {{l, t}, {rr - 1, t}, {rr - 1, b - 1}, {l, b - 1}};
        Polygon(dc, outline, 4);
    }
    tarn::gdi::Owned<HPEN> shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    if (pressed) {
        Line(dc, shadow.get(), {l + 1, b - 2}, {l + 1, t + 1}, {rr - 1, t + 1});
        return;
    }
    Line(dc, static_cast<HPEN>(GetStockObject(WHITE_PEN)), {l + 1, b - 2}, {l + 1, t + 1}, {rr - 1, t + 1});
    Line(dc, shadow.get(), {l + 1, b - 2}, {rr - 2, b - 2}, {rr - 2, t});
}

void DrawSpinArrow(HDC dc, const RECT& r, HBITMAP bitmap, bool pressed, bool up, bool disabled) {
    tarn::gdi::Owned<HBITMAP> standIn(bitmap ? nullptr : DrawnArrowBitmap(dc, up, disabled));
    if (!bitmap) bitmap = standIn.get();
    BITMAP info{};
    const bool haveBitmap = bitmap && GetObjectA(bitmap, sizeof info, &info);
    const int bw = haveBitmap ? info.bmWidth : kArrowBitmapWidth;
    const int bh = haveBitmap ? info.bmHeight : kArrowBitmapHeight;
    ArrowBlit blit = ArrowBlitFor(r.left, r.top, r.right, r.bottom, bw, bh);
    DrawSpinFace(dc, r, pressed);
    if (!haveBitmap) return;
    if (pressed) {
        ++blit.x;
        ++blit.y;
    }
    tarn::gdi::MemoryDC memory(dc);
    tarn::gdi::Selected use(memory.get(), bitmap);
    // The last column is ground only: it is left out of the source rather than squeezed into the
    // other seven, so only rows are ever stretched (and rows are repeated, not blended).
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, blit.x, blit.y, blit.width, blit.height, memory.get(), 0, blit.sourceY, blit.width,
               blit.sourceHeight, SRCCOPY);
}

RECT HalfRect(const RECT& client, const Span& half) {
    return {client.left, half.top, client.right, half.bottom};
}

LRESULT PaintArrows(HWND w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    const HWND owner = OwnerOf(w);
    const SpinButtonInstance* self = SpinInstanceOf(owner);
    if (self) {
        tarn::gdi::SavedState saved(dc);
        tarn::gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME)));
        tarn::gdi::Owned<HBRUSH> brush(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
        tarn::gdi::Selected usePen(dc, pen.get());
        tarn::gdi::Selected useBrush(dc, brush.get());
        RECT client;
        GetClientRect(w, &client);
        const bool disabled = (GetWindowLongPtrA(owner, GWL_STYLE) & WS_DISABLED) != 0;
        const uint32_t flags = self->model.flags;
        if (PaintsUpHalf(ps.rcPaint.top, client.top, client.bottom))
            DrawSpinArrow(dc, HalfRect(client, UpHalf(client.top, client.bottom)),
                          disabled ? self->upDisabled : self->up, (flags & kFlagUpHeld) != 0, true, disabled);
        if (PaintsDownHalf(ps.rcPaint.bottom, client.top, client.bottom))
            DrawSpinArrow(dc, HalfRect(client, DownHalf(client.top, client.bottom)),
                          disabled ? self->downDisabled : self->down, (flags & kFlagDownHeld) != 0, false,
                          disabled);
    }
    EndPaint(w, &ps);
    return DefWindowProcA(w, WM_PAINT, 0, 0);
}

// ---- pressing and repeating ----

struct SpinDirection {
    UINT message;
    UINT code;
};
constexpr SpinDirection kUp = {SPNM_SPINUP, SPNN_UP};
constexpr SpinDirection kDown = {SPNM_SPINDOWN, SPNN_DOWN};

// One step of the target, then its notification to the target's own parent.
void SpinStep(HWND target, UINT amount, const SpinDirection& d) {
    const SpinButtonInstance* targetSelf = SpinInstanceOf(target);
    if (!targetSelf) return;
    if (!(targetSelf->model.flags & kFlagNoSpin)) SendControlMessage(target, d.message, amount, 0);
    if (!IsWindow(target)) return;
    const UINT id = static_cast<UINT>(GetWindowLongPtrA(target, GWLP_ID)) & 0xFFFFu;
    SendControlMessage(GetParent(target), WM_COMMAND, MAKEWPARAM(id, d.code),
                       reinterpret_cast<LPARAM>(target));
}

bool HeldFlagsSet(const SpinButtonInstance* self) {
    return self && (self->model.flags & (kFlagUpHeld | kFlagDownHeld)) != 0;
}

// Whether the press is still going on: the owner lives and holds it, the arrows keep the capture,
// the left button is down and no release waits in the queue.
bool PressGoesOn(HWND w, HWND owner) {
    if (!IsWindow(w) || !HeldFlagsSet(SpinInstanceOf(owner))) return false;
    if (GetCapture() != w) return false;
    // The physical button that acts as the left one.
    if (GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) >= 0) return false;
    MSG msg;
    return !PeekMessageA(&msg, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

// Asks for the 250 ms timer until it is granted or the user gives up. The box's own message loop
// may deliver the release meanwhile: then no timer is kept.
bool StartRepeatTimer(HWND w, HWND owner) {
    while (!RequestTimer(w, kArrowTimerId, kArrowTimerDelay)) {
        if (MessageBoxA(w, "Too Many Timers!", "Spin Button", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return false;
        if (!IsWindow(w) || !HeldFlagsSet(SpinInstanceOf(owner))) return true;
    }
    if (!HeldFlagsSet(SpinInstanceOf(owner))) KillTimer(w, kArrowTimerId);
    return true;
}

LRESULT ArrowPress(HWND w, UINT message, WPARAM keys, LPARAM position) {
    const HWND owner = OwnerOf(w);
    POINT p = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ClientToScreen(w, &p);
    ScreenToClient(owner, &p);
    if (SendControlMessage(owner, message, keys, MAKELPARAM(p.x, p.y)) != SpinClickMarker) return 1;
    SpinButtonInstance* self = SpinInstanceOf(owner);
    if (!self) return 1;
    RECT client;
    GetClientRect(w, &client);
    const bool up = static_cast<int>(HIWORD(position)) < ClickDivide(client.top, client.bottom);
    self->model.flags |= up ? kFlagUpHeld : kFlagDownHeld;
    self->spinAmount = 1;
    SetCapture(w);
    const HWND target = TargetOf(owner, self);
    SendControlMessage(target, SPNM_FOCUSENTRY, 0, 0);
    if ((self = SpinInstanceOf(owner)) == nullptr) return 1;
    SpinStep(TargetOf(owner, self), self->spinAmount, up ? kUp : kDown);
    g_spinCounter = 0;
    if ((self = SpinInstanceOf(owner)) == nullptr || !IsWindow(w)) return 1;
    const uint32_t shown = up ? kFlagUpShown : kFlagDownShown;
    if (!(self->model.flags & shown)) {
        const Span half = up ? UpHalf(client.top, client.bottom) : DownHalf(client.top, client.bottom);
        const RECT r = HalfRect(client, half);
        InvalidateRect(w, &r, TRUE);
        self->model.flags |= shown;
    }
    return StartRepeatTimer(w, owner) ? 1 : 0;
}

LRESULT ArrowRepeat(HWND w) {
    const HWND owner = OwnerOf(w);
    SpinButtonInstance* self = SpinInstanceOf(owner);
    KillTimer(w, kArrowTimerId);
    if (!self || !PressGoesOn(w, owner)) return 1;
    const SpinDirection& d = (self->model.flags & kFlagUpHeld) ? kUp : kDown;
    const bool fast = (GetWindowLongPtrA(TargetOf(owner, self), GWL_STYLE) & kStyleFastSpin) != 0;
    // The loop keeps the thread from its posted messages until the release is queued; sent
    // messages still run, and any of them may end the press or destroy the windows.
    do {
        if (fast) self->spinAmount = AcceleratedAmount(g_spinCounter, self->spinAmount);
        SpinStep(TargetOf(owner, self), self->spinAmount, d);
    } while (PressGoesOn(w, owner) && (self = SpinInstanceOf(owner)) != nullptr);
    return 1;
}

// Ends a press: the buttons look raised again and the owner's parent hears of the end.
void EndPress(HWND w, bool releaseCapture) {
    const HWND owner = OwnerOf(w);
    SpinButtonInstance* self = SpinInstanceOf(owner);
    RECT client;
    GetClientRect(w, &client);
    RECT r = client;
    if (self && (self->model.flags & kFlagUpHeld)) {
        r = HalfRect(client, UpHalf(client.top, client.bottom));
        self->model.flags &= ~(kFlagUpHeld | kFlagUpShown);
    } else if (self && (self->model.flags & kFlagDownHeld)) {
        r = HalfRect(client, DownHalf(client.top, client.bottom));
        self->model.flags &= ~(kFlagDownHeld | kFlagDownShown);
    }
    KillTimer(w, kArrowTimerId);
    if (releaseCapture) ReleaseCapture();
    if (!self) return;
    const HWND target = TargetOf(owner, self);
    const UINT id = static_cast<UINT>(GetWindowLongPtrA(owner, GWLP_ID)) & 0xFFFFu;
    SendControlMessage(GetParent(owner), WM_COMMAND, MAKEWPARAM(id, SPNN_ENDSPIN),
                       reinterpret_cast<LPARAM>(target));
    if ((self = SpinInstanceOf(owner)) != nullptr) self->spinAmount = 1;
    if (IsWindow(w)) InvalidateRect(w, &r, TRUE);
}

LRESULT ArrowRelease(HWND w) {
    EndPress(w, true);
    return 1;
}

LRESULT OnDestroy(HWND w) {
    KillTimer(w, kArrowTimerId);
    return DefWindowProcA(w, WM_DESTROY, 0, 0);
}

// A press whose capture is taken away gets no release: it ends here instead.
LRESULT OnCaptureChanged(HWND w, HWND newCapture) {
    if (newCapture != w && HeldFlagsSet(SpinInstanceOf(OwnerOf(w)))) EndPress(w, false);
    return 0;
}

}  // namespace

LRESULT CALLBACK SpinButtonArrowsWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (!UnpackRelayedMessage(w, m, wp, lp)) m = WM_NULL;
    switch (m) {
        case WM_PAINT: return PaintArrows(w);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return ArrowPress(w, m, wp, lp);
        case WM_LBUTTONUP: return ArrowRelease(w);
        case WM_TIMER: return ArrowRepeat(w);
        case WM_CAPTURECHANGED: return OnCaptureChanged(w, reinterpret_cast<HWND>(lp));
        case WM_DESTROY: return OnDestroy(w);
        default: return DefWindowProcA(w, m, wp, lp);
    }
}
