// Gallery pane for the notebook: empty until the control lands.
#include "demo/panes.h"

void PopulateNotebookPane(HWND) {}
