/*
 * Runs the two calculation engines over the held design and stores what they give. The classic
 * engine works in process: ClassicCalculate refills the design results, and ClassicPattern reruns
 * it before cutting the pattern from the classic currents into the series. The NEC runs first pass
 * StartDesignRun, which requires an idle engine, at least two elements and an engine folder. They
 * then build an engine handle with NecEngineOf for each call and write impedance, efficiency, F/B
 * and gain with the Nec labels.
 */
#include "app/engine_runs.h"

#include <optional>

#include "classic/classic_calculate.h"
#include "classic/classic_pattern.h"
#include "core/design_state.h"
#include "core/number_text.h"
#include "nec/nec_results.h"

namespace elemira {

namespace {

void SetNecLabels(AppContext& ctx) {
    ctx.design.ResultModel = "Nec 2";
    ctx.design.ResultSegments = NumberText(static_cast<int>(ctx.options.SegmentsPerElement));
    ctx.design.ResultConductor = ctx.options.ConductorName;
}

bool StartDesignRun(AppContext& ctx, UserInterface& ui) {
    if (EngineBusy(ctx.engine, ui)) return false;
    // Results are cleared before the element count is checked, so a NEC run refused for too few
    // elements still leaves no old results.
    ClearResults(ctx.design);
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    return EngineFolderReady(ctx, ui);
}

}  // namespace

NecEngine NecEngineOf(AppContext& ctx, UserInterface& ui) {
    return NecEngine{ctx.ProgramDir, ctx.EngineFolder.Path(), ctx.engine, ui, ctx.options.TermPrompt};
}

bool EngineFolderReady(const AppContext& ctx, UserInterface& ui) {
    if (!ctx.EngineFolder.Path().empty()) return true;
    std::string why = ctx.EngineFolder.Problem();
    // An empty Problem text gets a fallback reason, so the message never ends bare.
    if (why.empty()) why = "none was made";
    ui.Message(std::string(kNoEngineFolderMessage) + why);
    return false;
}

RunResult ClassicCalculate(AppContext& ctx) {
    // A design refused here keeps its results, since the clearing comes after this check.
    if (auto problem = ClassicDesignProblem(ctx.design)) return RunResult::Fail(*problem);
    ClearResults(ctx.design);
    ClassicResults results;
    const RunResult run = ClassicCalculate(ctx.design, ctx.options, ctx.classic, results);
    // Results are stored only on success; a failed run leaves them cleared.
    if (run) StoreClassicResults(ctx.design, results);
    return run;
}

RunResult ClassicPattern(AppContext& ctx) {
    if (ctx.design.ElementCount < 2) return RunResult::Fail(kInsufficientData);
    const RunResult run = ClassicCalculate(ctx);
    if (!run) return run;

    ClassicPatternLevels levels;
    const RunResult cut = ClassicPatternFromCurrents(ctx.design, ctx.classic, levels);
    if (!cut) return cut;

    for (int j = 0; j < kPatternPoints; ++j) {
        ctx.series.ClassicPatternH[j] = levels.H[j];
        ctx.series.ClassicPatternE[j] = levels.E[j];
    }
    ctx.series.ClassicBeamwidthH = levels.BeamwidthH;
    ctx.series.ClassicBeamwidthE = levels.BeamwidthE;
    return RunResult::Ok();
}

bool NecBasicRun(AppContext& ctx, UserInterface& ui) {
    if (!StartDesignRun(ctx, ui)) return false;
    const auto v = NecBasicValuesRun(ctx.design, ctx.options, NecEngineOf(ctx, ui));
    if (!v) return false;
    Design& d = ctx.design;
    d.ResultZinR = v->r;
    d.ResultZinX = v->x;
    d.ResultEfficiency = v->efficiency;
    // F/B is forward minus backward gain, e.g. 12.5 − (−8.0) = 20.5 dB.
    d.ResultFB = v->forwardDbi - v->backwardDbi;
    d.ResultGain = StoredGain(v->forwardDbi, ctx.options);
    SetNecLabels(ctx);
    return true;
}

bool NecPatternRun(AppContext& ctx, UserInterface& ui) {
    if (!StartDesignRun(ctx, ui)) return false;
    // PatternPlane 0 cuts E only, 1 H only, 2 both; any other value cuts neither and ends at the
    // check below.
    const int planes = ctx.options.PatternPlane;
    std::optional<NecPatternCutResult> e;
    std::optional<NecPatternCutResult> h;
    if (planes == 0 || planes == 2) {
        e = NecPatternCut(ctx.design, ctx.options, NecEngineOf(ctx, ui), "E");
        // A zero beamwidth counts as a failed cut; the series is left untouched.
        if (!e || e->beamwidthRad == 0.0f) return false;
    }
    if (planes == 1 || planes == 2) {
        h = NecPatternCut(ctx.design, ctx.options, NecEngineOf(ctx, ui), "H");
        if (!h || h->beamwidthRad == 0.0f) return false;
    }
    if (!e && !h) return false;

    ResultSeries& s = ctx.series;
    if (e) s.NecPatternE = e->levels;
    if (h) s.NecPatternH = h->levels;
    // A plane not cut gets beamwidth 0 while its levels keep their earlier values.
    s.NecBeamwidthE = e ? e->beamwidthRad : 0.0f;
    s.NecBeamwidthH = h ? h->beamwidthRad : 0.0f;
    // With both planes the design results come from the H cut, read last.
    const NecPatternCutResult& last = h ? *h : *e;
    Design& d = ctx.design;
    d.ResultZinR = last.zinR;
    d.ResultZinX = last.zinX;
    d.ResultEfficiency = last.efficiency;
    d.ResultFB = last.fbDb;
    d.ResultGain = StoredGain(last.forwardDbi, ctx.options);
    SetNecLabels(ctx);
    return true;
}

}  // namespace elemira
