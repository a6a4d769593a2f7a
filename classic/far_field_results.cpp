// Basic results of a Classic run. The float run stores the accumulators and
// the per-element phase and weight as floats, evaluating each expression in
// double.

#include "classic/far_field_results.h"

#include <cmath>
#include <string>

#include "classic/classic_calculate.h"
#include "core/complex_arith.h"
#include "core/number_text.h"
#include "core/exact_single_rounding.h"  // last: keeps the float roundings

namespace elemira {

namespace {

constexpr double kFourPi = 12.566370616;
constexpr double kFreeSpaceImpedance = 376.99111848;  // ohms, 120*pi
// Gain of a half-wave dipole over isotropic, dB.
constexpr double kDipoleGainDb = 2.15;

std::string AtFrequency(const Design& design) {
    return " at " + TrimmedNumberText(design.FrequencyMHz) + " MHz";
}

}  // namespace

template <class T>
RunResult DeriveBasicResults(const Design& design, double k, const std::array<std::complex<T>, 25>& current,
                             int16_t gainDisplay, BasicResults& out) {
    const int n = design.ElementCount;

    // Zin = V/I2 with V = 1; the power into the array is Re(I2)/2, so a gain
    // needs Re(I2) > 0.
    const T i2re = current[2].real();
    const T i2im = current[2].imag();
    if (!(i2re > 0)) {
        return RunResult::Fail("The Classic model gives the driven element no positive input resistance" +
                               AtFrequency(design) + ", so gain and front-to-back ratio cannot be computed.");
    }
    out.ResultZinR = static_cast<float>(ComplexDivRe(T(1), T(0), i2re, i2im));
    out.ResultZinX = static_cast<float>(ComplexDivIm(T(1), T(0), i2re, i2im));

    // Far field along the boom: each element radiates 60*I*(1 - cos(k*h))
    // broadside (centre-fed wire with sinusoidal current, Kraus "Antennas"),
    // phased by its position; F towards the directors, B towards the back.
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

    // Gain over isotropic: 4*pi*r^2*|E|^2 / (eta * Re(I2)).
    const double forward = static_cast<double>(fr) * fr + static_cast<double>(fi) * fi;
    const double backward = static_cast<double>(br) * br + static_cast<double>(bi) * bi;
    out.LinearGain = static_cast<float>(forward * kFourPi / (i2re * kFreeSpaceImpedance));
    if (!(out.LinearGain > 0) || !std::isfinite(out.LinearGain)) {
        return RunResult::Fail("The Classic model gives no forward radiation for this design" +
                               AtFrequency(design) + ", so its gain cannot be computed.");
    }
    out.LinearFB = backward == 0 ? 0.0f : static_cast<float>(forward / backward);
    if (!(out.LinearFB > 0) || !std::isfinite(out.LinearFB)) {
        return RunResult::Fail("The Classic model gives no backward radiation for this design" +
                               AtFrequency(design) + ", so its front-to-back ratio cannot be computed.");
    }
    const float gainDbi = static_cast<float>(10.0 * Log10(out.LinearGain));
    out.ResultGain = gainDisplay == 1 ? gainDbi : static_cast<float>(gainDbi - kDipoleGainDb);
    out.ResultFB = static_cast<float>(10.0 * Log10(out.LinearFB));
    if (!std::isfinite(out.ResultZinR) || !std::isfinite(out.ResultZinX) || !std::isfinite(out.ResultGain) ||
        !std::isfinite(out.ResultFB)) {
        return RunResult::Fail("The Classic model cannot compute this design" + AtFrequency(design) + ".");
    }
    return RunResult::Ok();
}

template RunResult DeriveBasicResults<float>(const Design&, double, const std::array<std::complex<float>, 25>&,
                                             int16_t, BasicResults&);
template RunResult DeriveBasicResults<double>(const Design&, double, const std::array<std::complex<double>, 25>&,
                                              int16_t, BasicResults&);

}  // namespace elemira
