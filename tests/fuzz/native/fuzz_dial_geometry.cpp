// The dial's geometry for any window size, range and point: the fast value under a point equals
// the scan of every value, stays in the range, and the integer square root is exact.
#include <climits>

#include "circular_slider/dial_geometry.h"
#include "circular_slider/dial_model.h"
#include "tests/fuzz/native/fuzz_input.h"

using namespace tarn::dial;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnfuzz::FuzzInput in(data, size);
    const uint32_t style = in.Take<uint16_t>() & 0x1FF;
    const int32_t width = in.Take<uint16_t>() % 2000, height = in.Take<uint16_t>() % 2000;
    const int32_t textHeight = in.Take<uint8_t>();
    int32_t low = in.Take<int32_t>(), high = in.Take<int32_t>();
    if (low >= high) {
        const int64_t wanted = static_cast<int64_t>(low) + 1 + in.Take<uint8_t>() % 100;
        if (low == INT32_MAX) low = INT32_MAX - 1;
        high = static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted);
    }
    const Point p{in.Take<int32_t>() % 5000, in.Take<int32_t>() % 5000};
    const uint64_t n = in.Take<uint64_t>() % (46000ull * 46000ull);

    const int32_t root = IntSqrt(n);
    if (n >= 2) {
        FUZZ_CHECK(static_cast<uint64_t>(root) * root <= n);
        FUZZ_CHECK(static_cast<uint64_t>(root + 1) * (root + 1) > n);
    }

    DialModel model = CreateDialModel(style);
    model.low = low;
    model.high = high;
    const DialFrame frame = FrameDial(style, width, height, textHeight, LayoutDial(style, width, height, textHeight));
    FUZZ_CHECK(frame.radius >= 1);
    // The reference measures every value: keep it to ranges it can walk quickly.
    if (static_cast<int64_t>(high) - low <= 5000) {
        const int32_t fast = PointToValue(model, frame.centre, frame.radius, p);
        FUZZ_CHECK(fast >= low && fast <= high);
        FUZZ_CHECK(fast == PointToValueByScan(model, frame.centre, frame.radius, p));
    }
    return 0;
}
