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

#include "classic/complex_solver.h"
#include "classic/far_field_results.h"
#include "classic/impedance_matrix.h"
#include "core/number_text.h"
#include "core/design_state.h"

namespace elemira {

namespace {

constexpr double kTwoPi = 6.283185308;

std::string AtFrequency(const Design& design) {
    return " at " + TrimmedNumberText(design.FrequencyMHz) + " MHz";
}

// Inputs for which the impedance formulas are undefined: no length, no
// radius, sin(k*h) = 0, or an integral argument beyond the reach of the
// series (an element longer than about 0.8 wavelength).
template <class T>
std::optional<std::string> ElementProblem(const Design& design, double k) {
    for (int i = 1; i <= design.ElementCount; ++i) {
        const auto element = [i] { return "Element " + TrimmedNumberText(i); };
        if (!(design.ElementLength[i] > 0)) {
            return element() + " has no length; give it a length greater than 0.";
        }
        if (!(design.ElementDiameter[i] > 0)) {
            return element() + " has no diameter; give it a diameter greater than 0.";
        }
        const T h = static_cast<T>(static_cast<double>(design.ElementLength[i]) / 2);
        const T a = static_cast<T>(static_cast<double>(design.ElementDiameter[i]) / 2);
        const SeriesRange<T> range = SelfSeriesRange(h, a, k);
        if (!(range.largest < 10)) {
            // k*(sqrt(a^2 + 4h^2) + 2h) < 10 allows lengths up to about 5/k.
            return element() + " is too long for the Classic model" + AtFrequency(design) +
                   ": it computes elements up to about 0.8 wavelength, " +
                   FormatMask(static_cast<float>(5 / k), "0.0###") + " m at this frequency.";
        }
        if (!(range.smallest > 0)) {
            return element() + " is too thin for the Classic model" + AtFrequency(design) + ".";
        }
        if (static_cast<T>(std::sin(k * h)) == 0) {
            return element() + " is a whole number of wavelengths long" + AtFrequency(design) +
                   "; the Classic model cannot compute it.";
        }
    }
    return std::nullopt;
}

bool AllFinite(const PackedImpedanceMatrix& matrix, int n) {
    for (int at = 1; at <= n * (n + 1) / 2; ++at) {
        if (!std::isfinite(matrix.re[at]) || !std::isfinite(matrix.im[at])) return false;
    }
    return true;
}

template <class T>
RunResult RunClassic(const Design& design, const Options& options, ClassicState& state, ClassicResults& results) {
    const int n = design.ElementCount;

    const double k = static_cast<double>(design.FrequencyMHz) * kTwoPi / 299.7925;
    if (!(design.FrequencyMHz > 0) || !std::isfinite(k)) {
        return RunResult::Fail("The frequency must be greater than 0 MHz.");
    }
    if (auto problem = ElementProblem<T>(design, k)) return RunResult::Fail(*problem);
    // Two elements that share metal are one conductor, not the coupled thin
    // wires the model computes: its numbers there describe no antenna.
    if (auto problem = OverlapProblem(design)) return RunResult::Fail(*problem);

    ClassicState next = state;
    next.Wavenumber = k;
    FillImpedanceMatrix<T>(design, k, next.ImpedanceMatrix);
    if (!AllFinite(next.ImpedanceMatrix, n)) {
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

    bool solved = SolveSymmetric<T>(next.ImpedanceMatrix, n, current);
    for (int i = 1; solved && i <= n; ++i) {
        solved = std::isfinite(current[i].real()) && std::isfinite(current[i].imag());
    }
    if (!solved) {
        return RunResult::Fail("The impedance matrix of this design is singular" + AtFrequency(design) +
                               ", so the Classic model cannot find the element currents.");
    }

    BasicResults out;
    if (RunResult derived = DeriveBasicResults<T>(design, k, current, options.GainDisplay, out); !derived) {
        return derived;
    }

    next.LinearGain = out.LinearGain;
    next.LinearFB = out.LinearFB;
    if constexpr (std::is_same_v<T, double>) {
        for (int i = 0; i <= kMaxElements; ++i) {
            next.ElementCurrents[i] = {static_cast<float>(next.ElementCurrentsDouble[i].real()),
                                       static_cast<float>(next.ElementCurrentsDouble[i].imag())};
        }
    }
    state = next;

    results.ZinR = out.ResultZinR;
    results.ZinX = out.ResultZinX;
    results.Gain = out.ResultGain;
    results.FB = out.ResultFB;
    return RunResult::Ok();
}

}  // namespace

std::optional<std::string> ClassicDesignProblem(const Design& design) {
    if (design.ElementCount < 2) return kInsufficientData;
    if (design.ElementCount > kMaxElements) {
        return "The Classic model computes at most " + TrimmedNumberText(kMaxElements) + " elements.";
    }
    return SpacingProblem(design);
}

RunResult ClassicCalculate(const Design& design, const Options& options, ClassicState& state,
                           ClassicResults& results) {
    if (auto problem = ClassicDesignProblem(design)) return RunResult::Fail(*problem);
    if (options.ClassicPrecision == 0) return RunClassic<float>(design, options, state, results);
    return RunClassic<double>(design, options, state, results);
}

void StoreClassicResults(Design& design, const ClassicResults& results) {
    design.ResultZinR = results.ZinR;
    design.ResultZinX = results.ZinX;
    design.ResultGain = results.Gain;
    design.ResultFB = results.FB;
    design.ResultModel = "Classic";
    design.ResultSegments = "1";
    design.ResultConductor = "Lossless";
}

}  // namespace elemira
