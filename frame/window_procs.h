// Window procedures and the keyboard hook that class registration hands to the system. Each is
// defined in its control's folder.
#pragma once
#include <windows.h>

// Declares the callbacks at global scope so that registration code can take their addresses
// without the controls' own headers; a definition with other parameters would be a separate
// overload and leave the declared one unresolved at link time.
LRESULT CALLBACK ContainerWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerEdgeWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerTitleWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerLeftDetailWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerRightDetailWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerLeftColumnTitleWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ContainerRightColumnTitleWindowProc(HWND, UINT, WPARAM, LPARAM);

LRESULT CALLBACK NotebookWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK NotebookPageWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK NotebookPageButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK NotebookScrollTabWindowProc(HWND, UINT, WPARAM, LPARAM);
// Has the signature of a hook, not of a window procedure: by the Windows hook rules a negative
// code must go straight to CallNextHookEx and its result be returned.
LRESULT CALLBACK NotebookKeyboardHook(int code, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK SliderWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK CircularSliderWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK SpinButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK SpinButtonArrowsWindowProc(HWND, UINT, WPARAM, LPARAM);
