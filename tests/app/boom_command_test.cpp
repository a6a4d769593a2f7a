/*
 * Drives SetBoomCorrection with a scripted UI on a three-element 144 MHz beam. It covers the
 * proposed diameter, both correction rules worked to their factors, the answers that remove the
 * boom and the refusals that keep it. A boom that is set or removed marks the design unsaved and
 * leaves the stored element lengths alone; only DisplayedLength and the main window texts change.
 */
#include "app/boom_command.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_window_texts.h"
#include "core/design_state.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// Three elements at 144 MHz, the last at 2.0 m: the proposed boom is
// 2.0/200 + 0.015 = 0.025 m.
AppContext TwoMetreBeam() {
    // Starts from the start-up design and marks it saved, so a test can tell from Unsaved whether
    // the command changed it.
    AppContext ctx;
    Design& d = ctx.design;
    d = StartUpDesign();
    d.ElementCount = 3;
    const float lengths[] = {1.04f, 0.98f, 0.92f}, spacings[] = {0.0f, 0.6f, 2.0f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    d.FrequencyMHz = 144.0f;
    d.BoomDiameter = 0.0f;
    d.BoomCorrectionFactor = 1.0f;
    d.Unsaved = false;
    return ctx;
}

// The proposal is shown with only the decimals it needs, here three.
TEST(SetBoomCorrection, ProposesTheBoomLengthOver200Plus15mm) {
    AppContext ctx = TwoMetreBeam();
    ScriptedUi ui;
    ui.inputAnswers = {"0.025"};
    SetBoomCorrection(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].prompt, "BOOM DIAM. (METERS, 0 = No Boom) : ");
    EXPECT_EQ(ui.inputs[0].title, "CONDUCTING BOOM CORRECTION");
    EXPECT_EQ(ui.inputs[0].proposed, "0.025");
}

TEST(SetBoomCorrection, TwentyFiveMillimetreBoomAt144MHzByEitherRule) {
    // x = 0.025*144/299.7925 = 0.01200831 wavelengths.
    // NBS: 11.9088*x + 0.1686 = 0.3116045, adding 7.790 mm to every shown length.
    // GE3SEK/DL6WU: 12.5975*x - 114.5*x^2 = 0.1347638, adding 3.369 mm.
    const struct {
        int16_t method;
        float factor;
        float addedM;
        const char* ruleText;
    } cases[] = {{0, 0.3116045f, 0.00779011f, "NBS"}, {1, 0.1347638f, 0.00336909f, "GE3SEK/DL6WU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ruleText);
        AppContext ctx = TwoMetreBeam();
        ctx.options.BoomCorrectionMethod = c.method;
        ScriptedUi ui;
        ui.inputAnswers = {"0.025"};
        SetBoomCorrection(ctx, ui);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        const Design& d = ctx.design;
        EXPECT_EQ(d.BoomDiameter, 0.025f);
        EXPECT_NEAR(d.BoomCorrectionFactor, c.factor, 2e-6);
        EXPECT_TRUE(d.Unsaved);
        // Exactly one refresh follows the change, so the main window redraws once.
        EXPECT_EQ(ui.refreshCount, 1);
        // Stored lengths stay; what is shown grows.
        EXPECT_EQ(d.ElementLength[1], 1.04f);
        // The added length is the factor times the boom diameter: 0.3116045 × 0.025 = 0.00779011 m
        // for NBS and 0.1347638 × 0.025 = 0.00336909 m for the other rule.
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(d.DisplayedLength(i) - d.ElementLength[i], c.addedM, 2e-7);
        MainWindowTexts texts;
        BuildMainWindowTexts(ctx, texts);
        EXPECT_EQ(texts.boom, std::string(" Boom diam.  0.025 (M)    Element lengths displayed using ") + c.ruleText +
                                  " correction factor");
    }
    // The main window's reflector line: 1.04 + 0.00779 = 1.04779 m, 1.0478 to four decimals.
    AppContext ctx = TwoMetreBeam();
    // The default options give the NBS rule, as the 7.79 mm added to the reflector shows.
    ScriptedUi ui;
    ui.inputAnswers = {"0.025"};
    SetBoomCorrection(ctx, ui);
    EXPECT_EQ(ElementLine(ctx.design, 1), "Ref.      0.0        1.0478     0.006   ");
}

TEST(SetBoomCorrection, CancelZeroOrNoNumberRemovesTheBoom) {
    // A cancel, a zero and text with no number all end the same way: no boom, the factor back to 1
    // and displayed lengths equal to the stored ones.
    for (const char* answer : {"", "0", "none"}) {
        SCOPED_TRACE(answer);
        AppContext ctx = TwoMetreBeam();
        ctx.design.BoomDiameter = 0.03f;
        ctx.design.BoomCorrectionFactor = 0.5f;
        ScriptedUi ui;
        ui.inputAnswers = {answer};
        SetBoomCorrection(ctx, ui);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        EXPECT_EQ(ctx.design.BoomDiameter, 0.0f);
        EXPECT_EQ(ctx.design.BoomCorrectionFactor, 1.0f);
        EXPECT_EQ(ctx.design.DisplayedLength(2), 0.98f);
        EXPECT_TRUE(ctx.design.Unsaved);
    }
}

TEST(SetBoomCorrection, NegativeOrOutOfRangeDiameterKeepsTheBoomInForce) {
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {"-0.02", "The boom diameter must be 0 (no boom) or a number of metres above 0. The boom correction is "
                  "unchanged."},
        // 3E+38 m at 144 MHz: the NBS factor passes the single range.
        {"3e38", "Boom correction refused: the correction for this boom diameter and frequency is out of range. "
                 "The boom correction is unchanged."},
    };
    // Each refusal shows exactly one message and leaves the diameter, the factor and the saved
    // state as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        AppContext ctx = TwoMetreBeam();
        ctx.design.BoomDiameter = 0.03f;
        ctx.design.BoomCorrectionFactor = 0.5f;
        ScriptedUi ui;
        ui.inputAnswers = {c.answer};
        SetBoomCorrection(ctx, ui);
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ctx.design.BoomDiameter, 0.03f);
        EXPECT_EQ(ctx.design.BoomCorrectionFactor, 0.5f);
        EXPECT_FALSE(ctx.design.Unsaved);
    }
}

TEST(SetBoomCorrection, RunsWithoutElements) {
    // An empty design proposes 0/200 + 0.015 m.
    AppContext ctx;
    ctx.design = StartUpDesign();
    ScriptedUi ui;
    ui.inputAnswers = {"0.02"};
    SetBoomCorrection(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].proposed, "0.015");
    EXPECT_TRUE(ui.messages.empty());
    // With no elements there is nothing to correct, yet the typed diameter is still stored and no
    // message is shown.
    EXPECT_EQ(ctx.design.BoomDiameter, 0.02f);
}

}  // namespace
}  // namespace elemira
