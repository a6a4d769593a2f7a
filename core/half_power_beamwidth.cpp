#include "core/half_power_beamwidth.h"

#include <cmath>

namespace elemira {

namespace {

constexpr int kPoints = 241;
constexpr double kHalfPowerLevel = 57.0;
constexpr double kStepRad = 3.141592654 / 240.0;  // 0.75 degrees

}  // namespace

double InterpolatedBeamwidth(const std::array<float, 251>& levels) {
    // The forward point is the reference itself; a fall there is passed
    // over, as the stored beamwidth passes over it.
    for (int j = 1; j < kPoints; ++j) {
        const double below = levels[j];
        if (!(below <= kHalfPowerLevel)) continue;
        const double above = levels[j - 1];
        if (!(above > kHalfPowerLevel) || !std::isfinite(above)) return 2.0 * j * kStepRad;
        // Straight line in dB between the two points on either side of 57.
        const double t = (above - kHalfPowerLevel) / (above - below);
        return 2.0 * (j - 1 + t) * kStepRad;
    }
    return 0.0;
}

double ShownBeamwidth(const std::array<float, 251>& levels, float storedBeamwidth) {
    if (storedBeamwidth == 0.0f) return 0.0;
    return InterpolatedBeamwidth(levels);
}

double BeamwidthTenthsOfDegree(double radians) { return std::round(radians * 1800.0 / 3.141592654) / 10.0; }

double ShownBeamwidthDegrees(const std::array<float, 251>& levels, float storedBeamwidth) {
    return BeamwidthTenthsOfDegree(ShownBeamwidth(levels, storedBeamwidth));
}

}  // namespace elemira
