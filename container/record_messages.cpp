// Record messages of the container. None has landed yet.
#include "container/container_dispatch.h"

bool HandleRecordMessage(ContainerInstance*, HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }
