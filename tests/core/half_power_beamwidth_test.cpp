#include "core/half_power_beamwidth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace elemira {
namespace {

using Cut = std::array<float, 251>;

constexpr double kPi = 3.141592654;
double Degrees(double radians) { return radians * 180.0 / kPi; }

// Level at point j (j * 0.75 degrees from forward) of a pattern given as a
// function of the angle in degrees.
template <class Level>
Cut CutOf(Level level) {
    Cut cut{};
    for (int j = 0; j <= 240; ++j) cut[j] = static_cast<float>(level(0.75 * j));
    return cut;
}

TEST(InterpolatedBeamwidth, CrossingsBetweenPointsAreFoundToATenthOfADegree) {
    struct Case {
        const char* pattern;
        Cut cut;
        double beamwidthDeg;
        double toleranceDeg;
    };
    const Case cases[] = {
        // Falls 0.1 dB per point: 57 exactly at point 30, 22.5 degrees.
        {"straight, on a point", CutOf([](double a) { return 60.0 - 0.1 * a / 0.75; }), 45.0, 1e-6},
        // 0.08 dB per point: 57 at point 37.5, half-way between two points
        // (28.125 degrees), where the stepped rule says 2 * 28.5 = 57.
        {"straight, between points", CutOf([](double a) { return 60.0 - 0.08 * a / 0.75; }), 56.25, 1e-6},
        // A cos^2 power pattern: -3 dB where cos a = 10^(-3/20) = 0.707946,
        // a = 44.9342 degrees; the straight line between the points either
        // side of it (44.25 and 45 degrees) is off by under 0.01 degree.
        {"cos squared", CutOf([](double a) { return 60.0 + 20.0 * std::log10(std::cos(a * kPi / 180.0) + 1e-9); }),
         89.8684, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_NEAR(Degrees(InterpolatedBeamwidth(c.cut)), c.beamwidthDeg, c.toleranceDeg);
    }
}

TEST(InterpolatedBeamwidth, NoCrossingAndTheStoredZeroGiveZero) {
    Cut flat{};
    flat.fill(58.0f);
    EXPECT_EQ(InterpolatedBeamwidth(flat), 0.0);
    // A plane that was not cut keeps its stored 0, whatever old levels its
    // series still hold.
    const Cut falling = CutOf([](double a) { return 60.0 - 0.1 * a / 0.75; });
    EXPECT_EQ(ShownBeamwidth(falling, 0.0f), 0.0);
    EXPECT_NEAR(Degrees(ShownBeamwidth(falling, 0.7854f)), 45.0, 1e-6);
}

}  // namespace
}  // namespace elemira
