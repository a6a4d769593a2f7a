// The recalculation step: Classic or NEC-2 by BasicEngine, the refresh of the
// main window in every case but too few elements or a run in progress.
#include "app/context.h"
#include "app/basic_calculation.h"

#include <gtest/gtest.h>

#include "nec/engine_runner.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

class BasicCalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
};

TEST_F(BasicCalculationTest, ClassicEngineRecalculatesAndRefreshes) {
    ctx.options.BasicEngine = 0;
    BasicCalculation(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
    EXPECT_GT(ctx.design.ResultZinR, 0.0f);
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(BasicCalculationTest, ClassicFailureIsShownAndTheWindowStillRefreshed) {
    ctx.options.BasicEngine = 0;
    ctx.design.FrequencyMHz = 0.0f;
    BasicCalculation(ctx, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(ui.LastMessage().empty());
    EXPECT_EQ(ui.refreshCount, 1);
}

TEST_F(BasicCalculationTest, NecEngineRunsTheEngineAndRefreshes) {
    ctx.options.BasicEngine = 1;
    engine.InstallResults("50,-3,100,9.15,-10.85");
    BasicCalculation(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(ctx.design.ResultModel, "Nec 2");
    EXPECT_FLOAT_EQ(ctx.design.ResultGain, 7.0f);
    EXPECT_EQ(engine.Runs(), 1);
}

TEST_F(BasicCalculationTest, NecFailureIsShownOnceAndTheWindowStillRefreshed) {
    ctx.options.BasicEngine = 1;
    engine.InstallExit(3);
    BasicCalculation(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(ctx.design.ResultModel, "NONE");
}

TEST_F(BasicCalculationTest, TooFewElementsOnlySaysSo) {
    for (int engineCode : {0, 1}) {
        ScriptedUi caseUi;
        ctx.options.BasicEngine = static_cast<int16_t>(engineCode);
        ctx.design.ElementCount = 1;
        BasicCalculation(ctx, caseUi);
        EXPECT_EQ(caseUi.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
        EXPECT_EQ(caseUi.refreshCount, 0);
    }
    EXPECT_EQ(engine.Runs(), 0);
}

TEST_F(BasicCalculationTest, AnUnknownEngineCodeOnlyRefreshes) {
    ctx.options.BasicEngine = 2;
    ctx.design.ResultModel = "Classic";
    ctx.design.ResultGain = 5.0f;
    BasicCalculation(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(ctx.design.ResultGain, 5.0f);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
}

TEST_F(BasicCalculationTest, RefusedWhileAnEngineRunIsInProgress) {
    // An edit made while a slow NEC-2 run waits asks for a recalculation.
    ctx.options.BasicEngine = 1;
    engine.InstallHang();
    bool asked = false;
    ui.onProcessEvents = [&] {
        if (asked || engine.Runs() == 0) return;
        asked = true;
        for (int16_t code : {0, 1}) {
            ctx.options.BasicEngine = code;
            BasicCalculation(ctx, ui);
        }
        EXPECT_EQ(ui.refreshCount, 0);
        if (ui.giveUp) ui.giveUp();
    };
    BasicCalculation(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kEngineBusyMessage, kEngineBusyMessage,
                                                           "NEC-2 run stopped."}));
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(engine.Runs(), 1);
    EXPECT_FALSE(ctx.engine.running);

    // Usable again once the run has ended.
    ScriptedUi after;
    ctx.options.BasicEngine = 0;
    BasicCalculation(ctx, after);
    EXPECT_TRUE(after.messages.empty());
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
}

}  // namespace
}  // namespace elemira
