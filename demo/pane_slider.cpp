// Gallery pane for the slider: empty until the control lands.
#include "demo/panes.h"

void PopulateSliderPane(HWND) {}
