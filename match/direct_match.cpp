#include "match/direct_match.h"

#include <cmath>

namespace elemira {

std::optional<float> DirectConnectionVswr(float rOhm, float xOhm, float lineOhm) {
    // Reflection coefficient |(Z - Z0) / (Z + Z0)|. R - Z and R + Z are
    // single; the rest is formed in double and rounded once.
    const float below = rOhm - lineOhm;
    const float above = rOhm + lineOhm;
    const double xx = static_cast<double>(xOhm) * xOhm;
    const double den = static_cast<double>(above) * above + xx;
    const float rho =
        den > 0.0 ? static_cast<float>(std::sqrt((static_cast<double>(below) * below + xx) / den)) : 1.0f;
    // Zero (or negative) input resistance reflects everything.
    if (!(rho < 1.0f)) return std::nullopt;
    return static_cast<float>((static_cast<double>(rho) + 1.0) / (1.0 - rho));
}

}  // namespace elemira
