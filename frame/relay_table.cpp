// Relay table and relay rule (see relay_table.h).
#include "frame/relay_table.h"

namespace tarn {

// A slot index links the two calls: parking fills a free slot and taking empties it for reuse, so
// an index can be taken once.
int ParkMessage(RelayTable& table, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (wParam == 0) return -1;
    for (int i = 0; i < kRelaySlotCount; ++i) {
        ParkedMessage& slot = table.slots[i];
        if (slot.wParam != 0) continue;
        slot = ParkedMessage{wParam, lParam, message};
        return i;
    }
    return -1;
}

bool TakeParkedMessage(RelayTable& table, uint32_t index, ParkedMessage& out) {
    if (index >= static_cast<uint32_t>(kRelaySlotCount)) return false;
    ParkedMessage& slot = table.slots[index];
    if (slot.wParam == 0) return false;
    out = slot;
    slot = ParkedMessage{0, 0, 0};
    return true;
}

bool MustRelay(uint32_t message, uint32_t wParam, bool lParamIsWindow) {
    const uint32_t high = wParam >> 16;
    // 0xF049 with wParam 0x00123456 has high 0x12 and is relayed; with wParam 0x3456 high is 0 and
    // it is not.
    if (high != 0 && message >= kFirstControlMessage && message <= kLastControlMessage) return true;
    // A WM_COMMAND with wParam 0x006C0005 has code 0x6C, within 0x64 to 0xA9, so it is relayed
    // unless lParam is a window.
    return message == kCommandMessage && !lParamIsWindow && high >= kFirstPointerCode &&
           high <= kLastPointerCode;
}

}  // namespace tarn
