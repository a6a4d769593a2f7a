/*
 * The four matcher inputs map to and from the design's fields, and a kind or a matcher code is
 * routed to its calculator. A result is then stored with rules that decide which design fields a
 * success, a failure or an unknown code may touch.
 */
#include "match/match_calculators.h"

#include "match/match_outcomes.h"

namespace elemira {

// Holds the same field mapping as StoreMatchInputs, so storing the inputs read here writes the
// four fields back unchanged.
MatchInputs MatchInputsOf(const Design& design) {
    MatchInputs in;
    in.LineImpedance = design.LineImpedance;
    in.ArmDiameterM = design.MatchParam3;
    in.SpacingM = design.MatchParam2;
    in.C2Pf = design.MatchParam5;
    return in;
}

void StoreMatchInputs(const MatchInputs& inputs, Design& design) {
    design.LineImpedance = inputs.LineImpedance;
    design.MatchParam3 = inputs.ArmDiameterM;
    design.MatchParam2 = inputs.SpacingM;
    design.MatchParam5 = inputs.C2Pf;
}

MatchResult CalculateMatch(MatchKind kind, const Design& design, const MatchInputs& inputs) {
    switch (kind) {
        case MatchKind::Capacitor: return CalcCapacitorMatch(design, inputs);
        case MatchKind::Inductor: return CalcInductorMatch(design, inputs);
        case MatchKind::Hairpin: return CalcHairpinMatch(design, inputs);
        case MatchKind::Folded: return CalcFoldedMatch(design, inputs);
        case MatchKind::Tee: return CalcTeeMatch(design, inputs);
        case MatchKind::Gamma: return CalcGammaMatch(design, inputs);
        case MatchKind::Omega: return CalcOmegaMatch(design, inputs);
        case MatchKind::Direct: return CalcDirectMatch(design, inputs);
        case MatchKind::TeeNoC: return CalcTeeNoCMatch(design, inputs);
        case MatchKind::GammaNoC: return CalcGammaNoCMatch(design, inputs);
    }
    // Reached only for a value outside the listed kinds; it is refused like an unknown code and
    // keeps MatchType.
    MatchResult none = MatchRefused(inputs);
    none.KeepsMatchType = true;
    return none;
}

MatchResult CalculateMatch(std::string_view matcherCode, const Design& design, const MatchInputs& inputs) {
    if (const auto kind = MatchKindOfCode(matcherCode)) return CalculateMatch(*kind, design, inputs);
    MatchResult none = MatchRefused(inputs);
    none.KeepsMatchType = true;
    return none;
}

std::optional<MatchResult> MatchStopBeforeRecalculation(MatchKind kind, const Design& design,
                                                        const MatchInputs& inputs) {
    if (TooFewElements(design))
        return MatchInsufficientData(inputs, kind == MatchKind::Capacitor || kind == MatchKind::Inductor);
    // Runs the same test CalcDirectMatch makes, so the direct connection stops before
    // recalculating rather than after.
    if (kind == MatchKind::Direct && inputs.LineImpedance <= 0.0f) return MatchRefused(inputs);
    return std::nullopt;
}

void ApplyMatchResult(const MatchResult& result, Design& design) {
    if (result.KeepsMatchType) return;
    StoreMatchInputs(result.Inputs, design);
    // Cleared before the success test, so any stored failure leaves MatchType empty even if the
    // design had one.
    design.MatchType = "";
    // Failures have MatchStatus below 1 and stop here, after their inputs are stored but before
    // any computed value is.
    if (!result.Succeeded()) return;
    // Only the fields the network set are copied; every other design field keeps its earlier
    // value.
    if (result.MatchParam1) design.MatchParam1 = *result.MatchParam1;
    if (result.FoldedArmDiameter) design.FoldedArmDiameter = *result.FoldedArmDiameter;
    if (result.MatchParam4) design.MatchParam4 = *result.MatchParam4;
    if (result.MatchSectionZ0) design.MatchSectionZ0 = *result.MatchSectionZ0;
    if (result.StepUpRatio) design.StepUpRatio = *result.StepUpRatio;
    design.MatchType = result.MatchType;
}

}  // namespace elemira
