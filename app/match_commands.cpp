/*
 * Designs, stores and undoes matching networks for one design. DesignMatch runs the stops that
 * come before a recalculation, then clears the stored match, recalculates, runs the calculator and
 * stores its result, showing its message unless the caller asks for quiet. TakeMatchRestoreCopies
 * is meant for when the matcher opens, and RestoreMatchCopies puts those values back on Cancel.
 * PrepareMatcher and SetUpMatchType clear the match and seed its inputs, while StoreMatcherBox and
 * MatcherLengthText carry values between the input boxes and the design in a length unit.
 */
#include "app/match_commands.h"

#include <cmath>

#include "app/basic_calculation.h"
#include "core/number_text.h"
#include "match/match_outcomes.h"
#include "match/matcher_inputs.h"

namespace elemira {

namespace {

// A result without a message shows nothing; a result with an empty title is shown under
// kDefaultTitle.
void ShowMessage(const MatchResult& result, UserInterface& ui) {
    if (result.Message.empty()) return;
    ui.Message(result.Message, MessageButtons::Ok, result.MessageTitle.empty() ? kDefaultTitle : result.MessageTitle);
}

}  // namespace

MatchOutcome DesignMatch(AppContext& ctx, UserInterface& ui, MatchKind kind, bool quietReactanceRefusal) {
    Design& d = ctx.design;
    const MatchInputs inputs = MatchInputsOf(d);
    MatchOutcome out;
    // A stop is stored and shown as it is, and Reported is true only when it carried a message, so
    // a silent stop reports nothing.
    if (auto stop = MatchStopBeforeRecalculation(kind, d, inputs)) {
        out.result = *stop;
        ApplyMatchResult(out.result, d);
        ShowMessage(out.result, ui);
        out.Reported = !out.result.Message.empty();
        return out;
    }
    // Cleared before the recalculation, which refreshes the main window: from
    // here the window never shows a match the design no longer holds.
    d.MatchType = "";
    // A failed recalculation has already shown its own message, so the refusal built from the
    // inputs goes into the outcome without being applied to the design, and no second message
    // follows.
    if (!BasicCalculationSucceeded(ctx, ui)) {
        out.result = MatchRefused(inputs);
        out.Reported = true;
        return out;
    }
    out.result = CalculateMatch(kind, d, inputs);
    ApplyMatchResult(out.result, d);
    // Quiet holds only when the caller asked for it and the calculator refused with a suggested
    // reactance; Reported then stays false, which lets the caller adjust the driver and design
    // again.
    const bool quiet = quietReactanceRefusal && !out.result.Succeeded() && out.result.SuggestedReactance;
    if (!quiet) ShowMessage(out.result, ui);
    out.Reported = !quiet && !out.result.Message.empty();
    ui.RefreshMainWindow();
    return out;
}

MatchRestoreCopies TakeMatchRestoreCopies(const Design& design) {
    MatchRestoreCopies c;
    c.MatchParam4 = design.MatchParam4;
    c.MatchParam1 = design.MatchParam1;
    c.MatchParam3 = design.MatchParam3;
    c.FoldedArmDiameter = design.FoldedArmDiameter;
    c.LineImpedance = design.LineImpedance;
    c.DrivenLengthM = design.ElementLength[2];
    c.MatchType = design.MatchType;
    return c;
}

void RestoreMatchCopies(const MatchRestoreCopies& copies, AppContext& ctx, UserInterface& ui) {
    Design& d = ctx.design;
    d.MatchParam4 = copies.MatchParam4;
    d.MatchParam1 = copies.MatchParam1;
    d.MatchParam3 = copies.MatchParam3;
    d.FoldedArmDiameter = copies.FoldedArmDiameter;
    d.LineImpedance = copies.LineImpedance;
    // Read before the element is put back, so that the comparison below can tell whether the
    // matcher changed it; any float difference at all triggers a recalculation.
    const float adjustedLength = d.ElementLength[2];
    d.ElementLength[2] = copies.DrivenLengthM;
    d.MatchType = copies.MatchType;
    // A driven element adjusted in the matcher and put back: the results
    // shown would describe the adjusted element, so they are brought back
    // to the design as it now is.
    if (d.ElementLength[2] != adjustedLength)
        BasicCalculation(ctx, ui);
    else
        ui.RefreshMainWindow();
}

bool PrepareMatcher(AppContext& ctx, UserInterface& ui) {
    // ElementCount 0 or 1 shows kInsufficientData and leaves the stored match as it is.
    if (ctx.design.ElementCount <= 1) {
        ui.Message(kInsufficientData);
        return false;
    }
    ctx.design.MatchType = "";
    return true;
}

void SetUpMatchType(AppContext& ctx, UserInterface& ui, MatchKind kind) {
    BasicCalculation(ctx, ui);
    Design& d = ctx.design;
    StoreMatchInputs(ProposedMatchInputs(kind, d, MatchInputsOf(d)), d);
}

bool StoreMatcherBox(Design& design, int box, const std::string& typed, LengthUnit unit) {
    // Boxes 1 and 2 hold lengths and are read in unit; boxes 0 and 3 hold plain numbers.
    const double read = box == 1 || box == 2 ? LeadingLength(typed, unit) : LeadingNumber(typed);
    // A read beyond float range becomes 0, so the narrowing cast cannot overflow and the check
    // below rejects it; NaN also fails the comparison and becomes 0. A typed "-50" reads -50,
    // fails the next test, and returns false.
    const float value = std::fabs(read) < 3.4e38 ? static_cast<float>(read) : 0.0f;
    if (!(value > 0.0f) || !std::isfinite(value)) return false;
    switch (box) {
        case 0: design.LineImpedance = value; return true;
        case 1: design.MatchParam3 = value; return true;
        case 2: design.MatchParam2 = value; return true;
        case 3: design.MatchParam5 = value; return true;
        default: return false;
    }
}

std::string MatcherLengthText(float metres, LengthUnit unit) {
    // In metres every digit the value has, with a zero before the point
    // (0.00465); in the other units the fewest digits that store it back.
    if (unit == LengthUnit::Metres) return FormatMask(metres, "0.0#########");
    // Leading blanks from LengthEditText are stripped, so the box holds only the number; an
    // all-blank text becomes empty.
    std::string text = LengthEditText(metres, unit);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

bool OffersDriverAdjustment(MatchKind kind) {
    switch (kind) {
        case MatchKind::Capacitor:
        case MatchKind::Inductor:
        case MatchKind::Hairpin:
        case MatchKind::TeeNoC:
        case MatchKind::GammaNoC:
            return true;
        default:
            return false;
    }
}

}  // namespace elemira
