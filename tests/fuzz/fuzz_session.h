// One fuzzing session: one control, one seed, a number of steps. It owns the parent window (which
// may call back into the control or destroy it from inside any notification or callback), the
// client objects handed to the control, and the log of the last steps for the report of an event.
#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/fuzz/fuzz_inputs.h"

namespace tarnfuzz {

// How a session ended; the process exit code of a child run.
enum class Event : int { None = 0, Crash = 3, Hang = 4, Invariant = 5 };

class Session;

// What the fuzzer knows of one control class: how to make one with content, its random private
// messages, and the invariants a client can check through its messages.
struct ControlDriver {
    const char* name;
    const char* className;
    HWND (*create)(Session& s, HWND parent, int id);
    void (*populate)(Session& s, HWND control);
    void (*privateStep)(Session& s);
    // Empty when every invariant holds, else what broke.
    std::string (*check)(Session& s);
};
const std::vector<ControlDriver>& Drivers();

class Session {
public:
    Session(const ControlDriver& driver, uint32_t seed, const std::set<int>& skipped);
    ~Session();
    // Runs the steps, calling `tick` as each begins; returns Event::None or the invariant event
    // (crashes and hangs end the process).
    Event Run(int steps, void (*tick)(int step));

    // Sends one logged message to the control (or another window); skipped steps send nothing.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam, const char* what);
    LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what);
    // Called from notifications and client callbacks: now and then a step from inside.
    void MaybeReenter();
    void Fail(const std::string& why) {
        if (failure.empty()) failure = why;
    }
    void Log(const std::string& line);
    void DumpLog() const;

    Rng rng;
    GuardedMemory memory;
    const ControlDriver& driver;
    HWND parent = nullptr;
    HWND control = nullptr;
    HWND peer = nullptr;              // a second control of the class: its objects are foreign here
    std::vector<HWND> spareWindows;   // plain child windows, one of them destroyed
    std::vector<void*> objects;       // every record, column or page pointer the library gave out
    std::vector<void*> peerObjects;
    std::unordered_set<void*> known, peerKnown;  // the same, for look-ups
    void Know(void* object) {
        objects.push_back(object);
        known.insert(object);
    }
    std::string failure;
    int depth = 0;
    int step = 0;
    uint64_t sent = 0;
    bool sending = true;              // false while a skipped step runs

private:
    void StandardStep();
    void RecreateIfDestroyed();
    std::set<int> skipped_;
    std::deque<std::string> log_;
};

// The session whose parent window and callbacks are live (one per process).
Session* CurrentSession();
// A record, column or page pointer: live, foreign, freed, forged or null.
void* PickObject(Session& s);
HWND PickWindow(Session& s);

}  // namespace tarnfuzz
