// Gallery pane for the slider: a volume control with labelled ticks and detents, a snapping
// thermostat with arrow buttons, a vertical equaliser band, a vertical fader with two scales
// and a read-only level meter.
#include "demo/panes.h"
#include "tarnlib.h"

namespace {

HFONT PaneFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void Label(HWND pane, const char* text, int x, int y, int width) {
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, x, y, width, 16, pane,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
}

HWND Slider(HWND pane, int id, DWORD style, int x, int y, int width, int height, WORD increments1,
            WORD spacing1, WORD increments2 = 2, WORD spacing2 = 0) {
    SliderControlData data = {sizeof(SliderControlData), increments1, spacing1, increments2,
                              spacing2};
    HWND slider = CreateWindowExA(0, TARN_SLIDER_CLASS, "",
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height,
                                  pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleA(nullptr), &data);
    if (slider) SendMessageA(slider, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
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

// Volume 0 to 100 in steps of 10, labelled every 20, detents at the quiet and loud marks.
void Volume(HWND pane, int y) {
    Label(pane, "Volume", 24, y, 120);
    HWND slider = Slider(pane, 101, SLDS_RIBBON, 24, y + 18, 380, 64, 11, 0);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 4);
    const char* const labels[] = {"0", "20", "40", "60", "80", "100"};
    for (WORD i = 0; i < 6; ++i) {
        SetTicks(slider, static_cast<WORD>(2 * i), 8);
        TickText(slider, static_cast<WORD>(2 * i), labels[i]);
    }
    const LRESULT spacing =
        SendMessageA(slider, SLDM_GETINFO, MAKEWPARAM(SLDA_SCALES, SLDQ_SPACING), 0);
    SendMessageA(slider, SLDM_ADDDETENT, 3 * LOWORD(spacing), 0);
    SendMessageA(slider, SLDM_ADDDETENT, 8 * LOWORD(spacing), 0);
    MoveTo(slider, 7);
}

// Thermostat 16 to 26 degrees: snaps to whole degrees, arrow buttons right of the shaft, the shaft
// against the bottom edge.
void Thermostat(HWND pane, int y) {
    Label(pane, "Thermostat (snaps)", 24, y, 160);
    HWND slider = Slider(pane, 102, SLDS_SNAP | SLDS_BUTTONSTOPRIGHT | SLDS_BOTTOMLEFT, 24,
                         y + 18, 380, 56, 11, 0);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 5);
    TickText(slider, 0, "16\xB0");
    TickText(slider, 5, "21\xB0");
    TickText(slider, 10, "26\xB0");
    MoveTo(slider, 4);
}

// Read-only level meter across a fixed-spacing scale.
void Meter(HWND pane, int y) {
    Label(pane, "Input level (read-only)", 24, y, 180);
    HWND slider = Slider(pane, 103, SLDS_READONLY | SLDS_RIBBON, 24, y + 18, 380, 44, 21, 17);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 3);
    SetTicks(slider, 16, 7);
    TickText(slider, 16, "-6 dB");
    MoveTo(slider, 12);
}

// One equaliser band: vertical, home at the bottom, labels on the right.
void EqualiserBand(HWND pane, int id, int x, int y, const char* name, WORD level) {
    Label(pane, name, x + 4, y, 48);
    HWND slider = Slider(pane, id, SLDS_VERTICAL | SLDS_SNAP, x, y + 18, 56, 380, 13, 0);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 3);
    SetTicks(slider, 6, 8);
    TickText(slider, 0, "-12");
    TickText(slider, 6, "0");
    TickText(slider, 12, "+12");
    MoveTo(slider, level);
}

// A fader with dB marks on scale 1 and percent on scale 2, home at the top, buttons below.
void Fader(HWND pane, int x, int y) {
    Label(pane, "Fader", x + 8, y, 60);
    HWND slider = Slider(pane, 120, SLDS_VERTICAL | SLDS_HOMETOPRIGHT | SLDS_BUTTONSBOTTOMLEFT, x,
                         y + 18, 120, 150, 9, 0, 5, 0);
    if (!slider) return;
    SetTicks(slider, 0xFFFF, 6);
    TickText(slider, 0, "0 dB");
    TickText(slider, 4, "-20");
    TickText(slider, 8, "-inf");
    SendMessageA(slider, SLDM_ADDDETENT, 0, 0);
    MoveTo(slider, 2);
}

}  // namespace

void PopulateSliderPane(HWND pane) {
    const int top = kPaneTitleHeight + 8;
    Volume(pane, top);
    Thermostat(pane, top + 96);
    Meter(pane, top + 184);
    EqualiserBand(pane, 110, 430, top, "Bass", 9);
    EqualiserBand(pane, 111, 490, top, "Mid", 6);
    EqualiserBand(pane, 112, 550, top, "Treble", 4);
    Fader(pane, 24, top + 256);
}
