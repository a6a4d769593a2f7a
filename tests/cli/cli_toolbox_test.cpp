// elemira-cli's toolbox subcommands (scale, boom, effective), run as a user
// runs them: the built program, its exit status, its output and the design
// file it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/basic_calculation.h"
#include "app/context.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::JsonNumber;
using testing::ReadFile;

std::vector<double> JsonArray(const std::string& json, const std::string& key) {
    std::vector<double> values;
    const size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return values;
    const char* p = json.c_str() + at + key.size() + 4;
    while (*p && *p != ']') {
        char* end = nullptr;
        values.push_back(std::strtod(p, &end));
        p = end;
        if (*p == ',') ++p;
    }
    return values;
}

// The keys of a flat JSON object, in the order written.
std::vector<std::string> TopKeys(const std::string& json) {
    std::vector<std::string> keys;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c == '"') {
            const size_t end = json.find('"', i + 1);
            if (depth == 1 && end + 1 < json.size() && json[end + 1] == ':') {
                keys.push_back(json.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
            inString = true;
        }
    }
    return keys;
}

class CliToolbox : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        Design d = StartUpDesign();
        SetThreeElementBeam(d);
        d.Title = "CLI beam";
        d.LastSaved = "12-13-2026";
        design_ = (dir_ / "beam.yag").string();
        ASSERT_TRUE(WriteDesignFile(design_, d));
    }
    CliRun Run(const std::string& args) const { return testing::RunCli(args, dir_, dir_.string()); }

    std::string design_;
};

TEST_F(CliToolbox, ScaleTo432MHzSavesTheScaledBeamWithItsResults) {
    // 144 -> 432 MHz with a third of the diameter: the same beam in
    // wavelengths, a third the size. Spacings 0.42 -> 0.14 and
    // 0.83 -> 0.2766667; lengths 1.06 -> 0.3533333, 0.99 -> 0.33,
    // 0.94 -> 0.3133333; gain and impedance those of the 2 m beam.
    const CliRun run = Run("scale beam.yag --freq 432 --diam 0.003333333 -o scaled.yag --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TopKeys(run.out),
              (std::vector<std::string>{"file", "lengths", "spacings", "diameters", "gain", "fb", "zin_r", "zin_x"}));
    const std::vector<double> lengths = JsonArray(run.out, "lengths"), spacings = JsonArray(run.out, "spacings"),
                              diameters = JsonArray(run.out, "diameters");
    const double wantLengths[] = {0.3533333, 0.33, 0.3133333}, wantSpacings[] = {0.0, 0.14, 0.2766667};
    ASSERT_EQ(lengths.size(), 3u);
    ASSERT_EQ(spacings.size(), 3u);
    ASSERT_EQ(diameters.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lengths[k], wantLengths[k], 2e-6);
        EXPECT_NEAR(spacings[k], wantSpacings[k], 1e-6);
        EXPECT_NEAR(diameters[k], 0.003333333, 1e-9);
    }
    AppContext original;
    original.design = StartUpDesign();
    ASSERT_TRUE(ReadDesignFile(design_, original.design).Ok());
    testing::ScriptedUi quiet;
    BasicCalculation(original, quiet);
    EXPECT_NEAR(JsonNumber(run.out, "gain"), original.design.ResultGain, 0.01);
    EXPECT_NEAR(JsonNumber(run.out, "fb"), original.design.ResultFB, 0.05);
    EXPECT_NEAR(JsonNumber(run.out, "zin_r"), original.design.ResultZinR, 0.05);
    EXPECT_NEAR(JsonNumber(run.out, "zin_x"), original.design.ResultZinX, 0.05);

    // The file holds the scaled beam, its results and today's date.
    Design saved = StartUpDesign();
    ASSERT_TRUE(ReadDesignFile(Path("scaled.yag"), saved).Ok());
    EXPECT_EQ(saved.FrequencyMHz, 432.0f);
    EXPECT_EQ(saved.ElementCount, 3);
    EXPECT_NEAR(saved.ElementLength[1], 0.3533333, 2e-6);
    EXPECT_NEAR(saved.ElementSpacing[3], 0.2766667, 1e-6);
    EXPECT_NEAR(saved.ResultGain, JsonNumber(run.out, "gain"), 1e-5);
    EXPECT_EQ(saved.LastSaved, TodayText());
    EXPECT_EQ(saved.Title, "CLI beam");
}

TEST_F(CliToolbox, ScaleTakesTheMatchsArmAlong) {
    // The 10 mm elements become 3.33 mm: an 8 mm arm 30 mm from the driven
    // element becomes a 2.67 mm arm 10 mm from it, the same arm in
    // proportion to the element (its step-up ratio unchanged).
    const CliRun json =
        Run("scale beam.yag --freq 432 --diam 0.003333333 --arm-diam 0.008 --spacing 0.03 -o scaled.yag --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(TopKeys(json.out), (std::vector<std::string>{"file", "lengths", "spacings", "diameters", "gain", "fb",
                                                           "zin_r", "zin_x", "match_arm_diameter", "match_spacing"}));
    EXPECT_NEAR(JsonNumber(json.out, "match_arm_diameter"), 0.0026667, 1e-7);
    EXPECT_NEAR(JsonNumber(json.out, "match_spacing"), 0.01, 1e-8);
    const CliRun text = Run("scale beam.yag --freq 432 --diam 0.003333333 --arm-diam 0.008 -o scaled.yag");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nMatch arm diameter: .002666667 m\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Match spacing"), std::string::npos);
}

TEST_F(CliToolbox, ScaleTextIsTheMainWindowAfterSaveAs) {
    // The file is written under exactly the name given, without ".yag"
    // added. The diameter column shows five decimals: 0.00333.
    const CliRun run = Run("scale beam.yag --freq 432 --diam 0.003333333 --method dl6wu -o scaled");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(Path("scaled")));
    EXPECT_FALSE(fs::exists(Path("scaled.yag")));
    const std::string head = "FILE: " + Path("scaled") + "\nLAST SAVED: " + TodayText() +
                             "\nFrequency: 432 MHz\n"
                             "Elem.          Spacing(M)        Length(M)        Diam.(M)\n"
                             "Ref.      0.0        0.3533     0.00333 \n"
                             "Drv.      0.14       0.33       0.00333 \n"
                             "D1        0.2767     0.3133     0.00333 \n"
                             "Gain: ";
    EXPECT_EQ(run.out.substr(0, head.size()), head);
    EXPECT_NE(run.out.find("\nClassic Model\n"), std::string::npos) << run.out;
}

TEST_F(CliToolbox, ScaleRefusalsAndUsageErrorsWriteNothing) {
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"scale beam.yag --freq 0 --diam 0.003 -o out.yag", 1,
         "Scaling refused: the new frequency must be a number above 0 MHz. The design is unchanged.\n"},
        {"scale beam.yag --freq 432 --diam -1 -o out.yag", 1,
         "Scaling refused: the new element diameter must be a number above 0 m. The design is unchanged.\n"},
        {"scale beam.yag --freq -9999 --diam 0.003 -o out.yag", 1,
         "elemira-cli: the scale prompts read the answers as Cancel; nothing was scaled\n"},
        {"scale missing.yag --freq 432 --diam 0.003 -o out.yag", 1, "elemira-cli: no design file 'missing.yag'\n"},
        {"scale beam.yag --freq 432 --diam 0.003", 2, "elemira-cli: scale needs the file of the scaled design: -o FILE\n"},
        {"scale beam.yag --diam 0.003 -o out.yag", 2, "elemira-cli: scale needs --freq MHZ and --diam METRES\n"},
        {"scale beam.yag --freq 432 --diam 0.003 --method hoch -o out.yag", 2,
         "elemira-cli: --method must be lawson or dl6wu, not 'hoch'\n"},
        {"scale beam.yag --freq 432 --diam 0.003 --arm-diam -0.008 -o out.yag", 2,
         "elemira-cli: scale --arm-diam must be a positive number of metres\n"},
        {"scale beam.yag --freq 432 --diam 0.003 --spacing 0 -o out.yag", 2,
         "elemira-cli: scale --spacing must be a positive number of metres\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(Path("out.yag")));
    }
}

TEST_F(CliToolbox, BoomJsonByEitherRule) {
    // x = 0.025*144/299.7925 = 0.01200831 wavelengths: NBS factor
    // 11.9088*x + 0.1686 = 0.3116045, adding 7.790 mm; GE3SEK/DL6WU
    // 12.5975*x - 114.5*x^2 = 0.1347638, adding 3.369 mm.
    const struct {
        const char* method;
        double factor, added;
    } cases[] = {{"", 0.3116045, 0.00779011}, {" --method nbs", 0.3116045, 0.00779011},
                 {" --method dl6wu", 0.1347638, 0.00336909}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CliRun run = Run(std::string("boom beam.yag --diam 0.025 --json") + c.method);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(TopKeys(run.out), (std::vector<std::string>{"factor", "added_length", "displayed_lengths"}));
        EXPECT_NEAR(JsonNumber(run.out, "factor"), c.factor, 2e-6);
        EXPECT_NEAR(JsonNumber(run.out, "added_length"), c.added, 2e-7);
        const std::vector<double> shown = JsonArray(run.out, "displayed_lengths");
        const double stored[] = {1.06, 0.99, 0.94};
        ASSERT_EQ(shown.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], stored[k] + c.added, 3e-7);
    }
    // No boom: factor 1, nothing added.
    const CliRun none = Run("boom beam.yag --diam 0 --json");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "{\"factor\":1,\"added_length\":0,\"displayed_lengths\":[1.06,0.99,0.94]}\n");
}

TEST_F(CliToolbox, BoomTextIsTheElementTableOfTheWindow) {
    // 1.06 + 0.00779 = 1.06779 m, shown with four decimals.
    const CliRun run = Run("boom beam.yag --diam 0.025");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Elem.          Spacing(M)        Length(M)        Diam.(M)\n"
              "Ref.      0.0        1.0678     0.01    \n"
              "Drv.      0.42       0.9978     0.01    \n"
              "D1        0.83       0.9478     0.01    \n"
              " Boom diam.  0.025 (M)    Element lengths displayed using NBS correction factor\n");
}

TEST_F(CliToolbox, BoomRefusalsAndUsageErrors) {
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"boom beam.yag --diam -0.02", 1,
         "The boom diameter must be 0 (no boom) or a number of metres above 0. The boom correction is unchanged.\n"},
        {"boom beam.yag", 2, "elemira-cli: boom needs --diam METRES (0 for no boom)\n"},
        {"boom beam.yag --diam 0.025 --method ge3sek", 2, "elemira-cli: --method must be nbs or dl6wu, not 'ge3sek'\n"},
        // A 30 cm boom at 144 MHz is 0.144 wavelengths, beyond the DL6WU
        // fit, where its correction would shorten every element.
        {"boom beam.yag --diam 0.3 --method dl6wu", 1,
         "Boom correction refused: the GE3SEK/DL6WU rule holds for booms of 0 to 0.055 wavelengths, up to 0.1145 m "
         "at 144 MHz; this boom is 0.1441 wavelengths. The boom correction is unchanged.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliToolbox, EffectiveDiametersAsJsonAndText) {
    // Rectangle 10 x 20 mm: 0.68*0.01 + 0.5*0.02 = 0.0168 m; L legs 20 and
    // 30 mm: 0.4*0.05 = 0.02 m; two 8 mm conductors 16 mm apart:
    // 2*sqrt(0.004*0.016) = 0.016 m.
    const std::string tail = " Metres. \\r\\nThis value will be saved for the 'SCALE' tool \"}\n";
    EXPECT_EQ(Run("effective rect --a 0.02 --b 0.01 --json").out,
              "{\"diameter\":0.0168,\"message\":\"The effective diameter is 0.0168" + tail);
    EXPECT_EQ(Run("effective lshape --a 0.02 --b 0.03 --json").out,
              "{\"diameter\":0.02,\"message\":\"The effective diameter is 0.02" + tail);
    const CliRun folded = Run("effective folded --element-diam 0.008 --arm-diam 0.008 --spacing 0.016 --json");
    EXPECT_EQ(folded.status, 0) << folded.err;
    EXPECT_EQ(TopKeys(folded.out), (std::vector<std::string>{"diameter", "message"}));
    EXPECT_NEAR(JsonNumber(folded.out, "diameter"), 0.016, 1e-8);
    EXPECT_NE(folded.out.find("\"The effective diameter is 0.016" + tail), std::string::npos) << folded.out;

    const CliRun text = Run("effective rect --a 0.01 --b 0.02");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "The effective diameter is 0.0168 Metres. \nThis value will be saved for the 'SCALE' tool \n");
}

TEST_F(CliToolbox, EffectiveRefusalsAndUsageErrors) {
    const std::string usage = "elemira-cli: effective needs rect --a A --b B, lshape --a A --b B, or folded "
                              "--element-diam D1 --arm-diam D2 --spacing S (metres)\n";
    const struct {
        const char* args;
        int status;
        std::string err;
    } cases[] = {
        {"effective rect --a 0 --b 0.02", 1, "elemira-cli: both sides must be numbers of metres above 0\n"},
        {"effective lshape --a 0.02 --b wide", 2, "elemira-cli: --b must be a number, not 'wide'\n"},
        {"effective folded --element-diam 0.008 --arm-diam 0.008 --spacing -1", 1,
         "elemira-cli: the diameters and the spacing must be numbers of metres above 0\n"},
        {"effective rect --a 0.01", 2, usage},
        {"effective folded --element-diam 0.008 --arm-diam 0.008", 2, usage},
        {"effective round --a 0.01 --b 0.01", 2, usage},
        {"effective", 2, usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace elemira
