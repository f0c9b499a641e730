// The gallery: a real Win32 program that loads TARNLIB.DLL and shows every control in a pane of
// its own. Run plainly it is an interactive window with one tab per pane (Ctrl+Tab moves on);
// with --shots DIR it shows each pane in turn and writes DIR/<pane>.png; with --smoke it shows every
// pane once and exits 0.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "demo/panes.h"
#include "demo/png_writer.h"
#include "frame/window_capture.h"

namespace {

// Builds a frame window with all panes created up front as children of the same size and place, of
// which ShowPane makes one visible at a time. The rows of kPanes drive everything: main fills each
// pane through its row's function, then either walks the panes for pictures or a smoke run, or
// enters the message loop. In the walk a pane is shown, prepared, redrawn and given time to
// process messages before it is captured.
struct PaneEntry {
    const char* file;
    const char* title;
    void (*populate)(HWND);
    void (*beforePicture)(HWND);  // run once the pane shows, before its picture; may be null
};

const PaneEntry kPanes[] = {
    {"container", "Container", PopulateContainerPane, nullptr},
    {"notebook", "Notebook", PopulateNotebookPane, PrepareNotebookPicture},
    {"notebook_corners", "Notebook corners", PopulateNotebookCornersPane, nullptr},
    {"slider", "Slider", PopulateSliderPane, PrepareSliderPicture},
    {"circular_slider", "Circular Slider", PopulateCircularSliderPane, nullptr},
    {"spin_button", "Spin Button", PopulateSpinButtonPane, nullptr},
    {"resources", "Resources", PopulateResourcesPane, nullptr},
};
constexpr int kPaneCount = sizeof kPanes / sizeof kPanes[0];

// Parallel to kPanes: the window at an index is the one filled by the row at that index.
HWND g_panes[kPaneCount];
int g_current;

// Each pane carries its title in its top 32 pixels; content starts below.
void PaintPaneTitle(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    char title[64];
    GetWindowTextA(window, title, sizeof title);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 12, 8, title, static_cast<int>(std::strlen(title)));
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(window, &ps);
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: PaintPaneTitle(window); return 0;
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
            // Controls notify their pane; the gallery has nothing to answer.
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void ShowPane(HWND frame, int index) {
    // ShowWindow sends WM_SHOWWINDOW to a pane whose visibility changes; the circular slider pane
    // starts its staging on it when shown and releases its held button when hidden.
    for (int i = 0; i < kPaneCount; ++i) ShowWindow(g_panes[i], i == index ? SW_SHOW : SW_HIDE);
    g_current = index;
    std::string caption = std::string("TARNLIB gallery - ") + kPanes[index].title;
    SetWindowTextA(frame, caption.c_str());
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // The high bit of GetKeyState means the key is down. The index wraps: with seven
            // panes, 6 goes to 7 % 7 = 0.
            if (wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000))
                ShowPane(window, (g_current + 1) % kPaneCount);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void Pump(DWORD milliseconds) {
    // May wrap past the 32-bit tick count; the signed difference in the loop test still holds.
    // With an end of 0x10 and a tick of 0xFFFFFFF0, it is 0x20, so 32 ms remain.
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

std::vector<uint32_t> Capture(HWND window) {
    return tarn::CaptureClientArea(window, kPaneWidth, kPaneHeight);
}

HWND CreateFrame(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TarnGalleryFrame";
    RegisterClassA(&wc);
    wc.lpfnWndProc = PaneProc;
    wc.lpszClassName = "TarnGalleryPane";
    RegisterClassA(&wc);
    RECT r = {0, 0, kPaneWidth, kPaneHeight};
    // Grows the rectangle by the borders and caption, so that the client area is exactly one pane.
    // Left and top become negative, hence the subtractions below.
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowExA(0, "TarnGalleryFrame", "TARNLIB gallery", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           0, 0, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const char* shots = nullptr;
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        // Taken only when another argument follows, which is consumed as the directory.
        if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shots = argv[++i];
        if (!std::strcmp(argv[i], "--smoke")) smoke = true;
    }
    if (!LoadLibraryA("TARNLIB.DLL")) {
        std::fprintf(stderr, "gallery: TARNLIB.DLL did not load\n");
        return 1;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND frame = CreateFrame(instance);
    for (int i = 0; i < kPaneCount; ++i) {
        g_panes[i] = CreateWindowExA(WS_EX_CONTROLPARENT, "TarnGalleryPane", kPanes[i].title,
                                     WS_CHILD | WS_CLIPSIBLINGS, 0, 0, kPaneWidth, kPaneHeight, frame,
                                     nullptr, instance, nullptr);
        // Must run before the pane is first shown: the circular slider pane puts its own window
        // procedure in front of PaneProc here and needs to see WM_SHOWWINDOW.
        kPanes[i].populate(g_panes[i]);
    }
    ShowWindow(frame, SW_SHOW);
    ShowPane(frame, 0);
    if (shots || smoke) {
        int failures = 0;
        for (int i = 0; i < kPaneCount; ++i) {
            ShowPane(frame, i);
            if (kPanes[i].beforePicture) kPanes[i].beforePicture(g_panes[i]);
            RedrawWindow(g_panes[i], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            // Runs posted messages and timers before the picture. The circular slider pane presses
            // its button from a message posted on showing and lets go 400 ms later, so a wait
            // longer than that would lose the pressed look.
            Pump(300);
            if (!shots) continue;
            const std::string path = std::string(shots) + "/" + kPanes[i].file + ".png";
            // A picture that fails is counted and the walk goes on; one failure is enough for exit
            // code 1.
            if (!WritePng(path.c_str(), kPaneWidth, kPaneHeight, Capture(g_panes[i]))) ++failures;
        }
        DestroyWindow(frame);
        Pump(50);
        return failures ? 1 : 0;
    }
    MSG msg;
    // GetMessageA gives 0 for the WM_QUIT posted when the frame is destroyed and -1 on an error;
    // the comparison ends the loop on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
