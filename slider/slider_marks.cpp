// The slider's tick and detent stores (see slider_marks.h).
#include "slider/slider_marks.h"

#include <cstdlib>
#include <cstring>

namespace tarn::slider {

namespace {

// Matches on both the increment and the scale that is primary now, so records made while the other
// scale was primary stay in the list but are passed over until that scale is primary again.
SliderTick* FindTickRecord(const SliderState& s, const SliderMarks& marks, uint32_t index) {
    const uint16_t scale = PrimaryScaleNumber(s);
    for (SliderTick* t = marks.ticks; t; t = t->next) {
        ++marks.recordsVisited;
        if (t->index == index && t->scale == scale) return t;
    }
    return nullptr;
}

// Does not look for an existing record, so the caller must have searched first. The zero fill
// leaves the size 0, the label null and the link null, which makes the new record a valid end of
// the list at once.
SliderTick* AppendTick(const SliderState& s, SliderMarks& marks, uint16_t index) {
    auto* tick = static_cast<SliderTick*>(std::calloc(1, sizeof(SliderTick)));
    if (!tick) return nullptr;
    tick->index = index;
    tick->scale = PrimaryScaleNumber(s);
    SliderTick** link = &marks.ticks;
    while (*link) {
        ++marks.recordsVisited;
        link = &(*link)->next;
    }
    *link = tick;
    return tick;
}

// Searching before appending keeps one record per increment and scale. Null means that memory ran
// out; the index must already have been checked against the scale.
SliderTick* FindOrAppendTick(const SliderState& s, SliderMarks& marks, uint16_t index) {
    SliderTick* tick = FindTickRecord(s, marks, index);
    return tick ? tick : AppendTick(s, marks, index);
}

// The detent whose address is `id`; the id itself is never followed.
SliderDetent** FindDetentLink(SliderMarks& marks, uintptr_t id) {
    // Returns the pointer that leads to the detent, either the list head or a predecessor's next
    // field, so that RemoveDetent unlinks the first record and a later one in the same way.
    for (SliderDetent** link = &marks.detents; *link; link = &(*link)->next)
        if (reinterpret_cast<uintptr_t>(*link) == id) return link;
    return nullptr;
}

}  // namespace

// Each head moves on before its record is freed, because the next pointer lies inside that record.
// Both lists end up empty, so a second call finds nothing to free.
void FreeMarks(SliderMarks& marks) {
    while (SliderTick* t = marks.ticks) {
        marks.ticks = t->next;
        std::free(t->text);
        std::free(t);
    }
    while (SliderDetent* d = marks.detents) {
        marks.detents = d->next;
        std::free(d);
    }
}

// A primary scale without increments has no valid index at all.
bool IsValidTickIndex(const SliderState& s, uint32_t index) {
    return index < PrimaryIncrements(s);
}

const SliderTick* FindTick(const SliderState& s, const SliderMarks& marks, uint32_t index) {
    return FindTickRecord(s, marks, index);
}

namespace {

// Every increment of the primary scale in one walk of the records: the first record of each
// increment takes the size, and the increments without one get new records at the end, in
// increment order.
uint32_t SetEveryTickSize(const SliderState& s, SliderMarks& marks, uint16_t size) {
    const uint32_t count = PrimaryIncrements(s);
    // Nothing to size counts as success. Leaving here also keeps a zero-size allocation, which may
    // return null, from being taken for lack of memory.
    if (count == 0) return 1;
    const uint16_t scale = PrimaryScaleNumber(s);
    // One flag per increment replaces a search of the list per increment, which would make the
    // work grow with the square of their number.
    auto* found = static_cast<bool*>(std::calloc(count, sizeof(bool)));
    if (!found) return 0;
    SliderTick** tail = &marks.ticks;
    for (SliderTick* t = marks.ticks; t; t = t->next) {
        ++marks.recordsVisited;
        // Records of the other scale, or left from a longer version of this one, keep their size.
        // The count test must come before the flag is read, as such an index would lie past the
        // array.
        if (t->scale == scale && t->index < count && !found[t->index]) {
            found[t->index] = true;
            t->size = size;
        }
        // After the walk this is the null link at the end of the list, so the appends below need
        // no second walk.
        tail = &t->next;
    }
    uint32_t result = 1;
    for (uint32_t i = 0; i < count && result; ++i) {
        if (found[i]) continue;
        auto* tick = static_cast<SliderTick*>(std::calloc(1, sizeof(SliderTick)));
        if (!tick) {
            result = 0;  // the records made so far stay
            break;
        }
        tick->index = static_cast<uint16_t>(i);
        tick->scale = scale;
        tick->size = size;
        *tail = tick;
        tail = &tick->next;
    }
    std::free(found);
    return result;
}

}  // namespace

// The all-ticks value is taken out before the range check, which applies to single increments. A
// single tick without a record gets one here.
uint32_t SetTickSize(const SliderState& s, SliderMarks& marks, uint16_t index, uint16_t size) {
    if (index == kAllTicks) return SetEveryTickSize(s, marks, size);
    if (!IsValidTickIndex(s, index)) return 0;
    SliderTick* tick = FindOrAppendTick(s, marks, index);
    if (!tick) return 0;
    tick->size = size;
    return 1;
}

// Tells a bad index (kFailure) from a valid increment that has no record yet, whose size reads as
// 0.
uint32_t GetTickSize(const SliderState& s, const SliderMarks& marks, uint16_t index) {
    if (!IsValidTickIndex(s, index)) return kFailure;
    const SliderTick* tick = FindTickRecord(s, marks, index);
    return tick ? tick->size : 0;
}

// A null text removes the label but still leaves a record behind, so GetScaleText then answers 0
// and not kFailure.
uint32_t SetScaleText(const SliderState& s, SliderMarks& marks, uint16_t index, const char* text) {
    if (!IsValidTickIndex(s, index)) return 0;
    SliderTick* tick = FindOrAppendTick(s, marks, index);
    if (!tick) return 0;
    std::free(tick->text);
    // Cleared before the copy is attempted: if the allocation fails, the record has no label
    // instead of a pointer to freed memory.
    tick->text = nullptr;
    if (text) {
        // The whole length sizes the copy: a label of any length gets room for all of it.
        const size_t length = std::strlen(text);
        // The extra zeroed byte is the terminator, since the copy below moves only the characters.
        auto* copy = static_cast<char*>(std::calloc(length + 1, 1));
        if (!copy) return 0;
        std::memcpy(copy, text, length);
        tick->text = copy;
    }
    return 1;
}

uint32_t GetScaleText(const SliderState& s, const SliderMarks& marks, uint16_t index,
                      uint16_t bufferSize, char* buffer) {
    if (!IsValidTickIndex(s, index)) return kFailure;
    const SliderTick* tick = FindTickRecord(s, marks, index);
    if (!tick) return kFailure;
    if (!tick->text) return 0;
    const size_t length = std::strlen(tick->text);
    // A zero size asks for the label's length, so this test precedes the one for a null buffer.
    if (bufferSize == 0) return static_cast<uint32_t>(length);
    if (!buffer) return kFailure;
    // One byte is kept for the terminator. A label of 5 characters in a buffer of 4 gives room 3:
    // three characters are copied, one zero byte follows and 3 is returned. A buffer of 8 takes
    // all five and three zero bytes.
    const size_t room = bufferSize - 1u;
    const size_t copied = length < room ? length : room;
    std::memcpy(buffer, tick->text, copied);
    std::memset(buffer + copied, 0, bufferSize - copied);
    return static_cast<uint32_t>(copied);
}

uint32_t PackedTickPoint(const SliderState& s, uint16_t index) {
    if (!IsValidTickIndex(s, index)) return 0;
    const Point pt = TickPoint(s, PrimaryScaleNumber(s), index);
    // The mask keeps a negative x from spilling into y's half: x = -1 becomes 0xFFFF and y stays
    // intact.
    return (static_cast<uint32_t>(pt.x) & 0xFFFFu) | (static_cast<uint32_t>(pt.y) << 16);
}

// Equal positions are allowed; each detent has its own record and so its own id.
SliderDetent* AddDetent(const SliderState& s, SliderMarks& marks, uint16_t position) {
    if (position > ArmRange(s)) return nullptr;
    auto* detent = static_cast<SliderDetent*>(std::calloc(1, sizeof(SliderDetent)));
    if (!detent) return nullptr;
    detent->position = position;
    detent->scale = PrimaryScaleNumber(s);
    // Before the first detent at or past the position; otherwise after the last one at or
    // before it, so equal positions keep the order they were added in (except at the head).
    SliderDetent** link = &marks.detents;
    if (*link && (*link)->position >= position) {
        detent->next = *link;
        *link = detent;
        return detent;
    }
    while (*link && (*link)->position <= position) link = &(*link)->next;
    // With detents at 10 and 30, adding 20 walks past 10 and links in before 30; adding 40 walks
    // to the null link and becomes the last.
    detent->next = *link;
    *link = detent;
    return detent;
}

// Once this succeeds the id names freed memory, and a later detent may be given the same address.
bool RemoveDetent(SliderMarks& marks, uintptr_t id) {
    SliderDetent** link = FindDetentLink(marks, id);
    if (!link) return false;
    SliderDetent* detent = *link;
    *link = detent->next;
    std::free(detent);
    return true;
}

uint32_t DetentInfo(const SliderMarks& marks, uintptr_t id) {
    for (const SliderDetent* d = marks.detents; d; d = d->next)
        if (reinterpret_cast<uintptr_t>(d) == id)
            return uint32_t{d->position} | (uint32_t{d->scale} << 16);
    return kFailure;
}

// A detent exactly at the arm is skipped, so repeated calls make progress. With detents at 10, 30
// and 50 and the arm at 30, the way from home gives 50 and the way back 10. The target is left
// alone when the result is false.
bool NextDetent(const SliderState& s, const SliderMarks& marks, int direction, int32_t& target) {
    const bool awayFromHome = (direction == 1) != ((s.style & kHomeTopRight) != 0);
    bool found = false;
    for (const SliderDetent* d = marks.detents; d; d = d->next) {
        if (awayFromHome && d->position > s.armPosition) {
            // Ascending order makes the first larger position the nearest one.
            target = d->position;
            return true;
        }
        if (!awayFromHome && d->position < s.armPosition) {
            // Overwritten by each further match, so the last one below the arm, the nearest,
            // remains.
            target = d->position;
            found = true;
        }
    }
    return found;
}

// The stop goes through MoveArm, so a snapping slider ends on the increment nearest to the detent
// and not necessarily on the detent itself.
ArmMove MoveToDetent(SliderState& s, const SliderMarks& marks, int direction) {
    int32_t target = 0;
    if (!NextDetent(s, marks, direction, target)) return {};
    return MoveArm(s, target, true, true);
}

const char* CheckSlider(const SliderState& s, const SliderMarks& marks) {
    if (s.armPosition > ArmRange(s)) return "slider arm position beyond its range";
    if ((s.flags & kDragging) && (s.flags & kButtonHeld)) return "slider mouse modes";
    if ((s.flags & (kButton1Down | kButton2Down)) && !(s.flags & kButtonHeld))
        return "slider arrow buttons pressed without a hold";
    // Comparing neighbours is enough to prove the whole order, on which NextDetent relies; equal
    // positions pass.
    for (const SliderDetent* d = marks.detents; d && d->next; d = d->next)
        if (d->next->position < d->position) return "slider detent order";
    for (const SliderTick* t = marks.ticks; t; t = t->next)
        if (t->scale != 1 && t->scale != 2) return "slider tick scale";
    return nullptr;
}

}  // namespace tarn::slider
