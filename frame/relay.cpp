// The relay exports and the message wrappers over the relay table.
#include "frame/relay.h"

#include "frame/relay_table.h"

namespace {

tarn::RelayTable g_relayTable;

}  // namespace

// A 64-bit process never runs on the 16-bit host, whatever version the system reports to it.
bool OnSixteenBitHost() { return sizeof(void*) == 4 && tarn::IsSixteenBitHost(GetVersion()); }

extern "C" LRESULT WINAPI DllS32to16SendMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    const int slot = tarn::ParkMessage(g_relayTable, message, wParam, lParam);
    if (slot < 0) return 0;  // the table is full: nothing is sent
    return SendMessageA(window, tarn::CarrierFor(message), static_cast<WPARAM>(slot), lParam);
}

extern "C" LRESULT WINAPI DllS32to16PostMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    const int slot = tarn::ParkMessage(g_relayTable, message, wParam, lParam);
    if (slot < 0) return FALSE;
    if (PostMessageA(window, tarn::CarrierFor(message), static_cast<WPARAM>(slot), lParam))
        return TRUE;
    tarn::ParkedMessage dropped;  // nobody will collect it
    tarn::TakeParkedMessage(g_relayTable, static_cast<uint32_t>(slot), dropped);
    return FALSE;
}

// The slot index comes from a message any window can send: an index outside the table, or a slot
// that holds nothing, gives WM_NULL with zero parameters and the result 1.
extern "C" LRESULT WINAPI DllS16to32Message(HWND, UINT* message, WPARAM* wParam, LPARAM* lParam) {
    if (!message || !wParam || !lParam) return 1;
    tarn::ParkedMessage parked;
    const uint32_t index = static_cast<uint32_t>(*wParam) & 0xFFFFu;
    if (!tarn::TakeParkedMessage(g_relayTable, index, parked)) {
        *message = WM_NULL;
        *wParam = 0;
        *lParam = 0;
        return 1;
    }
    *message = parked.message;
    *wParam = parked.wParam;
    *lParam = parked.lParam;
    return 0;
}

namespace {

bool MustRelay(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnSixteenBitHost()) return false;
    const bool lParamIsWindow =
        message == WM_COMMAND && IsWindow(reinterpret_cast<HWND>(lParam));
    return tarn::MustRelay(message, static_cast<uint32_t>(wParam), lParamIsWindow);
}

}  // namespace

LRESULT SendControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MustRelay(message, wParam, lParam))
        return DllS32to16SendMessage(window, message, wParam, lParam);
    return SendMessageA(window, message, wParam, lParam);
}

BOOL PostControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MustRelay(message, wParam, lParam))
        return static_cast<BOOL>(DllS32to16PostMessage(window, message, wParam, lParam));
    return PostMessageA(window, message, wParam, lParam);
}

bool UnpackRelayedMessage(HWND window, UINT& message, WPARAM& wParam, LPARAM& lParam) {
    if (message != tarn::kRelayCarrier && message != tarn::kRelayCommandCarrier) return true;
    if (!OnSixteenBitHost()) return true;
    return DllS16to32Message(window, &message, &wParam, &lParam) == 0;
}
