#include "classic/classic_pattern.h"

#include <cmath>
#include <vector>

#include "classic/classic_calculate.h"
#include "core/sweep_points.h"
#include "core/exact_single_rounding.h"  // last: keeps the float roundings

namespace elemira {

namespace {

// Forward reference direction: 1e-5 rad in single precision, whose cosine
// rounds to 1 in single precision.
constexpr float kForwardAngle = 9.9999997e-6f;
constexpr float kHalfPowerLevel = 57.0f;  // 60 (forward) less 3 dB

// What does not change with the angle, per element (single precision).
struct ElementTerms {
    float spacing;      // metres along the boom
    float halfLengthK;  // kh: electrical half length, rad
    float hFactor;      // 1 - cos(kh): the H-plane factor, same in every direction
    float ire;
    float iim;
};

// E-plane factor of a centre-fed element carrying a sinusoidal current,
// (cos(kh sin a) - cos kh) / cos a, a measured from the boom (Kraus, Antennas,
// thin linear antenna). Near broadside the numerator is the difference of two
// nearly equal cosines; written as a product of sines it keeps its digits, so
// the null along the element axis stays a null.
float EPlaneFactor(float kh, double sinA, float cosA) {
    const double k = kh;
    const double numerator = -2.0 * std::sin(k * (sinA + 1.0) / 2.0) * std::sin(k * (sinA - 1.0) / 2.0);
    return static_cast<float>(numerator / static_cast<double>(cosA));
}

struct Field {
    double er = 0.0, ei = 0.0;  // E plane, in phase and quadrature
    double hr = 0.0, hi = 0.0;  // H plane
};

// Sum of the element fields at angle a, each element phased by its position
// along the boom (path difference spacing * cos a).
Field SumAt(float a, double k, const std::vector<ElementTerms>& elements) {
    const float c = static_cast<float>(std::cos(static_cast<double>(a)));
    const double sinA = std::sin(static_cast<double>(a));
    Field f;
    for (const ElementTerms& t : elements) {
        const float e = static_cast<float>(k * t.spacing * c);
        double sinE, cosE;
        ::sincos(static_cast<double>(e), &sinE, &cosE);
        const float ce = static_cast<float>(cosE);
        const float se = static_cast<float>(sinE);
        const float fe = EPlaneFactor(t.halfLengthK, sinA, c);
        // Formed in double and rounded once, like every stored value.
        const float p = static_cast<float>(static_cast<double>(t.ire) * ce - static_cast<double>(t.iim) * se);
        const float q = static_cast<float>(static_cast<double>(t.ire) * se + static_cast<double>(t.iim) * ce);
        f.er += static_cast<double>(p) * fe;
        f.hr += static_cast<double>(p) * t.hFactor;
        f.ei += static_cast<double>(q) * fe;
        f.hi += static_cast<double>(q) * t.hFactor;
    }
    return f;
}

float Power(double re, double im) {
    const double a = 60.0 * re;
    const double b = 60.0 * im;
    return static_cast<float>(a * a + b * b);
}

// Level on the 60 dB scale; false when the power is not a number.
bool Level(float power, float ref, float& level) {
    if (std::isnan(power) || std::isinf(power)) return false;
    if (power <= 0.0f) {  // no field at all: as far down as the scale goes
        level = 0.0f;
        return true;
    }
    float d = static_cast<float>(10.0 * Log10(power) + 60.0 - ref);
    if (d < 0.0f) d = 0.0f;
    level = d;
    return std::isfinite(d);
}

RunResult NoPattern() {
    return RunResult::Fail("The pattern cannot be computed: the elements radiate no field in the forward direction.");
}

RunResult UndefinedPattern() {
    return RunResult::Fail("The pattern cannot be computed: the element currents give no finite field.");
}

}  // namespace

float PatternBeamwidth(const std::array<float, kPatternPoints>& levels) {
    // A beamwidth of 0 means "not found yet", so a fall at the forward point
    // itself (angle 0) is passed over and the next one counts.
    const std::vector<float> angles = PatternExportAngles();
    float beamwidth = 0.0f;
    for (size_t j = 0; j < angles.size() && j < levels.size(); ++j) {
        if (beamwidth == 0.0f && levels[j] <= kHalfPowerLevel) beamwidth = 2.0f * angles[j];
    }
    return beamwidth;
}

RunResult ClassicPatternFromCurrents(const Design& design, const ClassicState& state,
                                     ClassicPatternLevels& levels) {
    const int n = design.ElementCount;
    if (n < 2) return RunResult::Fail(kInsufficientData);
    const double k = state.Wavenumber;

    std::vector<ElementTerms> elements;
    elements.reserve(n);
    for (int i = 1; i <= n && i <= kMaxElements; ++i) {
        ElementTerms t;
        t.spacing = design.ElementSpacing[i];
        t.halfLengthK = static_cast<float>(static_cast<double>(design.ElementLength[i] / 2.0f) * k);
        t.hFactor = 1.0f - static_cast<float>(std::cos(static_cast<double>(t.halfLengthK)));
        t.ire = state.ElementCurrents[i].real();
        t.iim = state.ElementCurrents[i].imag();
        elements.push_back(t);
    }

    const Field forward = SumAt(kForwardAngle, k, elements);
    const float p0 = Power(forward.er, forward.ei);
    if (std::isnan(p0) || std::isinf(p0)) return UndefinedPattern();
    if (!(p0 > 0.0f)) return NoPattern();
    const float ref = 10.0f * Log10(p0);
    if (!std::isfinite(ref)) return UndefinedPattern();

    ClassicPatternLevels out;
    const std::vector<float> angles = PatternExportAngles();
    for (size_t j = 0; j < angles.size() && j < static_cast<size_t>(kPatternPoints); ++j) {
        const Field f = SumAt(angles[j], k, elements);
        if (!Level(Power(f.hr, f.hi), ref, out.H[j]) || !Level(Power(f.er, f.ei), ref, out.E[j]))
            return UndefinedPattern();
    }
    out.BeamwidthH = PatternBeamwidth(out.H);
    out.BeamwidthE = PatternBeamwidth(out.E);
    levels = out;
    return RunResult::Ok();
}

}  // namespace elemira
