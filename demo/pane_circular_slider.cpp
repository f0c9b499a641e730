// Gallery pane for the circular slider: empty until the control lands.
#include "demo/panes.h"

void PopulateCircularSliderPane(HWND) {}
