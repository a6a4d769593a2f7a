#include "plots/axis_range.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace elemira {

double NextRoundValue(double v) {
    if (!(v > 0.0) || !std::isfinite(v)) return 1.0;
    static constexpr double kSteps[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0};
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    // log10 may land a hair off for exact powers of ten.
    if (decade > v) decade /= 10.0;
    for (double step : kSteps) {
        const double round = step * decade;
        // The tolerance keeps a value that is a round value but for the
        // single-precision rounding of the series (0.3f is 0.30000001) on
        // that value; a float holds about 7 digits.
        if (round >= v * (1.0 - 1e-6)) return round;
    }
    return 10.0 * decade;
}

AxisRange WidenedRange(AxisRange fixed, const std::vector<double>& values) {
    AxisRange range = fixed;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        if (v < range.low) range.low = v < 0.0 ? -NextRoundValue(-v) : 0.0;
        if (v > range.high) range.high = v > 0.0 ? NextRoundValue(v) : 0.0;
    }
    return range;
}

AxisRange WidenedSymmetricRange(double half, const std::vector<double>& values) {
    double largest = half;
    for (double v : values)
        if (std::isfinite(v) && std::fabs(v) > largest) largest = NextRoundValue(std::fabs(v));
    return {-largest, largest};
}

double GraphAxis::Y(double value) const {
    const double scale = (bottom - top) / (range.high - range.low);
    if (symmetric) return (top + bottom) / 2.0 - value * scale;
    return bottom - (value - range.low) * scale;
}

double GraphAxis::ValueAt(double y) const {
    const double scale = (bottom - top) / (range.high - range.low);
    if (symmetric) return ((top + bottom) / 2.0 - y) / scale;
    return range.low + (bottom - y) / scale;
}

std::string AxisLabel(double value) {
    const bool whole = std::fabs(value - std::round(value)) < 1e-9;
    return FormatMask(value, whole ? "0" : "0.0");
}

}  // namespace elemira
