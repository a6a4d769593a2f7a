// The feed line connected straight to the driven element: nothing to design,
// the VSWR is that of Za on the line.

#include <cmath>

#include "match/match_calculators.h"
#include "match/match_outcomes.h"

namespace elemira {

MatchResult CalcDirectMatch(const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, false);
    const float z = inputs.LineImpedance;
    if (z <= 0.0f) return MatchRefused(inputs);

    // Reflection coefficient of R + jX on a line of impedance Z. R - Z and
    // R + Z are single; the rest is formed in double and rounded once.
    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float below = r - z;
    const float above = r + z;
    const double xx = static_cast<double>(x) * x;
    const double den = static_cast<double>(above) * above + xx;
    const float rho =
        den > 0.0 ? static_cast<float>(std::sqrt((static_cast<double>(below) * below + xx) / den)) : 1.0f;
    // No input resistance (or a negative one) reflects everything: no finite
    // VSWR, nothing designed.
    if (!(rho < 1.0f)) return MatchBadValues(inputs);

    MatchResult out;
    out.Inputs = inputs;
    out.MatchStatus = static_cast<float>((static_cast<double>(rho) + 1.0) / (1.0 - rho));
    out.MatchType = "Direct Connection";
    return out;
}

}  // namespace elemira
