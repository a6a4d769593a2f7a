// A network designed by the matcher is a perfect match at the design
// frequency: the overall response through it, with either engine, starts
// at VSWR 1.000 on a range that begins at the design frequency.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/context.h"
#include "app/frequency_responses.h"
#include "app/match_commands.h"
#include "app/nec_frequency_responses.h"
#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

const MatchKind kPerfectNetworks[] = {MatchKind::Gamma, MatchKind::Tee, MatchKind::Omega};

// The 3-element 2 m beam with the matcher's proposed inputs for kind and
// the network designed at 144 MHz by the basic engine of the options.
void DesignNetwork(AppContext& ctx, MatchKind kind) {
    testing::SetThreeElementBeam(ctx.design);
    ctx.design.LineImpedance = 50.0f;
    ScriptedUi ui;
    SetUpMatchType(ctx, ui, kind);
    const MatchOutcome out = DesignMatch(ctx, ui, kind);
    ASSERT_TRUE(out.Succeeded()) << MatcherCode(kind) << ": " << ui.LastMessage();
    ASSERT_EQ(out.result.MatchStatus, 1.0f);
}

TEST(MatchedOverall, ClassicResponseIsMatchedAtTheDesignFrequency) {
    for (MatchKind kind : kPerfectNetworks) {
        AppContext ctx;
        DesignNetwork(ctx, kind);
        if (::testing::Test::HasFatalFailure()) return;
        ScriptedUi ui;
        ui.inputAnswers = {"144", "146"};  // slot 0 is the design frequency
        ASSERT_TRUE(ClassicOverall(ctx, ui)) << MatcherCode(kind) << ": " << ui.LastMessage();
        EXPECT_LT(ctx.series.ClassicOverallVSWR[0], 1.0005f) << MatcherCode(kind);
        EXPECT_GE(ctx.series.ClassicOverallVSWR[0], 1.0f) << MatcherCode(kind);
        // Away from it the network no longer fits.
        EXPECT_GT(ctx.series.ClassicOverallVSWR[50], 1.01f) << MatcherCode(kind);
    }
}

TEST(MatchedOverall, NecResponseIsMatchedAtTheDesignFrequency) {
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
    for (MatchKind kind : kPerfectNetworks) {
        FakeEngineDir work;
        AppContext ctx;
        work.Attach(ctx);
        ctx.ProgramDir = bin;
        ctx.engine.pollIntervalMs = 20;
        ctx.options.BasicEngine = 1;  // the match is designed on the engine's impedance
        DesignNetwork(ctx, kind);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(ctx.design.ResultModel, "Nec 2");
        ScriptedUi ui;
        ui.inputAnswers = {"144", "146"};
        ASSERT_TRUE(NecOverallRun(ctx, ui, true)) << MatcherCode(kind) << ": " << ui.LastMessage();
        EXPECT_LT(ctx.series.NecOverallVSWR[0], 1.0005f) << MatcherCode(kind);
        EXPECT_GE(ctx.series.NecOverallVSWR[0], 1.0f) << MatcherCode(kind);
        EXPECT_GT(ctx.series.NecOverallVSWR[50], 1.01f) << MatcherCode(kind);
    }
}

}  // namespace
}  // namespace elemira
