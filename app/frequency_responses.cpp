#include "app/frequency_responses.h"

#include <array>
#include <vector>

#include "app/direct_match_command.h"
#include "app/engine_runs.h"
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

// Runs the Classic model at every frequency of the range (FrequencyMHz set to
// each in turn) and hands each solved point to store(i, f). Stops at the
// first point the model or store cannot complete. FrequencyMHz is left at the
// last frequency tried; the caller restores it.
// The Classic model over the stored range; nothing stored in the design.
RunResult RunPoints(AppContext& ctx, std::vector<float>& freqs, std::vector<ClassicResults>& points) {
    freqs = SweepFrequencies(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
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

    std::vector<float> freqs;
    std::vector<ClassicResults> points;
    const RunResult run = RunPoints(ctx, freqs, points);

    if (!run) {
        savedRange.Restore(ctx.series);
        ui.Message(run.message);
        // The Classic state holds the last point that worked: bring it back
        // to the design frequency (a failure here was just reported).
        (void)ClassicCalculate(ctx);
        ui.RefreshMainWindow();
        return false;
    }

    SweepColumn gain{}, fb{}, r{}, x{};
    for (size_t i = 0; i < points.size(); ++i) {
        gain[i] = points[i].Gain;
        fb[i] = points[i].FB;
        r[i] = points[i].ZinR;
        x[i] = points[i].ZinX;
    }
    ctx.series.ClassicSweepGain = gain;
    ctx.series.ClassicSweepFB = fb;
    ctx.series.ClassicSweepR = r;
    ctx.series.ClassicSweepX = x;

    const RunResult home = ClassicCalculate(ctx);
    if (!home) ui.Message(home.message);
    ui.RefreshMainWindow();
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

    std::vector<float> freqs;
    std::vector<ClassicResults> points;
    RunResult run = RunPoints(ctx, freqs, points);
    // The design is left with the results of the last point computed, or
    // none when the model failed on the way: the caller recalculates.
    if (!run) ClearResults(ctx.design);
    SweepColumn gain{}, vswr{};
    for (size_t i = 0; run && i < points.size(); ++i) {
        StoreClassicResults(ctx.design, points[i]);
        const FeedLineResponse line = MatchedResponse(freqs[i], points[i].ZinR, points[i].ZinX, match);
        if (!line) {
            run = line.status;
            break;
        }
        // Gain after the mismatch loss: the power the line delivers to the antenna.
        gain[i] = line.MismatchTerm + points[i].Gain;
        vswr[i] = line.VSWR;
    }

    if (!run) {
        savedRange.Restore(ctx.series);
        ui.Message(run.message);
        return false;
    }
    ctx.series.ClassicSweepGain = gain;
    ctx.series.ClassicOverallVSWR = vswr;
    return true;
}

}  // namespace elemira
