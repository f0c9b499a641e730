// RayToRect as the DLL's toolchain compiles it (i686, x87): the same points as the native build.
#include <gtest/gtest.h>

#include "circular_slider/dial_geometry.h"
#include "tests/circular_slider/ray_cases.h"

namespace {

TEST(RayToRect, TheSamePointsAsTheNativeBuild) {
    for (const dialtest::RayCase& c : dialtest::kRayCases) {
        const tarn::dial::Point p = tarn::dial::RayToRect(c.rect, c.centre, c.angle);
        EXPECT_EQ(p.x, c.expected.x) << "angle " << c.angle;
        EXPECT_EQ(p.y, c.expected.y) << "angle " << c.angle;
    }
}

}  // namespace
