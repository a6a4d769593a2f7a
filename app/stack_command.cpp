/*
 * Runs the stacking calculation on NEC-2 in a fixed order: E and H cuts of the single beam, DL6WU
 * distances from their beamwidths, E and H cuts of the stack at the chosen distance, then one
 * forward-and-back run for each point of the gain-against-distance curve. StackWait keeps a single
 * wait window over all these runs, RunCounter writes "run n of m" into it, and every run shares
 * one NecEngine whose own window is turned off. Refusals come back unshown, while failed runs and
 * the busy and folder refusals are marked shown, so CalculateStack tells only the former.
 * StackSummaryLines turns a finished StackResult into the lines that are displayed.
 */
#include "app/stack_command.h"

#include <cmath>

#include "app/engine_runs.h"
#include "core/half_power_beamwidth.h"
#include "core/number_text.h"
#include "nec/engine_runner.h"
#include "nec/stack_runs.h"
#include "tools/stacking_distance.h"

namespace elemira {

namespace {

// One wait window for all the runs, not one flashing by per run; a Give Up
// in it ends the run in progress and with it the stack.
class StackWait {
public:
    StackWait(AppContext& ctx, UserInterface& ui) : ui_(ui), shown_(ctx.options.TermPrompt) {
        if (shown_) ui_.BeginEngineWait([&ctx, &ui] { GiveUpNecEngine(ctx.engine, ui); });
    }
    ~StackWait() {
        if (shown_) ui_.EndEngineWait();
    }
    StackWait(const StackWait&) = delete;
    StackWait& operator=(const StackWait&) = delete;

private:
    UserInterface& ui_;
    bool shown_;
};

// A refusal is not marked shown, so CalculateStack gives its message.
StackOutcome Refused(const std::string& message) { return {RunResult::Fail(message), false, {}}; }
// A failed run is marked shown, so CalculateStack adds no message on top of it.
StackOutcome FailedRun() { return {RunResult::Fail("The stack was not computed."), true, {}}; }

// Counts the runs for the wait window's line and bar.
class RunCounter {
public:
    RunCounter(UserInterface& ui, int total) : ui_(ui), total_(total) {}
    // The text names the run about to start, while the bar shows the runs already done; done_ is
    // counted up only afterwards.
    void Next(const std::string& what) {
        ui_.EngineWaitText("run " + std::to_string(done_ + 1) + " of " + std::to_string(total_) + ": " + what);
        ui_.EngineProgress(done_, total_);
        ++done_;
    }

private:
    UserInterface& ui_;
    int total_;
    int done_ = 0;
};

std::string Metres(double m) { return FormatMask(m, "0.00#") + " m"; }

}  // namespace

std::optional<std::string> StackRequestProblem(const StackRequest& request) {
    // Checked in this order: a count of 3 gets the count message, and a box of 2 gets the box
    // message.
    if (request.count != 2 && request.count != 4) return "A stack has 2 or 4 beams.";
    if (request.layout == StackLayout::Box && request.count != 4) return "A box stack has 4 beams.";
    // isfinite turns away NaN and infinity; 0 is allowed, because it asks for DL6WU's distance.
    if (!std::isfinite(request.distanceM) || request.distanceM < 0.0f)
        return "The stacking distance must be more than 0 m (or 0 for DL6WU's distance).";
    return std::nullopt;
}

const char* StackLayoutWord(StackLayout layout) {
    switch (layout) {
    case StackLayout::Horizontal: return "horizontal";
    case StackLayout::Box: return "box";
    // Vertical leaves the switch, so it and any value not listed both give "vertical".
    case StackLayout::Vertical: break;
    }
    return "vertical";
}

// The inverse tries each layout's word in turn; the match is exact, case included.
std::optional<StackLayout> StackLayoutFromWord(const std::string& word) {
    for (StackLayout layout : {StackLayout::Vertical, StackLayout::Horizontal, StackLayout::Box})
        if (word == StackLayoutWord(layout)) return layout;
    return std::nullopt;
}

StackOutcome RunStack(AppContext& ctx, UserInterface& ui, const StackRequest& request) {
    // Marked shown, so CalculateStack gives no second message for the busy engine.
    if (EngineBusy(ctx.engine, ui)) return {RunResult::Fail(kEngineBusyMessage), true, {}};
    if (ctx.design.ElementCount < 2) return Refused(kInsufficientData);
    if (auto problem = StackRequestProblem(request)) return Refused(*problem);
    if (!EngineFolderReady(ctx, ui)) return {RunResult::Fail("No folder for the NEC-2 engine."), true, {}};

    const Design& design = ctx.design;
    const Options& options = ctx.options;
    StackResult out;
    out.count = request.count;
    out.layout = request.layout;
    out.frequencyMHz = design.FrequencyMHz;
    out.gainDbi = options.GainDisplay == 1;

    const StackWait wait(ctx, ui);
    // The runs use the real ui, not a TrialUi, so a failing run reports through it itself.
    NecEngine engine = NecEngineOf(ctx, ui);
    engine.waitWindow = false;
    // Two cuts of the single beam, two of the stack, the other curve points.
    RunCounter runs(ui, 4 + kStackCurvePoints - 1);

    // A single copy with no offset, which is the beam on its own.
    const std::vector<StackCopy> single = StackCopies(1, request.layout, 0.0, 0.0);
    runs.Next("single beam, E plane");
    const auto singleE = StackPatternCutRun(design, options, engine, single, "E");
    if (!singleE) return FailedRun();
    runs.Next("single beam, H plane");
    const auto singleH = StackPatternCutRun(design, options, engine, single, "H");
    if (!singleH) return FailedRun();
    out.singleE = singleE->levels;
    out.singleH = singleH->levels;
    // The single beam's gain and F/B are read from its H cut.
    out.gainSingle = StoredGain(singleH->forwardDbi, options);
    out.fbSingle = singleH->fbDb;

    // DL6WU's distance in each plane the beamwidth can be had for.
    // From the beamwidths as shown (to a tenth of a degree), so that the
    // distance can be worked again from the figures on the screen.
    const double beamEDeg = BeamwidthTenthsOfDegree(InterpolatedBeamwidth(singleE->levels));
    const double beamHDeg = BeamwidthTenthsOfDegree(InterpolatedBeamwidth(singleH->levels));
    out.beamwidthEDeg = static_cast<float>(beamEDeg);
    out.beamwidthHDeg = static_cast<float>(beamHDeg);
    // The beamwidth, already rounded to tenths, goes to radians for the rule; an empty result
    // means no distance in that plane and is stored as 0.
    const auto distanceE = Dl6wuStackingDistanceM(beamEDeg * 3.141592654 / 180.0, design.FrequencyMHz);
    const auto distanceH = Dl6wuStackingDistanceM(beamHDeg * 3.141592654 / 180.0, design.FrequencyMHz);
    out.distanceEM = distanceE ? static_cast<float>(*distanceE) : 0.0f;
    out.distanceHM = distanceH ? static_cast<float>(*distanceH) : 0.0f;

    // A vertical stack needs only the H distance and a horizontal one only the E distance; a box
    // needs both.
    const bool needsH = request.layout != StackLayout::Horizontal;
    const bool needsE = request.layout != StackLayout::Vertical;
    out.ruleDistance = request.distanceM == 0.0f;
    if (out.ruleDistance) {
        if ((needsH && !distanceH) || (needsE && !distanceE))
            return Refused(std::string("The beam's pattern never falls 3 dB below its forward gain in the ") +
                           (needsH && !distanceH ? "H" : "E") +
                           " plane, so DL6WU's rule gives no distance: give the stacking distance.");
        // Vertical and box take the H distance as distanceM; horizontal takes the E distance; a
        // box also puts the E distance into sideDistanceM.
        out.distanceM = static_cast<float>(request.layout == StackLayout::Horizontal ? *distanceE : *distanceH);
        out.sideDistanceM = request.layout == StackLayout::Box ? static_cast<float>(*distanceE) : 0.0f;
    } else {
        out.distanceM = request.distanceM;
        // A given distance serves both directions of a box.
        out.sideDistanceM = request.layout == StackLayout::Box ? request.distanceM : 0.0f;
    }
    const auto copiesAt = [&](double factor) {
        return StackCopies(request.count, request.layout, out.distanceM * factor, out.sideDistanceM * factor);
    };
    // Beams that would touch at the distance itself refuse the whole stack; at curve points below
    // they only leave that point out.
    if (auto problem = StackGeometryProblem(design, copiesAt(1.0))) return Refused(*problem);

    runs.Next("stack, E plane");
    const auto stackE = StackPatternCutRun(design, options, engine, copiesAt(1.0), "E");
    if (!stackE) return FailedRun();
    runs.Next("stack, H plane");
    const auto stackH = StackPatternCutRun(design, options, engine, copiesAt(1.0), "H");
    if (!stackH) return FailedRun();
    out.stackE = stackE->levels;
    out.stackH = stackH->levels;
    // As for the single beam, the stack's gain and F/B come from its H cut, so that the two
    // compare like for like.
    out.gainStack = StoredGain(stackH->forwardDbi, options);
    out.fbStack = stackH->fbDb;
    out.stackBeamwidthEDeg = static_cast<float>(BeamwidthTenthsOfDegree(InterpolatedBeamwidth(stackE->levels)));
    out.stackBeamwidthHDeg = static_cast<float>(BeamwidthTenthsOfDegree(InterpolatedBeamwidth(stackH->levels)));

    for (int k = 0; k < kStackCurvePoints; ++k) {
        StackCurvePoint& point = out.curve[k];
        // Whole tenths, so that point 5 is exactly the distance itself.
        point.factor = static_cast<float>((5 + k) / 10.0);
        point.distanceM = static_cast<float>(out.distanceM * (5.0 + k) / 10.0);
        if (k == 5) {
            point.gain = out.gainStack;
            point.computed = true;
            continue;
        }
        const std::vector<StackCopy> copies = copiesAt((5.0 + k) / 10.0);
        // A point whose copies would touch stays uncomputed, and no run is counted for it.
        if (StackGeometryProblem(design, copies)) continue;
        runs.Next("stack at " + Metres(point.distanceM));
        const auto values = StackForwardBackRun(design, options, engine, copies);
        if (!values) return FailedRun();
        point.gain = StoredGain(values->forwardDbi, options);
        point.computed = true;
    }
    // The bar is filled to its total even when skipped points left the counter short.
    ui.EngineProgress(4 + kStackCurvePoints - 1, 4 + kStackCurvePoints - 1);
    return {RunResult::Ok(), false, out};
}

bool CalculateStack(AppContext& ctx, UserInterface& ui, const StackRequest& request, StackPresenter& presenter) {
    const StackOutcome outcome = RunStack(ctx, ui, request);
    if (!outcome.status) {
        // Only a refusal that has not been told is shown here.
        if (!outcome.shown) ui.Message(outcome.status.message);
        return false;
    }
    presenter.ShowStack(outcome.result, ctx);
    return true;
}

std::vector<std::string> StackSummaryLines(const StackResult& r) {
    const std::string unit = r.gainDbi ? " dBi" : " dBd";
    const auto dB = [](float v) { return FormatMask(v, "##0.00"); };
    const auto degrees = [](float v) { return FormatMask(v, "##0.0"); };
    std::vector<std::string> lines;
    lines.push_back("Single beam: gain " + dB(r.gainSingle) + unit + ", F/B " + dB(r.fbSingle) +
                    " dB, -3 dB beamwidth E " + degrees(r.beamwidthEDeg) + " deg, H " + degrees(r.beamwidthHDeg) +
                    " deg");
    // A distance of 0, where the rule gave none, is printed as "none".
    lines.push_back("DL6WU stacking distance: E plane (side by side) " +
                    (r.distanceEM > 0.0f ? Metres(r.distanceEM) : std::string("none")) +
                    ", H plane (one above the other) " +
                    (r.distanceHM > 0.0f ? Metres(r.distanceHM) : std::string("none")));
    std::string where = r.layout == StackLayout::Box
                            ? Metres(r.distanceM) + " one above the other, " + Metres(r.sideDistanceM) + " side by side"
                            : Metres(r.distanceM) + (r.layout == StackLayout::Horizontal ? " side by side"
                                                                                          : " one above the other");
    lines.push_back(TrimmedNumberText(r.count) + " beams " + StackLayoutWord(r.layout) + ", " + where +
                    (r.ruleDistance ? " (DL6WU)" : " (given)"));
    // The gain over one beam is the difference of the two gains, both in the unit displayed.
    lines.push_back("Stack: gain " + dB(r.gainStack) + unit + " (" + dB(r.gainStack - r.gainSingle) +
                    " dB over one beam), F/B " + dB(r.fbStack) + " dB, -3 dB beamwidth E " +
                    degrees(r.stackBeamwidthEDeg) + " deg, H " + degrees(r.stackBeamwidthHDeg) + " deg");
    return lines;
}

}  // namespace elemira
