#include "app/resonate.h"

#include <cmath>

#include "app/ask_number.h"
#include "app/design_steps.h"
#include "app/search_trials.h"
#include "core/design.h"
#include "core/number_text.h"
#include "nec/engine_runner.h"
#include "optimise/resonance_merit.h"

namespace elemira {

namespace {

SearchRecord NotStarted(const AppContext& ctx, std::string why) {
    SearchRecord record;
    record.end = SearchEnd::FailedTrial;
    record.failure = std::move(why);
    record.finalX = record.bestX = ctx.design.ElementLength[2];
    return record;
}

}  // namespace

SearchRecord ResonateDriven(AppContext& ctx, UserInterface& ui, float wantedReactanceOhm) {
    if (EngineBusy(ctx.engine, ui)) return NotStarted(ctx, kEngineBusyMessage);
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return NotStarted(ctx, kInsufficientData);
    }
    if (!(std::fabs(wantedReactanceOhm) <= kMaxWantedReactanceOhm)) {
        const std::string why = "The reactance wanted must lie between -" + TrimmedNumberText(kMaxWantedReactanceOhm) +
                                " and " + TrimmedNumberText(kMaxWantedReactanceOhm) + " ohms, not " +
                                TrimmedNumberText(wantedReactanceOhm) + " ohms.";
        ui.Message(why);
        return NotStarted(ctx, why);
    }
    const SearchVariable driven{2, VariedDimension::Length};
    ChangeStep step(ctx, "Resonate driven element");
    const SearchRecord record = SearchDimension(ctx, ui, driven, [&](TrialUi& trialUi) {
        TrialOutcome run = BasicTrialRun(ctx, trialUi);
        if (run.kind != TrialOutcome::Kind::Value) return run;
        return TrialOutcome::Of(ResonanceMerit(ctx.design.ResultZinX, wantedReactanceOhm));
    });
    if (record.end == SearchEnd::FailedTrial)
        ui.Message(record.failure);
    else if (record.end == SearchEnd::StepLimit)
        ui.Message(StepLimitMessage());
    return record;
}

void ResonateCommand(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return;
    }
    const auto wanted = AskNumber(ui, "Approx. residual reactance (Ohms) : ", "Resonate Driven Element", 0.0f);
    if (!wanted) return;
    ResonateDriven(ctx, ui, *wanted);
}

}  // namespace elemira
