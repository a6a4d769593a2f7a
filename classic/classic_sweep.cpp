#include "classic/classic_sweep.h"

#include <array>
#include <vector>

#include "classic/classic_calculate.h"
#include "classic/matched_response.h"
#include "core/number_text.h"
#include "match/direct_match.h"
#include "plots/sweep_points.h"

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
template <typename StorePoint>
RunResult RunPoints(AppContext& ctx, StorePoint store) {
    const std::vector<float> freqs = SweepFrequencies(ctx.series.RangeFromMHz, ctx.series.RangeToMHz);
    for (size_t i = 0; i < freqs.size() && i < static_cast<size_t>(kMaxSweepPoints); ++i) {
        ctx.design.FrequencyMHz = freqs[i];
        const RunResult run = ClassicCalculate(ctx);
        if (!run) return run;
        const RunResult stored = store(static_cast<int>(i), freqs[i]);
        if (!stored) return stored;
    }
    return RunResult::Ok();
}

// The range as it stood before a command, put back when the command fails
// after the user entered a new one: the series still belong to the old range.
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
    const float designFrequency = ctx.design.FrequencyMHz;
    const SavedRange savedRange{ctx.series.RangeFromMHz, ctx.series.RangeToMHz};
    if (!AskSweepRange(ctx, ui)) return false;

    SweepColumn gain{}, fb{}, r{}, x{};
    const RunResult run = RunPoints(ctx, [&](int i, float) {
        gain[i] = ctx.design.ResultGain;
        fb[i] = ctx.design.ResultFB;
        r[i] = ctx.design.ResultZinR;
        x[i] = ctx.design.ResultZinX;
        return RunResult::Ok();
    });
    ctx.design.FrequencyMHz = designFrequency;

    if (!run) {
        savedRange.Restore(ctx.series);
        ui.Message(run.message);
        // Earlier points overwrote the design's results: bring them back to
        // the design frequency (a failure here was just reported).
        (void)ClassicCalculate(ctx);
        ui.RefreshMainWindow(ctx);
        return false;
    }

    ctx.series.ClassicSweepGain = gain;
    ctx.series.ClassicSweepFB = fb;
    ctx.series.ClassicSweepR = r;
    ctx.series.ClassicSweepX = x;

    const RunResult home = ClassicCalculate(ctx);
    if (!home) ui.Message(home.message);
    ui.RefreshMainWindow(ctx);
    return true;
}

bool ClassicOverall(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    const float designFrequency = ctx.design.FrequencyMHz;
    // With no match, the line is connected directly. When that design fails
    // it has shown its one message, and there is nothing to sweep through.
    if (ctx.design.MatchType.empty() && CalcDirectMatch(ctx, ui).Reported) return false;
    // The network keeps the values designed at the design frequency.
    const MatchState match = MatchStateOf(ctx.design);

    const SavedRange savedRange{ctx.series.RangeFromMHz, ctx.series.RangeToMHz};
    if (!AskSweepRange(ctx, ui)) return false;

    SweepColumn gain{}, vswr{};
    const RunResult run = RunPoints(ctx, [&](int i, float f) {
        const FeedLineResponse line = MatchedResponse(f, ctx.design.ResultZinR, ctx.design.ResultZinX, match);
        if (!line) return line.status;
        // Gain after the mismatch loss: the power the line delivers to the antenna.
        gain[i] = line.MismatchTerm + ctx.design.ResultGain;
        vswr[i] = line.VSWR;
        return RunResult::Ok();
    });
    ctx.design.FrequencyMHz = designFrequency;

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
