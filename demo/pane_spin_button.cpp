// Gallery pane for the spin button: empty until the control lands.
#include "demo/panes.h"

void PopulateSpinButtonPane(HWND) {}
