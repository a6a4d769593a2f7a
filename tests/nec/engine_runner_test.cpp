// The engine runner: start in the work folder without arguments, exit codes,
// failed starts, crashes, Give Up, the wait window and the one-run guard.
#include "app/context.h"
#include "nec/engine_runner.h"
#include "app/engine_runs.h"

#include <gtest/gtest.h>

#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

class EngineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.Attach(ctx); }

    // After any run the program is idle again: nothing marked running, no
    // wait window, the normal pointer.
    void ExpectIdle() const {
        EXPECT_FALSE(ctx.engine.running);
        EXPECT_EQ(ctx.engine.process, 0);
        EXPECT_FALSE(ui.giveUp);
        EXPECT_FALSE(ui.busy);
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
};

TEST_F(EngineRunnerTest, ReturnsTheEngineExitCode) {
    for (int code : {0, 3, 1, 255}) {
        engine.InstallExit(code);
        EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), code) << code;
        EXPECT_TRUE(ui.messages.empty());
        ExpectIdle();
    }
}

TEST_F(EngineRunnerTest, StartsInTheWorkFolderWithNoArguments) {
    FakeEngineDir work;
    ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
    work.WriteFile("sxinfil.nec", "deck\r\n");
    engine.InstallScript("echo $# > args.txt\npwd > where.txt\nexit 0");
    ASSERT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_EQ(work.ReadFile("args.txt"), "0\n");
    std::string where = work.ReadFile("where.txt");
    ASSERT_FALSE(where.empty());
    where.pop_back();  // pwd's line end
    EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(work.Dir()));
    EXPECT_EQ(work.ReadFile("decks.log"), "deck\r\n");
    EXPECT_FALSE(engine.Exists("args.txt"));
}

TEST_F(EngineRunnerTest, MissingEngineIsAFailedStart) {
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"process create failed"});
    ExpectIdle();
}

TEST_F(EngineRunnerTest, EngineThatIsNotExecutableIsAFailedStart) {
    engine.InstallExit(0);
    ::chmod(engine.Path("trxnec2").c_str(), 0644);
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"process create failed"});
    ExpectIdle();
}

TEST_F(EngineRunnerTest, AWorkFolderThatDoesNotExistIsAFailedStart) {
    engine.InstallExit(0);
    ctx.EngineFolder = PrivateFolder::Borrow(engine.Path("no-such-folder/"));
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"process create failed"});
    ExpectIdle();
}

TEST_F(EngineRunnerTest, CrashedEngineGivesMinusOne) {
    engine.InstallScript("kill -9 $$");
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_TRUE(ui.messages.empty());
    ExpectIdle();
}

TEST_F(EngineRunnerTest, ProcessesEventsBetweenWaitSlices) {
    ctx.engine.pollIntervalMs = 20;
    engine.InstallScript("sleep 0.3\nexit 0");
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_GE(ui.processEventsCount, 3);
    ExpectIdle();
}

TEST_F(EngineRunnerTest, FirstRunSetsTheOneSecondSlice) {
    ctx.engine.pollIntervalMs = 0;
    engine.InstallExit(0);
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_EQ(ctx.engine.pollIntervalMs, 1000);
    ctx.engine.pollIntervalMs = -5;
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_EQ(ctx.engine.pollIntervalMs, 1000);
}

TEST_F(EngineRunnerTest, ShowsTheWaitWindowAndBusyPointerWhileRunning) {
    engine.InstallScript("sleep 0.1\nexit 0");
    bool sawWindow = false;
    bool sawBusy = false;
    bool sawRunning = false;
    ui.onProcessEvents = [&] {
        sawWindow = sawWindow || static_cast<bool>(ui.giveUp);
        sawBusy = sawBusy || ui.busy;
        sawRunning = sawRunning || ctx.engine.running;
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(sawBusy);
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(ui.engineWaits, 1);
    ExpectIdle();
}

TEST_F(EngineRunnerTest, WithoutTermPromptThereIsNoWaitWindow) {
    ctx.options.TermPrompt = false;
    engine.InstallScript("sleep 0.1\nexit 0");
    bool sawWindow = false;
    ui.onProcessEvents = [&] { sawWindow = sawWindow || static_cast<bool>(ui.giveUp); };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_FALSE(sawWindow);
    EXPECT_EQ(ui.engineWaits, 0);
    ExpectIdle();
}

TEST_F(EngineRunnerTest, GiveUpEndsAHangingEngine) {
    engine.InstallHang();
    int passes = 0;
    ui.onProcessEvents = [&] {
        if (++passes == 3 && ui.giveUp) ui.giveUp();
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(ui.messages.empty());
    ExpectIdle();

    // The program stays usable: the next run works normally.
    engine.InstallExit(0);
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    ExpectIdle();
}

// What a given-up run was working on must not stay in the work folder; a run
// that ends by itself keeps its deck and results for the reader and for the
// user who is told to check the deck.
TEST_F(EngineRunnerTest, GiveUpRemovesTheWorkingFiles) {
    const std::string writesItsFiles =
        "echo listing > trxnec2.out\necho 50 > sxOutfil.txt.saving\necho '3 51' > sxProgress.txt\n"
        "mkdir trxnec2.slices\necho deck > trxnec2.slices/1.nec\necho listing > trxnec2.slices/1.out\n"
        "echo 50 > sxOutfil.txt\n";
    engine.WriteFile("sxinfil.nec", "deck\r\n");
    engine.InstallScript(writesItsFiles + "exec sleep 60");
    ui.onProcessEvents = [&] {
        if (engine.Exists("sxOutfil.txt") && ui.giveUp) ui.giveUp();
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    for (const char* name :
         {"sxinfil.nec", "trxnec2.out", "sxOutfil.txt", "sxOutfil.txt.saving", "sxProgress.txt", "trxnec2.slices"})
        EXPECT_FALSE(engine.Exists(name)) << name;
    EXPECT_TRUE(engine.Exists("trxnec2"));
    ExpectIdle();

    engine.WriteFile("sxinfil.nec", "deck\r\n");
    engine.InstallScript(writesItsFiles + "exit 4");
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 4);
    EXPECT_TRUE(engine.Exists("sxinfil.nec"));
    EXPECT_TRUE(engine.Exists("sxOutfil.txt"));
}

// A sweep's engine writes how far it is; the runner passes each new value
// on while it waits, and ends a run that went through at all done.
TEST_F(EngineRunnerTest, PassesTheEnginesProgressOn) {
    // The engine goes on only when the test has seen its last line, so no
    // value can be missed however slow the machine.
    engine.InstallScript(
        "echo '3 51' > sxProgress.txt\nwhile [ ! -e seen3 ]; do sleep 0.01; done\n"
        "echo '20 51' > sxProgress.txt\nwhile [ ! -e seen20 ]; do sleep 0.01; done\n"
        "echo '20 51x' > sxProgress.txt\nwhile [ ! -e seenBad ]; do sleep 0.01; done\n"
        "rm sxProgress.txt\nexit 0");
    int bad = 0;
    ui.onProcessEvents = [&] {
        if (ui.progress == std::vector<std::pair<int, int>>{{3, 51}}) engine.WriteFile("seen3", "");
        if (ui.progress.size() == 2) {
            engine.WriteFile("seen20", "");
            if (++bad > 3) engine.WriteFile("seenBad", "");  // a line that is no progress changes nothing
        }
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 0);
    EXPECT_EQ(ui.progress, (std::vector<std::pair<int, int>>{{3, 51}, {20, 51}, {51, 51}}));
    ExpectIdle();

    // A run that fails does not claim to have finished.
    ui.progress.clear();
    engine.InstallScript("echo '3 51' > sxProgress.txt\nwhile [ ! -e seen3 ]; do sleep 0.01; done\nexit 4");
    std::filesystem::remove(engine.Path("seen3"));
    ui.onProcessEvents = [&] {
        if (!ui.progress.empty()) engine.WriteFile("seen3", "");
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), 4);
    EXPECT_EQ(ui.progress, (std::vector<std::pair<int, int>>{{3, 51}}));
}

TEST_F(EngineRunnerTest, GiveUpWithNoRunDoesNothing) {
    EXPECT_FALSE(GiveUpNecEngine(ctx.engine, ui));
    ExpectIdle();
}

TEST_F(EngineRunnerTest, ASecondRunDuringARunIsRefused) {
    engine.InstallHang();
    int inner = 99;
    bool busy = false;
    ui.onProcessEvents = [&] {
        if (inner != 99 || engine.Runs() == 0) return;  // let the engine start
        busy = EngineBusy(ctx.engine, ui);
        inner = RunNecEngine(NecEngineOf(ctx, ui));
        if (ui.giveUp) ui.giveUp();
    };
    EXPECT_EQ(RunNecEngine(NecEngineOf(ctx, ui)), -1);
    EXPECT_TRUE(busy);
    EXPECT_EQ(inner, -1);
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kEngineBusyMessage, kEngineBusyMessage}));
    ExpectIdle();
    EXPECT_FALSE(EngineBusy(ctx.engine, ui));
}

}  // namespace
}  // namespace elemira
