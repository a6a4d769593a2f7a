#pragma once
// One Classic run: from the current design to input impedance, forward gain
// and front-to-back ratio, with the element currents kept for the pattern.

#include <optional>
#include <string>

#include "classic/classic_state.h"
#include "core/design.h"
#include "core/log10.h"
#include "core/options.h"
#include "core/run_result.h"

namespace elemira {

// What one Classic run gives: input impedance (ohms), forward gain (dBd
// with GainDisplay 0, dBi with 1) and front-to-back ratio (dB).
struct ClassicResults {
    float ZinR = 0.0f;
    float ZinX = 0.0f;
    float Gain = 0.0f;
    float FB = 0.0f;
};

// Why the design cannot be handed to the model at all: "Insufficient Data",
// more elements than the model holds, or the spacing order.
std::optional<std::string> ClassicDesignProblem(const Design& design);

// Runs the single or double variant by Options::ClassicPrecision. On success
// fills results and the classic state (wavenumber, matrix, excitation,
// currents, linear gain and front-to-back ratio). On failure (a design
// problem as above, elements that overlap (core/design_state.h, the check
// the NEC-2 deck makes too), or a design whose arithmetic is undefined: no
// frequency, an element without length or diameter or longer than about 0.8
// wavelength, a singular matrix, no positive input resistance, no forward or
// backward field) it changes neither and returns the message to show.
RunResult ClassicCalculate(const Design& design, const Options& options, ClassicState& state,
                           ClassicResults& results);

// The results of a Classic run as the design keeps them: ResultZinR/X,
// ResultGain, ResultFB, ResultModel "Classic", ResultSegments "1",
// ResultConductor "Lossless".
void StoreClassicResults(Design& design, const ClassicResults& results);


}  // namespace elemira
