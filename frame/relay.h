// Sending and posting for every control: on the 16-bit host wide messages travel through the
// relay table; everywhere else the system is called directly.
#pragma once
#include <windows.h>

LRESULT SendControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Called first by every control window procedure: on the 16-bit host a relay carrier is replaced
// by the message it carries. Returns false for a carrier that carried nothing (handle it as WM_NULL).
bool UnpackRelayedMessage(HWND window, UINT& message, WPARAM& wParam, LPARAM& lParam);

// True on the 16-bit host (checked on every call, never cached).
bool OnSixteenBitHost();
