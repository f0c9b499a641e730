// Gallery pane for the slider, laid out as a mixing desk's settings page: a volume control with a
// ribbon, labelled ticks and detents; a snapping thermostat with arrow buttons; a read-only level
// meter; a disabled balance control; a progress bar whose host draws the ribbon; a zoom control
// with small arrows and a broad pan control with double-ringed buttons; three vertical equaliser
// bands and a fader with a scale on either side. The sliders take the dialog face colours through a
// window procedure in front of them, as a client that puts them on a dialog does.
#include "demo/panes.h"
#include "tarnlib.h"

namespace {

HFONT PaneFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

WNDPROC g_sliderProc;

// In front of every slider of the pane: the paint takes the face colours.
LRESULT CALLBACK FaceColouredSlider(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == SLDM_GETCOLORS) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return 1;
    }
    return CallWindowProcA(g_sliderProc, window, message, wParam, lParam);
}

void Label(HWND pane, const char* text, int x, int y, int width) {
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, x, y, width, 16, pane,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
}

struct Scales {
    WORD increments1, spacing1;
    WORD increments2 = 2, spacing2 = 0;
};

// A slider with the pane's font and colours and the given shaft breadth and arm size.
HWND Slider(HWND parent, int id, DWORD style, int x, int y, int width, int height, Scales scales,
            WORD shaftBreadth = 8, WORD armLength = 10, WORD armBreadth = 20) {
    SliderControlData data = {sizeof(SliderControlData), scales.increments1, scales.spacing1,
                              scales.increments2, scales.spacing2};
    HWND slider = CreateWindowExA(0, TARN_SLIDER_CLASS, "", WS_CHILD | WS_TABSTOP | style, x, y,
                                  width, height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleA(nullptr), &data);
    if (!slider) return nullptr;
    g_sliderProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        slider, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FaceColouredSlider)));
    SendMessageA(slider, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    SendMessageA(slider, SLDM_SETINFO, MAKEWPARAM(SLDA_SHAFTSIZE, 0), shaftBreadth);
    if (!(style & SLDS_READONLY))
        SendMessageA(slider, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMSIZE, 0),
                     MAKELPARAM(armLength, armBreadth));
    ShowWindow(slider, SW_SHOWNA);
    return slider;
}

void TickText(HWND slider, WORD index, const char* text) {
    SendMessageA(slider, SLDM_SETSCALETEXT, index, reinterpret_cast<LPARAM>(text));
}

void SetTicks(HWND slider, WORD index, WORD length) {
    SendMessageA(slider, SLDM_SETTICKSIZE, MAKEWPARAM(index, length), 0);
}

void MoveTo(HWND slider, WORD increment) {
    SendMessageA(slider, SLDM_SETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_INCREMENT), increment);
}

WORD PrimarySpacing(HWND slider) {
    return LOWORD(SendMessageA(slider, SLDM_GETINFO, MAKEWPARAM(SLDA_SCALES, SLDQ_SPACING), 0));
}

HWND g_thermostat;

// Volume 0 to 100 in steps of 10, labelled every 20, detents at the quiet and loud marks.
void Volume(HWND pane, int x, int y) {
    Label(pane, "Volume", x, y, 120);
    HWND slider = Slider(pane, 101, SLDS_RIBBON | SLDS_BOTTOMLEFT, x, y + 16, 372, 56, {11, 34});
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 4);
    const char* const labels[] = {"0", "20", "40", "60", "80", "100"};
    for (WORD i = 0; i < 6; ++i) {
        SetTicks(slider, static_cast<WORD>(2 * i), 7);
        TickText(slider, static_cast<WORD>(2 * i), labels[i]);
    }
    SendMessageA(slider, SLDM_ADDDETENT, 3 * PrimarySpacing(slider), 0);
    SendMessageA(slider, SLDM_ADDDETENT, 8 * PrimarySpacing(slider), 0);
    MoveTo(slider, 7);
}

// Thermostat 16 to 26 degrees: snaps to whole degrees, arrow buttons right of the shaft, the
// labels below it.
void Thermostat(HWND pane, int x, int y) {
    Label(pane, "Thermostat (snaps)", x, y, 160);
    HWND slider = Slider(pane, 102, SLDS_SNAP | SLDS_BUTTONSTOPRIGHT | SLDS_SCALE2PRIMARY | SLDS_TOPRIGHT,
                         x, y + 16, 372, 48, {2, 0, 11, 32}, 11, 10, 20);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 4);
    TickText(slider, 0, "16\xB0");
    TickText(slider, 5, "21\xB0");
    TickText(slider, 10, "26\xB0");
    MoveTo(slider, 4);
    g_thermostat = slider;
}

// Read-only level meter across a fixed-spacing scale.
void Meter(HWND pane, int x, int y) {
    Label(pane, "Input level (read-only)", x, y, 180);
    HWND slider = Slider(pane, 103, SLDS_READONLY | SLDS_RIBBON | SLDS_BOTTOMLEFT, x, y + 16, 372, 40,
                         {21, 17});
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 3);
    SetTicks(slider, 16, 6);
    TickText(slider, 16, "-6 dB");
    MoveTo(slider, 12);
}

// Left-right balance, greyed while the output is mono.
void Balance(HWND pane, int x, int y) {
    Label(pane, "Balance (mono output: disabled)", x, y, 220);
    HWND slider = Slider(pane, 104, WS_DISABLED | SLDS_BOTTOMLEFT, x, y + 16, 372, 44, {21, 17});
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 3);
    SetTicks(slider, 10, 6);
    TickText(slider, 0, "L");
    TickText(slider, 10, "C");
    TickText(slider, 20, "R");
    MoveTo(slider, 13);
}

// The host of an owner-drawn slider: it draws the ribbon as a run of blue blocks, the way a
// transfer shows its progress, and leaves the rest to the slider.
LRESULT CALLBACK ProgressHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != TARN_ODT_SLIDER || item->itemID != SLDI_RIBBON) return FALSE;
        HBRUSH blue = CreateSolidBrush(RGB(0, 84, 166));
        for (LONG x = item->rcItem.left; x < item->rcItem.right; x += 6) {
            RECT block = {x, item->rcItem.top, x + 5, item->rcItem.bottom};
            if (block.right > item->rcItem.right) block.right = item->rcItem.right;
            FillRect(item->hDC, &block, blue);
        }
        DeleteObject(blue);
        return TRUE;
    }
    if (message == WM_COMMAND) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

void Progress(HWND pane, int x, int y) {
    Label(pane, "Export progress (owner-drawn ribbon)", x, y, 240);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProgressHost;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TarnGalleryProgressHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, x, y + 16, 372, 24,
                                pane, nullptr, wc.hInstance, nullptr);
    HWND slider = Slider(host, 105, SLDS_OWNERDRAW | SLDS_RIBBON, 0, 0, 372, 24, {101, 0}, 12, 6,
                         20);
    if (slider) MoveTo(slider, 64);
}

// Zoom in ten steps with small arrows on a narrow shaft.
void Zoom(HWND pane, int x, int y) {
    Label(pane, "Zoom (small arrows)", x, y, 160);
    HWND slider = Slider(pane, 106, SLDS_BUTTONSBOTTOMLEFT | SLDS_SNAP, x, y + 16, 180, 28, {10, 0},
                         10, 8, 16);
    if (slider) MoveTo(slider, 3);
}

// Stereo pan on a broad shaft: its arrow buttons have two bevel rings.
void Pan(HWND pane, int x, int y) {
    Label(pane, "Pan (broad shaft)", x, y, 160);
    HWND slider = Slider(pane, 107, SLDS_BUTTONSTOPRIGHT | SLDS_BOTTOMLEFT, x, y + 16, 240, 80,
                         {9, 0}, 46, 14, 50);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 4);
    SetTicks(slider, 4, 7);
    TickText(slider, 0, "L");
    TickText(slider, 4, "C");
    TickText(slider, 8, "R");
    MoveTo(slider, 5);
}

// One equaliser band: vertical, home at the bottom, labels on the right.
void EqualiserBand(HWND pane, int id, int x, int y, const char* name, WORD level) {
    Label(pane, name, x + 4, y, 48);
    HWND slider = Slider(pane, id, SLDS_VERTICAL | SLDS_SNAP | SLDS_BOTTOMLEFT, x, y + 16, 50, 250,
                         {13, 0}, 8, 10, 20);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 3);
    SetTicks(slider, 6, 7);
    TickText(slider, 0, "-12");
    TickText(slider, 6, "0");
    TickText(slider, 12, "+12");
    MoveTo(slider, level);
}

// A fader with dB marks on scale 1 (right) and percent on scale 2 (left), home at the top.
void Fader(HWND pane, int x, int y) {
    Label(pane, "Fader", x + 24, y, 60);
    HWND slider = Slider(pane, 120, SLDS_VERTICAL | SLDS_HOMETOPRIGHT, x, y + 16, 92, 250,
                         {9, 0, 5, 0}, 8, 10, 20);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 5);
    TickText(slider, 0, "0 dB");
    TickText(slider, 4, "-20");
    TickText(slider, 8, "-inf");
    SendMessageA(slider, SLDM_ADDDETENT, 0, 0);
    // Scale 2 is made primary for a moment to give its increments their lengths and texts.
    const LONG style = GetWindowLongA(slider, GWL_STYLE);
    SetWindowLongA(slider, GWL_STYLE, style | SLDS_SCALE2PRIMARY);
    SetTicks(slider, 0xFFFF, 3);
    TickText(slider, 0, "100%");
    TickText(slider, 2, "50%");
    TickText(slider, 4, "0%");
    SetWindowLongA(slider, GWL_STYLE, style);
    MoveTo(slider, 2);
}

}  // namespace

void PopulateSliderPane(HWND pane) {
    const int top = kPaneTitleHeight + 8;
    Volume(pane, 12, top);
    Thermostat(pane, 12, top + 78);
    Meter(pane, 12, top + 148);
    Balance(pane, 12, top + 210);
    Progress(pane, 12, top + 276);
    Zoom(pane, 12, top + 322);
    EqualiserBand(pane, 110, 396, top, "Bass", 9);
    EqualiserBand(pane, 111, 446, top, "Mid", 6);
    EqualiserBand(pane, 112, 496, top, "Treble", 4);
    Fader(pane, 546, top);
    Pan(pane, 396, top + 280);
}

// The picture shows the thermostat as a user holds its warmer button: the pointer on the button,
// the button pressed and the slider focused.
void PrepareSliderPicture(HWND) {
    if (!g_thermostat) return;
    const LRESULT pos = SendMessageA(g_thermostat, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTPOS, 0), 0);
    const LRESULT size = SendMessageA(g_thermostat, SLDM_GETINFO, MAKEWPARAM(SLDA_SHAFTSIZE, 0), 0);
    const int buttonLength = 12;  // at shaft breadth 11
    POINT warmer = {static_cast<short>(LOWORD(pos)) + LOWORD(size) + 2 + buttonLength + buttonLength / 2,
                    static_cast<short>(HIWORD(pos)) + HIWORD(size) / 2};
    POINT screen = warmer;
    ClientToScreen(g_thermostat, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageA(g_thermostat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(warmer.x, warmer.y));
}
