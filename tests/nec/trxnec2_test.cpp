// The engine program trxnec2 as the desktop program runs it: no arguments,
// a folder holding "sxinfil.nec", "sxOutfil.txt" and an exit code back.
// Its results are checked against nec2c run directly on the same deck, read
// here from the listing's columns without the engine's reader.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "nec/engine_exit_codes.h"
#include "nec/nec_deck.h"
#include "nec/nec2c_by_hand.h"
#include "support/read_file.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::HandReading;
using testing::ReadListingByHand;

const std::string kEngine = std::string(ELEMIRA_BIN_DIR) + "/trxnec2";

using testing::ReadFile;

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Starts program (a path, or a name looked up on searchPath) in dir with the
// given PATH; its error output is dropped to keep the test log readable.
pid_t Start(const fs::path& dir, const std::string& program, const std::vector<std::string>& args,
            const std::string& searchPath, const std::string& jobs = "") {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string pathVar = "PATH=" + searchPath;
    // ELEMIRA_ENGINE_JOBS caps the solvers the engine runs at once.
    std::string jobsVar = "ELEMIRA_ENGINE_JOBS=" + jobs;
    char* envp[] = {pathVar.data(), jobs.empty() ? nullptr : jobsVar.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp);
        _exit(121);
    }
    return pid;
}

// Exit code, or minus the signal that ended it.
int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int RunIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& args = {},
        const std::string& searchPath = std::getenv("PATH"), const std::string& jobs = "") {
    return Wait(Start(dir, program, args, searchPath, jobs));
}

std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    for (double d; in >> d;) v.push_back(d);
    return v;
}

// A 10 m three-element beam, 21 segments per element.
Design ThreeElement() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 28.0f;
    d.ElementSpacing = {0, 0.0f, 1.5f, 3.2f};
    d.ElementLength = {0, 5.3f, 5.05f, 4.8f};
    d.ElementDiameter = {0, 0.012f, 0.012f, 0.01f};
    d.Title = "trxnec2 test";
    d.LastSaved = "12-13-2026";
    return d;
}

class Trxnec2 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kEngine)) << kEngine;
        root_ = fs::temp_directory_path() /
                (std::string("elemira_trxnec2_") + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        work_ = root_ / "work";
        hand_ = root_ / "hand";
        fs::create_directories(work_);
        fs::create_directories(hand_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void WriteDeck(const Options& options, const NecDeckRequest& request) {
        const RunResult r = WriteNecDeck((work_ / "sxinfil.nec").string(), ThreeElement(), options, request);
        ASSERT_TRUE(r.ok) << r.message;
        fs::copy_file(work_ / "sxinfil.nec", hand_ / "deck.nec");
    }

    // Runs the engine and nec2c by hand on the same deck; compares values.
    void CompareWithNec2c(std::size_t frequencies, std::size_t directions) {
        ASSERT_EQ(RunIn(work_, kEngine), kEngineOk);
        ASSERT_EQ(RunIn(hand_, "nec2c", {"-i", "deck.nec", "-o", "deck.out"}), 0);
        const HandReading hand = ReadListingByHand(ReadFile(hand_ / "deck.out"));
        ASSERT_EQ(hand.r.size(), frequencies);
        ASSERT_EQ(hand.gains.size(), frequencies);

        const std::vector<double> engine = Numbers(ReadFile(work_ / "sxOutfil.txt"));
        ASSERT_EQ(engine.size(), frequencies * (3 + directions));
        std::size_t k = 0;
        for (std::size_t f = 0; f < frequencies; ++f) {
            EXPECT_NEAR(engine[k++], hand.r[f], 0.01) << "R at frequency " << f;
            EXPECT_NEAR(engine[k++], hand.x[f], 0.01) << "X at frequency " << f;
            EXPECT_NEAR(engine[k++], hand.efficiency[f], 0.01) << "efficiency at frequency " << f;
            ASSERT_EQ(hand.gains[f].size(), directions);
            for (std::size_t d = 0; d < directions; ++d)
                EXPECT_NEAR(engine[k++], hand.gains[f][d], 0.01) << "gain " << d << " at frequency " << f;
        }
        // Only the deck and the results stay in the folder.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec"}));
    }

    // A stand-in for nec2c on a private PATH, to provoke what the real one
    // does not do on demand.
    std::string FakeSolver(const std::string& body) {
        const fs::path bin = root_ / "fakebin";
        fs::create_directories(bin);
        const fs::path script = bin / "nec2c";
        WriteText(script, "#!/bin/sh\n" + body + "\n");
        chmod(script.c_str(), 0755);
        return bin.string() + ":/usr/bin:/bin";
    }

    fs::path root_, work_, hand_;
};

TEST_F(Trxnec2, BasicDeckMatchesNec2cRunByHand) {
    Options options;
    options.Conductivity = 5.8e7;
    WriteDeck(options, BasicDeckRequest(options));
    CompareWithNec2c(1, 2);
    // Copper loses a little: the efficiency is below 100 %.
    const std::vector<double> v = Numbers(ReadFile(work_ / "sxOutfil.txt"));
    EXPECT_LT(v[2], 100.0);
    EXPECT_GT(v[3], v[4]);  // forward beats backward
}

TEST_F(Trxnec2, SweepDeckGivesOneGroupPerFrequency) {
    const Options options;
    WriteDeck(options, NecDeckRequest{21, 2, "E", 4, 27.0f, 29.0f});
    CompareWithNec2c(5, 2);
}

TEST_F(Trxnec2, PatternCutGives241Gains) {
    const Options options;
    WriteDeck(options, NecDeckRequest{21, 241, "H", 1, 0.0f, 0.0f});
    CompareWithNec2c(1, 241);
}

// A comment of 130 characters followed by a GW card added a fourth wire to
// what nec2c solved, and a 163-character comment failed every run. Written
// in pieces, such texts change nothing: the engine gives the results of
// the same deck without them, and the exported deck is the same.
TEST_F(Trxnec2, LongTextsChangeNothingNec2cSolves) {
    const Options options;
    ASSERT_TRUE(WriteNecDeck((hand_ / "plain.nec").string(), ThreeElement(), options, BasicDeckRequest(options)).ok);
    ASSERT_EQ(RunIn(hand_, "nec2c", {"-i", "plain.nec", "-o", "plain.out"}), 0);
    const HandReading plain = ReadListingByHand(ReadFile(hand_ / "plain.out"));
    ASSERT_EQ(plain.r.size(), 1u);

    Design injected = ThreeElement();
    injected.Comments = std::string(130, 'x') + "GW  9  21  -2.5  5. 0  2.5  5. 0  0.005";
    injected.Title = std::string(140, 't');
    injected.Source = std::string(163, 's');
    ASSERT_TRUE(WriteNecDeck((work_ / "sxinfil.nec").string(), injected, options, BasicDeckRequest(options)).ok);
    ASSERT_EQ(RunIn(work_, kEngine), kEngineOk);
    const std::vector<double> engine = Numbers(ReadFile(work_ / "sxOutfil.txt"));
    ASSERT_EQ(engine.size(), 5u);
    EXPECT_NEAR(engine[0], plain.r[0], 0.005);
    EXPECT_NEAR(engine[1], plain.x[0], 0.005);
    EXPECT_NEAR(engine[3], plain.gains[0][0], 0.005);
    EXPECT_NEAR(engine[4], plain.gains[0][1], 0.005);
    // nec2c saw three wires.
    fs::copy_file(work_ / "sxinfil.nec", hand_ / "injected.nec");
    ASSERT_EQ(RunIn(hand_, "nec2c", {"-i", "injected.nec", "-o", "injected.out"}), 0);
    const std::string listing = ReadFile(hand_ / "injected.out");
    EXPECT_NE(listing.find("TOTAL SEGMENTS USED: 63"), std::string::npos);
}

TEST_F(Trxnec2, NoDeck) {
    WriteText(work_ / "sxOutfil.txt", "1 2 3 4 5\n");  // left from an earlier run
    EXPECT_EQ(RunIn(work_, kEngine), kEngineNoDeck);
    EXPECT_TRUE(fs::is_empty(work_));
}

TEST_F(Trxnec2, GarbageDeckIsASolverFailureAndLeavesNoFiles) {
    WriteText(work_ / "sxinfil.nec", "hello\r\nthis is no deck\r\n");
    WriteText(work_ / "sxOutfil.txt", "1 2 3 4 5\n");
    EXPECT_EQ(RunIn(work_, kEngine), kEngineSolverFailed);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1);  // the deck
}

TEST_F(Trxnec2, SolverNotInstalled) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    fs::create_directories(root_ / "empty");
    EXPECT_EQ(RunIn(work_, kEngine, {}, (root_ / "empty").string()), kEngineSolverMissing);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
}

TEST_F(Trxnec2, ListingWithoutResultsIsNotUnderstood) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    // nec2c -i sxinfil.nec -o LISTING: $4 is the listing.
    const std::string path = FakeSolver("echo 'nothing useful' > \"$4\"\nexit 0");
    EXPECT_EQ(RunIn(work_, kEngine, {}, path), kEngineOutputUnknown);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1);
}

// A listing that answers another deck (241 directions for the basic deck's
// two) is refused, however well formed.
TEST_F(Trxnec2, AListingThatDoesNotMatchTheDeckIsNotUnderstood) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    const std::string listing = (fs::path(ELEMIRA_SOURCE_DIR) / "tests/nec/data/pattern_e_241.out").string();
    const std::string path = FakeSolver("cat '" + listing + "' > \"$4\"\nexit 0");
    EXPECT_EQ(RunIn(work_, kEngine, {}, path), kEngineOutputUnknown);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
}

TEST_F(Trxnec2, EmptyListingIsNotUnderstood) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    const std::string path = FakeSolver(": > \"$4\"\nexit 0");
    EXPECT_EQ(RunIn(work_, kEngine, {}, path), kEngineOutputUnknown);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
}

TEST_F(Trxnec2, ResultsThatCannotBeWrittenLeaveNothingBehind) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    // A folder (not empty, so it is not removed as an old results file)
    // stands where the results file goes.
    fs::create_directories(work_ / "sxOutfil.txt");
    WriteText(work_ / "sxOutfil.txt" / "keep", "x");
    EXPECT_EQ(RunIn(work_, kEngine), kEngineCannotWrite);
    EXPECT_TRUE(fs::is_directory(work_ / "sxOutfil.txt"));
    EXPECT_TRUE(fs::exists(work_ / "sxOutfil.txt" / "keep"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec"}));
}

TEST_F(Trxnec2, SolverKilledBySignalIsASolverFailure) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    const std::string path = FakeSolver("kill -9 $$");
    EXPECT_EQ(RunIn(work_, kEngine, {}, path), kEngineSolverFailed);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
}

TEST_F(Trxnec2, ArgumentsAreRefused) {
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    EXPECT_EQ(RunIn(work_, kEngine, {"sxinfil.nec"}), kEngineUsage);
    EXPECT_FALSE(fs::exists(work_ / "sxOutfil.txt"));
}

bool Alive(pid_t pid) {
    // A zombie waiting for its reaper counts as gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return false;
    return state != "Z" && state != "X";
}

TEST_F(Trxnec2, KillingTheEngineStopsTheSolver) {
    // "Give Up" kills the engine; the solver must not work on by itself.
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    const std::string path = FakeSolver("echo $$ > solver.pid\nexec sleep 30");
    const pid_t engine = Start(work_, kEngine, {}, path);
    const fs::path pidFile = work_ / "solver.pid";
    for (int i = 0; i < 500 && ReadFile(pidFile).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const pid_t solver = static_cast<pid_t>(std::atol(ReadFile(pidFile).c_str()));
    ASSERT_GT(solver, 0);
    ASSERT_TRUE(Alive(solver));
    kill(engine, SIGKILL);
    EXPECT_EQ(Wait(engine), -SIGKILL);
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = !Alive(solver);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    if (!gone) kill(solver, SIGKILL);
}

TEST_F(Trxnec2, SweepOnTwoSolversGivesTheOneSolversResultsByteForByte) {
    Options options;
    options.Conductivity = 5.8e7;
    WriteDeck(options, NecDeckRequest{21, 241, "H", 10, 27.0f, 29.1f});
    ASSERT_EQ(RunIn(hand_, "cp", {"deck.nec", "sxinfil.nec"}), 0);
    ASSERT_EQ(RunIn(work_, kEngine, {}, std::getenv("PATH"), "2"), kEngineOk);
    ASSERT_EQ(RunIn(hand_, kEngine, {}, std::getenv("PATH"), "1"), kEngineOk);
    const std::string one = ReadFile(hand_ / "sxOutfil.txt");
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 11 * (3 + 241));
    EXPECT_EQ(ReadFile(work_ / "sxOutfil.txt"), one);
    // No slice, listing or progress file stays behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec"}));
}

TEST_F(Trxnec2, KillingTheEngineStopsEverySolverOfASweep) {
    // "Give Up" kills the engine while it runs one solver per slice; none
    // may work on by itself.
    WriteDeck(Options{}, NecDeckRequest{21, 2, "E", 10, 27.0f, 29.1f});
    const std::string path = FakeSolver("echo $$ >> solver.pids\nexec sleep 30");
    const pid_t engine = Start(work_, kEngine, {}, path, "2");
    // Two solvers, or one where this test may use only one processor.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    const std::size_t solvers = CPU_COUNT(&cpus) >= 2 ? 2 : 1;
    const fs::path pidFile = work_ / "solver.pids";
    std::vector<double> pids;
    for (int i = 0; i < 500 && pids.size() < solvers; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pids = Numbers(ReadFile(pidFile));
    }
    ASSERT_EQ(pids.size(), solvers) << "the sweep did not start its solvers";
    for (double p : pids) ASSERT_TRUE(Alive(static_cast<pid_t>(p)));
    kill(engine, SIGKILL);
    EXPECT_EQ(Wait(engine), -SIGKILL);
    for (double p : pids) {
        const pid_t solver = static_cast<pid_t>(p);
        bool gone = false;
        for (int i = 0; i < 500 && !gone; ++i) {
            gone = !Alive(solver);
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(gone) << "solver " << solver;
        if (!gone) kill(solver, SIGKILL);
    }
}

TEST_F(Trxnec2, KillingTheFrontEndStopsTheEngineAndTheSolver) {
    // A front end killed outright (no chance to end its engine) must not
    // leave the engine and a spinning solver behind.
    WriteDeck(Options{}, BasicDeckRequest(Options{}));
    const std::string path = FakeSolver("echo $$ > solver.pid\nexec sleep 30");
    const pid_t frontEnd =
        Start(work_, "/bin/sh", {"-c", "'" + kEngine + "' & echo $! > engine.pid; wait"}, path);
    const fs::path solverPid = work_ / "solver.pid";
    for (int i = 0; i < 500 && ReadFile(solverPid).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const pid_t engine = static_cast<pid_t>(std::atol(ReadFile(work_ / "engine.pid").c_str()));
    const pid_t solver = static_cast<pid_t>(std::atol(ReadFile(solverPid).c_str()));
    ASSERT_GT(engine, 0);
    ASSERT_GT(solver, 0);
    ASSERT_TRUE(Alive(engine));
    kill(frontEnd, SIGKILL);
    EXPECT_EQ(Wait(frontEnd), -SIGKILL);
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = !Alive(engine) && !Alive(solver);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    if (!gone) {
        kill(engine, SIGKILL);
        kill(solver, SIGKILL);
    }
}

}  // namespace
}  // namespace elemira
