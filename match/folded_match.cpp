// Folded dipole: an arm of another diameter runs under the whole driven
// element, joined to it at both ends, and the line is fed through a
// capacitor in each leg of the arm. The step-up N = Z/R is reached by the
// arm's diameter; each half of the arm is a shorted line L2/2 long in
// parallel with the stepped-up antenna, and the capacitors take away the
// inductive reactance left.

#include <cmath>

#include "match/match_arithmetic.h"
#include "match/match_calculators.h"
#include "match/match_outcomes.h"

namespace elemira {

MatchResult CalcFoldedMatch(const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, false);
    const float z = inputs.LineImpedance;
    const float s = inputs.SpacingM;
    if (s <= 0.0f || z <= 0.0f) return MatchRefused(inputs);

    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float f = design.FrequencyMHz;
    const float halfLength = design.ElementLength[2] / 2.0f;
    const float re = design.ElementDiameter[2] / 2.0f;
    ArithmeticTrap trap;

    // First estimate of the arm radius from the simple folded-dipole law:
    // current ratio n = sqrt(N) = 1 + ln(S/ra)/ln(S/re), so
    // ra = exp(ln S - (n - 1) ln(S/re)).
    const double current = trap.Single(trap.Sqrt(trap.Divide(z, r)));
    const float ra =
        trap.Single(std::exp(trap.Ln(s) - (current - 1.0) * trap.Ln(trap.Divide(s, re))));
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (ra < 0.0005f) return MatchRefused(inputs, kMatchArmTooThin, kMatchArmTooThinTitle);

    const ArmLine arm = ArmLineOf(re, ra, s, trap);
    // Each half of the arm: a shorted line L2/2 long, Z0' tan(beta L2/2).
    const double beta = static_cast<double>(f) / kMatchLightMetresMHz * kMatchTwoPi;
    const float stub = trap.Single(static_cast<double>(arm.SectionZ0) * std::tan(beta * halfLength));
    if (trap.Tripped()) return MatchBadValues(inputs);
    const Impedance zt = TransformedImpedance(r, x, arm.StepUpRatio, stub, ArmForm::Full, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (zt.X < 0.0f) return MatchRefused(inputs, kMatchTooMuchCapacitive);

    MatchResult out;
    out.Inputs = inputs;
    out.StepUpRatio = arm.StepUpRatio;
    out.MatchSectionZ0 = arm.SectionZ0;
    // One capacitor in each leg, each of reactance Xt/2: 10^6/(2 pi f C) = Xt/2.
    // Less than 1 ohm left is not worth a capacitor.
    const float c = trap.Single(trap.Divide(1000000.0, static_cast<double>(f) * kMatchPi * zt.X));
    out.MatchParam4 = (c < 0.0f || zt.X < 1.0f) ? 0.0f : c;
    // Half the element's length, plus the whole boom correction the element
    // is shown with on a conducting boom.
    out.MatchParam1 = trap.Single(static_cast<double>(design.BoomCorrectionFactor) * design.BoomDiameter +
                                  halfLength);
    out.FoldedArmDiameter = trap.Single(2.0 * ra);
    if (trap.Tripped()) return MatchBadValues(inputs);
    out.MatchStatus = 1.0f;
    out.MatchType = "FOLDED";
    return out;
}

}  // namespace elemira
