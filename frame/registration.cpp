// Class registration of the five controls, their internal child classes and the Notebook's
// process-wide metrics and keyboard hook.
#include "frame/font_scale.h"
#include "frame/library.h"
#include "frame/window_procs.h"
#include "frame/window_slots.h"

namespace {

using tarn::WindowSlots;

// CS_GLOBALCLASS lets other modules of the process create these windows without passing this
// library's instance. The two redraw flags invalidate the whole client area when its size changes.
// Without CS_DBLCLKS a quick second press arrives as another button-down message, not as a double
// click.
constexpr UINT kCommonClassStyle = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;  // 0x400B
constexpr UINT kNoDoubleClickStyle = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;           // 0x4003
// A class background may be a system colour index plus one in place of a real brush, so there is
// no GDI object here to delete.
const HBRUSH kWindowBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
const HBRUSH kButtonFaceBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));

// ---- classes registered by this attach, so that they can be taken back ----

struct RegisteredClass {
    // Only the pointer is kept, so the name has to outlive the registration; every caller passes a
    // string literal.
    const char* name;
    HINSTANCE module;
};
// A full attach records at most 7 Container, 4 Notebook, 2 slider and 2 spin button classes, 15 in
// all. Raise the size when adding classes.
RegisteredClass g_registered[16];
int g_registeredCount;

// Every registration goes through here, because UnregisterLibraryClasses can take back only what
// was recorded.
bool Register(const WNDCLASSA& wc) {
    if (!RegisterClassA(&wc)) return false;
    if (g_registeredCount < static_cast<int>(sizeof g_registered / sizeof g_registered[0]))
        g_registered[g_registeredCount++] = {wc.lpszClassName, wc.hInstance};
    return true;
}

// Fields not set here stay zero: no menu and no class extra bytes. With a null background the
// system erases nothing, which leaves that to the window procedure.
WNDCLASSA ClassRecord(const char* name, WNDPROC proc, UINT style, int extraBytes, HINSTANCE module,
                      HICON icon, HBRUSH background) {
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = module;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return wc;
}

// ---- Container: seven rows, each OR-ed into the common style ----

struct ContainerClassRow {
    const char* name;
    WNDPROC proc;
    WORD style;
    WORD extraBytes;  // on 64-bit Windows each 32-bit long of the fixed layout is a pointer-sized slot
};

const ContainerClassRow kContainerClasses[] = {
    {"Tarn Container", ContainerWindowProc, 0, WindowSlots(3)},
    {"Tarn Container Edge", ContainerEdgeWindowProc, 0, 0},
    {"Tarn Container Title", ContainerTitleWindowProc, 0, 0},
    {"Tarn Container LDetail", ContainerLeftDetailWindowProc, 0, 0},
    {"Tarn Container RDetail", ContainerRightDetailWindowProc, 0, 0},
    {"Tarn Container LColumn Title", ContainerLeftColumnTitleWindowProc, 0, 0},
    {"Tarn Container RColumn Title", ContainerRightColumnTitleWindowProc, 0, 0},
};

// ---- Notebook: four complete records; module and cursor are filled in at attach ----

WNDCLASSA g_notebookClasses[] = {
    {kNoDoubleClickStyle, NotebookWindowProc, 0, WindowSlots(2), nullptr, nullptr, nullptr,
     kButtonFaceBrush, nullptr, "Tarn Notebook"},
    {kNoDoubleClickStyle, NotebookPageWindowProc, 0, 0, nullptr, nullptr, nullptr, kButtonFaceBrush,
     nullptr, "Tarn Notebook Page"},
    {kNoDoubleClickStyle, NotebookPageButtonWindowProc, 0, 0, nullptr, nullptr, nullptr,
     kButtonFaceBrush, nullptr, "Tarn Notebook Page Button"},
    {kNoDoubleClickStyle, NotebookScrollTabWindowProc, 0, 0, nullptr, nullptr, nullptr,
     kButtonFaceBrush, nullptr, "Tarn Notebook Scroll Tab"},
};

// `font` starts zeroed, so if GetObjectA fails the width is 0 and the scale becomes 1. A width of
// 2 gives 2561 / 2 = 1280, then 1280 / 640 = 2; widths from 3 up give 1.
unsigned short MeasureFontScale() {
    LOGFONTA font{};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    return tarn::FontScaleFromWidth(font.lfWidth);
}

// Stops at the first failure. Classes registered before it stay recorded, and the failed attach
// removes them through UnregisterLibraryClasses.
bool RegisterNotebookClasses(HINSTANCE module) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    for (WNDCLASSA& wc : g_notebookClasses) {
        wc.hInstance = module;
        wc.hCursor = arrow;
        if (!Register(wc)) return false;
    }
    return true;
}

}  // namespace

void UnregisterLibraryClasses() {
    // Works from the newest record back and leaves the count at 0, so a second call does nothing.
    while (g_registeredCount > 0) {
        const RegisteredClass& c = g_registered[--g_registeredCount];
        UnregisterClassA(c.name, c.module);
    }
}

BOOL ContainerLibMain(HINSTANCE module, DWORD, LPVOID) {
    g_library.containerModule = module;
    const HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    for (const ContainerClassRow& row : kContainerClasses) {
        WNDCLASSA existing;
        // Registering an existing name again would fail and end the attach. A skipped class is not
        // recorded either, so it is not unregistered later.
        if (GetClassInfoA(module, row.name, &existing)) continue;
        const WNDCLASSA wc = ClassRecord(row.name, row.proc, row.style | kCommonClassStyle,
                                         row.extraBytes, module, icon, kWindowBrush);
        if (!Register(wc)) return FALSE;
    }
    return TRUE;
}

BOOL NotebookLibMain(HINSTANCE module, DWORD reason, LPVOID) {
    // A repeated attach skips this block and returns TRUE, which keeps the hook from being
    // installed twice.
    if (reason == DLL_PROCESS_ATTACH && !g_library.notebookModule) {
        if (!RegisterNotebookClasses(module)) return FALSE;
        g_library.notebookModule = module;
        ScreenWidth = static_cast<unsigned short>(GetSystemMetrics(SM_CXSCREEN));
        ScreenHeight = static_cast<unsigned short>(GetSystemMetrics(SM_CYSCREEN));
        FontScaleX = MeasureFontScale();
        // The hook covers only the thread that runs the attach; keys going to other threads do not
        // reach NotebookKeyboardHook.
        g_library.keyboardHook =
            SetWindowsHookExA(WH_KEYBOARD, NotebookKeyboardHook, module, GetCurrentThreadId());
        if (!g_library.keyboardHook) return FALSE;
    }
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    // Without a hook there is nothing to undo, so a second detach reports FALSE.
    if (!g_library.keyboardHook) return FALSE;
    const BOOL removed = UnhookWindowsHookEx(g_library.keyboardHook);
    // Cleared even when the removal failed, so the old handle is not used again.
    g_library.keyboardHook = nullptr;
    g_library.notebookModule = nullptr;
    return removed;
}

BOOL SliderLibMain(HINSTANCE module, DWORD, LPVOID) {
    // The module handle doubles as the "already registered" flag, so it is set only after Register
    // succeeds.
    if (g_library.sliderModule) return TRUE;
    const WNDCLASSA wc = ClassRecord("Tarn Slider", SliderWindowProc, kCommonClassStyle, WindowSlots(3),
                                     module, LoadIconA(nullptr, IDI_APPLICATION), kWindowBrush);
    if (!Register(wc)) return FALSE;
    g_library.sliderModule = module;
    return TRUE;
}

BOOL CircularSliderLibMain(HINSTANCE module, DWORD, LPVOID) {
    if (g_library.circularSliderModule) return TRUE;
    const WNDCLASSA wc =
        ClassRecord("Tarn Circular Slider", CircularSliderWindowProc, kCommonClassStyle, WindowSlots(1),
                    module, LoadIconA(nullptr, IDI_APPLICATION), kWindowBrush);
    if (!Register(wc)) return FALSE;
    g_library.circularSliderModule = module;
    return TRUE;
}

BOOL SpinbuttonLibMain(HINSTANCE module, DWORD, LPVOID) {
    if (g_library.spinButtonModule) return TRUE;
    const WNDCLASSA spin = ClassRecord("Tarn Spin Button", SpinButtonWindowProc,
                                       kNoDoubleClickStyle, WindowSlots(2), module, nullptr, nullptr);
    if (!Register(spin)) return FALSE;
    g_library.spinButtonModule = module;
    const WNDCLASSA arrows = ClassRecord("Tarn Spin Button Arrows", SpinButtonArrowsWindowProc,
                                         kCommonClassStyle, WindowSlots(1), module, nullptr, nullptr);
    // A nonzero spinButtonModule has to mean that both classes exist, so it is taken back here.
    // The first class stays registered until the failed attach calls UnregisterLibraryClasses.
    if (!Register(arrows)) {
        g_library.spinButtonModule = nullptr;
        return FALSE;
    }
    return TRUE;
}
