// The convergence test: fifteen basic NEC-2 runs from 5 to 33 segments into
// a CSV file, with every way a run can end it early.
#include "app/context.h"
#include "app/convergence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "nec/engine_runner.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

// An engine that answers with R 50, X = the deck's segment count, 100 %
// efficiency, forward 9.15 dBi and backward -10.85 dBi; extra runs first.
std::string SegmentEchoEngine(const std::string& extra = "") {
    // The awk prints the third field of the first GW line, the wire's segment count (a deck with
    // "GW  1   5  " gives 5). The extra commands run before the results line, so a test can exit,
    // hang or write bad results at one chosen count.
    return "n=$(awk '/^GW/ { print $3; exit }' sxinfil.nec)\n" + extra +
           "echo \"50,$n,100,9.15,-10.85\" > sxOutfil.txt\n";
}

// Builds the CSV the test should write: a header, then one CRLF line for every odd count from
// firstSegments to lastSegments. Each line has the given gain, F/B 20 (9.15 minus -10.85), R 50
// and X equal to the count, so Lines(5, 7, "7") gives the header, "5,7,20,50,5" and "7,7,20,50,7".
std::string Lines(int firstSegments, int lastSegments, const std::string& gain) {
    std::string text = "No Seg, Gain, F/B, ZR, ZI\r\n";
    for (int n = firstSegments; n <= lastSegments; n += 2)
        text += std::to_string(n) + "," + gain + ",20,50," + std::to_string(n) + "\r\n";
    return text;
}

// Each search restarts one character past the last hit, so overlapping occurrences are all
// counted.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every test gets a fresh temporary engine folder tied to the context, the three-element beam, and
// a scripted UI. The UI's only save-dialog answer is conv.csv in that folder.
class ConvergenceTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
        csvPath = engine.Path("conv.csv");
        ui.fileAnswers = {csvPath};
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
    std::string csvPath;
};

// The default gain column is "7", which is the engine's 9.15 dBi less 2.15. There are 15 runs
// because 5, 7, … 33 gives (33 - 5) / 2 + 1 = 15.
TEST_F(ConvergenceTestTest, WritesTheHeaderAndFifteenLines) {
    engine.InstallScript(SegmentEchoEngine());
    // The design is copied so the test can show afterwards that the convergence runs left its
    // results untouched.
    const Design before = ctx.design;
    ConvergenceTest(ctx, ui);
    // The end is told, with where the file went.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{ConvergenceDoneMessage(csvPath)});
    EXPECT_NE(ConvergenceDoneMessage(csvPath).find(csvPath), std::string::npos);
    EXPECT_EQ(engine.ReadFile("conv.csv"), Lines(5, 33, "7"));
    EXPECT_EQ(engine.Runs(), 15);
    // Neither the design nor the main window change.
    EXPECT_EQ(ctx.design.ResultModel, before.ResultModel);
    EXPECT_EQ(ctx.design.ResultGain, before.ResultGain);
    EXPECT_EQ(ui.refreshCount, 0);

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogSpec& spec = ui.fileDialogs[0];
    EXPECT_EQ(spec.kind, FileDialogSpec::Kind::Save);
    EXPECT_EQ(spec.title, "Choose a File to export to ...");
    EXPECT_EQ(spec.defaultExtension, ".csv");
    ASSERT_EQ(spec.filters.size(), 3u);
    EXPECT_EQ(spec.filters[0].first, "CSV files (*.csv)");
    EXPECT_EQ(spec.filters[1].first, "Text files (*.txt)");
    EXPECT_EQ(spec.filters[2].first, "Any files (*.*)");

    const std::string decks = engine.ReadFile("decks.log");
    // The trailing spaces keep a count of 5 from also matching a longer number that starts with 5.
    EXPECT_EQ(Count(decks, "GW  1   5  "), 1);
    EXPECT_EQ(Count(decks, "GW  1   33  "), 1);
    // The source sits on segment (33 + 1) / 2 = 17 of wire tag 2, the driven element.
    EXPECT_EQ(Count(decks, "EX 0  2  17 0 1 0 "), 1);  // source on the centre of 33
    // The radiation pattern card must be identical in all fifteen decks.
    EXPECT_EQ(Count(decks, "RP 0 1 2 1000 90 90 1 180\r\n"), 15);
}

TEST_F(ConvergenceTestTest, GainsInDbiWhenAskedAndTheSameFrontToBack) {
    engine.InstallScript(SegmentEchoEngine());
    // With GainDisplay 1 the gain column carries the engine's 9.15 dBi unchanged.
    ctx.options.GainDisplay = 1;
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(engine.ReadFile("conv.csv"), Lines(5, 33, "9.15"));
}

TEST_F(ConvergenceTestTest, ExtendedKernelIsDecidedOnceForAllRuns) {
    engine.InstallScript(SegmentEchoEngine());
    // The shortest element is 0.94 m, so 0.94 / 21 ≈ 0.045 m, under 4 × 0.02 = 0.08 m. At 5
    // segments, 0.94 / 5 = 0.188 m would not need EK, so EK in all 15 decks shows it follows the
    // 21-segment setting, not each run's count.
    ctx.options.SegmentsPerElement = 21;
    ctx.options.AutoEK = true;
    // 20 mm tubing: every 21st of an element is under 4 diameters long.
    for (int i = 1; i <= 3; ++i) ctx.design.ElementDiameter[i] = 0.02f;
    ASSERT_TRUE(ConvergenceTestToFile(ctx, ui, csvPath));
    EXPECT_EQ(Count(engine.ReadFile("decks.log"), "EK \r\n"), 15);

    // The log is cleared so the second count sees only the second test's decks.
    std::remove(engine.Path("decks.log").c_str());
    for (int i = 1; i <= 3; ++i) ctx.design.ElementDiameter[i] = 0.001f;
    ASSERT_TRUE(ConvergenceTestToFile(ctx, ui, csvPath));
    EXPECT_EQ(Count(engine.ReadFile("decks.log"), "EK \r\n"), 0);
}

TEST_F(ConvergenceTestTest, AnEngineFailureKeepsTheLinesOfTheSmallerCounts) {
    // The engine fails on the third run (9 segments). The lines for 5 and 7 written before it stay
    // in the file.
    engine.InstallScript(SegmentEchoEngine("[ \"$n\" = 9 ] && exit 3\n"));
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_EQ(engine.ReadFile("conv.csv"), Lines(5, 7, "7"));
    EXPECT_EQ(engine.Runs(), 3);
}

// The user's old CSV is not truncated before a run has a line to add: a
// test that fails at its first run leaves it as it was.
TEST_F(ConvergenceTestTest, AFailedFirstRunKeepsTheOldFile) {
    {
        // Binary mode keeps the CRLF byte for byte, so the comparison below is exact.
        std::ofstream old(csvPath, std::ios::binary);
        old << "yesterday's results\r\n";
    }
    engine.InstallScript(SegmentEchoEngine("[ \"$n\" = 5 ] && exit 3\n"));
    EXPECT_FALSE(ConvergenceTestToFile(ctx, ui, csvPath));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_EQ(engine.ReadFile("conv.csv"), "yesterday's results\r\n");
    // Nothing of the attempt is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(engine.Dir()))
        EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos) << entry.path();
}

TEST_F(ConvergenceTestTest, MissingOrBadValuesEndTheTest) {
    struct Case {
        const char* name;
        std::string extra;
        std::string message;
    };
    // Each case spoils only the second run (7 segments) in one way: three fields instead of five,
    // an empty file, text in place of a number, or no results file at all.
    const std::vector<Case> cases = {
        {"short", "[ \"$n\" = 7 ] && { echo '50,1,100' > sxOutfil.txt; exit 0; }\n", kNecProblemMessage},
        {"empty", "[ \"$n\" = 7 ] && { : > sxOutfil.txt; exit 0; }\n", kNecProblemMessage},
        {"text", "[ \"$n\" = 7 ] && { echo 'x,1,100,9,8' > sxOutfil.txt; exit 0; }\n", kNecProblemMessage},
        {"none", "[ \"$n\" = 7 ] && exit 0\n", kNecUnspecifiedMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh UI for each case keeps one case's messages out of the next case's check.
        ScriptedUi caseUi;
        engine.InstallScript(SegmentEchoEngine(c.extra));
        EXPECT_FALSE(ConvergenceTestToFile(ctx, caseUi, csvPath));
        EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(engine.ReadFile("conv.csv"), Lines(5, 5, "7"));
        // The running flag must be clear again after a failure, or the next case would be refused
        // as busy.
        EXPECT_FALSE(ctx.engine.running);
    }
}

TEST_F(ConvergenceTestTest, OneWaitWindowShowsWhichRunOfFifteen) {
    engine.InstallScript(SegmentEchoEngine());
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.engineWaits, 1);
    // giveUp is set only while the wait window is open, so its being empty shows the window was
    // closed.
    EXPECT_FALSE(ui.giveUp);  // closed at the end
    ASSERT_EQ(ui.waitTexts.size(), 15u);
    EXPECT_EQ(ui.waitTexts[0], "run 1 of 15, 5 segments");
    EXPECT_EQ(ui.waitTexts[3], "run 4 of 15, 11 segments");
    EXPECT_EQ(ui.waitTexts[14], "run 15 of 15, 33 segments");
    ASSERT_EQ(ui.progress.size(), 15u);
    // The fourth progress report is (3, 15), alongside the fourth wait text, "run 4".
    EXPECT_EQ(ui.progress[3], std::make_pair(3, 15));

    // Without the wait window (TermPrompt off) there is none at all.
    ScriptedUi quiet;
    quiet.fileAnswers = {csvPath};
    ctx.options.TermPrompt = false;
    ConvergenceTest(ctx, quiet);
    EXPECT_EQ(quiet.engineWaits, 0);
    // runs.log is never cleared, so the count covers both tests: 15 + 15 = 30.
    EXPECT_EQ(engine.Runs(), 30);
}

TEST_F(ConvergenceTestTest, GiveUpEndsTheWholeTest) {
    // exec replaces the shell with a 60-second sleep, so only Give Up can end the second run in
    // time.
    engine.InstallScript(SegmentEchoEngine("[ \"$n\" = 7 ] && exec sleep 60\n"));
    ui.onProcessEvents = [&] {
        // Runs() reaching 2 means the hanging 7-segment run has started. The giveUp check avoids
        // calling an empty callback once the window is gone.
        if (engine.Runs() == 2 && ui.giveUp) ui.giveUp();  // the hanging second run
    };
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"NEC-2 run stopped."});
    // Only the 5-segment line, from the one run that finished, is kept.
    EXPECT_EQ(engine.ReadFile("conv.csv"), Lines(5, 5, "7"));
    EXPECT_EQ(engine.Runs(), 2);
    EXPECT_FALSE(ctx.engine.running);
}

TEST_F(ConvergenceTestTest, CancelledDialogRunsNothing) {
    engine.InstallScript(SegmentEchoEngine());
    // With no file answer left, the save dialog behaves as if it were cancelled.
    ui.fileAnswers.clear();
    ConvergenceTest(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(engine.Runs(), 0);
    EXPECT_FALSE(engine.Exists("conv.csv"));
}

TEST_F(ConvergenceTestTest, ACsvFileThatCannotBeCreatedIsAProblem) {
    engine.InstallScript(SegmentEchoEngine());
    // The parent folder does not exist, so the CSV cannot be created. Runs() being 0 shows this is
    // checked before any engine run.
    ui.fileAnswers = {engine.Path("no-such-folder/conv.csv")};
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kNecProblemMessage});
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(ConvergenceTestTest, TooFewElementsAsksNothing) {
    // With one element the test is refused before the save dialog is shown.
    ctx.design.ElementCount = 1;
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_TRUE(ui.fileDialogs.empty());
}

TEST_F(ConvergenceTestTest, RefusedWhileARunIsInProgress) {
    ctx.engine.running = true;
    ConvergenceTest(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kEngineBusyMessage});
    EXPECT_TRUE(ui.fileDialogs.empty());
    ctx.engine.running = false;
}

// This test runs the real trxnec2 program from the build folder.
TEST(ConvergenceRealEngine, FifteenRunsOfTrxnec2) {
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    // The engine program is built before the tests that run it.
    ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
    FakeEngineDir work;
    AppContext ctx;
    ctx.ProgramDir = bin;
    // The engine program stays in bin while the decks and results go to the borrowed work folder.
    ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
    ctx.engine.pollIntervalMs = 20;
    testing::SetThreeElementBeam(ctx.design);
    ScriptedUi ui;
    ASSERT_TRUE(ConvergenceTestToFile(ctx, ui, work.Path("conv.csv")));
    EXPECT_TRUE(ui.messages.empty());
    const std::string csv = work.ReadFile("conv.csv");
    // Sixteen line ends: the header plus one line for each of the fifteen runs.
    EXPECT_EQ(Count(csv, "\r\n"), 16);
    // rfind with position 0 works as a starts-with check, requiring the header directly followed
    // by the 5-segment line.
    EXPECT_EQ(csv.rfind("No Seg, Gain, F/B, ZR, ZI\r\n5,", 0), 0u);
    EXPECT_NE(csv.find("\r\n33,"), std::string::npos);
}

}  // namespace
}  // namespace elemira
