// Column messages of the container. None has landed yet.
#include "container/container_dispatch.h"

bool HandleColumnMessage(ContainerInstance*, HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }
