// Test support (see test_window.h).
#include "tests/support/test_window.h"

#include "frame/window_capture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarntest {

namespace {

const char* kParentClass = "TarnTestParent";

// Below WM_USER only the four named messages are kept, so ordinary window traffic does not fill
// the record.
bool Recorded(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_SETCURSOR:
        case 0xF001:
        case 0xF002: return true;
        // Private messages; registered ones (0xC000 to 0xEFFF) belong to the system.
        default: return (message >= WM_USER && message < 0xC000) || message >= 0xF000;
    }
}

LRESULT CALLBACK ParentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // Stored at WM_NCCREATE so that later creation messages already reach the TestParent. The
        // message then goes on to the default procedure, whose result lets the creation continue.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* parent = reinterpret_cast<TestParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    LRESULT result = 0;
    // The pointer is still null for messages sent before WM_NCCREATE; those get the default
    // handling.
    if (parent && parent->Handle(message, wParam, lParam, result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK ParentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For WM_INITDIALOG lParam is the value given to CreateDialogIndirectParamA, here the
        // TestParent. Messages that come earlier find a null pointer and are left to the dialog
        // manager.
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        return TRUE;
    }
    auto* parent = reinterpret_cast<TestParent*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    LRESULT result = 0;
    if (parent && parent->Handle(message, wParam, lParam, result)) {
        // A dialog procedure's return value generally says only whether the message was handled.
        // The sender's answer is read from DWLP_MSGRESULT, so it must be stored before returning
        // TRUE.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}

void RegisterParentClass() {
    // A second registration of the same class name in this module would fail, so it is done once
    // for all parents.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kParentClass;
    RegisterClassA(&wc);
    registered = true;
}

HWND CreateDialogParent(TestParent* self, int width, int height) {
    // A modeless dialog from an in-memory template with no items.
    struct {
        // The three zero words must follow the header directly: they mean no menu, the standard
        // dialog class and an empty title.
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } tmpl{};
    tmpl.header.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    // Templates are measured in dialog units, a quarter of the average character width and an
    // eighth of its height. The conversion assumes characters of 7 by 15 pixels, so 480 by 360
    // becomes 274 by 192 and the real size depends on the font.
    tmpl.header.cx = static_cast<short>(width * 4 / 7);
    tmpl.header.cy = static_cast<short>(height * 8 / 15);
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tmpl.header, nullptr,
                                      ParentDialogProc, reinterpret_cast<LPARAM>(self));
}

}  // namespace

TestParent::TestParent(Kind kind, int width, int height) {
    if (kind == Kind::Dialog) {
        window_ = CreateDialogParent(this, width, height);
    } else {
        RegisterParentClass();
        window_ = CreateWindowExA(0, kParentClass, "test parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                                  20, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    }
    // Handles what creation left in the queue before the test goes on. Messages recorded on the
    // way stay in the lists until Clear is called.
    PumpMessages();
}

TestParent::~TestParent() {
    // Destroying the window still sends messages to Handle. This is done in the destructor's body,
    // while the lists and callbacks still exist.
    if (window_) DestroyWindow(window_);
    PumpMessages();
}

bool TestParent::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Recording comes before the answer callback, so a message is listed even when the callback
    // replies to it.
    if (Recorded(message)) messages.push_back({message, wParam, lParam});
    if (message == WM_COMMAND) {
        const UINT code = HIWORD(wParam);
        // detailOf must run here, during the send, because a block that lParam points to may be
        // gone once the sender continues.
        notices.push_back({code, LOWORD(wParam), detailOf ? detailOf(code, lParam) : lParam});
    }
    // With no callback set this is false, and the calling procedure goes on to the default
    // handling.
    return answer && answer(message, wParam, lParam, result);
}

std::vector<RecordedMessage> TestParent::Commands() const {
    std::vector<RecordedMessage> commands;
    for (const RecordedMessage& m : messages)
        if (m.message == WM_COMMAND) commands.push_back(m);
    return commands;
}

std::ostream& operator<<(std::ostream& os, const Notice& n) {
    // The stream is put back to decimal, so the identifier and later output are not printed in
    // hex.
    return os << "{code 0x" << std::hex << n.code << std::dec << ", id " << n.id << ", " << n.from << "}";
}

std::ostream& operator<<(std::ostream& os, const SeenNotice& n) {
    return os << "{code 0x" << std::hex << n.code << ", id 0x" << n.id << ", detail 0x" << n.detail
              << std::dec << "}";
}

void ExpectNotices(const TestParent& parent, std::initializer_list<SeenNotice> expected,
                   std::source_location where) {
    const std::vector<SeenNotice> wanted(expected);
    if (parent.notices == wanted) return;
    std::ostringstream text;
    text << "notifications differ\n  expected (" << wanted.size() << "):";
    for (const SeenNotice& n : wanted) text << "\n    " << n;
    text << "\n  actual (" << parent.notices.size() << "):";
    for (const SeenNotice& n : parent.notices) text << "\n    " << n;
    // This records a failure without stopping the test, so later checks still run.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << text.str();
}

std::vector<Notice> NoticesIn(const std::vector<RecordedMessage>& messages) {
    std::vector<Notice> notices;
    for (const RecordedMessage& m : messages)
        if (m.message == WM_COMMAND)
            notices.push_back({HIWORD(m.wParam), LOWORD(m.wParam), reinterpret_cast<HWND>(m.lParam)});
    return notices;
}

HWND CreateControl(const char* className, DWORD style, int x, int y, int width, int height,
                   HWND parent, int id, void* createParams) {
    // WS_CHILD is added for the caller, but WS_VISIBLE is not. For a child window the menu
    // argument carries the control's identifier.
    return CreateWindowExA(0, className, "", style | WS_CHILD, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                           createParams);
}

void PumpMessages() {
    MSG msg;
    // PeekMessageA returns at once when nothing is waiting, so the loop ends with an empty queue
    // instead of blocking.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF Pixels::At(int x, int y) const {
    // There is no range check: x and y must lie inside width and height. An empty capture has no
    // valid position.
    const uint32_t v = bgr[static_cast<size_t>(y) * width + x];
    // COLORREF keeps red in the lowest byte, the reverse of the stored order: 0x00FF0000 becomes
    // RGB(255, 0, 0), which is 0x000000FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

Pixels CapturePixels(HWND window) {
    Pixels pixels;
    RECT client;
    GetClientRect(window, &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    pixels.bgr = tarn::CaptureClientArea(window, pixels.width, pixels.height);
    // A failed capture reports a size of 0 by 0, so loops over width and height do not read
    // missing pixels.
    if (pixels.bgr.empty()) pixels.width = pixels.height = 0;
    return pixels;
}

int CountGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return static_cast<int>(reported);
    int count = 0;
    // GetObjectType returns 0 for a value that names no object, so only live handles from 1 to
    // 0xFFFF are counted.
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++count;
    return count;
}

}  // namespace tarntest
