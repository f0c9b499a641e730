// Slider window procedure. Until the slider lands, it answers as the default window procedure does.
#include "frame/window_procs.h"

LRESULT CALLBACK SliderWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
