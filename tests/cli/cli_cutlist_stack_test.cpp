// elemira-cli cutlist and stack as a script runs them: their JSON keys in
// order, the figures of examples/six_element_2m.yag, the files they write
// and their exit status (0 done, 1 refused, 2 a usage error).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/json_reader.h"
#include "support/read_file.h"

namespace elemira {
namespace {

using testing::CliRun;
using testing::JsonValue;
using testing::ParseJson;

// The six-element example, read by every test here; Path() names the scratch files the tests write
// instead.
const std::string kSix = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";

// Run and Path come from CliScratchTest; this fixture adds only Json.
class CliCutListStack : public testing::CliScratchTest {
protected:
    // Runs the command, expects exit 0 and valid JSON on stdout, and on either failure records a
    // non-fatal failure (showing at most 400 characters of output) and returns a default
    // JsonValue, so the test goes on to its other checks.
    JsonValue Json(const std::string& args) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
        const auto value = ParseJson(run.out);
        EXPECT_TRUE(value.has_value()) << args << " printed no valid JSON:\n" << run.out.substr(0, 400);
        return value.value_or(JsonValue{});
    }
};

// Worked figures: the first element sits at the 30 mm overhang, the boom is the last position plus
// the overhang (2130 + 30 = 2160), and the 7.7976 mm correction prints as 7.8.
TEST_F(CliCutListStack, CutListJsonInMillimetresWithTheBoomCorrection) {
    // 25 mm boom, NBS at 144.3 MHz: every element 7.7976 mm longer (see
    // tests/tools/cut_list_test.cpp for the figures by hand).
    const JsonValue j =
        Json("cutlist '" + kSix + "' --units mm --boom 0.025 --boom-method nbs --overhang 0.03 --gap 0.01 --json");
    // Keys() joins the keys in the order printed, so this pins their order as well as their names.
    EXPECT_EQ(j.Keys(), "units,elements,boom_length,material,boom_correction");
    EXPECT_EQ(j["units"].text, "mm");
    ASSERT_EQ(j["elements"].items.size(), 6u);
    const double cut[] = {1027.8, 982.8, 937.8, 927.8, 917.8, 907.8};
    const double position[] = {30.0, 380.0, 550.0, 920.0, 1410.0, 2130.0};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const JsonValue& e = j["elements"][i];
        EXPECT_EQ(e.Keys(), "name,cut_length,half_length,diameter,position");
        EXPECT_DOUBLE_EQ(e["cut_length"].Num(), cut[i]);
        EXPECT_DOUBLE_EQ(e["position"].Num(), position[i]);
        EXPECT_DOUBLE_EQ(e["diameter"].Num(), 6.0);
        // Only the driven element, index 1, has a half length; every other element's half_length
        // is null.
        EXPECT_EQ(e["half_length"].IsNull(), i != 1);
    }
    EXPECT_EQ(j["elements"][1]["name"].text, "Drv.");
    // The driven cut less the 10 mm gap, halved: (982.8 - 10) / 2 = 486.4.
    EXPECT_DOUBLE_EQ(j["elements"][1]["half_length"].Num(), 486.4);
    EXPECT_DOUBLE_EQ(j["boom_length"].Num(), 2160.0);
    ASSERT_EQ(j["material"].items.size(), 1u);
    EXPECT_EQ(j["material"][0].Keys(), "diameter,total_length,pieces");
    // The six cuts sum to 5701.8 mm; the total rod is 10 mm shorter, the feed gap left out of the
    // driven element.
    EXPECT_DOUBLE_EQ(j["material"][0]["total_length"].Num(), 5691.8);
    EXPECT_DOUBLE_EQ(j["boom_correction"].Num(), 7.8);
}

// No --boom here, so the cuts are those above less 7.8 mm: the reflector is 1020 mm and the driven
// element 975 mm.
TEST_F(CliCutListStack, CutListInInchesToCsv) {
    const CliRun run = Run("cutlist '" + kSix + "' --units in --overhang 0.03 --gap 0.01 --csv '" + Path("cuts.csv") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The table on stdout, the file beside it: 1020 mm is 40 5/32 inches.
    EXPECT_NE(run.out.find("Ref.     40 5/32 (40.156)    0.236       1 3/16 (1.188)\n"), std::string::npos) << run.out;
    const std::string csv = testing::ReadFile(Path("cuts.csv"));
    EXPECT_NE(csv.find("Element,Cut length (in),Half length (in),Diameter (in),Position (in)\r\n"), std::string::npos);
    // 38.390625 is 38 25/64 for 975 mm, 19 is (975 - 10) / 2 = 482.5 mm, and 14.953125 is 380 mm;
    // CSV rows end in CRLF.
    EXPECT_NE(csv.find("Drv.,38.390625,19,0.236,14.953125\r\n"), std::string::npos) << csv;
}

// Status 2 for a value that cannot be parsed or a flag without what it needs, 1 for a parsed value
// the design refuses; either way stdout stays empty.
TEST_F(CliCutListStack, CutListRefusalsAndUsageErrors) {
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"--units cm", 2, "--units must be m, mm or in, not 'cm'"},
        {"--boom-method dl6wu", 2, "--boom-method needs --boom D"},
        {"--boom 0.02 --boom-method g3sek", 2, "--boom-method must be nbs or dl6wu"},
        {"--overhang 3cm", 2, "--overhang"},
        {"--gap 1", 1, "The feed gap leaves nothing of the driven element"},
        {"--overhang -0.1", 1, "The boom overhang must be 0 or more."},
        {"--boom -0.02", 1, "the boom diameter must be 0 (no boom) or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run("cutlist '" + kSix + "' " + c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// A two-beam stack in dBi from the nec2 engine, with the picture written beside the JSON.
TEST_F(CliCutListStack, StackJsonKeysAndThePicture) {
    const JsonValue j = Json("stack '" + kSix + "' --count 2 --engine nec2 --gain dbi --json --png '" +
                             Path("stack.png") + "'");
    EXPECT_EQ(j.Keys(),
              "count,layout,beamwidth_e,beamwidth_h,distance_e,distance_h,distance,gain_single,gain_stack,fb_stack,"
              "gain_unit,curve,pattern_e,pattern_h");
    EXPECT_EQ(j["layout"].text, "vertical");
    EXPECT_EQ(j["gain_unit"].text, "dBi");
    // nec2c's forward gain of one beam (tests/nec/whole_beam_nec_pins_test).
    EXPECT_NEAR(j["gain_single"].Num(), 11.29, 0.006);
    EXPECT_DOUBLE_EQ(j["distance"].Num(), j["distance_h"].Num());
    const double stacking = j["gain_stack"].Num() - j["gain_single"].Num();
    // Two beams add at most about 3 dB over one; the window allows for the coupling between them.
    EXPECT_GE(stacking, 2.5);
    EXPECT_LE(stacking, 3.0);
    ASSERT_EQ(j["curve"].items.size(), 11u);
    EXPECT_EQ(j["curve"][0].Keys(), "distance,gain");
    // Item 5 of the 11 is the middle of the curve and holds the stack's own gain at its chosen
    // distance.
    EXPECT_DOUBLE_EQ(j["curve"][5]["gain"].Num(), j["gain_stack"].Num());
    ASSERT_EQ(j["pattern_h"].items.size(), 241u);
    EXPECT_EQ(j["pattern_h"][0].Num(), 0.0);
    const std::string png = testing::ReadFile(Path("stack.png"));
    // The eight bytes every PNG file begins with.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Unlike the cut-list cases, stdout is not checked here, only the status and the message on
// stderr.
TEST_F(CliCutListStack, StackUsageErrorsAndRefusals) {
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, "stack needs --count 2 or --count 4"},
        {"--count 3", 2, "--count must be 2 or 4, not '3'"},
        {"--count 2 --layout diagonal", 2, "--layout must be vertical, horizontal or box"},
        {"--count 2 --engine classic", 2, "stack computes with --engine nec2 only"},
        {"--count 2 --distance 0", 2, "--distance must be more than 0 m"},
        {"--count 2 --layout box", 1, "A box stack has 4 beams."},
        {"--count 2 --layout horizontal --distance 0.5", 1, "their elements would touch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run("stack '" + kSix + "' " + c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace elemira
