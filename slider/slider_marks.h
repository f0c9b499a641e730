// The slider's tick and detent stores: tick records (length and copied label per increment of a
// scale) and detents (pixel stops kept in ascending order, identified by their record's address).
// Records are allocated zero-filled and owned by the store; allocation failure is reported, and
// nothing stored before it is undone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "slider/slider_model.h"

namespace tarn::slider {

struct SliderTick {
    char* text;  // owned copy, or null
    SliderTick* next;
    uint16_t index;  // increment number, 0 = home end
    uint16_t scale;  // 1 or 2: the primary scale when the record was made
    uint16_t size;   // tick length in pixels
};

struct SliderDetent {
    uint16_t position;  // pixels from the home end
    uint16_t scale;     // 1 or 2: the primary scale when the detent was added
    SliderDetent* next;
};

struct SliderMarks {
    SliderTick* ticks;      // in the order first touched
    SliderDetent* detents;  // ascending position
    // Tick records visited by the tick operations, running total: the tests hold an operation
    // over all ticks to a walk linear in their number with it.
    mutable uint64_t recordsVisited;
};

void FreeMarks(SliderMarks& marks);

// A tick index is valid when it names an increment of the primary scale.
bool IsValidTickIndex(const SliderState& s, uint32_t index);
// The record of `index` on the current primary scale, or null.
const SliderTick* FindTick(const SliderState& s, const SliderMarks& marks, uint32_t index);

// Results as the messages return them (1 / 0 / kFailure, lengths, sizes).
uint32_t SetTickSize(const SliderState& s, SliderMarks& marks, uint16_t index, uint16_t size);
uint32_t GetTickSize(const SliderState& s, const SliderMarks& marks, uint16_t index);
uint32_t SetScaleText(const SliderState& s, SliderMarks& marks, uint16_t index, const char* text);
// Writes at most bufferSize bytes into buffer (nothing when bufferSize is 0).
uint32_t GetScaleText(const SliderState& s, const SliderMarks& marks, uint16_t index,
                      uint16_t bufferSize, char* buffer);
// TickPoint of a primary index packed as the message returns it; 0 beyond the scale.
uint32_t PackedTickPoint(const SliderState& s, uint16_t index);

// The new detent, or null when the position is beyond ArmRange or memory ran out.
SliderDetent* AddDetent(const SliderState& s, SliderMarks& marks, uint16_t position);
// False when `id` is not a detent of this store; an unknown id is only compared, never read.
bool RemoveDetent(SliderMarks& marks, uintptr_t id);
// Position low, scale high; kFailure for an unknown id.
uint32_t DetentInfo(const SliderMarks& marks, uintptr_t id);
// The arm's next detent stop (direction as for StepArm); false when there is none.
bool NextDetent(const SliderState& s, const SliderMarks& marks, int direction, int32_t& target);
ArmMove MoveToDetent(SliderState& s, const SliderMarks& marks, int direction);

// What the checked build verifies around every message: the arm within its range, at most one
// mouse mode with pressed buttons only in a hold, detents in ascending order and every tick record
// of scale 1 or 2. Null when sound, else what is broken.
const char* CheckSlider(const SliderState& s, const SliderMarks& marks);

}  // namespace tarn::slider
