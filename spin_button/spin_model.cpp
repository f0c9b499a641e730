// The spin button's value model (see spin_model.h).
#include "spin_button/spin_model.h"

#include <cstdlib>
#include <cstring>

namespace tarn::spin {

uint32_t EditStyleFor(uint32_t spinStyle) {
    uint32_t style = kEditBase;
    // Both alignment bits together mean centred, so this test must come before the one for right
    // alone. Left alone adds no bit, because left is the edit control's default.
    if ((spinStyle & (kStyleRight | kStyleLeft)) == (kStyleRight | kStyleLeft))
        style |= kEditCenter;
    else if (spinStyle & kStyleRight)
        style |= kEditRight;
    if (!(spinStyle & kStyleNoBorder)) style |= kWindowBorder;
    if (spinStyle & kStyleFastSpin) style |= kEditNoHideSel;
    // These two bits have the same position in both styles, so they are copied without
    // translation.
    style |= spinStyle & (kWindowTabStop | kWindowDisabled);
    return style;
}

ParsedNumber ParseNumber(const char* text) {
    size_t i = 0;
    bool negative = false;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    while (text[i] == '0') ++i;
    // Ten digits reach at most 9999999999, which overflows 32 bits but not 64, so the limit can be
    // applied after the loop. Skipped leading zeros don't use up the ten digits. An eleventh digit
    // stays unread and leaves the result incomplete.
    uint64_t magnitude = 0;
    for (int digits = 0; digits < 10 && text[i] >= '0' && text[i] <= '9'; ++digits, ++i)
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    // Saturated, not wrapped. A negative number may reach -2147483648, so that the text of the
    // smallest value reads back as that value.
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit) magnitude = limit;
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // "12a" gives value 12, end 2 and not complete; empty text gives 0 and not complete.
    return {static_cast<int32_t>(value), i, text[0] != '\0' && text[i] == '\0'};
}

// Digits are produced from the lowest up, so the text is built backwards, padding and sign last,
// and then reversed. The clamp keeps the longest result, eleven characters and the terminator,
// within kNumberTextSize.
void FormatNumber(int32_t value, bool zeroPad, unsigned padWidth, char* out) {
    if (padWidth > kMaxPadWidth) padWidth = kMaxPadWidth;
    // The magnitude in unsigned arithmetic, so that -2147483648 has one.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    size_t n = 0;
    do {
        out[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (zeroPad) {
        const size_t digits = n;
        while (n < padWidth) out[n++] = '0';
        // The sign takes the place of the last pad zero if there is one, so it counts towards the
        // width: -5 at width 3 becomes "-05". With no padding to replace it is appended, so -123
        // at width 3 becomes "-123".
        if (value < 0) {
            if (n > digits)
                out[n - 1] = '-';
            else
                out[n++] = '-';
        }
    } else if (value < 0) {
        out[n++] = '-';
    }
    out[n] = '\0';
    // The digit loop runs at least once, even for 0, so n - 1 can't wrap.
    for (size_t a = 0, b = n - 1; a < b; ++a, --b) {
        const char t = out[a];
        out[a] = out[b];
        out[b] = t;
    }
}

// Requires lower <= value <= upper; otherwise the room computed below wraps to a meaningless
// distance.
int32_t SpinValue(int32_t value, int32_t lower, int32_t upper, uint32_t count, bool up) {
    // Unsigned 32-bit arithmetic is exact modulo 2^32; a range of 2^32 reads as 0 and then the
    // count is not reduced (every count is already smaller than the range).
    const uint32_t range = static_cast<uint32_t>(upper) - static_cast<uint32_t>(lower) + 1u;
    const uint32_t n = range == 0 ? count : count % range;
    const uint32_t v = static_cast<uint32_t>(value);
    const uint32_t lo = static_cast<uint32_t>(lower);
    const uint32_t hi = static_cast<uint32_t>(upper);
    uint32_t result;
    if (up) {
        const uint32_t room = hi - v;
        // Passing the end costs room + 1 steps, the extra one being the jump to the other limit.
        // In 0..9, stepping 8 up by 3 has room 1 and lands on 0 + (3 - 2) = 1.
        result = n > room ? lo + (n - (room + 1u)) : v + n;
    } else {
        const uint32_t room = v - lo;
        result = n > room ? hi - (n - (room + 1u)) : v - n;
    }
    return static_cast<int32_t>(result);
}

// The output list is overwritten without being freed, so it must not own strings on entry. A count
// of 0 is reported as failure, and longestItem changes only on success.
bool CopyStrings(const char* const* strings, uint16_t count, StringList& out, uint16_t& longestItem) {
    out = StringList{};
    if (count == 0) return false;
    auto** items = static_cast<char**>(std::calloc(count, sizeof(char*)));
    if (!items) return false;
    uint16_t longest = longestItem;
    for (uint16_t i = 0; i < count; ++i) {
        const char* source = strings[i] ? strings[i] : "";
        const size_t size = std::strlen(source) + 1;
        if (size > longest) longest = size > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(size);
        items[i] = static_cast<char*>(std::malloc(size));
        if (!items[i]) {
            // Only the first i entries hold copies, so the partial list carries that count;
            // FreeStrings then releases them and the array.
            StringList partial{items, i};
            FreeStrings(partial);
            return false;
        }
        std::memcpy(items[i], source, size);
    }
    out = StringList{items, count};
    longestItem = longest;
    return true;
}

// Resetting the list makes a second call on it harmless.
void FreeStrings(StringList& list) {
    if (list.items) {
        for (uint16_t i = 0; i < list.count; ++i) std::free(list.items[i]);
        std::free(list.items);
    }
    list = StringList{};
}

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace {

size_t ShownLength(const char* text) {
    size_t n = 0;
    while (n < kMaxShownText && text[n] != '\0') ++n;
    return n;
}

// Both lengths stop at kMaxShownText, so texts that differ only beyond it match. With prefix set,
// an empty text matches any item.
bool ItemMatches(const char* item, const char* text, size_t textLength, bool prefix, FoldFn fold) {
    const size_t itemLength = ShownLength(item);
    if (prefix ? itemLength < textLength : itemLength != textLength) return false;
    for (size_t k = 0; k < textLength; ++k)
        if (fold(item[k]) != fold(text[k])) return false;
    return true;
}

}  // namespace

int FindArrayEntry(const StringList& list, int32_t current, const char* text, bool prefix,
                   FoldFn fold) {
    if (list.count == 0 || !list.items) return -1;
    const size_t textLength = ShownLength(text);
    const int64_t count = list.count;
    // The remainder of a negative number is negative in C++, hence the added count: current -1
    // with 5 items starts at 4. Starting at the current index also lets the current item win over
    // its duplicates.
    const int64_t start = ((static_cast<int64_t>(current) % count) + count) % count;
    for (int64_t i = 0; i < count; ++i) {
        const int index = static_cast<int>((start + i) % count);
        if (ItemMatches(list.items[index], text, textLength, prefix, fold)) return index;
    }
    return -1;
}

bool SameShownText(const char* shown, const char* wanted) {
    return std::strncmp(shown, wanted, kMaxShownText) == 0;
}

// The result points either into the model's strings, and is then valid only until they are freed,
// or into the caller's buffer. An index outside the list falls through to the number.
const char* WantedText(const ValueModel& m, char* number) {
    if (m.ArrayMode() && m.strings.items && m.value >= 0 && m.value < m.strings.count)
        return m.strings.items[m.value];
    FormatNumber(m.value, (m.style & kStyleZeroPad) != 0, m.padWidth, number);
    return number;
}

// Neither the current value nor the stored strings are touched; the strings stay owned by the
// model until AdoptStrings replaces them.
bool SetLimits(ValueModel& m, int32_t upper, int32_t lower) {
    if (upper < lower) return false;
    m.upper = upper;
    m.lower = lower;
    m.flags = (m.flags & ~kFlagArray) | kFlagReady;
    return true;
}

// Ownership moves to the model and the caller's list is emptied, so the strings have one owner.
// With 5 strings the limits become 0..4 and an old value of 7 becomes 4.
void AdoptStrings(ValueModel& m, StringList& fresh) {
    FreeStrings(m.strings);
    m.strings = fresh;
    fresh = StringList{};
    m.lower = 0;
    m.upper = static_cast<int32_t>(m.strings.count) - 1;
    m.value = LimitValue(m.value, m.lower, m.upper);
    m.flags |= kFlagArray | kFlagReady;
}

namespace {

QueryOutcome Answer(int result, bool updateText, bool output, int32_t number) {
    QueryOutcome o;
    o.result = result;
    o.updateText = updateText;
    o.output = output;
    o.outputNumber = number;
    return o;
}

// A match moves the current index in every mode; the mode decides only whether the field is
// rewritten. Without a match the index stays, and its number is still output.
QueryOutcome PlanArrayQuery(ValueModel& m, const char* text, unsigned mode, FoldFn fold) {
    const int found = FindArrayEntry(m.strings, m.value, text, false, fold);
    if (found >= 0) {
        m.value = found;
        return Answer(1, mode == kQueryAccept || mode == kQueryAcceptOrRestore, true, m.value);
    }
    return Answer(0, mode == kQueryAcceptOrRestore, true, m.value);
}

// The old value is saved before the typed one is stored, so the refusal below can put it back.
QueryOutcome PlanInRangeAccept(ValueModel& m, const char* text, int32_t typed) {
    m.savedValue = m.value;
    m.value = typed;
    char standard[kNumberTextSize];
    FormatNumber(m.value, (m.style & kStyleZeroPad) != 0, m.padWidth, standard);
    const bool standardForm = std::strcmp(standard, text) == 0;
    // A partly typed-over value that is not yet in standard form is not taken.
    if (!standardForm && (m.flags & kFlagTyping) && !(m.style & kStyleZeroPad)) {
        // Clearing the flag makes the refusal a single one: "007" without zero padding is left
        // alone now, and the next accepting query takes it as 7.
        m.flags &= ~kFlagTyping;
        m.value = m.savedValue;
        return Answer(1, false, false, 0);
    }
    // While the flag is set, savedValue keeps the value from before this accept, which a later
    // restoring query falls back to.
    if (!(m.flags & kFlagTyping)) m.savedValue = m.value;
    if (standardForm) m.flags &= ~kFlagTyping;
    return Answer(1, true, true, typed);
}

}  // namespace

// An incomplete text never changes the value.
QueryOutcome PlanQuery(ValueModel& m, const char* text, unsigned mode, FoldFn fold) {
    if (!m.Ready()) return Answer(0, false, false, 0);
    if (m.ArrayMode()) return PlanArrayQuery(m, text, mode, fold);
    const bool accepting = mode == kQueryAccept || mode == kQueryAcceptOrRestore;
    const ParsedNumber typed = ParseNumber(text);
    if (!typed.complete)
        return Answer(0, mode == kQueryAcceptOrRestore && text[0] != '\0', true, m.value);
    if (typed.value >= m.lower && typed.value <= m.upper) {
        if (accepting) return PlanInRangeAccept(m, text, typed.value);
        m.value = typed.value;
        return Answer(1, false, true, typed.value);
    }
    if (mode == kQueryAcceptOrRestore) {
        m.value = m.savedValue;
        return Answer(0, true, true, m.value);
    }
    // Out of range without restoring: the typed number is output, but the model keeps its value.
    return Answer(0, false, true, typed.value);
}

// With limits 0..100, "250" sets 100 and returns true; "50" returns false and the value is
// untouched.
bool PullTypedNumberIntoRange(ValueModel& m, const char* text) {
    if (m.ArrayMode()) return false;
    const ParsedNumber typed = ParseNumber(text);
    if (!typed.complete) return false;
    if (typed.value > m.upper) {
        m.value = m.upper;
        return true;
    }
    if (typed.value < m.lower) {
        m.value = m.lower;
        return true;
    }
    return false;
}

// A client of 100 x 24 with arrows 17 wide gives 1, 1, 81, 22, a margin of one pixel on each side.
EntryRect EntryRectFor(int clientWidth, int clientHeight, bool arrows, int scrollWidth) {
    int w = clientWidth < scrollWidth ? scrollWidth : clientWidth;
    if (arrows) w -= scrollWidth;
    return {1, 1, w - 2, clientHeight - 2};
}

}  // namespace tarn::spin

namespace tarn::spin {

ArrowBlit ArrowBlitFor(int left, int top, int right, int bottom, int bw, int bh) {
    ArrowBlit b{};
    b.x = left + (right - left - (bw - 1)) / 2;
    b.width = bw - 1;
    const int available = bottom - top - 4;
    // A 7-row bitmap in a 10-row button has only 6 rows available, so 4 rows are drawn
    // unstretched. In 12 rows it is stretched to 8.
    if (bh > available) {
        b.sourceHeight = b.height = bh - 3;
        // A top other than 0 identifies the lower button, so the upper one must start at 0.
        b.sourceY = top != 0 ? 3 : 0;  // the lower button shows the head of the downward arrow
    } else {
        b.sourceY = 0;
        b.sourceHeight = bh;
        b.height = available;
    }
    b.y = top + (bottom - top - b.height) / 2;
    return b;
}

bool ArrowPixel(bool up, int x, int y) {
    if (x < 0 || x > 6 || y < 0 || y >= kArrowBitmapHeight) return false;
    const int row = up ? y : kArrowBitmapHeight - 1 - y;  // rows counted from the tip
    // Row 2 spans columns 1 to 5; from row 4 on, the stem spans columns 2 to 4.
    const int halfWidth = row < 4 ? row : 1;
    return x >= 3 - halfWidth && x <= 3 + halfWidth;
}

// The counter is tested before it advances, so counts 0, 200 and 400 double the amount. Starting
// from 1, feeding each result back in gives 2, 4 and 8.
uint32_t AcceleratedAmount(uint16_t& counter, uint32_t amount) {
    const uint16_t c = counter++;
    if (c % 200 == 0 && amount < 0x10000000u) amount *= 2;
    return amount;
}

}  // namespace tarn::spin
