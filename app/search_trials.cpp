#include "app/search_trials.h"

#include <optional>

#include "app/engine_runs.h"
#include "core/number_text.h"
#include "core/result_reliability.h"

namespace elemira {

MessageAnswer TrialUi::Message(const std::string& text, MessageButtons buttons, const std::string&) {
    kept_.push_back(text);
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

void TrialUi::BeginEngineWait(std::function<void()> giveUp) {
    giveUp_ = std::move(giveUp);
    if (waitOpen_) return;
    waitOpen_ = true;
    real_.BeginEngineWait([this] {
        stopRequested_ = true;
        if (giveUp_) giveUp_();
    });
}

void TrialUi::CloseWait() {
    if (!waitOpen_) return;
    waitOpen_ = false;
    giveUp_ = nullptr;
    real_.EndEngineWait();
}

std::string TrialUi::TakeMessage() {
    std::string first = kept_.empty() ? std::string() : kept_.front();
    kept_.clear();
    return first;
}

TrialOutcome BasicTrialRun(AppContext& ctx, TrialUi& ui) {
    switch (ctx.options.BasicEngine) {
    case 0: {
        const RunResult run = ClassicCalculate(ctx);
        if (!run) return TrialOutcome::Failed(run.message);
        // A collapsed input resistance makes the gain run away: a search
        // would walk straight into it.
        if (UnreliableClassicResult(ctx.design))
            return TrialOutcome::Failed(UnreliableResultMessage(ctx.design.ResultZinR));
        return TrialOutcome::Of(0.0f);
    }
    case 1: {
        // No run is in progress here, so the flag is this trial's own.
        ctx.engine.givenUp = false;
        const bool ok = NecBasicRun(ctx, ui);
        const std::string message = ui.TakeMessage();
        if (ok) return TrialOutcome::Of(0.0f);
        if (ctx.engine.givenUp) return TrialOutcome::Stopped();
        return TrialOutcome::Failed(message.empty() ? std::string("The NEC-2 run gave no results.") : message);
    }
    default:
        return TrialOutcome::Failed("No calculation engine is chosen in the options (Basic).");
    }
}

SearchRecord SearchDimension(AppContext& ctx, UserInterface& ui, const SearchVariable& variable,
                             const TrialEvaluation& evaluate) {
    TrialUi trialUi(ui);
    trialUi.HoldBusyPointer();
    ui.SetBusy(true);
    const float start = VariedValue(ctx.design, variable);
    // The design and series of the best trial so far (the last whose value
    // did not fall below the best before it, as the search keeps its best
    // point), to go back to when the user stops: a given-up run has cleared
    // the results and another run would keep the user waiting.
    struct BestTrial {
        float value;
        Design design;
        ResultSeries series;
    };
    std::optional<BestTrial> best;
    const SearchRecord record = OneDimensionSearch(start, [&](float x) {
        if (trialUi.StopRequested()) return TrialOutcome::Stopped();
        if (auto problem = TrialBoundsProblem(ctx.design, variable, x)) return TrialOutcome::Failed(*problem);
        VariedValue(ctx.design, variable) = x;
        TrialOutcome outcome = evaluate(trialUi);
        if (outcome.kind == TrialOutcome::Kind::Failed && outcome.message.empty())
            outcome.message = trialUi.TakeMessage();
        trialUi.TakeMessage();
        if (trialUi.StopRequested()) outcome = TrialOutcome::Stopped();
        if (outcome.kind == TrialOutcome::Kind::Value && (!best || outcome.value >= best->value))
            best = BestTrial{outcome.value, ctx.design, ctx.series};
        // The window shows every trial, painted at once under the busy pointer.
        ui.SetBusy(true);
        ui.RefreshMainWindow();
        return outcome;
    });
    trialUi.CloseWait();
    if (record.end == SearchEnd::Stopped && record.initialValue && best &&
        VariedValue(best->design, variable) == record.finalX) {
        ctx.design = std::move(best->design);
        ctx.series = best->series;
    }
    ui.RefreshMainWindow();
    // A first trial that failed or was stopped left the dimension as it was.
    if (record.initialValue) ctx.design.Unsaved = true;
    ui.SetBusy(false);
    return record;
}

std::string EarlyEndNote(SearchEnd end) {
    switch (end) {
    case SearchEnd::ParabolicFinish: return "";
    case SearchEnd::StepLimit:
        return "The search reached its limit of " + TrimmedNumberText(kMaxSearchSteps) +
               " steps and ended at the best point found.";
    case SearchEnd::FailedTrial: return "The search ended at the best point found before the failed trial.";
    case SearchEnd::Stopped: return "The search was stopped and ended at the best point found.";
    }
    return "";
}

std::string StepLimitMessage() {
    return "The driven element was moved " + TrimmedNumberText(kMaxSearchSteps) +
           " steps of 1 mm without reaching the reactance wanted; it keeps the best length found.";
}

}  // namespace elemira
