// Value formatting of detail cells with the national settings.
#include "container/value_format.h"

#include <cstring>

namespace tarn::container {

namespace {

// Appends to a ValueText, never beyond its buffer.
class Writer {
public:
    // The limit is tested before the character is read, so a field filled to its last byte with no
    // terminator is not read past its end.
    void Text(const char* s, size_t limit) {
        for (size_t i = 0; i < limit && s[i]; ++i) Char(s[i]);
    }
    template <size_t N>
    void Field(const char (&field)[N]) { Text(field, N); }  // a profile text cut to its field
    void Char(char c) {
        // One byte is kept back for the terminator that Done writes: of the 32 bytes at most 31
        // take characters, and further ones are dropped without notice.
        if (out_.length + 1u < sizeof out_.text) out_.text[out_.length++] = c;
    }
    void Number(uint32_t n, int minDigits) {
        // Ten digits hold the largest 32-bit value, 4294967295. The loop runs at least once, so 0
        // still gives one digit.
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n);
        for (int i = count; i < minDigits; ++i) Char('0');
        while (count) Char(digits[--count]);
    }
    ValueText Done() {
        out_.text[out_.length] = '\0';
        return out_;
    }

private:
    ValueText out_{};
};

// Day and month take a leading zero below 10 with intlLeadingZero; 0 and values past their range
// are written as their number.
int PaddedDigits(const NationalSettings& intl, uint32_t value, uint32_t highest) {
    // A result of 2 changes nothing for values from 10 up, since Number only fills in missing
    // digits: 7 becomes "07", 12 stays "12".
    return intl.intlLeadingZero && value >= 1 && value <= highest ? 2 : 1;
}

}  // namespace

ValueText FormatNumber(const NationalSettings& intl, uint32_t number) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number);
    Writer out;
    for (int i = count - 1; i >= 0; --i) {
        out.Char(digits[i]);
        // i is the count of digits still to come, so 1234567 takes a separator after the 1 (i = 6)
        // and after the 4 (i = 3), and none after the last digit.
        if (i > 0 && i % 3 == 0) out.Field(intl.intlThousandSep);
    }
    return out.Done();
}

ValueText FormatDate(const NationalSettings& intl, uint8_t day, uint8_t month, uint16_t year) {
    struct Part {
        uint32_t value;
        int digits;
    };
    const Part d{day, PaddedDigits(intl, day, 31)};
    const Part m{month, PaddedDigits(intl, month, 12)};
    const Part y{year, 2};  // the year in full, "0" in front only below 10
    // Month first stands for 0 and for every value the branches below don't catch. With "/" and no
    // leading zeros, 5 March 2024 gives 3/5/2024, with 1 it gives 5/3/2024 and with 2 it gives
    // 2024/3/5.
    Part order[3] = {m, d, y};
    if (intl.intlDate == 1) {
        order[0] = d;
        order[1] = m;
    } else if (intl.intlDate == 2) {
        order[0] = y;
        order[1] = m;
        order[2] = d;
    }
    Writer out;
    for (int i = 0; i < 3; ++i) {
        if (i) out.Field(intl.intlDateSep);
        out.Number(order[i].value, order[i].digits);
    }
    return out.Done();
}

ValueText FormatTime(const NationalSettings& intl, uint8_t hours, uint8_t minutes, uint8_t seconds) {
    const bool twelveHour = intl.intlTime == 0 && hours <= 23;
    uint32_t hour = hours;
    if (twelveHour) {
        // Midnight and noon both end as 12: hour 0 goes straight to the next line, 12 drops to 0
        // first, and 13 becomes 1.
        if (hour >= 12) hour -= 12;
        if (hour == 0) hour = 12;
    }
    Writer out;
    out.Number(hour, intl.intlLeadingZero && hour < 10 && hours <= 23 ? 2 : 1);
    out.Field(intl.intlTimeSep);
    // Two is a minimum, not a cut: 5 is written "05" and 200 as "200".
    out.Number(minutes, 2);
    out.Field(intl.intlTimeSep);
    out.Number(seconds, 2);
    if (twelveHour) {
        out.Char(' ');
        // The mark is taken from the untouched hours, because hour has already lost its half of
        // the day.
        if (hours >= 12) out.Field(intl.intlPm);
        else out.Field(intl.intlAm);
    }
    return out.Done();
}

}  // namespace tarn::container
