// One Classic run: wavenumber, impedance matrix, currents for 1 V on the
// driven element, then input impedance, forward gain and front-to-back ratio
// from the far-field sums of the element currents.
//
// Everything is computed into a scratch copy of the Classic state; the
// design and the state are only written when every number came out defined,
// so a run that cannot be computed leaves the last results in place.

#include "classic/classic_calculate.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "classic/complex_arith.h"
#include "classic/complex_solver.h"
#include "classic/impedance_matrix.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kFourPi = 12.566370616;
constexpr double kFreeSpaceImpedance = 376.99111848;  // ohms, 120*pi
// Gain of a half-wave dipole over isotropic, dB.
constexpr double kDipoleGainDb = 2.15;

// The spacings must rise strictly from element to element.
std::optional<std::string> SpacingOrderProblem(const Design& design) {
    for (int i = 1; i < design.ElementCount; ++i) {
        if (design.ElementSpacing[i] == design.ElementSpacing[i + 1]) {
            return " Spacings " + NumberText(i) + " and " + NumberText(i + 1) +
                   " are the same, this is not allowed. !";
        }
        if (design.ElementSpacing[i] > design.ElementSpacing[i + 1]) {
            return " Spacing " + NumberText(i + 1) + " is out of order, this is not allowed. !";
        }
    }
    return std::nullopt;
}

std::string AtFrequency(const Design& design) {
    return " at " + TrimmedNumberText(design.FrequencyMHz) + " MHz";
}

// Inputs for which the impedance formulas are undefined: no length, no
// radius, sin(k*h) = 0, or an integral argument beyond the reach of the
// series (an element longer than about 0.8 wavelength).
template <class T>
std::optional<std::string> ElementProblem(const Design& design, double k) {
    for (int i = 1; i <= design.ElementCount; ++i) {
        const std::string element = "Element " + TrimmedNumberText(i);
        if (!(design.ElementLength[i] > 0)) {
            return element + " has no length; give it a length greater than 0.";
        }
        if (!(design.ElementDiameter[i] > 0)) {
            return element + " has no diameter; give it a diameter greater than 0.";
        }
        const T h = static_cast<T>(static_cast<double>(design.ElementLength[i]) / 2);
        const T a = static_cast<T>(static_cast<double>(design.ElementDiameter[i]) / 2);
        const SeriesRange<T> range = SelfSeriesRange(h, a, k);
        if (!(range.largest < 10)) {
            // k*(sqrt(a^2 + 4h^2) + 2h) < 10 allows lengths up to about 5/k.
            return element + " is too long for the Classic model" + AtFrequency(design) +
                   ": it computes elements up to about 0.8 wavelength, " +
                   FormatMask(static_cast<float>(5 / k), "0.0###") + " m at this frequency.";
        }
        if (!(range.smallest > 0)) {
            return element + " is too thin for the Classic model" + AtFrequency(design) + ".";
        }
        if (static_cast<T>(std::sin(k * h)) == 0) {
            return element + " is a whole number of wavelengths long" + AtFrequency(design) +
                   "; the Classic model cannot compute it.";
        }
    }
    return std::nullopt;
}

template <class T>
bool AllFinite(const PackedImpedanceMatrix& matrix, int n) {
    for (int at = 1; at <= n * (n + 1) / 2; ++at) {
        if (!std::isfinite(matrix.re[at]) || !std::isfinite(matrix.im[at])) return false;
    }
    return true;
}

struct BasicResults {
    float zinR;
    float zinX;
    float gain;
    float fb;
};

template <class T>
RunResult RunClassic(AppContext& ctx) {
    const Design& design = ctx.design;
    const int n = design.ElementCount;

    const double k = static_cast<double>(design.FrequencyMHz) * kTwoPi / 299.7925;
    if (!(design.FrequencyMHz > 0) || !std::isfinite(k)) {
        return RunResult::Fail("The frequency must be greater than 0 MHz.");
    }
    if (auto problem = ElementProblem<T>(design, k)) return RunResult::Fail(*problem);

    ClassicState next = ctx.classic;
    next.Wavenumber = k;
    FillImpedanceMatrix<T>(design, k, next.ImpedanceMatrix);
    if (!AllFinite<T>(next.ImpedanceMatrix, n)) {
        return RunResult::Fail("The Classic model cannot compute the element impedances of this design" +
                               AtFrequency(design) + ".");
    }

    for (int i = 1; i <= n; ++i) next.Excitation[i] = 0;
    next.Excitation[2] = 1;

    std::array<std::complex<T>, 25>* currentsPtr;
    if constexpr (std::is_same_v<T, double>) {
        currentsPtr = &next.ElementCurrentsDouble;
    } else {
        currentsPtr = &next.ElementCurrents;
    }
    std::array<std::complex<T>, 25>& current = *currentsPtr;
    for (int i = 1; i <= n; ++i) current[i] = {static_cast<T>(next.Excitation[i]), T(0)};

    const std::string singular = "The impedance matrix of this design is singular" + AtFrequency(design) +
                                 ", so the Classic model cannot find the element currents.";
    if (!SolveSymmetric<T>(next.ImpedanceMatrix, n, current)) return RunResult::Fail(singular);
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(current[i].real()) || !std::isfinite(current[i].imag())) {
            return RunResult::Fail(singular);
        }
    }

    // Zin = V/I2 with V = 1. Power into the array is Re(I2)/2, so Re(I2) > 0
    // is needed for a gain.
    const T i2re = current[2].real();
    const T i2im = current[2].imag();
    if (!(i2re > 0)) {
        return RunResult::Fail("The Classic model gives the driven element no positive input resistance" +
                               AtFrequency(design) + ", so gain and front-to-back ratio cannot be computed.");
    }
    BasicResults out{};
    out.zinR = static_cast<float>(ComplexDivRe(T(1), T(0), i2re, i2im));
    out.zinX = static_cast<float>(ComplexDivIm(T(1), T(0), i2re, i2im));

    // Far field along the boom: each element radiates 60*I*(1 - cos(k*h))
    // broadside (Kraus, centre-fed dipole with sinusoidal current), phased by
    // its position; F towards the directors, B towards the back.
    T fr = 0, fi = 0, br = 0, bi = 0;
    for (int i = 1; i <= n; ++i) {
        double sd, cd;
        ::sincos(k * design.ElementSpacing[i], &sd, &cd);
        const double c = static_cast<T>(cd);
        const double s = static_cast<T>(sd);
        const double w = static_cast<T>(1 - std::cos(k * design.ElementLength[i] / 2));
        const double ire = current[i].real();
        const double iim = current[i].imag();
        fr = static_cast<T>(fr + w * (ire * c - iim * s));
        fi = static_cast<T>(fi + w * (ire * s + iim * c));
        br = static_cast<T>(br + w * (iim * s + ire * c));
        bi = static_cast<T>(bi + w * (iim * c - ire * s));
    }
    fr = static_cast<T>(fr * 60.0);
    fi = static_cast<T>(fi * 60.0);
    br = static_cast<T>(br * 60.0);
    bi = static_cast<T>(bi * 60.0);

    // Gain over isotropic: 4*pi*|E|^2 r^2 / (eta * Re(I2)) with P_in = Re(I2)/2.
    const double forward = static_cast<double>(fr) * fr + static_cast<double>(fi) * fi;
    const double backward = static_cast<double>(br) * br + static_cast<double>(bi) * bi;
    const float linearGain = static_cast<float>(forward * kFourPi / (i2re * kFreeSpaceImpedance));
    if (!(linearGain > 0) || !std::isfinite(linearGain)) {
        return RunResult::Fail("The Classic model gives no forward radiation for this design" +
                               AtFrequency(design) + ", so its gain cannot be computed.");
    }
    const float linearFB = backward == 0 ? 0.0f : static_cast<float>(forward / backward);
    if (!(linearFB > 0) || !std::isfinite(linearFB)) {
        return RunResult::Fail("The Classic model gives no backward radiation for this design" +
                               AtFrequency(design) + ", so its front-to-back ratio cannot be computed.");
    }
    const float gainDbi = static_cast<float>(10.0 * Log10(linearGain));
    out.gain = ctx.options.GainDisplay == 1 ? gainDbi : static_cast<float>(gainDbi - kDipoleGainDb);
    out.fb = static_cast<float>(10.0 * Log10(linearFB));
    if (!std::isfinite(out.zinR) || !std::isfinite(out.zinX) || !std::isfinite(out.gain) ||
        !std::isfinite(out.fb)) {
        return RunResult::Fail("The Classic model cannot compute this design" + AtFrequency(design) + ".");
    }

    next.LinearGain = linearGain;
    next.LinearFB = linearFB;
    if constexpr (std::is_same_v<T, double>) {
        for (int i = 0; i <= kMaxElements; ++i) {
            next.ElementCurrents[i] = {static_cast<float>(next.ElementCurrentsDouble[i].real()),
                                       static_cast<float>(next.ElementCurrentsDouble[i].imag())};
        }
    }
    ctx.classic = next;

    Design& result = ctx.design;
    result.ResultZinR = out.zinR;
    result.ResultZinX = out.zinX;
    result.ResultGain = out.gain;
    result.ResultFB = out.fb;
    result.ResultModel = "Classic";
    result.ResultSegments = "1";
    result.ResultConductor = "Lossless";
    return RunResult::Ok();
}

}  // namespace

float Log10(float x) { return static_cast<float>(std::log(static_cast<double>(x)) * 0.434294481903252); }

RunResult ClassicCalculate(AppContext& ctx) {
    if (ctx.design.ElementCount < 2) return RunResult::Fail("Insufficient Data");
    if (ctx.design.ElementCount > kMaxElements) {
        return RunResult::Fail("The Classic model computes at most " + TrimmedNumberText(kMaxElements) +
                               " elements.");
    }
    if (auto problem = SpacingOrderProblem(ctx.design)) return RunResult::Fail(*problem);
    if (ctx.options.ClassicPrecision == 0) return RunClassic<float>(ctx);
    return RunClassic<double>(ctx);
}

}  // namespace elemira
