// The relay table: wide messages parked for the 16-bit host, and the rule that decides which
// messages must be parked. Platform-free; the exports in relay.cpp wrap it.
#pragma once
#include <cstdint>

namespace tarn {

constexpr int kRelaySlotCount = 100;
constexpr uint32_t kFirstControlMessage = 0xF000;
constexpr uint32_t kLastControlMessage = 0xF0BF;
constexpr uint32_t kRelayCarrier = 0xF001;
constexpr uint32_t kRelayCommandCarrier = 0xF002;
constexpr uint32_t kCommandMessage = 0x0111;  // WM_COMMAND
constexpr uint32_t kFirstPointerCode = 0x64;
constexpr uint32_t kLastPointerCode = 0xA9;

// The parameters are kept at full width, so a pointer parked by a 64-bit caller comes back whole.
struct ParkedMessage {
    uintptr_t wParam;  // 0 marks a free slot
    intptr_t lParam;
    uint32_t message;
};

struct RelayTable {
    ParkedMessage slots[kRelaySlotCount];
};

// Parks a message in the lowest free slot; returns its index, or -1 when every slot is in use.
// A wParam of 0 cannot be parked (it would read as a free slot): also -1.
int ParkMessage(RelayTable& table, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Takes a parked message out of slot `index` and frees the slot. Returns false, leaving the table
// as it is, for an index outside the table or a slot that holds nothing.
bool TakeParkedMessage(RelayTable& table, uint32_t index, ParkedMessage& out);

// The carrier that stands in for a parked message.
inline uint32_t CarrierFor(uint32_t message) {
    return message == kCommandMessage ? kRelayCommandCarrier : kRelayCarrier;
}

// The 16-bit host: GetVersion has its top bit set (not the NT family) and a major version below 4.
// Only a 32-bit process can run there (relay.cpp asks this only in the 32-bit build).
inline bool IsSixteenBitHost(uint32_t version) {
    return (version & 0x80000000u) != 0 && (version & 0xFFu) < 4;
}

// Whether a message must travel through the table on the 16-bit host.
bool MustRelay(uint32_t message, uint32_t wParam, bool lParamIsWindow);

}  // namespace tarn
