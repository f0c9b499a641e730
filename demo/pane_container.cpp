// Gallery pane for the container: empty until the control lands.
#include "demo/panes.h"

void PopulateContainerPane(HWND) {}
