// Gallery pane for the spin button: an order form with numeric and string spin buttons, a time and
// a date whose fields share one pair of arrows, zero-padded numbers and a disabled field.
#include <cstring>
#include <initializer_list>

#include "demo/panes.h"
#include "tarnlib.h"

namespace {

// The font is a stock object, so nobody has to delete it, and one handle can serve every control
// in the pane.
HFONT PaneFont() {
    static HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return font;
}

// Places the text 4 pixels below the row's top: 16 pixels high, it then spans 4 to 20 beside a
// field of the default height 22.
void Label(HWND pane, const char* text, int x, int y, int width) {
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, x, y + 4, width, 16, pane,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
}

// For a child window the menu argument carries the control's identifier, which is how GetDlgItem
// can find a field again later.
HWND Spin(HWND pane, int id, DWORD style, int x, int y, int width, int height = 22) {
    HWND spin = CreateWindowExA(0, TARN_SPIN_BUTTON_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                x, y, width, height, pane,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(spin, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    return spin;
}

// The upper limit travels in wParam and the lower in lParam. Both are signed LONGs here, so a
// range such as -40 to 60 keeps its sign through the casts.
HWND NumberSpin(HWND pane, int id, DWORD style, int x, int y, int width, LONG lower, LONG upper,
                LONG value) {
    HWND spin = Spin(pane, id, style, x, y, width);
    SendMessageA(spin, SPNM_SETLIMITS, static_cast<WPARAM>(upper), lower);
    SendMessageA(spin, SPNM_SETVALUE, static_cast<WPARAM>(value), 0);
    return spin;
}

// Only a pointer and a count are sent. The arrays passed here have static storage, so the pointer
// stays valid for the life of the program. The counts 4 and 12 are written out by the callers and
// must change with the arrays.
HWND ListSpin(HWND pane, int id, DWORD style, int x, int y, int width, const char* const* items,
              int count, int current) {
    HWND spin = Spin(pane, id, style, x, y, width);
    SendMessageA(spin, SPNM_SETARRAY, reinterpret_cast<WPARAM>(items), count);
    SendMessageA(spin, SPNM_SETVALUE, static_cast<WPARAM>(current), 0);
    return spin;
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kSizes[] = {"Small", "Medium", "Large", "Extra large"};
const char* const kShipping[] = {"Standard post", "Express", "Overnight courier", "Collect in store"};

}  // namespace

void PopulateSpinButtonPane(HWND pane) {
    const int labelX = 24, fieldX = 170;
    // Top of the current row; each row advances it by 36, a 22-pixel field and a 14-pixel gap.
    int y = kPaneTitleHeight + 16;
    const DWORD numeric = SPNS_NUMERIC | SPNS_ARROWS | SPNS_RIGHT;

    Label(pane, "Quantity", labelX, y, 140);
    HWND quantity = NumberSpin(pane, 101, numeric, fieldX, y, 80, 1, 99, 11);
    y += 36;
    Label(pane, "Size", labelX, y, 140);
    ListSpin(pane, 102, SPNS_READONLY | SPNS_ARROWS, fieldX, y, 130, kSizes, 4, 2);
    y += 36;
    Label(pane, "Shipping", labelX, y, 140);
    ListSpin(pane, 103, SPNS_READONLY | SPNS_ARROWS | SPNS_FASTSPIN, fieldX, y, 180, kShipping, 4, 1);
    y += 36;

    // Delivery date: day and month are servants of the year, whose arrows spin the focused field.
    Label(pane, "Delivery date", labelX, y, 140);
    HWND day = NumberSpin(pane, 104, SPNS_NUMERIC | SPNS_RIGHT, fieldX, y, 36, 1, 31, 18);
    HWND month = ListSpin(pane, 105, SPNS_READONLY, fieldX + 40, y, 100, kMonths, 12, 11);
    // The year is the only one of the three created with SPNS_ARROWS, and it must exist before its
    // handle can be sent to the other two. The fields sit 4 pixels apart: 170 to 206, 210 to 310,
    // 314 to 384.
    HWND year = NumberSpin(pane, 106, numeric, fieldX + 144, y, 70, 2000, 2099, 2026);
    SendMessageA(day, SPNM_SETMASTER, reinterpret_cast<WPARAM>(year), 0);
    SendMessageA(month, SPNM_SETMASTER, reinterpret_cast<WPARAM>(year), 0);
    y += 36;

    // Start time: hours and minutes, zero padded to two digits, sharing the minutes' arrows.
    Label(pane, "Start time", labelX, y, 140);
    HWND hours = NumberSpin(pane, 107, SPNS_NUMERIC | SPNS_ZEROPAD | SPNS_CENTER, fieldX, y, 30, 0, 23, 9);
    Label(pane, ":", fieldX + 33, y, 6);
    // Made with Spin rather than NumberSpin, so that the text limit is in place before the range
    // and value are sent.
    HWND minutes = Spin(pane, 108, numeric | SPNS_ZEROPAD | SPNS_FASTSPIN, fieldX + 40, y, 46);
    for (HWND field : {hours, minutes}) SendMessageA(field, SPNM_SETTEXTLIMIT, 2, 0);
    SendMessageA(minutes, SPNM_SETLIMITS, 59, 0);
    SendMessageA(minutes, SPNM_SETVALUE, 5, 0);
    SendMessageA(hours, SPNM_SETMASTER, reinterpret_cast<WPARAM>(minutes), 0);
    y += 36;

    Label(pane, "Order number", labelX, y, 140);
    HWND order = Spin(pane, 109, numeric | SPNS_ZEROPAD, fieldX, y, 110);
    // Eight digits match the upper limit 99999999, so every number in the range fits.
    SendMessageA(order, SPNM_SETTEXTLIMIT, 8, 0);
    SendMessageA(order, SPNM_SETLIMITS, 99999999, 1);
    SendMessageA(order, SPNM_SETVALUE, 4711, 0);
    y += 36;

    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape.
    Label(pane, "Temperature (\xB0" "C)", labelX, y, 140);
    HWND temperature = NumberSpin(pane, 110, numeric, fieldX, y, 70, -40, 60, -12);
    SendMessageA(temperature, SPNM_SETCOLOR, SPNC_BACKGROUND, RGB(255, 255, 224));
    SendMessageA(temperature, SPNM_SETCOLOR, SPNC_FOREGROUND, RGB(0, 0, 160));
    y += 36;

    Label(pane, "Copies (locked)", labelX, y, 140);
    HWND copies = NumberSpin(pane, 111, numeric, fieldX, y, 70, 1, 10, 1);
    EnableWindow(copies, FALSE);
    y += 36;

    // The extra 8 pixels centre the label on the taller field: 8 + 4 + half of 16 is 20, half of
    // 40.
    Label(pane, "Large arrows", labelX, y + 8, 140);
    NumberSpin(pane, 112, numeric, fieldX, y, 90, 0, 1000, 250);  // 40 pixels high below
    // NumberSpin takes no height, so the field is resized afterwards; SWP_NOMOVE makes the zero
    // position ignored.
    SetWindowPos(GetDlgItem(pane, 112), nullptr, 0, 0, 90, 40, SWP_NOMOVE | SWP_NOZORDER);

    // For the screenshot, the quantity's up arrow is held down (the press steps 11 to 12); the
    // interactive gallery leaves the mouse alone.
    if (std::strstr(GetCommandLineA(), "--shots")) {
        HWND arrows = FindWindowExA(quantity, nullptr, TARN_SPIN_BUTTON_ARROWS_CLASS, nullptr);
        // No button-up message follows, which leaves the arrow pressed.
        SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 3));
    }
}
