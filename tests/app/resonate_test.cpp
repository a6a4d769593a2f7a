// Calculate, Auto Optimise, Resonate and ResonateDriven: the driven element's
// length moved by the shared 1 mm search towards the reactance wanted.
#include "app/resonate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/search_trials.h"
#include "nec/fake_engine_support.h"
#include "nec/nec_results.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

class ResonateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Attach(ctx);
        testing::SetThreeElementBeam(ctx.design);
        ASSERT_TRUE(ClassicCalculate(ctx));
        ctx.design.Unsaved = false;
        before = ctx.design;
    }

    void ExpectDesignUntouched() const {
        EXPECT_EQ(ctx.design.ElementLength, before.ElementLength);
        EXPECT_EQ(ctx.design.ElementSpacing, before.ElementSpacing);
        EXPECT_EQ(ctx.design.ResultZinX, before.ResultZinX);
        EXPECT_EQ(ctx.design.ResultGain, before.ResultGain);
        EXPECT_FALSE(ctx.design.Unsaved);
    }

    FakeEngineDir engine;
    AppContext ctx;
    ScriptedUi ui;
    Design before;
};

TEST_F(ResonateTest, PromptProposesZeroAndCancelChangesNothing) {
    ResonateCommand(ctx, ui);  // no answer queued: Cancel
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].prompt, "Approx. residual reactance (Ohms) : ");
    EXPECT_EQ(ui.inputs[0].title, "Resonate Driven Element");
    EXPECT_EQ(ui.inputs[0].proposed, "0.0");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 0);
    ExpectDesignUntouched();
}

TEST_F(ResonateTest, TypingMinus9999IsCancel) {
    ui.inputAnswers = {"-9999"};
    ResonateCommand(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshCount, 0);
    ExpectDesignUntouched();
}

TEST_F(ResonateTest, BelowTwoElementsOnlySaysInsufficientData) {
    ctx.design.ElementCount = 1;
    ResonateCommand(ctx, ui);
    EXPECT_TRUE(ui.inputs.empty());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_EQ(ctx.design.ElementLength, before.ElementLength);

    ScriptedUi direct;
    const SearchRecord r = ResonateDriven(ctx, direct, 0.0f);
    EXPECT_EQ(direct.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_EQ(r.trials, 0);
    EXPECT_EQ(r.end, SearchEnd::FailedTrial);
}

TEST_F(ResonateTest, ATargetAlreadyMetStaysWithinHalfAMillimetre) {
    const float start = ctx.design.ElementLength[2];
    const SearchRecord r = ResonateDriven(ctx, ui, ctx.design.ResultZinX);
    // One step down and one step up, both worse; then the parabola.
    EXPECT_EQ(r.downwardSteps, 1);
    EXPECT_EQ(r.upwardSteps, 1);
    EXPECT_EQ(r.trials, 4);
    EXPECT_EQ(r.end, SearchEnd::ParabolicFinish);
    EXPECT_EQ(r.bestX, start);
    EXPECT_EQ(*r.initialValue, 10000.0f);
    EXPECT_LE(std::fabs(ctx.design.ElementLength[2] - start), 0.0005f);
    EXPECT_EQ(ctx.design.ElementLength[2], r.finalX);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(ui.refreshCount, 5);  // each trial, then the end
    EXPECT_FALSE(ui.busy);
    // Only the driven element moved.
    for (int i : {1, 3}) EXPECT_EQ(ctx.design.ElementLength[i], before.ElementLength[i]);
}

TEST_F(ResonateTest, MenuCommandResonatesToTheTypedReactance) {
    ui.inputAnswers = {"0"};
    ResonateCommand(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ctx.design.Unsaved);
    // The design's results are those of the final length, and the driven
    // element shrank from its inductive start until X crossed 0.
    EXPECT_NE(ctx.design.ElementLength[2], before.ElementLength[2]);
    const float finalX = ctx.design.ResultZinX;
    ASSERT_TRUE(ClassicCalculate(ctx));
    EXPECT_EQ(ctx.design.ResultZinX, finalX);
    EXPECT_LT(std::fabs(finalX), 1.0f) << "within about half a millimetre's worth of reactance";

    // A residual reactance: +25 ohms needs a longer element than resonance.
    const float resonantLength = ctx.design.ElementLength[2];
    ScriptedUi again;
    again.inputAnswers = {"25"};
    ResonateCommand(ctx, again);
    EXPECT_GT(ctx.design.ElementLength[2], resonantLength);
    EXPECT_NEAR(ctx.design.ResultZinX, 25.0f, 1.0f);
}

TEST_F(ResonateTest, StepLimitEndsAtTheBestLengthWithOneMessage) {
    // At 14 MHz a 3 m driven element is far too short: the reactance is
    // strongly capacitive (-1188 ohms) and rises with every millimetre, so a
    // reactance of +5000 ohms comes nearer with every step up and the upward
    // phase runs to its bound, 2 m further (-666 ohms). The input resistance
    // stays above the model's limit of 2 ohms throughout.
    ctx.design.FrequencyMHz = 14.0f;
    ctx.design.ElementLength[2] = 3.0f;
    const float start = ctx.design.ElementLength[2];
    const SearchRecord r = ResonateDriven(ctx, ui, 5000.0f);
    EXPECT_EQ(r.end, SearchEnd::StepLimit);
    EXPECT_EQ(r.downwardSteps, 1);
    EXPECT_EQ(r.upwardSteps, kMaxSearchSteps);
    EXPECT_EQ(r.trials, 1 + 1 + kMaxSearchSteps + 1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{StepLimitMessage()});
    // No parabolic step: the closing trial is on the best point, the 2000th
    // step up (itself an improvement).
    EXPECT_EQ(ctx.design.ElementLength[2], r.bestX);
    EXPECT_NEAR(r.bestX - start, 2.0f, 5e-4f);
    EXPECT_TRUE(ctx.design.Unsaved);
}

// A NEC-2 engine whose runs from the nth on fail with exit code 3; before
// that it gives the same canned results (every trial a tie).
void InstallFailingFrom(const FakeEngineDir& engine, int n) {
    engine.WriteFile("canned.txt", "50,-3,100,9.15,-10.85");
    engine.InstallScript("n=$(wc -l < runs.log)\nif [ $n -ge " + std::to_string(n) +
                         " ]; then exit 3; fi\ncat canned.txt > sxOutfil.txt\nexit 0");
}

TEST_F(ResonateTest, AFailedTrialEndsTheSearchAfterOneMessage) {
    ctx.options.BasicEngine = 1;
    InstallFailingFrom(engine, 3);
    const float start = ctx.design.ElementLength[2];
    const SearchRecord r = ResonateDriven(ctx, ui, 0.0f);
    // Start and one step down (a tie) work; the second step down fails, and
    // the closing trial at the best point fails as well: still one message.
    EXPECT_EQ(r.end, SearchEnd::FailedTrial);
    EXPECT_EQ(r.trials, 4);
    EXPECT_EQ(r.downwardSteps, 2);
    EXPECT_EQ(r.failure, NecErrorMessage(3));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{NecErrorMessage(3)});
    EXPECT_EQ(ctx.design.ElementLength[2], start - 0.001f);
    EXPECT_EQ(engine.Runs(), 4);
    EXPECT_FALSE(ui.busy);
}

TEST_F(ResonateTest, GiveUpEndsTheWholeSearchAtTheBestPoint) {
    ctx.options.BasicEngine = 1;
    ctx.options.TermPrompt = true;
    engine.WriteFile("canned.txt", "50,-3,100,9.15,-10.85");
    // The third run hangs until the user gives up; the others answer.
    engine.InstallScript("n=$(wc -l < runs.log)\nif [ $n -eq 3 ]; then exec sleep 60; fi\n"
                         "cat canned.txt > sxOutfil.txt\nexit 0");
    bool pressed = false;
    ui.onProcessEvents = [&] {
        if (!pressed && ui.giveUp && engine.Runs() == 3) {
            pressed = true;
            ui.giveUp();
        }
    };
    const float start = ctx.design.ElementLength[2];
    const SearchRecord r = ResonateDriven(ctx, ui, 0.0f);
    EXPECT_EQ(r.end, SearchEnd::Stopped);
    EXPECT_EQ(r.trials, 3);  // start, a tie, the given-up run: no run after Give Up
    EXPECT_EQ(engine.Runs(), 3);
    EXPECT_TRUE(r.finalValue.has_value());
    EXPECT_EQ(ctx.design.ElementLength[2], start - 0.001f);
    EXPECT_TRUE(ui.messages.empty());
    // The best trial's results are back, not the ones the given-up run cleared.
    EXPECT_EQ(ctx.design.ResultModel, "Nec 2");
    EXPECT_EQ(ctx.design.ResultZinX, -3.0f);
    // One wait window for the whole search, closed at its end.
    EXPECT_EQ(ui.engineWaits, 1);
    EXPECT_FALSE(ui.giveUp);
    EXPECT_FALSE(ui.busy);
}

}  // namespace
}  // namespace elemira
