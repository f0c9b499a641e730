// The container's emphasis messages: setting and querying record emphasis, and the add-mode blink
// timer. The window procedure offers each message here; true means it was handled, with `result`.
#pragma once
#include <windows.h>

struct ContainerInstance;

// CTM_SETRECORDEMPHASIS, CTM_QUERYRECORDEMPHASIS and WM_TIMER 0xFF10.
bool HandleEmphasisMessage(ContainerInstance* self, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT& result);
