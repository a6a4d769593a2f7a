#include "match/direct_match.h"

#include <cmath>

#include "plots/basic_calculation.h"

namespace elemira {

DirectMatchOutcome CalcDirectMatch(AppContext& ctx, UserInterface& ui) {
    DirectMatchOutcome out;
    Design& d = ctx.design;
    if (d.ElementCount <= 1) {
        ui.Message("Insufficient Data");
        return out;
    }
    d.MatchType = "";
    const float z = d.LineImpedance;
    if (z <= 0.0f) return out;

    BasicCalculation(ctx, ui);

    // Reflection coefficient of R + jX on a line of impedance Z.
    const float r = d.ResultZinR;
    const float x = d.ResultZinX;
    const float below = r - z;
    const float above = r + z;
    const float den = above * above + x * x;
    const float rho = den > 0.0f ? std::sqrt((below * below + x * x) / den) : 1.0f;
    if (!(rho < 1.0f)) {
        // Zero (or negative) input resistance reflects everything: the VSWR
        // has no finite value and nothing is designed.
        ui.Message("The antenna has no input resistance, a direct connection gives no finite VSWR. Try different values");
        return out;
    }
    out.MatchStatus = (rho + 1.0f) / (1.0f - rho);
    d.MatchType = "Direct Connection";
    ui.RefreshMainWindow(ctx);
    return out;
}

}  // namespace elemira
