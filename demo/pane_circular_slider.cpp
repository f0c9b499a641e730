// Gallery pane for the circular slider: an amplifier's front panel. The top row holds a volume dial,
// a balance knob and a tuning dial over the FM band (tenths of a megahertz); below them the tone
// controls (treble with the maker's own button faces), a disabled loudness dial, a 252-degree gain
// knob without a title, and two 360-degree dials for phase and azimuth. When the pane is shown,
// the volume dial takes the focus and the bass dial's plus button is held for 400 ms, so the
// picture (taken 300 ms after the pane is shown) has both looks.
#include "demo/panes.h"
#include "tarnlib.h"

namespace {

struct DialRow {
    const char* title;
    DWORD style;
    int x, y, width, height;
    int low, high, value;
    int scroll, tick;
};

constexpr int kTop = kPaneTitleHeight + 4;
constexpr int kRow2 = kTop + 184;
constexpr int kRow3 = kRow2 + 130;
constexpr int kColumn[3] = {16, 220, 424};
constexpr int kWidth = 200;

enum DialIndex { kVolume, kBalance, kTuning, kBass, kTreble, kLoudness, kGain, kPhase, kAzimuth, kCount };

const DialRow kDials[kCount] = {
    {"Volume", CSLS_MIDTICKS, kColumn[0], kTop, kWidth, 180, 0, 100, 65, 5, 10},
    {"Balance", CSLS_KNOB | CSLS_MIDTICKS | CSLS_DIRECT, kColumn[1], kTop, kWidth, 180, -50, 50, -10, 5, 10},
    {"FM Tuning", CSLS_NOBUTTONS | CSLS_DIRECT, kColumn[2], kTop, kWidth, 180, 875, 1080, 1017, 1, 25},
    {"Bass", CSLS_PROPORTIONAL | CSLS_MIDTICKS, kColumn[0], kRow2, kWidth, 126, -12, 12, 3, 1, 3},
    {"Treble", CSLS_PROPORTIONAL | CSLS_MIDTICKS, kColumn[1], kRow2, kWidth, 126, -12, 12, -2, 1, 3},
    {"Loudness", WS_DISABLED, kColumn[2], kRow2, kWidth, 126, 0, 30, 10, 1, 5},
    {"", CSLS_NOBUTTONS | CSLS_KNOB | CSLS_NOTITLE | CSLS_MIDTICKS, kColumn[0], kRow3, kWidth, 126, 0, 24,
     18, 1, 2},
    {"Phase", CSLS_FULLCIRCLE, kColumn[1], kRow3, kWidth, 126, 0, 360, 90, 5, 30},
    {"Azimuth", CSLS_FULLCIRCLE | CSLS_KNOB, kColumn[2], kRow3, kWidth, 126, 0, 359, 225, 5, 45},
};

HWND g_dials[kCount];

// The treble dial's button faces: a blue key with a white sign, darker while pressed.
HBITMAP ButtonFace(bool plus, bool pressed) {
    constexpr int kSize = 15;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, kSize, kSize};
    HBRUSH key = CreateSolidBrush(pressed ? RGB(20, 60, 140) : RGB(40, 100, 200));
    FillRect(dc, &all, key);
    DeleteObject(key);
    HBRUSH edge = CreateSolidBrush(pressed ? RGB(10, 30, 80) : RGB(150, 190, 240));
    const RECT top = {0, 0, kSize, 1}, left = {0, 0, 1, kSize};
    FillRect(dc, &top, edge);
    FillRect(dc, &left, edge);
    DeleteObject(edge);
    HBRUSH sign = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT bar = {3, 7, kSize - 3, 9};
    FillRect(dc, &bar, sign);
    if (plus) {
        const RECT upright = {6, 4, 8, kSize - 3};
        FillRect(dc, &upright, sign);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void GiveButtonFaces(HWND dial) {
    static CircularSliderBitmaps faces = {ButtonFace(false, false), ButtonFace(false, true),
                                          ButtonFace(true, false), ButtonFace(true, true)};
    SendMessageA(dial, CSLM_SETBITMAPS, reinterpret_cast<WPARAM>(&faces), 0);
}

// The centre of a dial's plus button, from the layout the dial follows: radius as it reports it,
// button size 16 (or a third of the half dial, 8 to 20, when proportional), the title line below.
POINT PlusButtonCentre(HWND dial, DWORD style) {
    RECT r;
    GetWindowRect(dial, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    TEXTMETRICA metrics{};
    HDC dc = GetDC(dial);
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(dial, dc);
    const int textHeight = (style & CSLS_NOTITLE) ? 0 : metrics.tmHeight;
    const int d = width < height - textHeight ? width : height - textHeight;
    int buttonSize = 16;
    if (style & CSLS_PROPORTIONAL) {
        buttonSize = (d / 2) / 3;
        buttonSize = buttonSize < 8 ? 8 : (buttonSize > 20 ? 20 : buttonSize);
    }
    short radius = 0;
    SendMessageA(dial, CSLM_GETRADIUS, reinterpret_cast<WPARAM>(&radius), 0);
    const int side = buttonSize % 2 ? buttonSize : buttonSize - 1;
    const int centreX = width / 2, centreY = height - buttonSize - radius - textHeight;
    const int bottom = centreY + radius + buttonSize / 2;
    const int left = centreX + radius + buttonSize - side + 1;
    return {left + side / 2, bottom - side / 2};
}

constexpr UINT kStage = WM_APP + 1;
constexpr UINT_PTR kReleaseTimer = 1;
WNDPROC g_paneProc;
bool g_held;

// The press ends before its repeat would start, and the bass goes back to where it stood.
void ReleaseHeldButton() {
    if (!g_held) return;
    g_held = false;
    SendMessageA(g_dials[kBass], WM_LBUTTONUP, 0, 0);
    SendMessageA(g_dials[kBass], CSLM_SETVALUE, static_cast<WPARAM>(kDials[kBass].value), 0);
}

void CALLBACK ReleaseLater(HWND pane, UINT, UINT_PTR id, DWORD) {
    KillTimer(pane, id);
    ReleaseHeldButton();
}

void Stage(HWND pane) {
    const POINT plus = PlusButtonCentre(g_dials[kBass], kDials[kBass].style);
    SendMessageA(g_dials[kBass], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plus.x, plus.y));
    g_held = true;
    SetFocus(g_dials[kVolume]);
    SetTimer(pane, kReleaseTimer, 400, ReleaseLater);
}

LRESULT CALLBACK StagingPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOWWINDOW) {
        if (wParam) PostMessageA(pane, kStage, 0, 0);
        else ReleaseHeldButton();
    }
    if (message == kStage) {
        Stage(pane);
        return 0;
    }
    return CallWindowProcA(g_paneProc, pane, message, wParam, lParam);
}

}  // namespace

void PopulateCircularSliderPane(HWND pane) {
    for (int i = 0; i < kCount; ++i) {
        const DialRow& row = kDials[i];
        HWND dial = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, row.title,
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | row.style, row.x, row.y,
                                    row.width, row.height, pane,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(400 + i)),
                                    GetModuleHandleA(nullptr), nullptr);
        g_dials[i] = dial;
        if (!dial) continue;
        SendMessageA(dial, CSLM_SETRANGE, static_cast<WPARAM>(row.low & 0xFFFF),
                     static_cast<LPARAM>(row.high & 0xFFFF));
        SendMessageA(dial, CSLM_SETINCREMENTS, static_cast<WPARAM>(row.scroll),
                     static_cast<LPARAM>(row.tick));
        SendMessageA(dial, CSLM_SETVALUE, static_cast<WPARAM>(row.value), 0);
    }
    if (g_dials[kTreble]) GiveButtonFaces(g_dials[kTreble]);
    g_paneProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StagingPaneProc)));
}
