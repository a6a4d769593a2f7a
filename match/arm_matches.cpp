// Gamma, tee and omega matches: an arm beside the driven element, shorted to
// it at its far end, steps the antenna up by N and puts the shorted line it
// forms with the element (reactance P) across it. The arm length sets P so
// that the resistance the line sees is its own impedance Z; the series
// capacitor then takes away the inductive reactance left.
//
// With the half form (gamma, omega: one arm) the transformed resistance is
// 2 P^2 N R / |N Za + j2P|^2; setting it to Z gives
//   (4Z - 2NR) P^2 + 4XNZ P + (R^2 + X^2) N^2 Z = 0,
// and the full form (tee: two arms) 4 P^2 N R / |N Za + j2P|^2 = Z gives the
// same with 4Z - 4NR.

#include <cmath>

#include "match/match_arithmetic.h"
#include "match/match_calculators.h"
#include "match/match_not_possible.h"
#include "match/match_outcomes.h"

namespace elemira {

namespace {

enum class ArmNetwork { Gamma, Tee, Omega };

MatchResult CalcArmWithCapacitor(ArmNetwork network, const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, false);
    const float z = inputs.LineImpedance;
    const float s = inputs.SpacingM;
    const float armDiameter = inputs.ArmDiameterM;
    if (armDiameter <= 0.0f || s <= 0.0f || z <= 0.0f) return MatchRefused(inputs);

    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float f = design.FrequencyMHz;
    const bool tee = network == ArmNetwork::Tee;
    ArithmeticTrap trap;
    const float re = design.ElementDiameter[2] / 2.0f;
    const ArmLine arm = ArmLineOf(re, armDiameter / 2.0f, s, trap);
    const double n = arm.StepUpRatio;
    if (trap.Tripped()) return MatchBadValues(inputs);
    // Why no arm length serves, and what would raise the step-up.
    auto tooLow = [&](double reached) {
        return MatchRefused(inputs,
                            StepUpTooLowMessage(r, static_cast<float>(reached), z,
                                                StepUpAdvice(re, armDiameter / 2.0f, s, true)),
                            std::nullopt);
    };

    // The stepped-up resistance must reach the line's: N R (gamma, omega) or
    // 2 N R (tee) at least Z.
    const float reach = trap.Single((tee ? 2.0 : 1.0) * n * r);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (!(reach >= z)) return tooLow(reach);

    const double rd = r, xd = x, zd = z;
    // The most any arm reactance makes of the resistance: N |Za|^2 / 2R for
    // a capacitive antenna, N R / 2 (approached as the arm grows long) for
    // an inductive one; twice that for the tee's two arms. When it stays
    // below Z the quadratic has no root, or no positive one.
    const double most = (tee ? 1.0 : 0.5) * n * (x < 0.0f ? (rd * rd + xd * xd) / rd : rd);
    const double a = trap.Single(4.0 * zd - (tee ? 4.0 : 2.0) * n * rd);
    const double b = trap.Single(4.0 * xd * n * zd);
    const double cq = trap.Single((rd * rd + xd * xd) * n * n * zd);
    const float d = trap.Single(b * b - 4.0 * a * cq);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (d < 0.0f) return tooLow(most);

    const double root = trap.Sqrt(d);
    const float r1 = trap.Single(trap.Divide(-b + root, 2.0 * a));
    const float r2 = trap.Single(trap.Divide(-b - root, 2.0 * a));
    if (trap.Tripped()) return MatchBadValues(inputs);
    const float p = network == ArmNetwork::Omega ? OmegaRoot(r1, r2) : SmallerPositiveRoot(r1, r2);
    if (p == 0.0f) return tooLow(most);

    const Impedance zt = TransformedImpedance(r, x, arm.StepUpRatio, p, tee ? ArmForm::Full : ArmForm::Half, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    // What is left must be inductive, for a series capacitor to cancel it.
    if (zt.X < 0.0f) return MatchRefused(inputs, kMatchTooMuchCapacitive);

    // The omega's shunt capacitor C2 stands across the arm: the arm itself
    // need only be the stub Ps with Ps || -jXc2 = jP, Ps = P Xc2/(P + Xc2).
    float stub = p;
    if (network == ArmNetwork::Omega) {
        const double xc2 = trap.Single(trap.Divide(1000000.0, static_cast<double>(f) * kMatchTwoPi * inputs.C2Pf));
        stub = trap.Single(trap.Divide(p * xc2, p + xc2));
    }

    MatchResult out;
    out.Inputs = inputs;
    out.StepUpRatio = arm.StepUpRatio;
    out.MatchSectionZ0 = arm.SectionZ0;
    out.MatchParam1 = ArmLengthM(stub, arm.SectionZ0, f, trap);
    // A capacitor of reactance Xt: 10^6/(2 pi f C) = Xt (MHz, pF). The tee
    // has one in each leg, each taking Xt/2.
    out.MatchParam4 =
        trap.Single(trap.Divide(tee ? 1000000.0 : 500000.0, static_cast<double>(f) * kMatchPi * zt.X));
    if (trap.Tripped()) return MatchBadValues(inputs);
    out.MatchStatus = 1.0f;
    out.MatchType = tee ? "TEE" : network == ArmNetwork::Omega ? "OMEGA" : "GAMMA";
    return out;
}

}  // namespace

MatchResult CalcGammaMatch(const Design& design, const MatchInputs& inputs) {
    return CalcArmWithCapacitor(ArmNetwork::Gamma, design, inputs);
}

MatchResult CalcTeeMatch(const Design& design, const MatchInputs& inputs) {
    return CalcArmWithCapacitor(ArmNetwork::Tee, design, inputs);
}

MatchResult CalcOmegaMatch(const Design& design, const MatchInputs& inputs) {
    return CalcArmWithCapacitor(ArmNetwork::Omega, design, inputs);
}

}  // namespace elemira
