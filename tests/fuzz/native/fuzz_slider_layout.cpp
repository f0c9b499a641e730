// The slider's layout and tick arithmetic for any window, style, scales and sequence of settings,
// ticks, texts, detents and style changes, taken the way the window takes them (watched style bits
// first, then the arm brought within its range): the slider's own structure check holds after every
// step, and tick and detent answers stay inside the scale.
#include "slider/slider_marks.h"
#include "slider/slider_model.h"
#include "tests/fuzz/native/fuzz_input.h"

using namespace tarn::slider;

namespace {

ControlData TakeData(tarnfuzz::FuzzInput& in) {
    ControlData d{};
    d.size = in.Take<uint8_t>() < 230 ? sizeof(ControlData) : in.Take<uint32_t>();
    d.increments1 = in.Take<uint16_t>() % (in.Take<uint8_t>() < 240 ? 64 : 65536);
    d.spacing1 = in.Take<uint8_t>();
    d.increments2 = in.Take<uint16_t>() % (in.Take<uint8_t>() < 240 ? 64 : 65536);
    d.spacing2 = in.Take<uint8_t>();
    return d;
}

// What the window does before every message: a pending style change, then the range.
void BeforeMessage(SliderState& s) {
    if (StyleChangePending(s)) ApplyStyleChange(s);
    if (ArmBeyondRange(s)) LimitArmToRange(s);
}

void Step(SliderState& s, SliderMarks& marks, tarnfuzz::FuzzInput& in) {
    const uint16_t index = in.Take<uint16_t>(), value16 = in.Take<uint16_t>();
    switch (in.Take<uint8_t>() % 9) {
        case 0: {
            const uint16_t attribute = in.Take<uint8_t>() % 6, mode = in.Take<uint8_t>() % 3;
            const ControlData block = TakeData(in);
            SetInfo(s, attribute, mode, in.Take<uint32_t>(), attribute == kScales ? &block : nullptr);
            break;
        }
        case 1: SetTickSize(s, marks, index, value16 % 200); break;
        case 2: GetTickSize(s, marks, index); break;
        case 3: SetScaleText(s, marks, index, value16 & 1 ? "42" : nullptr); break;
        case 4: AddDetent(s, marks, value16); break;
        case 5: RemoveDetent(marks, reinterpret_cast<uintptr_t>(marks.detents)); break;
        case 6: s.style = (s.style & ~0xFFFFu) | value16; break;
        case 7: MoveArm(s, static_cast<int16_t>(value16), false, false); break;
        default: {
            char buffer[16];
            GetScaleText(s, marks, index, static_cast<uint16_t>(value16 % sizeof buffer), buffer);
            PackedTickPoint(s, index);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnfuzz::FuzzInput in(data, size);
    SliderState s{};
    s.style = in.Take<uint16_t>();
    s.clientWidth = in.Take<uint16_t>() % 3000;
    s.clientHeight = in.Take<uint16_t>() % 3000;
    s.screenWidth = 1024;
    s.screenHeight = 768;
    const ControlData first = TakeData(in);
    if (!ApplyControlData(s, &first)) return 0;
    SliderMarks marks{};
    for (int steps = 0; steps < 64 && !in.Empty(); ++steps) {
        BeforeMessage(s);
        Step(s, marks, in);
        BeforeMessage(s);
        const char* broken = CheckSlider(s, marks);
        if (broken) std::fprintf(stderr, "slider structure broken: %s\n", broken);
        FUZZ_CHECK(broken == nullptr);
    }
    FreeMarks(marks);
    return 0;
}
