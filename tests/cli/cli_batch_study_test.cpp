// The batch study scripts of examples/batch run as a user runs them: the
// GNU parallel study gives one JSON line per design in the designs' order,
// each holding exactly what elemira-cli prints for that design (null for a
// design it refuses); the Slurm script's body, run task by task as Slurm
// would, gives the same lines; over SSH the lines are the same again; and
// the table script sorts the designs by the figure asked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/design_file.h"
#include "support/cli_scratch.h"
#include "support/local_sshd.h"

namespace elemira {
namespace {

using testing::CliRun;

const std::string kBatch = std::string(ELEMIRA_SOURCE_DIR) + "/examples/batch/";
const std::string kSweep = "sweep --from 143 --to 145";

class BatchStudy : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        // Two beams and one the Classic model refuses (its element is far too long).
        const float scales[] = {1.0f, 1.02f, 3.0f};
        for (int k = 0; k < 3; ++k) {
            Design d;
            SetThreeElementBeam(d);
            d.ElementLength[1] *= scales[k];
            d.Title = "study " + std::to_string(k + 1);
            ASSERT_TRUE(WriteDesignFile(Path(designs[k]), d));
        }
        setenv("ELEMIRA_CLI", testing::kCliProgram, 1);
        if (!testing::OnPath("parallel")) GTEST_SKIP() << "parallel is not installed (./setup.sh installs it)";
    }
    void TearDown() override {
        unsetenv("ELEMIRA_CLI");
        CliScratchTest::TearDown();
    }
    // A shell command run in the scratch folder: its output, its status.
    CliRun Shell(const std::string& command) const {
        const std::string out = Path("shell.out"), err = Path("shell.err");
        const int raw = std::system(("cd '" + dir_.string() + "' && " + command + " >'" + out + "' 2>'" + err + "'").c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::ReadFile(out), testing::ReadFile(err)};
    }
    CliRun Study(const std::string& hostsLines) {
        Put("hosts", hostsLines);
        return Shell(kBatch + "parallel_study.sh hosts '" + kSweep + "' a.yag b.yag c.yag");
    }
    // The lines the study must give: the design and what elemira-cli prints for it.
    std::string Expected() const {
        std::string lines;
        for (const char* d : designs) {
            const CliRun run = Run("sweep " + Path(d) + " --from 143 --to 145 --json");
            lines += "{\"design\":\"" + std::string(d) + "\",\"result\":" +
                     (run.status == 0 ? run.out.substr(0, run.out.size() - 1) : std::string("null")) + "}\n";
        }
        return lines;
    }
    const char* designs[3] = {"a.yag", "b.yag", "c.yag"};
};

TEST_F(BatchStudy, TheSlurmTasksGiveTheSameLinesAsTheParallelStudy) {
    const CliRun study = Study(":\n");
    ASSERT_EQ(study.status, 0) << study.err;
    const std::string expected = Expected();
    EXPECT_EQ(study.out, expected);
    EXPECT_NE(expected.find("{\"design\":\"c.yag\",\"result\":null}"), std::string::npos);
    EXPECT_EQ(expected.find("{\"design\":\"a.yag\",\"result\":null}"), std::string::npos);

    std::string tasks;
    for (int task = 0; task < 3; ++task) {
        const CliRun run = Shell("SLURM_ARRAY_TASK_ID=" + std::to_string(task) + " sh " + kBatch + "slurm_study.sh '" +
                                 kSweep + "' a.yag b.yag c.yag");
        EXPECT_EQ(run.status, 0) << run.err;
        tasks += run.out;
    }
    EXPECT_EQ(tasks, study.out);

    // A task past the designs, or a run outside Slurm, is refused.
    EXPECT_EQ(Shell("SLURM_ARRAY_TASK_ID=3 sh " + kBatch + "slurm_study.sh '" + kSweep + "' a.yag b.yag c.yag").status, 2);
    EXPECT_EQ(Shell("sh " + kBatch + "slurm_study.sh '" + kSweep + "' a.yag").status, 2);
}

TEST_F(BatchStudy, OverSshTheStudyGivesTheSameLines) {
    if (const std::string why = testing::LocalSshd::SkipReason(); !why.empty()) GTEST_SKIP() << why;
    testing::LocalSshd server;
    ASSERT_EQ(server.Problem(), "");
    const CliRun study = Study(server.Login() + "\n");
    ASSERT_EQ(study.status, 0) << study.err;
    EXPECT_EQ(study.out, Expected());
    // The designs sent to the host went with their jobs.
    EXPECT_TRUE(std::filesystem::is_empty(server.Home()));
}

TEST_F(BatchStudy, TheTableIsSortedByTheFigureAskedWithARefusedDesignLast) {
    const CliRun study = Study(":\n");
    ASSERT_EQ(study.status, 0) << study.err;
    Put("results.jsonl", study.out);
    const CliRun table = Shell("perl " + kBatch + "json_to_csv.pl --sort gain_max --descending < results.jsonl");
    ASSERT_EQ(table.status, 0) << table.err;
    std::vector<std::string> rows;
    for (std::size_t at = 0, end; (end = table.out.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(table.out.substr(at, end - at));
    ASSERT_EQ(rows.size(), 4u) << table.out;
    EXPECT_EQ(rows[0], "design,gain_unit,model,fb_min,fb_mean,fb_max,gain_min,gain_mean,gain_max,r_min,r_mean,r_max,"
                       "x_min,x_mean,x_max");
    EXPECT_EQ(rows[3], "c.yag,,,,,,,,,,,,,,");
    // The two beams by their largest gain, largest first.
    const auto gainMax = [](const std::string& row) {
        std::size_t at = 0;
        for (int comma = 0; comma < 8; ++comma) at = row.find(',', at) + 1;
        return std::strtod(row.c_str() + at, nullptr);
    };
    EXPECT_GT(gainMax(rows[1]), gainMax(rows[2]));
    // Smallest first without --descending; the refused design last still.
    const std::string ascending = Shell("perl " + kBatch + "json_to_csv.pl --sort gain_max < results.jsonl").out;
    EXPECT_LT(ascending.find(rows[2].substr(0, 5)), ascending.find(rows[1].substr(0, 5)));
    EXPECT_GT(ascending.find("c.yag"), ascending.find(rows[1].substr(0, 5)));

    const CliRun unknown = Shell("perl " + kBatch + "json_to_csv.pl --sort beauty < results.jsonl");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no design has the figure 'beauty'"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace elemira
