// The window procedures of the container's views. WM_SIZE, WM_PAINT, WM_HSCROLL and WM_VSCROLL go
// to the procedure of the current view, chosen anew at every message from the view flags.
#pragma once
#include <windows.h>

#include "container/container_instance.h"

using ViewProc = LRESULT (*)(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT IconViewProc(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT NameTextViewProc(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DetailViewProc(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TreeViewProc(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of the view the flags choose.
ViewProc ViewProcFor(uint32_t viewFlags);
// Hands the message, parameters unchanged, to the current view; its result is the container's.
LRESULT DispatchToView(ContainerInstance* self, UINT message, WPARAM wParam, LPARAM lParam);
