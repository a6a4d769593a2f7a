#include "app/nec_frequency_responses.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/engine_runs.h"
#include "app/frequency_responses.h"
#include "match/matched_response.h"
#include "app/direct_match_command.h"
#include "nec/nec_sweep.h"
#include "nec/remote_engine_batch.h"
#include "core/sweep_points.h"

namespace elemira {

namespace {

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

// The swept deck solved on the hosts of ctx.NecHostsFile; nothing after
// the failure's message.
std::optional<std::vector<NecBasicValues>> SweepGroupsOnHosts(AppContext& ctx, UserInterface& ui,
                                                              std::size_t frequencyCount) {
    RemoteEngineBatch hosts(ctx.NecHostsFile, ctx.EngineFolder.Path(), ctx.NecHostsTimeoutSeconds);
    if (!hosts.Problem().empty()) {
        ui.Message(hosts.Problem());
        return std::nullopt;
    }
    ui.SetBusy(true);
    NecSweepBatchRun run = NecSweepGroupsOn(hosts, BatchWait{[&ui] { ui.ProcessEvents(); }, {}}, ctx.design,
                                            ctx.options, ctx.series.RangeFromMHz, ctx.series.RangeToMHz,
                                            frequencyCount);
    ui.SetBusy(false);
    if (!run.status) {
        ui.Message(run.status.message);
        return std::nullopt;
    }
    return std::move(run.groups);
}

std::optional<SweptRun> RunSweep(AppContext& ctx, UserInterface& ui, bool ask) {
    SweptRun run{SavedRange(ctx.series), {}, {}};
    if (!TakeRange(ctx, ui, ask)) return std::nullopt;
    run.frequencies = SweepFrequencies(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
    auto groups = ctx.NecHostsFile.empty()
                      ? NecSweepGroups(ctx.design, ctx.options, NecEngineOf(ctx, ui), ctx.series.RangeFromMHz,
                                       ctx.series.RangeToMHz, run.frequencies.size())
                      : SweepGroupsOnHosts(ctx, ui, run.frequencies.size());
    if (!groups) {
        run.savedRange.Restore(ctx.series);
        return std::nullopt;
    }
    run.groups = std::move(*groups);
    return run;
}

}  // namespace

bool NecSweepRun(AppContext& ctx, UserInterface& ui, bool ask) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    if (!EngineFolderReady(ctx, ui)) return false;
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
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    if (!EngineFolderReady(ctx, ui)) return false;
    // With no match, the line is connected directly. When that design fails
    // it has shown its one message, and there is nothing to run through.
    if (ctx.design.MatchType.empty() && CalcDirectMatch(ctx, ui).Reported) return false;
    // The network as it stands now serves the whole range.
    const MatchState match = MatchStateOf(ctx.design);
    const auto run = RunSweep(ctx, ui, ask);
    if (!run) return false;

    const auto overall = NecOverallFromGroups(run->groups, run->frequencies, match, ctx.options);
    if (!overall) {
        run->savedRange.Restore(ctx.series);
        ui.Message(kNecProblemMessage);
        return false;
    }
    const std::size_t points = overall->gain.size();
    const std::vector<float>& overallGain = overall->gain;
    const std::vector<float>& vswr = overall->vswr;
    ResultSeries& s = ctx.series;
    for (std::size_t i = 0; i < points; ++i) {
        s.NecSweepGain[i] = overallGain[i];
        s.NecOverallVSWR[i] = vswr[i];
    }
    return true;
}

}  // namespace elemira
