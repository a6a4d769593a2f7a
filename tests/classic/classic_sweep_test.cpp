/*
 * Tests the frequency-range prompt and the Classic sweep and overall (matched) commands by driving
 * them through a scripted UI that feeds typed answers and records each prompt, proposed value and
 * message. Reference values come from separate ClassicCalculate runs on a copy of the context at
 * the frequencies SweepFrequencies returns, so every stored series point can be compared with
 * exact equality. Series are first filled with a sentinel value, so a run that fails or is
 * cancelled can be shown to have stored nothing. The overall tests rebuild the direct-connection
 * VSWR and mismatch-reduced gain from the bare sweep's R and X with the standard
 * reflection-coefficient formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/engine_runs.h"
#include "classic/classic_calculate.h"
#include "app/frequency_responses.h"
#include "match/matched_response.h"
#include "core/sweep_points.h"
#include "files/design_file.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// These prompt, title and message texts are compared exactly against what the scripted UI
// recorded, so any change of wording or spacing in the command breaks the tests.
const char* const kFromPrompt = "FREQUENCY FROM (MHz) : ";
const char* const kToPrompt = "FREQUENCY TO (MHz) : ";
const char* const kRangeTitle = "FREQUENCY RANGE";
const char* const kToNotAbove = "The To Frequency must be Higher than the From Frequency, try again";

// A 3-element beam scaled by the ratio of the frequencies from a 2 m design
// (reflector, driven element, director).
AppContext ThreeElementBeam(float frequencyMHz) {
    AppContext ctx;
    Design& d = ctx.design;
    // Dimensions scale inversely with frequency, so the beam keeps the electrical size of the 2 m
    // design: at 14.2 MHz the scale is 144 / 14.2 ≈ 10.14 and the 1.04 m reflector becomes about
    // 10.55 m.
    const float scale = 144.0f / frequencyMHz;
    d.ElementCount = 3;
    d.FrequencyMHz = frequencyMHz;
    const float spacing[] = {0.0f, 0.42f, 0.80f};
    const float length[] = {1.04f, 0.98f, 0.92f};
    // Element slots are filled from index 1; slot 0 is left as the default context set it.
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1] * scale;
        d.ElementLength[i] = length[i - 1] * scale;
        d.ElementDiameter[i] = 0.006f * scale;
    }
    return ctx;
}

// The design's own results at frequencyMHz, from a separate run.
Design ResultsAt(const AppContext& ctx, float frequencyMHz) {
    // The copy keeps the caller's context and its series unchanged. EXPECT is used rather than
    // ASSERT because gtest's fatal assertions cannot be used in a function that returns a value.
    AppContext copy = ctx;
    copy.design.FrequencyMHz = frequencyMHz;
    EXPECT_TRUE(ClassicCalculate(copy).ok) << frequencyMHz;
    return copy.design;
}

// Sentinel fill covering every sweep series, including the VSWR series that only the overall
// command writes.
void FillSweepSeries(ResultSeries& s, float value) {
    s.ClassicSweepGain.fill(value);
    s.ClassicSweepFB.fill(value);
    s.ClassicSweepR.fill(value);
    s.ClassicSweepX.fill(value);
    s.ClassicOverallVSWR.fill(value);
}

// Checks every slot up to kMaxSweepPoints, not just the 51 a sweep uses, so a write past the last
// point is also caught.
void ExpectSweepSeriesUntouched(const ResultSeries& s, float value) {
    for (int i = 0; i < kMaxSweepPoints; ++i) {
        ASSERT_EQ(s.ClassicSweepGain[i], value) << i;
        ASSERT_EQ(s.ClassicSweepFB[i], value) << i;
        ASSERT_EQ(s.ClassicSweepR[i], value) << i;
        ASSERT_EQ(s.ClassicSweepX[i], value) << i;
        ASSERT_EQ(s.ClassicOverallVSWR[i], value) << i;
    }
}

// Proposals are the design frequency less and plus five per cent: 14.2 × 0.95 = 13.49 and 14.2 ×
// 1.05 = 14.91. Only the leading number of each answer is read, so " 13.9 MHz" gives 13.9 and
// "14.6abc" gives 14.6.
TEST(AskFrequencyRange, ProposesFivePerCentEitherSideAndReadsLeadingNumbers) {
    ScriptedUi ui;
    ui.inputAnswers = {" 13.9 MHz", "14.6abc"};
    float from = 0.0f, to = 0.0f;
    EXPECT_TRUE(AskFrequencyRange(ui, 14.2f, from, to));
    EXPECT_EQ(from, 13.9f);
    EXPECT_EQ(to, 14.6f);
    ASSERT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(ui.inputs[0].prompt, kFromPrompt);
    EXPECT_EQ(ui.inputs[0].title, kRangeTitle);
    EXPECT_EQ(ui.inputs[0].proposed, "13.49");
    EXPECT_EQ(ui.inputs[1].prompt, kToPrompt);
    EXPECT_EQ(ui.inputs[1].title, kRangeTitle);
    EXPECT_EQ(ui.inputs[1].proposed, "14.91");

    // An answer with no leading number reads as 0. Whole proposals are shown without decimals
    // ("95", "105"). The recorded inputs accumulate across calls, so this call's prompts sit at
    // indices 2 and 3.
    ui.inputAnswers = {"no number", "200"};
    EXPECT_TRUE(AskFrequencyRange(ui, 100.0f, from, to));
    EXPECT_EQ(from, 0.0f);
    EXPECT_EQ(to, 200.0f);
    EXPECT_EQ(ui.inputs[2].proposed, "95");
    EXPECT_EQ(ui.inputs[3].proposed, "105");
}

// Whichever prompt is cancelled, from and to are overwritten with 1 and 2, and only the prompts
// reached are recorded.
TEST(AskFrequencyRange, CancelAtEitherPromptGivesOneAndTwo) {
    {
        // A scripted UI with no answers left acts as Cancel at the next prompt.
        ScriptedUi ui;  // no answers: Cancel at the first prompt
        float from = 50.0f, to = 60.0f;
        EXPECT_FALSE(AskFrequencyRange(ui, 14.2f, from, to));
        EXPECT_EQ(from, 1.0f);
        EXPECT_EQ(to, 2.0f);
        EXPECT_EQ(ui.inputs.size(), 1u);
    }
    {
        ScriptedUi ui;
        ui.inputAnswers = {"13"};  // From entered, Cancel at To
        float from = 50.0f, to = 60.0f;
        EXPECT_FALSE(AskFrequencyRange(ui, 14.2f, from, to));
        EXPECT_EQ(from, 1.0f);
        EXPECT_EQ(to, 2.0f);
        EXPECT_EQ(ui.inputs.size(), 2u);
    }
}

// 100 to 200 MHz in 51 points gives a step of (200 − 100) / 50 = 2 MHz.
TEST(ClassicSweep, HundredToTwoHundredFillsFiftyOnePointsAndRestoresTheDesign) {
    AppContext ctx = ThreeElementBeam(144.0f);
    // The design's own results are taken before the sweep, so they can be compared with what the
    // sweep restores afterwards.
    const Design home = ResultsAt(ctx, 144.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"100", "200"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.series.RangeFromMHz, 100.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 200.0f);

    const std::vector<float> f = SweepFrequencies(100.0f, 200.0f);
    ASSERT_EQ(f.size(), 51u);
    // Samples the first, second, a middle and the last point. Each stored value must equal an
    // independent run at that exact frequency.
    for (int i : {0, 1, 22, 50}) {
        EXPECT_EQ(f[i], 100.0f + 2.0f * i);
        const Design at = ResultsAt(ctx, f[i]);
        EXPECT_EQ(ctx.series.ClassicSweepGain[i], at.ResultGain) << i;
        EXPECT_EQ(ctx.series.ClassicSweepFB[i], at.ResultFB) << i;
        EXPECT_EQ(ctx.series.ClassicSweepR[i], at.ResultZinR) << i;
        EXPECT_EQ(ctx.series.ClassicSweepX[i], at.ResultZinX) << i;
    }
    // Back at the design frequency, with its own results shown.
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    EXPECT_EQ(ctx.design.ResultZinR, home.ResultZinR);
    EXPECT_EQ(ctx.design.ResultGain, home.ResultGain);
    // The UI is asked to redraw at least once during the run.
    EXPECT_GE(ui.refreshCount, 1);
}

// 142 to 146 MHz: 51 points, the last computed at 146 MHz itself (a
// single-precision step added 50 times stopped at 145.92).
TEST(ClassicSweep, TheSweepReachesTheEndOfItsRange) {
    // The step here is (146 − 142) / 50 = 0.08 MHz, so point 49 is 145.92 and point 50 must be
    // exactly 146.
    AppContext ctx = ThreeElementBeam(144.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"142", "146"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    const std::vector<float> f = SweepFrequencies(142.0f, 146.0f);
    ASSERT_EQ(f.size(), 51u);
    EXPECT_EQ(f[50], 146.0f);
    EXPECT_EQ(ctx.series.ClassicSweepR[50], ResultsAt(ctx, 146.0f).ResultZinR);
    EXPECT_EQ(ctx.series.ClassicSweepR[49], ResultsAt(ctx, 145.92f).ResultZinR);
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
}

// Answers come in From/To pairs: (14, 14) is refused because To is not above From, (14.5, 13) is
// refused too, and (14, 14.4) is accepted. That gives two messages and six prompts, each proposal
// again worked from the 14.2 MHz design frequency.
TEST(ClassicSweep, ToNotAboveFromIsRefusedAndAskedAgain) {
    AppContext ctx = ThreeElementBeam(14.2f);
    ScriptedUi ui;
    ui.inputAnswers = {"14", "14", "14.5", "13", "14", "14.4"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    ASSERT_EQ(ui.MessageTexts(), (std::vector<std::string>{kToNotAbove, kToNotAbove}));
    ASSERT_EQ(ui.inputs.size(), 6u);
    for (size_t i = 0; i < ui.inputs.size(); i += 2) {
        EXPECT_EQ(ui.inputs[i].prompt, kFromPrompt);
        EXPECT_EQ(ui.inputs[i].proposed, "13.49");  // fresh proposals each time
        EXPECT_EQ(ui.inputs[i + 1].proposed, "14.91");
    }
    EXPECT_EQ(ctx.series.RangeFromMHz, 14.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 14.4f);
}

TEST(ClassicSweep, RangeTooNarrowForTheStepIsRefused) {
    // One ulp apart: adding the step would not move the frequency, and the
    // 56 slots of the series would overflow.
    AppContext ctx = ThreeElementBeam(144.0f);
    FillSweepSeries(ctx.series, 3.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"144", "144.00001"};
    // Two answers are refused, and the third prompt has no answer left, which acts as Cancel. The
    // single message is exactly the text SweepRangeProblem gives for that pair.
    EXPECT_FALSE(ClassicSweep(ctx, ui));  // refused, then Cancel
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, *SweepRangeProblem(144.0f, 144.00001f));
    EXPECT_EQ(ui.inputs.size(), 3u);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

// Only the From answer is given, so To is cancelled. The range falls back to 1 and 2, and the
// sentinel gain of 42 shows no calculation ran.
TEST(ClassicSweep, CancelComputesNothing) {
    AppContext ctx = ThreeElementBeam(144.0f);
    FillSweepSeries(ctx.series, 3.0f);
    ctx.design.ResultGain = 42.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"100"};
    EXPECT_FALSE(ClassicSweep(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.series.RangeFromMHz, 1.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 2.0f);
    EXPECT_EQ(ctx.design.ResultGain, 42.0f);
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

// With one element both commands stop before any prompt, each showing "Insufficient Data" once.
TEST(ClassicSweep, TooFewElements) {
    AppContext ctx = ThreeElementBeam(144.0f);
    ctx.design.ElementCount = 1;
    ScriptedUi ui;
    EXPECT_FALSE(ClassicSweep(ctx, ui));
    EXPECT_FALSE(ClassicOverall(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Insufficient Data", "Insufficient Data"}));
    EXPECT_TRUE(ui.inputs.empty());
}

// Spacing 0.3 puts the director behind the driven element at 0.42. The range sentinel of 7 and 8
// shows the failed run does not record the range it was given.
TEST(ClassicSweep, FailingSpacingCheckShowsOneMessageAndStoresNothing) {
    AppContext ctx = ThreeElementBeam(144.0f);
    ctx.design.ElementSpacing[3] = 0.3f;  // below the driven element
    FillSweepSeries(ctx.series, 3.0f);
    ctx.series.RangeFromMHz = 7.0f;
    ctx.series.RangeToMHz = 8.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"140", "150"};
    EXPECT_FALSE(ClassicSweep(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{" Spacing  3 is out of order, this is not allowed. !"});
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
    // The series still belong to the range they were computed over.
    EXPECT_EQ(ctx.series.RangeFromMHz, 7.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 8.0f);
}

TEST(ClassicSweep, FrequenciesTheModelCannotComputeAreLeftOutAndTheRestKept) {
    // The reflector grows too long for the model above about 230 MHz: the
    // first points are computed, the later ones are left out, and the sweep
    // still succeeds with one message naming them.
    AppContext ctx = ThreeElementBeam(144.0f);
    // Results at the design frequency are taken before the sweep, to confirm they are restored
    // after it.
    const Design home = ResultsAt(ctx, 144.0f);
    FillSweepSeries(ctx.series, 3.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"144", "400"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& message = ui.messages[0].text;
    EXPECT_NE(message.find("left out of the curves"), std::string::npos) << message;
    EXPECT_NE(message.find("too long for the Classic model"), std::string::npos) << message;
    EXPECT_NE(message.find(" to 400.00 MHz"), std::string::npos) << message;

    // Left-out points hold 0 rather than the sentinel 3. Computed points must match a separate
    // run, and are marked Unreliable exactly when that run's input resistance is below 2 ohms.
    const std::vector<float> f = SweepFrequencies(144.0f, 400.0f);
    int computed = 0, leftOut = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const SweepPointStatus status = ctx.series.ClassicSweepStatus[i];
        if (status == SweepPointStatus::LeftOut) {
            ++leftOut;
            EXPECT_GT(f[i], 200.0f) << i;
            EXPECT_EQ(ctx.series.ClassicSweepGain[i], 0.0f) << i;  // nothing of an earlier run
            EXPECT_EQ(ctx.series.ClassicSweepR[i], 0.0f) << i;
            continue;
        }
        ++computed;
        const Design at = ResultsAt(ctx, f[i]);
        EXPECT_EQ(ctx.series.ClassicSweepGain[i], at.ResultGain) << i;
        EXPECT_EQ(ctx.series.ClassicSweepR[i], at.ResultZinR) << i;
        EXPECT_EQ(status, at.ResultZinR < 2.0f ? SweepPointStatus::Unreliable : SweepPointStatus::Computed) << i;
    }
    // Both groups must hold more than ten points, so the range really crosses the frequency where
    // the model gives out.
    EXPECT_GT(computed, 10);
    EXPECT_GT(leftOut, 10);
    EXPECT_EQ(ctx.series.ClassicSweepStatus[0], SweepPointStatus::Computed);
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    EXPECT_EQ(ctx.design.ResultZinR, home.ResultZinR);
    EXPECT_EQ(ctx.design.ResultGain, home.ResultGain);
}

TEST(ClassicSweep, ADesignTheModelCannotComputeAnywhereStoresNothing) {
    // 400 to 500 MHz: the reflector is too long at every frequency.
    AppContext ctx = ThreeElementBeam(144.0f);
    FillSweepSeries(ctx.series, 3.0f);
    // The status array also gets a sentinel, to show a sweep with no computable point does not
    // rewrite statuses either.
    ctx.series.ClassicSweepStatus.fill(SweepPointStatus::Unreliable);
    ScriptedUi ui;
    ui.inputAnswers = {"400", "500"};
    EXPECT_FALSE(ClassicSweep(ctx, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("too long for the Classic model at 400 MHz"), std::string::npos)
        << ui.messages[0].text;
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
    EXPECT_EQ(ctx.series.ClassicSweepStatus[0], SweepPointStatus::Unreliable);
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
}

// The six-element 2 m example swept 120 to 170 MHz: near 155 MHz the model
// gives the driven element no positive input resistance, and on either side
// a resistance below 2 ohms with a runaway gain.
TEST(ClassicSweep, SixElementBeamKeepsBothSidesOfItsBadFrequency) {
    AppContext ctx;
    // ELEMIRA_SOURCE_DIR is supplied to the build, so the example design is read from the source
    // tree.
    ASSERT_TRUE(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag", ctx.design).Ok());
    ScriptedUi ui;
    ui.inputAnswers = {"120", "170"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    const auto& status = ctx.series.ClassicSweepStatus;
    // With a 1 MHz step from 120 MHz, index 35 is 155 MHz, 34 is 154 MHz and 50 is 170 MHz.
    EXPECT_EQ(status[35], SweepPointStatus::LeftOut);     // 155 MHz
    EXPECT_EQ(status[34], SweepPointStatus::Unreliable);  // 154 MHz, 0.4 ohms
    EXPECT_EQ(status[33], SweepPointStatus::Computed);
    EXPECT_EQ(status[50], SweepPointStatus::Computed);
    EXPECT_GT(ctx.series.ClassicSweepR[50], 2.0f);
    ASSERT_EQ(ui.messages.size(), 1u);
    // One message carries both lists: the left-out frequencies with their reasons, and the
    // unreliable ones, with consecutive points joined into a range such as 156.00 to 158.00.
    EXPECT_EQ(ui.messages[0].text,
              "The Classic model could not compute the design at 1 of the 51 frequencies, left out of the curves:\n"
              "155.00 MHz: The Classic model gives the driven element no positive input resistance, so gain and "
              "front-to-back ratio cannot be computed.\n"
              "Unreliable, drawn dotted: 154.00, 156.00 to 158.00 MHz. The Classic input resistance is below 2 ohms "
              "there, where the model's gain runs away.");
}

TEST(ClassicOverall, LeftOutFrequenciesAreMarkedAndTheRestMatched) {
    AppContext ctx;
    ASSERT_TRUE(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag", ctx.design).Ok());
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"120", "170"};
    ASSERT_TRUE(ClassicOverall(ctx, ui));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ctx.series.ClassicSweepStatus[35], SweepPointStatus::LeftOut);
    // A left-out frequency gets a VSWR of 0. Index 24 is 144 MHz, where the direct connection to
    // 50 ohms gives a VSWR between 1 and 2.
    EXPECT_EQ(ctx.series.ClassicOverallVSWR[35], 0.0f);
    EXPECT_GE(ctx.series.ClassicOverallVSWR[24], 1.0f);  // 144 MHz
    EXPECT_LT(ctx.series.ClassicOverallVSWR[24], 2.0f);
    EXPECT_GE(ctx.series.ClassicOverallVSWR[50], 1.0f);
}

TEST(ClassicOverall, DirectConnectionIsTheBareAntennaLessItsMismatchLoss) {
    AppContext ctx = ThreeElementBeam(14.2f);
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    // Two answers for the bare sweep, then two for the overall command over the same range.
    ui.inputAnswers = {"13.5", "14.9", "13.5", "14.9"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    const ResultSeries bare = ctx.series;
    ASSERT_TRUE(ClassicOverall(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());

    const std::vector<float> f = SweepFrequencies(13.5f, 14.9f);
    ASSERT_EQ(f.size(), 51u);
    for (size_t i = 0; i < f.size(); ++i) {
        const double r = bare.ClassicSweepR[i], x = bare.ClassicSweepX[i];
        // Magnitude of the reflection coefficient of R + jX against 50 ohms. For example, R = 25
        // and X = 0 gives rho = 25 / 75 = 1/3, a VSWR of (4/3) / (2/3) = 2, and a gain lowered by
        // 10 log10(8/9) ≈ 0.51 dB.
        const double rho = std::sqrt(((r - 50) * (r - 50) + x * x) / ((r + 50) * (r + 50) + x * x));
        // The VSWR tolerance is relative to its own value, since VSWR grows steeply as rho nears
        // 1.
        EXPECT_NEAR(ctx.series.ClassicOverallVSWR[i], (1 + rho) / (1 - rho), 1e-4 * (1 + rho) / (1 - rho)) << i;
        EXPECT_NEAR(ctx.series.ClassicSweepGain[i], bare.ClassicSweepGain[i] + 10 * std::log10(1 - rho * rho), 2e-4)
            << i;
    }
    // No recalculation at the design frequency: the caller does that.
    EXPECT_EQ(ctx.design.FrequencyMHz, 14.2f);
    // The design is left with the results of the last swept point, at 14.9 MHz, while its
    // frequency field still reads 14.2.
    EXPECT_EQ(ctx.design.ResultZinR, bare.ClassicSweepR[50]);
}

// With no match type set, the command designs and stores a direct connection before sweeping.
TEST(ClassicOverall, EmptyMatchGetsTheDirectConnection) {
    AppContext ctx = ThreeElementBeam(14.2f);
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"14", "14.4"};
    ASSERT_TRUE(ClassicOverall(ctx, ui));
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    EXPECT_GE(ctx.series.ClassicOverallVSWR[0], 1.0f);
}

// Shown in dBi, each matched gain sits 2.15 dB above the dBd figure, while the VSWR does not
// depend on the display.
TEST(ClassicOverall, MatchedGainFollowsTheGainDisplay) {
    AppContext dbd = ThreeElementBeam(14.2f);
    dbd.design.MatchType = "Direct Connection";
    dbd.design.LineImpedance = 50.0f;
    AppContext dbi = dbd;
    dbi.options.GainDisplay = 1;
    ScriptedUi ui;
    ui.inputAnswers = {"14", "14.4", "14", "14.4"};
    ASSERT_TRUE(ClassicOverall(dbd, ui));
    ASSERT_TRUE(ClassicOverall(dbi, ui));
    const size_t points = SweepFrequencies(14.0f, 14.4f).size();
    ASSERT_GE(points, 50u);
    for (size_t i = 0; i < points; ++i) {
        EXPECT_NEAR(dbi.series.ClassicSweepGain[i] - dbd.series.ClassicSweepGain[i], 2.15f, 2e-4f) << i;
        EXPECT_EQ(dbi.series.ClassicOverallVSWR[i], dbd.series.ClassicOverallVSWR[i]) << i;
    }
}

TEST(ClassicOverall, NoLineImpedanceEndsWithOneMessageAndStoresNothing) {
    AppContext ctx = ThreeElementBeam(14.2f);
    // With a 0 ohm line every point reflects fully. The one message names the first frequency, 14
    // MHz, and the match type is not set.
    ctx.design.LineImpedance = 0.0f;  // no direct connection designed, rho = 1
    FillSweepSeries(ctx.series, 3.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"14", "14.4"};
    EXPECT_FALSE(ClassicOverall(ctx, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("14 MHz"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(ctx.design.MatchType, "");
    EXPECT_EQ(ctx.design.FrequencyMHz, 14.2f);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

// The direct connection is designed before the range is asked for, so its failure leaves no
// prompts recorded, no match type, and the earlier range untouched.
TEST(ClassicOverall, DirectConnectionThatCannotBeDesignedShowsOneMessage) {
    // No match yet and the spacings out of order: the recalculation of the
    // direct connection fails with its message, and the command ends there.
    AppContext ctx = ThreeElementBeam(144.0f);
    ctx.design.ElementSpacing[3] = 0.3f;
    ctx.design.LineImpedance = 50.0f;
    FillSweepSeries(ctx.series, 3.0f);
    ctx.series.RangeFromMHz = 7.0f;
    ctx.series.RangeToMHz = 8.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"140", "150"};
    EXPECT_FALSE(ClassicOverall(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{" Spacing  3 is out of order, this is not allowed. !"});
    EXPECT_TRUE(ui.inputs.empty());
    EXPECT_EQ(ctx.design.MatchType, "");
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    EXPECT_EQ(ctx.series.RangeFromMHz, 7.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 8.0f);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

TEST(ClassicOverall, NoFrequencyTheModelCanComputeEndsTheRunCleanly) {
    // 400 to 500 MHz: the reflector is too long at every frequency.
    AppContext ctx = ThreeElementBeam(144.0f);
    // With an existing match type, a run with no computable frequency keeps that match and stores
    // no series.
    ctx.design.MatchType = "Direct Connection";
    ctx.design.LineImpedance = 50.0f;
    FillSweepSeries(ctx.series, 3.0f);
    ScriptedUi ui;
    ui.inputAnswers = {"400", "500"};
    EXPECT_FALSE(ClassicOverall(ctx, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ctx.design.FrequencyMHz, 144.0f);
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

// A GAMMA match needs no direct-connection design, so the command goes straight to the range
// prompt. With no answers that prompt is cancelled, and the range falls back to 1 and 2.
TEST(ClassicOverall, CancelReturnsFalseWithTheFrequencyUntouched) {
    AppContext ctx = ThreeElementBeam(14.2f);
    ctx.design.MatchType = "GAMMA";
    FillSweepSeries(ctx.series, 3.0f);
    ScriptedUi ui;
    EXPECT_FALSE(ClassicOverall(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.design.FrequencyMHz, 14.2f);
    EXPECT_EQ(ctx.series.RangeFromMHz, 1.0f);
    EXPECT_EQ(ctx.series.RangeToMHz, 2.0f);
    ExpectSweepSeriesUntouched(ctx.series, 3.0f);
}

}  // namespace
}  // namespace elemira
