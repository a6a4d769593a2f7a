#pragma once
// One Classic run: from the current design to input impedance, forward gain
// and front-to-back ratio, with the element currents kept for the pattern.

#include "core/context.h"
#include "core/run_result.h"

namespace elemira {

// Runs the single or double variant by Options::ClassicPrecision. On success
// writes ResultZinR/X, ResultGain (dBd with GainDisplay 0, dBi with 1),
// ResultFB, ResultModel "Classic", ResultSegments "1", ResultConductor
// "Lossless" and the classic state (wavenumber, matrix, excitation, currents,
// linear gain and front-to-back ratio). On failure ("Insufficient Data", the
// spacing order, or a design whose arithmetic is undefined: no frequency, an
// element without length or diameter or longer than about 0.8 wavelength, a
// singular matrix, no positive input resistance, no forward or backward
// field) it stores nothing at all and returns the message to show.
RunResult ClassicCalculate(AppContext& ctx);

// ln(x) * 0.434294481903252 rounded to single.
float Log10(float x);

}  // namespace elemira
