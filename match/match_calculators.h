#pragma once
// The ten matching-network calculators: from the driven element's impedance
// Za = ResultZinR + j ResultZinX and the matcher's inputs, the dimensions and
// component values that join it to the feed line.
//
// They read the design (element 2's length and diameter, the frequency, the
// results of the last calculation, the boom for the folded dipole) and write
// nothing: each returns a MatchResult, which ApplyMatchResult stores. The
// caller recalculates the design first, so that Za is current:
//
//     if (auto stop = MatchStopBeforeRecalculation(kind, design, inputs)) ...
//     recalculate (BasicCalculation), then
//     MatchResult r = CalculateMatch(kind, design, inputs);
//     ApplyMatchResult(r, design); show r.Message if it has one.
//
// Everything is single precision: each quantity is formed in double from
// single operands and rounded to single where the calculation keeps it. A
// division by zero, a square root or logarithm out of range, an ArcCosh below
// 1 or an overflow ends the calculation with "Bad values try again"; no
// result ever holds a value that is not finite.

#include <optional>
#include <string>
#include <string_view>

#include "core/design.h"
#include "match/match_types.h"

namespace elemira {

// What the matcher's boxes hold. Each value is the design field of the same
// role once stored (StoreMatchInputs).
struct MatchInputs {
    float LineImpedance = 0.0f;  // Z of the feed line, ohms (LineImpedance)
    float ArmDiameterM = 0.0f;   // arm, or the hairpin's rods, metres (MatchParam3)
    float SpacingM = 0.0f;       // centre to centre, arm to element or rod to rod, metres (MatchParam2)
    float C2Pf = 0.0f;           // the omega's shunt capacitor, pF (MatchParam5)

    bool operator==(const MatchInputs&) const = default;
};

// The design's own match inputs.
MatchInputs MatchInputsOf(const Design& design);
// Writes the inputs into LineImpedance, MatchParam3, MatchParam2, MatchParam5.
void StoreMatchInputs(const MatchInputs& inputs, Design& design);

struct MatchResult {
    // VSWR on the line for "CAP", "IND", "HAIRPIN", "DIRECT", "TEENOC" and
    // "GAMMANOC"; exactly 1 for "FOLDED", "TEE", "GAMMA" and "OMEGA"; 0 when
    // nothing was designed.
    float MatchStatus = 0.0f;
    // "CAP", "IND", "HAIRPIN", "TEENOC" and "GAMMANOC" on success: the antenna
    // reactance (ohms) at which this network, with the present resistance and
    // line, would match perfectly.
    std::optional<float> SuggestedReactance;

    // The stored name of the network on success ("CMATCH", "TEE", ...), ""
    // otherwise.
    std::string MatchType;
    // The fields the network writes on success, by type (unset: not touched):
    //   MatchParam1  hairpin or arm length, metres
    //   FoldedArmDiameter  folded dipole: the arm diameter it needs, metres
    //   MatchParam4  C (pF), L (uH) of the shunt inductor, C1 of the omega,
    //                C of each leg of the tee and folded dipole; 0 for the
    //                hairpin and for a folded dipole that needs no capacitor
    //   MatchSectionZ0  impedance of the arm or hairpin line, ohms
    //   StepUpRatio  impedance step-up N of the arm
    std::optional<float> MatchParam1;
    std::optional<float> FoldedArmDiameter;
    std::optional<float> MatchParam4;
    std::optional<float> MatchSectionZ0;
    std::optional<float> StepUpRatio;
    // The inputs the calculation was made from.
    MatchInputs Inputs;

    // The message the user must see (OK button only); "" after a success or
    // a silent stop.
    std::string Message;
    // Title of that message box; "" for the program's usual title.
    std::string MessageTitle;
    // The design keeps its MatchType: the refusal of a design with too few
    // elements (which comes before the match is cleared), or a code the
    // matcher does not know. Every other outcome clears it.
    bool KeepsMatchType = false;

    bool Succeeded() const { return MatchStatus >= 1.0f; }
};

// Shunt capacitor across the feed point: the antenna must be inductive and
// its resistance below the line's. Stores "CMATCH".
MatchResult CalcCapacitorMatch(const Design& design, const MatchInputs& inputs);
// Shunt inductor: the antenna must be capacitive (X = 0 has no finite
// inductance) and its resistance below the line's. Stores "LMATCH".
MatchResult CalcInductorMatch(const Design& design, const MatchInputs& inputs);
// Hairpin of rods ArmDiameterM thick, SpacingM apart: a shorted stub across a
// capacitive antenna whose resistance is below the line's. Stores "HAIRPIN".
MatchResult CalcHairpinMatch(const Design& design, const MatchInputs& inputs);
// Folded dipole with an arm SpacingM below the whole element: works out the
// arm diameter for the step-up and the capacitor in each leg. Stores "FOLDED".
MatchResult CalcFoldedMatch(const Design& design, const MatchInputs& inputs);
// Tee, gamma and omega: the arm length that brings the resistance to the
// line's and the series capacitor that takes away the reactance left.
MatchResult CalcTeeMatch(const Design& design, const MatchInputs& inputs);
MatchResult CalcGammaMatch(const Design& design, const MatchInputs& inputs);
MatchResult CalcOmegaMatch(const Design& design, const MatchInputs& inputs);
// The feed line on the element itself: the VSWR of Za on the line. Stores
// "Direct Connection".
MatchResult CalcDirectMatch(const Design& design, const MatchInputs& inputs);
// Tee and gamma without capacitors: the arm length that leaves Za purely
// resistive, and how well that resistance suits the line.
MatchResult CalcTeeNoCMatch(const Design& design, const MatchInputs& inputs);
MatchResult CalcGammaNoCMatch(const Design& design, const MatchInputs& inputs);

// The calculator of a kind.
MatchResult CalculateMatch(MatchKind kind, const Design& design, const MatchInputs& inputs);
// The calculator of a matcher code ("CAP" .. "GAMMANOC"); any other code
// designs nothing, says nothing and keeps MatchType.
MatchResult CalculateMatch(std::string_view matcherCode, const Design& design, const MatchInputs& inputs);

// The outcome a calculator reaches before it would recalculate the design:
// "Insufficient Data" for fewer than two elements, and the direct
// connection's silent stop on a line impedance of 0 or less. None when the
// design is to be recalculated and the calculator run.
std::optional<MatchResult> MatchStopBeforeRecalculation(MatchKind kind, const Design& design,
                                                        const MatchInputs& inputs);

// Stores a result. Unless it keeps MatchType: the inputs are stored and
// MatchType is cleared; on success the fields the network writes and its
// MatchType are stored. A failure stores nothing it computed.
void ApplyMatchResult(const MatchResult& result, Design& design);

}  // namespace elemira
