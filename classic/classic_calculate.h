#pragma once
// One Classic run: from the current design to input impedance, forward gain
// and front-to-back ratio, with the element currents kept for the pattern.

#include "core/context.h"
#include "core/run_result.h"

namespace elemira {

// Runs the single or double variant by Options::ClassicPrecision. On success
// writes ResultZinR/X, ResultGain, ResultFB, ResultModel "Classic",
// ResultSegments "1", ResultConductor "Lossless" and the classic state; on
// failure (spacing order, undefined arithmetic) stores no result and returns
// the message to show.
RunResult ClassicCalculate(AppContext& ctx);

// ln(x) * 0.434294481903252 rounded to single.
float Log10(float x);

}  // namespace elemira
