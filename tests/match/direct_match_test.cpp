/*
 * Tests the CalcDirectMatch that takes a whole AppContext and a ScriptedUi, which records shown
 * messages and refresh calls instead of displaying them. A successful call replaces the antenna's
 * input impedance with a fresh calculation, stores "Direct Connection" as the match type and
 * returns the VSWR of that impedance on the line. The cases also check the other outcomes: too few
 * elements, no line impedance, a failed recalculation and zero input resistance. Each case says
 * whether a message is shown, whether the old match type survives and whether the results were
 * recalculated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/context.h"
#include "app/engine_runs.h"
#include "classic/classic_calculate.h"
#include "app/direct_match_command.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// A 3-element 2 m beam (reflector, driven element, director).
AppContext ThreeElementBeam() {
    AppContext ctx;
    Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    const float spacing[] = {0.0f, 0.42f, 0.80f};
    const float length[] = {1.04f, 0.98f, 0.92f};
    // Elements are numbered from 1, so slots 1 to 3 hold the reflector, driven element and
    // director in that order.
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    d.LineImpedance = 50.0f;
    return ctx;
}

TEST(CalcDirectMatch, VswrOfTheRecalculatedAntennaOnTheLine) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.MatchType = "GAMMA";
    // 999 cannot survive a recalculation, so the exact comparison below proves the stored results
    // were replaced and not reused.
    ctx.design.ResultZinR = 999.0f;  // stale: the calculator recalculates first
    ScriptedUi ui;
    const DirectMatchOutcome out = CalcDirectMatch(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
    EXPECT_GE(ui.refreshCount, 1);

    AppContext fresh = ThreeElementBeam();
    ASSERT_TRUE(ClassicCalculate(fresh).ok);
    // Exact equality holds only if the command's recalculation gives the same results as
    // ClassicCalculate run alone on an untouched copy of the beam.
    EXPECT_EQ(ctx.design.ResultZinR, fresh.design.ResultZinR);
    const double r = fresh.design.ResultZinR, x = fresh.design.ResultZinX;
    // rho is the magnitude of the reflection coefficient (Z - 50)/(Z + 50), written with squared
    // real and imaginary parts so no complex type is needed.
    const double rho = std::sqrt(((r - 50) * (r - 50) + x * x) / ((r + 50) * (r + 50) + x * x));
    // The tolerance is relative, one part in ten thousand of the expected VSWR.
    EXPECT_NEAR(out.MatchStatus, (1 + rho) / (1 - rho), 1e-4 * (1 + rho) / (1 - rho));
    EXPECT_GT(out.MatchStatus, 1.0f);
}

TEST(CalcDirectMatch, HandComputedVswr) {
    // Za = 25 - j20 on 50 ohms: rho^2 = 1025/6025, VSWR 2.404. A basic engine
    // code that runs nothing keeps these results as they are.
    AppContext ctx = ThreeElementBeam();
    ctx.options.BasicEngine = 7;
    ctx.design.ResultZinR = 25.0f;
    ctx.design.ResultZinX = -20.0f;
    ScriptedUi ui;
    EXPECT_NEAR(CalcDirectMatch(ctx, ui).MatchStatus, 2.4040322f, 1e-5f);
    EXPECT_EQ(ctx.design.MatchType, "Direct Connection");
}

TEST(CalcDirectMatch, TooFewElementsKeepsTheMatch) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.ElementCount = 1;
    ctx.design.MatchType = "GAMMA";
    ScriptedUi ui;
    // A status of 0 with the "Insufficient Data" message is the refusal; unlike the cases further
    // down, the previous match type stays in place.
    EXPECT_EQ(CalcDirectMatch(ctx, ui).MatchStatus, 0.0f);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_EQ(ctx.design.MatchType, "GAMMA");
}

TEST(CalcDirectMatch, NoLineImpedanceStopsSilently) {
    // Zero and negative line impedances are expected to take the same path.
    for (float z : {0.0f, -50.0f}) {
        AppContext ctx = ThreeElementBeam();
        ctx.design.LineImpedance = z;
        ctx.design.MatchType = "GAMMA";
        ctx.design.ResultZinR = 999.0f;
        ScriptedUi ui;
        EXPECT_EQ(CalcDirectMatch(ctx, ui).MatchStatus, 0.0f);
        EXPECT_TRUE(ui.messages.empty());
        // No message is shown, yet the match type is still cleared, and the 999 and zero refresh
        // count show that the calculation stopped before any recalculation.
        EXPECT_EQ(ctx.design.MatchType, "");
        EXPECT_EQ(ctx.design.ResultZinR, 999.0f) << "no recalculation";
        EXPECT_EQ(ui.refreshCount, 0);
    }
}

TEST(CalcDirectMatch, FailedRecalculationDesignsNothing) {
    // The spacings out of order: the recalculation shows its message and the
    // results of an earlier design must not be matched to the line.
    AppContext ctx = ThreeElementBeam();
    // Element 3 at 0.3 m now sits behind element 2 at 0.42 m, which the recalculation reports as
    // out of order.
    ctx.design.ElementSpacing[3] = 0.3f;
    ctx.design.MatchType = "GAMMA";
    ctx.design.ResultZinR = 50.0f;
    ctx.design.ResultZinX = 0.0f;
    ScriptedUi ui;
    const DirectMatchOutcome out = CalcDirectMatch(ctx, ui);
    EXPECT_EQ(out.MatchStatus, 0.0f);
    // Reported is true here, together with the one message that the recalculation showed; the old
    // 50 + j0 results, which would match perfectly, give no status.
    EXPECT_TRUE(out.Reported);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{" Spacing  3 is out of order, this is not allowed. !"});
    EXPECT_EQ(ctx.design.MatchType, "");
}

TEST(CalcDirectMatch, NoInputResistanceHasNoFiniteVswr) {
    AppContext ctx = ThreeElementBeam();
    ctx.options.BasicEngine = 7;  // keep the results below
    // With zero resistance the reflection coefficient is 1, so no finite VSWR exists; the
    // reactance of 35 makes no difference to that.
    ctx.design.ResultZinR = 0.0f;
    ctx.design.ResultZinX = 35.0f;
    ScriptedUi ui;
    const DirectMatchOutcome out = CalcDirectMatch(ctx, ui);
    EXPECT_EQ(out.MatchStatus, 0.0f);
    // The same refusal as the matcher's direct connection: no finite VSWR.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Bad values try again"});
    EXPECT_TRUE(out.Reported);
    EXPECT_EQ(ctx.design.MatchType, "");
}

}  // namespace
}  // namespace elemira
