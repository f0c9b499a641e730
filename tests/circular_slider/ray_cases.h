// RayToRect's expected points, shared by the native test and the one compiled by the DLL's own
// toolchain (whose x87 unit carries extra precision): both must give exactly these.
#pragma once
#include "circular_slider/dial_geometry.h"

namespace dialtest {

struct RayCase {
    tarn::dial::Rect rect;
    tarn::dial::Point centre;
    int32_t angle;
    tarn::dial::Point expected;
};

inline constexpr tarn::dial::Rect kSquare{10, 10, 90, 90};
inline constexpr tarn::dial::Point kMiddle{50, 50};
inline constexpr tarn::dial::Rect kDialSquare{52, 18, 148, 114};  // radius 48 around (100, 66)
inline constexpr tarn::dial::Point kDialCentre{100, 66};

inline constexpr RayCase kRayCases[] = {
    {kSquare, kMiddle, 0, {90, 50}},     {kSquare, kMiddle, 45, {90, 10}},
    {kSquare, kMiddle, 90, {50, 10}},    {kSquare, kMiddle, 135, {10, 10}},
    {kSquare, kMiddle, 180, {10, 50}},   {kSquare, kMiddle, 225, {10, 90}},
    {kSquare, kMiddle, 270, {50, 90}},   {kSquare, kMiddle, 315, {90, 90}},
    {kSquare, kMiddle, 35, {90, 22}},    {kSquare, kMiddle, 44, {90, 12}},
    {kSquare, kMiddle, 55, {78, 10}},    {kSquare, kMiddle, 215, {10, 78}},
    {kSquare, kMiddle, 235, {22, 90}},   {kSquare, kMiddle, 300, {73, 90}},
    // Angles outside 0..359 are brought back into it.
    {kSquare, kMiddle, -1, {90, 50}},    {kSquare, kMiddle, -90, {50, 90}},
    {kSquare, kMiddle, -360, {90, 50}},  {kSquare, kMiddle, 395, {90, 22}},
    {kSquare, kMiddle, 1000, {57, 90}},
    // The rim arcs of a dial of radius 48.
    {kDialSquare, kDialCentre, 55, {133, 18}},   {kDialSquare, kDialCentre, 215, {52, 99}},
    {kDialSquare, kDialCentre, 235, {67, 114}},  {kDialSquare, kDialCentre, 395, {148, 33}},
    {kDialSquare, kDialCentre, 65, {122, 18}},   {kDialSquare, kDialCentre, 245, {78, 114}},
    {kDialSquare, kDialCentre, 75, {112, 18}},   {kDialSquare, kDialCentre, 255, {88, 114}},
};

}  // namespace dialtest
