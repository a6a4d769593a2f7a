#include "app/matcher_calculate.h"

#include "app/ask_number.h"
#include "app/resonate.h"

namespace elemira {

MatcherCalculation MatcherCalculate(AppContext& ctx, UserInterface& ui, MatchKind kind, bool autoAdjust) {
    MatcherCalculation calc;
    if (!OffersDriverAdjustment(kind)) {
        calc.outcome = DesignMatch(ctx, ui, kind);
        return calc;
    }
    // A refusal only for the antenna's reactance is about to be mended by
    // the adjustment: it is not told first.
    calc.outcome = DesignMatch(ctx, ui, kind, autoAdjust);
    calc.TargetReactance = calc.outcome.result.SuggestedReactance;
    if (!autoAdjust || !calc.TargetReactance) return calc;

    (void)ResonateDriven(ctx, ui, *calc.TargetReactance);
    calc.DriverAdjusted = true;
    // The element now suits the network better: design it again for the
    // adjusted antenna. The target follows the new design; a failure of this
    // second design leaves no match, as the matcher shows.
    calc.outcome = DesignMatch(ctx, ui, kind);
    calc.TargetReactance = calc.outcome.result.SuggestedReactance;
    return calc;
}

bool AdjustDriverForDesiredValue(AppContext& ctx, UserInterface& ui, float proposedReactanceOhm) {
    const std::optional<float> wanted =
        AskNumber(ui, "Approx. residual reactance (Ohms) : ", "Resonate Driven Element", proposedReactanceOhm);
    if (!wanted) return false;
    (void)ResonateDriven(ctx, ui, *wanted);
    return true;
}

}  // namespace elemira
