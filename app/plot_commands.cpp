#include "app/plot_commands.h"

#include <cmath>

#include "app/engine_runs.h"
#include "app/frequency_responses.h"
#include "core/number_text.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"
#include "app/nec_frequency_responses.h"
#include "app/basic_calculation.h"
#include "app/design_steps.h"

namespace elemira {

namespace {

bool ValidEngine(int16_t engine) { return engine >= 0 && engine <= 2; }

// A command that needs a design says so once and does nothing else. With
// both engines chosen the runs would each say it; the user needs to hear it
// once.
bool EnoughElements(const AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount >= 2) return true;
    ui.Message(kInsufficientData);
    return false;
}

bool RunClassicPattern(AppContext& ctx, UserInterface& ui) {
    const RunResult run = ClassicPattern(ctx);
    if (!run) ui.Message(run.message);
    return run.ok;
}

using ClassicRun = bool (*)(AppContext&, UserInterface&);
using NecRun = bool (*)(AppContext&, UserInterface&, bool ask);

// The runs of a frequency response by engine. With both, the Classic run
// asks for the range and the engine follows over the same range only when
// the Classic run succeeded.
bool RunFrequencyResponse(AppContext& ctx, UserInterface& ui, int16_t engine, ClassicRun classic, NecRun nec) {
    switch (engine) {
    case 0: return classic(ctx, ui);
    case 1: return nec(ctx, ui, true);
    case 2: return classic(ctx, ui) && nec(ctx, ui, false);
    default: return false;
    }
}

// With no match designed, the overall response sees the antenna straight on
// the feed line, and a line of 0 ohms gives no finite VSWR: ask for the line
// first. False (nothing stored) on Cancel or an answer not above 0 ohms.
bool HaveLineImpedance(AppContext& ctx, UserInterface& ui) {
    Design& d = ctx.design;
    if (!d.MatchType.empty() || d.LineImpedance > 0.0f) return true;
    const std::string answer = ui.Input("Feed line impedance (Ohms) : ", kDefaultTitle, "50");
    const float ohms = static_cast<float>(LeadingNumber(answer));
    if (!(ohms > 0.0f) || !std::isfinite(ohms)) return false;
    d.LineImpedance = ohms;
    return true;
}

}  // namespace

void ImagePlotPresenter::ShowPlot(PlotKind plot, AppContext& ctx) {
    shown = true;
    kind = plot;
    if (referencesFor) {
        std::optional<std::vector<PlotReference>> made = referencesFor(plot, ctx);
        if (!made) {
            saved = RunResult::Fail("The compared design could not be computed; no picture was drawn");
            return;
        }
        references = std::move(*made);
    }
    const PlotSource source(ctx.design, ctx.options, ctx.series, references);
    for (const Picture& picture : pictures) {
        saved = save ? save(plot, source, picture.format, picture.path) : RunResult::Fail("This program cannot draw pictures");
        if (!saved) return;
    }
}

bool CalculatePattern(AppContext& ctx, UserInterface& ui, PlotPresenter& plots) {
    const int16_t graphType = ctx.options.GraphType;
    const int16_t engine = ctx.options.PatternEngine;
    if (EngineBusy(ctx.engine, ui)) return false;
    if (!ValidEngine(engine)) return false;
    if (!EnoughElements(ctx, ui)) return false;

    bool ok = false;
    switch (engine) {
    case 0: ok = RunClassicPattern(ctx, ui); break;
    case 1: ok = NecPatternRun(ctx, ui); break;
    case 2: {
        // Both always run, so the Classic series are fresh even when the
        // engine fails; the plot needs both.
        const bool classic = RunClassicPattern(ctx, ui);
        const bool nec = NecPatternRun(ctx, ui);
        ok = classic && nec;
        break;
    }
    }
    if (!ok) return false;
    plots.ShowPlot(graphType == 2 ? PlotKind::Linear : PlotKind::Polar, ctx);
    return true;
}

bool CalculateSweep(AppContext& ctx, UserInterface& ui, PlotPresenter& plots) {
    const int16_t engine = ctx.options.SweepEngine;
    if (EngineBusy(ctx.engine, ui)) return false;
    if (!ValidEngine(engine)) return false;
    if (!EnoughElements(ctx, ui)) return false;
    // ClassicSweep brings the design back to its own frequency itself, and
    // the engine sweep never touches the design's results.
    if (!RunFrequencyResponse(ctx, ui, engine, ClassicSweep, NecSweepRun)) return false;
    plots.ShowPlot(PlotKind::Sweep, ctx);
    return true;
}

bool CalculateOverall(AppContext& ctx, UserInterface& ui, PlotPresenter& plots) {
    const int16_t engine = ctx.options.SweepEngine;
    if (EngineBusy(ctx.engine, ui)) return false;
    if (!ValidEngine(engine)) {
        BasicCalculation(ctx, ui);
        ui.RefreshMainWindow();
        return false;
    }
    if (!EnoughElements(ctx, ui)) return false;
    // With no match the line is asked for and a direct connection designed:
    // a change of the design that can be undone.
    ChangeStep step(ctx, MatchStepName(MatchKind::Direct));
    if (!HaveLineImpedance(ctx, ui)) return false;
    const bool ok = RunFrequencyResponse(ctx, ui, engine, ClassicOverall, NecOverallRun);
    if (ok) plots.ShowPlot(PlotKind::Overall, ctx);
    // The Classic overall run leaves the results of its last frequency in the
    // design: bring them back to the design frequency, after a cancel or a
    // failure too.
    BasicCalculation(ctx, ui);
    ui.RefreshMainWindow();
    return ok;
}

}  // namespace elemira
