// elemira-cli optimise and resonate, run as a user runs them, checked against
// the same searches made here in-process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/context.h"
#include "app/optimisers.h"
#include "app/resonate.h"
#include "files/design_file.h"
#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ReadFile;

// The text after "key": up to the next comma or brace, in one-line JSON.
std::string JsonRaw(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "<missing>";
    const size_t start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

double JsonNumber(const std::string& json, const std::string& key) {
    return std::strtod(JsonRaw(json, key).c_str(), nullptr);
}

class CliOptimise : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        Design& d = ctx.design;
        SetThreeElementBeam(d);
        d.Title = "CLI beam";
        d.LastSaved = "12-13-2026";
        design_ = (dir_ / "beam.yag").string();
        ASSERT_TRUE(WriteDesignFile(design_, d));
        ASSERT_TRUE(ReadDesignFile(design_, ctx.design).Ok());
    }
    void ExpectRecord(const std::string& json, const SearchRecord& r) const {
        EXPECT_FLOAT_EQ(JsonNumber(json, "initial"), *r.initialValue);
        EXPECT_FLOAT_EQ(JsonNumber(json, "final"), *r.finalValue);
        EXPECT_FLOAT_EQ(JsonNumber(json, "final_x"), r.finalX);
        EXPECT_EQ(JsonNumber(json, "trials"), r.trials);
        EXPECT_EQ(JsonNumber(json, "downward_steps"), r.downwardSteps);
        EXPECT_EQ(JsonNumber(json, "upward_steps"), r.upwardSteps);
        EXPECT_EQ(JsonRaw(json, "end"), "\"" + std::string(SearchEndText(r.end)) + "\"");
        EXPECT_FLOAT_EQ(JsonNumber(json, "gain"), ctx.design.ResultGain);
        EXPECT_FLOAT_EQ(JsonNumber(json, "fb"), ctx.design.ResultFB);
        EXPECT_FLOAT_EQ(JsonNumber(json, "zin_r"), ctx.design.ResultZinR);
        EXPECT_FLOAT_EQ(JsonNumber(json, "zin_x"), ctx.design.ResultZinX);
    }

    std::string design_;
    AppContext ctx;
    testing::ScriptedUi ui;
};

TEST_F(CliOptimise, GainWithTheDialogsPresetsAsJsonAndTheDesignWritten) {
    const CliRun run = Run("optimise '" + design_ + "' --for gain --json -o '" + Path("out.yag") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    AutoFormChoice presets;  // element 3, length
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Gain, presets);
    ExpectRecord(run.out, o.record);
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_EQ(run.err, "");
    Design saved;
    ASSERT_TRUE(ReadDesignFile(Path("out.yag"), saved).Ok());
    EXPECT_NEAR(saved.ElementLength[3], o.record.finalX, 1e-6f);  // the file keeps 7 digits
    EXPECT_EQ(saved.ElementLength[2], ctx.design.ElementLength[2]);
}

TEST_F(CliOptimise, SidelobesWithPlaneMetricAndSpacing) {
    const CliRun run =
        Run("optimise '" + design_ + "' --for sidelobes --element 2 --vary spacing --plane h --metric average --json");
    ASSERT_EQ(run.status, 0) << run.err;
    AutoFormChoice c;
    c.entry = 1;
    c.varySpacing = true;
    c.hPlane = true;
    c.averageSidelobe = true;
    const OptimiseOutcome o = RunOptimiser(ctx, ui, OptimiseTarget::Sidelobes, c);
    ExpectRecord(run.out, o.record);
}

TEST_F(CliOptimise, TextOutputSaysWhatMoved) {
    const CliRun run = Run("optimise '" + design_ + "' --for fb --element 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(" Initial value was ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Element 1 length 1.06 m now "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ended by parabolic finish"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("F/B: "), std::string::npos) << run.out;
}

TEST_F(CliOptimise, RefusalsExitOneWithTheirMessage) {
    CliRun run = Run("optimise '" + design_ + "' --for gain --element 1 --vary spacing -o '" + Path("no.yag") + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Can't vary Reflector Spacing, try again\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(Path("no.yag")));

    ctx.design.ElementCount = 1;
    const std::string one = Path("one.yag");
    ASSERT_TRUE(WriteDesignFile(one, ctx.design));
    run = Run("optimise '" + one + "' --for fb --json");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Insufficient Data\n");
    EXPECT_EQ(run.out, "");
    run = Run("resonate '" + one + "' --reactance 0");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Insufficient Data\n");

    EXPECT_EQ(Run("optimise '" + design_ + "' --json").status, 2);
    EXPECT_EQ(Run("optimise '" + design_ + "' --for height").status, 2);
    EXPECT_EQ(Run("optimise '" + design_ + "' --for gain --plane x").status, 2);
    EXPECT_EQ(Run("resonate '" + design_ + "'").status, 2);
}

TEST_F(CliOptimise, ResonateGivesTheSameRecord) {
    const CliRun run = Run("resonate '" + design_ + "' --reactance -12.5 --json -o '" + Path("res.yag") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const SearchRecord r = ResonateDriven(ctx, ui, -12.5f);
    ExpectRecord(run.out, r);
    EXPECT_NEAR(JsonNumber(run.out, "zin_x"), -12.5, 1.0);
    Design saved;
    ASSERT_TRUE(ReadDesignFile(Path("res.yag"), saved).Ok());
    EXPECT_NEAR(saved.ElementLength[2], r.finalX, 1e-6f);
}

// A search that ends on a failed trial, at its step limit or without its
// closing calculation did not do what was asked: the run exits 1 with the
// reason, and the best design found is still written when -o names a file,
// and said so.
TEST_F(CliOptimise, ASearchThatEndsEarlyExitsOneAndStillWritesTheBestDesign) {
    const struct {
        const char* name;
        float directorSpacing;  // element 3; the driven element sits at 0.42
        std::string reason;
    } cases[] = {
        // 15 mm apart, 10 mm thick: the sixth step down makes them share metal.
        {"overlap", 0.435f, "Elements 2 and 3 overlap: their spacing is less than the sum of their radii."},
        // One step down from 30 mm the input resistance collapses to 1.94 ohms.
        {"collapse", 0.45f,
         "The Classic model gives an input resistance of 1.9382 ohms: below 2 ohms its gain and front-to-back ratio "
         "are not reliable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext here = ctx;
        here.design.ElementSpacing[3] = c.directorSpacing;
        const std::string design = Path(std::string(c.name) + ".yag");
        ASSERT_TRUE(WriteDesignFile(design, here.design));
        ASSERT_TRUE(ReadDesignFile(design, here.design).Ok());
        const std::string out = Path(std::string(c.name) + "-best.yag");
        const CliRun run = Run("optimise '" + design + "' --for gain --element 3 --vary spacing --json -o '" + out + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.reason + "\n" +
                               "elemira-cli optimise: The search ended at the best point found before the failed "
                               "trial.\n"
                               "elemira-cli optimise: the best design found was written to '" +
                               out + "'.\n");
        AutoFormChoice choice;
        choice.entry = 2;
        choice.varySpacing = true;
        testing::ScriptedUi hereUi;
        const OptimiseOutcome o = RunOptimiser(here, hereUi, OptimiseTarget::Gain, choice);
        ASSERT_EQ(o.record.end, SearchEnd::FailedTrial);
        EXPECT_EQ(JsonRaw(run.out, "end"), "\"failed trial\"");
        Design saved;
        ASSERT_TRUE(ReadDesignFile(out, saved).Ok());
        EXPECT_NEAR(saved.ElementSpacing[3], o.record.bestX, 1e-6f);  // the file keeps 7 digits
        EXPECT_NEAR(saved.ResultGain, here.design.ResultGain, 1e-5f);
        EXPECT_GE(saved.ResultZinR, 2.0f);
    }
}

TEST_F(CliOptimise, SearchesThatNeverReachTheirTargetExitOne) {
    // At 14 MHz a 3 m driven element is far too short: the gain rises and
    // the reactance nears +5000 ohms with every millimetre, and both
    // searches walk up to their limit of 2000 steps.
    ctx.design.FrequencyMHz = 14.0f;
    ctx.design.ElementLength[2] = 3.0f;
    const std::string design = Path("short.yag");
    ASSERT_TRUE(WriteDesignFile(design, ctx.design));
    CliRun run = Run("optimise '" + design + "' --for gain --element 2 --precision double --json");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(JsonRaw(run.out, "end"), "\"step limit reached\"");
    EXPECT_EQ(run.err, "elemira-cli optimise: The search reached its limit of 2000 steps and ended at the best point "
                       "found.\n");

    const std::string out = Path("resonated.yag");
    run = Run("resonate '" + design + "' --reactance 5000 -o '" + out + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The driven element was moved 2000 steps of 1 mm without reaching the reactance wanted"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("elemira-cli resonate: the best design found was written to '" + out + "'."),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(out));
}

// A reactance the merit cannot resolve: at 1E+30 ohms every trial tied and
// the search walked the driven element 2 m the wrong way, saved with exit 0.
TEST_F(CliOptimise, AReactanceBeyondReachIsRefusedAndNothingSaved) {
    for (const char* wanted : {"1e30", "-1e30", "10001"}) {
        SCOPED_TRACE(wanted);
        const std::string out = Path("never.yag");
        const CliRun run = Run("resonate '" + design_ + "' --reactance " + wanted + " --json -o '" + out + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("The reactance wanted must lie between -10000 and 10000 ohms, not ", 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

// The closing calculation of a resonance fails (here nec2c refuses the last
// run): the design is not known to be resonant, so the run fails.
TEST_F(CliOptimise, ResonateExitsOneWhenItsClosingCalculationFails) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const std::string count = Path("solver-runs");
    {
        std::ofstream script(bin / "nec2c");
        script << "#!/bin/sh\n"
               << "n=$(cat '" << count << "' 2>/dev/null || echo 0); n=$((n + 1)); echo $n > '" << count << "'\n"
               << "if [ -f '" << Path("fail-at") << "' ] && [ $n -eq $(cat '" << Path("fail-at") << "') ]; then\n"
               << "  echo ' EXCITATION DATA CARD ERROR' > \"$4\"; exit 1\nfi\n"
               << "exec /usr/bin/nec2c \"$@\"\n";
    }
    fs::permissions(bin / "nec2c", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // +37 ohms lies a few millimetres up from the beam's 32.9 ohms: a short search.
    const std::string args = "resonate '" + design_ + "' --reactance 37 --engine nec2 --segments 5 --json";
    const CliRun whole = Run(args);
    const std::string runs = testing::ReadFile(count);
    Put("fail-at", runs);  // the last run of the whole search
    fs::remove(count);
    const CliRun failing = Run(args + " -o '" + Path("left.yag") + "'");
    setenv("PATH", oldPath.c_str(), 1);

    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(JsonRaw(whole.out, "end"), "\"parabolic finish\"");
    EXPECT_EQ(failing.status, 1);
    EXPECT_EQ(JsonRaw(failing.out, "final"), "null");
    EXPECT_NE(failing.err.find("EXCITATION DATA CARD ERROR"), std::string::npos) << failing.err;
    EXPECT_NE(failing.err.find("elemira-cli resonate: the design the search ended on could not be calculated."),
              std::string::npos)
        << failing.err;
    EXPECT_NE(failing.err.find("the design the search ended on was written to"), std::string::npos) << failing.err;
}

}  // namespace
}  // namespace elemira
