// Gallery pane for the resources: empty until the control lands.
#include "demo/panes.h"

void PopulateResourcesPane(HWND) {}
