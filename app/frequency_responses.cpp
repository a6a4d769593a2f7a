#include "app/frequency_responses.h"

#include <array>
#include <vector>

#include "app/direct_match_command.h"
#include "app/engine_runs.h"
#include "app/sweep_gaps.h"
#include "classic/classic_sweep.h"
#include "match/matched_response.h"
#include "core/design_state.h"
#include "core/number_text.h"
#include "core/sweep_points.h"

namespace elemira {

namespace {

constexpr const char* kRangeTitle = "FREQUENCY RANGE";

using SweepColumn = std::array<float, kMaxSweepPoints>;

void CancelledRange(float& fromMHz, float& toMHz) {
    fromMHz = 1.0f;
    toMHz = 2.0f;
}

using StatusColumn = std::array<SweepPointStatus, kMaxSweepPoints>;

// The Classic model over the stored range; nothing stored in the design.
RunResult RunPoints(AppContext& ctx, std::vector<ClassicSweepPoint>& points) {
    std::vector<float> freqs = SweepFrequencies(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
    if (freqs.size() > static_cast<size_t>(kMaxSweepPoints)) freqs.resize(kMaxSweepPoints);
    return ClassicSweepPoints(ctx.design, ctx.options, ctx.classic, freqs, points);
}

struct SavedRange {
    float from;
    float to;
    void Restore(ResultSeries& s) const {
        s.RangeFromMHz = from;
        s.RangeToMHz = to;
    }
};

}  // namespace

bool AskFrequencyRange(UserInterface& ui, float designFrequencyMHz, float& fromMHz, float& toMHz) {
    const float proposedFrom = static_cast<float>(static_cast<double>(designFrequencyMHz) * 0.95);
    const float proposedTo = static_cast<float>(static_cast<double>(designFrequencyMHz) * 1.05);

    const std::string from = ui.Input("FREQUENCY FROM (MHz) : ", kRangeTitle, TrimmedNumberText(proposedFrom));
    if (from.empty()) {
        CancelledRange(fromMHz, toMHz);
        return false;
    }
    fromMHz = static_cast<float>(LeadingNumber(from));

    const std::string to = ui.Input("FREQUENCY TO (MHz) : ", kRangeTitle, TrimmedNumberText(proposedTo));
    if (to.empty()) {
        CancelledRange(fromMHz, toMHz);
        return false;
    }
    toMHz = static_cast<float>(LeadingNumber(to));
    return true;
}

bool AskSweepRange(AppContext& ctx, UserInterface& ui) {
    for (;;) {
        if (!AskFrequencyRange(ui, ctx.design.FrequencyMHz, ctx.series.RangeFromMHz, ctx.series.RangeToMHz))
            return false;
        const auto problem = SweepRangeProblem(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
        if (!problem) return true;
        ui.Message(*problem);
    }
}

bool ClassicSweep(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    const SavedRange savedRange{ctx.series.RangeFromMHz, ctx.series.RangeToMHz};
    if (!AskSweepRange(ctx, ui)) return false;

    std::vector<ClassicSweepPoint> points;
    const RunResult run = RunPoints(ctx, points);

    if (!run) {
        savedRange.Restore(ctx.series);
        ui.Message(run.message);
        // The Classic state holds the last point that worked: bring it back
        // to the design frequency (a failure here was just reported).
        (void)ClassicCalculate(ctx);
        ui.RefreshMainWindow();
        return false;
    }

    // A point the model could not compute keeps no values: zero would draw
    // as a result.
    SweepColumn gain{}, fb{}, r{}, x{};
    StatusColumn status{};
    for (size_t i = 0; i < points.size(); ++i) {
        status[i] = StatusOf(points[i]);
        if (!points[i].computed) continue;
        gain[i] = points[i].results.Gain;
        fb[i] = points[i].results.FB;
        r[i] = points[i].results.ZinR;
        x[i] = points[i].results.ZinX;
    }
    ctx.series.ClassicSweepGain = gain;
    ctx.series.ClassicSweepFB = fb;
    ctx.series.ClassicSweepR = r;
    ctx.series.ClassicSweepX = x;
    ctx.series.ClassicSweepStatus = status;

    const RunResult home = ClassicCalculate(ctx);
    if (!home) ui.Message(home.message);
    ui.RefreshMainWindow();
    if (const auto gaps = SweepGapsMessage(points, ctx.series.RangeToMHz)) ui.Message(*gaps);
    return true;
}

bool ClassicOverall(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    // With no match, the line is connected directly. When that design fails
    // it has shown its one message, and there is nothing to sweep through.
    if (ctx.design.MatchType.empty() && CalcDirectMatch(ctx, ui).Reported) return false;
    // The network keeps the values designed at the design frequency.
    const MatchState match = MatchStateOf(ctx.design);

    const SavedRange savedRange{ctx.series.RangeFromMHz, ctx.series.RangeToMHz};
    if (!AskSweepRange(ctx, ui)) return false;

    std::vector<ClassicSweepPoint> points;
    const RunResult run = RunPoints(ctx, points);
    if (!run) {
        // The design is left with no results: the caller recalculates.
        ClearResults(ctx.design);
        savedRange.Restore(ctx.series);
        ui.Message(run.message);
        return false;
    }
    // The design is left with the results of the last point computed: the
    // caller recalculates. A frequency where the network gives no finite
    // VSWR is left out like one the model could not compute.
    SweepColumn gain{}, vswr{};
    StatusColumn status{};
    bool anyMatched = false;
    std::string firstProblem;
    for (size_t i = 0; i < points.size(); ++i) {
        ClassicSweepPoint& point = points[i];
        if (point.computed) {
            StoreClassicResults(ctx.design, point.results);
            const FeedLineResponse line = MatchedResponse(point.freqMHz, point.results.ZinR, point.results.ZinX, match);
            if (line) {
                // Gain after the mismatch loss: the power the line delivers to the antenna.
                gain[i] = line.MismatchTerm + point.results.Gain;
                vswr[i] = line.VSWR;
                anyMatched = true;
            } else {
                point.computed = false;
                point.problem = line.status.message;
            }
        }
        if (!point.computed && firstProblem.empty()) firstProblem = point.problem;
        status[i] = StatusOf(point);
    }
    if (!anyMatched) {
        savedRange.Restore(ctx.series);
        ui.Message(firstProblem);
        return false;
    }
    ctx.series.ClassicSweepGain = gain;
    ctx.series.ClassicOverallVSWR = vswr;
    ctx.series.ClassicSweepStatus = status;
    if (const auto gaps = SweepGapsMessage(points, ctx.series.RangeToMHz)) ui.Message(*gaps);
    return true;
}

}  // namespace elemira
