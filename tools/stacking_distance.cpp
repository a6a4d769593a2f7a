/*
 * Computes DL6WU's stacking distance in metres, refusing beamwidths and frequencies the formula
 * cannot use.
 */
#include "tools/stacking_distance.h"

#include <cmath>

#include "core/design.h"

namespace elemira {

std::optional<double> Dl6wuStackingDistanceM(double beamwidthRad, double frequencyMHz) {
    constexpr double kPi = 3.141592654;
    if (!(beamwidthRad > 0.0) || !(beamwidthRad < 2.0 * kPi) || !(frequencyMHz > 0.0) || !std::isfinite(frequencyMHz))
        return std::nullopt;
    const double wavelengthM = kSpeedOfLight / frequencyMHz;
    // A 60-degree beamwidth gives sin 30° = 0.5, so the distance is one wavelength.
    return wavelengthM / (2.0 * std::sin(beamwidthRad / 2.0));
}

}  // namespace elemira
