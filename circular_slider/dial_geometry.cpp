// The dial's platform-free geometry (see dial_geometry.h).
#include "circular_slider/dial_geometry.h"

namespace tarn::dial {

namespace {

// The low bound is tested first. Arguments and result are 64-bit so that callers can pass sums and
// products of 32-bit values without wrapping, and they narrow the result only once it is within
// bounds.
int64_t Clamp(int64_t v, int64_t low, int64_t high) { return v < low ? low : (v > high ? high : v); }

// SineIndex and PointToValue must both use this limited sweep rather than the raw model.sweep, or
// the steps of one would not match those of the other. A sweep of s makes s + 1 steps, 0 to s, so
// kSineTableSize - 1 is the largest that still gives every step its own table entry; a negative
// sweep counts as 0.
int32_t Sweep(const DialModel& model) {
    return static_cast<int32_t>(Clamp(model.sweep, 0, kSineTableSize - 1));
}

// The single-precision tangent of every whole degree and its reciprocal, as tan(a / 57.29577951)
// rounds to single precision; 90 and 270 degrees are answered without them. A fixed table rather
// than the runtime library's tan: the i686 x87 unit would carry extra precision into the products.
struct Tangent {
    // RayToRect reads tan for the left and right sides and cot for the top and bottom, so the
    // factor it uses never exceeds 1 in size.
    float tan, cot;
};
// Indexed by whole degrees from 0 to 359; the number at the end of a row is the degree of its
// first entry. The signs are already those of the quadrant. The huge cotangent at 180 is never
// multiplied, because that angle takes the tangent branch.
constexpr Tangent kTangents[360] = {
    {0.0f, 0.0f}, {0.0174550656f, 57.289959f}, {0.0349207707f, 28.6362514f}, {0.0524077788f, 19.0811367f},  // 0
    {0.0699268132f, 14.3006659f}, {0.0874886662f, 11.4300518f}, {0.105104238f, 9.51436424f}, {0.122784562f, 8.14434624f},  // 4
    {0.140540838f, 7.11536932f}, {0.158384442f, 6.31375122f}, {0.176326975f, 5.67128181f}, {0.194380313f, 5.14455414f},  // 8
    {0.212556556f, 4.70463037f}, {0.230868191f, 4.33147573f}, {0.249328002f, 4.01078081f}, {0.267949194f, 3.7320509f},  // 12
    {0.286745399f, 3.48741436f}, {0.305730671f, 3.2708528f}, {0.324919701f, 3.07768345f}, {0.344327599f, 2.90421104f},  // 16
    {0.36397022f, 2.74747753f}, {0.383864045f, 2.60508895f}, {0.40402624f, 2.47508669f}, {0.424474806f, 2.35585237f},  // 20
    {0.445228696f, 2.24603677f}, {0.46630767f, 2.14450693f}, {0.487732589f, 2.05030394f}, {0.509525478f, 1.96261036f},  // 24
    {0.531709433f, 1.88072646f}, {0.55430907f, 1.8040477f}, {0.577350259f, 1.7320509f}, {0.600860596f, 1.66427958f},  // 28
    {0.624869347f, 1.60033453f}, {0.649407566f, 1.53986502f}, {0.674508512f, 1.48256099f}, {0.700207531f, 1.42814803f},  // 32
    {0.726542532f, 1.37638187f}, {0.753554046f, 1.32704484f}, {0.781285644f, 1.27994156f}, {0.809784055f, 1.23489714f},  // 36
    {0.839099646f, 1.19175363f}, {0.869286716f, 1.15036845f}, {0.900404036f, 1.11061251f}, {0.932515085f, 1.07236874f},  // 40
    {0.965688765f, 1.03553033f}, {1.0f, 1.0f}, {1.03553033f, 0.965688765f}, {1.07236874f, 0.932515085f},  // 44
    {1.11061251f, 0.900404036f}, {1.15036845f, 0.869286716f}, {1.19175363f, 0.839099586f}, {1.23489714f, 0.809784055f},  // 48
    {1.27994168f, 0.781285584f}, {1.32704484f, 0.753554046f}, {1.37638187f, 0.726542532f}, {1.42814803f, 0.700207531f},  // 52
    {1.48256099f, 0.674508512f}, {1.53986502f, 0.649407566f}, {1.60033453f, 0.624869347f}, {1.66427946f, 0.600860655f},  // 56
    {1.73205078f, 0.577350259f}, {1.8040477f, 0.55430907f}, {1.88072646f, 0.531709433f}, {1.96261048f, 0.509525478f},  // 60
    {2.05030394f, 0.487732559f}, {2.14450693f, 0.46630767f}, {2.24603677f, 0.445228696f}, {2.35585237f, 0.424474806f},  // 64
    {2.47508693f, 0.40402621f}, {2.60508895f, 0.383864045f}, {2.74747753f, 0.36397022f}, {2.90421081f, 0.344327629f},  // 68
    {3.07768345f, 0.324919701f}, {3.27085257f, 0.3057307f}, {3.48741436f, 0.286745399f}, {3.7320509f, 0.267949194f},  // 72
    {4.01078081f, 0.249328017f}, {4.33147573f, 0.230868205f}, {4.7046299f, 0.212556571f}, {5.14455414f, 0.194380298f},  // 76
    {5.67128181f, 0.176326975f}, {6.3137517f, 0.158384442f}, {7.1153698f, 0.140540838f}, {8.14434624f, 0.122784562f},  // 80
    {9.51436424f, 0.105104238f}, {11.4300528f, 0.0874886587f}, {14.3006659f, 0.0699268132f}, {19.0811367f, 0.0524077788f},  // 84
    {28.6362534f, 0.0349207707f}, {57.2899628f, 0.0174550638f}, {0.0f, 0.0f}, {-57.2899628f, -0.0174550638f},  // 88
    {-28.6362534f, -0.0349207707f}, {-19.0811367f, -0.0524077788f}, {-14.3006659f, -0.0699268132f}, {-11.4300528f, -0.0874886587f},  // 92
    {-9.51436424f, -0.105104238f}, {-8.14434624f, -0.122784562f}, {-7.1153698f, -0.140540838f}, {-6.3137517f, -0.158384442f},  // 96
    {-5.67128181f, -0.176326975f}, {-5.14455414f, -0.194380298f}, {-4.7046299f, -0.212556571f}, {-4.33147573f, -0.230868205f},  // 100
    {-4.01078081f, -0.249328017f}, {-3.7320509f, -0.267949194f}, {-3.48741436f, -0.286745399f}, {-3.27085257f, -0.3057307f},  // 104
    {-3.07768345f, -0.324919701f}, {-2.90421081f, -0.344327629f}, {-2.74747753f, -0.36397022f}, {-2.60508895f, -0.383864045f},  // 108
    {-2.47508693f, -0.40402621f}, {-2.35585237f, -0.424474806f}, {-2.24603677f, -0.445228696f}, {-2.14450693f, -0.46630767f},  // 112
    {-2.05030394f, -0.487732559f}, {-1.96261048f, -0.509525478f}, {-1.88072646f, -0.531709433f}, {-1.8040477f, -0.55430907f},  // 116
    {-1.73205078f, -0.577350259f}, {-1.66427946f, -0.600860655f}, {-1.60033453f, -0.624869347f}, {-1.53986502f, -0.649407566f},  // 120
    {-1.48256099f, -0.674508512f}, {-1.42814803f, -0.700207531f}, {-1.37638187f, -0.726542532f}, {-1.32704484f, -0.753554046f},  // 124
    {-1.27994168f, -0.781285584f}, {-1.23489714f, -0.809784055f}, {-1.19175363f, -0.839099586f}, {-1.15036845f, -0.869286716f},  // 128
    {-1.11061251f, -0.900404036f}, {-1.07236874f, -0.932515085f}, {-1.03553033f, -0.965688765f}, {-1.0f, -1.0f},  // 132
    {-0.965688765f, -1.03553033f}, {-0.932515085f, -1.07236874f}, {-0.900404036f, -1.11061251f}, {-0.869286716f, -1.15036845f},  // 136
    {-0.839099646f, -1.19175363f}, {-0.809784055f, -1.23489714f}, {-0.781285644f, -1.27994156f}, {-0.753554046f, -1.32704484f},  // 140
    {-0.726542532f, -1.37638187f}, {-0.700207531f, -1.42814803f}, {-0.674508512f, -1.48256099f}, {-0.649407566f, -1.53986502f},  // 144
    {-0.624869347f, -1.60033453f}, {-0.600860596f, -1.66427958f}, {-0.577350259f, -1.7320509f}, {-0.55430907f, -1.8040477f},  // 148
    {-0.531709433f, -1.88072646f}, {-0.509525478f, -1.96261036f}, {-0.487732589f, -2.05030394f}, {-0.46630767f, -2.14450693f},  // 152
    {-0.445228696f, -2.24603677f}, {-0.424474806f, -2.35585237f}, {-0.40402624f, -2.47508669f}, {-0.383864045f, -2.60508895f},  // 156
    {-0.36397022f, -2.74747753f}, {-0.344327599f, -2.90421104f}, {-0.324919701f, -3.07768345f}, {-0.305730671f, -3.2708528f},  // 160
    {-0.286745399f, -3.48741436f}, {-0.267949194f, -3.7320509f}, {-0.249328002f, -4.01078081f}, {-0.230868191f, -4.33147573f},  // 164
    {-0.212556556f, -4.70463037f}, {-0.194380313f, -5.14455414f}, {-0.176326975f, -5.67128181f}, {-0.158384442f, -6.31375122f},  // 168
    {-0.140540838f, -7.11536932f}, {-0.122784562f, -8.14434624f}, {-0.105104238f, -9.51436424f}, {-0.0874886662f, -11.4300518f},  // 172
    {-0.0699268132f, -14.3006659f}, {-0.0524077788f, -19.0811367f}, {-0.0349207707f, -28.6362514f}, {-0.0174550656f, -57.289959f},  // 176
    {1.69006906e-10f, 5.91691776e+09f}, {0.0174550656f, 57.289959f}, {0.0349207707f, 28.6362514f}, {0.0524077788f, 19.0811367f},  // 180
    {0.0699268132f, 14.3006659f}, {0.0874886662f, 11.4300518f}, {0.105104238f, 9.51436424f}, {0.122784562f, 8.14434624f},  // 184
    {0.140540838f, 7.11536932f}, {0.158384442f, 6.31375122f}, {0.176326975f, 5.67128181f}, {0.194380313f, 5.14455414f},  // 188
    {0.212556556f, 4.70463037f}, {0.230868191f, 4.33147573f}, {0.249328002f, 4.01078081f}, {0.267949194f, 3.7320509f},  // 192
    {0.286745399f, 3.48741436f}, {0.305730671f, 3.2708528f}, {0.324919701f, 3.07768345f}, {0.344327599f, 2.90421104f},  // 196
    {0.36397022f, 2.74747753f}, {0.383864045f, 2.60508895f}, {0.40402624f, 2.47508669f}, {0.424474806f, 2.35585237f},  // 200
    {0.445228696f, 2.24603677f}, {0.46630767f, 2.14450693f}, {0.487732589f, 2.05030394f}, {0.509525478f, 1.96261036f},  // 204
    {0.531709433f, 1.88072646f}, {0.55430907f, 1.8040477f}, {0.577350259f, 1.7320509f}, {0.600860596f, 1.66427958f},  // 208
    {0.624869347f, 1.60033453f}, {0.649407566f, 1.53986502f}, {0.674508512f, 1.48256099f}, {0.700207531f, 1.42814803f},  // 212
    {0.726542532f, 1.37638187f}, {0.753554046f, 1.32704484f}, {0.781285644f, 1.27994156f}, {0.809784055f, 1.23489714f},  // 216
    {0.839099646f, 1.19175363f}, {0.869286716f, 1.15036845f}, {0.900404036f, 1.11061251f}, {0.932515085f, 1.07236874f},  // 220
    {0.965688765f, 1.03553033f}, {1.0f, 1.0f}, {1.03553033f, 0.965688765f}, {1.07236874f, 0.932515085f},  // 224
    {1.11061251f, 0.900404036f}, {1.15036845f, 0.869286716f}, {1.19175363f, 0.839099586f}, {1.23489714f, 0.809784055f},  // 228
    {1.27994168f, 0.781285584f}, {1.32704484f, 0.753554046f}, {1.37638187f, 0.726542532f}, {1.42814803f, 0.700207531f},  // 232
    {1.48256099f, 0.674508512f}, {1.53986502f, 0.649407566f}, {1.60033453f, 0.624869347f}, {1.66427946f, 0.600860655f},  // 236
    {1.73205078f, 0.577350259f}, {1.8040477f, 0.55430907f}, {1.88072646f, 0.531709433f}, {1.96261048f, 0.509525478f},  // 240
    {2.05030394f, 0.487732559f}, {2.14450693f, 0.46630767f}, {2.24603677f, 0.445228696f}, {2.35585237f, 0.424474806f},  // 244
    {2.47508693f, 0.40402621f}, {2.60508895f, 0.383864045f}, {2.74747753f, 0.36397022f}, {2.90421081f, 0.344327629f},  // 248
    {3.07768345f, 0.324919701f}, {3.27085257f, 0.3057307f}, {3.48741436f, 0.286745399f}, {3.7320509f, 0.267949194f},  // 252
    {4.01078081f, 0.249328017f}, {4.33147573f, 0.230868205f}, {4.7046299f, 0.212556571f}, {5.14455414f, 0.194380298f},  // 256
    {5.67128181f, 0.176326975f}, {6.3137517f, 0.158384442f}, {7.1153698f, 0.140540838f}, {8.14434624f, 0.122784562f},  // 260
    {9.51436424f, 0.105104238f}, {11.4300528f, 0.0874886587f}, {14.3006659f, 0.0699268132f}, {19.0811367f, 0.0524077788f},  // 264
    {28.6362534f, 0.0349207707f}, {57.2899628f, 0.0174550638f}, {0.0f, 0.0f}, {-57.289959f, -0.0174550656f},  // 268
    {-28.6362534f, -0.0349207707f}, {-19.0811367f, -0.0524077788f}, {-14.3006659f, -0.0699268132f}, {-11.4300518f, -0.0874886662f},  // 272
    {-9.51436424f, -0.105104238f}, {-8.14434624f, -0.122784562f}, {-7.1153698f, -0.140540838f}, {-6.3137517f, -0.158384442f},  // 276
    {-5.67128181f, -0.176326975f}, {-5.14455414f, -0.194380298f}, {-4.7046299f, -0.212556571f}, {-4.33147573f, -0.230868205f},  // 280
    {-4.01078081f, -0.249328017f}, {-3.7320509f, -0.267949194f}, {-3.48741436f, -0.286745399f}, {-3.27085257f, -0.3057307f},  // 284
    {-3.07768345f, -0.324919701f}, {-2.90421081f, -0.344327629f}, {-2.74747753f, -0.36397022f}, {-2.60508895f, -0.383864045f},  // 288
    {-2.47508693f, -0.40402621f}, {-2.35585237f, -0.424474806f}, {-2.24603677f, -0.445228696f}, {-2.14450693f, -0.46630767f},  // 292
    {-2.05030394f, -0.487732559f}, {-1.96261048f, -0.509525478f}, {-1.88072646f, -0.531709433f}, {-1.8040477f, -0.55430907f},  // 296
    {-1.73205078f, -0.577350259f}, {-1.66427946f, -0.600860655f}, {-1.60033453f, -0.624869347f}, {-1.53986502f, -0.649407566f},  // 300
    {-1.48256099f, -0.674508512f}, {-1.42814803f, -0.700207531f}, {-1.37638187f, -0.726542532f}, {-1.32704484f, -0.753554046f},  // 304
    {-1.27994168f, -0.781285584f}, {-1.23489714f, -0.809784055f}, {-1.19175363f, -0.839099586f}, {-1.15036845f, -0.869286716f},  // 308
    {-1.11061251f, -0.900404036f}, {-1.07236874f, -0.932515085f}, {-1.03553033f, -0.965688765f}, {-1.0f, -1.0f},  // 312
    {-0.965688765f, -1.03553033f}, {-0.932515085f, -1.07236874f}, {-0.900404036f, -1.11061251f}, {-0.869286716f, -1.15036845f},  // 316
    {-0.839099646f, -1.19175363f}, {-0.809784055f, -1.23489714f}, {-0.781285644f, -1.27994156f}, {-0.753554046f, -1.32704484f},  // 320
    {-0.726542532f, -1.37638187f}, {-0.700207531f, -1.42814803f}, {-0.674508512f, -1.48256099f}, {-0.649407566f, -1.53986502f},  // 324
    {-0.624869347f, -1.60033453f}, {-0.600860596f, -1.66427958f}, {-0.577350259f, -1.7320509f}, {-0.55430907f, -1.8040477f},  // 328
    {-0.531709433f, -1.88072646f}, {-0.509525478f, -1.96261036f}, {-0.487732589f, -2.05030394f}, {-0.46630767f, -2.14450693f},  // 332
    {-0.445228696f, -2.24603677f}, {-0.424474806f, -2.35585237f}, {-0.40402624f, -2.47508669f}, {-0.383864045f, -2.60508895f},  // 336
    {-0.36397022f, -2.74747753f}, {-0.344327599f, -2.90421104f}, {-0.324919701f, -3.07768345f}, {-0.305730671f, -3.2708528f},  // 340
    {-0.286745399f, -3.48741436f}, {-0.267949194f, -3.7320509f}, {-0.249328002f, -4.01078081f}, {-0.230868191f, -4.33147573f},  // 344
    {-0.212556556f, -4.70463037f}, {-0.194380313f, -5.14455414f}, {-0.176326975f, -5.67128181f}, {-0.158384442f, -6.31375122f},  // 348
    {-0.140540838f, -7.11536932f}, {-0.122784562f, -8.14434624f}, {-0.105104238f, -9.51436424f}, {-0.0874886662f, -11.4300518f},  // 352
    {-0.0699268132f, -14.3006659f}, {-0.0524077788f, -19.0811367f}, {-0.0349207707f, -28.6362514f}, {-0.0174550638f, -57.2899666f},  // 356

};

// A float times a coordinate is exact in double precision for coordinates below 2^29, so the
// truncation sees the same product on every unit.
int32_t TruncatedProduct(int32_t length, float factor) {
    // The cast drops the fraction toward zero, so an offset shrinks toward the centre on either
    // side: 28.9 becomes 28 and -28.9 becomes -28. A floor would shift the negative offsets by a
    // pixel.
    return static_cast<int32_t>(static_cast<double>(length) * static_cast<double>(factor));
}

}  // namespace

// Maps a value to a table entry in proportion to its place in the range, with the middle of the
// sweep on kSineTableMiddle. For the range 0 to 100 and a sweep of 30, value 0 gives step 0 and
// the entry 15 below the middle, 50 gives step 15 and the middle itself, and 100 gives the entry
// 15 above it.
int SineIndex(const DialModel& model, int32_t v) {
    // An empty or inverted range has no proportion to take; returning here also keeps the division
    // below from dividing by zero.
    if (model.high <= model.low) return kSineTableMiddle;
    const int64_t sweep = Sweep(model);
    // Values outside the range land on its nearer end, so callers may pass any value.
    const int64_t clamped = Clamp(v, model.low, model.high);
    // Multiplying before dividing keeps the precision, and 64 bits hold the product. The division
    // rounds down, so neighbouring values share a step when the range is longer than the sweep:
    // with 0 to 100 and 30, values 0 to 3 all give step 0, and 4 is the first of step 1.
    const int64_t step = (clamped - model.low) * sweep / (static_cast<int64_t>(model.high) - model.low);
    return static_cast<int>(Clamp(step - sweep / 2 + kSineTableMiddle, 0, kSineTableSize - 1));
}

// Derives the sizes from the window alone. With a title, a 100 by 120 window and text 16 high
// leave 100 by 104, so d is 100; in the proportional style the button is 50 / 3 = 16, its half 8
// and the radius 50 - 16 - 1 = 33.
DialLayout LayoutDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight) {
    // The title takes its line off the height before the smaller side is chosen; FrameDial takes
    // off the same text height, so both need the same style and measurement.
    if (!(style & kNoTitle)) height -= textHeight;
    const int32_t d = width < height ? width : height;
    DialLayout layout{};
    if (style & kProportional) {
        // The limits show at the extremes: d = 40 gives 20 / 3 = 6, raised to 8, and d = 200 gives
        // 100 / 3 = 33, cut to 20.
        layout.buttonSize = static_cast<int32_t>(Clamp((d / 2) / 3, 8, 20));
        layout.halfButtonSize = layout.buttonSize / 2 < 3 ? 3 : layout.buttonSize / 2;
    } else {
        // The half size stays 0 in this style; TickLengthsFor reads it for the proportional style
        // alone.
        layout.buttonSize = 16;
    }
    // The button size is the width of the ring outside the face. The extra pixel leaves room for
    // the centre column: radius 33 and ring 16 span 2 * 49 + 1 = 99 of 100 pixels.
    layout.radius = d / 2 - layout.buttonSize - 1;
    // A window too small for the ring would give zero or less, for example 10 - 16 - 1 = -7 for d
    // = 20, so the radius is held at 1.
    if (layout.radius < 1) layout.radius = 1;
    return layout;
}

// Places the sizes from LayoutDial in the window; layout must come from the same style, width,
// height and text height, or the ring no longer ends where the title line begins.
DialFrame FrameDial(uint32_t style, int32_t width, int32_t height, int32_t textHeight,
                    const DialLayout& layout) {
    DialFrame frame{};
    frame.radius = layout.radius;
    frame.buttonSize = layout.buttonSize;
    frame.halfButtonSize = layout.halfButtonSize;
    frame.width = width;
    frame.height = height;
    frame.centre.x = width / 2;
    // Measured up from the bottom edge, so spare height collects above the dial. For height 120,
    // button 16, radius 33 and a title 16 high, the centre is at 55 and the ring ends at 55 + 33 +
    // 16 = 104, just above the title's 16 pixels.
    frame.centre.y = height - layout.buttonSize - layout.radius - ((style & kNoTitle) ? 0 : textHeight);
    return frame;
}

// The point at distance r from the centre in the direction of v. Pointer, ticks and mouse lookup
// all go through here, which keeps what is drawn and what is hit in step.
Point ValueToPoint(const DialModel& model, Point centre, int32_t v, int32_t r) {
    const int index = SineIndex(model, v);
    // The table holds hundredths. The product is formed in 64 bits and the division truncates
    // toward zero, so equal offsets left and right of the centre round alike: 50 * 33 / 100 is 16
    // and 50 * -33 / 100 is -16.
    const int64_t dx = static_cast<int64_t>(r) * kSineTable.sine[index] / 100;
    const int64_t dy = static_cast<int64_t>(r) * kSineTable.cosine[index] / 100;
    // Window y grows downward, so a positive cosine is subtracted to move the point up.
    return {static_cast<int32_t>(centre.x + dx), static_cast<int32_t>(centre.y - dy)};
}

// Comparing squares orders distances just as roots would, so the searches below need no root;
// HitRing takes one through IntSqrt. The differences are widened first, as two 32-bit coordinates
// can lie further apart than 32 bits hold.
uint64_t SquaredDistance(Point a, Point b) {
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
}

// Every value between two table steps shares its point, so the lowest value of each step stands for
// them all: step i's lowest value is low + ceil(i * width / sweep). A range shorter than the sweep
// skips steps; their candidate is then the next step's lowest value, measured twice, and the strict
// comparison keeps the first, the lowest value, as the scan does.
int32_t PointToValue(const DialModel& model, Point centre, int32_t radius, Point p) {
    const int64_t width = static_cast<int64_t>(model.high) - model.low;
    // An empty or inverted range has the low end as its one answer, the same as the scan returns.
    if (width <= 0) return model.low;
    const int64_t sweep = Sweep(model);
    int32_t best = model.low;
    uint64_t bestDistance = UINT64_MAX;
    for (int64_t i = 0; i <= sweep; ++i) {
        // Adding sweep - 1 makes the division round up. For 0 to 100 and a sweep of 30, step 1
        // gives 129 / 30 = 4, the first value that SineIndex puts on step 1, and step 30 gives
        // exactly 100, so the high end is always a candidate. A sweep of 0 leaves the low value
        // alone and avoids dividing by zero.
        const int64_t offset = sweep == 0 ? 0 : (i * width + sweep - 1) / sweep;
        const auto v = static_cast<int32_t>(model.low + offset);
        // p need not lie on the circle: the nearest point at this radius wins, so a pointer far
        // outside the dial still yields a value.
        const uint64_t d = SquaredDistance(p, ValueToPoint(model, centre, v, radius));
        // Strictly less, so a tie keeps the earlier and therefore lower value; the scan below
        // breaks ties the same way, and both must change together.
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    return best;
}

// The plain form of PointToValue: it measures every value in the range, so its cost grows with the
// range, while PointToValue measures sweep + 1 candidates. Both should give the same answer for
// the same arguments.
int32_t PointToValueByScan(const DialModel& model, Point centre, int32_t radius, Point p) {
    int32_t best = model.low;
    uint64_t bestDistance = UINT64_MAX;
    // The counter is 64-bit so that the loop still ends when high is the largest 32-bit value. An
    // inverted range runs no pass and returns low.
    for (int64_t v = model.low; v <= model.high; ++v) {
        const uint64_t d = SquaredDistance(p, ValueToPoint(model, centre, static_cast<int32_t>(v), radius));
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(v);
        }
    }
    return best;
}

// Bisection over [0, min(n, 46001)): the largest m with m * m <= n, at most 46000.
int32_t IntSqrt(uint64_t n) {
    if (n < 2) return 0;
    // hi is exclusive. The cap of 46001 keeps the result at 46000 or less, whose square fits a
    // signed 32-bit integer; larger distances all come out as 46000.
    uint64_t lo = 0, hi = n < 46001 ? n : 46001;
    while (hi - lo > 1) {
        const uint64_t m = (lo + hi) / 2;
        // From here on lo * lo <= n < hi * hi holds for every n below the cap squared. For n = 10,
        // hi falls from 10 to 5, lo rises to 2, then to 3, hi drops to 4, and the result is 3.
        if (m * m > n)
            hi = m;
        else
            lo = m;
    }
    // lo is the root rounded down, so a point 49.9 pixels away counts as 49.
    return static_cast<int32_t>(lo);
}

// The square of the minus or plus button beside the lower part of the face. With centre (50, 55),
// radius 33 and size 16, both run from y 81 to 96, minus from x 1 to 16 and plus from 85 to 100.
Rect ButtonRect(uint32_t style, const DialFrame& frame, bool plus) {
    // The empty rectangle contains no point under InButton's test, so HitRing needs no separate
    // check for this style.
    if (style & kNoButtons) return {};
    const int32_t size = frame.buttonSize;
    // The side is always odd, 15 for a size of 16, which gives the button a true middle pixel.
    const int32_t side = (size % 2) ? size : size - 1;
    Rect r{};
    r.bottom = frame.centre.y + frame.radius + size / 2;
    r.top = r.bottom - side;
    // The + 1 makes the two buttons mirror images, since the right edge is exclusive: in the
    // example minus covers columns 1 to 15 and plus 85 to 99, each 35 to 49 pixels from the centre
    // column 50.
    r.left = plus ? frame.centre.x + frame.radius + size - side + 1 : frame.centre.x - frame.radius - size;
    r.right = r.left + side;
    return r;
}

// The left edge counts and the right does not, while vertically the bottom counts and the top does
// not; InFaceSquare keeps the same convention.
bool InButton(const Rect& button, Point p) {
    return button.left <= p.x && p.x < button.right && button.top < p.y && p.y <= button.bottom;
}

// Tests the square around the face, 2 * radius on a side, not the circle, so its corners count as
// inside.
bool InFaceSquare(const DialFrame& frame, Point p) {
    const Point c = frame.centre;
    const int32_t r = frame.radius;
    return c.x - r <= p.x && p.x < c.x + r && c.y - r < p.y && p.y <= c.y + r;
}

// Decides whether a point lies on the part of the ring that stands for values: first the distance,
// then the gap that depends on the sweep, last the buttons, which overlap the ring and take
// precedence.
bool HitRing(const DialModel& model, const DialFrame& frame, Point p) {
    const int32_t dist = IntSqrt(SquaredDistance(frame.centre, p));
    // Both bounds count: with radius 33 and ring 16, whole distances from 33 to 49 pass. The sum
    // is widened so that it cannot wrap.
    if (dist < frame.radius || static_cast<int64_t>(dist) > static_cast<int64_t>(frame.radius) + frame.buttonSize)
        return false;
    // The centre row itself belongs to the lower half, because y grows downward.
    const bool lowerHalf = p.y >= frame.centre.y;
    if (model.sweep == 30 && lowerHalf) return false;
    // At this sweep the scale reaches into the lower half, so only the columns strictly between
    // its two end points are refused. Other sweeps than 30 and 42 leave the whole ring open apart
    // from the buttons.
    if (model.sweep == 42 && lowerHalf) {
        const int32_t lowX = ValueToPoint(model, frame.centre, model.low, frame.radius).x;
        const int32_t highX = ValueToPoint(model, frame.centre, model.high, frame.radius).x;
        if (lowX < p.x && p.x < highX) return false;
    }
    if (InButton(ButtonRect(model.style, frame, false), p)) return false;
    if (InButton(ButtonRect(model.style, frame, true), p)) return false;
    return true;
}

// Finds where a ray from the centre meets the rectangle, with angles in degrees counted
// anticlockwise from the right. The side follows from the angle alone, in quarters split at 45,
// 135, 225 and 315. In a 100 by 100 square with centre (50, 50), 60 degrees takes the top and
// gives x = 50 + 28 = 78, y = 0.
Point RayToRect(const Rect& rect, Point centre, int32_t angle) {
    // The remainder of a negative number is negative in C++, so negative angles are negated first,
    // in 64 bits because the lowest 32-bit value has no positive counterpart. -90 becomes 270,
    // while -360 becomes 360, which the next line turns into 0 to stay inside the table.
    const int32_t a = angle >= 0 ? angle % 360 : 360 - (-(static_cast<int64_t>(angle)) % 360);
    const int32_t degrees = a == 360 ? 0 : a;
    if (degrees == 90) return {centre.x, rect.top};
    if (degrees == 270) return {centre.x, rect.bottom};
    const Tangent& t = kTangents[degrees];
    // The tangent's sign moves the point: below 45 degrees it is positive and the point rises,
    // from 315 on it is negative and the point sinks.
    if (degrees < 45 || degrees >= 315) return {rect.right, centre.y - TruncatedProduct(rect.right - centre.x, t.tan)};
    if (degrees < 135) return {centre.x + TruncatedProduct(centre.y - rect.top, t.cot), rect.top};
    if (degrees < 225) return {rect.left, centre.y + TruncatedProduct(centre.x - rect.left, t.tan)};
    return {centre.x - TruncatedProduct(rect.bottom - centre.y, t.cot), rect.bottom};
}

// Distances of a tick's two ends beyond the face radius. A proportional button of 20 gives 10 and
// 20; one of 9, whose half is 4, gives 5 and 9.
TickLengths TickLengthsFor(uint32_t style, const DialFrame& frame) {
    if (style & kProportional) return {frame.buttonSize - frame.halfButtonSize, frame.buttonSize};
    return {8, 16};
}

Segment TickSegment(const DialModel& model, const DialFrame& frame, const TickLengths& lengths,
                    int32_t v) {
    // The sum is widened before halving, and an odd sum truncates toward zero: 0 to 5 has its
    // middle at 2, and -5 to 0 at -2.
    const int64_t middle = (static_cast<int64_t>(model.low) + model.high) / 2;
    const bool longer = (model.style & kMidTicks) && (v == model.low || v == model.high || v == middle);
    // The marked ticks grow outward by 3 pixels while their inner ends stay in line with the
    // others: radius 33 with lengths 8 and 16 runs from 41 to 49, or to 52 when longer.
    const int32_t outer = frame.radius + lengths.outer + (longer ? 3 : 0);
    return {ValueToPoint(model, frame.centre, v, frame.radius + lengths.inner),
            ValueToPoint(model, frame.centre, v, outer)};
}

Point PointerPoint(const DialModel& model, const DialFrame& frame) {
    // The knob style keeps its point three quarters of the way out, 24 for radius 33, and the
    // other style stops 3 pixels short of the face's edge, at 30.
    const int32_t r = (model.style & kKnob) ? (3 * frame.radius) / 4 : frame.radius - 3;
    return ValueToPoint(model, frame.centre, model.value, r);
}

// PlaceNumber repeats this eighth of the radius in its fit test, so the two must stay equal.
int32_t KnobRadius(const DialFrame& frame) { return frame.radius / 8; }

// Centres the number on the dial's column. The rectangle is filled in even when fits is false, so
// a caller has to look at fits before using it.
NumberPlace PlaceNumber(uint32_t style, const DialFrame& frame, int32_t textWidth, int32_t textHeight) {
    const int32_t r = frame.radius;
    NumberPlace place{};
    place.rect.left = frame.centre.x - textWidth / 2;
    place.rect.right = place.rect.left + textWidth;
    if (style & kKnob) {
        place.rect.bottom = frame.centre.y + textHeight / 2;
        // Three quarters less an eighth is the inner edge of the knob's circle, and 4 more pixels
        // stay clear. For radius 33 that is 24 - 4 - 4 = 16, so text up to 33 wide fits.
        place.fits = (3 * r) / 4 - r / 8 - 4 >= textWidth / 2;
    } else {
        // Centres the text vertically between the centre and the bottom of the face: centre 55,
        // radius 33 and height 16 put the bottom at 88 - 8 = 80 and the top at 64.
        place.rect.bottom = frame.centre.y + r - (r - textHeight) / 2;
        place.fits = r - 6 >= textHeight;
    }
    place.rect.top = place.rect.bottom - textHeight;
    return place;
}

Rect PlaceTitle(uint32_t style, const DialFrame& frame, int32_t textWidth, int32_t textHeight) {
    int32_t gap = 0;
    if (!(style & kFullCircle)) {
        // A third of the free space under the face goes below the title and the rest above it.
        // With height 120, centre 55, radius 33 and text 16 high, 16 pixels are free, the gap is 5
        // and the title runs from 99 to 115. A full circle keeps the title on the bottom edge.
        gap = (frame.height - (frame.centre.y + frame.radius) - textHeight) / 3;
        // Without free space the title rests on the bottom edge instead of sliding out of the
        // window.
        if (gap < 0) gap = 0;
    }
    Rect r{};
    r.bottom = frame.height - gap;
    r.top = r.bottom - textHeight;
    r.left = frame.centre.x - textWidth / 2;
    r.right = r.left + textWidth;
    return r;
}

// The mark goes round the title if it is shown, else round the number, else round the whole
// window. The second member of the result is false for the title alone.
FocusPlace PlaceFocusMark(uint32_t style, const DialFrame& frame, bool titleShown, const Rect& title,
                          bool numberShown, const Rect& number) {
    if (titleShown) return {{title.left - 2, title.top, title.right + 2, title.bottom}, false};
    if ((style & kNoNumber) || !numberShown) return {{0, 0, frame.width, frame.height}, true};
    return {{number.left - 2, number.top - 1, number.right + 2, number.bottom + 2}, true};
}

// Writes the digits in reverse, then copies them back in order: -305 collects 5, 0, 3 and becomes
// "-305". The longest result, -2147483648, takes 11 characters and the terminator.
DecimalText FormatDecimal(int32_t v) {
    DecimalText out{};
    char reversed[12];
    int n = 0;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    int64_t magnitude = v < 0 ? -static_cast<int64_t>(v) : v;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int k = 0;
    if (v < 0) out.text[k++] = '-';
    while (n) out.text[k++] = reversed[--n];
    out.text[k] = '\0';
    return out;
}

}  // namespace tarn::dial
