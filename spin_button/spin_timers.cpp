// Timers of the spin button: the one place that asks the system for them, and the key-repeat
// timer of fast-spinning spin buttons with its probe for a free timer.
#include "spin_button/spin_instance.h"

using namespace tarn::spin;

namespace {

int AskToRetry(HWND spin, const char* text) {
    return MessageBoxA(spin, text, "Spin Button", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
}

// Looks for a free timer with a thread timer that is killed at once. False when the user gave up.
// The instance is looked up again after each box: its message loop may have destroyed the window.
bool ProbeForTimer(HWND spin, const char* text) {
    UINT_PTR probe;
    while ((probe = RequestTimer(nullptr, 0, kKeyTimerDelay)) == 0) {
        if (AskToRetry(spin, text) != IDRETRY) return false;
        if (!SpinInstanceOf(spin)) return false;
    }
    SpinButtonInstance* self = SpinInstanceOf(spin);
    if (self) self->probeTimer = probe;
    KillTimer(nullptr, probe);  // the full identifier, so the probe really goes
    return self != nullptr;
}

}  // namespace

UINT_PTR RequestTimer(HWND window, UINT_PTR id, UINT delay) { return SetTimer(window, id, delay, nullptr); }

void StartKeyTimer(HWND spin, SpinButtonInstance* self) {
    if (!(self->model.style & kStyleFastSpin) || (self->model.flags & kFlagKeyTimer)) return;
    if (!ProbeForTimer(spin, "Too Many Timers!")) return;
    while (!RequestTimer(spin, kKeyTimerId, kKeyTimerDelay)) {
        if (AskToRetry(spin, "Too Many Timers!") != IDRETRY) return;
        if (!SpinInstanceOf(spin)) return;
    }
    if ((self = SpinInstanceOf(spin)) != nullptr) self->model.flags |= kFlagKeyTimer;
}

void StopKeyTimer(HWND spin, SpinButtonInstance* self) {
    if (!(self->model.flags & kFlagKeyTimer)) return;
    KillTimer(spin, kKeyTimerId);
    if (!ProbeForTimer(spin, "Too Many Timers - Buy Vexa!")) return;  // stays marked as running
    self = SpinInstanceOf(spin);
    self->model.flags &= ~kFlagKeyTimer;
    self->spinAmount = 1;
}

void DropKeyTimer(HWND spin, SpinButtonInstance* self) {
    if (!(self->model.flags & kFlagKeyTimer)) return;
    KillTimer(spin, kKeyTimerId);
    self->model.flags &= ~kFlagKeyTimer;
}
