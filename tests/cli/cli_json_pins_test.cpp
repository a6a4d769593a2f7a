// What scripts rely on in elemira-cli's output: every subcommand's JSON
// keys, in order, its numbers against fixed values, and its exit status (0
// done, 1 refused with the message on stderr, 2 a usage error). The fixed
// numbers are this program's own results for the example designs (Classic
// model, single precision, default options), kept here so that a value
// written under the wrong key, or a changed result, fails; where an outside
// program gives the same figure the comment says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/json_reader.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::JsonValue;
using testing::ParseJson;
using testing::ReadFile;

const std::string kExamples = std::string(ELEMIRA_SOURCE_DIR) + "/examples/";
const std::string kThree = kExamples + "three_element_20m.yag";  // 14.175 MHz, 3 x 25 mm
const std::string kTwo = kExamples + "two_element_6m.yag";       // 50.15 MHz, 2 x 12 mm

// Each test runs every command with dir_/run as its run folder; the base SetUp is called first
// because that folder is made inside dir_.
class CliJsonPins : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        fs::create_directories(dir_ / "run");
    }

    // Every command in this file goes through here, so all runs share the same run folder and
    // dir_; flags such as --options or -o are passed in args.
    CliRun Run(const std::string& args) { return testing::RunCli(args, dir_ / "run", dir_.string()); }

    // Runs a command that must succeed with one JSON value on stdout.
    JsonValue Json(const std::string& args) {
        // EXPECT rather than ASSERT: a failed status, stray stderr or bad JSON is recorded, and
        // the test still goes on to check the keys so one run can report several faults.
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
        EXPECT_EQ(run.err, "") << args;
        const auto value = ParseJson(run.out);
        EXPECT_TRUE(value.has_value()) << args << " printed no valid JSON:\n" << run.out.substr(0, 400);
        // On unparsable output a default JsonValue comes back, so callers always get a value to
        // index.
        return value.value_or(JsonValue{});
    }
};

// The keys of every object of an array, each list the same.
std::string RowKeys(const JsonValue& rows) {
    // The first row's key list is the reference. Any row that differs returns a marker naming its
    // keys, so EXPECT_EQ shows the odd row; for example rows "mhz,gain" and "mhz,gain,x" give
    // "<rows differ: mhz,gain,x>". An empty array gives "<no rows>", which matches no real key
    // list.
    std::string keys = rows.items.empty() ? "<no rows>" : rows.items.front().Keys();
    for (const JsonValue& row : rows.items)
        if (row.Keys() != keys) return "<rows differ: " + row.Keys() + ">";
    return keys;
}

TEST_F(CliJsonPins, BasicKeysAndTheResultsOfTheThreeElementBeam) {
    const JsonValue j = Json("basic " + kThree + " --json");
    // Keys() is compared as one comma-joined string, so both the set of keys and their order are
    // pinned.
    EXPECT_EQ(j.Keys(), "gain,gain_unit,fb,zin_r,zin_x,model,segments,conductor,unreliable");
    EXPECT_NEAR(j["gain"].Num(), 6.0262, 0.0005);
    EXPECT_EQ(j["gain_unit"].text, "dBd");
    EXPECT_NEAR(j["fb"].Num(), 19.9416, 0.0005);
    EXPECT_NEAR(j["zin_r"].Num(), 22.3531, 0.0005);
    EXPECT_NEAR(j["zin_x"].Num(), 2.4362, 0.0005);
    EXPECT_EQ(j["model"].text, "Classic");
    EXPECT_EQ(j["segments"].Num(), 1);
    EXPECT_EQ(j["conductor"].text, "Lossless");
    // The kind is checked before the value, so a numeric 0 under "unreliable" fails instead of
    // passing as false.
    EXPECT_EQ(j["unreliable"].kind, JsonValue::Kind::Bool);
    EXPECT_FALSE(j["unreliable"].boolean);

    // dBi is dBd + 2.15; nothing else moves.
    const JsonValue i = Json("basic " + kThree + " --json --gain dbi");
    // 6.0262 dBd + 2.15 = 8.1762 dBi.
    EXPECT_NEAR(i["gain"].Num(), 8.1762, 0.0005);
    EXPECT_EQ(i["gain_unit"].text, "dBi");
    EXPECT_NEAR(i["fb"].Num(), 19.9416, 0.0005);
}

// The NEC-2 path through trxnec2 and nec2c, 5 segments per element: the
// same figures as the 5-segment row of the convergence test below.
TEST_F(CliJsonPins, BasicThroughTheNecTwoEngineAddsTheEfficiency) {
    // The first eight figures are the "5,4.13,10.61,44.063,30.399" row of the convergence CSV;
    // gain and F/B carry two decimals, hence the 0.005 tolerance.
    const JsonValue j = Json("basic " + kTwo + " --engine nec2 --segments 5 --json");
    // The NEC-2 engine appends "efficiency" after the keys that basic with the Classic model
    // prints.
    EXPECT_EQ(j.Keys(), "gain,gain_unit,fb,zin_r,zin_x,model,segments,conductor,unreliable,efficiency");
    EXPECT_EQ(j["unreliable"].kind, JsonValue::Kind::Bool);
    EXPECT_FALSE(j["unreliable"].boolean);
    EXPECT_NEAR(j["gain"].Num(), 4.13, 0.005);
    EXPECT_NEAR(j["fb"].Num(), 10.61, 0.005);
    EXPECT_NEAR(j["zin_r"].Num(), 44.063, 0.001);
    EXPECT_NEAR(j["zin_x"].Num(), 30.399, 0.001);
    EXPECT_EQ(j["model"].text, "Nec 2");
    EXPECT_EQ(j["segments"].Num(), 5);
    EXPECT_EQ(j["conductor"].text, "Lossless");
    EXPECT_NEAR(j["efficiency"].Num(), 100.0, 0.001);
}

TEST_F(CliJsonPins, SweepRowsCarryEachFigureUnderItsOwnKey) {
    // From 14 to 14.35 MHz in 51 points is a step of 0.35 / 50 = 0.007 MHz, so index 25 is 14 + 25
    // x 0.007 = 14.175 MHz.
    const JsonValue j = Json("sweep " + kThree + " --from 14 --to 14.35 --json");
    EXPECT_EQ(j.Keys(), "model,gain_unit,points");
    EXPECT_EQ(j["model"].text, "Classic");
    EXPECT_EQ(j["gain_unit"].text, "dBd");
    const JsonValue& p = j["points"];
    ASSERT_EQ(p.items.size(), 51u);
    EXPECT_EQ(RowKeys(p), "mhz,gain,fb,r,x");
    struct Row {
        std::size_t index;
        double mhz, gain, fb, r, x;
    };
    // The middle row is the design frequency: the basic results again.
    for (const Row& row : {Row{0, 14.0, 5.8103, 26.4405, 24.2555, -10.0684},
                           Row{25, 14.175, 6.0262, 19.9417, 22.3531, 2.4362},
                           Row{50, 14.35, 6.3073, 13.7727, 19.1787, 16.7979}}) {
        // The trace names the row index, so a failure says which of the three rows it was.
        SCOPED_TRACE(row.index);
        EXPECT_NEAR(p[row.index]["mhz"].Num(), row.mhz, 0.0005);
        // Row 25's F/B of 19.9417 differs from basic's 19.9416 only in the last digit, inside the
        // 0.0005 tolerance.
        EXPECT_NEAR(p[row.index]["gain"].Num(), row.gain, 0.0005);
        EXPECT_NEAR(p[row.index]["fb"].Num(), row.fb, 0.0005);
        EXPECT_NEAR(p[row.index]["r"].Num(), row.r, 0.0005);
        EXPECT_NEAR(p[row.index]["x"].Num(), row.x, 0.0005);
    }
}

TEST_F(CliJsonPins, SweepThroughTheNecTwoEngine) {
    // From 50 to 50.5 MHz in 51 points steps 0.01 MHz, so index 50 is 50.5 MHz.
    const JsonValue j = Json("sweep " + kTwo + " --engine nec2 --segments 5 --from 50 --to 50.5 --json");
    EXPECT_EQ(j.Keys(), "model,gain_unit,points");
    EXPECT_EQ(j["model"].text, "Nec 2");
    const JsonValue& p = j["points"];
    ASSERT_EQ(p.items.size(), 51u);
    EXPECT_EQ(RowKeys(p), "mhz,gain,fb,r,x");
    EXPECT_NEAR(p[0]["mhz"].Num(), 50.0, 0.0005);
    EXPECT_NEAR(p[0]["gain"].Num(), 4.20, 0.005);
    EXPECT_NEAR(p[0]["fb"].Num(), 10.50, 0.005);
    EXPECT_NEAR(p[0]["r"].Num(), 42.463, 0.001);
    EXPECT_NEAR(p[0]["x"].Num(), 27.236, 0.001);
    EXPECT_NEAR(p[50]["mhz"].Num(), 50.5, 0.0005);
    EXPECT_NEAR(p[50]["gain"].Num(), 3.98, 0.005);
    EXPECT_NEAR(p[50]["fb"].Num(), 10.71, 0.005);
    EXPECT_NEAR(p[50]["r"].Num(), 47.712, 0.001);
    EXPECT_NEAR(p[50]["x"].Num(), 37.547, 0.001);
}

// Both engines (SweepEngine 2, set through the options file): the Classic
// rows under "points", the NEC-2 rows under "nec_points".
TEST_F(CliJsonPins, SweepWithBothEnginesKeepsThemApart) {
    const std::string opt = Path("both.opt");
    // The options file alone turns on both engines and five segments; the sweep below takes no
    // --engine or --segments flag.
    ASSERT_EQ(Run("options set SweepEngine=2 SegmentsPerElement=5 --options " + opt).status, 0);
    const JsonValue j = Json("sweep " + kTwo + " --options " + opt + " --from 50 --to 50.5 --json");
    EXPECT_EQ(j.Keys(), "model,gain_unit,points,nec_points");
    // "model" still says Classic: it names the engine of the "points" rows.
    EXPECT_EQ(j["model"].text, "Classic");
    EXPECT_EQ(RowKeys(j["nec_points"]), "mhz,gain,fb,r,x");
    // These are the same NEC-2 figures as in SweepThroughTheNecTwoEngine, so the options file's
    // five segments reached the NEC-2 run.
    EXPECT_NEAR(j["nec_points"][0]["r"].Num(), 42.463, 0.001);
    EXPECT_NEAR(j["nec_points"][50]["x"].Num(), 37.547, 0.001);
    // The Classic model's two elements at 50.15 MHz: 36.79 + j21.53 ohms.
    EXPECT_NEAR(j["points"][15]["r"].Num(), 36.7878, 0.0005);
    EXPECT_NEAR(j["points"][15]["x"].Num(), 21.5260, 0.0005);
}

TEST_F(CliJsonPins, OverallRowsCarryGainAndVswrUnderTheirOwnKeys) {
    const JsonValue j = Json("overall " + kThree + " --from 14 --to 14.35 --line 50 --json");
    EXPECT_EQ(j.Keys(), "model,gain_unit,match,line_ohm,points");
    EXPECT_EQ(j["model"].text, "Classic");
    EXPECT_EQ(j["gain_unit"].text, "dBd");
    EXPECT_EQ(j["match"].text, "Direct Connection");
    // The --line value is echoed back as line_ohm.
    EXPECT_EQ(j["line_ohm"].Num(), 50);
    const JsonValue& p = j["points"];
    ASSERT_EQ(p.items.size(), 51u);
    EXPECT_EQ(RowKeys(p), "mhz,gain,vswr");
    // 22.35 + j2.44 ohms on a 50 ohm line: VSWR 2.243, mismatch loss
    // 0.690 dB off the 6.026 dBd of the bare antenna.
    EXPECT_NEAR(p[25]["mhz"].Num(), 14.175, 0.0005);
    // Index 25 is 14.175 MHz: 6.0262 - 0.690 = 5.336 dBd, the bare gain less the mismatch loss.
    EXPECT_NEAR(p[25]["gain"].Num(), 5.3358, 0.0005);
    EXPECT_NEAR(p[25]["vswr"].Num(), 2.2435, 0.0005);
    EXPECT_NEAR(p[0]["gain"].Num(), 5.1751, 0.0005);
    EXPECT_NEAR(p[0]["vswr"].Num(), 2.1691, 0.0005);
    EXPECT_NEAR(p[50]["gain"].Num(), 5.0975, 0.0005);
    EXPECT_NEAR(p[50]["vswr"].Num(), 2.9454, 0.0005);
}

TEST_F(CliJsonPins, OverallThroughADesignedGamma) {
    const JsonValue j = Json("overall " + kThree + " --from 14 --to 14.35 --match gamma --json");
    EXPECT_EQ(j.Keys(), "model,gain_unit,match,line_ohm,points");
    EXPECT_EQ(j["match"].text, "GAMMA");
    // No --line is given, yet line_ohm is pinned at 50.
    EXPECT_EQ(j["line_ohm"].Num(), 50);
    const JsonValue& p = j["points"];
    // Matched at the design frequency: VSWR 1, no loss.
    EXPECT_NEAR(p[25]["gain"].Num(), 6.0262, 0.0005);
    EXPECT_NEAR(p[25]["vswr"].Num(), 1.0, 0.0005);
    EXPECT_NEAR(p[0]["gain"].Num(), 5.5062, 0.0005);
    EXPECT_NEAR(p[0]["vswr"].Num(), 1.7030, 0.0005);
    EXPECT_NEAR(p[50]["vswr"].Num(), 2.0048, 0.0005);
}

TEST_F(CliJsonPins, PatternLevelsAndBeamwidths) {
    const JsonValue j = Json("pattern " + kThree + " --json");
    EXPECT_EQ(j.Keys(), "model,pattern_e,pattern_h,beamwidth_e_deg,beamwidth_h_deg");
    EXPECT_EQ(j["model"].text, "Classic");
    // 241 points 0.75 degrees apart span 240 x 0.75 = 180 degrees, so index 40 is 30 degrees and
    // index 240 is the back.
    ASSERT_EQ(j["pattern_e"].items.size(), 241u);
    ASSERT_EQ(j["pattern_h"].items.size(), 241u);
    // The forward point of both planes is pinned at exactly 60.
    EXPECT_EQ(j["pattern_e"][0].Num(), 60);
    EXPECT_EQ(j["pattern_h"][0].Num(), 60);
    // 30 degrees off the beam, and the back: 60 - F/B (19.94 dB).
    EXPECT_NEAR(j["pattern_e"][40].Num(), 57.2951, 0.0005);
    EXPECT_NEAR(j["pattern_h"][40].Num(), 58.9952, 0.0005);
    // 60 - 19.9416 = 40.0584: the back point sits exactly the basic F/B below the forward level.
    EXPECT_NEAR(j["pattern_e"][240].Num(), 40.0584, 0.0005);
    EXPECT_NEAR(j["pattern_h"][240].Num(), 40.0584, 0.0005);
    // yagiuda's output (see tests/classic) gives 63.2 and 100.1 degrees; the
    // -3 dB crossing found between the 0.75 degree points agrees to a tenth
    // (the first point below -3 dB alone would say 64.5 and 100.5).
    EXPECT_NEAR(j["beamwidth_e_deg"].Num(), 63.1, 1e-9);
    EXPECT_NEAR(j["beamwidth_h_deg"].Num(), 100.1, 1e-9);
}

// The NEC-2 pattern of one plane: the other is null, not zeros.
TEST_F(CliJsonPins, PatternThroughTheNecTwoEngineHasNullForAPlaneNotCut) {
    // --plane e asks for the E plane only, so only pattern_e gets points.
    const JsonValue j = Json("pattern " + kTwo + " --engine nec2 --segments 5 --plane e --json");
    EXPECT_EQ(j.Keys(), "model,pattern_e,pattern_h,beamwidth_e_deg,beamwidth_h_deg");
    EXPECT_EQ(j["model"].text, "Nec 2");
    EXPECT_EQ(j["pattern_e"].items.size(), 241u);
    // The uncut plane is null, not an empty array, and its beamwidth key is still printed.
    EXPECT_TRUE(j["pattern_h"].IsNull());
    EXPECT_NEAR(j["beamwidth_e_deg"].Num(), 68.9, 1e-9);  // 69.0 at the first point below -3 dB
}

TEST_F(CliJsonPins, MatchKeysAndTheGammaDimensions) {
    const JsonValue j = Json("match " + kThree + " --type gamma --json");
    EXPECT_EQ(j.Keys(),
              "match_type,status,suggested_reactance,param1,param2,param3,param4,param5,line_impedance,step_up_ratio,"
              "section_z0,zin_r,zin_x");
    EXPECT_EQ(j["match_type"].text, "GAMMA");
    // A gamma match reports status 1 and null for suggested_reactance; param5 is 0.
    EXPECT_EQ(j["status"].Num(), 1);
    EXPECT_TRUE(j["suggested_reactance"].IsNull());
    EXPECT_NEAR(j["param1"].Num(), 1.24531, 0.00001);  // rod length, m
    EXPECT_NEAR(j["param2"].Num(), 0.145143, 0.000001);  // spacing, m
    EXPECT_NEAR(j["param3"].Num(), 0.0083333, 0.0000001);  // rod diameter: a third of 25 mm
    EXPECT_NEAR(j["param4"].Num(), 378.117, 0.001);  // capacitor, pF
    EXPECT_EQ(j["param5"].Num(), 0);
    EXPECT_EQ(j["line_impedance"].Num(), 50);
    EXPECT_NEAR(j["step_up_ratio"].Num(), 5.98047, 0.00001);
    EXPECT_NEAR(j["section_z0"].Num(), 359.659, 0.001);
    // The match echoes the antenna's own input impedance, the same figures basic gives.
    EXPECT_NEAR(j["zin_r"].Num(), 22.3531, 0.0005);
    EXPECT_NEAR(j["zin_x"].Num(), 2.4362, 0.0005);
}

TEST_F(CliJsonPins, OptimiseAndResonateRecords) {
    // Optimise and resonate share this one record layout, so a script can read either with the
    // same keys.
    const char* record = "initial,final,final_x,trials,downward_steps,upward_steps,end,gain,fb,zin_r,zin_x";
    const JsonValue fb = Json("optimise " + kThree + " --for fb --json");
    EXPECT_EQ(fb.Keys(), record);
    EXPECT_NEAR(fb["initial"].Num(), 19.9416, 0.0005);
    // For --for fb the figure of merit is the F/B itself, so "final" equals the "fb" of the
    // finished design.
    EXPECT_NEAR(fb["final"].Num(), 23.3334, 0.0005);
    EXPECT_NEAR(fb["final_x"].Num(), 9.44203, 0.00001);  // the director, from 9.62 m
    EXPECT_EQ(fb["trials"].Num(), 182);
    EXPECT_EQ(fb["downward_steps"].Num(), 179);
    EXPECT_EQ(fb["upward_steps"].Num(), 1);
    EXPECT_EQ(fb["end"].text, "parabolic finish");
    EXPECT_NEAR(fb["gain"].Num(), 5.6146, 0.0005);
    EXPECT_NEAR(fb["fb"].Num(), 23.3334, 0.0005);
    EXPECT_NEAR(fb["zin_r"].Num(), 28.8882, 0.0005);
    EXPECT_NEAR(fb["zin_x"].Num(), 3.5421, 0.0005);

    const JsonValue res = Json("resonate " + kThree + " --reactance 0 --json");
    EXPECT_EQ(res.Keys(), record);
    // The figure of merit 10000 - |X|: 2.44 ohms at the start.
    EXPECT_NEAR(res["initial"].Num(), 9997.563, 0.001);
    EXPECT_NEAR(res["final"].Num(), 9999.992, 0.001);
    EXPECT_NEAR(res["final_x"].Num(), 10.13486, 0.00001);  // the driven element, from 10.16 m
    EXPECT_EQ(res["trials"].Num(), 29);
    EXPECT_EQ(res["downward_steps"].Num(), 26);
    EXPECT_EQ(res["upward_steps"].Num(), 1);
    EXPECT_EQ(res["end"].text, "parabolic finish");
    EXPECT_NEAR(res["gain"].Num(), 6.0246, 0.0005);
    EXPECT_NEAR(res["fb"].Num(), 19.9337, 0.0005);
    EXPECT_NEAR(res["zin_r"].Num(), 22.1712, 0.0005);
    EXPECT_NEAR(res["zin_x"].Num(), 0.0074, 0.0005);
}

TEST_F(CliJsonPins, ScaleBoomAndEffective) {
    // Scales to 21.2 MHz with 20 mm tubing and writes the new design to scaled.yag, whose path
    // comes back under "file".
    const JsonValue s = Json("scale " + kThree + " --freq 21.2 --diam 0.02 -o " + Path("scaled.yag") + " --json");
    EXPECT_EQ(s.Keys(), "file,lengths,spacings,diameters,gain,fb,zin_r,zin_x");
    EXPECT_EQ(s["file"].text, Path("scaled.yag"));
    ASSERT_EQ(s["lengths"].items.size(), 3u);
    EXPECT_NEAR(s["lengths"][0].Num(), 7.17107, 0.00001);
    EXPECT_NEAR(s["lengths"][1].Num(), 6.78300, 0.00001);
    EXPECT_NEAR(s["lengths"][2].Num(), 6.40954, 0.00001);
    // Spacings go with the wavelength: x 14.175 / 21.2.
    EXPECT_EQ(s["spacings"][0].Num(), 0);
    // 3.05 m x 14.175 / 21.2 = 2.03933 m, and 6.9 m x the same ratio = 4.61356 m; the reflector
    // stays at 0.
    EXPECT_NEAR(s["spacings"][1].Num(), 2.03933, 0.00001);
    EXPECT_NEAR(s["spacings"][2].Num(), 4.61356, 0.00001);
    // Every element takes the diameter asked for, 0.02 m.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(s["diameters"][i].Num(), 0.02, 1e-7);
    EXPECT_NEAR(s["gain"].Num(), 6.0107, 0.0005);
    EXPECT_NEAR(s["fb"].Num(), 20.1287, 0.0005);
    EXPECT_NEAR(s["zin_r"].Num(), 22.4381, 0.0005);
    EXPECT_NEAR(s["zin_x"].Num(), 2.2787, 0.0005);
    EXPECT_TRUE(fs::exists(Path("scaled.yag")));

    // 5 cm boom at 14.175 MHz by NBS: 11.9088 x 0.0023641 + 0.1686.
    const JsonValue b = Json("boom " + kThree + " --diam 0.05 --json");
    EXPECT_EQ(b.Keys(), "factor,added_length,displayed_lengths");
    EXPECT_NEAR(b["factor"].Num(), 0.196754, 0.000001);
    // added_length = factor x boom diameter: 0.196754 x 0.05 = 0.0098377 m.
    EXPECT_NEAR(b["added_length"].Num(), 0.0098377, 0.0000001);
    ASSERT_EQ(b["displayed_lengths"].items.size(), 3u);
    // Each displayed length is the design length plus added_length: 10.72 + 0.0098377 = 10.729838
    // and 9.62 + 0.0098377 = 9.629838.
    EXPECT_NEAR(b["displayed_lengths"][0].Num(), 10.729838, 0.000002);
    EXPECT_NEAR(b["displayed_lengths"][2].Num(), 9.629838, 0.000002);

    const JsonValue r = Json("effective rect --a 0.01 --b 0.02 --json");
    EXPECT_EQ(r.Keys(), "diameter,message");
    EXPECT_NEAR(r["diameter"].Num(), 0.0168, 1e-7);
    // The message is pinned byte for byte, including its CR LF and its trailing space.
    EXPECT_EQ(r["message"].text,
              "The effective diameter is 0.0168 Metres. \r\nThis value will be saved for the 'SCALE' tool ");
    const JsonValue f = Json("effective folded --element-diam 0.025 --arm-diam 0.01 --spacing 0.05 --json");
    EXPECT_EQ(f.Keys(), "diameter,message");
    EXPECT_NEAR(f["diameter"].Num(), 0.0408502, 0.0000001);
}

TEST_F(CliJsonPins, ReportShowAndOptions) {
    const JsonValue rep = Json("report " + kThree + " --json");
    EXPECT_EQ(rep.Keys(), "file,report");
    // Without -o the report goes only into the JSON and "file" is null.
    EXPECT_TRUE(rep["file"].IsNull());
    const std::string& text = rep["report"].text;
    // Each line is searched for with its leading spaces and CR LF, so both layout and rounding are
    // pinned.
    for (const char* line : {"     INPUT IMPEDANCE = 22.35 J 2.44 OHMS\r\n", "     FORWARD GAIN = 6.0 dBd\r\n",
                             "     FRONT-TO-BACK RATIO = 19.9 dB\r\n", "     Calculated using the Classic Model\r\n",
                             "     TITLE: 20 m three element     SOURCE: Elemira example\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const JsonValue repFile = Json("report " + kThree + " -o " + Path("r.txt") + " --json");
    EXPECT_EQ(repFile["file"].text, Path("r.txt"));
    // With -o the file holds exactly the text the JSON carries.
    EXPECT_EQ(ReadFile(Path("r.txt")), repFile["report"].text);

    const JsonValue show = Json("show " + kThree + " --json");
    EXPECT_EQ(show.Keys(), "title,source,comments,last_saved,frequency_mhz,elements,gain,fb,zin_r,zin_x");
    EXPECT_EQ(show["title"].text, "20 m three element");
    EXPECT_EQ(show["source"].text, "Elemira example");
    EXPECT_EQ(show["comments"].text, "25 mm tubing, 6.9 m boom");
    EXPECT_EQ(show["last_saved"].text, "NEVER");
    EXPECT_NEAR(show["frequency_mhz"].Num(), 14.175, 1e-6);
    ASSERT_EQ(show["elements"].items.size(), 3u);
    EXPECT_EQ(RowKeys(show["elements"]), "length,spacing,diameter");
    EXPECT_NEAR(show["elements"][1]["length"].Num(), 10.16, 1e-6);
    EXPECT_NEAR(show["elements"][1]["spacing"].Num(), 3.05, 1e-6);
    EXPECT_NEAR(show["elements"][2]["diameter"].Num(), 0.025, 1e-7);
    // A design file holds no results.
    EXPECT_EQ(show["gain"].Num(), 0);

    const std::string opt = Path("e.opt");
    // e.opt is not written before this first show, so the pinned values are what it shows before
    // any option is set.
    const JsonValue o = Json("options show --json --options " + opt);
    EXPECT_EQ(o.Keys(),
              "file,BoomCorrectionMethod,ScalingMethod,ClassicPrecision,AutoEK,TermPrompt,SegmentsPerElement,"
              "Conductivity,ConductorName,BasicEngine,PatternEngine,SweepEngine,AutoEngine,GraphType,ShowMinus3dB,"
              "PatternPlane,SidelobeFloor,GainDisplay");
    EXPECT_EQ(o["file"].text, opt);
    EXPECT_EQ(o["SegmentsPerElement"].Num(), 21);
    EXPECT_EQ(o["SidelobeFloor"].Num(), 60);
    EXPECT_EQ(o["ConductorName"].text, "Lossless");
    EXPECT_EQ(o["AutoEK"].kind, JsonValue::Kind::Bool);
    EXPECT_TRUE(o["AutoEK"].boolean);
    ASSERT_EQ(Run("options set GainDisplay=1 ConductorName=Copper --options " + opt).status, 0);
    const JsonValue o2 = Json("options show --json --options " + opt);
    EXPECT_EQ(o2["GainDisplay"].Num(), 1);
    // Setting ConductorName=Copper also stores the longer name with its conductivity and sets
    // Conductivity to 5.8e7.
    EXPECT_EQ(o2["ConductorName"].text, "Copper (5.8E7)");
    EXPECT_EQ(o2["Conductivity"].Num(), 5.8e7);
    // The options file chooses dBi for the next run.
    EXPECT_EQ(Json("basic " + kThree + " --json --options " + opt)["gain_unit"].text, "dBi");
}

// The deck File, Export writes: exactly the name given ("-o FILE", no
// extension added) on stdout, the deck in the file.
TEST_F(CliJsonPins, ExportNecWritesTheDeckAndSaysWhere) {
    const CliRun run = Run("export-nec " + kThree + " -o " + Path("deck"));
    EXPECT_EQ(run.status, 0) << run.err;
    // stdout is the deck's path plus a newline and nothing else, and no ".nec" is appended to it.
    EXPECT_EQ(run.out, Path("deck") + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(Path("deck.nec")));
    const std::string deck = ReadFile(Path("deck"));
    // The 21 segments are the default per element; 0.0125 is half of 25 mm; each wire runs from
    // -L/2 to +L/2 (10.72 m gives +-5.36) at y = 0, 3.05 and 6.9 m. EX excites wire 2 at segment
    // 11, the middle of 21.
    for (const char* card : {"GW  1   21  -5.36  0. 0 5.36  0. 0 0.0125", "GW  2   21  -5.08  3.05 0 5.08  3.05 0 0.0125",
                             "GW  3   21  -4.81  6.9 0 4.81  6.9 0 0.0125", "EX 0  2  11 0 1 0 ",
                             "FR 0 1 0 0  14.175 1 ", "RP 0 1 2 1000 90 90 1 180", "EN"})
        EXPECT_NE(deck.find(card), std::string::npos) << card << "\n" << deck;
    const JsonValue j = Json("export-nec " + kThree + " -o " + Path("again") + " --json");
    EXPECT_EQ(j.Keys(), "file");
    EXPECT_EQ(j["file"].text, Path("again"));
    // The --json run writes a deck byte-identical to the plain run's.
    EXPECT_EQ(ReadFile(Path("again")), deck);
    // The segments flag reaches the deck.
    ASSERT_EQ(Run("export-nec " + kThree + " -o " + Path("five.nec") + " --segments 5").status, 0);
    // With --segments 5 the driven element's GW card carries 5 segments instead of 21.
    EXPECT_NE(ReadFile(Path("five.nec")).find("GW  2   5  -5.08"), std::string::npos);
}

// Fifteen NEC-2 runs of the 2-element beam. The 21-segment row is what
// nec2c 1.3 gives by hand for the exported deck (nec2c -i two_element_6m.nec
// -o out): 4.7060E+01 + j3.4996E+01 ohms, 6.25 dBi forward, -4.55 dBi back.
TEST_F(CliJsonPins, ConvergenceWritesFifteenRows) {
    const std::string csv = Path("conv.csv");
    const CliRun run = Run("convergence " + kTwo + " -o " + csv);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = ReadFile(csv);
    std::vector<std::string> lines;
    // The file is split on CR LF; a line without one, the last line included, stops the test.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "lines end in CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // A header plus 15 rows: odd segment counts from 5 to 33 make (33 - 5) / 2 + 1 = 15.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "No Seg, Gain, F/B, ZR, ZI");
    EXPECT_EQ(lines[1], "5,4.13,10.61,44.063,30.399");
    // lines[9] is the ninth data row: 5 + 2 x 8 = 21 segments.
    EXPECT_EQ(lines[9], "21,4.1,10.8,47.06,34.996");
    EXPECT_EQ(lines[15], "33,4.09,10.81,47.62,35.758");

    // --json: the same rows as numbers, the file named.
    const JsonValue j = Json("convergence " + kTwo + " -o " + csv + " --json");
    EXPECT_EQ(j.Keys(), "file,runs");
    EXPECT_EQ(j["file"].text, csv);
    ASSERT_EQ(j["runs"].items.size(), 15u);
    // Index 8 of "runs" is the same 21-segment row as lines[9] of the CSV.
    const JsonValue& row = j["runs"].items[8];
    EXPECT_EQ(row.Keys(), "segments,gain,fb,r,x");
    // The segment count is compared exactly, as a whole number held in a double.
    EXPECT_EQ(row["segments"].number, 21.0);
    EXPECT_NEAR(row["gain"].number, 4.1, 1e-6);
    EXPECT_NEAR(row["fb"].number, 10.8, 1e-6);
    EXPECT_NEAR(row["r"].number, 47.06, 1e-5);
    EXPECT_NEAR(row["x"].number, 34.996, 1e-5);
}

TEST_F(CliJsonPins, VersionAndHelp) {
    const CliRun version = Run("version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Elemira Version 5.0\n");
    EXPECT_EQ(version.err, "");

    const JsonValue j = Json("version --json");
    EXPECT_EQ(j.Keys(), "version");
    EXPECT_EQ(j["version"].text, "Elemira Version 5.0");

    const CliRun help = Run("help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind(prefix, 0) == 0 is a starts-with test: help must open with this usage line.
    EXPECT_EQ(help.out.rfind("usage: elemira-cli COMMAND [ARGS]\n", 0), 0u);
    for (const char* command : {"basic", "pattern", "sweep", "overall", "match", "optimise", "resonate", "scale",
                                "boom", "effective", "report", "options", "show", "export-nec", "convergence",
                                "version"})
        EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    EXPECT_EQ(Run("--help").out, help.out);
    // help --json: each subcommand's name and the usage line help prints.
    const JsonValue commands = Json("help --json");
    EXPECT_EQ(commands.Keys(), "commands");
    // At least 17 entries, while 16 names are listed above, so help --json may list more commands
    // than are checked here.
    EXPECT_GE(commands["commands"].items.size(), 17u);
    for (const JsonValue& c : commands["commands"].items) {
        EXPECT_EQ(c.Keys(), "name,usage");
        // Each usage begins with its own name and a space, and appears in plain help as a whole
        // line indented by two spaces.
        EXPECT_EQ(c["usage"].text.rfind(c["name"].text + " ", 0), 0u) << c["usage"].text;
        EXPECT_NE(help.out.find("\n  " + c["usage"].text + "\n"), std::string::npos) << c["name"].text;
    }

    // Without a command the same list goes to stderr, as a usage error.
    const CliRun bare = Run("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, help.out);
    const CliRun unknown = Run("frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("elemira-cli: unknown command 'frobnicate'\n", 0), 0u);
}

// Exit status of every subcommand: 1 when the program refuses (the
// message on stderr, nothing on stdout), 2 for a usage error.
TEST_F(CliJsonPins, ExitStatusOfRefusalsAndUsageErrors) {
    // missing.yag is never created, so each case that names it hits a missing design file.
    const std::string missing = Path("missing.yag");
    struct Case {
        std::string args;
        int status;
        std::string err;  // the start of stderr
    };
    const std::vector<Case> cases = {
        {"basic " + missing, 1, "elemira-cli: no design file '" + missing + "'"},
        {"basic " + kThree + " --segments 4", 2, "elemira-cli: --segments must be an odd number from 5 to 33"},
        {"basic " + kThree + " --gain dbx", 2, "elemira-cli: --gain must be dbd or dbi, not 'dbx'"},
        {"basic " + kThree + " --engine foo", 2, "elemira-cli: --engine must be classic or nec2, not 'foo'"},
        {"basic " + kThree + " --precision triple", 2, "elemira-cli: --precision must be single or double"},
        {"basic " + kThree + " --conductor gold", 2, "elemira-cli: --conductor must be lossless"},
        {"basic " + kThree + " --timeout nan", 2, "elemira-cli: --timeout must be a number, not 'nan'"},
        {"basic " + kThree + " --timeout 0", 2, "elemira-cli: --timeout must be a number of seconds above 0"},
        {"basic " + kThree + " --options " + missing, 1, "elemira-cli: cannot read options file"},
        {"basic " + kThree + " --jsn", 2, "elemira-cli: unknown flag '--jsn' for basic"},
        {"pattern " + missing + " --json", 1, "elemira-cli: no design file"},
        {"pattern " + kThree + " --plane x", 2, "elemira-cli: --plane takes e, h or both"},
        {"sweep " + kThree + " --from 14abc --to 15", 2, "elemira-cli: --from must be a number, not '14abc'"},
        {"sweep " + kThree + " --from 14", 2, "elemira-cli: sweep needs --from MHZ and --to MHZ"},
        {"sweep " + missing + " --from 14 --to 15", 1, "elemira-cli: no design file"},
        {"overall " + kThree + " --from 14 --to 15", 2, "elemira-cli: overall needs --line Z"},
        {"overall " + kThree + " --from 14 --to 15 --line 50abc", 2, "elemira-cli: --line must be a number"},
        {"match " + kThree, 2, "elemira-cli match: name the network with --type"},
        {"match " + kThree + " --type beta", 2, "elemira-cli match: the match type must be"},
        {"match " + missing + " --type gamma", 1, "elemira-cli: no design file"},
        {"optimise " + kThree, 2, "elemira-cli optimise: say what to optimise"},
        {"optimise " + kThree + " --for gain --element 3abc", 2, "elemira-cli optimise: --element takes"},
        {"optimise " + kThree + " --for gain --element 1 --vary spacing", 1, "Can't vary Reflector Spacing"},
        {"resonate " + kThree + " --reactance 5abc", 2, "elemira-cli: --reactance must be a number, not '5abc'"},
        {"resonate " + kThree, 2, "elemira-cli resonate: give the reactance wanted"},
        {"scale " + kThree + " --freq 21abc --diam 0.02 -o " + Path("s.yag"), 2,
         "elemira-cli: --freq must be a number, not '21abc'"},
        {"scale " + kThree + " --freq 21.2 --diam nan -o " + Path("s.yag"), 2,
         "elemira-cli: --diam must be a number, not 'nan'"},
        {"scale " + kThree + " --freq 0 --diam 0.02 -o " + Path("s.yag"), 1, "Scaling refused"},
        {"boom " + kThree + " --diam 0.05abc", 2, "elemira-cli: --diam must be a number, not '0.05abc'"},
        {"boom " + kThree + " --diam -0.05", 1, "The boom diameter must be 0"},
        {"effective rect --a 0.01abc --b 0.02", 2, "elemira-cli: --a must be a number, not '0.01abc'"},
        {"effective folded --element-diam 0.025 --arm-diam inf --spacing 0.05", 2,
         "elemira-cli: --arm-diam must be a number, not 'inf'"},
        {"effective rect --a 0 --b 0.02", 1, "elemira-cli: both sides must be numbers of metres above 0"},
        {"report " + missing, 1, "elemira-cli: no design file"},
        {"report " + kThree + " --boom-method x", 2, "elemira-cli: --boom-method must be nbs or dl6wu"},
        {"options", 2, "elemira-cli options: say show or set"},
        {"options set Nonsense=1 --options " + Path("x.opt"), 1, "elemira-cli: unknown option 'Nonsense'"},
        {"options set GainDisplay=7 --options " + Path("x.opt"), 1, "elemira-cli: GainDisplay must be 0 or 1"},
        {"show " + missing, 1, "elemira-cli: no design file"},
        {"show " + kThree + " --pgn x.png", 2, "elemira-cli: unknown flag '--pgn' for show"},
        {"export-nec " + kThree, 2, "elemira-cli export-nec: name the deck file with -o FILE"},
        {"export-nec " + missing + " -o " + Path("x.nec"), 1, "elemira-cli: no design file"},
        {"export-nec " + kThree + " -o " + Path("no/such/folder/x.nec"), 1, " *** ERROR FILE NOT SAVED "},
        {"convergence " + kThree, 2, "elemira-cli convergence: name the CSV file with -o FILE"},
        {"convergence " + kThree + " -o " + Path("no/such/folder/c.csv"), 1,
         "Problem with Nec 2 Check Data file SXINFIL.NEC"},
        {"version --jsn", 2, "elemira-cli: unknown flag '--jsn' for version"},
    };
    // Every case checks three things: its exit status, the start of stderr, and an empty stdout.
    for (const Case& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.args << "\nstderr: " << run.err;
        EXPECT_EQ(run.out, "") << c.args;
    }
    // A refused write leaves nothing behind under the name asked for.
    EXPECT_FALSE(fs::exists(Path("s.yag")));
    EXPECT_FALSE(fs::exists(Path("x.nec")));
}

}  // namespace
}  // namespace elemira
