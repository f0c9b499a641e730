// Owner notification: WM_COMMAND to the control's parent, code in the high word of wParam and the
// control's identifier in the low word.
#pragma once
#include <windows.h>

LRESULT NotifyOwner(HWND control, UINT code, LPARAM lParam);

// True for a dialog box: a window of the system dialog class ("#32770", the name of the integer
// atom 0x8002) or of the "bordlg" class that some dialog libraries register. Case-sensitive.
bool IsDialogWindow(HWND window);

// For a notification whose answer a dialog procedure cannot return through SendMessage (the
// Container's edit-text code 0x71): *ownerAnswer is cleared before the send, the parent may set it
// during the send, and for a dialog parent ("#32770" or "bordlg") it is the result.
LRESULT NotifyOwnerForAnswer(HWND control, UINT code, LPARAM lParam, LONG* ownerAnswer);
