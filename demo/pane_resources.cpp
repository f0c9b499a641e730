// Gallery pane for the resources: a contact sheet of every cursor, bitmap and icon in TARNLIB.DLL,
// each loaded from the library by its identifier or name, enlarged, framed and labelled. The
// notebook's icons are shown the way the notebook draws them: a scroll arrow in a 16-pixel scroll
// button, three rings repeated along a strip of binding with its book edge and page.
#include <windows.h>

#include <cstring>

#include "demo/panes.h"
#include "tarnlib.h"

namespace {

enum class Kind { Bitmap, ScrollIcon, Ring, Cursor };

struct Sheet {
    const char* name;  // MAKEINTRESOURCE or a resource name
    const char* label;
    Kind kind;
    int scale;
    int x, y;       // cell position in the sheet window
    int variant;    // scroll icon: 0 vertical row, 1 horizontal row; ring: 0 left, 1 right, 2 top, 3 bottom
    bool labelRight = false;
};

#define NUM(id) MAKEINTRESOURCEA(id)

// Origins and pitches of the groups (sheet window coordinates).
constexpr int kIconX = 8, kIconY = 20, kIconPitchX = 72, kIconPitchY = 84;
constexpr int kRingX = 304;
constexpr int kPageY = 222, kPagePitch = 56;
constexpr int kSliderY = 304, kSliderPitchX = 156, kSliderPitchY = 35;
constexpr int kSideX = 454;

constexpr int SliderX(int column) { return kIconX + column * kSliderPitchX; }
constexpr int SliderY(int row) { return kSliderY + row * kSliderPitchY; }

const Sheet kSheet[] = {
    // Notebook: the scroll-button icons as a 16-pixel scroll button shows them.
    {NUM(1), "1", Kind::ScrollIcon, 4, kIconX + 0 * kIconPitchX, kIconY, 0},
    {NUM(2), "2", Kind::ScrollIcon, 4, kIconX + 1 * kIconPitchX, kIconY, 1},
    {NUM(3), "3", Kind::ScrollIcon, 4, kIconX + 2 * kIconPitchX, kIconY, 1},
    {NUM(4), "4", Kind::ScrollIcon, 4, kIconX + 3 * kIconPitchX, kIconY, 0},
    {NUM(5), "5", Kind::ScrollIcon, 4, kIconX + 0 * kIconPitchX, kIconY + kIconPitchY, 0},
    {NUM(6), "6", Kind::ScrollIcon, 4, kIconX + 1 * kIconPitchX, kIconY + kIconPitchY, 1},
    {NUM(7), "7", Kind::ScrollIcon, 4, kIconX + 2 * kIconPitchX, kIconY + kIconPitchY, 1},
    {NUM(8), "8", Kind::ScrollIcon, 4, kIconX + 3 * kIconPitchX, kIconY + kIconPitchY, 0},
    // Notebook: three rings on a strip of binding, as the spiral binding repeats them.
    {NUM(9), "9", Kind::Ring, 2, kRingX, kIconY, 0},
    {NUM(10), "10", Kind::Ring, 2, kRingX + 48, kIconY, 1},
    {NUM(11), "11", Kind::Ring, 2, kRingX, kIconY + 112, 2, true},
    {NUM(12), "12", Kind::Ring, 2, kRingX, kIconY + 150, 3, true},
    // Notebook: page-turn buttons.
    {NUM(13), "13", Kind::Bitmap, 3, kIconX + 0 * kPagePitch, kPageY, 0},
    {NUM(14), "14", Kind::Bitmap, 3, kIconX + 1 * kPagePitch, kPageY, 0},
    {NUM(15), "15", Kind::Bitmap, 3, kIconX + 2 * kPagePitch, kPageY, 0},
    {NUM(16), "16", Kind::Bitmap, 3, kIconX + 3 * kPagePitch, kPageY, 0},
    {NUM(17), "17", Kind::Bitmap, 3, kIconX + 4 * kPagePitch, kPageY, 0},
    {NUM(18), "18", Kind::Bitmap, 3, kIconX + 5 * kPagePitch, kPageY, 0},
    {NUM(19), "19", Kind::Bitmap, 3, kIconX + 6 * kPagePitch, kPageY, 0},
    {NUM(20), "20", Kind::Bitmap, 3, kIconX + 7 * kPagePitch, kPageY, 0},
    // Container: split-bar cursor and tree buttons.
    {NUM(TARN_IDC_SPLITBAR), "100", Kind::Cursor, 2, kSideX, kIconY, 0},
    {NUM(TARN_IDB_TREE_COLLAPSED), "101", Kind::Bitmap, 3, kSideX + 76, kIconY, 0},
    {NUM(TARN_IDB_TREE_EXPANDED), "102", Kind::Bitmap, 3, kSideX + 130, kIconY, 0},
    // Spin Button.
    {TARN_IDB_SPIN_UP, "Up", Kind::Bitmap, 4, kSideX, kIconY + 110, 0},
    {TARN_IDB_SPIN_DOWN, "Down", Kind::Bitmap, 4, kSideX + 90, kIconY + 110, 0},
    {TARN_IDB_SPIN_UP_DISABLED, "UpDisabled", Kind::Bitmap, 4, kSideX, kIconY + 158, 0},
    {TARN_IDB_SPIN_DOWN_DISABLED, "DownDisabled", Kind::Bitmap, 4, kSideX + 90, kIconY + 158, 0},
    // Slider: one row per button; columns normal, disabled, small, small disabled.
    {NUM(TARN_IDB_HORZ_DEC), "21", Kind::Bitmap, 4, SliderX(0), SliderY(0), 0, true},
    {TARN_IDB_HORZ_DEC_D, "IDB_HORZ_DEC_D", Kind::Bitmap, 4, SliderX(1), SliderY(0), 0, true},
    {TARN_IDB_HORZ_DEC_S, "IDB_HORZ_DEC_S", Kind::Bitmap, 4, SliderX(2), SliderY(0), 0, true},
    {TARN_IDB_HORZ_DEC_SD, "IDB_HORZ_DEC_SD", Kind::Bitmap, 4, SliderX(3), SliderY(0), 0, true},
    {TARN_IDB_HORZ_INC, "IDB_HORZ_INC", Kind::Bitmap, 4, SliderX(0), SliderY(1), 0, true},
    {TARN_IDB_HORZ_INC_D, "IDB_HORZ_INC_D", Kind::Bitmap, 4, SliderX(1), SliderY(1), 0, true},
    {TARN_IDB_HORZ_INC_S, "IDB_HORZ_INC_S", Kind::Bitmap, 4, SliderX(2), SliderY(1), 0, true},
    {TARN_IDB_HORZ_INC_SD, "IDB_HORZ_INC_SD", Kind::Bitmap, 4, SliderX(3), SliderY(1), 0, true},
    {TARN_IDB_VERT_DEC, "IDB_VERT_DEC", Kind::Bitmap, 4, SliderX(0), SliderY(2), 0, true},
    {TARN_IDB_VERT_DEC_D, "IDB_VERT_DEC_D", Kind::Bitmap, 4, SliderX(1), SliderY(2), 0, true},
    {TARN_IDB_VERT_DEC_S, "IDB_VERT_DEC_S", Kind::Bitmap, 4, SliderX(2), SliderY(2), 0, true},
    {TARN_IDB_VERT_DEC_SD, "IDB_VERT_DEC_SD", Kind::Bitmap, 4, SliderX(3), SliderY(2), 0, true},
    {TARN_IDB_VERT_INC, "IDB_VERT_INC", Kind::Bitmap, 4, SliderX(0), SliderY(3), 0, true},
    {TARN_IDB_VERT_INC_D, "IDB_VERT_INC_D", Kind::Bitmap, 4, SliderX(1), SliderY(3), 0, true},
    {TARN_IDB_VERT_INC_S, "IDB_VERT_INC_S", Kind::Bitmap, 4, SliderX(2), SliderY(3), 0, true},
    {TARN_IDB_VERT_INC_SD, "IDB_VERT_INC_SD", Kind::Bitmap, 4, SliderX(3), SliderY(3), 0, true},
};

struct Heading {
    const char* text;
    int x, y;
};
const Heading kHeadings[] = {
    {"Notebook: scroll buttons 1-8, rings 9-12", kIconX, 2},
    {"Notebook: page buttons 13-20", kIconX, kPageY - 18},
    {"Container: 100-102", kSideX, 2},
    {"Spin Button", kSideX, kIconY + 92},
    {"Slider: arrow buttons", kIconX, kSliderY - 18},
};

constexpr COLORREF kSheetGround = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(96, 96, 96);
constexpr COLORREF kTabGround = RGB(192, 192, 192);
constexpr COLORREF kBindingOuter = RGB(192, 192, 192);
constexpr COLORREF kBindingPage = RGB(255, 255, 255);
constexpr COLORREF kCursorGround = RGB(0, 128, 128);
constexpr int kScrollButton = 16;  // a scroll button's side at the usual font scale
constexpr int kRingStep = 15;      // the binding repeats its ring every 15 pixels
constexpr int kRings = 3;

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A strip of binding, 16 pixels across: the outer side, the book edge 8 pixels in, the page.
void PaintBindingStrip(HDC dc, int side, int length) {
    const bool vertical = side < 2;
    const bool outerLow = side == 0 || side == 2;
    for (int across = 0; across < 16; ++across) {
        const COLORREF c = across == 8 ? RGB(0, 0, 0) : ((across < 8) == outerLow ? kBindingOuter : kBindingPage);
        if (vertical)
            Fill(dc, across, 0, across + 1, length, c);
        else
            Fill(dc, 0, across, length, across + 1, c);
    }
}

// Renders one resource at its own size (or as its control shows it) into `memory`, in a new
// bitmap returned in `out`; returns the size, or 0 x 0 when the resource did not load.
SIZE RenderCell(HDC screen, HDC memory, const Sheet& cell, HBITMAP* out) {
    HINSTANCE library = GetModuleHandleA("TARNLIB.DLL");
    if (cell.kind == Kind::Bitmap) {
        HBITMAP bitmap = LoadBitmapA(library, cell.name);
        BITMAP bm{};
        if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return {0, 0};
        *out = bitmap;
        SelectObject(memory, bitmap);
        return {bm.bmWidth, bm.bmHeight};
    }
    HICON icon = cell.kind == Kind::Cursor ? LoadCursorA(library, cell.name) : LoadIconA(library, cell.name);
    if (!icon) return {0, 0};
    SIZE size = {32, 32};
    if (cell.kind == Kind::ScrollIcon) size = {kScrollButton, kScrollButton};
    if (cell.kind == Kind::Ring) size = cell.variant < 2 ? SIZE{16, kRings * kRingStep} : SIZE{kRings * kRingStep, 16};
    *out = CreateCompatibleBitmap(screen, size.cx, size.cy);
    SelectObject(memory, *out);
    switch (cell.kind) {
        case Kind::ScrollIcon: {
            // Framed tab grey, the icon where a scroll button of this size puts it.
            Fill(memory, 0, 0, size.cx, size.cy, RGB(0, 0, 0));
            Fill(memory, 1, 1, size.cx - 1, size.cy - 1, kTabGround);
            const int narrow = ((kScrollButton - 6) / 2) & ~1, wide = (kScrollButton - 10) / 2;
            const int x = cell.variant == 0 ? narrow : wide, y = cell.variant == 0 ? wide : narrow;
            DrawIconEx(memory, x, y, icon, 32, 32, 0, nullptr, DI_NORMAL);
            break;
        }
        case Kind::Ring:
            PaintBindingStrip(memory, cell.variant, kRings * kRingStep);
            for (int i = 0; i < kRings; ++i) {
                const int along = i * kRingStep;
                DrawIconEx(memory, cell.variant < 2 ? 0 : along, cell.variant < 2 ? along : 0, icon, 32, 32, 0,
                           nullptr, DI_NORMAL);
            }
            break;
        default:
            Fill(memory, 0, 0, size.cx, size.cy, kCursorGround);
            DrawIconEx(memory, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
            break;
    }
    return size;
}

void PaintCell(HDC dc, HDC memory, const Sheet& cell, HFONT font) {
    HBITMAP image = nullptr;
    const HGDIOBJ original = GetCurrentObject(memory, OBJ_BITMAP);
    const SIZE size = RenderCell(dc, memory, cell, &image);
    const int w = size.cx * cell.scale, h = size.cy * cell.scale;
    if (w > 0) {
        Fill(dc, cell.x, cell.y, cell.x + w + 2, cell.y + h + 2, kFrame);
        StretchBlt(dc, cell.x + 1, cell.y + 1, w, h, memory, 0, 0, size.cx, size.cy, SRCCOPY);
    }
    SelectObject(memory, original);
    if (image) DeleteObject(image);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const char* label = w > 0 ? cell.label : "(missing)";
    if (cell.labelRight)
        TextOutA(dc, cell.x + (w > 0 ? w : 32) + 8, cell.y + h / 2 - 6, label, static_cast<int>(std::strlen(label)));
    else
        TextOutA(dc, cell.x, cell.y + h + 4, label, static_cast<int>(std::strlen(label)));
    SelectObject(dc, oldFont);
}

void PaintSheet(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    Fill(dc, 0, 0, client.right, client.bottom, kSheetGround);
    HFONT label = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HFONT heading = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HDC memory = CreateCompatibleDC(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    for (const Sheet& cell : kSheet) PaintCell(dc, memory, cell, label);
    HGDIOBJ oldFont = SelectObject(dc, heading);
    SetBkMode(dc, TRANSPARENT);
    for (const Heading& h : kHeadings) TextOutA(dc, h.x, h.y, h.text, static_cast<int>(std::strlen(h.text)));
    SelectObject(dc, oldFont);
    DeleteDC(memory);
    DeleteObject(label);
    DeleteObject(heading);
    EndPaint(window, &ps);
}

LRESULT CALLBACK SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: PaintSheet(window); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void PopulateResourcesPane(HWND pane) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = SheetProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "TarnGalleryResourceSheet";
    RegisterClassA(&wc);
    CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, kPaneTitleHeight, kPaneWidth,
                    kPaneHeight - kPaneTitleHeight, pane, nullptr, instance, nullptr);
}
