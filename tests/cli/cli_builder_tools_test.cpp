// elemira-cli sensitivity and tolerance as a script runs them: the JSON keys,
// the same seed giving the same figures, usage errors, failed builds in the
// output and the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/context.h"
#include "app/tolerance_command.h"
#include "files/design_file.h"
#include "support/cli_runner.h"
#include "support/json_reader.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::JsonNumber;
using testing::RunCli;

const std::string kSix = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";

class CliBuilderTools : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own scratch folder under the test temporary directory, named by
        // process id so that test processes running at once do not share one; everything the CLI
        // writes there, the PNG included, is removed in TearDown.
        scratch = fs::path(::testing::TempDir()) / ("builder-tools-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch;
};

TEST_F(CliBuilderTools, SensitivityJsonListsEveryElementPerMm) {
    const auto run = RunCli("sensitivity '" + kSix + "' --json", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& j = run.out;
    // rfind with a start of 0 only matches at position 0, so this checks that the output begins
    // with the Classic model key rather than merely containing it somewhere.
    EXPECT_EQ(j.rfind("{\"model\":\"Classic\"", 0), 0u) << j;
    EXPECT_NE(j.find("{\"name\":\"Ref.\",\"length\":{\"gain\":"), std::string::npos);
    EXPECT_NE(j.find("\"spacing\":null}"), std::string::npos) << "the reflector has no spacing row";
    EXPECT_NE(j.find("{\"name\":\"D4\",\"length\":{\"gain\":"), std::string::npos);
    for (const char* key : {"\"fb\":", "\"r\":", "\"x\":", "\"spacing\":{\"gain\":", "\"verdict\":"})
        EXPECT_NE(j.find(key), std::string::npos) << key;
    size_t names = 0;
    // Counts every occurrence of the "name" key, one per element row; the six-element beam must
    // give exactly six, so a row dropped or printed twice changes the count. Searching from at + 1
    // steps past the match just found.
    for (size_t at = j.find("\"name\""); at != std::string::npos; at = j.find("\"name\"", at + 1)) ++names;
    EXPECT_EQ(names, 6u);
}

// Two runs with identical arguments must print byte-identical output, and a run with seed 32 must
// differ, which shows that the seed alone fixes the random draws.
TEST_F(CliBuilderTools, ToleranceSameSeedSameFigures) {
    const std::string args = "tolerance '" + kSix + "' --length-mm 1 --spacing-mm 2 --trials 400 --seed 31 --json";
    const auto a = RunCli(args, scratch);
    const auto b = RunCli(args, scratch);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(JsonNumber(a.out, "trials"), 400);
    EXPECT_EQ(JsonNumber(a.out, "seed"), 31);
    EXPECT_EQ(JsonNumber(a.out, "failed"), 0);
    for (const char* q : {"gain", "fb", "vswr"}) {
        const size_t at = a.out.find(std::string("\"") + q + "\":{");
        ASSERT_NE(at, std::string::npos) << q;
        // Each key is read starting from the position of its quantity's object, so nominal, worst,
        // p5 and median come from gain, fb and vswr in turn rather than from the first match in
        // the output.
        for (const char* key : {"nominal", "worst", "p5", "median"}) EXPECT_FALSE(std::isnan(JsonNumber(a.out, key, at)));
    }
    // Worse is lower for the gain, higher for the VSWR.
    EXPECT_LE(JsonNumber(a.out, "worst", a.out.find("\"gain\":{")), JsonNumber(a.out, "p5", a.out.find("\"gain\":{")));
    EXPECT_GE(JsonNumber(a.out, "worst", a.out.find("\"vswr\":{")), JsonNumber(a.out, "p5", a.out.find("\"vswr\":{")));
    const auto other = RunCli("tolerance '" + kSix + "' --length-mm 1 --spacing-mm 2 --trials 400 --seed 32 --json", scratch);
    EXPECT_NE(a.out, other.out);
}

// A seed of 2^63 or more is printed as the whole number it is (not as a
// negative one), in the JSON and the text, and --seed takes it back: the
// same figures.
TEST_F(CliBuilderTools, EverySeedPrintedIsTakenBack) {
    // All three seeds are at or above 2^63, the range that would print as negative if held in a
    // signed 64-bit integer; 18446744073709551615 is 2^64 - 1, the largest seed accepted.
    for (const std::string seed : {"9223372036854775808", "18446744073709551615", "12345678901234567890"}) {
        SCOPED_TRACE(seed);
        const std::string args = "tolerance '" + kSix + "' --length-mm 1 --spacing-mm 2 --trials 50 --seed ";
        const auto first = RunCli(args + seed + " --json", scratch);
        ASSERT_EQ(first.status, 0) << first.err;
        const std::size_t at = first.out.find("\"seed\":");
        ASSERT_NE(at, std::string::npos) << first.out;
        // Skips the 7 characters of "seed": and stops at the next comma; for example, with at = 10
        // and that comma at 27, this is substr(17, 10).
        const std::string printed = first.out.substr(at + 7, first.out.find(',', at) - at - 7);
        EXPECT_EQ(printed, seed);
        const auto again = RunCli(args + printed + " --json", scratch);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out);
        // The text output, without --json, must carry the same seed on a line of its own.
        const auto text = RunCli(args + printed, scratch);
        EXPECT_NE(text.out.find("seed " + seed + "\n"), std::string::npos) << text.out;
    }
    // A seed the program draws itself is printed so that it can be given back.
    const auto drawn = RunCli("tolerance '" + kSix + "' --length-mm 1 --spacing-mm 2 --trials 20 --json", scratch);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::size_t at = drawn.out.find("\"seed\":");
    const std::string printed = drawn.out.substr(at + 7, drawn.out.find(',', at) - at - 7);
    // A drawn seed must never print with a minus sign, or giving it back with --seed would be
    // refused as negative.
    EXPECT_EQ(printed.find('-'), std::string::npos) << printed;
    const auto repeated = RunCli("tolerance '" + kSix + "' --length-mm 1 --spacing-mm 2 --trials 20 --json --seed " +
                                     printed, scratch);
    EXPECT_EQ(repeated.out, drawn.out);
}

// Every figure of the JSON under its own key, against the same seed run
// here: a median printed as the 5th percentile, or one quantity's figures
// under another's name, would still look plausible.
TEST_F(CliBuilderTools, ToleranceJsonGivesTheInProcessFiguresKeyByKey) {
    // Same file, tolerances, trials, seed and 50 ohm line as the in-process request built below,
    // so every figure must match exactly, not just approximately.
    const auto run = RunCli(
        "tolerance '" + kSix + "' --length-mm 1.5 --spacing-mm 2 --trials 300 --seed 31 --line 50 --json", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = testing::ParseJson(run.out);
    ASSERT_TRUE(json.has_value()) << run.out;

    AppContext ctx;
    ASSERT_TRUE(ReadDesignFile(kSix, ctx.design).Ok());
    testing::ScriptedUi ui;
    ToleranceRequest request;
    request.lengthToleranceMm = 1.5f;
    request.spacingToleranceMm = 2.0f;
    request.trials = 300;
    request.seed = 31;
    const ToleranceOutcome here = RunTolerance(ctx, ui, request, 50.0f);
    ASSERT_EQ(here.kind, ToleranceOutcome::Kind::Done) << here.message;
    const ToleranceSummary& s = here.summary;

    const testing::JsonValue& j = *json;
    // Keys() joins the keys in printed order, so this pins both the set of keys and their order.
    EXPECT_EQ(j.Keys(), "trials,seed,failed,length_mm,spacing_mm,line_ohm,gain_unit,gain,fb,vswr");
    EXPECT_EQ(j["trials"].number, s.trials);
    EXPECT_EQ(j["seed"].number, 31);
    EXPECT_EQ(j["failed"].number, s.Failed());
    // The parsed JSON number is a double; casting it back to float must give exactly the
    // single-precision figure, so printing must not round away any digits.
    EXPECT_EQ(static_cast<float>(j["length_mm"].number), 1.5f);
    EXPECT_EQ(static_cast<float>(j["spacing_mm"].number), 2.0f);
    EXPECT_EQ(static_cast<float>(j["line_ohm"].number), 50.0f);
    EXPECT_EQ(j["gain_unit"].text, "dBd");
    const std::pair<const char*, const QuantitySpread*> quantities[] = {{"gain", &s.gain}, {"fb", &s.fb},
                                                                        {"vswr", &s.vswr}};
    for (const auto& [name, spread] : quantities) {
        SCOPED_TRACE(name);
        const testing::JsonValue& q = j[name];
        EXPECT_EQ(q.Keys(), "nominal,worst,p5,median");
        EXPECT_EQ(static_cast<float>(q["nominal"].number), spread->nominal);
        EXPECT_EQ(static_cast<float>(q["worst"].number), spread->worst);
        EXPECT_EQ(static_cast<float>(q["p5"].number), spread->p5);
        EXPECT_EQ(static_cast<float>(q["median"].number), spread->median);
    }
    // The figures differ from one another, so a key swapped would show.
    EXPECT_NE(s.gain.p5, s.gain.median);
    EXPECT_NE(s.gain.worst, s.gain.p5);
    EXPECT_NE(s.vswr.p5, s.vswr.median);
}

TEST_F(CliBuilderTools, ToleranceCountsFailedBuildsAndDrawsThePicture) {
    // Spacings 17 cm apart drawn within 10 cm each way cross now and then.
    const std::string png = (scratch / "tol.png").string();
    // A length tolerance of 0 isolates spacing errors; the fixed seed 4 over 200 trials makes it
    // reproducible which draws cross, so at least one failed build is always reported.
    const auto run = RunCli("tolerance '" + kSix + "' --length-mm 0 --spacing-mm 100 --trials 200 --seed 4 --png '" +
                                png + "'",
                            scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" failed ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("spacings crossing"), std::string::npos);
    // Bytes 1 to 3 of any PNG file read "PNG", following the signature's first byte.
    ASSERT_TRUE(fs::exists(png));
    EXPECT_EQ(testing::ReadFile(png).substr(1, 3), "PNG");
}

// Status 2 marks a usage error (bad or missing option values, an unknown option or engine), status
// 1 a file that cannot be read; in both cases the message goes to stderr and stdout stays empty.
TEST_F(CliBuilderTools, UsageErrorsAndRefusals) {
    struct Case {
        std::string args;
        int status;
    };
    // Refused values include a length tolerance left out, a negative spacing, a fractional trial
    // count, a negative seed, 2^64 (one past the largest seed), a hexadecimal seed and a line
    // impedance of 0.
    const std::vector<Case> cases = {
        {"tolerance '" + kSix + "' --spacing-mm 1", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm -1", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --trials 2.5", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --seed -3", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --seed 18446744073709551616", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --seed 0x10", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --line 0", 2},
        {"tolerance '" + kSix + "' --length-mm 1 --spacing-mm 1 --bogus", 2},
        {"sensitivity '" + kSix + "' --engine fast", 2},
        {"sensitivity /no/such.yag", 1},
        {"tolerance /no/such.yag --length-mm 1 --spacing-mm 1", 1},
    };
    for (const Case& c : cases) {
        const auto run = RunCli(c.args, scratch);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_FALSE(run.err.empty()) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

}  // namespace
}  // namespace elemira
