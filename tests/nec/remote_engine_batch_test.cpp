// A batch of decks sent out through GNU parallel, here to this machine
// (":"), the one host every test machine has: the outcomes those of the
// batch solved here, deck by deck; a deck nec2c refuses lost alone; a
// solver that hangs or cannot be run failing every deck with the host and
// the reason; Stop ending the work; nothing left behind. The hosts file
// and GNU parallel's job log read as the user and parallel write them.
#include "nec/remote_engine_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/private_folder.h"
#include "nec/local_engine_batch.h"
#include "support/local_sshd.h"
#include "support/read_file.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

// The 3-element 10 m deck of the tests' data, at another frequency each.
std::string Deck(const std::string& frequency) {
    std::string deck = testing::ReadFile(std::string(ELEMIRA_SOURCE_DIR) + "/tests/nec/data/copper_basic.nec");
    const std::size_t at = deck.find("FR 0 1 0 0  28.");
    deck.replace(at, std::string("FR 0 1 0 0  28.").size(), "FR 0 1 0 0  " + frequency);
    return deck;
}

class RemoteBatch : public ::testing::Test {
protected:
    void SetUp() override {
        folder = PrivateFolder::Make("elemira-remote-test");
        ASSERT_FALSE(folder.Path().empty()) << folder.Problem();
        std::ofstream(Hosts()) << "# this machine only\n:\n";
        if (!testing::OnPath("parallel")) GTEST_SKIP() << "parallel is not installed (./setup.sh installs it)";
    }
    std::string Hosts() const { return folder.Path() + "hosts"; }
    // A solver that never ends.
    std::string HangingSolver() const {
        const std::string solver = folder.Path() + "hanging-solver";
        std::ofstream(solver) << "#!/bin/sh\nsleep 60\n";
        ::chmod(solver.c_str(), 0755);
        return solver;
    }
    // What the batch's files left in the private folder: only what the test put there.
    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "hosts" && name != "hanging-solver" && name != kOwnerFile) names.push_back(name);
        }
        return names;
    }
    PrivateFolder folder;
};

TEST_F(RemoteBatch, ThisMachineAsAHostSolvesEveryDeckAsTheBatchHereDoes) {
    const std::vector<std::string> decks = {Deck("27.5"), Deck("28."), "GW this is no deck\r\nEN \r\n", Deck("29.")};
    std::vector<DeckOutcome> here;
    std::vector<DeckOutcome> sent;
    {
        LocalEngineBatch local(folder.Path(), 2);
        here = local.Solve(decks, 1, {});
        RemoteEngineBatch remote(Hosts(), folder.Path(), 60.0);
        ASSERT_EQ(remote.Problem(), "");
        EXPECT_EQ(remote.Parallel(), 1);
        sent = remote.Solve(decks, 1, {});
    }
    EXPECT_TRUE(LeftBehind().empty()) << LeftBehind().front();
    ASSERT_EQ(sent.size(), decks.size());
    for (std::size_t k = 0; k < decks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sent[k].kind, here[k].kind);
        EXPECT_EQ(sent[k].engineFault, here[k].engineFault);
        ASSERT_EQ(sent[k].groups.size(), here[k].groups.size());
        for (std::size_t g = 0; g < here[k].groups.size(); ++g) {
            EXPECT_EQ(sent[k].groups[g].r, here[k].groups[g].r);
            EXPECT_EQ(sent[k].groups[g].x, here[k].groups[g].x);
            EXPECT_EQ(sent[k].groups[g].efficiency, here[k].groups[g].efficiency);
            EXPECT_EQ(sent[k].groups[g].forwardDbi, here[k].groups[g].forwardDbi);
            EXPECT_EQ(sent[k].groups[g].backwardDbi, here[k].groups[g].backwardDbi);
        }
    }
    // The deck nec2c refuses is that deck's failure alone, said as it is said here.
    EXPECT_EQ(sent[2].kind, DeckOutcome::Kind::Failed);
    EXPECT_FALSE(sent[2].engineFault);
    EXPECT_EQ(sent[2].message, here[2].message);
    EXPECT_EQ(sent[0].kind, DeckOutcome::Kind::Solved);
    EXPECT_NE(sent[0].groups[0].x, sent[3].groups[0].x);
}

TEST_F(RemoteBatch, ASolverThatHangsOrCannotBeRunFailsEveryDeckNamingTheHostAndWhy) {
    struct Case {
        std::string solver;
        std::string said;
    };
    const Case cases[] = {
        {HangingSolver(), "it took longer than 1 s and was ended."},
        {folder.Path() + "no-such-nec2c", "no-such-nec2c cannot be run there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solver);
        std::vector<DeckOutcome> got;
        {
            RemoteEngineBatch batch(Hosts(), folder.Path(), 1.0, kParallelProgram, c.solver);
            got = batch.Solve({Deck("28."), Deck("29.")}, 1, {});
        }
        ASSERT_EQ(got.size(), 2u);
        for (const DeckOutcome& o : got) {
            EXPECT_EQ(o.kind, DeckOutcome::Kind::Failed);
            EXPECT_TRUE(o.engineFault);
            EXPECT_EQ(o.message.rfind("No host of " + Hosts() + " could solve a NEC-2 deck. The last tried, "
                                      "this machine (:): ", 0), 0u) << o.message;
            EXPECT_NE(o.message.find(c.said), std::string::npos) << o.message;
        }
        EXPECT_TRUE(LeftBehind().empty()) << LeftBehind().front();
    }
}

TEST_F(RemoteBatch, StopEndsTheWorkAndEveryDeckComesBackStopped) {
    RemoteEngineBatch batch(Hosts(), folder.Path(), 0.0, kParallelProgram, HangingSolver());
    const std::string look = "pgrep -f '" + folder.Path() + "[h]anging-solver' >/dev/null";
    // Stop once a solver computes and GNU parallel has had a moment to
    // count its job: parallel ends the jobs it has counted, and one started
    // in the few milliseconds before a stop would be missed by parallel's
    // own Ctrl-C too.
    int looks = 0, computing = 0;
    BatchWait wait;
    wait.processEvents = [&] {
        ++looks;
        if (computing > 0 || std::system(look.c_str()) == 0) ++computing;
    };
    wait.stopRequested = [&computing] { return computing >= 6; };
    const std::vector<DeckOutcome> got = batch.Solve({Deck("28."), Deck("29.")}, 1, wait);
    ASSERT_EQ(got.size(), 2u);
    for (const DeckOutcome& o : got) EXPECT_EQ(o.kind, DeckOutcome::Kind::Stopped);
    EXPECT_GE(looks, 6);
    // The hanging solvers went with GNU parallel (a process killed may take
    // a moment to leave the process table).
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = std::system(look.c_str()) != 0;
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
}

TEST_F(RemoteBatch, WithoutParallelEveryDeckSaysWhatToInstall) {
    RemoteEngineBatch batch(Hosts(), folder.Path(), 0.0, folder.Path() + "no-such-parallel");
    const std::vector<DeckOutcome> got = batch.Solve({Deck("28.")}, 1, {});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].engineFault);
    EXPECT_EQ(got[0].message,
              "GNU parallel, which sends the NEC-2 work to the hosts, was not found: install the parallel package.");
}

TEST(HostsFile, ReadsTheLoginsAndRefusesAFileThatNamesNone) {
    const std::string dir = (fs::temp_directory_path() / ("elemira-hosts-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    struct Case {
        std::string text;  // "" for no file
        std::vector<std::string> logins;
        std::string problem;
    };
    const Case cases[] = {
        {"# farm\n\n  4/ssh -p 2222 alice@big  \r\n:\n\t\n", {"4/ssh -p 2222 alice@big", ":"}, ""},
        {"\n# nothing\n   \n", {}, "it names no host (one login a line, \":\" for this machine)"},
        {"", {}, "Cannot use the hosts file"},
        {std::string(70 * 1024, 'h'), {}, "larger than any list of hosts"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::string path = dir + "/hosts" + std::to_string(++n);
        if (!c.text.empty()) std::ofstream(path) << c.text;
        const HostsFile hosts = ReadHostsFile(path);
        EXPECT_EQ(hosts.logins, c.logins);
        EXPECT_EQ(hosts.path, path);
        if (c.problem.empty())
            EXPECT_EQ(hosts.problem, "");
        else
            EXPECT_NE(hosts.problem.find(c.problem), std::string::npos) << hosts.problem;
    }
    fs::remove_all(dir);
}

TEST(HostsFile, NamesALoginAsTheUserReadsIt) {
    EXPECT_EQ(HostName(":"), "this machine (:)");
    EXPECT_EQ(HostName("4/:"), "this machine (:)");
    EXPECT_EQ(HostName("8/alice@big"), "alice@big");
    EXPECT_EQ(HostName("ssh -p 2222 big/x"), "ssh -p 2222 big/x");
}

TEST(JobLog, ReadsEveryJobAndSkipsTheHeading) {
    const std::vector<JobLogLine> jobs = ParseJobLog(
        "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand\n"
        "2\tssh -p 2 big\t1797224538.085\t     3.751\t2\t12\t0\t0\tnec2c -i d2.nec\n"
        "1\t:\t1797224537.992\t    61.076\t0\t0\t-1\t15\tnec2c -i d1.nec\n"
        "torn line\n");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].seq, 2);
    EXPECT_EQ(jobs[0].host, "ssh -p 2 big");
    EXPECT_DOUBLE_EQ(jobs[0].seconds, 3.751);
    EXPECT_EQ(jobs[0].exitValue, 0);
    EXPECT_EQ(jobs[1].seq, 1);
    EXPECT_EQ(jobs[1].exitValue, -1);
    EXPECT_EQ(jobs[1].signal, 15);
}

}  // namespace
}  // namespace elemira
