// The NEC-2 sweep and overall runs: the points read from one swept engine
// run, the overall gain through the match and the efficiency, and failures.
#include "app/context.h"
#include "app/nec_frequency_responses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "nec/engine_runner.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// Sentinel written into every result series before each test, so a test can tell a value the run
// stored from one it left alone.
constexpr float kUnset = -777.0f;

// 51 groups as the engine writes them for a 50-step sweep: R = 50 + i,
// X = i - 25, the given efficiency, forward 9.15 dBi and backward -10.85 dBi.
std::string SweepFile(float efficiency, int groups = 51) {
    // Each group is two lines, "R,X,efficiency" then "forward,backward". For example, group 0 with
    // efficiency 97.5 reads "50,-25,97.5" then "9.15,-10.85".
    std::string text;
    char line[128];
    for (int i = 0; i < groups; ++i) {
        std::snprintf(line, sizeof line, "%d,%d,%g\r\n9.15,-10.85\r\n", 50 + i, i - 25, efficiency);
        text += line;
    }
    return text;
}

class NecSweepTest : public ::testing::Test {
protected:
    // The engine folder is attached to the context before anything runs. The stored range 13.3 to
    // 14.7 MHz is what a run with ask=false sweeps.
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
        ctx.series.RangeFromMHz = 13.3f;
        ctx.series.RangeToMHz = 14.7f;
        for (auto* s : {&ctx.series.NecSweepGain, &ctx.series.NecSweepFB, &ctx.series.NecSweepR,
                        &ctx.series.NecSweepX, &ctx.series.NecSweepEfficiency, &ctx.series.NecOverallVSWR})
            s->fill(kUnset);
    }

    // Fails at the first series value that differs from kUnset. It covers the sweep series and the
    // overall VSWR.
    void ExpectSeriesUntouched() const {
        for (const auto* s : {&ctx.series.NecSweepGain, &ctx.series.NecSweepFB, &ctx.series.NecSweepR,
                              &ctx.series.NecSweepX, &ctx.series.NecSweepEfficiency, &ctx.series.NecOverallVSWR})
            for (float v : *s) ASSERT_EQ(v, kUnset);
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
};

// The default gain display stores dBd: 9.15 dBi less 2.15 gives 7.0. Front to back is 9.15 -
// (-10.85) = 20.
TEST_F(NecSweepTest, SweepStoresFiftyOnePointsFromOneRun) {
    engine.InstallResults(SweepFile(97.5f));
    const Design before = ctx.design;
    ASSERT_TRUE(NecSweepRun(ctx, ui, false));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(engine.Runs(), 1);
    const ResultSeries& s = ctx.series;
    for (int i = 0; i <= 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.NecSweepR[i], 50.0f + i);
        EXPECT_EQ(s.NecSweepX[i], i - 25.0f);
        EXPECT_EQ(s.NecSweepEfficiency[i], 97.5f);
        EXPECT_FLOAT_EQ(s.NecSweepGain[i], 7.0f);  // dBd
        EXPECT_FLOAT_EQ(s.NecSweepFB[i], 20.0f);
    }
    // Index 51 lies past the 51 points of the sweep, so the run must not write it.
    EXPECT_EQ(s.NecSweepR[51], kUnset);
    EXPECT_EQ(s.NecOverallVSWR[0], kUnset);
    // The design's results are not the sweep's business.
    EXPECT_EQ(ctx.design.ResultGain, before.ResultGain);
    EXPECT_EQ(ctx.design.ResultModel, before.ResultModel);
    // The deck's FR card asks for 51 frequencies starting at the range's low end. The RP card asks
    // for two directions at each frequency.
    const std::string deck = engine.ReadFile("sxinfil.nec");
    EXPECT_NE(deck.find("FR 0  51 0 0  13.3 "), std::string::npos) << deck;
    EXPECT_NE(deck.find("RP 0 1 2 1000 90 90 1 180\r\n"), std::string::npos);
}

// 142 to 146 MHz: 51 points, the last at 146 MHz, each read from its own
// group of the engine's results.
TEST_F(NecSweepTest, TheSweepReachesTheEndOfItsRange) {
    ctx.series.RangeFromMHz = 142.0f;
    ctx.series.RangeToMHz = 146.0f;
    // GainDisplay 1 keeps gains in dBi, so 9.15 is stored unchanged rather than as 7.0 dBd.
    ctx.options.GainDisplay = 1;
    engine.InstallResults(SweepFile(100.0f));
    ASSERT_TRUE(NecSweepRun(ctx, ui, false));
    EXPECT_EQ(ctx.series.NecSweepR[49], 99.0f);
    EXPECT_EQ(ctx.series.NecSweepR[50], 100.0f);
    EXPECT_EQ(ctx.series.NecSweepR[51], kUnset);
    EXPECT_EQ(ctx.series.NecSweepGain[0], 9.15f);
    // The step is (146 - 142) / 50 = 0.08 MHz, so point 50 lands on 146 MHz.
    EXPECT_NE(engine.ReadFile("sxinfil.nec").find("FR 0  51 0 0  142.  0.08\r\n"), std::string::npos);
}

// nec2c spins without end on a negative frequency: a range that reaches
// below the engine's lowest frequency is refused before it starts, in the
// sweep and the overall response, whether the range was typed or stored.
TEST_F(NecSweepTest, ARangeBelowTheLowestFrequencyIsRefusedBeforeTheEngineStarts) {
    engine.InstallResults(SweepFile(100.0f));
    const std::string refusal =
        "The NEC-2 engine computes frequencies from 0.001 MHz up: the sweep from -14 to 14 MHz cannot be run.";
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    // Each entry pairs a run function with whether it asks for the range. The same negative range
    // is given both as typed answers and as stored values.
    const struct {
        const char* name;
        bool (*run)(AppContext&, UserInterface&, bool);
        bool ask;
    } runs[] = {{"sweep, stored range", NecSweepRun, false},
                {"sweep, typed range", NecSweepRun, true},
                {"overall, stored range", NecOverallRun, false},
                {"overall, typed range", NecOverallRun, true}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        ScriptedUi asked;
        asked.inputAnswers = {"-14", "14"};
        ctx.series.RangeFromMHz = -14.0f;
        ctx.series.RangeToMHz = 14.0f;
        EXPECT_FALSE(r.run(ctx, asked, r.ask));
        EXPECT_EQ(asked.MessageTexts(), std::vector<std::string>{refusal});
        // The refusal comes before any deck is written or the engine is started.
        EXPECT_EQ(engine.Runs(), 0);
        EXPECT_FALSE(engine.Exists("sxinfil.nec"));
        ExpectSeriesUntouched();
    }
}

TEST_F(NecSweepTest, SweepAsksForTheRangeFirst) {
    engine.InstallResults(SweepFile(100.0f));
    // The answers are consumed in order: the first is the From frequency, the second the To
    // frequency.
    ui.inputAnswers = {"14", "14.35"};
    ASSERT_TRUE(NecSweepRun(ctx, ui, true));
    ASSERT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(ui.inputs[0].prompt, "FREQUENCY FROM (MHz) : ");
    EXPECT_EQ(ctx.series.RangeFromMHz, 14.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 14.35f);
    EXPECT_NE(engine.ReadFile("sxinfil.nec").find("FR 0  51 0 0  14. "), std::string::npos);
}

TEST_F(NecSweepTest, ARangeUpsideDownIsAskedAgain) {
    engine.InstallResults(SweepFile(100.0f));
    // The first pair (14.5 to 14) is upside down and draws one message. The second pair is
    // accepted, and the engine runs once.
    ui.inputAnswers = {"14.5", "14", "14", "14.5"};
    ASSERT_TRUE(NecSweepRun(ctx, ui, true));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The To Frequency must be Higher than the From Frequency, try again"});
    EXPECT_EQ(engine.Runs(), 1);
}

TEST_F(NecSweepTest, CancelledRangeFailsSilently) {
    engine.InstallResults(SweepFile(100.0f));
    // With no answers queued, the range prompt yields nothing. Both runs then return false without
    // showing a message or starting the engine.
    EXPECT_FALSE(NecSweepRun(ctx, ui, true));
    EXPECT_FALSE(NecOverallRun(ctx, ui, true));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(engine.Runs(), 0);
    ExpectSeriesUntouched();
}

// A stored range gets the same check as a typed one. Since nothing is asked, the run ends after
// the message instead of asking again.
TEST_F(NecSweepTest, AStoredRangeThatCannotBeSweptIsRefused) {
    engine.InstallResults(SweepFile(100.0f));
    ctx.series.RangeFromMHz = 14.5f;
    ctx.series.RangeToMHz = 14.0f;
    EXPECT_FALSE(NecSweepRun(ctx, ui, false));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"The To Frequency must be Higher than the From Frequency, try again"});
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(NecSweepTest, FailuresShowTheirMessageAndStoreNothing) {
    struct Case {
        const char* name;
        std::string script;
        std::string message;
    };
    // An empty script means the engine copies short.txt, which holds 50 groups where 51 are
    // expected. The "text" case puts a word where a number belongs.
    const std::vector<Case> cases = {
        {"exit code", "exit 5", NecErrorMessage(5)},
        {"no results", "exit 0", kNecUnspecifiedMessage},
        {"empty results", ": > sxOutfil.txt", kNecProblemMessage},
        {"one group short", "", kNecProblemMessage},
        {"text", "echo '50,0,100,9,oops' > sxOutfil.txt", kNecProblemMessage},
    };
    engine.WriteFile("short.txt", SweepFile(100.0f, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.InstallScript(c.script.empty() ? "cat short.txt > sxOutfil.txt" : c.script);
        ui.inputAnswers = {"13.3", "14.7"};
        // The stored range differs from the typed 13.3 to 14.7. The checks below can then show
        // that a failed run leaves the old range in place.
        ctx.series.RangeFromMHz = 21.0f;
        ctx.series.RangeToMHz = 21.45f;
        for (bool overall : {false, true}) {
            ScriptedUi caseUi;
            caseUi.inputAnswers = {"13.3", "14.7"};
            // The overall run needs a match type and a line impedance, so both are set before
            // every attempt.
            ctx.design.MatchType = "Direct Connection";
            ctx.design.LineImpedance = 50.0f;
            EXPECT_FALSE(overall ? NecOverallRun(ctx, caseUi, true) : NecSweepRun(ctx, caseUi, true));
            EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{c.message});
            ExpectSeriesUntouched();
            // The old series still belong to the old range.
            EXPECT_EQ(ctx.series.RangeFromMHz, 21.0f);
            EXPECT_EQ(ctx.series.RangeToMHz, 21.45f);
            // After a failure the engine must not be left marked as running, or the next run would
            // be refused as busy.
            EXPECT_FALSE(ctx.engine.running);
        }
    }
}

// With a single element both runs stop before asking for a range, so no input is requested.
TEST_F(NecSweepTest, TooFewElementsRunsNothing) {
    ctx.design.ElementCount = 1;
    EXPECT_FALSE(NecSweepRun(ctx, ui, true));
    EXPECT_FALSE(NecOverallRun(ctx, ui, true));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Insufficient Data", "Insufficient Data"}));
    EXPECT_TRUE(ui.inputs.empty());
}

// While the running flag is set, both runs show the busy message and write no deck.
TEST_F(NecSweepTest, RefusedWhileARunIsInProgress) {
    ctx.engine.running = true;
    engine.InstallResults(SweepFile(100.0f));
    EXPECT_FALSE(NecSweepRun(ctx, ui, false));
    EXPECT_FALSE(NecOverallRun(ctx, ui, false));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kEngineBusyMessage, kEngineBusyMessage}));
    EXPECT_FALSE(engine.Exists("sxinfil.nec"));
    // The flag is cleared before the test ends.
    ctx.engine.running = false;
}

// One group repeated for every frequency.
std::string FlatSweepFile(const char* group) {
    std::string text;
    for (int i = 0; i < 51; ++i) text += std::string(group) + "\r\n";
    return text;
}

// Every frequency carries the same group, so all 51 points must give the same VSWR and gain.
TEST_F(NecSweepTest, OverallGainAfterMismatchAndEfficiency) {
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    struct Case {
        const char* group;
        float vswr;
        float gainDbd;
    };
    // Direct connection on 50 ohms: 100 ohms gives rho 1/3, VSWR 2 and a
    // mismatch loss of 10 log10(8/9) = -0.5115 dB; 50 % efficiency costs
    // 10 log10(0.5) = -3.0103 dB.
    const std::vector<Case> cases = {
        {"50,0,100,9.15,-10.85", 1.0f, 7.0f},
        {"50,0,50,9.15,-10.85", 1.0f, 7.0f - 3.0103f},
        {"100,0,100,9.15,-10.85", 2.0f, 7.0f - 0.51153f},
        {"100,0,50,9.15,-10.85", 2.0f, 7.0f - 0.51153f - 3.0103f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        engine.InstallResults(FlatSweepFile(c.group));
        ASSERT_TRUE(NecOverallRun(ctx, ui, false));
        for (int i = 0; i <= 50; ++i) {
            EXPECT_NEAR(ctx.series.NecOverallVSWR[i], c.vswr, 1e-5f);
            EXPECT_NEAR(ctx.series.NecSweepGain[i], c.gainDbd, 1e-4f);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
    // The overall run writes gain and VSWR but leaves front to back untouched.
    EXPECT_EQ(ctx.series.NecSweepFB[0], kUnset);
}

TEST_F(NecSweepTest, OverallWithNoEfficiencyOrTotalMismatchIsAProblem) {
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    // Zero efficiency has no finite dB value. R = 0 on 50 ohms gives rho = (0 - 50) / (0 + 50) =
    // -1, so 1 - rho² = 0 and the mismatch loss is unbounded. Both are refused as problems.
    for (const char* group : {"50,0,0,9.15,-10.85", "0,0,100,9.15,-10.85"}) {
        SCOPED_TRACE(group);
        ScriptedUi caseUi;
        engine.InstallResults(FlatSweepFile(group));
        EXPECT_FALSE(NecOverallRun(ctx, caseUi, false));
        EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{kNecProblemMessage});
        ExpectSeriesUntouched();
    }
}

// With no match type set, the overall run first designs a direct connection, then runs the engine
// once.
TEST_F(NecSweepTest, OverallDesignsADirectConnectionWhenThereIsNoMatch) {
    ctx.design.MatchType = "";
    ctx.design.LineImpedance = 50.0f;
    ctx.options.BasicEngine = 0;  // the direct connection recalculates with Classic
    engine.InstallResults(FlatSweepFile("50,0,100,9.15,-10.85"));
    ASSERT_TRUE(NecOverallRun(ctx, ui, false));
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    EXPECT_EQ(engine.Runs(), 1);
    // R = 50 ohms on a 50-ohm line gives rho 0 and VSWR 1.
    EXPECT_NEAR(ctx.series.NecOverallVSWR[0], 1.0f, 1e-6f);
}

}  // namespace
}  // namespace elemira
