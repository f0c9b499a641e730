// Spin Button window procedures. Until the spin button lands, both classes answer as the default
// window procedure does.
#include "frame/window_procs.h"

LRESULT CALLBACK SpinButtonWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
LRESULT CALLBACK SpinButtonArrowsWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
