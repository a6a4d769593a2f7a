#include "tools/stacking_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace elemira {
namespace {

constexpr double kPi = 3.141592654;
double Radians(double degrees) { return degrees * kPi / 180.0; }

TEST(Dl6wuStackingDistance, KnownBeamwidths) {
    // At 299.7925 MHz the wavelength is 1 m: D = 1 / (2 sin(B / 2)).
    struct Case {
        double beamwidthDeg;
        double frequencyMHz;
        double distanceM;
    };
    const Case cases[] = {
        {60.0, 299.7925, 1.0},                 // sin 30 = 1/2
        {90.0, 299.7925, 0.70710678},          // 1 / (2 sin 45) = 1/sqrt 2
        {180.0, 299.7925, 0.5},
        // A 2 m beam of 58.0 degrees in the H plane: lambda = 2.077564 m,
        // 2 sin 29 = 0.969619, D = 2.142660 m.
        {58.0, 144.3, 2.142660},
        // 20 degrees at 432 MHz: lambda = 0.693964 m, 2 sin 10 = 0.347296,
        // D = 1.998190 m.
        {20.0, 432.0, 1.998190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beamwidthDeg);
        const auto d = Dl6wuStackingDistanceM(Radians(c.beamwidthDeg), c.frequencyMHz);
        ASSERT_TRUE(d);
        EXPECT_NEAR(*d, c.distanceM, 2e-6);
    }
}

TEST(Dl6wuStackingDistance, NoDistanceWithoutABeamwidthOrAFrequency) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Dl6wuStackingDistanceM(0.0, 144.0));       // the pattern never fell 3 dB
    EXPECT_FALSE(Dl6wuStackingDistanceM(-0.5, 144.0));
    EXPECT_FALSE(Dl6wuStackingDistanceM(Radians(360.0), 144.0));
    EXPECT_FALSE(Dl6wuStackingDistanceM(nan, 144.0));
    EXPECT_FALSE(Dl6wuStackingDistanceM(1.0, 0.0));
    EXPECT_FALSE(Dl6wuStackingDistanceM(1.0, nan));
}

}  // namespace
}  // namespace elemira
