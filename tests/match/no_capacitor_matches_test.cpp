#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/match_calculators.h"
#include "match/match_messages.h"
#include "match_test_support.h"

namespace elemira {
namespace {

using testing::Complex;
using testing::DrivenElement;
using testing::Parallel;
using testing::ShortedLineReactance;

// Equal arm (N = 4, line 275.0918 ohms) on 50 ohms, as in the gamma tests.
MatchInputs EqualArm() {
    MatchInputs in;
    in.LineImpedance = 50.0f;
    in.ArmDiameterM = 0.01f;
    in.SpacingM = 0.05f;
    return in;
}

TEST(CalcTeeNoCMatch, ResistiveResultComparedWithHalfTheLine) {
    // Za = 10 - j5. The arm that leaves no reactance:
    // P = (N/2)(R^2 + X^2)/|X| = 2 x 125/5 = 50 ohms; what remains of the
    // half form is N |Za|^2/(2R) = 4 x 125/20 = 25 ohms = Z/2: VSWR 1.
    // Perfect when X^2 = ZR/N - R^2 = 125 - 100: X = -5, as here.
    // Arm: 275.0918 tan(beta l) = 50, 0.604128 m at 14.2 MHz.
    const MatchResult r = CalcTeeNoCMatch(DrivenElement(10.0f, -5.0f), EqualArm());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "TEENOC");
    EXPECT_NEAR(r.MatchStatus, 1.0f, 1e-4f);
    EXPECT_NEAR(*r.SuggestedReactance, -5.0f, 1e-5f);
    EXPECT_NEAR(*r.MatchParam1, 0.604128f, 2e-6f);
    EXPECT_EQ(*r.StepUpRatio, 4.0f);
    EXPECT_FALSE(r.MatchParam4);

    // The tee's two arms: 4 Za || j2P, on 50 ohms.
    const double p = ShortedLineReactance(*r.MatchSectionZ0, *r.MatchParam1, 14.2);
    const Complex zin = Parallel(4.0 * Complex(10, -5), Complex(0, 2 * p));
    EXPECT_NEAR(zin.real(), 50.0, 1e-3);
    EXPECT_NEAR(zin.imag(), 0.0, 1e-3);
}

TEST(CalcGammaNoCMatch, ResistiveResultComparedWithTheLine) {
    // The same antenna and arm: 25 ohms left, now against Z = 50: VSWR 2.
    // Perfect when X^2 = 2ZR/N - R^2 = 250 - 100: X = -12.24745.
    const MatchResult r = CalcGammaNoCMatch(DrivenElement(10.0f, -5.0f), EqualArm());
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "GAMMANOC");
    EXPECT_NEAR(r.MatchStatus, 2.0f, 1e-4f);
    EXPECT_NEAR(*r.SuggestedReactance, -12.24745f, 1e-5f);
    EXPECT_NEAR(*r.MatchParam1, 0.604128f, 2e-6f);
}

TEST(ArmWithoutCapacitor, InductiveAntennaWouldNeedANegativeArm) {
    // Za = 5 + j10 passes the limit (25 <= 50 x 5/4) but asks for
    // P = -2 x 125/10 = -25 ohms: an arm of negative length. Only the
    // antenna's reactance is wrong, so the refusal carries the reactance of
    // a perfect match, -sqrt(Q - R^2): tee Q = ZR/N = 62.5, -sqrt(37.5);
    // gamma Q = 125, -sqrt(100) = -10.
    struct Case {
        MatchResult (*calc)(const Design&, const MatchInputs&);
        float suggested;
        const char* shown;
    };
    for (const Case& c : {Case{CalcTeeNoCMatch, -6.123724f, "-6.1"}, Case{CalcGammaNoCMatch, -10.0f, "-10"}}) {
        const MatchResult r = c.calc(DrivenElement(5.0f, 10.0f), EqualArm());
        EXPECT_EQ(r.Message, std::string("MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\n"
                                         "The antenna is inductive (X = +10 ohms) and an arm without a capacitor "
                                         "needs it capacitive: adjust the driver to the suggested reactance of ") +
                                 c.shown + " ohms.");
        EXPECT_EQ(r.MatchStatus, 0.0f);
        EXPECT_EQ(r.MatchType, "");
        EXPECT_FALSE(r.MatchParam1);
        ASSERT_TRUE(r.SuggestedReactance.has_value());
        EXPECT_NEAR(*r.SuggestedReactance, c.suggested, 1e-5f);
    }
}

TEST(ArmWithoutCapacitor, ResistanceBeyondTheLimit) {
    // R = 20: R^2 = 400 is above the tee's ZR/N = 250 but not the gamma's
    // 2ZR/N = 500. Whatever the reactance, the tee's two arms leave at
    // least N R = 80 ohms: no reactance helps, so none is suggested, and a
    // thicker arm (equal conductors step up by 4 at any spacing) would.
    const MatchResult tee = CalcTeeNoCMatch(DrivenElement(20.0f, -15.0f), EqualArm());
    EXPECT_EQ(tee.Message,
              "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\n"
              "The arm steps the antenna's 20 ohms up to at least 80 ohms, above the 50 ohm line: "
              "use a thicker arm.");
    EXPECT_FALSE(tee.SuggestedReactance);
    EXPECT_TRUE(CalcGammaNoCMatch(DrivenElement(20.0f, -15.0f), EqualArm()).Succeeded());
    // The gamma's one arm leaves at least N R / 2: 30 x 4 / 2 = 60 ohms.
    EXPECT_EQ(CalcGammaNoCMatch(DrivenElement(30.0f, -15.0f), EqualArm()).Message,
              "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\n"
              "The arm steps the antenna's 30 ohms up to at least 60 ohms, above the 50 ohm line: "
              "use a thicker arm.");
}

TEST(ArmWithoutCapacitor, NoReactanceIsBadValues) {
    // P = -(N/2)(R^2 + X^2)/X divides by zero.
    for (auto calc : {CalcTeeNoCMatch, CalcGammaNoCMatch}) {
        EXPECT_EQ(calc(DrivenElement(10.0f, 0.0f), EqualArm()).Message, kMatchBadValues);
    }
}

TEST(ArmWithoutCapacitor, InputsOfZeroStopSilently) {
    MatchInputs noArm = EqualArm();
    noArm.ArmDiameterM = 0.0f;
    MatchInputs noLine = EqualArm();
    noLine.LineImpedance = 0.0f;
    for (auto calc : {CalcTeeNoCMatch, CalcGammaNoCMatch}) {
        for (const MatchInputs& in : {noArm, noLine}) {
            const MatchResult r = calc(DrivenElement(10.0f, -5.0f), in);
            EXPECT_EQ(r.Message, "");
            EXPECT_EQ(r.MatchStatus, 0.0f);
        }
    }
}

}  // namespace
}  // namespace elemira
