// Calculate, Auto Optimise, Gain / Front to Back / Pattern: the AutoForm's
// setup, the search on a real design's dimension with the Classic model and
// with a scripted NEC-2 engine, Cancel, the bound and the failed-trial stop.
#include "app/optimisers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/search_trials.h"
#include "core/number_text.h"
#include "core/result_reliability.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "plots/linear_plot.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// The AutoForm as a test sees it: records what it was shown and answers with
// a choice (Go) or nothing (Cancel).
class RecordingForm : public AutoFormPresenter {
public:
    std::optional<AutoFormChoice> answer;
    std::vector<AutoFormSetup> shown;
    // Go with the dialog's presets as they were set up.
    bool goWithPresets = false;

    std::optional<AutoFormChoice> Show(const AutoFormSetup& setup) override {
        shown.push_back(setup);
        if (goWithPresets) {
            AutoFormChoice c;
            c.entry = setup.selectedEntry;
            c.varySpacing = setup.varySpacing;
            c.hPlane = setup.hPlane;
            c.averageSidelobe = setup.averageSidelobe;
            return c;
        }
        return answer;
    }
};

AutoFormChoice Vary(int element, bool spacing = false) {
    AutoFormChoice c;
    c.entry = element - 1;
    c.varySpacing = spacing;
    return c;
}

float Down(float x, int steps) {
    for (int i = 0; i < steps; ++i) x = x - 0.001f;
    return x;
}

std::string GainClosing(const SearchRecord& r) {
    return " Initial value was " + NumberText(*r.initialValue) + " dB now " + NumberText(*r.finalValue) + " dB ";
}

class OptimiserTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
        ASSERT_TRUE(ClassicCalculate(ctx));
        ctx.design.Unsaved = false;
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
};

// ---- The dialog's setup ------------------------------------------------------

TEST(AutoFormSetup, ElementListIsPaddedToEightCharacters) {
    EXPECT_EQ(AutoFormElementEntries(5),
              (std::vector<std::string>{"Ref.    ", "Drv.    ", "1D      ", "2D      ", "3D      "}));
    const auto many = AutoFormElementEntries(24);
    ASSERT_EQ(many.size(), 24u);
    EXPECT_EQ(many[23], "22D     ");
    for (const auto& e : many) EXPECT_EQ(e.size(), 8u);
}

TEST(AutoFormSetup, PresetsOfTheThreeOptimisers) {
    const AutoFormSetup gain = AutoFormSetupFor(OptimiseTarget::Gain, 5);
    EXPECT_EQ(gain.caption, "Gain Optimisation");
    EXPECT_FALSE(gain.showPatternFrames);
    EXPECT_FALSE(gain.varySpacing);
    EXPECT_EQ(gain.selectedEntry, 2);
    EXPECT_EQ(gain.elements.size(), 5u);
    EXPECT_EQ(AutoFormSetupFor(OptimiseTarget::FrontToBack, 5).caption, "Front to Back Optimisation");
    const AutoFormSetup pattern = AutoFormSetupFor(OptimiseTarget::Sidelobes, 5);
    EXPECT_EQ(pattern.caption, "Pattern Optimisation");
    EXPECT_TRUE(pattern.showPatternFrames);
    EXPECT_FALSE(pattern.hPlane);           // E Plane
    EXPECT_FALSE(pattern.averageSidelobe);  // Largest Sidelobe
    EXPECT_FALSE(pattern.varySpacing);      // Length
    EXPECT_EQ(pattern.selectedEntry, 2);    // element 3
    // Two elements: the driven element.
    EXPECT_EQ(AutoFormSetupFor(OptimiseTarget::Gain, 2).selectedEntry, 1);
    EXPECT_EQ(AutoFormPresetEntry(2), 1);
}

TEST(AutoFormSetup, GoRefusesOnlyTheReflectorsSpacing) {
    EXPECT_EQ(AutoFormGoProblem(Vary(1, true)), std::string("Can't vary Reflector Spacing, try again"));
    EXPECT_FALSE(AutoFormGoProblem(Vary(1, false)));
    EXPECT_FALSE(AutoFormGoProblem(Vary(2, true)));
    EXPECT_EQ(ChosenVariable(Vary(4, true)).element, 4);
    EXPECT_EQ(ChosenVariable(Vary(4, true)).dimension, VariedDimension::Spacing);
}

// ---- Commands: refusals and Cancel --------------------------------------------

TEST_F(OptimiserTest, BelowTwoElementsOnlyInsufficientData) {
    ctx.design.ElementCount = 1;
    RecordingForm form;
    for (auto command : {OptimiseGain, OptimiseFB, OptimisePattern}) {
        ScriptedUi caseUi;
        EXPECT_FALSE(command(ctx, caseUi, form).ran);
        EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    }
    EXPECT_TRUE(form.shown.empty());
}

TEST_F(OptimiserTest, CancelLeavesTheDesignUntouched) {
    const Design before = ctx.design;
    RecordingForm form;  // no answer: Cancel
    for (auto command : {OptimiseGain, OptimiseFB, OptimisePattern}) {
        EXPECT_FALSE(command(ctx, ui, form).ran);
    }
    ASSERT_EQ(form.shown.size(), 3u);
    EXPECT_EQ(form.shown[0].elements.size(), 3u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 0);
    EXPECT_EQ(ctx.design.ElementLength, before.ElementLength);
    EXPECT_EQ(ctx.design.ElementSpacing, before.ElementSpacing);
    EXPECT_EQ(ctx.design.ResultGain, before.ResultGain);
    EXPECT_EQ(ctx.design.ResultFB, before.ResultFB);
    EXPECT_EQ(ctx.design.ResultZinX, before.ResultZinX);
    EXPECT_FALSE(ctx.design.Unsaved);
}

TEST_F(OptimiserTest, ReflectorSpacingRefusedWithItsMessage) {
    const Design before = ctx.design;
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Gain, Vary(1, true));
    EXPECT_FALSE(o.ran);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Can't vary Reflector Spacing, try again"});
    EXPECT_EQ(ctx.design.ElementSpacing, before.ElementSpacing);
    EXPECT_FALSE(ctx.design.Unsaved);
}

// ---- Step sequences on a real design ------------------------------------------

// The gain of this beam against the director's length has one smooth peak
// near 0.957 m; a first optimisation finds it.
TEST_F(OptimiserTest, GainOfTheDirectorsLengthStepSequences) {
    RecordingForm form;
    form.goWithPresets = true;  // element 3, length
    const OptimiseOutcome first = OptimiseGain(ctx, ui, form);
    ASSERT_TRUE(first.ran);
    EXPECT_EQ(first.record.end, SearchEnd::ParabolicFinish);
    EXPECT_GT(first.record.upwardSteps, 10);  // from 0.94 m up to the peak
    EXPECT_GT(*first.record.finalValue, *first.record.initialValue);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{GainClosing(first.record)});
    EXPECT_EQ(ui.messages[0].title, "Elemira Version 5.0");
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(ctx.design.ElementLength[3], first.record.finalX);
    EXPECT_EQ(ctx.design.ResultGain, *first.record.finalValue);
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.refreshCount, first.record.trials + 1);
    const float peak = first.record.finalX;

    // Already at the peak: one step down, one step up, both worse; the
    // parabola stays within half a millimetre.
    {
        ScriptedUi caseUi;
        const OptimiseOutcome o = RunOptimiser(ctx, caseUi, OptimiseTarget::Gain, Vary(3));
        EXPECT_EQ(o.record.downwardSteps, 1);
        EXPECT_EQ(o.record.upwardSteps, 1);
        EXPECT_EQ(o.record.trials, 4);
        EXPECT_EQ(o.record.bestX, peak);
        EXPECT_LE(std::fabs(ctx.design.ElementLength[3] - peak), 0.0005f);
        EXPECT_TRUE(caseUi.messages.empty());  // RunOptimiser returns the closing message
        EXPECT_EQ(o.closingMessage, GainClosing(o.record));
    }

    // Start 2.3 mm above the peak: two steps down improve, the third falls;
    // upwards x0 + s is worse at once; the vertex is found again.
    {
        const float start = peak + 0.0023f;
        ctx.design.ElementLength[3] = start;
        ScriptedUi caseUi;
        const OptimiseOutcome o = RunOptimiser(ctx, caseUi, OptimiseTarget::Gain, Vary(3));
        EXPECT_EQ(o.record.downwardSteps, 3);
        EXPECT_EQ(o.record.upwardSteps, 1);
        EXPECT_EQ(o.record.trials, 6);
        EXPECT_EQ(o.record.end, SearchEnd::ParabolicFinish);
        EXPECT_EQ(o.record.bestX, Down(start, 2));
        EXPECT_LE(std::fabs(o.record.finalX - o.record.bestX), 0.0005f);
        EXPECT_NEAR(o.record.finalX, peak, 0.00005f);
    }
}

// A NEC-2 engine that answers each run with the forward gain given for its
// run number (1 = the first trial); the last one for later runs.
void InstallGains(const FakeEngineDir& engine, const std::vector<std::string>& forwardDbi) {
    std::string script = "n=$(wc -l < runs.log)\ncase $n in\n";
    for (size_t i = 0; i + 1 < forwardDbi.size(); ++i)
        script += std::to_string(i + 1) + ") g=" + forwardDbi[i] + ";;\n";
    script += "*) g=" + forwardDbi.back() + ";;\nesac\necho \"50,-3,100,$g,-10\" > sxOutfil.txt\nexit 0";
    engine.InstallScript(script);
}

TEST_F(OptimiserTest, ATieCountsAsAnImprovementInBothPhases) {
    // start 9.0, -1 mm 9.0 (tie: x0 moves down), -2 mm 8.9 (gm); upwards the
    // start again 9.0 (tie: x0 moves back, gm = best), +1 mm 8.9 (gp); the
    // vertex lies half a step below the start, in the plateau's middle.
    ctx.options.BasicEngine = 1;
    InstallGains(engine, {"9.0", "9.0", "8.9", "9.0", "8.9", "8.95"});
    const float start = ctx.design.ElementLength[3];
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Gain, Vary(3));
    EXPECT_EQ(o.record.downwardSteps, 2);
    EXPECT_EQ(o.record.upwardSteps, 2);
    EXPECT_EQ(o.record.trials, 6);
    EXPECT_EQ(o.record.bestX, start);
    EXPECT_NEAR(o.record.finalX, start - 0.0005f, 2e-6f);
    EXPECT_EQ(ctx.design.ElementLength[3], o.record.finalX);
    EXPECT_EQ(engine.Runs(), 6);
    EXPECT_EQ(ctx.design.ResultModel, "Nec 2");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OptimiserTest, TheBoundEndsTheSearchAtTheBestPoint) {
    // At 14 MHz a 3 m driven element is far too short and the gain rises
    // with every millimetre of it: the upward phase walks to its bound.
    // Double precision: the gain changes by a few millionths of a dB per
    // millimetre, too little for single precision to follow smoothly.
    ctx.design.FrequencyMHz = 14.0f;
    ctx.design.ElementLength[2] = 3.0f;
    ctx.options.ClassicPrecision = 1;
    const float start = ctx.design.ElementLength[2];
    RecordingForm form;
    form.answer = Vary(2);
    const OptimiseOutcome o = OptimiseGain(ctx, ui, form);
    EXPECT_EQ(o.record.end, SearchEnd::StepLimit);
    EXPECT_EQ(o.record.downwardSteps, 1);
    EXPECT_EQ(o.record.upwardSteps, kMaxSearchSteps);
    EXPECT_EQ(o.record.trials, kMaxSearchSteps + 3);
    EXPECT_EQ(ctx.design.ElementLength[2], o.record.bestX);  // no parabolic step
    EXPECT_NEAR(o.record.bestX - start, 2.0f, 5e-4f);
    // One message: the closing one, saying the limit was reached.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), GainClosing(o.record) + "\n" + EarlyEndNote(SearchEnd::StepLimit));
    EXPECT_NE(ui.LastMessage().find("limit of 2000 steps"), std::string::npos);
}

TEST_F(OptimiserTest, AFailedTrialEndsTheSearchAfterOneMessage) {
    // The director 15 mm above the driven element, both 10 mm thick: the
    // gain rises as it comes nearer, until the sixth step down would make
    // the two share metal. That trial fails; the search ends one step
    // before it.
    const float start = 0.435f;
    ctx.design.ElementSpacing[3] = start;
    ctx.design.ElementSpacing[2] = 0.42f;
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Gain, Vary(3, true));
    EXPECT_EQ(o.record.end, SearchEnd::FailedTrial);
    EXPECT_EQ(o.record.downwardSteps, 6);
    EXPECT_EQ(o.record.upwardSteps, 0);
    EXPECT_EQ(o.record.trials, 8);
    EXPECT_EQ(ctx.design.ElementSpacing[3], Down(start, 5));
    const std::string failure = "Elements 2 and 3 overlap: their spacing is less than the sum of their radii.";
    EXPECT_EQ(o.record.failure, failure);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{failure});
    EXPECT_EQ(o.closingMessage, GainClosing(o.record) + "\n" + EarlyEndNote(SearchEnd::FailedTrial));
    // The design's results are those of the spacing it was left at.
    const float gain = ctx.design.ResultGain;
    ASSERT_TRUE(ClassicCalculate(ctx));
    EXPECT_EQ(ctx.design.ResultGain, gain);
    // One step further the elements overlap.
    Design further = ctx.design;
    further.ElementSpacing[3] = Down(start, 6);
    EXPECT_EQ(OverlapProblem(further), failure);
}

// The director 30 mm above the driven element gives 5.06 dBd at 2.68 ohms;
// one step nearer the input resistance falls to 1.94 ohms, where the
// Classic gain runs away. That trial fails as unreliable, for the gain
// optimiser and for the pattern optimiser alike, and the search stops
// before it with the design and results it had.
TEST_F(OptimiserTest, ACollapsedResultEndsTheSearchBeforeIt) {
    ctx.design.ElementSpacing[3] = 0.45f;
    const std::string unreliable =
        "The Classic model gives an input resistance of 1.9382 ohms: below 2 ohms its gain and front-to-back "
        "ratio are not reliable.";
    for (OptimiseTarget target : {OptimiseTarget::Gain, OptimiseTarget::Sidelobes}) {
        SCOPED_TRACE(static_cast<int>(target));
        AppContext run = ctx;
        ScriptedUi runUi;
        const OptimiseOutcome o = RunOptimiser(run, runUi, target, Vary(3, true));
        if (target == OptimiseTarget::Gain) {
            EXPECT_EQ(o.record.end, SearchEnd::FailedTrial);
            EXPECT_EQ(o.record.downwardSteps, 1);
            EXPECT_EQ(o.record.trials, 3);
            EXPECT_EQ(o.record.failure, unreliable);
            EXPECT_EQ(runUi.MessageTexts().front(), unreliable);
        }
        // Whatever the target, the search never ends on the collapsed result.
        EXPECT_GE(run.design.ElementSpacing[3], 0.45f);
        EXPECT_FALSE(UnreliableClassicResult(run.design));
    }
}

TEST_F(OptimiserTest, FrontToBackUsesTheRatioAndItsCaption) {
    RecordingForm form;
    form.answer = Vary(1);  // the reflector's length
    const float fbBefore = ctx.design.ResultFB;
    const OptimiseOutcome o = OptimiseFB(ctx, ui, form);
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(form.shown[0].caption, "Front to Back Optimisation");
    EXPECT_EQ(*o.record.initialValue, fbBefore);
    EXPECT_EQ(ctx.design.ResultFB, *o.record.finalValue);
    EXPECT_GT(ctx.design.ResultFB, fbBefore);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{GainClosing(o.record)});
}

// ---- The pattern optimiser ----------------------------------------------------

TEST_F(OptimiserTest, PatternMetricOfTheClassicPattern) {
    ctx.options.PatternPlane = 2;
    ctx.options.AutoEngine = 0;
    const float largest = PatternMetric(ctx, ui, PatternCut::E, SidelobeFigure::Largest);
    EXPECT_EQ(ctx.options.PatternPlane, 2);  // restored
    const SidelobeAnalysis e = AnalyseSidelobes(
        std::span<const float>(ctx.series.ClassicPatternE.data(), kPatternPoints), ctx.options.SidelobeFloor);
    EXPECT_EQ(largest, e.largest);
    EXPECT_EQ(PatternMetric(ctx, ui, PatternCut::E, SidelobeFigure::Average), e.average);
    const SidelobeAnalysis h = AnalyseSidelobes(
        std::span<const float>(ctx.series.ClassicPatternH.data(), kPatternPoints), ctx.options.SidelobeFloor);
    EXPECT_EQ(PatternMetric(ctx, ui, PatternCut::H, SidelobeFigure::Largest), h.largest);
    EXPECT_TRUE(ui.messages.empty());
    // Too few elements: 0.
    ctx.design.ElementCount = 1;
    EXPECT_EQ(PatternMetric(ctx, ui, PatternCut::E, SidelobeFigure::Largest), 0.0f);
}

// A NEC-2 pattern cut: forward 9.15 dBi falling 0.1 dB a point to point 120,
// a sidelobe rising to point 160, then falling again.
std::string NecCut() {
    std::string text = "50 -2 100\n";
    double g = 9.15;
    for (int i = 0; i <= 240; ++i) {
        text += std::to_string(g) + "\n";
        g += i < 120 ? -0.1 : i < 160 ? 0.05 : -0.05;
    }
    return text;
}

TEST_F(OptimiserTest, PatternMetricOfTheNecPatternCutsTheChosenPlaneOnly) {
    ctx.options.AutoEngine = 1;
    ctx.options.PatternPlane = 2;
    engine.InstallResults(NecCut());
    const float metric = PatternMetric(ctx, ui, PatternCut::H, SidelobeFigure::Largest);
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_EQ(ctx.options.PatternPlane, 2);
    const SidelobeAnalysis h = AnalyseSidelobes(
        std::span<const float>(ctx.series.NecPatternH.data(), kPatternPoints), ctx.options.SidelobeFloor);
    EXPECT_EQ(metric, h.largest);
    EXPECT_NEAR(metric, 12.0f - 2.0f, 0.01f);  // the lobe peaks 10 dB below forward
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.busy);  // the run's end gave the pointer back
    EXPECT_FALSE(ui.giveUp);  // and closed its wait window
    // An engine failure: 0, with the engine's message.
    engine.InstallExit(3);
    EXPECT_EQ(PatternMetric(ctx, ui, PatternCut::E, SidelobeFigure::Largest), 0.0f);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
}

TEST_F(OptimiserTest, AverageAndLargestSidelobeAreDifferentTargets) {
    Design six = ctx.design;
    ASSERT_TRUE(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag", six).Ok());
    ctx.design = six;
    ctx.options.AutoEngine = 0;
    for (PatternCut plane : {PatternCut::E, PatternCut::H}) {
        const float largest = PatternMetric(ctx, ui, plane, SidelobeFigure::Largest);
        const float average = PatternMetric(ctx, ui, plane, SidelobeFigure::Average);
        EXPECT_GT(largest, 0.0f);
        EXPECT_GT(average, largest);  // the largest lobe is the least far down
    }
}

TEST_F(OptimiserTest, PatternOptimiserWithItsPresetsAndClosingMessage) {
    ctx.options.AutoEngine = 0;
    RecordingForm form;
    form.goWithPresets = true;  // E plane, largest sidelobe, length of element 3
    const OptimiseOutcome o = OptimisePattern(ctx, ui, form);
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(o.variable.element, 3);
    EXPECT_EQ(o.variable.dimension, VariedDimension::Length);
    EXPECT_EQ(o.record.end, SearchEnd::ParabolicFinish);
    ASSERT_TRUE(o.record.finalValue.has_value());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{" Initial value was " + NumberText(*o.record.initialValue) +
                                                          " dB down now " + NumberText(*o.record.finalValue) +
                                                          " dB down"});
    // The design keeps the final length, recalculated by the basic engine.
    EXPECT_EQ(ctx.design.ElementLength[3], o.record.finalX);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(PatternMetric(ctx, ui, PatternCut::E, SidelobeFigure::Largest), *o.record.finalValue);
}

// Give Up during a NEC-2 pattern trial ends the whole search at once: the
// best trial's length, results and pattern are back, no engine runs after
// it, and only a Classic basic engine gives the closing recalculation.
TEST_F(OptimiserTest, GiveUpEndsTheNecPatternSearchAtItsBestTrial) {
    for (const int16_t basicEngine : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(basicEngine);
        SetUp();
        ui = ScriptedUi{};
        engine.WriteFile("runs.log", "");
        ctx.options.AutoEngine = 1;
        ctx.options.BasicEngine = basicEngine;
        ctx.options.TermPrompt = true;
        engine.WriteFile("canned.txt", NecCut());
        // The same cut every run (each step a tie); the third run hangs.
        engine.InstallScript("n=$(wc -l < runs.log)\nif [ $n -eq 3 ]; then exec sleep 60; fi\n"
                             "cat canned.txt > sxOutfil.txt\nexit 0");
        bool pressed = false;
        ui.onProcessEvents = [&] {
            if (!pressed && ui.giveUp && engine.Runs() == 3) {
                pressed = true;
                ui.giveUp();
            }
        };
        const float start = ctx.design.ElementLength[3];
        const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Sidelobes, Vary(3));
        EXPECT_EQ(o.record.end, SearchEnd::Stopped);
        EXPECT_EQ(o.record.trials, 3);
        EXPECT_EQ(engine.Runs(), 3);
        EXPECT_EQ(ctx.design.ElementLength[3], start - 0.001f);
        EXPECT_EQ(ui.engineWaits, 1);  // one wait window for the whole search
        EXPECT_FALSE(ui.giveUp);
        EXPECT_FALSE(ui.busy);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_NE(o.closingMessage.find(EarlyEndNote(SearchEnd::Stopped)), std::string::npos) << o.closingMessage;
        // The best trial's cut, not one cleared or half read.
        EXPECT_NEAR(ctx.series.NecPatternE[0], 60.0f, 1e-4f);
        EXPECT_EQ(ctx.design.ResultModel, basicEngine == 0 ? "Classic" : "Nec 2");
        EXPECT_TRUE(ctx.design.Unsaved);
    }
}

// Trials by the NEC-2 pattern leave NEC-2 figures in the design; with the
// Classic model as the basic engine the search ends by putting its figures
// back, so the window never shows one engine's numbers under the other's
// name.
TEST_F(OptimiserTest, ThePatternOptimiserLeavesTheBasicEnginesResults) {
    ctx.options.AutoEngine = 1;
    ctx.options.BasicEngine = 0;
    // The first cut's sidelobe lies lower than every later one's: one step
    // each way, the vertex, four engine runs.
    std::string worse = "50 -2 100\n";
    double g = 9.15;
    for (int i = 0; i <= 240; ++i) {
        worse += std::to_string(g) + "\n";
        g += i < 120 ? -0.1 : i < 160 ? 0.08 : -0.08;
    }
    engine.WriteFile("first.txt", NecCut());
    engine.WriteFile("later.txt", worse);
    engine.InstallScript("n=$(wc -l < runs.log)\nif [ $n -eq 1 ]; then cat first.txt > sxOutfil.txt; "
                         "else cat later.txt > sxOutfil.txt; fi\nexit 0");
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Sidelobes, Vary(3));
    ASSERT_EQ(o.record.end, SearchEnd::ParabolicFinish);
    EXPECT_EQ(engine.Runs(), 4);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
    AppContext classic = ctx;
    ASSERT_TRUE(ClassicCalculate(classic));
    EXPECT_EQ(ctx.design.ResultGain, classic.design.ResultGain);
    EXPECT_EQ(ctx.design.ResultZinR, classic.design.ResultZinR);
    EXPECT_EQ(ctx.design.ResultZinX, classic.design.ResultZinX);
    EXPECT_NE(ctx.design.ResultZinR, 50.0f);  // the engine's
}

TEST_F(OptimiserTest, AFailedPatternEndsThePatternSearch) {
    // A NEC-2 pattern with no -3 dB point fails: the first trial has no
    // value, so nothing moves and the one message says why.
    ctx.options.AutoEngine = 1;
    std::string flat = "50 0 100\n";
    for (int i = 0; i <= 240; ++i) flat += "9.15\n";
    engine.InstallResults(flat);
    const float start = ctx.design.ElementLength[3];
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Sidelobes, Vary(3));
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(o.record.trials, 1);
    EXPECT_EQ(o.record.end, SearchEnd::FailedTrial);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(o.closingMessage.empty());
    EXPECT_EQ(ctx.design.ElementLength[3], start);
    EXPECT_FALSE(ctx.design.Unsaved);
}

}  // namespace
}  // namespace elemira
