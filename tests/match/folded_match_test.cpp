#include <gtest/gtest.h>

#include "match/match_calculators.h"
#include "match/matched_response.h"
#include "match/match_messages.h"
#include "match_test_support.h"

namespace elemira {
namespace {

using testing::DrivenElement;

// A 4:1 folded dipole: 50 ohms up to a 200-ohm line needs n = sqrt(4) = 2,
// an arm as thick as the element (ra = S/(S/re)^(n-1) = re = 0.005 m).
// Element 0.5 m long at 299.7925 MHz (1 m wavelength): each half of the arm
// is a shorted quarter wave, an open circuit, so the line sees only the
// stepped-up antenna, 4 Za = 200 + j4X.
Design QuarterWaveHalves(float x) {
    Design d = DrivenElement(50.0f, x, 299.7925f, 0.5f);
    return d;
}

MatchInputs FoldedInputs(float z = 200.0f) {
    MatchInputs in;
    in.LineImpedance = z;
    in.SpacingM = 0.05f;
    in.ArmDiameterM = 0.123f;  // not an input of the folded dipole
    return in;
}

TEST(CalcFoldedMatch, ArmDiameterForTheStepUpAndLegCapacitors) {
    // X = 0.3: 1.2 ohms left, each leg's capacitor takes 0.6 ohm:
    // C = 10^6/(2 pi 299.7925 x 0.6) = 884.806 pF.
    const MatchResult r = CalcFoldedMatch(QuarterWaveHalves(0.3f), FoldedInputs());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchStatus, 1.0f);
    EXPECT_EQ(r.MatchType, "FOLDED");
    EXPECT_FALSE(r.SuggestedReactance);
    EXPECT_NEAR(*r.FoldedArmDiameter, 0.01f, 1e-7f);
    EXPECT_NEAR(*r.StepUpRatio, 4.0f, 1e-5f);
    EXPECT_NEAR(*r.MatchSectionZ0, 275.0918f, 2e-3f);
    EXPECT_NEAR(*r.MatchParam4, 884.806f, 0.05f);
    EXPECT_NEAR(*r.MatchParam1, 0.25f, 1e-7f) << "half the element, no boom";
}

// The 20 m beam of the examples: its driven element's halves (5.08 m) are
// not a quarter wave (5.29 m), so the shorted arm halves have a finite
// reactance whose sign matters. Worked here as a circuit: the stepped-up
// antenna in parallel with both arm halves, then the two leg capacitors in
// series with the line; the capacitors must leave no reactance, and the
// matched response of the overall plots must see the same line. A stub
// taken with the wrong sign gave 4323 pF instead of 3782 pF and left 0.8
// ohm of reactance.
TEST(CalcFoldedMatch, TheLegCapacitorsCancelTheReactanceOnANonResonantDriver) {
    const struct {
        float x, lengthM, capacitorPf;
    } cases[] = {{2.4362032f, 10.16f, 3781.93f}, {2.4362032f, 10.0f, 3692.92f}, {10.0f, 10.4f, 977.311f},
                 {30.0f, 10.16f, 329.033f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengthM);
        const float r = 22.353054f;
        Design d = DrivenElement(r, c.x, 14.175f, c.lengthM);
        d.ElementDiameter[2] = 0.025f;
        MatchInputs in;
        in.LineImpedance = 50.0f;
        in.SpacingM = 0.14514285f;  // the matcher's proposal for this beam
        const MatchResult m = CalcFoldedMatch(d, in);
        ASSERT_TRUE(m.Succeeded()) << m.Message;
        EXPECT_NEAR(*m.MatchParam4, c.capacitorPf, 0.05f);

        const double f = 14.175;
        const testing::Complex antenna(r, c.x);
        const double arms = 2.0 * testing::ShortedLineReactance(*m.MatchSectionZ0, *m.MatchParam1, f);
        const testing::Complex line = testing::Parallel(static_cast<double>(*m.StepUpRatio) * antenna,
                                                        testing::Complex(0.0, arms)) -
                                      testing::Complex(0.0, 2.0 * testing::CapacitorReactance(f, *m.MatchParam4));
        EXPECT_NEAR(line.imag(), 0.0, 0.02) << "ohms of reactance left";
        EXPECT_NEAR(line.real(), 50.0, 1.5) << "the step-up estimate";

        MatchState state;
        state.MatchType = m.MatchType;
        state.MatchParam1 = *m.MatchParam1;
        state.MatchParam4 = *m.MatchParam4;
        state.StepUpRatio = *m.StepUpRatio;
        state.MatchSectionZ0 = *m.MatchSectionZ0;
        state.LineImpedance = 50.0f;
        const FeedLineResponse seen = MatchedResponse(14.175f, r, c.x, state);
        ASSERT_TRUE(seen) << seen.status.message;
        EXPECT_NEAR(seen.VSWR, testing::Vswr(line, 50.0), 1e-3);
        EXPECT_LT(seen.VSWR, 1.025f);
    }
}

TEST(CalcFoldedMatch, LessThanOneOhmLeftNeedsNoCapacitor) {
    // X = 0.125: 0.5 ohm left, not worth a capacitor; still a design.
    const MatchResult r = CalcFoldedMatch(QuarterWaveHalves(0.125f), FoldedInputs());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(*r.MatchParam4, 0.0f);
    EXPECT_EQ(r.MatchType, "FOLDED");
}

TEST(CalcFoldedMatch, ArmLengthCarriesTheWholeBoomCorrection) {
    // Boom 0.04 m, correction factor 0.5: 0.25 + 0.5 x 0.04 = 0.27 m.
    Design d = QuarterWaveHalves(0.3f);
    d.BoomDiameter = 0.04f;
    d.BoomCorrectionFactor = 0.5f;
    const MatchResult r = CalcFoldedMatch(d, FoldedInputs());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_NEAR(*r.MatchParam1, 0.27f, 1e-7f);
}

TEST(CalcFoldedMatch, CapacitiveRemainderIsRefused) {
    // X = -0.1: -0.4 ohm left, which no series capacitor cancels.
    const MatchResult r = CalcFoldedMatch(QuarterWaveHalves(-0.1f), FoldedInputs());
    EXPECT_EQ(r.Message, kMatchTooMuchCapacitive);
    EXPECT_EQ(r.Message, "Too much capacitive reactance, match not possible. \r\n Try different values");
    EXPECT_EQ(r.MatchStatus, 0.0f);
    EXPECT_EQ(r.MatchType, "");
}

TEST(CalcFoldedMatch, StepUpBeyondReachNeedsTooThinAnArm) {
    // 10 ohms to 300: n = 5.477, ra = 0.05/10^4.477 = 1.7E-06 m.
    const MatchResult r = CalcFoldedMatch(DrivenElement(10.0f, 0.0f), FoldedInputs(300.0f));
    EXPECT_EQ(r.Message, "Required arm diameter too small try different values");
    EXPECT_EQ(r.MessageTitle, "Elemira Version 5.0");
    EXPECT_EQ(r.MatchStatus, 0.0f);
}

TEST(CalcFoldedMatch, NoSpacingOrLineStopsSilently) {
    MatchInputs noSpacing = FoldedInputs();
    noSpacing.SpacingM = 0.0f;
    for (const MatchInputs& in : {noSpacing, FoldedInputs(0.0f), FoldedInputs(-200.0f)}) {
        const MatchResult r = CalcFoldedMatch(QuarterWaveHalves(0.3f), in);
        EXPECT_EQ(r.Message, "");
        EXPECT_EQ(r.MatchStatus, 0.0f);
        EXPECT_FALSE(r.KeepsMatchType);
    }
}

TEST(CalcFoldedMatch, NoResistanceIsBadValues) {
    const MatchResult r = CalcFoldedMatch(DrivenElement(0.0f, 0.0f), FoldedInputs());
    EXPECT_EQ(r.Message, kMatchBadValues);
}

}  // namespace
}  // namespace elemira
