// elemira-cli sending its NEC-2 work to other machines with --hosts, as a
// user with a few machines does: a real SSH server on this machine stands
// in for the other host. The figures are those of the run here to the last
// digit (only the run's seconds differ), a host that refuses the
// connection is passed over for the others, nothing is left on the host,
// and when no host works the run ends naming the host and what it said.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "files/design_file.h"
#include "support/cli_scratch.h"
#include "support/local_sshd.h"

namespace elemira {
namespace {

using testing::CliRun;

// The run's record without its duration, the one figure a run elsewhere may change.
std::string WithoutSeconds(const std::string& json) {
    return std::regex_replace(json, std::regex("\"seconds\":[^,]*,"), "");
}

class CliRemoteHosts : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        Design design;
        SetThreeElementBeam(design);
        design.Title = "remote beam";
        beam = Path("beam.yag");
        ASSERT_TRUE(WriteDesignFile(beam, design));
        if (const std::string missing = testing::RemoteToolsMissing(); !missing.empty()) GTEST_SKIP() << missing;
    }
    // Brings up the SSH server, or skips the test saying why it cannot.
    void BringUpServer() {
        if (const std::string why = testing::LocalSshd::SkipReason(); !why.empty()) GTEST_SKIP() << why;
        server = std::make_unique<testing::LocalSshd>();
        ASSERT_EQ(server->Problem(), "");
    }
    std::string Hosts(const std::string& lines) {
        Put("hosts", lines);
        return Path("hosts");
    }
    CliRun Optimise(const std::string& more, int evaluations = 24) {
        return Run("optimise-beam " + beam +
                   " --band 143:145 --points 3 --engine nec2 --segments 11 --method de+nm --evaluations " +
                   std::to_string(evaluations) + " --seed 5 --min-fb 12 --json " + more);
    }

    std::string beam;
    std::unique_ptr<testing::LocalSshd> server;
};

TEST_F(CliRemoteHosts, AnOptimisationOnTheServerAndThisMachineEqualsTheRunHere) {
    BringUpServer();
    const CliRun here = Optimise("");
    ASSERT_EQ(here.status, 0) << here.err;
    const CliRun remote = Optimise("--hosts '" + Hosts(server->Login() + "\n:\n") + "'");
    ASSERT_EQ(remote.status, 0) << remote.err;
    EXPECT_EQ(WithoutSeconds(remote.out), WithoutSeconds(here.out));
    EXPECT_NE(remote.out.find("\"evaluations\":24"), std::string::npos) << remote.out;
    // The server took the work...
    EXPECT_NE(testing::ReadFile(server->Path("sshd.log")).find("Accepted publickey"), std::string::npos);
    // ...and the decks and listings sent to it went with their jobs.
    EXPECT_TRUE(std::filesystem::is_empty(server->Home()));
}

TEST_F(CliRemoteHosts, AHostThatRefusesTheConnectionIsPassedOverForTheOthers) {
    BringUpServer();
    // Time goes on the refusing host in every batch: a shorter run.
    const CliRun here = Optimise("", 12);
    ASSERT_EQ(here.status, 0) << here.err;
    const std::string hosts = Hosts(testing::RefusingLogin(testing::FreeLocalPort()) + "\n" + server->Login() + "\n");
    const CliRun remote = Optimise("--hosts '" + hosts + "'", 12);
    ASSERT_EQ(remote.status, 0) << remote.err;
    EXPECT_EQ(WithoutSeconds(remote.out), WithoutSeconds(here.out));
}

TEST_F(CliRemoteHosts, ASweepOnTheServerEqualsTheSweepHere) {
    BringUpServer();
    const std::string sweep = "sweep " + beam + " --from 143 --to 145 --engine nec2 --segments 11 --json";
    const CliRun here = Run(sweep);
    ASSERT_EQ(here.status, 0) << here.err;
    const CliRun remote = Run(sweep + " --hosts '" + Hosts(server->Login() + "\n") + "'");
    ASSERT_EQ(remote.status, 0) << remote.err;
    EXPECT_EQ(remote.out, here.out);
    EXPECT_NE(testing::ReadFile(server->Path("sshd.log")).find("Accepted publickey"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(server->Home()));
}

TEST_F(CliRemoteHosts, WhenNoHostWorksTheRunEndsNamingTheHostAndWhat) {
    const int port = testing::FreeLocalPort();
    const CliRun run = Optimise("--hosts '" + Hosts("# the only machine, switched off\n" +
                                                    testing::RefusingLogin(port) + "\n") + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("No host of " + Path("hosts") + " could solve a NEC-2 deck."), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("-p " + std::to_string(port) + " 127.0.0.1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Connection refused"), std::string::npos) << run.err;
}

TEST_F(CliRemoteHosts, HostsThatCannotBeUsedAreRefusedBeforeAnyWork) {
    Put("blank", "\n  \n# nothing but a remark\n");
    struct Case {
        std::string args;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"optimise-beam " + beam + " --band 143:145 --engine classic --hosts '" + Path("blank") + "'", 2,
         "--hosts sends NEC-2 evaluations to other machines"},
        {"sweep " + beam + " --from 143 --to 145 --engine classic --hosts '" + Path("blank") + "'", 2,
         "--hosts sends the NEC-2 sweep to other machines"},
        {"optimise-beam " + beam + " --band 143:145 --engine nec2 --hosts '" + Path("none") + "'", 1,
         "Cannot use the hosts file " + Path("none") + ":"},
        {"optimise-beam " + beam + " --band 143:145 --engine nec2 --hosts '" + Path("blank") + "'", 1,
         "it names no host"},
        {"sweep " + beam + " --from 143 --to 145 --engine nec2 --hosts '" + Path("blank") + "'", 1,
         "it names no host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace elemira
