#include "nec/nec_sweep.h"

#include <cmath>
#include <optional>
#include <vector>

#include "classic/classic_calculate.h"
#include "classic/classic_sweep.h"
#include "classic/matched_response.h"
#include "match/direct_match.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"
#include "plots/sweep_points.h"

namespace elemira {

namespace {

constexpr int kSweepSteps = 50;

// The range to sweep: asked for when ask is set; a stored range is checked
// the same way, since a range that cannot be swept would never end the
// progression within the series.
bool TakeRange(AppContext& ctx, UserInterface& ui, bool ask) {
    if (ask) return AskSweepRange(ctx, ui);
    if (auto problem = SweepRangeProblem(ctx.series.RangeFromMHz, ctx.series.RangeToMHz)) {
        ui.Message(*problem);
        return false;
    }
    return true;
}

// Writes the swept deck, runs the engine and reads one group per point of
// the progression. The engine reports 51 frequencies; when single-precision
// rounding leaves only 50 points, the last group is not read.
std::optional<std::vector<NecBasicValues>> RunSweepDeck(AppContext& ctx, UserInterface& ui,
                                                    const std::vector<float>& frequencies) {
    NecDeckRequest request;
    request.segments = ctx.options.SegmentsPerElement;
    request.points = 2;
    request.plane = "E";
    request.steps = kSweepSteps;
    request.fromMHz = ctx.series.RangeFromMHz;
    request.toMHz = ctx.series.RangeToMHz;
    if (!WriteEngineDeck(ctx, request)) {
        ui.Message(kNecProblemMessage);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(ctx, ui, results)) return std::nullopt;

    std::vector<NecBasicValues> groups;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const auto group = ReadBasicValues(results);
        if (!group) {
            ui.Message(kNecProblemMessage);
            return std::nullopt;
        }
        groups.push_back(*group);
    }
    return groups;
}

// The range as it stood before the prompt, put back when the run then fails:
// the series still belong to the old range.
struct SavedRange {
    float from;
    float to;
    explicit SavedRange(const ResultSeries& s) : from(s.RangeFromMHz), to(s.RangeToMHz) {}
    void Restore(ResultSeries& s) const {
        s.RangeFromMHz = from;
        s.RangeToMHz = to;
    }
};

// One swept run: the range taken, the deck written and run, its groups read.
// The range as it stood before is kept so a run that fails later can put it
// back.
struct SweptRun {
    SavedRange savedRange;
    std::vector<float> frequencies;
    std::vector<NecBasicValues> groups;
};

std::optional<SweptRun> RunSweep(AppContext& ctx, UserInterface& ui, bool ask) {
    SweptRun run{SavedRange(ctx.series), {}, {}};
    if (!TakeRange(ctx, ui, ask)) return std::nullopt;
    run.frequencies = SweepFrequencies(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
    auto groups = RunSweepDeck(ctx, ui, run.frequencies);
    if (!groups) {
        run.savedRange.Restore(ctx.series);
        return std::nullopt;
    }
    run.groups = std::move(*groups);
    return run;
}

}  // namespace

bool NecSweepRun(AppContext& ctx, UserInterface& ui, bool ask) {
    if (EngineBusy(ctx, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    const auto run = RunSweep(ctx, ui, ask);
    if (!run) return false;

    ResultSeries& s = ctx.series;
    for (std::size_t i = 0; i < run->groups.size(); ++i) {
        const NecBasicValues& g = run->groups[i];
        s.NecSweepGain[i] = StoredGain(g.forwardDbi, ctx.options);
        s.NecSweepFB[i] = g.forwardDbi - g.backwardDbi;
        s.NecSweepR[i] = g.r;
        s.NecSweepX[i] = g.x;
        s.NecSweepEfficiency[i] = g.efficiency;
    }
    return true;
}

bool NecOverallRun(AppContext& ctx, UserInterface& ui, bool ask) {
    if (EngineBusy(ctx, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    if (ctx.design.MatchType.empty()) CalcDirectMatch(ctx, ui);
    // The network as it stands now serves the whole range.
    const MatchState match = MatchStateOf(ctx.design);
    const auto run = RunSweep(ctx, ui, ask);
    if (!run) return false;

    const std::size_t points = run->groups.size();
    std::vector<float> overallGain(points);
    std::vector<float> vswr(points);
    for (std::size_t i = 0; i < points; ++i) {
        const NecBasicValues& g = run->groups[i];
        const FeedLineResponse line = MatchedResponse(run->frequencies[i], g.r, g.x, match);
        // A total mismatch or no radiated power leaves the loss undefined.
        if (!line || !(g.efficiency > 0.0f)) {
            run->savedRange.Restore(ctx.series);
            ui.Message(kNecProblemMessage);
            return false;
        }
        // Gain after the mismatch loss on the line and the ohmic loss in the
        // elements (efficiency in per cent, as the engine reports it).
        const float gain = StoredGain(g.forwardDbi, ctx.options);
        const float total = (gain + line.MismatchTerm) + 10.0f * Log10(g.efficiency / 100.0f);
        if (!std::isfinite(total) || !std::isfinite(line.VSWR)) {
            run->savedRange.Restore(ctx.series);
            ui.Message(kNecProblemMessage);
            return false;
        }
        overallGain[i] = total;
        vswr[i] = line.VSWR;
    }
    ResultSeries& s = ctx.series;
    for (std::size_t i = 0; i < points; ++i) {
        s.NecSweepGain[i] = overallGain[i];
        s.NecOverallVSWR[i] = vswr[i];
    }
    return true;
}

}  // namespace elemira
