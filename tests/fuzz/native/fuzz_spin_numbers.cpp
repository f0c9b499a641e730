// The spin button's number texts and spinning: any text parses without reading past its end, a
// complete number prints back to the same value, and spinning stays within the limits and undoes.
#include <climits>
#include <string>

#include "spin_button/spin_model.h"
#include "tests/fuzz/native/fuzz_input.h"

using namespace tarn::spin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnfuzz::FuzzInput in(data, size);
    const int32_t lower = in.Take<int32_t>(), upper = in.Take<int32_t>(), start = in.Take<int32_t>();
    const uint32_t count = in.Take<uint32_t>();
    const uint8_t pad = in.Take<uint8_t>();
    const std::string text = in.Left() ? std::string(reinterpret_cast<const char*>(in.Rest()), in.Left()) : std::string();

    const ParsedNumber parsed = ParseNumber(text.c_str());
    FUZZ_CHECK(parsed.end <= text.size());
    if (parsed.complete) {
        char printed[kNumberTextSize];
        FormatNumber(parsed.value, false, 0, printed);
        FUZZ_CHECK(ParseNumber(printed).value == parsed.value);
    }
    char padded[kNumberTextSize];
    FormatNumber(start, (pad & 0x80) != 0, pad % 12, padded);
    FUZZ_CHECK(std::char_traits<char>::length(padded) < kNumberTextSize);
    FUZZ_CHECK(ParseNumber(padded).complete && ParseNumber(padded).value == start);

    if (lower <= upper) {
        const int32_t value = LimitValue(start, lower, upper);
        const int32_t up = SpinValue(value, lower, upper, count, true);
        FUZZ_CHECK(up >= lower && up <= upper);
        FUZZ_CHECK(SpinValue(up, lower, upper, count, false) == value);
    }
    return 0;
}
