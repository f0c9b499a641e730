// Test support for the Wine tests: a parent window (ordinary or dialog) that records what the
// controls send it, a message pump, and pixel capture of a window's client area.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <ostream>
#include <vector>

namespace tarntest {

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A WM_COMMAND notification as the parent saw it during the send: code, the control's identifier,
// and a detail (lParam, or what `TestParent::detailOf` read from the block lParam points to).
struct SeenNotice {
    UINT code;
    UINT id;
    LPARAM detail;
    bool operator==(const SeenNotice&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SeenNotice& n);

// Recorded by default: WM_COMMAND, WM_DRAWITEM, WM_MEASUREITEM, WM_SETCURSOR, the relay carriers,
// and every message from WM_USER up. `answer` may reply to any message first.
class TestParent {
public:
    enum class Kind { Window, Dialog };
    explicit TestParent(Kind kind = Kind::Window, int width = 480, int height = 360);
    ~TestParent();
    TestParent(const TestParent&) = delete;
    TestParent& operator=(const TestParent&) = delete;

    HWND hwnd() const { return window_; }
    // Only the WM_COMMANDs, in order.
    std::vector<RecordedMessage> Commands() const;
    void Clear() {
        messages.clear();
        notices.clear();
    }

    std::vector<RecordedMessage> messages;
    // Every WM_COMMAND, in order, with its detail read while the block was valid.
    std::vector<SeenNotice> notices;
    // Reads the detail of a notification from its lParam during the send; unset keeps lParam.
    std::function<LPARAM(UINT code, LPARAM lParam)> detailOf;
    // Return true and set `result` to answer a message; false lets the default handling run.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT& result)> answer;

    // Used by the window and dialog procedures.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    HWND window_ = nullptr;
};

// A WM_COMMAND notification as the parent saw it: code, control identifier, and lParam read as a
// window handle (the controls that send their own handle there).
struct Notice {
    UINT code;
    UINT id;
    HWND from;
    bool operator==(const Notice&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Notice& n);
// The WM_COMMANDs among `messages`, in order.
std::vector<Notice> NoticesIn(const std::vector<RecordedMessage>& messages);

// Checks that the parent saw exactly `expected` since it was last cleared, order included; on a
// mismatch it prints both sequences and fails at the caller's line.
void ExpectNotices(const TestParent& parent, std::initializer_list<SeenNotice> expected,
                   std::source_location where = std::source_location::current());

// A child control of `parent`.
HWND CreateControl(const char* className, DWORD style, int x, int y, int width, int height,
                   HWND parent, int id, void* createParams = nullptr);

// Dispatches every waiting message of this thread.
void PumpMessages();

// The client area's pixels as seen on the screen.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bgr;  // 0x00RRGGBB per pixel, rows top to bottom
    COLORREF At(int x, int y) const;
};
Pixels CapturePixels(HWND window);

// Live GDI objects of this process. Wine reports none through GetGuiResources; there each handle
// value with an empty upper word that names a live object is counted.
int CountGdiObjects();

}  // namespace tarntest
