/*
 * Runs the three optimiser commands for gain, front-to-back and sidelobe pattern. RunCommand
 * checks that the engine is free and that there are at least two elements, shows the auto form set
 * up for the target, and passes the user's choice to RunOptimiser. RunOptimiser checks the chosen
 * element, opens an undo step named after the target and variable, and has SearchDimension vary
 * one length or spacing. Each trial is scored from a basic calculation's gain or F/B, or from a
 * sidelobe analysis of one pattern plane. A pattern search is followed by a basic recalculation,
 * and the closing message compares the initial and final values.
 */
#include "app/optimisers.h"

#include "app/basic_calculation.h"
#include "app/design_steps.h"
#include "app/engine_runs.h"
#include "app/search_trials.h"
#include "core/design.h"
#include "core/number_text.h"
#include "core/result_reliability.h"
#include "nec/engine_runner.h"
#include "plots/linear_plot.h"

namespace elemira {

namespace {

// The trial's failure when a NEC-2 pattern run fails without being given up and leaves no message
// of its own.
constexpr const char* kNoNecCut = "The NEC-2 pattern never falls 3 dB below the forward gain: it has no sidelobes to find.";

const char* CaptionOf(OptimiseTarget target) {
    switch (target) {
    case OptimiseTarget::Gain: return "Gain Optimisation";
    case OptimiseTarget::FrontToBack: return "Front to Back Optimisation";
    case OptimiseTarget::Sidelobes: return "Pattern Optimisation";
    }
    // Reached only for a value outside the three targets, giving an empty caption.
    return "";
}

// The optimiser in the name of its undo step: "Optimise gain: D1 length".
const char* StepWord(OptimiseTarget target) {
    switch (target) {
    case OptimiseTarget::Gain: return "gain";
    case OptimiseTarget::FrontToBack: return "F/B";
    case OptimiseTarget::Sidelobes: return "pattern";
    }
    return "";
}

// Only the first kPatternPoints of the 251 stored levels are analysed, against
// options.SidelobeFloor.
SidelobeAnalysis Analyse(const std::array<float, 251>& levels, const Options& options) {
    return AnalyseSidelobes(std::span<const float>(levels.data(), kPatternPoints), options.SidelobeFloor);
}

// " Initial value was 7.1 dB now 7.3 dB " (gain, front-to-back) or
// " Initial value was 20.1 dB down now 22.4 dB down" (sidelobes), with the
// line of an early end below.
std::string ClosingMessage(OptimiseTarget target, const SearchRecord& record) {
    if (!record.initialValue) return "";  // nothing was calculated: the failure said why
    const bool pattern = target == OptimiseTarget::Sidelobes;
    std::string text = " Initial value was " + NumberText(*record.initialValue) + (pattern ? " dB down" : " dB");
    if (record.finalValue)
        text += " now " + NumberText(*record.finalValue) + (pattern ? " dB down" : " dB ");
    else
        text += ", the final design could not be calculated";
    // When EarlyEndNote gives a note, it goes on a line of its own.
    if (const std::string note = EarlyEndNote(record.end); !note.empty()) text += "\n" + note;
    return text;
}

// A cancelled form returns a default outcome with ran false and no message. The closing message is
// shown only when it is not empty, that is, when at least the initial value was calculated.
OptimiseOutcome RunCommand(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form, OptimiseTarget target) {
    if (EngineBusy(ctx.engine, ui)) return {};
    if (ctx.design.ElementCount <= 1) {
        ui.Message(kInsufficientData);
        return {};
    }
    const std::optional<AutoFormChoice> choice = form.Show(AutoFormSetupFor(target, ctx.design.ElementCount));
    if (!choice) return {};
    OptimiseOutcome outcome = RunOptimiser(ctx, ui, target, *choice);
    if (!outcome.closingMessage.empty()) ui.Message(outcome.closingMessage, MessageButtons::Ok, kDefaultTitle);
    return outcome;
}

}  // namespace

// Element 1 is "Ref.", element 2 "Drv.", and from element 3 on the directors are counted from 1:
// element 3 gives "1D" and element 5 gives "3D". Every entry is padded to 8 characters, and there
// are at most kMaxElements of them.
std::vector<std::string> AutoFormElementEntries(int elementCount) {
    std::vector<std::string> entries;
    for (int i = 1; i <= elementCount && i <= kMaxElements; ++i) {
        std::string entry = i == 1 ? "Ref.   " : i == 2 ? "Drv.   " : TrimmedNumberText(i - 2) + "D";
        entries.push_back(PadRight(entry, 8));
    }
    return entries;
}

// Preselects the first director (entry 2) for three or more elements, the driven element for two,
// and the reflector otherwise.
int AutoFormPresetEntry(int elementCount) {
    if (elementCount >= 3) return 2;
    return elementCount == 2 ? 1 : 0;
}

std::optional<std::string> AutoFormGoProblem(const AutoFormChoice& choice) {
    // Entry 0 is the reflector, and its spacing cannot be varied.
    if (choice.varySpacing && choice.entry == 0) return std::string(kReflectorSpacingMessage);
    return std::nullopt;
}

SearchVariable ChosenVariable(const AutoFormChoice& choice) {
    // Entries are 0-based and the search variable's element is 1-based, so entry 2 becomes element
    // 3.
    return {choice.entry + 1, choice.varySpacing ? VariedDimension::Spacing : VariedDimension::Length};
}

AutoFormSetup AutoFormSetupFor(OptimiseTarget target, int elementCount) {
    AutoFormSetup setup;
    setup.caption = CaptionOf(target);
    setup.elements = AutoFormElementEntries(elementCount);
    setup.selectedEntry = AutoFormPresetEntry(elementCount);
    setup.varySpacing = false;
    // Only the pattern optimiser shows the plane and figure frames, preset to the E plane and the
    // largest sidelobe.
    if (target == OptimiseTarget::Sidelobes) {
        setup.showPatternFrames = true;
        setup.hPlane = false;
        setup.averageSidelobe = false;
    } else {
        // The hidden frames keep the dialog's design-time choices.
        setup.showPatternFrames = false;
        setup.hPlane = true;
        setup.averageSidelobe = true;
    }
    return setup;
}

TrialOutcome PatternMetricTrial(AppContext& ctx, UserInterface& ui, PatternCut plane, SidelobeFigure figure) {
    // The plane is switched to the chosen cut for this run and put back at the end on every path,
    // so the user's setting survives the search.
    const int16_t savedPlane = ctx.options.PatternPlane;
    ctx.options.PatternPlane = plane == PatternCut::E ? 0 : 1;
    const bool e = plane == PatternCut::E;
    TrialOutcome outcome;
    SidelobeAnalysis analysis;
    // AutoEngine 0 selects the Classic model; any other value runs NEC-2.
    if (ctx.options.AutoEngine == 0) {
        // Both Classic planes are computed; only the chosen one is analysed.
        const RunResult run = ClassicPattern(ctx);
        if (!run)
            outcome = TrialOutcome::Failed(run.message);
        else if (UnreliableClassicResult(ctx.design))
            outcome = TrialOutcome::Failed(UnreliableResultMessage(ctx.design.ResultZinR));
        else
            analysis = Analyse(e ? ctx.series.ClassicPatternE : ctx.series.ClassicPatternH, ctx.options);
    } else {
        // The trial UI holds the run's message back, so that it becomes the trial's failure
        // instead of being shown in the middle of the search.
        TrialUi kept(ui);
        ctx.engine.givenUp = false;  // no run is in progress: the flag is this run's own
        const bool ok = NecPatternRun(ctx, kept);
        const std::string message = kept.TakeMessage();
        if (ok)
            analysis = Analyse(e ? ctx.series.NecPatternE : ctx.series.NecPatternH, ctx.options);
        else if (ctx.engine.givenUp)
            outcome = TrialOutcome::Stopped();
        else
            outcome = TrialOutcome::Failed(message.empty() ? std::string(kNoNecCut) : message);
    }
    ctx.options.PatternPlane = savedPlane;
    // A failed or stopped trial returns only after the plane is put back; otherwise it yields the
    // average or the largest sidelobe.
    if (outcome.kind != TrialOutcome::Kind::Value) return outcome;
    return TrialOutcome::Of(figure == SidelobeFigure::Average ? analysis.average : analysis.largest);
}

// Gives 0 for a failed or stopped trial. Only a NEC-2 failure shows its message here; a Classic
// failure returns 0 silently.
float PatternMetric(AppContext& ctx, UserInterface& ui, PatternCut plane, SidelobeFigure figure) {
    const TrialOutcome outcome = PatternMetricTrial(ctx, ui, plane, figure);
    if (outcome.kind == TrialOutcome::Kind::Value) return outcome.value;
    if (outcome.kind == TrialOutcome::Kind::Failed && ctx.options.AutoEngine != 0) ui.Message(outcome.message);
    return 0.0f;
}

OptimiseOutcome RunOptimiser(AppContext& ctx, UserInterface& ui, OptimiseTarget target,
                             const AutoFormChoice& choice) {
    OptimiseOutcome outcome;
    if (EngineBusy(ctx.engine, ui)) return outcome;
    const int count = ctx.design.ElementCount;
    if (count <= 1) {
        ui.Message(kInsufficientData);
        return outcome;
    }
    if (auto problem = AutoFormGoProblem(choice)) {
        ui.Message(*problem);
        return outcome;
    }
    // The message numbers the entry from 1, so entry 5 with four elements reads "There is no
    // element 6 to vary."
    if (choice.entry < 0 || choice.entry >= count || choice.entry >= kMaxElements) {
        ui.Message("There is no element " + TrimmedNumberText(static_cast<double>(choice.entry) + 1.0) + " to vary.");
        return outcome;
    }
    outcome.variable = ChosenVariable(choice);
    // The undo step is opened before any trial changes the design.
    ChangeStep step(ctx, OptimiseStepName(StepWord(target), outcome.variable));
    const PatternCut plane = choice.hPlane ? PatternCut::H : PatternCut::E;
    const SidelobeFigure figure = choice.averageSidelobe ? SidelobeFigure::Average : SidelobeFigure::Largest;

    // Pattern trials are scored by the sidelobe metric. The other trials run a basic calculation
    // and read ResultGain or ResultFB, and a failed or stopped run is passed on unchanged.
    outcome.record = SearchDimension(ctx, ui, outcome.variable, [&](TrialUi& trialUi) {
        if (target == OptimiseTarget::Sidelobes) return PatternMetricTrial(ctx, trialUi, plane, figure);
        TrialOutcome run = BasicTrialRun(ctx, trialUi);
        if (run.kind != TrialOutcome::Kind::Value) return run;
        return TrialOutcome::Of(target == OptimiseTarget::Gain ? ctx.design.ResultGain : ctx.design.ResultFB);
    });
    outcome.ran = true;
    // A failed trial's message is shown once, after the search has ended.
    if (outcome.record.end == SearchEnd::FailedTrial) ui.Message(outcome.record.failure);
    // The pattern runs leave the design's results to the pattern engine;
    // the closing recalculation puts them back to the basic engine's. After
    // Give Up no NEC-2 run follows: the user asked for the waiting to end.
    const bool stopped = outcome.record.end == SearchEnd::Stopped;
    // The closing run is skipped only after Give Up when BasicEngine is not 0.
    const bool closingRun = !(stopped && ctx.options.BasicEngine != 0);
    // Needs an initial value, so at least one pattern was calculated and the design's results may
    // belong to the pattern engine.
    if (target == OptimiseTarget::Sidelobes && outcome.record.initialValue && closingRun) BasicCalculation(ctx, ui);
    outcome.closingMessage = ClosingMessage(target, outcome.record);
    return outcome;
}

// The three commands differ only in their target.
OptimiseOutcome OptimiseGain(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form) {
    return RunCommand(ctx, ui, form, OptimiseTarget::Gain);
}

OptimiseOutcome OptimiseFB(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form) {
    return RunCommand(ctx, ui, form, OptimiseTarget::FrontToBack);
}

OptimiseOutcome OptimisePattern(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form) {
    return RunCommand(ctx, ui, form, OptimiseTarget::Sidelobes);
}

}  // namespace elemira
