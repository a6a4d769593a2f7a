// Tee and gamma matches without capacitors: the arm alone. Its reactance P
// is chosen to leave the transformed impedance purely resistive,
//   Im(1/(N Za) + 1/(j2P)) = 0  gives  P = -(N/2)(R^2 + X^2)/X,
// and what remains is the resistance N (R^2 + X^2)/(2R) (half form), which
// the VSWR compares with the line: with Z for the gamma's one arm, with Z/2
// for the tee (whose full form is twice the half form).
//
// A positive arm reactance needs a capacitive antenna (X < 0). The
// resistance is Z (gamma) or Z/2 (tee) exactly when
//   X^2 = Q - R^2, Q = 2ZR/N (gamma) or ZR/N (tee),
// which is the antenna reactance suggested for a perfect match, and no
// antenna reactance gives a perfect match when R^2 > Q.

#include <cmath>

#include "match/match_arithmetic.h"
#include "match/match_calculators.h"
#include "match/match_not_possible.h"
#include "match/match_outcomes.h"

namespace elemira {

namespace {

enum class NoCapNetwork { Tee, Gamma };

MatchResult CalcArmWithoutCapacitor(NoCapNetwork network, const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, false);
    const float z = inputs.LineImpedance;
    const float s = inputs.SpacingM;
    const float armDiameter = inputs.ArmDiameterM;
    if (armDiameter <= 0.0f || s <= 0.0f || z <= 0.0f) return MatchRefused(inputs);

    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float f = design.FrequencyMHz;
    const bool tee = network == NoCapNetwork::Tee;
    ArithmeticTrap trap;
    const float re = design.ElementDiameter[2] / 2.0f;
    const ArmLine arm = ArmLineOf(re, armDiameter / 2.0f, s, trap);
    const double n = arm.StepUpRatio;
    const double rd = r, xd = x, zd = z;
    const float q = trap.Single(trap.Divide((tee ? 1.0 : 2.0) * zd * rd, n));
    const float rr = trap.Single(rd * rd);
    if (trap.Tripped()) return MatchBadValues(inputs);
    // No reactance brings the resistance down to the line: the lowest left
    // is N R / 2 (gamma) or N R (tee, two arms).
    if (rr > q)
        return MatchRefused(inputs,
                            StepUpTooHighMessage(r, static_cast<float>((tee ? 1.0 : 0.5) * n * rd), z,
                                                 StepUpAdvice(re, armDiameter / 2.0f, s, false)),
                            std::nullopt);

    const float suggested = trap.Single(-trap.Sqrt(static_cast<double>(q) - rr));
    const float p = trap.Single(-(n / 2.0) * trap.Divide(rd * rd + xd * xd, xd));
    if (trap.Tripped()) return MatchBadValues(inputs);
    // An inductive antenna asks for a negative arm reactance, which no
    // shorted arm shorter than a quarter wave gives. Only the antenna's
    // reactance stands in the way: the suggestion goes with the refusal.
    if (!(p > 0.0f)) return MatchRefused(inputs, ArmNeedsCapacitiveMessage(x, suggested), suggested);

    const Impedance zt = TransformedImpedance(r, x, arm.StepUpRatio, p, ArmForm::Half, trap);
    const float vswr = VswrAgainst(zt, tee ? z / 2.0f : z, trap);
    const float length = ArmLengthM(p, arm.SectionZ0, f, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (!(length > 0.0f)) return MatchRefused(inputs, kMatchNotPossible);

    MatchResult out;
    out.Inputs = inputs;
    out.StepUpRatio = arm.StepUpRatio;
    out.MatchSectionZ0 = arm.SectionZ0;
    out.MatchParam1 = length;
    out.SuggestedReactance = suggested;
    out.MatchStatus = vswr;
    out.MatchType = tee ? "TEENOC" : "GAMMANOC";
    return out;
}

}  // namespace

MatchResult CalcTeeNoCMatch(const Design& design, const MatchInputs& inputs) {
    return CalcArmWithoutCapacitor(NoCapNetwork::Tee, design, inputs);
}

MatchResult CalcGammaNoCMatch(const Design& design, const MatchInputs& inputs) {
    return CalcArmWithoutCapacitor(NoCapNetwork::Gamma, design, inputs);
}

}  // namespace elemira
