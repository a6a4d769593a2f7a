// Reading the engine's results: the common engine step, the basic run and the
// pattern run, with the failures of the engine and of its results file.
#include "app/context.h"
#include "app/engine_runs.h"
#include "nec/nec_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/convergence.h"
#include "core/number_text.h"
#include "nec/engine_runner.h"
#include "app/export_command.h"
#include "nec/fake_engine_support.h"
#include "nec/nec2c_by_hand.h"
#include "app/nec_frequency_responses.h"
#include "app/basic_calculation.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// Beamwidths below are compared in radians against this float value, so EXPECT_FLOAT_EQ sees the
// same rounding as the code under test.
constexpr float kPi = 3.141592654f;

// Commas, blanks, CR and LF may be mixed freely as separators, and signs and exponents are
// accepted: "100 9.15e0,+2" yields 100, 9.15 and 2.
TEST(NecResultsFileTest, ReadsNumbersSeparatedByCommasBlanksAndLineEnds) {
    NecResultsFile file("  50.5, -3.25\r\n100 9.15e0,+2\n-1E-2 ");
    std::vector<float> values;
    while (auto v = file.Next()) values.push_back(*v);
    EXPECT_EQ(values, (std::vector<float>{50.5f, -3.25f, 100.0f, 9.15f, 2.0f, -0.01f}));
    // Empty stays false after Next has taken every value, so it tells whether the text held any
    // value at all, not how far reading has gone.
    EXPECT_FALSE(file.Empty());
}

// Each text must give no value from its first Next: trailing letters, non-finite words, 1e40
// (beyond float range), a doubled sign or point, and empty text.
TEST(NecResultsFileTest, RefusesWhatIsNotAFiniteSingleNumber) {
    for (const char* text : {"abc", "12abc", "nan", "inf", "-inf", "1e40", "--1", "1..2", ""}) {
        NecResultsFile file(text);
        EXPECT_FALSE(file.Next().has_value()) << text;
    }
}

TEST(NecResultsFileTest, EmptyMeansNoValueAtAll) {
    // Only a text of separators, or none at all, counts as empty; "0" is a value, so a zero
    // reading is never taken for an absent one.
    EXPECT_TRUE(NecResultsFile("").Empty());
    EXPECT_TRUE(NecResultsFile(" ,\r\n").Empty());
    EXPECT_FALSE(NecResultsFile("0").Empty());
}

// GainDisplay 0 stores dBd, 9.15 - 2.15 = 7.0, which needs FLOAT_EQ after the subtraction;
// GainDisplay 1 stores the dBi value unchanged, so exact equality holds.
TEST(StoredGainTest, DbdIsTwoPointOneFiveBelowDbi) {
    Options o;
    o.GainDisplay = 0;
    EXPECT_FLOAT_EQ(StoredGain(9.15f, o), 7.0f);
    o.GainDisplay = 1;
    EXPECT_EQ(StoredGain(9.15f, o), 9.15f);
}

class NecRunTest : public ::testing::Test {
protected:
    // Every test starts from the engine directory attached to a fresh context and the same
    // three-element beam.
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
    }

    // Results of an earlier run, to see what a failed run leaves behind.
    void StoreOldResults() {
        // Every value differs from what ExpectCleared looks for, so a failed run that leaves these
        // in place is caught.
        Design& d = ctx.design;
        d.ResultGain = 5.5f;
        d.ResultFB = 11.0f;
        d.ResultZinR = 33.0f;
        d.ResultZinX = -4.0f;
        d.ResultModel = "Classic";
        d.ResultSegments = " 1";
        d.ResultConductor = "Lossless";
    }

    // After a failed run the gains and impedance read zero, the model "NONE", and segments and
    // conductor are empty; efficiency is not checked here.
    void ExpectCleared() const {
        const Design& d = ctx.design;
        EXPECT_EQ(d.ResultGain, 0.0f);
        EXPECT_EQ(d.ResultFB, 0.0f);
        EXPECT_EQ(d.ResultZinR, 0.0f);
        EXPECT_EQ(d.ResultZinX, 0.0f);
        EXPECT_EQ(d.ResultModel, "NONE");
        EXPECT_EQ(d.ResultSegments, "");
        EXPECT_EQ(d.ResultConductor, "");
    }

    // Holds the engine script and its deck and results files; Runs() gives how often the engine
    // was started.
    FakeEngineDir engine;
    AppContext ctx;
    // Records messages and the busy flag; its hooks let a test act while a run is waiting on the
    // engine.
    ScriptedUi ui;
};

// The results line is R, X, efficiency, forward dBi, backward dBi: gain 9.15 - 2.15 = 7 dBd,
// front-to-back 9.15 - (-10.85) = 20 dB.
TEST_F(NecRunTest, BasicRunStoresImpedanceGainAndFrontToBack) {
    engine.InstallResults("50.25,-3.5,100,9.15,-10.85\r\n");
    ctx.options.ConductorName = "Copper";
    ASSERT_TRUE(NecBasicRun(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    const Design& d = ctx.design;
    EXPECT_EQ(d.ResultZinR, 50.25f);
    EXPECT_EQ(d.ResultZinX, -3.5f);
    EXPECT_EQ(d.ResultEfficiency, 100.0f);
    EXPECT_FLOAT_EQ(d.ResultGain, 7.0f);  // dBd
    EXPECT_FLOAT_EQ(d.ResultFB, 20.0f);   // from the two dBi gains
    EXPECT_EQ(d.ResultModel, "Nec 2");
    // The segment count is stored with a leading blank, and the conductor name comes from the
    // options.
    EXPECT_EQ(d.ResultSegments, " 21");
    EXPECT_EQ(d.ResultConductor, "Copper");
    EXPECT_EQ(engine.Runs(), 1);
}

// Front-to-back is a difference of two dBi gains, so it stays 20 whichever gain display is chosen.
TEST_F(NecRunTest, BasicRunInDbiKeepsTheEngineGain) {
    engine.InstallResults("50 0 98.5 9.15 -10.85");
    ctx.options.GainDisplay = 1;
    ASSERT_TRUE(NecBasicRun(ctx, ui));
    EXPECT_EQ(ctx.design.ResultGain, 9.15f);
    EXPECT_FLOAT_EQ(ctx.design.ResultFB, 20.0f);
    EXPECT_EQ(ctx.design.ResultEfficiency, 98.5f);
}

TEST_F(NecRunTest, BasicRunWritesTheBasicDeckToTheWorkFolder) {
    engine.InstallResults("50 0 100 9 -10");
    ASSERT_TRUE(NecBasicRun(ctx, ui));
    // By the NEC-2 RP card layout this is one theta (90) and two phi values from 90 in 180 degree
    // steps, i.e. 90 and 270; deck lines end in CRLF.
    EXPECT_NE(engine.ReadFile("sxinfil.nec").find("RP 0 1 2 1000 90 90 1 180\r\n"), std::string::npos);
    ctx.options.PatternPlane = 1;  // H plane only
    ASSERT_TRUE(NecBasicRun(ctx, ui));
    // H plane swaps the counts: two theta values, 90 and 270, at phi 90.
    EXPECT_NE(engine.ReadFile("sxinfil.nec").find("RP 0 2 1 1000 90 90 180 1\r\n"), std::string::npos);
}

struct FailureCase {
    const char* name;
    // How the engine behaves; "" for no engine at all.
    std::string script;
    // Every message the UI shows, in order; a missing engine gives two.
    std::vector<std::string> messages;
};

// The code, and on the line under it what the code means.
const std::string kNotFinished =
    "Nec 2 Returned Error no. -1\n"
    "The NEC-2 engine program trxnec2 could not be started, or it stopped before it finished.";
// The double blank before a positive code comes from NumberText, which puts a blank where a minus
// sign would go; -1 has none.
const std::string kSolverMissing =
    "Nec 2 Returned Error no.  3\nThe NEC-2 solver nec2c was not found: install the nec2c package.";
const std::string kSolverFailed =
    "Nec 2 Returned Error no.  4\nThe NEC-2 solver nec2c failed on this design's deck sxinfil.nec.";

// A missing program, exit codes and a killed process each map to their code's message; exit 0 with
// no results file gives the unspecified message; a results file too short, non-numeric, holding
// nan, or with numbers outside what an antenna gives (R of 0 or below, gain of -999.8 or 870.2,
// efficiency over 100) gives the problem message; an error code wins over a results file that
// looks good.
std::vector<FailureCase> FailureCases() {
    return {
        {"engine missing", "", {"process create failed", kNotFinished}},
        {"exit code 3", "exit 3", {kSolverMissing}},
        {"crash", "kill -9 $$", {kNotFinished}},
        {"exit 0 without results", "exit 0", {kNecUnspecifiedMessage}},
        {"empty results", ": > sxOutfil.txt", {kNecProblemMessage}},
        {"blank results", "printf ' \\r\\n' > sxOutfil.txt", {kNecProblemMessage}},
        {"short results", "echo '50,-3,100,9.15' > sxOutfil.txt", {kNecProblemMessage}},
        {"text in results", "echo '50,-3,error,9.15,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"nan in results", "echo '50,nan,100,9.15,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"error code with results", "echo '50,-3,100,9.15,-10' > sxOutfil.txt; exit 4", {kSolverFailed}},
        // Numbers nec2c gave for touching wires and absurd frequencies: no
        // antenna gives them, so they are a failed run, not results.
        {"negative resistance", "echo '-12.5,-3,100,9.15,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"zero resistance", "echo '0,-3,100,9.15,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"gain far below any antenna", "echo '50,-3,100,-999.8,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"gain far above any antenna", "echo '50,-3,100,870.2,-10' > sxOutfil.txt", {kNecProblemMessage}},
        {"efficiency over 100 per cent", "echo '50,-3,100.5,9.15,-10' > sxOutfil.txt", {kNecProblemMessage}},
    };
}

// Every code the engine program gives has its own meaning under the number;
// a code it never gives is said to be unknown rather than guessed at.
TEST(NecErrorMessage, SaysWhatEachEngineCodeMeans) {
    // Collects each meaning so two codes that share a text are caught.
    std::set<std::string> meanings;
    for (int code : {-1, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(code);
        const std::string text = NecErrorMessage(code);
        // The first line is built with NumberText, so the blank before positive codes is checked
        // here too.
        const std::string first = "Nec 2 Returned Error no. " + NumberText(code) + "\n";
        ASSERT_EQ(text.substr(0, first.size()), first);
        const std::string meaning = text.substr(first.size());
        // The meaning is one line, starts with "The " and ends with a period.
        EXPECT_EQ(meaning.find('\n'), std::string::npos);
        EXPECT_EQ(meaning.substr(0, 4), "The ");
        EXPECT_EQ(meaning.back(), '.');
        // set::insert returns false on a duplicate, which fails the test and prints the repeated
        // meaning.
        EXPECT_TRUE(meanings.insert(meaning).second) << meaning;
    }
    EXPECT_EQ(NecErrorMessage(3), kSolverMissing);
    // An undescribed code still gets the numbered first line, followed by a generic meaning.
    EXPECT_EQ(NecErrorMessage(77),
              "Nec 2 Returned Error no.  77\nThe NEC-2 engine program trxnec2 gave a code it does not describe.");
}

TEST_F(NecRunTest, BasicRunFailuresShowOneMessageAndStoreNothing) {
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        ScriptedUi caseUi;
        // The program is removed before each case so a case with no script really has no engine,
        // whatever the previous case installed.
        std::remove(engine.Path("trxnec2").c_str());
        if (!c.script.empty()) engine.InstallScript(c.script);
        // Old results are put back each time so every case proves it clears them itself.
        StoreOldResults();
        EXPECT_FALSE(NecBasicRun(ctx, caseUi));
        EXPECT_EQ(caseUi.MessageTexts(), c.messages);
        ExpectCleared();
        // Neither the engine state nor the UI busy flag may stay set after any failure.
        EXPECT_FALSE(ctx.engine.running);
        EXPECT_FALSE(caseUi.busy);
    }
    // Still usable afterwards.
    engine.InstallResults("50 0 100 9.15 -10.85");
    ScriptedUi okUi;
    EXPECT_TRUE(NecBasicRun(ctx, okUi));
    EXPECT_TRUE(okUi.messages.empty());
    EXPECT_EQ(ctx.design.ResultModel, "Nec 2");
}

// What the engine program says of a failure is shown under the code and
// what it means, so the user learns which card nec2c refused.
TEST_F(NecRunTest, TheEnginesOwnReasonIsShownUnderTheMessage) {
    // What the engine writes to stderr is appended after a newline under the code's message.
    engine.InstallScript(
        "echo 'trxnec2: nec2c failed: exit status 1, GEOMETRY DATA CARD ERROR' >&2\nexit 4");
    EXPECT_FALSE(NecBasicRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{kSolverFailed + "\ntrxnec2: nec2c failed: exit status 1, GEOMETRY DATA CARD ERROR"});
    ExpectCleared();
}

TEST_F(NecRunTest, AnOldResultsFileIsDeletedBeforeTheRun) {
    // A results file already present with good numbers; exit 0 without writing a new one must not
    // let those numbers be read as this run's.
    engine.WriteFile("sxOutfil.txt", "50 0 100 9.15 -10.85");
    engine.InstallExit(0);
    EXPECT_FALSE(NecBasicRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kNecUnspecifiedMessage});
    EXPECT_FALSE(engine.Exists("sxOutfil.txt"));
}

TEST_F(NecRunTest, GiveUpEndsTheRunAsStoppedNotAsAnError) {
    // The engine never finishes; onProcessEvents is called while the run waits, and calling giveUp
    // there ends it with a stop message rather than an error code.
    engine.InstallHang();
    ui.onProcessEvents = [&] {
        if (ui.giveUp) ui.giveUp();
    };
    StoreOldResults();
    EXPECT_FALSE(NecBasicRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"NEC-2 run stopped."});
    ExpectCleared();
    EXPECT_FALSE(ctx.engine.running);
}

TEST_F(NecRunTest, TooFewElementsRunsNothing) {
    // Results are ready, but a one-element design is refused before any engine start, so Runs()
    // stays 0 for both run kinds.
    engine.InstallResults("50 0 100 9 -10");
    ctx.design.ElementCount = 1;
    EXPECT_FALSE(NecBasicRun(ctx, ui));
    EXPECT_FALSE(NecPatternRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Insufficient Data", "Insufficient Data"}));
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(NecRunTest, CalculationsDuringARunAreRefusedAndTouchNothing) {
    engine.InstallHang();
    // BasicEngine 1 makes BasicCalculation go to the engine too, which gives the third busy
    // message.
    ctx.options.BasicEngine = 1;
    StoreOldResults();
    std::string deckDuringRun;
    std::vector<bool> answers;
    Design before;
    ui.onProcessEvents = [&] {
        // Waits until the engine has started, and the non-empty answers vector keeps the nested
        // calls to a single pass.
        if (!answers.empty() || engine.Runs() == 0) return;  // let the engine start
        deckDuringRun = engine.ReadFile("sxinfil.nec");
        before = ctx.design;
        answers.push_back(NecBasicRun(ctx, ui));
        answers.push_back(NecPatternRun(ctx, ui));
        // Each nested call must refuse with the busy message and leave the deck file and stored
        // model exactly as they were.
        BasicCalculation(ctx, ui);
        EXPECT_EQ(ctx.design.ResultModel, before.ResultModel);
        EXPECT_EQ(engine.ReadFile("sxinfil.nec"), deckDuringRun);
        if (ui.giveUp) ui.giveUp();
    };
    EXPECT_FALSE(NecBasicRun(ctx, ui));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(engine.Runs(), 1);
    // No refused calculation may refresh the screen.
    EXPECT_EQ(ui.refreshCount, 0);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kEngineBusyMessage, kEngineBusyMessage, kEngineBusyMessage,
                                                           "NEC-2 run stopped."}));
    // Once the run has stopped, the engine reports not busy and shows no further message.
    EXPECT_FALSE(EngineBusy(ctx.engine, ui));
}

// A design nec2c cannot be handed, or a deck that cannot be written, fails
// every engine run with one message before any engine is started: the
// element or elements at fault named, or the NEC-2 problem message when the
// work folder is gone. Nothing is stored.
TEST_F(NecRunTest, ADeckThatCannotBeWrittenFailsEveryRunBeforeTheEngine) {
    // The engine would answer well, so every failure below comes from the checks made before it is
    // started.
    engine.InstallResults("50 0 100 9.15 -10.85");
    const std::vector<std::pair<const char*, std::function<bool(AppContext&, UserInterface&)>>> runs = {
        {"basic", [](AppContext& c, UserInterface& u) { return NecBasicRun(c, u); }},
        {"pattern", [](AppContext& c, UserInterface& u) { return NecPatternRun(c, u); }},
        {"sweep", [](AppContext& c, UserInterface& u) { return NecSweepRun(c, u, false); }},
        {"overall", [](AppContext& c, UserInterface& u) { return NecOverallRun(c, u, false); }},
        {"convergence",
         [this](AppContext& c, UserInterface& u) { return ConvergenceTestToFile(c, u, engine.Path("conv.csv")); }},
    };
    struct Fault {
        const char* name;
        std::function<void(AppContext&)> apply;
        std::string message;
    };
    // Four design faults, each named by the design checks, and a work folder that does not exist,
    // which gives the problem message.
    const std::vector<Fault> faults = {
        {"no diameter", [](AppContext& c) { c.design.ElementDiameter[2] = 0.0f; },
         "Element 2 has no diameter; give it a diameter greater than 0."},
        {"length of 0.1 micrometre", [](AppContext& c) { c.design.ElementLength[3] = 1e-7f; },
         "Element 3 is too short for a NEC-2 wire: the engine takes lengths from 0.002 mm."},
        {"negative frequency", [](AppContext& c) { c.design.FrequencyMHz = -144.0f; },
         "The frequency must be greater than 0 MHz."},
        {"wires touching", [](AppContext& c) { c.design.ElementSpacing[3] = 0.429f; },
         "Elements 2 and 3 overlap: their spacing is less than the sum of their radii."},
        {"work folder gone", [this](AppContext& c) { c.EngineFolder = PrivateFolder::Borrow(engine.Path("gone/")); }, kNecProblemMessage},
    };
    for (const Fault& fault : faults) {
        for (const auto& [runName, run] : runs) {
            SCOPED_TRACE(std::string(fault.name) + ", " + runName);
            // A fresh context for each fault and run pair so no fault carries over to the next
            // pair.
            AppContext c;
            engine.Attach(c);
            testing::SetThreeElementBeam(c.design);
            // Match, line impedance and sweep range are set so the sweep and overall runs have all
            // they need apart from the fault.
            c.design.MatchType = "Direct Connection";
            c.design.LineImpedance = 50.0f;
            c.series.RangeFromMHz = 143.0f;
            c.series.RangeToMHz = 145.0f;
            // Filled with 7 so any write by a failing run shows at index 0.
            c.series.NecSweepGain.fill(7.0f);
            fault.apply(c);
            ScriptedUi caseUi;
            EXPECT_FALSE(run(c, caseUi));
            EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{fault.message});
            EXPECT_NE(c.design.ResultModel, "Nec 2");
            EXPECT_EQ(c.series.NecSweepGain[0], 7.0f);
            EXPECT_FALSE(c.engine.running);
        }
    }
    // None of the 25 fault and run pairs started the engine.
    EXPECT_EQ(engine.Runs(), 0);
}

// A pattern results file: R, X, efficiency, then 241 gains falling linearly
// from forwardDbi by dbPerPoint.
std::string PatternFile(float forwardDbi, float dbPerPoint) {
    // Header: R, X and efficiency, as the pattern cut reads them.
    std::string text = "36.5,-12.25,99.5\r\n";
    char line[64];
    for (int i = 0; i < kPatternPoints; ++i) {
        // Four decimals keep steps such as 0.05 dB exact enough for the level checks.
        std::snprintf(line, sizeof line, "%.4f\r\n", forwardDbi - dbPerPoint * static_cast<float>(i));
        text += line;
    }
    return text;
}

// An engine that answers E-plane and H-plane pattern decks from two files.
void InstallPatternEngine(FakeEngineDir& engine, const std::string& eFile, const std::string& hFile,
                          const std::string& hExtra = "") {
    engine.WriteFile("e.txt", eFile);
    engine.WriteFile("h.txt", hFile);
    // The E-plane deck is recognised by its RP card with 241 phi points; any other deck gets the H
    // file, and hExtra runs just before that, so an H-cut failure can be scripted.
    engine.InstallScript(
        "if grep -q 'RP 0 1 241' sxinfil.nec; then cat e.txt > sxOutfil.txt; exit 0; fi\n" + hExtra +
        "cat h.txt > sxOutfil.txt\n");
}

TEST_F(NecRunTest, PatternCutLevelsAndBeamwidth) {
    // 0.05 dB per 0.75 degrees: 3 dB down at point 60 (45 degrees), so the
    // full beamwidth is 90 degrees; 12 dB down at the back.
    InstallPatternEngine(engine, PatternFile(10.0f, 0.05f), PatternFile(10.0f, 0.5f));
    // Trace: 3 dB down is reached at point 60, 45 degrees from forward; doubled gives 90 degrees,
    // pi/2; the last point is 240 x 0.05 = 12 dB down, the front-to-back.
    const auto cut = NecPatternCut(ctx.design, ctx.options, NecEngineOf(ctx, ui), "E");
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->zinR, 36.5f);
    EXPECT_EQ(cut->zinX, -12.25f);
    EXPECT_EQ(cut->efficiency, 99.5f);
    EXPECT_EQ(cut->forwardDbi, 10.0f);
    EXPECT_FLOAT_EQ(cut->fbDb, 12.0f);
    // Levels are 60 plus the dB relative to forward, so forward is 60 and 3 dB down is 57.
    EXPECT_EQ(cut->levels[0], 60.0f);
    EXPECT_GT(cut->levels[59], 57.0f);
    EXPECT_EQ(cut->levels[60], 57.0f);
    EXPECT_FLOAT_EQ(cut->levels[240], 48.0f);
    EXPECT_FLOAT_EQ(cut->beamwidthRad, kPi / 2.0f);
    // By the RP card layout: one theta at 90, 241 phi values from 90 in 0.75 degree steps, so
    // point 240 is phi 270, the back.
    EXPECT_NE(engine.ReadFile("sxinfil.nec").find("RP 0 1 241 1000 90 90 1 0.75\r\n"), std::string::npos);
}

TEST_F(NecRunTest, PatternLevelsMoreThanSixtyDbDownAreZero) {
    InstallPatternEngine(engine, PatternFile(10.0f, 0.5f), PatternFile(10.0f, 0.5f));
    const auto cut = NecPatternCut(ctx.design, ctx.options, NecEngineOf(ctx, ui), "E");
    ASSERT_TRUE(cut.has_value());
    // At 0.5 dB per point, point 100 is 50 dB down, level 60 - 50 = 10; from 60 dB down the level
    // is held at 0.
    EXPECT_FLOAT_EQ(cut->levels[100], 10.0f);  // 50 dB down
    EXPECT_EQ(cut->levels[120], 0.0f);         // 60 dB down
    EXPECT_EQ(cut->levels[200], 0.0f);         // 100 dB down
    // 3 dB down at point 6, 4.5 degrees; doubled gives 9 degrees, 6 pi / 120.
    EXPECT_FLOAT_EQ(cut->beamwidthRad, 6.0f * kPi / 120.0f);
}

TEST_F(NecRunTest, PatternRunBothPlanesTakesTheDesignResultsFromH) {
    InstallPatternEngine(engine, PatternFile(10.0f, 0.05f), PatternFile(9.0f, 0.5f));
    // Plane 2 runs both cuts, so the engine is started twice.
    ctx.options.PatternPlane = 2;
    ASSERT_TRUE(NecPatternRun(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(engine.Runs(), 2);
    const ResultSeries& s = ctx.series;
    EXPECT_FLOAT_EQ(s.NecBeamwidthE, kPi / 2.0f);
    EXPECT_FLOAT_EQ(s.NecBeamwidthH, 6.0f * kPi / 120.0f);
    EXPECT_EQ(s.NecPatternE[60], 57.0f);
    EXPECT_EQ(s.NecPatternH[6], 57.0f);
    EXPECT_EQ(s.NecPatternH[240], 0.0f);
    // Gain, front-to-back and impedance come from the H cut: 9 - 2.15 dBd, and front-to-back 240 x
    // 0.5 = 120, not held at 60 as the levels are.
    EXPECT_FLOAT_EQ(ctx.design.ResultGain, 9.0f - 2.15f);
    EXPECT_FLOAT_EQ(ctx.design.ResultFB, 120.0f);
    EXPECT_EQ(ctx.design.ResultZinR, 36.5f);
    EXPECT_EQ(ctx.design.ResultModel, "Nec 2");
}

TEST_F(NecRunTest, PatternRunOnePlaneLeavesTheOtherAlone) {
    InstallPatternEngine(engine, PatternFile(10.0f, 0.05f), PatternFile(9.0f, 0.5f));
    ctx.series.NecPatternH.fill(7.0f);
    ctx.series.NecBeamwidthH = 1.0f;
    // Plane 0 runs only the E cut: the stored H pattern keeps its 7s, but the H beamwidth is set
    // to 0.
    ctx.options.PatternPlane = 0;
    ASSERT_TRUE(NecPatternRun(ctx, ui));
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_EQ(ctx.series.NecPatternH[0], 7.0f);
    EXPECT_EQ(ctx.series.NecBeamwidthH, 0.0f);
    EXPECT_FLOAT_EQ(ctx.series.NecBeamwidthE, kPi / 2.0f);
    EXPECT_FLOAT_EQ(ctx.design.ResultFB, 12.0f);
}

TEST_F(NecRunTest, PatternThatNeverFallsThreeDbFailsSilently) {
    // A flat pattern never reaches 3 dB down: the run fails without any message, the stored
    // pattern is kept and the results are cleared.
    InstallPatternEngine(engine, PatternFile(10.0f, 0.0f), PatternFile(10.0f, 0.0f));
    ctx.series.NecPatternE.fill(7.0f);
    ctx.options.PatternPlane = 0;
    StoreOldResults();
    EXPECT_FALSE(NecPatternRun(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.series.NecPatternE[0], 7.0f);
    ExpectCleared();
}

TEST_F(NecRunTest, PatternRunFailingInTheHCutStoresNothing) {
    // The E cut succeeds and the H cut exits with code 3: the E pattern is not stored either, so a
    // both-plane run stores all or nothing.
    InstallPatternEngine(engine, PatternFile(10.0f, 0.05f), PatternFile(9.0f, 0.5f), "exit 3\n");
    ctx.series.NecPatternE.fill(7.0f);
    ctx.options.PatternPlane = 2;
    EXPECT_FALSE(NecPatternRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_EQ(engine.Runs(), 2);
    EXPECT_EQ(ctx.series.NecPatternE[60], 7.0f);
    ExpectCleared();
}

// A cut whose forward gain no antenna gives (nec2c's answer at 1e30 MHz)
// is a failed run.
TEST_F(NecRunTest, PatternOfAnImpossibleGainIsAProblem) {
    // A forward gain of 868 dBi is refused like the absurd basic-run gains.
    InstallPatternEngine(engine, PatternFile(868.0f, 0.05f), PatternFile(868.0f, 0.05f));
    ctx.series.NecPatternE.fill(7.0f);
    ctx.options.PatternPlane = 0;
    EXPECT_FALSE(NecPatternRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kNecProblemMessage});
    EXPECT_EQ(ctx.series.NecPatternE[60], 7.0f);
    ExpectCleared();
}

TEST_F(NecRunTest, ShortPatternFileIsAProblem) {
    std::string file = PatternFile(10.0f, 0.05f);
    // Halving and then cutting back to the last line end leaves fewer than the needed gains and no
    // partial number.
    file.resize(file.size() / 2);
    file.resize(file.rfind('\n') + 1);
    InstallPatternEngine(engine, file, file);
    ctx.options.PatternPlane = 0;
    EXPECT_FALSE(NecPatternRun(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kNecProblemMessage});
    ExpectCleared();
}

// The built engine program and nec2c on the 3-element beam. Reference values
// from nec2c 1.3 run by hand on the same deck (21 segments, 144 MHz, E plane):
// input impedance 1.8215E+01 + j4.2637E+01 ohms at tag 2 segment 11, total
// gain 9.07 dBi at phi 90 and 1.61 dBi at phi 270, efficiency 100 %.
TEST(NecRealEngine, BasicRunOfAThreeElementBeam) {
    // The engine program is looked for in the build's binary directory.
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    // The engine program is built before the tests that run it.
    ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
    FakeEngineDir work;
    AppContext ctx;
    ctx.ProgramDir = bin;
    // The work directory is borrowed as the engine folder, so the real engine writes its deck and
    // results there.
    ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
    // A short poll interval keeps the real run quick to notice.
    ctx.engine.pollIntervalMs = 20;
    testing::SetThreeElementBeam(ctx.design);
    ScriptedUi ui;
    ASSERT_TRUE(NecBasicRun(ctx, ui)) << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty());
    const Design& d = ctx.design;
    EXPECT_NEAR(d.ResultZinR, 18.215f, 0.01f);
    EXPECT_NEAR(d.ResultZinX, 42.637f, 0.01f);
    EXPECT_NEAR(d.ResultEfficiency, 100.0f, 0.01f);
    // 9.07 dBi less 2.15 gives the stored dBd gain; front-to-back is 9.07 - 1.61 = 7.46 dB.
    EXPECT_NEAR(d.ResultGain, 9.07f - 2.15f, 0.01f);
    EXPECT_NEAR(d.ResultFB, 9.07f - 1.61f, 0.01f);
    EXPECT_EQ(d.ResultModel, "Nec 2");
    EXPECT_TRUE(work.Exists("sxinfil.nec"));
    EXPECT_TRUE(work.Exists("sxOutfil.txt"));
}

// What the program shows after a basic NEC-2 run through the real engine
// equals nec2c run by hand on the deck File, Export saves for the same
// design and options: impedance to 0.01 ohm, gains to 0.01 dB.
struct HandRunCase {
    const char* name;
    // 0 stores dBd, 1 stores dBi.
    int gainDisplay;
    // 0 E plane, 1 H plane, 2 both.
    int patternPlane;
    // 0 for the lossless case; otherwise the conductor's conductivity.
    double conductivity;
};

TEST(NecRealEngine, ShownResultsEqualNec2cByHandOnTheExportedDeck) {
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
    const HandRunCase cases[] = {
        {"dBd, E plane, lossless", 0, 0, 0.0},
        {"dBi, H plane, copper", 1, 1, 5.8e7},
        {"dBd, both planes, aluminium", 0, 2, 3.5e7},
    };
    for (const HandRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngineDir work;
        AppContext ctx;
        ctx.ProgramDir = bin;
        ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
        ctx.engine.pollIntervalMs = 20;
        ctx.options.GainDisplay = c.gainDisplay;
        ctx.options.PatternPlane = c.patternPlane;
        ctx.options.Conductivity = c.conductivity;
        testing::SetThreeElementBeam(ctx.design);

        ScriptedUi ui;
        // The path answers the file dialog that ExportNecDeck opens.
        ui.fileAnswers.push_back(work.Path("exported.nec"));
        ASSERT_TRUE(ExportNecDeck(ctx, ui));
        const testing::HandReading hand =
            testing::ReadListingByHand(testing::Nec2cListingOf(work.Path("exported.nec")));
        // The hand listing must hold one impedance, one efficiency and one pattern of exactly two
        // gains, forward then backward.
        ASSERT_EQ(hand.r.size(), 1u);
        ASSERT_EQ(hand.efficiency.size(), 1u);
        ASSERT_EQ(hand.gains.size(), 1u);
        ASSERT_EQ(hand.gains[0].size(), 2u);
        const double forward = hand.gains[0][0];
        const double backward = hand.gains[0][1];

        ASSERT_TRUE(NecBasicRun(ctx, ui)) << ui.LastMessage();
        EXPECT_TRUE(ui.messages.empty());
        const Design& d = ctx.design;
        EXPECT_NEAR(d.ResultZinR, hand.r[0], 0.01);
        EXPECT_NEAR(d.ResultZinX, hand.x[0], 0.01);
        EXPECT_NEAR(d.ResultEfficiency, hand.efficiency[0], 0.01);
        // The shown gain is compared in the units the case displays.
        EXPECT_NEAR(d.ResultGain, c.gainDisplay == 0 ? forward - 2.15 : forward, 0.01);
        EXPECT_NEAR(d.ResultFB, forward - backward, 0.01);
        // With a real conductor some power is lost, so efficiency falls below 100.
        if (c.conductivity != 0.0) {
            EXPECT_LT(d.ResultEfficiency, 100.0f);
        }
        // The deck the run wrote equals the exported one byte for byte, so both readings come from
        // the same deck.
        EXPECT_EQ(work.ReadFile("sxinfil.nec"), work.ReadFile("exported.nec"));
    }
}

}  // namespace
}  // namespace elemira
