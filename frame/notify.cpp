// Owner notification (see notify.h).
#include "frame/notify.h"

#include "frame/relay.h"

namespace {

WPARAM CommandWord(HWND control, UINT code) {
    const UINT id = static_cast<UINT>(GetWindowLongPtrA(control, GWLP_ID)) & 0xFFFFu;
    return static_cast<WPARAM>((code << 16) | id);
}

}  // namespace

// Both names fit the 20-byte buffers whole, so a longer class name that begins like one of them is
// cut to 19 characters and never matches.
bool IsDialogWindow(HWND window) {
    char className[20] = {0};
    char dialogName[20] = {0};
    GetClassNameA(window, className, sizeof className);
    GetAtomNameA(static_cast<ATOM>(0x8002), dialogName, sizeof dialogName);
    return lstrcmpA(className, dialogName) == 0 || lstrcmpA(className, "bordlg") == 0;
}

LRESULT NotifyOwner(HWND control, UINT code, LPARAM lParam) {
    return SendControlMessage(GetParent(control), WM_COMMAND, CommandWord(control, code), lParam);
}

LRESULT NotifyOwnerForAnswer(HWND control, UINT code, LPARAM lParam, LONG* ownerAnswer) {
    *ownerAnswer = 0;
    const HWND parent = GetParent(control);
    const bool dialogParent = IsDialogWindow(parent);
    const LRESULT result =
        SendControlMessage(parent, WM_COMMAND, CommandWord(control, code), lParam);
    return dialogParent ? *ownerAnswer : result;
}
