// The three networks that put one reactance across the feed point: a
// capacitor, an inductor, or a hairpin (a shorted two-wire stub acting as
// an inductor). Seen as a parallel circuit, Za = R + jX is the resistance
// Rp = R + X^2/R in parallel with the reactance Xp = X + R^2/X; the shunt
// element cancels Xp and leaves Rp on the line. So the antenna's reactance
// must have the opposite sign to the element's, and Rp can only be above R.
//
// The antenna reactance for a perfect match is the one that makes Rp equal
// to the line impedance Z: R + X^2/R = Z, X = +-sqrt(R (Z - R)).

#include <cmath>
#include <optional>

#include "match/match_arithmetic.h"
#include "match/match_calculators.h"
#include "match/match_outcomes.h"

namespace elemira {

namespace {

// The reactance that, in parallel with Rp, makes the antenna's Za:
// X + R^2/X, for a reactance of either sign.
double ParallelReactance(float r, float x, ArithmeticTrap& trap) {
    const double rd = r;
    return trap.Divide(rd * rd, x) + x;
}

// sqrt(R (Z - R)), the size of the reactance for a perfect match.
float MatchingReactance(float r, float z, ArithmeticTrap& trap) {
    const double rd = r;
    return trap.Single(trap.Sqrt(rd * (static_cast<double>(z) - rd)));
}

// A refusal only for the sign of the antenna's reactance: when the
// resistance suits the line (0 < R <= Z), the reactance of a perfect match,
// sign included, goes with the message, for the matcher to offer.
MatchResult WrongReactanceSign(const MatchInputs& inputs, const char* message, float r, float z, float sign) {
    std::optional<float> suggested;
    if (r > 0.0f && z >= r) {
        ArithmeticTrap trap;
        const float size = MatchingReactance(r, z, trap);
        if (!trap.Tripped()) suggested = sign * size;
    }
    return MatchRefused(inputs, message, suggested);
}

}  // namespace

MatchResult CalcCapacitorMatch(const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, true);
    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float z = inputs.LineImpedance;
    const float f = design.FrequencyMHz;

    if (x < 0.0f) return WrongReactanceSign(inputs, kMatchNeedsInductiveAntenna, r, z, 1.0f);
    ArithmeticTrap trap;
    const float rp = ParallelResistance(r, x, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    // No test of a line impedance of 0 or less: it is below any positive R.
    if (z < r) return MatchRefused(inputs, kMatchResistanceAboveLine);

    MatchResult out;
    out.Inputs = inputs;
    out.SuggestedReactance = MatchingReactance(r, z, trap);
    out.MatchStatus = ParallelVswr(rp, z, trap);
    // The capacitor's reactance 10^6/(2 pi f C) (MHz, pF) equals Xp.
    out.MatchParam4 = trap.Single(trap.Divide(1000000.0, ParallelReactance(r, x, trap) * f * kMatchTwoPi));
    if (trap.Tripped()) return MatchBadValues(inputs);
    out.MatchType = "CMATCH";
    return out;
}

MatchResult CalcInductorMatch(const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, true);
    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float z = inputs.LineImpedance;
    const float f = design.FrequencyMHz;

    // An inductive antenna would need a negative inductance.
    if (x > 0.0f) return WrongReactanceSign(inputs, kMatchNeedsCapacitiveAntenna, r, z, -1.0f);
    ArithmeticTrap trap;
    const float xn = -x;
    const float rp = ParallelResistance(r, xn, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (z <= 0.0f) return MatchRefused(inputs);
    if (z < r) return MatchRefused(inputs, kMatchResistanceAboveLine);

    MatchResult out;
    out.Inputs = inputs;
    const float suggested = MatchingReactance(r, z, trap);
    out.MatchStatus = ParallelVswr(rp, z, trap);
    // The inductor's reactance 2 pi f L (MHz, uH) equals -Xp.
    out.MatchParam4 = trap.Single(trap.Divide(ParallelReactance(r, xn, trap), f * kMatchTwoPi));
    if (trap.Tripped()) return MatchBadValues(inputs);
    out.SuggestedReactance = -suggested;
    out.MatchType = "LMATCH";
    return out;
}

MatchResult CalcHairpinMatch(const Design& design, const MatchInputs& inputs) {
    if (TooFewElements(design)) return MatchInsufficientData(inputs, false);
    const float r = design.ResultZinR;
    const float x = design.ResultZinX;
    const float z = inputs.LineImpedance;
    const float f = design.FrequencyMHz;
    const double spacing = inputs.SpacingM;
    const double rodDiameter = inputs.ArmDiameterM;

    if (x > 0.0f) return WrongReactanceSign(inputs, kMatchNeedsCapacitiveAntenna, r, z, -1.0f);
    ArithmeticTrap trap;
    const float xn = -x;
    const float rp = ParallelResistance(r, xn, trap);
    if (trap.Tripped()) return MatchBadValues(inputs);
    if (z <= 0.0f) return MatchRefused(inputs);
    if (z < r) return MatchRefused(inputs, kMatchResistanceAboveLine);

    MatchResult out;
    out.Inputs = inputs;
    const float suggested = MatchingReactance(r, z, trap);
    out.MatchStatus = ParallelVswr(rp, z, trap);
    // The inductive reactance the stub must show.
    const double needed = trap.Single(ParallelReactance(r, xn, trap));
    // Two-wire line of rods D thick, S apart, in air: 276 log10(2S/D) ohms.
    const float lineZ = trap.Single(276.0 * trap.Log10(trap.Divide(2.0 * spacing, rodDiameter)));
    // A shorted line shows j Zh tan(theta): theta = atan(XL/Zh), in degrees.
    const double degrees = trap.Single(std::atan(trap.Divide(needed, lineZ)) * 180.0 / kMatchPi);
    // Degrees to metres of wavelength; the rods are cut to 0.975 of that
    // electrical length.
    out.MatchParam1 = trap.Single(trap.Divide(degrees * kMatchLightMetresMHz * 0.975, f * 360.0));
    out.MatchParam4 = 0.0f;
    out.MatchSectionZ0 = lineZ;
    if (trap.Tripped()) return MatchBadValues(inputs);
    out.SuggestedReactance = -suggested;
    out.MatchType = "HAIRPIN";
    return out;
}

}  // namespace elemira
