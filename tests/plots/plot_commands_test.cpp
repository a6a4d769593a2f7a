// The Calculate menu's Pattern, Sweep and Overall commands: which runs each
// engine choice makes, when the plot is shown, and what a cancel or a failure
// leaves behind. NEC-2 paths run a scripted stand-in for the engine.
#include "app/context.h"
#include "app/engine_runs.h"
#include "app/plot_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "classic/classic_calculate.h"
#include "app/main_window_texts.h"
#include "nec/engine_runner.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// Records the plots the commands ask for, with what the design held then.
class RecordingPresenter : public PlotPresenter {
public:
    // One entry per ShowPlot call, holding the plot kind with the design's result model and
    // frequency as they stood at that moment, so a test can check what the command had left in the
    // design when the plot appeared.
    struct Shown {
        PlotKind kind;
        std::string resultModel;
        float frequencyMHz;
    };
    std::vector<Shown> shown;
    // Only appends; tests count entries to prove a command shows exactly one plot, or none after a
    // cancel or a failure.
    void ShowPlot(PlotKind kind, AppContext& ctx) override {
        shown.push_back({kind, ctx.design.ResultModel, ctx.design.FrequencyMHz});
    }
};

// A pattern cut as the engine writes it: R, X, efficiency, then 241 gains in
// dBi falling 0.1 dB per 0.75 degrees, so 3 dB down at point 30.
std::string PatternResults() {
    std::string text = "50 -2 100\n";
    // Index 0 to 240 gives the 241 gains: point 0 is 9.15 dBi and point 30 is 9.15 - 3.0 = 6.15
    // dBi, the 3 dB point the beamwidth checks rely on.
    for (int i = 0; i <= 240; ++i) text += std::to_string(9.15 - 0.1 * i) + "\n";
    return text;
}

// 51 frequency groups of R, X, efficiency, forward and backward gain.
std::string SweepResults() {
    std::string text;
    // Group i holds R = 40 + i and X = -25 + i, so point 0 is 40 - j25 ohms and point 50 is 90 +
    // j25 ohms; forward and backward gain are the same in every group.
    for (int i = 0; i <= 50; ++i) text += std::to_string(40 + i) + " " + std::to_string(-25 + i) + " 100 9.15 -10.85\n";
    return text;
}

class PlotCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Attaching comes first, so every command run on ctx in a test finds the scripted engine.
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
        // The marker "NONE" lets a test see whether a command wrote a calculation into the design.
        ctx.design.ResultModel = "NONE";
    }

    // The design's results as a fresh Classic run at the design frequency gives them.
    Design ClassicResultsAtDesignFrequency() const {
        // The work is done on a copy, so the fixture's design keeps its state for the command
        // under test.
        AppContext copy = ctx;
        // A failed Classic run is recorded as a test failure, but the copy's design is still
        // returned.
        EXPECT_TRUE(ClassicCalculate(copy).ok);
        return copy.design;
    }

    // Answers are queued in prompt order, from then to; a prompt with no queued answer counts as
    // cancelled, which the cancel tests rely on.
    void AnswerRange(const char* from, const char* to) {
        ui.inputAnswers.push_back(from);
        ui.inputAnswers.push_back(to);
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
    RecordingPresenter plots;
};

// ---- Pattern ---------------------------------------------------------------

TEST_F(PlotCommands, ClassicPatternPicksThePlotByGraphType) {
    // Graph types 0 and 1 both give the polar plot; only 2 gives the linear one.
    const struct {
        int16_t graphType;
        PlotKind kind;
    } cases[] = {{0, PlotKind::Polar}, {1, PlotKind::Polar}, {2, PlotKind::Linear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graphType);
        // Clearing the record and zeroing the E series make each case prove its own run: the 60
        // read back later can only come from this calculation.
        plots.shown.clear();
        ctx.series.ClassicPatternE.fill(0.0f);
        ctx.options.PatternEngine = 0;
        ctx.options.GraphType = c.graphType;
        EXPECT_TRUE(CalculatePattern(ctx, ui, plots));
        ASSERT_EQ(plots.shown.size(), 1u);
        EXPECT_EQ(plots.shown[0].kind, c.kind);
        // The Classic cut's forward level is stored as 60.
        EXPECT_NEAR(ctx.series.ClassicPatternE[0], 60.0f, 0.01f);
        EXPECT_GT(ctx.series.ClassicBeamwidthE, 0.0f);
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(PlotCommands, NecPatternCutsThePlanesThenShowsThePlot) {
    engine.InstallResults(PatternResults());
    ctx.options.PatternEngine = 1;
    // Plane 2 asks for both cuts, hence two engine runs.
    ctx.options.PatternPlane = 2;
    ctx.options.GraphType = 2;
    EXPECT_TRUE(CalculatePattern(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(engine.Runs(), 2);  // the E cut, then the H cut
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_EQ(plots.shown[0].kind, PlotKind::Linear);
    EXPECT_EQ(plots.shown[0].resultModel, "Nec 2");
    // The engine's 9.15 dBi peak is stored as 60, and point 30, 3 dB down, as 57.
    EXPECT_FLOAT_EQ(ctx.series.NecPatternE[0], 60.0f);
    EXPECT_NEAR(ctx.series.NecPatternH[30], 57.0f, 1e-4f);
    // 30 points of 0.75 degrees is 22.5 degrees each side, 45 degrees across, which is 30 * pi /
    // 120 radians.
    EXPECT_NEAR(ctx.series.NecBeamwidthE, 30 * 3.141592654f / 120, 1e-5f);
}

TEST_F(PlotCommands, BothEnginesWithAnEngineFailureFillTheClassicSeriesAndShowNoPlot) {
    engine.InstallExit(3);
    ctx.options.PatternEngine = 2;
    // Both engines with a failing engine exit code: the Classic series are still filled, the
    // engine's error is the only message, and only one engine run is counted.
    EXPECT_FALSE(CalculatePattern(ctx, ui, plots));
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_NEAR(ctx.series.ClassicPatternE[0], 60.0f, 0.01f);
    EXPECT_EQ(engine.Runs(), 1);
}

TEST_F(PlotCommands, BothEnginesShowOnePlotWhenBothSucceed) {
    engine.InstallResults(PatternResults());
    ctx.options.PatternEngine = 2;
    // Plane 0 cuts the E plane only.
    ctx.options.PatternPlane = 0;
    EXPECT_TRUE(CalculatePattern(ctx, ui, plots));
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_EQ(plots.shown[0].kind, PlotKind::Polar);
    EXPECT_NEAR(ctx.series.ClassicPatternE[0], 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(ctx.series.NecPatternE[0], 60.0f);
    EXPECT_EQ(ctx.series.NecBeamwidthH, 0.0f);  // the H plane was not cut
}

TEST_F(PlotCommands, NecPatternWithoutAThreeDbPointFailsSilently) {
    // A flat cut never falls 3 dB, so no beamwidth can be found; the command fails with no
    // message.
    std::string flat = "50 0 100\n";
    for (int i = 0; i <= 240; ++i) flat += "9.15\n";
    engine.InstallResults(flat);
    ctx.options.PatternEngine = 1;
    EXPECT_FALSE(CalculatePattern(ctx, ui, plots));
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlotCommands, TooFewElementsSayInsufficientDataOnceForEveryCommandAndEngine) {
    ctx.design.ElementCount = 1;
    // Results are installed so that any engine run would succeed: the refusal can only come from
    // the element count.
    engine.InstallResults(SweepResults());
    using Command = bool (*)(AppContext&, UserInterface&, PlotPresenter&);
    // Each command is tried with each engine code 0, 1 and 2, and each try must give exactly one
    // message.
    for (Command command : {Command(CalculatePattern), Command(CalculateSweep), Command(CalculateOverall)}) {
        for (int16_t e = 0; e <= 2; ++e) {
            ui.messages.clear();
            ctx.options.PatternEngine = e;
            ctx.options.SweepEngine = e;
            EXPECT_FALSE(command(ctx, ui, plots));
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"}) << e;
        }
    }
    EXPECT_TRUE(ui.inputs.empty());
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(engine.Runs(), 0);
    // Nothing is asked, run or shown, and the design's result marker is untouched.
    EXPECT_EQ(ctx.design.ResultModel, "NONE");
}

TEST_F(PlotCommands, AnUnknownEngineCodeRunsNothing) {
    // Codes outside 0 to 2 make the commands return false silently, without prompts or writes to
    // the series.
    ctx.options.PatternEngine = 3;
    ctx.options.SweepEngine = -1;
    EXPECT_FALSE(CalculatePattern(ctx, ui, plots));
    EXPECT_FALSE(CalculateSweep(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.inputs.empty());
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(ctx.series.ClassicPatternE[0], 0.0f);
}

TEST_F(PlotCommands, CommandsAreRefusedWhileAnEngineRunIsInProgress) {
    ctx.engine.running = true;
    using Command = bool (*)(AppContext&, UserInterface&, PlotPresenter&);
    for (Command command : {Command(CalculatePattern), Command(CalculateSweep), Command(CalculateOverall)}) {
        ui.messages.clear();
        // Answers are queued so that a command which reached the range prompt would get them; the
        // empty input record at the end proves the busy check comes before any prompt.
        AnswerRange("144", "146");
        EXPECT_FALSE(command(ctx, ui, plots));
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kEngineBusyMessage});
        // Leftover answers are dropped so they cannot feed the next command.
        ui.inputAnswers.clear();
    }
    EXPECT_TRUE(ui.inputs.empty());
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(ctx.design.ResultModel, "NONE");
    EXPECT_EQ(ctx.series.ClassicPatternE[0], 0.0f);
}

// ---- Sweep -----------------------------------------------------------------

TEST_F(PlotCommands, ClassicSweepOverTheEnteredRangeThenThePlot) {
    ctx.options.SweepEngine = 0;
    AnswerRange("144", "146");
    EXPECT_TRUE(CalculateSweep(ctx, ui, plots));
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_EQ(plots.shown[0].kind, PlotKind::Sweep);
    EXPECT_EQ(plots.shown[0].frequencyMHz, 144.0f);  // the design frequency is back
    EXPECT_EQ(ctx.series.RangeFromMHz, 144.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 146.0f);
    // Differing R at points 0 and 50 shows the sweep computed across the range rather than
    // repeating one frequency.
    EXPECT_NE(ctx.series.ClassicSweepR[0], ctx.series.ClassicSweepR[50]);
    EXPECT_EQ(ui.inputs.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(PlotCommands, CancelledRangeEndsTheSweepWithoutAMessageOrAnEngineRun) {
    engine.InstallResults(SweepResults());
    for (int16_t e = 0; e <= 2; ++e) {
        ui.inputs.clear();
        ctx.options.SweepEngine = e;
        // No answers are queued, so the first range prompt is cancelled and the second is never
        // asked.
        EXPECT_FALSE(CalculateSweep(ctx, ui, plots));
        EXPECT_EQ(ui.inputs.size(), 1u) << e;  // the range is asked once and cancelled
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(engine.Runs(), 0);
    // The series keep the 1 to 2 MHz range a fresh context holds: a cancel stores nothing.
    EXPECT_EQ(ctx.series.RangeFromMHz, 1.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 2.0f);
}

TEST_F(PlotCommands, NecSweepAsksForTheRangeAndRunsTheEngineOnce) {
    engine.InstallResults(SweepResults());
    ctx.options.SweepEngine = 1;
    AnswerRange("100", "200");
    EXPECT_TRUE(CalculateSweep(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(engine.Runs(), 1);
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_EQ(plots.shown[0].kind, PlotKind::Sweep);
    EXPECT_EQ(ctx.series.NecSweepR[0], 40.0f);
    // Groups 0 and 50 of the results land on points 0 and 50.
    EXPECT_EQ(ctx.series.NecSweepR[50], 90.0f);
    // 9.15 dBi less 2.15 dB gives the 7.00 dBd stored.
    EXPECT_FLOAT_EQ(ctx.series.NecSweepGain[0], 7.0f);  // dBd
    EXPECT_EQ(ctx.design.ResultModel, "NONE");           // the engine sweep leaves the design alone
}

TEST_F(PlotCommands, BothEnginesSweepAskOnceAndShareTheRange) {
    engine.InstallResults(SweepResults());
    ctx.options.SweepEngine = 2;
    AnswerRange("100", "200");
    EXPECT_TRUE(CalculateSweep(ctx, ui, plots));
    EXPECT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(engine.Runs(), 1);
    // The deck given to the engine holds an FR card, the NEC-2 frequency card, so the single run
    // covers the whole range.
    EXPECT_NE(engine.ReadFile("decks.log").find("FR"), std::string::npos);
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_NE(ctx.series.ClassicSweepR[0], 0.0f);
    EXPECT_EQ(ctx.series.NecSweepR[0], 40.0f);
}

TEST_F(PlotCommands, EngineFailureInTheSweepShowsOneMessageAndNoPlot) {
    engine.InstallExit(7);
    ctx.options.SweepEngine = 1;
    AnswerRange("144", "146");
    EXPECT_FALSE(CalculateSweep(ctx, ui, plots));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(7)});
    EXPECT_TRUE(plots.shown.empty());
}

// ---- Overall ---------------------------------------------------------------

TEST_F(PlotCommands, ClassicOverallShowsThePlotThenRecalculatesAtTheDesignFrequency) {
    ctx.options.SweepEngine = 0;
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    // Computed before the command, this is the Classic result at the 144 MHz design frequency that
    // the overall command must restore.
    const Design expected = ClassicResultsAtDesignFrequency();
    AnswerRange("140", "148");
    EXPECT_TRUE(CalculateOverall(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_EQ(plots.shown.size(), 1u);
    EXPECT_EQ(plots.shown[0].kind, PlotKind::Overall);
    EXPECT_GT(ctx.series.ClassicOverallVSWR[0], 1.0f);
    // The overall sweep moves the frequency during its run; afterwards the design is back at 144
    // MHz with matching results.
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    EXPECT_EQ(ctx.design.ResultGain, expected.ResultGain);
    EXPECT_EQ(ctx.design.ResultZinR, expected.ResultZinR);
    EXPECT_EQ(ctx.design.ResultZinX, expected.ResultZinX);
    EXPECT_GE(ui.refreshCount, 1);
}

TEST_F(PlotCommands, OverallRecalculatesTheDesignAfterAnEngineFailureOrACancel) {
    const Design expected = ClassicResultsAtDesignFrequency();
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;

    engine.InstallExit(5);
    ctx.options.SweepEngine = 1;
    AnswerRange("140", "148");
    EXPECT_FALSE(CalculateOverall(ctx, ui, plots));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(5)});
    EXPECT_TRUE(plots.shown.empty());
    EXPECT_EQ(ctx.design.ResultModel, "Classic");  // BasicEngine 0 ran afterwards
    EXPECT_EQ(ctx.design.ResultZinR, expected.ResultZinR);
    // The count is kept so the cancel below can be shown to refresh again.
    const int refreshes = ui.refreshCount;
    EXPECT_GE(refreshes, 1);

    // Resetting the marker makes the second recalculation visible.
    ctx.design.ResultModel = "NONE";
    ctx.options.SweepEngine = 0;
    EXPECT_FALSE(CalculateOverall(ctx, ui, plots));  // no answers: the range is cancelled
    // The messages were not cleared, so this one entry is the earlier engine error: the cancel
    // adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
    EXPECT_GT(ui.refreshCount, refreshes);
}

TEST_F(PlotCommands, OverallWithoutAMatchDesignsTheDirectConnectionFirst) {
    ctx.options.SweepEngine = 0;
    ctx.design.MatchType = "";
    ctx.design.LineImpedance = 50.0f;
    AnswerRange("140", "148");
    EXPECT_TRUE(CalculateOverall(ctx, ui, plots));
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    // The match line prints the impedance to one decimal in a five-character field, hence two
    // blanks before 50.0.
    EXPECT_EQ(MatchLine(ctx.design), "Direct Connection of Transmission Line Impedance =  50.0 Ohms");
    EXPECT_EQ(plots.shown.size(), 1u);
}

// The engine's overall response needs the feed line as much as the Classic
// one: the question comes before either engine runs.
TEST_F(PlotCommands, NecOverallAsksForTheFeedLineWhenThereIsNoMatchAndNoLine) {
    engine.InstallResults(SweepResults());
    ctx.options.SweepEngine = 1;
    ctx.design.MatchType = "";
    ctx.design.LineImpedance = 0.0f;
    // The feed line answer is queued before the range, giving three prompts in order: feed line,
    // from, to.
    ui.inputAnswers = {"50"};
    AnswerRange("100", "200");
    EXPECT_TRUE(CalculateOverall(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_EQ(ui.inputs.size(), 3u);
    EXPECT_EQ(ui.inputs[0].prompt, "Feed line impedance (Ohms) : ");
    // The prompt proposes 50 ohms as its default.
    EXPECT_EQ(ui.inputs[0].proposed, "50");
    EXPECT_EQ(ctx.design.LineImpedance, 50.0f);
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_EQ(plots.shown.size(), 1u);

    // Cancel: no engine run, no range asked, nothing stored.
    ctx.design.MatchType = "";
    ctx.design.LineImpedance = 0.0f;
    ui.inputs.clear();
    // Every queued answer was used, so the feed line prompt is cancelled: one prompt, no further
    // engine run, the zero impedance kept, no new plot.
    EXPECT_FALSE(CalculateOverall(ctx, ui, plots));
    EXPECT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_EQ(ctx.design.LineImpedance, 0.0f);
    EXPECT_EQ(plots.shown.size(), 1u);
}

TEST_F(PlotCommands, BothEnginesOverallRunTheEngineOverTheClassicRange) {
    engine.InstallResults(SweepResults());
    ctx.options.SweepEngine = 2;
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    AnswerRange("100", "200");
    EXPECT_TRUE(CalculateOverall(ctx, ui, plots));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(engine.Runs(), 1);
    ASSERT_EQ(plots.shown.size(), 1u);
    // 40 - j25 ohms on a 50 ohm line at the first point.
    const float rho = std::sqrt((10.0f * 10.0f + 25.0f * 25.0f) / (90.0f * 90.0f + 25.0f * 25.0f));
    EXPECT_NEAR(ctx.series.NecOverallVSWR[0], (1 + rho) / (1 - rho), 1e-4f);
    EXPECT_GT(ctx.series.ClassicOverallVSWR[0], 1.0f);
}

}  // namespace
}  // namespace elemira
