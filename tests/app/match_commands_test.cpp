// Designing and storing a match from the design, and what the matcher's
// OK and Cancel leave in it.
#include "app/match_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/engine_runs.h"
#include "match/match_messages.h"
#include "support/scripted_ui.h"
#include "support/three_element_beam.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// A 3-element 2 m beam, 0.01 m elements, on a 50 ohm line.
AppContext Beam() {
    AppContext ctx;
    testing::SetThreeElementBeam(ctx.design);
    ctx.design.LineImpedance = 50.0f;
    return ctx;
}

// The design as Classic gives it, with the matcher's proposed inputs.
AppContext ProposedBeam(MatchKind kind) {
    AppContext ctx = Beam();
    ScriptedUi ui;
    SetUpMatchType(ctx, ui, kind);
    return ctx;
}

TEST(DesignMatch, GammaIsDesignedFromTheRecalculatedAntennaAndStored) {
    AppContext ctx = ProposedBeam(MatchKind::Gamma);
    AppContext fresh = Beam();
    ASSERT_TRUE(ClassicCalculate(fresh).ok);
    ctx.design.ResultZinR = 999.0f;  // stale: the design is recalculated first
    ctx.design.MatchType = "TEE";
    ScriptedUi ui;
    const MatchOutcome out = DesignMatch(ctx, ui, MatchKind::Gamma);
    ASSERT_TRUE(out.Succeeded()) << ui.LastMessage();
    EXPECT_FALSE(out.Reported);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.design.ResultZinR, fresh.design.ResultZinR);
    EXPECT_EQ(out.result.MatchStatus, 1.0f);
    EXPECT_EQ(ctx.design.MatchType, "GAMMA");
    EXPECT_EQ(ctx.design.MatchParam1, *out.result.MatchParam1);
    EXPECT_EQ(ctx.design.MatchParam4, *out.result.MatchParam4);
    EXPECT_EQ(ctx.design.StepUpRatio, *out.result.StepUpRatio);
    EXPECT_GT(ctx.design.MatchParam1, 0.0f);
    EXPECT_GE(ui.refreshCount, 2);  // the recalculation's and the match's own
}

TEST(DesignMatch, RefusalsShowTheirMessageAndClearTheMatch) {
    struct Case {
        const char* what;
        MatchKind kind;
        float lineOhm;
        std::string message;
        std::string title;
    };
    // The Classic beam is inductive (X > 0) with R well below 50 ohms: the
    // hairpin wants a capacitive antenna; on a 5 ohm line every shunt
    // network sees R above the line.
    const std::vector<Case> cases = {
        {"hairpin on an inductive antenna", MatchKind::Hairpin, 50.0f, kMatchNeedsCapacitiveAntenna, kDefaultTitle},
        {"capacitor on a line below R", MatchKind::Capacitor, 5.0f, kMatchResistanceAboveLine, kDefaultTitle},
    };
    for (const Case& c : cases) {
        AppContext ctx = ProposedBeam(c.kind);
        ctx.design.LineImpedance = c.lineOhm;
        ctx.design.MatchType = "GAMMA";
        ScriptedUi ui;
        const MatchOutcome out = DesignMatch(ctx, ui, c.kind);
        EXPECT_FALSE(out.Succeeded()) << c.what;
        EXPECT_TRUE(out.Reported) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.what;
        EXPECT_EQ(ui.messages[0].title, c.title) << c.what;
        EXPECT_EQ(ctx.design.MatchType, "") << c.what;
    }
}

TEST(DesignMatch, ThinFoldedArmIsRefusedUnderItsOwnTitle) {
    // A 600 ohm line on an antenna of about 18 ohms: n = sqrt(600/18) = 5.8,
    // and with S = 0.0141 m, re = 0.005 m the arm radius comes out as
    // exp(ln S - (n - 1) ln(S/re)) = exp(-4.26 - 4.8 * 1.04), about 0.0001 m,
    // below the 0.5 mm the calculator accepts.
    AppContext ctx = ProposedBeam(MatchKind::Folded);
    ctx.design.LineImpedance = 600.0f;
    ScriptedUi ui;
    EXPECT_FALSE(DesignMatch(ctx, ui, MatchKind::Folded).Succeeded());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kMatchArmTooThin);
    EXPECT_EQ(ui.messages[0].title, "Elemira Version 5.0");
}

TEST(DesignMatch, TooFewElementsKeepsTheMatchExceptForTheShuntNetworks) {
    for (int k = 0; k < kMatchKindCount; ++k) {
        const MatchKind kind = *MatchKindOfIndex(k);
        AppContext ctx = Beam();
        ctx.design.ElementCount = 1;
        ctx.design.MatchType = "TEE";
        ScriptedUi ui;
        EXPECT_FALSE(DesignMatch(ctx, ui, kind).Succeeded());
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"}) << k;
        const bool clears = kind == MatchKind::Capacitor || kind == MatchKind::Inductor;
        EXPECT_EQ(ctx.design.MatchType, clears ? "" : "TEE") << k;
    }
}

TEST(DesignMatch, FailedRecalculationDesignsNothingFromOldResults) {
    // Spacings out of order: the recalculation refuses, and the impedance
    // left from before must not be matched.
    AppContext ctx = ProposedBeam(MatchKind::Gamma);
    ctx.design.ElementSpacing[3] = 0.3f;
    ctx.design.MatchType = "GAMMA";
    const float armBefore = ctx.design.MatchParam1;
    ScriptedUi ui;
    const MatchOutcome out = DesignMatch(ctx, ui, MatchKind::Gamma);
    EXPECT_FALSE(out.Succeeded());
    EXPECT_TRUE(out.Reported);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{" Spacing  3 is out of order, this is not allowed. !"});
    EXPECT_EQ(ctx.design.MatchType, "");
    EXPECT_EQ(ctx.design.MatchParam1, armBefore);
}

TEST(SetUpMatchType, ProposesTheTeeArmAndKeepsItClearOfTheElement) {
    // D2 = 0.01, L2 = 0.99: arm 0.01/3 thick, L2/70 = 0.014143 from the
    // element; m = 0.005 + 0.0016667 + 0.001 = 0.0076667 is below that, so
    // the spacing stays. The line impedance of 0 becomes 50.
    AppContext ctx = Beam();
    ctx.design.LineImpedance = 0.0f;
    ScriptedUi ui;
    SetUpMatchType(ctx, ui, MatchKind::Tee);
    EXPECT_EQ(ctx.design.LineImpedance, 50.0f);
    EXPECT_NEAR(ctx.design.MatchParam3, 0.0033333f, 1e-6f);
    EXPECT_NEAR(ctx.design.MatchParam2, 0.0141429f, 1e-6f);
    EXPECT_NE(ctx.design.ResultZinR, 0.0f) << "recalculated for the impedance shown";

    // Elements 0.03 m thick: the arm is 0.01 m, m = 0.015 + 0.005 + 0.001 =
    // 0.021 is above 0.99/70, so m is added: 0.0141429 + 0.021 = 0.0351429.
    AppContext thick = Beam();
    for (int i = 1; i <= 3; ++i) thick.design.ElementDiameter[i] = 0.03f;
    SetUpMatchType(thick, ui, MatchKind::Tee);
    EXPECT_NEAR(thick.design.MatchParam3, 0.01f, 1e-6f);
    EXPECT_NEAR(thick.design.MatchParam2, 0.0351429f, 1e-6f);
}

TEST(MatcherCommands, PrepareRefusesTooFewElementsAndOtherwiseClearsTheMatch) {
    AppContext ctx = Beam();
    ctx.design.MatchType = "GAMMA";
    ScriptedUi ui;
    EXPECT_TRUE(PrepareMatcher(ctx, ui));
    EXPECT_EQ(ctx.design.MatchType, "");
    EXPECT_TRUE(ui.messages.empty());

    ctx.design.ElementCount = 1;
    ctx.design.MatchType = "GAMMA";
    EXPECT_FALSE(PrepareMatcher(ctx, ui));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_EQ(ctx.design.MatchType, "GAMMA");
}

TEST(MatcherCommands, CancelPutsBackAllSixCopies) {
    AppContext ctx = ProposedBeam(MatchKind::Gamma);
    Design& d = ctx.design;
    d.MatchParam4 = 11.0f;
    d.MatchParam1 = 0.22f;
    d.MatchParam3 = 0.003f;
    d.LineImpedance = 75.0f;
    d.MatchType = "";
    const MatchRestoreCopies copies = TakeMatchRestoreCopies(d);
    const float length = d.ElementLength[2];

    ScriptedUi ui;
    ASSERT_TRUE(DesignMatch(ctx, ui, MatchKind::Gamma).Succeeded());
    d.LineImpedance = 50.0f;
    d.ElementLength[2] = 1.01f;
    d.MatchParam2 = 0.02f;  // not one of the six: keeps what the matcher left
    RestoreMatchCopies(copies, ctx, ui);

    EXPECT_EQ(d.MatchParam4, 11.0f);
    EXPECT_EQ(d.MatchParam1, 0.22f);
    EXPECT_EQ(d.MatchParam3, 0.003f);
    EXPECT_EQ(d.LineImpedance, 75.0f);
    EXPECT_EQ(d.ElementLength[2], length);
    EXPECT_EQ(d.MatchType, "");
    EXPECT_EQ(d.MatchParam2, 0.02f);
    // The driven element was put back: the results are its own again.
    AppContext fresh = Beam();
    ASSERT_TRUE(ClassicCalculate(fresh).ok);
    EXPECT_EQ(d.ResultZinX, fresh.design.ResultZinX);
}

TEST(MatcherCommands, CancelWithoutAdjustmentRecalculatesNothing) {
    AppContext ctx = Beam();
    ctx.design.ResultZinR = 12.5f;  // whatever the last calculation left
    const MatchRestoreCopies copies = TakeMatchRestoreCopies(ctx.design);
    ctx.design.MatchType = "GAMMA";
    ScriptedUi ui;
    RestoreMatchCopies(copies, ctx, ui);
    EXPECT_EQ(ctx.design.MatchType, "");
    EXPECT_EQ(ctx.design.ResultZinR, 12.5f);
    EXPECT_EQ(ui.refreshCount, 1);
}

TEST(MatcherCommands, FiveNetworksOfferTheDriverAdjustment) {
    std::vector<int> offered;
    for (int k = 0; k < kMatchKindCount; ++k)
        if (OffersDriverAdjustment(*MatchKindOfIndex(k))) offered.push_back(k);
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 8, 9}));
}

}  // namespace
}  // namespace elemira
