#include "app/tolerance_command.h"

#include <cmath>

#include "classic/classic_calculate.h"
#include "core/number_text.h"
#include "core/result_reliability.h"
#include "match/matched_response.h"
#include "nec/engine_runner.h"

namespace elemira {

namespace {

// Builds between two looks at the Cancel button: a few milliseconds of
// Classic runs even for 24 elements.
constexpr int kBuildsPerLook = 16;
// Fewer builds than this are done before a window could be drawn.
constexpr int kBuildsForWindow = 200;

// A typed number: the whole answer read as the leading number; nothing for
// an empty answer (Cancel).
std::optional<double> Answer(UserInterface& ui, const char* prompt, const std::string& proposed) {
    const std::string text = ui.Input(prompt, kToleranceTitle, proposed);
    if (text.empty()) return std::nullopt;
    return LeadingNumber(text);
}

}  // namespace

std::optional<ToleranceRequest> AskToleranceRequest(UserInterface& ui, uint64_t proposedSeed) {
    ToleranceRequest request;
    const auto length = Answer(ui, kLengthTolerancePrompt, "1");
    if (!length) return std::nullopt;
    const auto spacing = Answer(ui, kSpacingTolerancePrompt, "1");
    if (!spacing) return std::nullopt;
    const auto trials = Answer(ui, kTrialsPrompt, std::to_string(kDefaultToleranceTrials));
    if (!trials) return std::nullopt;
    const std::string seedText = ui.Input(kSeedPrompt, kToleranceTitle, std::to_string(proposedSeed));
    if (seedText.empty()) return std::nullopt;

    request.lengthToleranceMm = static_cast<float>(*length);
    request.spacingToleranceMm = static_cast<float>(*spacing);
    const bool wholeTrials = std::isfinite(*trials) && *trials == std::floor(*trials) &&
                             *trials >= 1.0 && *trials <= kMaxToleranceTrials;
    request.trials = wholeTrials ? static_cast<int>(*trials) : 0;
    if (auto problem = ToleranceRequestProblem(request)) {
        ui.Message(*problem);
        return std::nullopt;
    }
    const std::optional<uint64_t> seed = ParseSeed(seedText);
    if (!seed) {
        ui.Message(kSeedProblem);
        return std::nullopt;
    }
    request.seed = *seed;
    return request;
}

std::optional<float> ToleranceLine(const Design& design, float lineOhm) {
    if (lineOhm > 0.0f && std::isfinite(lineOhm)) return lineOhm;
    if (design.LineImpedance > 0.0f && std::isfinite(design.LineImpedance)) return design.LineImpedance;
    return std::nullopt;
}

ToleranceOutcome RunTolerance(AppContext& ctx, UserInterface& ui, const ToleranceRequest& request, float lineOhm) {
    if (ctx.design.ElementCount < 2) return {ToleranceOutcome::Kind::Failed, kInsufficientData, {}};
    if (!(lineOhm > 0.0f) || !std::isfinite(lineOhm))
        return {ToleranceOutcome::Kind::Failed, "The VSWR needs a feed line impedance above 0 ohms.", {}};
    // Each build sees the feed line through the network designed for the
    // design as drawn, at the design frequency.
    MatchState match = MatchStateOf(ctx.design);
    match.LineImpedance = lineOhm;
    const Options& options = ctx.options;
    ClassicState state;  // the context's Classic state keeps its currents
    const float frequency = ctx.design.FrequencyMHz;
    const BuildEvaluator evaluate = [&](const Design& build) {
        ClassicResults results;
        const RunResult run = ClassicCalculate(build, options, state, results);
        if (!run) return BuildRun::Failed(run.message);
        // A build whose input resistance has collapsed has no figures to count.
        if (UnreliableInputResistance(results.ZinR)) return BuildRun::Failed(UnreliableResultMessage(results.ZinR));
        const FeedLineResponse line = MatchedResponse(frequency, results.ZinR, results.ZinX, match);
        if (!line) return BuildRun::Failed(line.status.message);
        return BuildRun::Of({results.Gain, results.FB, results.ZinR, results.ZinX, line.VSWR});
    };

    bool cancelled = false;
    const bool window = request.trials >= kBuildsForWindow;
    if (window)
        ui.BeginWork("Computing " + std::to_string(request.trials) + " trial builds", [&cancelled] { cancelled = true; });
    ui.SetBusy(true);
    ToleranceOutcome outcome = RunToleranceTrials(ctx.design, request, evaluate, [&](int done, int total) {
        if (window && (done % kBuildsPerLook == 0 || done == total)) {
            ui.WorkProgress(done, total);
            ui.ProcessEvents();
        }
        return !cancelled;
    });
    ui.SetBusy(false);
    if (window) ui.EndWork();
    outcome.summary.lineOhm = lineOhm;
    outcome.summary.gainDbi = options.GainDisplay == 1;
    outcome.summary.matched = !match.MatchType.empty() && match.MatchType != "Direct Connection";
    return outcome;
}

bool CalculateTolerance(AppContext& ctx, UserInterface& ui, TolerancePresenter& presenter, uint64_t proposedSeed) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    const std::optional<ToleranceRequest> request = AskToleranceRequest(ui, proposedSeed);
    if (!request) return false;
    std::optional<float> line = ToleranceLine(ctx.design, 0.0f);
    if (!line) {
        const std::string answer = ui.Input(kLinePrompt, kDefaultTitle, "50");
        if (answer.empty()) return false;
        const float ohms = static_cast<float>(LeadingNumber(answer));
        if (!(ohms > 0.0f) || !std::isfinite(ohms) || ohms > 1e6f) {
            ui.Message("The feed line impedance is a number of ohms above 0.");
            return false;
        }
        line = ohms;
    }
    const ToleranceOutcome outcome = RunTolerance(ctx, ui, *request, *line);
    if (outcome.kind == ToleranceOutcome::Kind::Failed) ui.Message(outcome.message);
    if (outcome.kind != ToleranceOutcome::Kind::Done) return false;
    presenter.ShowTolerance(outcome.summary, ctx);
    return true;
}

}  // namespace elemira
