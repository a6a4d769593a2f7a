#include "app/effective_diameter_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design_state.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// A driven element of 8 mm; an earlier calculation left 0.05 m to scale to.
AppContext Beam() {
    AppContext ctx;
    ctx.design = StartUpDesign();
    ctx.design.ElementCount = 3;
    ctx.design.ElementDiameter[1] = 0.006f;
    ctx.design.ElementDiameter[2] = 0.008f;
    ctx.design.ElementDiameter[3] = 0.006f;
    ctx.design.ScaleDiameter = 0.05f;
    return ctx;
}

std::string Shown(const char* diameter) {
    return std::string("The effective diameter is ") + diameter + " Metres. \r\nThis value will be saved for the 'SCALE' tool ";
}

using Command = void (*)(AppContext&, UserInterface&);

TEST(EffectiveDiameterCommands, RectangleAndLShapeInEitherOrder) {
    // Rectangle 10 x 20 mm: 0.68*0.01 + 0.5*0.02 = 0.0168 m.
    // L shape with legs of 20 and 30 mm: 0.4*(0.02 + 0.03) = 0.02 m.
    const struct {
        const char* name;
        Command command;
        const char* title;
        std::vector<std::string> answers;
        float diameterM;
        const char* shown;
    } cases[] = {
        {"rectangle", RectangleEquivalent, "RECTANGLE EQUIVALENCE ", {"0.01", "0.02"}, 0.0168f, "0.0168"},
        {"rectangle, long side first", RectangleEquivalent, "RECTANGLE EQUIVALENCE ", {"0.02", "0.01"}, 0.0168f, "0.0168"},
        {"L shape", LShapeEquivalent, "L SHAPE EQUIVALENCE ", {"0.02", "0.03"}, 0.02f, "0.02"},
        {"L shape, typed with units", LShapeEquivalent, "L SHAPE EQUIVALENCE ", {"0.03 m", " 0.02"}, 0.02f, "0.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext ctx = Beam();
        const Design before = ctx.design;
        ScriptedUi ui;
        ui.inputAnswers = {c.answers.begin(), c.answers.end()};
        c.command(ctx, ui);
        ASSERT_EQ(ui.inputs.size(), 2u);
        EXPECT_EQ(ui.inputs[0].prompt, "SHORT SIDE  (M) : ");
        EXPECT_EQ(ui.inputs[1].prompt, "LONG SIDE   (M) : ");
        for (const auto& asked : ui.inputs) {
            EXPECT_EQ(asked.title, c.title);
            EXPECT_EQ(asked.proposed, "0.001");
        }
        EXPECT_FLOAT_EQ(ctx.design.ScaleDiameter, c.diameterM);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Shown(c.shown));
        EXPECT_EQ(ui.messages[0].title, "Elemira Version 5.0");
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        // The elements and the saved state are not the tool's business.
        EXPECT_EQ(ctx.design.ElementDiameter, before.ElementDiameter);
        EXPECT_FALSE(ctx.design.Unsaved);
    }
}

TEST(EffectiveDiameterCommands, AnswerNotAboveZeroFallsBackToTheDrivenElementSilently) {
    const struct {
        const char* name;
        Command command;
        std::vector<std::string> answers;
        size_t prompts;
    } cases[] = {
        {"rectangle, Cancel at the first side", RectangleEquivalent, {""}, 1},
        {"rectangle, 0 as the second side", RectangleEquivalent, {"0.01", "0"}, 2},
        {"L shape, negative first leg", LShapeEquivalent, {"-0.02"}, 1},
        {"L shape, Cancel at the second leg", LShapeEquivalent, {"0.02", ""}, 2},
        {"folded, Cancel at the element", FoldedEquivalent, {""}, 1},
        {"folded, no number for the arm", FoldedEquivalent, {"0.008", "arm"}, 2},
        {"folded, Cancel at the spacing", FoldedEquivalent, {"0.008", "0.008", ""}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext ctx = Beam();
        ScriptedUi ui;
        ui.inputAnswers = {c.answers.begin(), c.answers.end()};
        c.command(ctx, ui);
        EXPECT_EQ(ui.inputs.size(), c.prompts);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        EXPECT_EQ(ctx.design.ScaleDiameter, 0.008f);
    }
}

TEST(EffectiveDiameterCommands, FoldedElementOfTwoEqualConductors) {
    // Two 8 mm conductors 16 mm apart: ln re = (ln r + ln s)/2, so
    // re = sqrt(0.004*0.016) = 0.008 m and the diameter is 0.016 m.
    AppContext ctx = Beam();
    ScriptedUi ui;
    ui.inputAnswers = {"0.008", "0.008", "0.016"};
    FoldedEquivalent(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 3u);
    const char* prompts[] = {"ELEMENT DIAM  (M) : ", "ARM DIAM.     (M) : ", "ARM SPACING   (M) : "};
    // With no arm remembered, the driven element's diameter and twice it.
    const char* proposals[] = {"0.008", "0.008", "0.016"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ui.inputs[k].prompt, prompts[k]);
        EXPECT_EQ(ui.inputs[k].title, "FOLDED DIPOLE TYPE EQUIVALENCE ");
        EXPECT_EQ(ui.inputs[k].proposed, proposals[k]);
    }
    EXPECT_NEAR(ctx.design.ScaleDiameter, 0.016f, 1e-8);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{Shown("0.016")});
    // The proposals stay in the match fields; the answers are not written back.
    EXPECT_EQ(ctx.design.MatchParam3, 0.008f);
    EXPECT_EQ(ctx.design.MatchParam2, 0.016f);
}

TEST(EffectiveDiameterCommands, FoldedProposalsStayEvenWhenCancelledLater) {
    // Cancelled at the arm: only the arm's proposal was offered and kept.
    AppContext ctx = Beam();
    ScriptedUi ui;
    ui.inputAnswers = {"0.008", ""};
    FoldedEquivalent(ctx, ui);
    EXPECT_EQ(ctx.design.MatchParam3, 0.008f);
    EXPECT_EQ(ctx.design.MatchParam2, 0.0f);

    // A remembered arm is proposed as it is and not replaced by the answers.
    AppContext remembered = Beam();
    remembered.design.MatchParam3 = 0.004f;
    remembered.design.MatchParam2 = 0.03f;
    ScriptedUi again;
    again.inputAnswers = {"0.008", "0.005", "0.04"};
    FoldedEquivalent(remembered, again);
    ASSERT_EQ(again.inputs.size(), 3u);
    EXPECT_EQ(again.inputs[1].proposed, "0.004");
    EXPECT_EQ(again.inputs[2].proposed, "0.03");
    EXPECT_EQ(remembered.design.MatchParam3, 0.004f);
    EXPECT_EQ(remembered.design.MatchParam2, 0.03f);
    EXPECT_EQ(again.messages.size(), 1u);
}

}  // namespace
}  // namespace elemira
