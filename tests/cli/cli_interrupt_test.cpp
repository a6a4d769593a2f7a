// An elemira-cli run interrupted in the middle of a NEC-2 sweep split over
// several solvers (Ctrl-C, kill, the terminal closed) leaves nothing
// behind: no solver, and no folder of decks, slices and progress in
// $TMPDIR. A run killed outright cannot clean up; the next NEC-2 run
// removes what it left.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/process_watch.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ReadFile;

const std::string kThree = std::string(ELEMIRA_SOURCE_DIR) + "/examples/three_element_20m.yag";

using testing::Alive;
using testing::GoneSoon;

class CliInterrupt : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        if (!fs::exists(std::string(ELEMIRA_BIN_DIR) + "/trxnec2")) GTEST_SKIP() << "trxnec2 is not built";
        fs::create_directories(Path("fakebin"));
        fs::create_directories(Path("tmp"));
        // A solver that writes the start of its listing, then computes for
        // ever: each slice of the sweep has one.
        std::ofstream(Path("fakebin/nec2c"))
            << "#!/bin/sh\necho $$ >> '" << Path("solvers") << "'\n"
            << "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && echo 'partial listing' > \"$2\"; shift; done\n"
            << "exec sleep 60\n";
        fs::permissions(Path("fakebin/nec2c"), fs::perms::owner_all);
    }
    std::string Env() const {
        return "TMPDIR='" + Path("tmp") + "' PATH='" + Path("fakebin") + "':/usr/bin:/bin ELEMIRA_ENGINE_JOBS=2";
    }
    // How many solvers a sweep runs at once here: two, or one on a single
    // processor, where the sweep is not split.
    static std::size_t SolversAtOnce() {
        cpu_set_t set;
        CPU_ZERO(&set);
        return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) >= 2 ? 2 : 1;
    }
    // Starts a NEC-2 sweep of the 20 m beam split in two slices; returns
    // once both solvers compute, with the run's folder full.
    // more: further arguments; solvers: how many to wait for (0: SolversAtOnce()).
    pid_t StartSweep(const std::string& more = "", std::size_t solvers = 0) {
        const std::string command = "exec env " + Env() + " '" + testing::kCliProgram + "' sweep " + kThree +
                                    " --engine nec2 --from 14 --to 14.35" + more + " >/dev/null 2>&1";
        const pid_t cli = fork();
        if (cli == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::size_t wanted = solvers > 0 ? solvers : SolversAtOnce();
        for (int i = 0; i < 1000 && Solvers().size() < wanted; ++i) usleep(10000);
        return cli;
    }
    std::vector<pid_t> Solvers() const {
        std::vector<pid_t> pids;
        std::istringstream in(ReadFile(Path("solvers")));
        for (long pid; in >> pid;) pids.push_back(static_cast<pid_t>(pid));
        return pids;
    }
    // The run folders in the private TMPDIR.
    std::vector<std::string> Folders() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path("tmp"))) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CliInterrupt, NothingIsLeftAfterSigintSigtermOrSighupInASplitSweep) {
    const struct {
        int signal;
        const char* name;
    } signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const auto& s : signals) {
        SCOPED_TRACE(s.name);
        fs::remove(Path("solvers"));
        const pid_t cli = StartSweep();
        const std::vector<pid_t> solvers = Solvers();
        ASSERT_EQ(solvers.size(), SolversAtOnce()) << "the sweep was not split over two solvers";
        // The folder holds the slices' decks and listings by now.
        ASSERT_EQ(Folders().size(), 1u);
        if (SolversAtOnce() == 2) {
            EXPECT_TRUE(fs::is_directory(Path("tmp") + "/" + Folders()[0] + "/trxnec2.slices"));
        }
        kill(cli, s.signal);
        int status = 0;
        ASSERT_EQ(waitpid(cli, &status, 0), cli);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s.signal) << status;
        for (pid_t solver : solvers) {
            EXPECT_TRUE(GoneSoon(solver)) << solver;
            if (Alive(solver)) kill(solver, SIGKILL);
        }
        EXPECT_EQ(Folders(), std::vector<std::string>{});
    }
}

// A sweep handed to GNU parallel (here with this machine as its one host):
// parallel and its jobs run in a process group of their own, which Ctrl-C
// at the terminal does not reach, so the program must end them itself.
TEST_F(CliInterrupt, ASweepOnHostsLeavesNoJobComputing) {
    if (!fs::exists("/usr/bin/parallel")) GTEST_SKIP() << "GNU parallel is not installed (setup.sh installs it)";
    std::ofstream(Path("hosts")) << ":\n";
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        fs::remove(Path("solvers"));
        const pid_t cli = StartSweep(" --hosts '" + Path("hosts") + "'", 1);
        const std::vector<pid_t> solvers = Solvers();
        ASSERT_EQ(solvers.size(), 1u) << "the swept deck is one job";
        // GNU parallel ends the jobs it has counted as started; one whose
        // solver is already running but which parallel has not yet counted
        // (a window of a few milliseconds after it starts a job) would be
        // missed, as by parallel's own Ctrl-C. A user's signal comes later.
        usleep(300000);
        kill(cli, signal);
        int status = 0;
        ASSERT_EQ(waitpid(cli, &status, 0), cli);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (pid_t solver : solvers) {
            EXPECT_TRUE(GoneSoon(solver)) << "a job of GNU parallel still computes for a program that is gone";
            if (Alive(solver)) kill(solver, SIGKILL);
        }
        EXPECT_EQ(Folders(), std::vector<std::string>{});
    }
}

// kill -9 leaves the folder (nothing can run in the killed program); the
// next NEC-2 run, of any program of this user, removes it first.
TEST_F(CliInterrupt, TheFolderOfARunKilledOutrightGoesWithTheNextRun) {
    const pid_t cli = StartSweep();
    const std::vector<pid_t> solvers = Solvers();
    ASSERT_EQ(solvers.size(), SolversAtOnce());
    const std::vector<std::string> left = Folders();
    ASSERT_EQ(left.size(), 1u);
    kill(cli, SIGKILL);
    waitpid(cli, nullptr, 0);
    for (pid_t solver : solvers) {
        EXPECT_TRUE(GoneSoon(solver)) << "the engine's solvers die with it";
        if (Alive(solver)) kill(solver, SIGKILL);
    }
    EXPECT_EQ(Folders(), left);

    // A live run's folder is another matter: it stays.
    fs::remove(Path("solvers"));
    const pid_t running = StartSweep();
    ASSERT_EQ(Solvers().size(), SolversAtOnce());
    std::string live;
    for (const std::string& name : Folders())
        if (name != left[0]) live = name;
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(Folders().size(), 1u) << "the killed run's folder is gone";
    EXPECT_FALSE(fs::exists(Path("tmp") + "/" + left[0]));
    // The next run, with the real solver, leaves the live one alone.
    const int raw = std::system(("TMPDIR='" + Path("tmp") + "' '" + testing::kCliProgram + "' basic " + kThree +
                                 " --engine nec2 >/dev/null 2>&1")
                                    .c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    EXPECT_EQ(Folders(), std::vector<std::string>{live});
    kill(running, SIGTERM);
    waitpid(running, nullptr, 0);
    for (pid_t solver : Solvers())
        if (Alive(solver)) kill(solver, SIGKILL);
    EXPECT_EQ(Folders(), std::vector<std::string>{});
}

}  // namespace
}  // namespace elemira
