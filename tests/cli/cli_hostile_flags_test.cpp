// The number flags of elemira-cli given what a careless or hostile script
// may pass: every run ends with 0, 1 (refused, with a message) or 2 (usage
// error, with a message), never by a signal; what it prints as JSON is
// valid JSON (which has no NaN or infinity); and a value that is not wholly
// a finite number is a usage error naming the flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/json_reader.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;

const std::string kThree = std::string(ELEMIRA_SOURCE_DIR) + "/examples/three_element_20m.yag";

struct Flag {
    std::string command;  // with FLAG where the value goes
    std::string name;
};

TEST(CliHostileFlags, EveryNumberFlagAnswersEveryValueCleanly) {
    const fs::path dir = fs::temp_directory_path() / ("elemira_cli_hostile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out.yag").string();
    const std::vector<Flag> flags = {
        {"resonate " + kThree + " --json --reactance FLAG", "--reactance"},
        {"optimise " + kThree + " --for gain --json --element FLAG", "--element"},
        {"scale " + kThree + " --json --diam 0.02 -o " + out + " --freq FLAG", "--freq"},
        {"scale " + kThree + " --json --freq 21.2 -o " + out + " --diam FLAG", "--diam"},
        {"boom " + kThree + " --json --diam FLAG", "--diam"},
        {"effective rect --json --b 0.02 --a FLAG", "--a"},
        {"effective folded --json --element-diam 0.025 --arm-diam 0.01 --spacing FLAG", "--spacing"},
        {"match " + kThree + " --type gamma --json --line FLAG", "--line"},
        {"match " + kThree + " --type omega --json --c2 FLAG", "--c2"},
        {"match " + kThree + " --type gamma --json --arm-diam FLAG", "--arm-diam"},
        {"match " + kThree + " --type gamma --json --spacing FLAG", "--spacing"},
        {"overall " + kThree + " --from 14 --to 14.35 --match gamma --json --line FLAG", "--line"},
        {"report " + kThree + " --match gamma --json --line FLAG", "--line"},
        {"tolerance " + kThree + " --length-mm 1 --spacing-mm 1 --trials 20 --json --line FLAG", "--line"},
        {"tolerance " + kThree + " --spacing-mm 1 --trials 20 --json --length-mm FLAG", "--length-mm"},
        {"overall " + kThree + " --from 14 --to 14.35 --json --line FLAG", "--line"},
        {"sweep " + kThree + " --to 14.35 --json --from FLAG", "--from"},
        {"export " + kThree + " --format nec -o " + (dir / "out.nec").string() + " --to 14.35 --json --from FLAG",
         "--from"},
        {"export " + kThree + " --format yagiuda -o " + (dir / "out").string() + " --from 14 --json --to FLAG",
         "--to"},
    };
    // Not wholly a finite decimal number: each a usage error.
    const std::vector<std::string> notNumbers = {"''", "text", "nan", "inf", "10,4", "12abc", "0x10", "0X1p4"};
    // Numbers the program may take or refuse, but must survive.
    const std::vector<std::string> numbers = {"0", "-5", "1e38", "1e-45", std::string(10000, '7')};
    for (const Flag& flag : flags) {
        const std::size_t at = flag.command.find("FLAG");
        for (const std::string& value : notNumbers) {
            const std::string args = flag.command.substr(0, at) + value;
            const CliRun run = testing::RunCli(args, dir);
            EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
            EXPECT_NE(run.err.find(flag.name), std::string::npos) << args << "\n" << run.err;
            EXPECT_EQ(run.out, "") << args;
        }
        for (const std::string& value : numbers) {
            const std::string args = flag.command.substr(0, at) + value;
            const CliRun run = testing::RunCli(args, dir);
            const std::string what = args.substr(0, 200);
            ASSERT_GE(run.status, 0) << what << " ended by a signal";
            EXPECT_LE(run.status, 2) << what;
            if (run.status == 0) {
                EXPECT_TRUE(testing::ParseJson(run.out).has_value()) << what << "\n" << run.out.substr(0, 300);
            } else {
                EXPECT_FALSE(run.err.empty()) << what;
                for (const char* word : {"nan", "inf"}) EXPECT_EQ(run.err.find(word), std::string::npos) << what;
            }
        }
    }
    fs::remove_all(dir);
}

// The seed is a whole decimal number from 0 to 2^64 - 1: anything else is a
// usage error naming the flag; the largest seeds are taken.
TEST(CliHostileFlags, TheSeedTakesWholeDecimalNumbersUpTo2To64Only) {
    const fs::path dir = fs::temp_directory_path() / ("elemira_cli_seed_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string args = "tolerance " + kThree + " --length-mm 1 --spacing-mm 1 --trials 5 --json --seed ";
    const std::vector<std::string> refused = {"''", "-1", "1.5", "1e3", "0x10", "18446744073709551616", "nan",
                                              std::string(10000, '7'), "'1 2'"};
    for (const std::string& value : refused) {
        const CliRun run = testing::RunCli(args + value, dir);
        EXPECT_EQ(run.status, 2) << value.substr(0, 40) << "\n" << run.err;
        EXPECT_NE(run.err.find("--seed"), std::string::npos) << value.substr(0, 40);
        EXPECT_EQ(run.out, "");
    }
    for (const std::string value : {"0", "9223372036854775808", "18446744073709551615"}) {
        const CliRun run = testing::RunCli(args + value, dir);
        EXPECT_EQ(run.status, 0) << value << "\n" << run.err;
        EXPECT_NE(run.out.find("\"seed\":" + value + ","), std::string::npos) << run.out;
    }
    fs::remove_all(dir);
}

// A word beyond those a command takes (a second design, a stray value) is a
// usage error, never ignored: nothing is computed or written.
TEST(CliHostileFlags, AWordTooManyIsAUsageErrorForEveryCommand) {
    const fs::path dir = fs::temp_directory_path() / ("elemira_cli_extra_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out").string();
    const std::vector<std::string> commands = {
        "show " + kThree,
        "basic " + kThree,
        "pattern " + kThree,
        "sweep " + kThree + " --from 14 --to 14.35",
        "overall " + kThree + " --from 14 --to 14.35 --line 50",
        "sensitivity " + kThree,
        "tolerance " + kThree + " --length-mm 1 --spacing-mm 1 --trials 5",
        "match " + kThree + " --type gamma -o " + out,
        "export-nec " + kThree + " -o " + out,
        "convergence " + kThree + " -o " + out,
        "scale " + kThree + " --freq 21.2 --diam 0.02 -o " + out,
        "boom " + kThree + " --diam 0.05",
        "report " + kThree + " -o " + out,
        "optimise " + kThree + " --for gain -o " + out,
        "resonate " + kThree + " --reactance 0 -o " + out,
        "effective rect --a 0.01 --b 0.02",
        "version",
    };
    for (const std::string& command : commands) {
        for (const std::string& extra : std::vector<std::string>{"second.yag", kThree, "--", "-"}) {
            const std::string args = command + " " + extra + " --json";
            const CliRun run = testing::RunCli(args, dir);
            EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
            EXPECT_NE(run.err.find("one word too many"), std::string::npos) << args << "\n" << run.err;
            EXPECT_NE(run.err.find("\nusage: elemira-cli "), std::string::npos) << args;
            EXPECT_EQ(run.out, "") << args;
        }
    }
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}

// Every flag that names a file to write, given names that cannot become
// one: an empty name is a usage error, a folder or a device a refusal
// before anything is computed, and no name ends the run by a signal.
TEST(CliHostileFlags, EveryOutputFlagAnswersEveryNameCleanly) {
    const fs::path dir = fs::temp_directory_path() / ("elemira_cli_names_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    const std::string folder = (dir / "folder").string();
    const std::vector<std::string> writers = {
        "export-nec " + kThree + " --json -o FILE",
        "scale " + kThree + " --freq 21.2 --diam 0.02 --json -o FILE",
        "report " + kThree + " --json --output FILE",
        "pattern " + kThree + " --json --graph polar --csv FILE",
        "sweep " + kThree + " --from 14 --to 14.35 --json --svg FILE",
        "show " + kThree + " --json --png FILE",
    };
    const struct {
        std::string name;
        int status;  // -1: 0 or 1, by what the file system says
    } names[] = {
        {"''", 2}, {folder, 1}, {folder + "/", 1}, {folder + "/.", 1}, {"/dev/null", 1}, {"/dev/zero", 1},
        {"/proc/self/status", -1}, {(dir / std::string(300, 'n')).string(), -1}, {(dir / "\xff\xfe").string(), -1},
        {(dir / "no/such/folder/x").string(), 1},
    };
    for (const std::string& writer : writers) {
        const std::size_t at = writer.find("FILE");
        for (const auto& n : names) {
            const std::string args = writer.substr(0, at) + "'" + (n.name == "''" ? "" : n.name) + "'";
            const CliRun run = testing::RunCli(args, dir);
            const std::string what = args.substr(0, 200);
            ASSERT_GE(run.status, 0) << what << " ended by a signal";
            if (n.status >= 0) {
                EXPECT_EQ(run.status, n.status) << what << "\n" << run.err;
            }
            EXPECT_LE(run.status, 2) << what;
            if (run.status != 0) {
                EXPECT_FALSE(run.err.empty()) << what;
            }
            if (run.status == 2) {
                EXPECT_EQ(run.out, "") << what;
            }
        }
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists("/dev/null.yag"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace elemira
