// Calculate, Sensitivity and Calculate, Tolerance on a real 3-element beam
// with the Classic model: the table against central differences worked here
// by hand, the design and its results untouched, the prompts, the feed line,
// Cancel during the trials.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/sensitivity_command.h"
#include "app/tolerance_command.h"
#include "classic/classic_calculate.h"
#include "match/matched_response.h"
#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// 3 elements for 14.2 MHz, 25 mm tubes.
AppContext ThreeElementBeam() {
    // Starts from a default AppContext rather than the start-up design. The arrays are 1-based, so
    // index 0 of lengths and spacings is padding. The reflector sits at spacing 0, the driven
    // element 3.2 m from it and the director 6.1 m.
    AppContext ctx;
    Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 14.2f;
    d.Title = "20 m three element";
    const float lengths[] = {0, 10.7f, 10.15f, 9.6f};
    const float spacings[] = {0, 0.0f, 3.2f, 6.1f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i];
        d.ElementSpacing[i] = spacings[i];
        d.ElementDiameter[i] = 0.025f;
    }
    return ctx;
}

// Runs the Classic engine on any design with the context's options and a fresh state, and fails
// the test if the calculation fails. The by-hand references below all come from here, so they use
// the same model as the command.
ClassicResults Computed(const AppContext& ctx, const Design& d) {
    ClassicState state;
    ClassicResults r;
    EXPECT_TRUE(ClassicCalculate(d, ctx.options, state, r));
    return r;
}

// Stands in for the sensitivity window: it keeps the last report it was asked to show, so a test
// can tell whether anything was shown at all.
struct RecordingTable : SensitivityPresenter {
    std::optional<SensitivityReport> shown;
    void ShowSensitivity(const SensitivityReport& report) override { shown = report; }
};

// Does the same for the tolerance histograms; the context argument is ignored.
struct RecordingHistograms : TolerancePresenter {
    std::optional<ToleranceSummary> shown;
    void ShowTolerance(const ToleranceSummary& s, const AppContext&) override { shown = s; }
};

TEST(SensitivityCommand, ThreeElementsAgainstCentralDifferencesByHand) {
    AppContext ctx = ThreeElementBeam();
    // The design is calculated first, so that its results and Classic currents exist and can be
    // compared afterwards to show the command left them alone.
    ASSERT_TRUE(ClassicCalculate(ctx));
    const Design before = ctx.design;
    const auto currentsBefore = ctx.classic.ElementCurrents;
    ScriptedUi ui;
    RecordingTable table;
    ASSERT_TRUE(CalculateSensitivity(ctx, ui, table));
    ASSERT_TRUE(table.shown);
    const SensitivityTable& t = table.shown->table;
    ASSERT_EQ(t.elements.size(), 3u);

    // By hand: the director 1 mm longer and 1 mm shorter, the driven
    // element's spacing 1 mm more and 1 mm less, each computed, the
    // difference halved (the steps are 2 mm up to float rounding).
    Design longer = before, shorter = before, wider = before, narrower = before;
    longer.ElementLength[3] = 9.6f + 0.001f;
    shorter.ElementLength[3] = 9.6f - 0.001f;
    wider.ElementSpacing[2] = 3.2f + 0.001f;
    narrower.ElementSpacing[2] = 3.2f - 0.001f;
    // The step is measured from the float values actually set, not taken as exactly 2 mm, so the
    // rounding of 9.6 ± 0.001 does not skew the expected slope.
    const double lengthStepMm = (double(longer.ElementLength[3]) - shorter.ElementLength[3]) * 1000.0;
    const double spacingStepMm = (double(wider.ElementSpacing[2]) - narrower.ElementSpacing[2]) * 1000.0;
    const ClassicResults l1 = Computed(ctx, longer), l0 = Computed(ctx, shorter), s1 = Computed(ctx, wider), s0 = Computed(ctx, narrower);
    // Row 2 is element 3, the director; row 1 is the driven element, whose spacing slopes are
    // optional and are checked for presence before use.
    const FigureSlopes& d1 = t.elements[2].length;
    EXPECT_FLOAT_EQ(d1.gainDbPerMm, float((double(l1.Gain) - l0.Gain) / lengthStepMm));
    EXPECT_FLOAT_EQ(d1.fbDbPerMm, float((double(l1.FB) - l0.FB) / lengthStepMm));
    EXPECT_FLOAT_EQ(d1.resistanceOhmPerMm, float((double(l1.ZinR) - l0.ZinR) / lengthStepMm));
    EXPECT_FLOAT_EQ(d1.reactanceOhmPerMm, float((double(l1.ZinX) - l0.ZinX) / lengthStepMm));
    ASSERT_TRUE(t.elements[1].spacing);
    EXPECT_FLOAT_EQ(t.elements[1].spacing->fbDbPerMm, float((double(s1.FB) - s0.FB) / spacingStepMm));
    EXPECT_FLOAT_EQ(t.elements[1].spacing->reactanceOhmPerMm, float((double(s1.ZinX) - s0.ZinX) / spacingStepMm));
    // A longer director lowers the input reactance's frequency: X changes by
    // a few tenths of an ohm per mm at 20 m, not by zero and not by ohms.
    EXPECT_GT(std::fabs(d1.reactanceOhmPerMm), 0.01f);
    EXPECT_LT(std::fabs(d1.reactanceOhmPerMm), 2.0f);

    // The design, its results and the Classic currents are as they were.
    EXPECT_EQ(std::memcmp(before.ElementLength.data(), ctx.design.ElementLength.data(), sizeof before.ElementLength), 0);
    EXPECT_EQ(std::memcmp(before.ElementSpacing.data(), ctx.design.ElementSpacing.data(), sizeof before.ElementSpacing), 0);
    EXPECT_EQ(ctx.design.ResultGain, before.ResultGain);
    EXPECT_EQ(ctx.design.ResultZinX, before.ResultZinX);
    EXPECT_EQ(ctx.design.Unsaved, before.Unsaved);
    EXPECT_EQ(ctx.classic.ElementCurrents, currentsBefore);
    EXPECT_EQ(table.shown->model, "Classic");
    EXPECT_FALSE(table.shown->verdict.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SensitivityCommand, RefusalsAndCopyAndExport) {
    AppContext ctx = ThreeElementBeam();
    // A one-element design is refused with "Insufficient Data" and nothing is shown.
    ctx.design.ElementCount = 1;
    ScriptedUi ui;
    RecordingTable table;
    EXPECT_FALSE(CalculateSensitivity(ctx, ui, table));
    EXPECT_EQ(ui.LastMessage(), "Insufficient Data");
    EXPECT_FALSE(table.shown);

    ctx = ThreeElementBeam();
    // A run already in progress also blocks the command; the running flag is cleared again before
    // the next step.
    ctx.engine.running = true;
    EXPECT_FALSE(CalculateSensitivity(ctx, ui, table));
    EXPECT_FALSE(table.shown);
    ctx.engine.running = false;

    // RunSensitivity is the calculation without the presenter, and its table feeds the copy and
    // export checks. The clipboard text is tab-separated with newline-separated rows; the export
    // is comma-separated.
    const SensitivityOutcome out = RunSensitivity(ctx, ui, 0);
    ASSERT_EQ(out.kind, SensitivityOutcome::Kind::Done);
    CopySensitivityTable(ui, out.table);
    ASSERT_EQ(ui.clipboardTexts.size(), 1u);
    EXPECT_EQ(ui.clipboardTexts[0].substr(0, 8), "Element\t");
    EXPECT_NE(ui.clipboardTexts[0].find("\nD1\t"), std::string::npos);

    const std::string path = ::testing::TempDir() + "sensitivity_export.csv";
    ui.fileAnswers = {path};
    EXPECT_TRUE(ExportSensitivityTable(ui, out.table, ::testing::TempDir()));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char head[32] = {};
    EXPECT_GT(std::fread(head, 1, 20, f), 0u);
    std::fclose(f);
    EXPECT_EQ(std::string(head).substr(0, 8), "Element,");
    // A path in a folder that does not exist must fail with a message naming the file.
    ui.fileAnswers = {"/no/such/folder/x.csv"};
    EXPECT_FALSE(ExportSensitivityTable(ui, out.table, ""));
    EXPECT_EQ(ui.LastMessage(), "The file /no/such/folder/x.csv could not be written");
}

TEST(SensitivityCommand, NecTwoRunsEveryVariantInOneWaitWindow) {
    // An engine whose input reactance is its run number: every "1 mm less"
    // run comes one after its "1 mm more" run, so every X slope is -1/2 per mm.
    FakeEngineDir engine;
    AppContext ctx = ThreeElementBeam();
    engine.Attach(ctx);
    ctx.options.AutoEngine = 1;
    ctx.options.TermPrompt = true;
    // The script counts the lines of runs.log to get its run number and writes that number in the
    // reactance field of sxOutfil.txt. Every other figure is the same in every run, so each gain
    // slope comes out as zero.
    engine.InstallScript("n=$(wc -l < runs.log)\necho \"50,$n,100,9,-10\" > sxOutfil.txt\nexit 0");
    ScriptedUi ui;
    RecordingTable table;
    ASSERT_TRUE(CalculateSensitivity(ctx, ui, table)) << ui.LastMessage();
    // Three elements take eleven runs, all under one wait window whose text counts the runs.
    EXPECT_EQ(engine.Runs(), SensitivityRunCount(3));
    EXPECT_EQ(ui.engineWaits, 1) << "one wait window for the series";
    ASSERT_FALSE(ui.waitTexts.empty());
    EXPECT_EQ(ui.waitTexts.front(), "run 1 of 11");
    EXPECT_EQ(ui.waitTexts.back(), "run 11 of 11");
    EXPECT_EQ(table.shown->model, "Nec 2");
    for (const ElementSensitivity& row : table.shown->table.elements) {
        EXPECT_NEAR(row.length.reactanceOhmPerMm, -0.5, 1e-3);
        EXPECT_EQ(row.length.gainDbPerMm, 0.0f);
        if (row.spacing) { EXPECT_NEAR(row.spacing->reactanceOhmPerMm, -0.5, 1e-3); }
    }
    EXPECT_EQ(ctx.design.ResultModel, "") << "the design's results are not touched";
}

TEST(SensitivityCommand, NecTwoGiveUpEndsTheSeriesQuietly) {
    FakeEngineDir engine;
    AppContext ctx = ThreeElementBeam();
    engine.Attach(ctx);
    ctx.options.AutoEngine = 1;
    ctx.options.TermPrompt = true;
    // The third run sleeps. When the test sees three runs, it calls the give-up hook the wait
    // window offers. The series must stop there with no message, nothing shown and the engine no
    // longer marked running.
    engine.InstallScript("n=$(wc -l < runs.log)\nif [ $n -eq 3 ]; then sleep 20; fi\n"
                         "echo \"50,1,100,9,-10\" > sxOutfil.txt\nexit 0");
    ScriptedUi ui;
    ui.onProcessEvents = [&] {
        if (engine.Runs() == 3 && ui.giveUp) ui.giveUp();
    };
    RecordingTable table;
    EXPECT_FALSE(CalculateSensitivity(ctx, ui, table));
    EXPECT_FALSE(table.shown);
    EXPECT_EQ(engine.Runs(), 3);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_FALSE(ctx.engine.running);
}

// The 3-element 2 m beam with its director 30 mm above the driven element:
// 2.68 ohms as drawn, 1.94 ohms a millimetre nearer, where the Classic gain
// runs away. A build or a variant there has no figures to count.
AppContext CollapsingBeam() {
    AppContext ctx;
    testing::SetThreeElementBeam(ctx.design);
    // Moves element 3 to 0.45 m from the reflector; 0.449 m, used below, is the millimetre nearer.
    ctx.design.ElementSpacing[3] = 0.45f;
    return ctx;
}

TEST(SensitivityCommand, AVariantWhoseInputResistanceCollapsesFailsTheTable) {
    AppContext ctx = CollapsingBeam();
    ScriptedUi ui;
    // The whole table fails, with the unreliability text in its message, rather than showing
    // slopes taken across a collapsed variant.
    const SensitivityOutcome outcome = RunSensitivity(ctx, ui, 0);
    EXPECT_EQ(outcome.kind, SensitivityOutcome::Kind::Failed);
    EXPECT_NE(outcome.message.find("below 2 ohms its gain and front-to-back ratio are not reliable"),
              std::string::npos)
        << outcome.message;
}

TEST(ToleranceCommand, BuildsWhoseInputResistanceCollapsesAreCountedAsFailed) {
    AppContext ctx = CollapsingBeam();
    ScriptedUi ui;
    ToleranceRequest request;
    // Only spacings vary, with a 3 mm tolerance over 400 seeded builds, so some builds cross into
    // the collapse. Those builds count as model failures, not as spacing or length failures.
    request.lengthToleranceMm = 0.0f;
    request.spacingToleranceMm = 3.0f;
    request.trials = 400;
    request.seed = 7;
    const ToleranceOutcome outcome = RunTolerance(ctx, ui, request, 50.0f);
    ASSERT_EQ(outcome.kind, ToleranceOutcome::Kind::Done) << outcome.message;
    const ToleranceSummary& s = outcome.summary;
    EXPECT_GT(s.failedModel, 0);
    EXPECT_EQ(s.failedSpacings + s.failedLengths, 0);
    // Every build counted lies on the reliable side: its gain is no higher
    // than the collapse's first millimetre would give.
    AppContext edge = CollapsingBeam();
    edge.design.ElementSpacing[3] = 0.449f;
    const ClassicResults collapsed = Computed(edge, edge.design);
    ASSERT_LT(collapsed.ZinR, 2.0f);
    EXPECT_LT(s.gain.median, collapsed.Gain);
}

TEST(ToleranceCommand, ZeroToleranceThroughThePromptsGivesTheDesignsOwnFigures) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    // The answers come in prompt order: length tolerance, spacing tolerance, trials, seed. The
    // line prompt is not asked because the design already has a 50 ohm line; the proposals are
    // 1000 trials and the seed passed in, 555.
    ui.inputAnswers = {"0", "0", "300", "17"};
    RecordingHistograms histograms;
    ASSERT_TRUE(CalculateTolerance(ctx, ui, histograms, 555));
    ASSERT_EQ(ui.inputs.size(), 4u);
    EXPECT_EQ(ui.inputs[0].prompt, kLengthTolerancePrompt);
    EXPECT_EQ(ui.inputs[2].proposed, "1000");
    EXPECT_EQ(ui.inputs[3].proposed, "555");
    ASSERT_TRUE(histograms.shown);
    const ToleranceSummary& s = *histograms.shown;
    EXPECT_EQ(s.seed, 17u);
    EXPECT_EQ(s.trials, 300);
    const ClassicResults own = Computed(ctx, ctx.design);
    const FeedLineResponse line = MatchedResponse(14.2f, own.ZinR, own.ZinX, MatchStateOf(ctx.design));
    // With zero tolerance every build is the design itself, so nominal, worst, p5 and the VSWR
    // through the match all equal the single calculation exactly.
    EXPECT_EQ(s.gain.nominal, own.Gain);
    EXPECT_EQ(s.fb.worst, own.FB);
    EXPECT_EQ(s.vswr.nominal, line.VSWR);
    EXPECT_EQ(s.vswr.p5, line.VSWR);
    EXPECT_EQ(s.lineOhm, 50.0f);
    EXPECT_EQ(ui.works, 1) << "300 builds show the work window";
    EXPECT_EQ(ui.workProgress.back(), std::make_pair(300, 300));
}

TEST(ToleranceCommand, TheVswrIsSeenThroughTheDesignedMatch) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.LineImpedance = 50.0f;
    ctx.design.MatchType = "CMATCH";  // a shunt capacitor across the feed point
    ctx.design.MatchParam4 = 150.0f;   // pF
    ScriptedUi ui;
    // Ten builds at zero tolerance with seed 1 and a 50 ohm line; the fields follow the request's
    // order of tolerances, trials and seed.
    const ToleranceOutcome out = RunTolerance(ctx, ui, {0.0f, 0.0f, 10, 1}, 50.0f);
    ASSERT_EQ(out.kind, ToleranceOutcome::Kind::Done) << out.message;
    const ClassicResults own = Computed(ctx, ctx.design);
    const FeedLineResponse matched = MatchedResponse(14.2f, own.ZinR, own.ZinX, MatchStateOf(ctx.design));
    MatchState direct = MatchStateOf(ctx.design);
    direct.MatchType.clear();
    // The same impedance seen without the match must give a different VSWR; otherwise the test
    // could not tell whether the match was applied.
    const FeedLineResponse bare = MatchedResponse(14.2f, own.ZinR, own.ZinX, direct);
    EXPECT_EQ(out.summary.vswr.nominal, matched.VSWR);
    EXPECT_NE(matched.VSWR, bare.VSWR);
    EXPECT_TRUE(out.summary.matched);
}

TEST(ToleranceCommand, TheFeedLineIsAskedForThisRunOnly) {
    AppContext ctx = ThreeElementBeam();
    ScriptedUi ui;
    // LineImpedance is 0 here, so a fifth prompt asks for the line and proposes 50. The 75 typed
    // is used for the summary only.
    ui.inputAnswers = {"1", "1", "20", "3", "75"};
    RecordingHistograms histograms;
    ASSERT_TRUE(CalculateTolerance(ctx, ui, histograms, 1));
    EXPECT_EQ(ui.inputs.back().prompt, kLinePrompt);
    EXPECT_EQ(ui.inputs.back().proposed, "50");
    EXPECT_EQ(histograms.shown->lineOhm, 75.0f);
    EXPECT_EQ(ctx.design.LineImpedance, 0.0f) << "the design is not changed";
    EXPECT_FALSE(ctx.design.Unsaved);
    EXPECT_EQ(ui.works, 0) << "a short run needs no window";
}

TEST(ToleranceCommand, CancelAtAPromptOrDuringTheTrialsShowsNothing) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    RecordingHistograms histograms;
    // A cancel at the second prompt stops after two questions. A trial count of 0 and a seed with
    // letters each end with their own message.
    ui.inputAnswers = {"1", ""};
    EXPECT_FALSE(CalculateTolerance(ctx, ui, histograms, 1));
    EXPECT_EQ(ui.inputs.size(), 2u);
    ui.inputAnswers = {"1", "1", "0", "1"};
    EXPECT_FALSE(CalculateTolerance(ctx, ui, histograms, 1));
    EXPECT_EQ(ui.LastMessage(), "The number of trial builds is a whole number from 1 to 100000.");
    ui.inputAnswers = {"1", "1", "1000", "x7"};
    EXPECT_FALSE(CalculateTolerance(ctx, ui, histograms, 1));
    EXPECT_EQ(ui.LastMessage(), kSeedProblem);

    ui.inputAnswers = {"1", "1", "5000", "1"};
    // This is a cancel during the work: after more than three progress reports the test presses
    // the work window's cancel, so the run stops short of 5000 and the window closes.
    ui.onProcessEvents = [&ui] {
        if (ui.cancelWork && ui.workProgress.size() > 3) ui.cancelWork();
    };
    EXPECT_FALSE(CalculateTolerance(ctx, ui, histograms, 1));
    EXPECT_FALSE(histograms.shown);
    EXPECT_LT(ui.workProgress.back().first, 5000);
    EXPECT_FALSE(ui.cancelWork) << "the work window was closed";
}

TEST(ToleranceCommand, WhateverIsTypedNothingCrashesAndNoFigureIsNotFinite) {
    // Each hostile answer is tried at each of the five prompts in turn, with the other answers
    // kept valid. The command must either refuse with a message or show a summary whose figures
    // and line impedance are all finite.
    const char* answers[] = {"nan", "inf", "-inf", "1e999", "-5", "abc", "1e308", "99999999999", "0.0000001",
                             "  7  ", "100", "100.5", "1,5"};
    for (int prompt = 0; prompt < 5; ++prompt) {
        for (const char* typed : answers) {
            AppContext ctx = ThreeElementBeam();
            ScriptedUi ui;
            ui.inputAnswers = {"1", "1", "20", "3", "50"};
            ui.inputAnswers[prompt] = typed;
            RecordingHistograms histograms;
            const bool shown = CalculateTolerance(ctx, ui, histograms, 1);
            EXPECT_EQ(shown, histograms.shown.has_value());
            if (!shown) {
                EXPECT_FALSE(ui.messages.empty()) << "prompt " << prompt << " '" << typed << "' refused silently";
                continue;
            }
            const ToleranceSummary& s = *histograms.shown;
            for (const QuantitySpread* q : {&s.gain, &s.fb, &s.vswr})
                for (float v : {q->nominal, q->worst, q->p5, q->median})
                    EXPECT_TRUE(std::isfinite(v)) << "prompt " << prompt << " '" << typed << "'";
            EXPECT_TRUE(std::isfinite(s.lineOhm) && s.lineOhm > 0.0f);
        }
    }
}

}  // namespace
}  // namespace elemira
