// CTM_SETINFO and CTM_QUERYINFO on a container window: the settings steps of
// container_settings.cpp run against this container's windows, stores and caches.
#pragma once
#include <windows.h>

struct ContainerInstance;

// wParam a ContainerInfo, lParam the set mask. 1, or 0 for a null block or a failed step (the
// steps before it stay done).
LRESULT OnSetInfo(ContainerInstance* self, WPARAM info, LPARAM mask);
// Copies the settings, with the stores' counts and columns, into the block at wParam: as many
// bytes as the low word of lParam asks for, at most the block's size. Returns the bytes copied.
LRESULT OnQueryInfo(ContainerInstance* self, WPARAM info, LPARAM size);
