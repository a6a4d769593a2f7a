#include "core/sweep_points.h"

#include <cmath>

#include "core/result_series.h"

namespace elemira {

std::vector<float> SweepFrequencies(float fromMHz, float toMHz) {
    std::vector<float> points;
    if (!std::isfinite(fromMHz) || !std::isfinite(toMHz) || toMHz < fromMHz) return points;
    if (toMHz == fromMHz) return {fromMHz};
    // Each point from the start, not from the point before: a step added
    // 50 times in single precision drifts (142 to 146 MHz ended at 145.92).
    const double span = static_cast<double>(toMHz) - fromMHz;
    for (int i = 0; i < kSweepSteps; ++i)
        points.push_back(static_cast<float>(fromMHz + span * i / kSweepSteps));
    points.push_back(toMHz);
    return points;
}

std::optional<std::string> SweepRangeProblem(float fromMHz, float toMHz) {
    if (!std::isfinite(fromMHz) || !std::isfinite(toMHz))
        return std::string("The frequency range is not a valid number, try again");
    if (!(toMHz > fromMHz))
        return std::string("The To Frequency must be Higher than the From Frequency, try again");
    // Every point must lie above the one before, or the curves would fold
    // back on a frequency already drawn.
    const std::vector<float> points = SweepFrequencies(fromMHz, toMHz);
    for (size_t i = 1; i < points.size(); ++i)
        if (!(points[i] > points[i - 1]))
            return std::string("The frequency range is too narrow to sweep in 50 steps, try a wider range");
    return std::nullopt;
}

std::vector<float> PatternExportAngles() {
    std::vector<float> angles;
    const float step = static_cast<float>(3.141592654 / 240.0);
    for (float a = 0.0f; a <= 3.1415927f && angles.size() < 251; a = a + step) angles.push_back(a);
    return angles;
}

}  // namespace elemira
