// The matcher's Calculate with the driven-element adjustment, on a driven
// element that is inductive: the networks that need a capacitive antenna
// say so, and still give the reactance that would serve, so the driver can
// be resonated to it and the network designed.
#include "app/matcher_calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/context.h"
#include "core/number_text.h"
#include "match/match_messages.h"
#include "match/matched_response.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// A 3-element 2 m beam whose driven element the Classic model finds
// inductive: about 19.2 + j15.7 ohms, on a 50 ohm line.
AppContext InductiveBeam() {
    AppContext ctx;
    Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    const float spacing[] = {0.0f, 0.42f, 0.83f};
    const float length[] = {1.06f, 0.99f, 0.94f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.01f;
    }
    d.LineImpedance = 50.0f;
    return ctx;
}

struct Network {
    const char* what;
    MatchKind kind;
    float diameterM, spacingM;  // the rods or the arm
    std::string refusal;        // the first line of the refusal
};

// The hairpin's rods as the matcher proposes them; the gamma's arm as thick
// as the element, 50 mm from it (the proposed thin arm steps 19 ohms up
// beyond the line at any reactance).
const std::vector<Network> kNetworks = {
    {"hairpin", MatchKind::Hairpin, 0.001f, 0.04f, kMatchNeedsCapacitiveAntenna},
    {"gamma without capacitor", MatchKind::GammaNoC, 0.01f, 0.05f, kMatchNotPossible},
};

AppContext Prepared(const Network& n) {
    AppContext ctx = InductiveBeam();
    ctx.design.MatchParam3 = n.diameterM;
    ctx.design.MatchParam2 = n.spacingM;
    return ctx;
}

// The VSWR on the line at the design frequency, through the stored network.
float LineVswr(const AppContext& ctx) {
    const FeedLineResponse line = MatchedResponse(ctx.design.FrequencyMHz, ctx.design.ResultZinR,
                                                  ctx.design.ResultZinX, MatchStateOf(ctx.design));
    EXPECT_TRUE(line.status.ok) << line.status.message;
    return line.VSWR;
}

TEST(MatcherCalculate, InductiveDriverRefusedOnlyForItsReactanceGetsTheSuggestion) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.what);
        AppContext ctx = Prepared(n);
        ScriptedUi ui;
        const MatcherCalculation calc = MatcherCalculate(ctx, ui, n.kind, false);
        EXPECT_FALSE(calc.outcome.Succeeded());
        ASSERT_GT(ctx.design.ResultZinX, 10.0f);  // inductive indeed
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.rfind(n.refusal, 0), 0u) << ui.messages[0].text;
        EXPECT_EQ(ctx.design.MatchType, "");
        ASSERT_TRUE(calc.TargetReactance.has_value());
        EXPECT_LT(*calc.TargetReactance, 0.0f);  // these networks want a capacitive antenna
        EXPECT_FALSE(calc.DriverAdjusted);
    }
}

TEST(MatcherCalculate, AdjustDriverThenCalculateMatchesAnInductiveDriver) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.what);
        AppContext ctx = Prepared(n);
        ScriptedUi ui;
        const float lengthBefore = ctx.design.ElementLength[2];
        const MatcherCalculation first = MatcherCalculate(ctx, ui, n.kind, false);
        ASSERT_TRUE(first.TargetReactance.has_value());

        // "Adjust Driver for desired value", its proposal accepted as shown,
        // then Calculate again.
        const std::string proposal = FormatMask(*first.TargetReactance, "###0.0###");
        ui.inputAnswers = {proposal};
        ASSERT_TRUE(AdjustDriverForDesiredValue(ctx, ui, *first.TargetReactance));
        EXPECT_EQ(ui.inputs.back().proposed, proposal);
        EXPECT_LT(ctx.design.ElementLength[2], lengthBefore);  // shortened towards capacitive
        EXPECT_NEAR(ctx.design.ResultZinX, *first.TargetReactance, 1.0f);
        ui.messages.clear();
        const MatcherCalculation second = MatcherCalculate(ctx, ui, n.kind, false);
        ASSERT_TRUE(second.outcome.Succeeded()) << ui.LastMessage();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_LT(second.outcome.result.MatchStatus, 1.1f);
        EXPECT_LT(LineVswr(ctx), 1.1f);
    }
}

TEST(MatcherCalculate, AutoAdjustMendsAReactanceRefusalWithoutTellingIt) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.what);
        AppContext ctx = Prepared(n);
        ScriptedUi ui;
        const float lengthBefore = ctx.design.ElementLength[2];
        const MatcherCalculation calc = MatcherCalculate(ctx, ui, n.kind, true);
        ASSERT_TRUE(calc.outcome.Succeeded()) << ui.LastMessage();
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        EXPECT_TRUE(calc.DriverAdjusted);
        EXPECT_LT(ctx.design.ElementLength[2], lengthBefore);
        EXPECT_TRUE(ctx.design.Unsaved);
        EXPECT_LT(calc.outcome.result.MatchStatus, 1.1f);
        EXPECT_LT(LineVswr(ctx), 1.1f);
    }
}

TEST(MatcherCalculate, RefusalsBeyondTheReactanceOfferNothing) {
    // The proposed thin arm (a third of the element, 14 mm away) steps the
    // antenna above the line whatever its
    // reactance; a 10 ohm line is below the antenna's resistance. No
    // adjustment of the driver helps, so none is offered, not even by Auto
    // Adjust, which leaves the driver alone.
    struct Case {
        const char* what;
        MatchKind kind;
        float lineOhm, diameterM, spacingM;
    };
    for (const Case& c : {Case{"thin arm", MatchKind::GammaNoC, 50.0f, 0.01f / 3.0f, 0.01414f},
                          Case{"low line", MatchKind::Hairpin, 10.0f, 0.001f, 0.04f}}) {
        for (const bool autoAdjust : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (autoAdjust ? ", auto" : ""));
            AppContext ctx = InductiveBeam();
            ctx.design.LineImpedance = c.lineOhm;
            ctx.design.MatchParam3 = c.diameterM;
            ctx.design.MatchParam2 = c.spacingM;
            const float lengthBefore = ctx.design.ElementLength[2];
            ScriptedUi ui;
            const MatcherCalculation calc = MatcherCalculate(ctx, ui, c.kind, autoAdjust);
            EXPECT_FALSE(calc.outcome.Succeeded());
            EXPECT_FALSE(calc.TargetReactance.has_value());
            EXPECT_FALSE(calc.DriverAdjusted);
            EXPECT_EQ(ctx.design.ElementLength[2], lengthBefore);
            EXPECT_EQ(ui.messages.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace elemira
