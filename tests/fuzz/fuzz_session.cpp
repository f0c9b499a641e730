// A fuzzing session (see fuzz_session.h): standard messages, the re-entrant parent, the log.
#include "tests/fuzz/fuzz_session.h"

#include <cstdio>

namespace tarnfuzz {

namespace {

// Plays one run against a live control: the constructor builds a parent, spare windows, the
// control and a peer from the same driver, and Run takes random steps until they are used up or an
// invariant breaks. The control's WM_COMMAND notifications come back through FuzzParentProc to
// MaybeReenter, which may start another step inside the first. The window procedure and the crash
// report find the session through g_session, so there can be one at a time. The sending flag mutes
// a skipped step while its number still passes.
Session* g_session = nullptr;
constexpr int kControlId = 0x31;
// A separate id, so the peer's WM_COMMAND does not match in FuzzParentProc and leads to no
// re-entry.
constexpr int kPeerId = 0x32;

LRESULT CALLBACK FuzzParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Session* s = g_session;
    if (s && s->parent == window) {
        if (message == WM_COMMAND && LOWORD(wParam) == kControlId) {
            s->MaybeReenter();
            return 0;
        }
        if (message == WM_DRAWITEM) return TRUE;
    }
    // The default handling would open the system menu's modal loop.
    if (message == WM_CONTEXTMENU || message == WM_SYSCOMMAND) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateParent() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = FuzzParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "TarnFuzzParent";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "TarnFuzzParent", "fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                           0, 0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void Pump() {
    MSG msg;
    // The limit ends the loop even if a handler posts a new message for each one it gets.
    for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

const UINT kKeys[] = {VK_LEFT,  VK_RIGHT, VK_UP,     VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END,
                      VK_SPACE, VK_RETURN, VK_TAB,   VK_ESCAPE, VK_F1,  VK_F10,  VK_DELETE, VK_BACK,
                      'A',      'Z',      '5',       VK_ADD,  VK_SUBTRACT, VK_SHIFT, VK_CONTROL, VK_MENU};
const UINT kTimers[] = {0xFF10, 0x3FA, 1, 0xFF01, 0xFF02, 2, 0xFFFF};

LPARAM AnyPoint(Rng& rng) {
    if (rng.Chance(15)) return static_cast<LPARAM>(MAKELONG(EdgeNumber(rng), EdgeNumber(rng)));
    // x runs from -10 to 409 and y from -10 to 309. Below is unsigned, so 0 - 10 wraps to
    // 0xFFFFFFF6, but the 16 bits kept, 0xFFF6, read as -10 again.
    return MAKELPARAM(rng.Below(420) - 10, rng.Below(320) - 10);
}

}  // namespace

Session* CurrentSession() { return g_session; }

Session::Session(const ControlDriver& d, uint32_t seed, const std::set<int>& skipped)
    : rng(seed), driver(d), skipped_(skipped) {
    g_session = this;
    parent = CreateParent();
    for (int i = 0; i < 3; ++i)
        spareWindows.push_back(CreateWindowExA(0, "STATIC", "spare", WS_CHILD | WS_VISIBLE, 500, 10 + 40 * i,
                                               100, 30, parent, nullptr, GetModuleHandleA(nullptr), nullptr));
    DestroyWindow(spareWindows.back());  // a handle that is no window any more
    control = driver.create(*this, parent, kControlId);
    peer = driver.create(*this, parent, kPeerId);
    if (control) driver.populate(*this, control);
    if (peer) {
        // The peer and its lists take the control's place during populate, so anything it records
        // in objects or known ends up with the peer. The swaps afterwards must undo all three.
        std::swap(objects, peerObjects);
        std::swap(known, peerKnown);
        std::swap(control, peer);
        driver.populate(*this, control);
        std::swap(control, peer);
        std::swap(objects, peerObjects);
        std::swap(known, peerKnown);
    }
}

Session::~Session() {
    // Takes the child windows with it. g_session is cleared last, so messages sent during the
    // destruction still find the session.
    if (parent) DestroyWindow(parent);
    Pump();
    g_session = nullptr;
}

void Session::Log(const std::string& line) {
    if (!sending) return;
    log_.push_back("step " + std::to_string(step) + (depth ? " (inside a notification) " : " ") + line);
    if (log_.size() > 24) log_.pop_front();
}

void Session::DumpLog() const {
    for (const std::string& line : log_) std::printf("    %s\n", line.c_str());
}

LRESULT Session::SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
    if (!sending) return 0;
    char line[200];
    std::snprintf(line, sizeof line, "%s (0x%04X, 0x%08lX, 0x%08lX)", what, message,
                  static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
    // Logged before the call, because a message that crashes or hangs does not return; its line is
    // then already in the dump.
    Log(line);
    ++sent;
    return SendMessageA(window, message, wParam, lParam);
}

LRESULT Session::Send(UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
    return SendTo(control, message, wParam, lParam, what);
}

// Runs inside the control's own notification, so the control is still on the call stack when it
// gets another step or is destroyed. At depth 2 nothing more is nested. Otherwise 12 in 100
// notifications get through, and 8 in 100 of those destroy the control; Run creates it again after
// the step.
void Session::MaybeReenter() {
    if (depth >= 2 || !sending || !IsWindow(control) || !rng.Chance(12)) return;
    ++depth;
    if (rng.Chance(8)) {
        Log("the parent destroys the control");
        DestroyWindow(control);
    } else {
        driver.privateStep(*this);
    }
    --depth;
}

void Session::StandardStep() {
    // Kinds 3 and 4 share a branch, as do 6 and 7, so keys and mouse come twice as often; 15 goes
    // to the default.
    const int kind = rng.Below(16);
    switch (kind) {
        case 0: {
            // Width is 0 or 20 to 619, height 0 or 20 to 459. Both are drawn before sending is
            // checked, so a skipped resize still takes its numbers from the generator.
            const int w = rng.Chance(5) ? 0 : 20 + rng.Below(600), h = rng.Chance(5) ? 0 : 20 + rng.Below(440);
            Log("resize to " + std::to_string(w) + " x " + std::to_string(h));
            if (sending) SetWindowPos(control, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE);
            break;
        }
        case 1:
            Log("repaint");
            if (sending) RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            break;
        case 2: {
            static HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
            // 60 in 100 get the bold font, 20 the stock font and 20 whatever AnyHandle gives,
            // which may be no font at all.
            HANDLE f = rng.Chance(60) ? font : rng.Chance(50) ? GetStockObject(SYSTEM_FIXED_FONT) : AnyHandle(rng);
            Send(WM_SETFONT, reinterpret_cast<WPARAM>(f), rng.Below(2), "WM_SETFONT");
            break;
        }
        case 3:
        case 4: {
            const UINT key = kKeys[rng.Below(sizeof kKeys / sizeof kKeys[0])];
            const UINT message = rng.Chance(70) ? WM_KEYDOWN : rng.Chance(50) ? WM_KEYUP : WM_SYSKEYDOWN;
            // In a WM_KEYDOWN bit 30 says that the key was already down, as in auto-repeat.
            Send(message, key, rng.Chance(20) ? 0x40000001 : 1, "key");
            break;
        }
        case 5: Send(WM_CHAR, rng.Chance(70) ? 'a' + rng.Below(26) : rng.Below(256), 1, "WM_CHAR"); break;
        case 6:
        case 7: {
            static const UINT kMouse[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDBLCLK,
                                          WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE, WM_MOUSEWHEEL};
            const UINT message = kMouse[rng.Below(8)];
            const WPARAM keys = (rng.Below(2) ? MK_LBUTTON : 0) | (rng.Chance(20) ? MK_SHIFT | MK_CONTROL : 0);
            // The wheel distance sits in the high word; 120 is one notch.
            Send(message, message == WM_MOUSEWHEEL ? MAKEWPARAM(keys, rng.Chance(50) ? 120 : -120) : keys,
                 AnyPoint(rng), "mouse");
            break;
        }
        case 8:
            Log("focus");
            if (sending) SetFocus(rng.Chance(60) ? control : parent);
            break;
        case 9: Send(WM_TIMER, kTimers[rng.Below(sizeof kTimers / sizeof kTimers[0])], 0, "WM_TIMER"); break;
        case 10:
            Send(rng.Chance(50) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(rng.Below(9), EdgeNumber(rng)), 0, "scroll");
            break;
        case 11: {
            const LONG style = GetWindowLongA(control, GWL_STYLE);
            // Only the low 16 bits, whose meaning depends on the window class, are random; the
            // upper half is kept.
            const LONG changed = (style & ~0xFFFF) | static_cast<LONG>(rng.Next() & 0xFFFF);
            Log("style to " + std::to_string(changed & 0xFFFF));
            if (sending) SetWindowLongA(control, GWL_STYLE, changed | WS_CHILD | WS_VISIBLE);
            break;
        }
        case 12:
            Log("enable");
            if (sending) EnableWindow(control, rng.Chance(70));
            break;
        case 13: {
            const char* text = LastingText(rng);
            Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""), "WM_SETTEXT");
            break;
        }
        case 14:
            if (rng.Chance(30)) Send(WM_CREATE, 0, 0, "WM_CREATE without a CREATESTRUCT");
            else Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), AnyPoint(rng), "WM_CONTEXTMENU");
            break;
        default:
            if (rng.Chance(10)) {
                Log("destroy and create again");
                if (sending) DestroyWindow(control);
            } else {
                Send(WM_CAPTURECHANGED, 0, 0, "WM_CAPTURECHANGED");
            }
            break;
    }
}

// If create fails, control is null and the loop in Run ends.
void Session::RecreateIfDestroyed() {
    if (IsWindow(control)) return;
    control = driver.create(*this, parent, kControlId);
    if (control) driver.populate(*this, control);
}

Event Session::Run(int steps, void (*tick)(int step)) {
    for (step = 0; step < steps && control; ++step) {
        tick(step);
        sending = skipped_.count(step) == 0;
        if (rng.Chance(55)) driver.privateStep(*this);
        else StandardStep();
        // Switched on again before pumping; otherwise SendTo would drop whatever is sent to a
        // control that is created again after a skipped step.
        sending = true;
        Pump();
        RecreateIfDestroyed();
        // A failure already set during the step is kept, and check is not asked again.
        if (failure.empty()) {
            const std::string broken = driver.check(*this);
            if (!broken.empty()) Fail(broken);
        }
        if (!failure.empty()) return Event::Invariant;
    }
    return Event::None;
}

// Six picks in ten go to the control's objects and one each to the peer's objects, client memory,
// a forged address and null. An empty list falls through to null.
void* PickObject(Session& s) {
    Rng& r = s.rng;
    const int kind = r.Below(10);
    if (kind < 6 && !s.objects.empty()) return r.Pick(s.objects);
    if (kind == 6 && !s.peerObjects.empty()) return r.Pick(s.peerObjects);
    if (kind == 7) return s.memory.Block(64);  // forged: client memory that is no object
    // Clearing the two low bits aligns the value to 4: 0xFFFF becomes 0xFFFC and 1 becomes 0.
    if (kind == 8) return reinterpret_cast<void*>(static_cast<UINT_PTR>(EdgeNumber(r) & ~3u));
    return nullptr;
}

// Cases 4 and 5 take one of the three spares, so about one pick in nine is the handle of the
// destroyed one.
HWND PickWindow(Session& s) {
    switch (s.rng.Below(6)) {
        case 0: return nullptr;
        case 1: return s.peer;
        case 2: return s.control;
        case 3: return s.parent;
        default: return s.rng.Pick(s.spareWindows);
    }
}

}  // namespace tarnfuzz
