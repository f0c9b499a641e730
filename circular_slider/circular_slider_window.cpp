// Circular Slider window procedure. Until the dial lands, it answers as the default window
// procedure does.
#include "frame/window_procs.h"

LRESULT CALLBACK CircularSliderWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
