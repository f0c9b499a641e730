// Gallery pane for the circular slider: an amplifier's front panel, with a volume dial, a balance
// knob, a tuning dial over the FM band (tenths of a megahertz) and two tone controls.
#include "demo/panes.h"
#include "tarnlib.h"

namespace {

struct DialRow {
    const char* title;
    DWORD style;
    int x, y, size;
    int low, high, value;
    int scroll, tick;
};

const DialRow kDials[] = {
    {"Volume", CSLS_MIDTICKS, 16, kPaneTitleHeight + 8, 200, 0, 100, 65, 5, 10},
    {"Balance", CSLS_KNOB | CSLS_MIDTICKS | CSLS_DIRECT, 220, kPaneTitleHeight + 8, 200, -50, 50, 0,
     5, 10},
    {"Tuning", CSLS_NOBUTTONS | CSLS_DIRECT, 424, kPaneTitleHeight + 8, 200, 875, 1080, 1017, 1, 25},
    {"Bass", CSLS_PROPORTIONAL | CSLS_MIDTICKS, 120, kPaneTitleHeight + 236, 180, -12, 12, 3, 1, 3},
    {"Treble", CSLS_PROPORTIONAL | CSLS_MIDTICKS, 340, kPaneTitleHeight + 236, 180, -12, 12, -2, 1,
     3},
};

}  // namespace

void PopulateCircularSliderPane(HWND pane) {
    int id = 400;
    for (const DialRow& row : kDials) {
        HWND dial = CreateWindowExA(0, TARN_CIRCULAR_SLIDER_CLASS, row.title,
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | row.style, row.x, row.y,
                                    row.size, row.size, pane,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                    GetModuleHandleA(nullptr), nullptr);
        if (!dial) continue;
        SendMessageA(dial, CSLM_SETRANGE, static_cast<WPARAM>(row.low & 0xFFFF),
                     static_cast<LPARAM>(row.high & 0xFFFF));
        SendMessageA(dial, CSLM_SETINCREMENTS, static_cast<WPARAM>(row.scroll),
                     static_cast<LPARAM>(row.tick));
        SendMessageA(dial, CSLM_SETVALUE, static_cast<WPARAM>(row.value), 0);
    }
}
