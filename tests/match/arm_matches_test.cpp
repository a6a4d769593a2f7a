#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "match/match_arithmetic.h"
#include "match/match_calculators.h"
#include "match/match_messages.h"
#include "match_test_support.h"

namespace elemira {
namespace {

using testing::CapacitorReactance;
using testing::Complex;
using testing::DrivenElement;
using testing::Parallel;
using testing::ShortedLineReactance;
using testing::Vswr;

// An arm as thick as the element (0.01 m), 0.05 m from it, on 50 ohms.
// Equal conductors step up by N = 4 exactly (A1 = A2 = acosh 5), and the
// two form a line of 60 acosh((0.0025 - 2 x 0.000025)/0.00005) = 60 acosh 49
// = 275.0918 ohms.
MatchInputs EqualArm() {
    MatchInputs in;
    in.LineImpedance = 50.0f;
    in.ArmDiameterM = 0.01f;
    in.SpacingM = 0.05f;
    in.C2Pf = 100.0f;
    return in;
}

constexpr double kArmZ0 = 275.0918;

// The refusal of an arm that cannot bring the antenna's resistance up to the
// 50 ohm line; equal conductors step up by 4 at any spacing, so only a
// thinner arm helps.
std::string TooLow(const char* r, const char* reached) {
    return std::string("MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\nThe arm steps the antenna's ") + r +
           " ohms up only to " + reached + " ohms, below the 50 ohm line: use a thinner arm.";
}

TEST(CalcGammaMatch, ArmAndCapacitorOfAWorkedExample) {
    // Za = 20 - j15 at 14.2 MHz. Half form, real part = 50:
    //   (4Z - 2NR) P^2 + 4XNZ P + (R^2 + X^2) N^2 Z = 40 P^2 - 12000 P + 500000 = 0,
    //   P = (12000 +- 8000)/80 = 250 or 50; the smaller, 50 ohms, is taken.
    // Zt = j50 x 4 Za / (4 Za + j100) = (3000 + j4000)/(80 + j40) = 50 + j25.
    // C = 1/(2 pi 14.2 MHz x 25 ohms) = 448.3238 pF.
    // Arm: 275.0918 tan(beta l) = 50, l = atan(0.181758)/(2 pi) x 21.11215 m
    // = 0.604128 m.
    const MatchResult r = CalcGammaMatch(DrivenElement(20.0f, -15.0f), EqualArm());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchStatus, 1.0f);
    EXPECT_EQ(r.MatchType, "GAMMA");
    EXPECT_FALSE(r.SuggestedReactance);
    EXPECT_EQ(*r.StepUpRatio, 4.0f);
    EXPECT_NEAR(*r.MatchSectionZ0, kArmZ0, 1e-3);
    EXPECT_NEAR(*r.MatchParam1, 0.604128f, 2e-6f);
    EXPECT_NEAR(*r.MatchParam4, 448.3238f, 2e-3f);
    EXPECT_FALSE(r.FoldedArmDiameter) << "the arm diameter is the user's";

    // The circuit: the arm (a shorted line) across the stepped-up antenna,
    // halved, then the series capacitor: 50 ohms, no reactance.
    const double p = ShortedLineReactance(*r.MatchSectionZ0, *r.MatchParam1, 14.2);
    EXPECT_NEAR(p, 50.0, 1e-3);
    const Complex zin = Parallel(4.0 * Complex(20, -15), Complex(0, 2 * p)) / 2.0 -
                        Complex(0, CapacitorReactance(14.2, *r.MatchParam4));
    EXPECT_NEAR(Vswr(zin, 50), 1.0, 1e-4);
}

TEST(CalcTeeMatch, TakesTheShorterArmOfTheTwo) {
    // Za = 10 - j15, full form: 40 P^2 - 12000 P + 260000 = 0,
    // P = (12000 +- 10119.29)/80 = 276.4911 or 23.5089 ohms: the tee takes
    // 23.5089. Both give 50 ohms; with the shorter arm
    // 4 Za || j2P = 50 + j63.2456, two leg capacitors of 31.6228 ohms each:
    // C = 10^6/(2 pi 14.2 x 31.6228) = 354.4311 pF. Arm 0.286453 m.
    const MatchResult r = CalcTeeMatch(DrivenElement(10.0f, -15.0f), EqualArm());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchStatus, 1.0f);
    EXPECT_EQ(r.MatchType, "TEE");
    EXPECT_NEAR(*r.MatchParam1, 0.286453f, 2e-6f);
    EXPECT_NEAR(*r.MatchParam4, 354.4311f, 2e-3f);

    const double p = ShortedLineReactance(*r.MatchSectionZ0, *r.MatchParam1, 14.2);
    EXPECT_NEAR(p, 23.5089, 1e-3);
    const Complex zin = Parallel(4.0 * Complex(10, -15), Complex(0, 2 * p)) -
                        2.0 * Complex(0, CapacitorReactance(14.2, *r.MatchParam4));
    EXPECT_NEAR(Vswr(zin, 50), 1.0, 1e-4);
}

TEST(CalcOmegaMatch, ShuntCapacitorShortensTheArm) {
    // The gamma example with C2 = 100 pF: Xc2 = 10^6/(2 pi 14.2 x 100)
    // = 112.0809 ohms across the arm, so the arm itself need only show
    // Ps = 50 x 112.0809/162.0809 = 34.5756 ohms: 0.420120 m. C1 as the
    // gamma's C, 448.3238 pF.
    const MatchResult r = CalcOmegaMatch(DrivenElement(20.0f, -15.0f), EqualArm());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "OMEGA");
    EXPECT_NEAR(*r.MatchParam1, 0.420120f, 2e-6f);
    EXPECT_NEAR(*r.MatchParam4, 448.3238f, 2e-3f);

    const double stub = ShortedLineReactance(*r.MatchSectionZ0, *r.MatchParam1, 14.2);
    const Complex shunt = Parallel(Complex(0, stub), Complex(0, -CapacitorReactance(14.2, 100.0)));
    EXPECT_NEAR(shunt.imag(), 50.0, 1e-3);
    const Complex zin = Parallel(4.0 * Complex(20, -15), 2.0 * shunt) / 2.0 -
                        Complex(0, CapacitorReactance(14.2, *r.MatchParam4));
    EXPECT_NEAR(Vswr(zin, 50), 1.0, 1e-4);
}

struct RootCase {
    float r1, r2;
    float gammaAndTee;
    float omega;
};

TEST(ArmRootChoice, GammaAndTeeTakeTheSmallerPositiveOmegaTakesR2) {
    const RootCase cases[] = {
        {250.0f, 50.0f, 50.0f, 50.0f},
        {50.0f, 250.0f, 50.0f, 250.0f},  // the omega keeps r2 though r1 is smaller
        {-5.0f, 30.0f, 30.0f, 30.0f},
        {30.0f, -5.0f, 30.0f, 30.0f},
        {0.0f, 5.0f, 5.0f, 5.0f},
        {7.0f, 7.0f, 7.0f, 7.0f},
        {-1.0f, -2.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const RootCase& c : cases) {
        EXPECT_EQ(SmallerPositiveRoot(c.r1, c.r2), c.gammaAndTee) << c.r1 << ", " << c.r2;
        EXPECT_EQ(OmegaRoot(c.r1, c.r2), c.omega) << c.r1 << ", " << c.r2;
    }
}

TEST(CalcGammaMatch, StepUpExactlyReachingTheLinePasses) {
    // N R = 4 x 12.5 = 50 = Z: feasible. (a = 100, b = -16000,
    // cq = 445000, d = 78 000 000: a real arm.) 12.4 ohms is not.
    const MatchResult exact = CalcGammaMatch(DrivenElement(12.5f, -20.0f), EqualArm());
    EXPECT_TRUE(exact.Succeeded()) << exact.Message;
    const MatchResult below = CalcGammaMatch(DrivenElement(12.4f, -20.0f), EqualArm());
    EXPECT_EQ(below.Message, TooLow("12.4", "49.6"));
    EXPECT_EQ(below.MatchStatus, 0.0f);
    // The tee's two arms need only 2 N R = Z: 6.25 ohms.
    EXPECT_TRUE(CalcTeeMatch(DrivenElement(6.25f, -20.0f), EqualArm()).Succeeded());
    EXPECT_EQ(CalcTeeMatch(DrivenElement(6.2f, -20.0f), EqualArm()).Message, TooLow("6.2", "49.6"));
}

struct ArmRefusal {
    const char* what;
    MatchKind kind;
    float r, x;
    MatchInputs in;
    std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ArmRefusal& c, std::ostream* os) { *os << c.what; }

class ArmMatchRefusal : public ::testing::TestWithParam<ArmRefusal> {};

TEST_P(ArmMatchRefusal, DesignsNothing) {
    const ArmRefusal& c = GetParam();
    const MatchResult r = CalculateMatch(c.kind, DrivenElement(c.r, c.x), c.in);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(r.MatchStatus, 0.0f);
    EXPECT_EQ(r.MatchType, "");
    EXPECT_FALSE(r.MatchParam1);
    EXPECT_FALSE(r.MatchParam4);
}

MatchInputs With(float z, float diameter, float spacing) {
    MatchInputs in = EqualArm();
    in.LineImpedance = z;
    in.ArmDiameterM = diameter;
    in.SpacingM = spacing;
    return in;
}

MatchInputs WithC2(float c2) {
    MatchInputs in = EqualArm();
    in.C2Pf = c2;
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmMatchRefusal,
    ::testing::Values(
        // No reactance: 40 P^2 + 0 P + 320000 = 0 has no real root. The
        // most one arm makes of 20 ohms is N R / 2 = 40 ohms (N = 4).
        ArmRefusal{"GammaNoRealArm", MatchKind::Gamma, 20, 0, EqualArm(), TooLow("20", "40")},
        // Inductive: both roots negative, no arm.
        ArmRefusal{"GammaInductiveNoPositiveRoot", MatchKind::Gamma, 20, 20, EqualArm(), TooLow("20", "40")},
        ArmRefusal{"OmegaInductiveNoPositiveRoot", MatchKind::Omega, 20, 20, EqualArm(), TooLow("20", "40")},
        // The step-up itself falls short: N R = 48 < 50; the tee's two arms
        // 2 N R = 48 from 6 ohms.
        ArmRefusal{"GammaStepUpShort", MatchKind::Gamma, 12, -5, EqualArm(), TooLow("12", "48")},
        ArmRefusal{"TeeStepUpShort", MatchKind::Tee, 6, -5, EqualArm(), TooLow("6", "48")},
        // A capacitive antenna whose stepped-up |Za|^2/2R stays short:
        // 4 x (24^2 + 3^2)/48 = 48.75 ohms.
        ArmRefusal{"GammaCapacitiveShort", MatchKind::Gamma, 24, -3, EqualArm(), TooLow("24", "48.8")},
        // An arm three times as thick as the element steps up by less than
        // 4 (2.37 here), and by more the farther it is: the advice names the
        // spacing too.
        ArmRefusal{"GammaThickArmShort", MatchKind::Gamma, 10, -5, With(50, 0.03f, 0.05f),
                   "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\nThe arm steps the antenna's 10 ohms up only to "
                   "23.7 ohms, below the 50 ohm line: use a thinner arm or a wider spacing."},
        // N R = 2 Z: the quadratic's leading term vanishes and the root
        // formula divides by zero.
        ArmRefusal{"GammaLeadingTermZero", MatchKind::Gamma, 25, -15, EqualArm(), kMatchBadValues},
        // The arm inside the element: the line's ArcCosh falls below 1.
        ArmRefusal{"TeeArmTouchingElement", MatchKind::Tee, 20, -15, With(50, 0.01f, 0.009f), kMatchBadValues},
        // No omega shunt capacitor: its reactance is a division by zero.
        ArmRefusal{"OmegaNoC2", MatchKind::Omega, 20, -15, WithC2(0.0f), kMatchBadValues},
        // Silent stops on inputs of 0 or less.
        ArmRefusal{"GammaNoLine", MatchKind::Gamma, 20, -15, With(0, 0.01f, 0.05f), ""},
        ArmRefusal{"TeeNoArm", MatchKind::Tee, 20, -15, With(50, 0, 0.05f), ""},
        ArmRefusal{"OmegaNegativeSpacing", MatchKind::Omega, 20, -15, With(50, 0.01f, -0.05f), ""}),
    [](const ::testing::TestParamInfo<ArmRefusal>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace elemira
