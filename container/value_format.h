// Numbers, dates and times of detail cells turned into text with the container's national
// settings. Platform-free. Every value a client can store gives a bounded text: a field outside its
// range is written as its plain number, and the profile texts are read only within their fields.
#pragma once
#include <cstddef>
#include <cstdint>

#include "container/container_settings.h"

namespace tarn::container {

// A formatted value; long enough for the widest time (three three-digit fields, two separators,
// a blank and an eight-character mark).
struct ValueText {
    char text[32];
    uint8_t length;
};

// Decimal digits with the thousands separator between groups of three from the right.
ValueText FormatNumber(const NationalSettings& intl, uint32_t number);
// Day, month and year in the order of intlDate (outside 0 to 2 it counts as 0).
ValueText FormatDate(const NationalSettings& intl, uint8_t day, uint8_t month, uint16_t year);
// Hours, minutes and seconds on the 12- or 24-hour clock; an hour above 23 is written as its
// number with no mark.
ValueText FormatTime(const NationalSettings& intl, uint8_t hours, uint8_t minutes, uint8_t seconds);

}  // namespace tarn::container
