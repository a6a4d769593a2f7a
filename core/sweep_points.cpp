#include "core/sweep_points.h"

#include <cmath>

#include "core/result_series.h"

namespace elemira {

namespace {

float SweepStep(float fromMHz, float toMHz) {
    // The difference and the quotient in double, rounded to single once: the
    // step every reader rebuilds.
    return static_cast<float>((static_cast<double>(toMHz) - fromMHz) / 50.0);
}

}  // namespace

std::vector<float> SweepFrequencies(float fromMHz, float toMHz) {
    std::vector<float> points;
    if (!std::isfinite(fromMHz) || !std::isfinite(toMHz)) return points;
    const float step = SweepStep(fromMHz, toMHz);
    float f = fromMHz;
    while (f <= toMHz && static_cast<int>(points.size()) < kMaxSweepPoints) {
        points.push_back(f);
        const float next = f + step;
        if (!(next > f)) break;  // the step no longer moves the frequency
        f = next;
    }
    return points;
}

std::optional<std::string> SweepRangeProblem(float fromMHz, float toMHz) {
    if (!std::isfinite(fromMHz) || !std::isfinite(toMHz))
        return std::string("The frequency range is not a valid number, try again");
    if (!(toMHz > fromMHz))
        return std::string("The To Frequency must be Higher than the From Frequency, try again");
    // Walk the progression: every point must move it, and it must end within
    // the 56 slots of the series.
    const float step = SweepStep(fromMHz, toMHz);
    float f = fromMHz;
    int count = 0;
    while (f <= toMHz) {
        ++count;
        const float next = f + step;
        if (!(next > f) || count > kMaxSweepPoints)
            return std::string("The frequency range is too narrow to sweep in 50 steps, try a wider range");
        f = next;
    }
    return std::nullopt;
}

std::vector<float> PatternExportAngles() {
    std::vector<float> angles;
    const float step = static_cast<float>(3.141592654 / 240.0);
    for (float a = 0.0f; a <= 3.1415927f && angles.size() < 251; a = a + step) angles.push_back(a);
    return angles;
}

}  // namespace elemira
