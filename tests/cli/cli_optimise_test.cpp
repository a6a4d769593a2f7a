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

}  // namespace
}  // namespace elemira
