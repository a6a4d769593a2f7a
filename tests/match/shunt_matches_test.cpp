#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <string>

#include "match/match_calculators.h"
#include "match/match_messages.h"
#include "match_test_support.h"

namespace elemira {
namespace {

using testing::CapacitorReactance;
using testing::Complex;
using testing::DrivenElement;
using testing::InductorReactance;
using testing::Parallel;
using testing::ShortedLineReactance;

MatchInputs Line(float z) {
    MatchInputs in;
    in.LineImpedance = z;
    return in;
}

TEST(CalcInductorMatch, CapacitiveAntennaOnFiftyOhms) {
    // Za = 25 - j20 on 50 ohms at 14.2 MHz. As a parallel circuit Za is
    // Rp = 25 + 400/25 = 41 ohms with -j(20 + 625/20) = -j51.25 ohms. The
    // inductor cancels the 51.25 ohms: L = 51.25/(2 pi 14.2) = 0.574415 uH.
    // 41 ohms on 50: rho = 9/91, VSWR = 100/82 = 1.219512. A perfect match
    // needs Rp = 50: X^2 = 25 (50 - 25), X = -25 ohms.
    const MatchResult r = CalcInductorMatch(DrivenElement(25.0f, -20.0f), Line(50.0f));
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "LMATCH");
    EXPECT_EQ(r.Message, "");
    EXPECT_NEAR(r.MatchStatus, 1.219512f, 2e-6f);
    ASSERT_TRUE(r.SuggestedReactance);
    EXPECT_NEAR(*r.SuggestedReactance, -25.0f, 1e-5f);
    ASSERT_TRUE(r.MatchParam4);
    EXPECT_NEAR(*r.MatchParam4, 0.574415f, 1e-6f);
    EXPECT_FALSE(r.MatchParam1);

    // The circuit: the inductor across the antenna leaves 41 ohms, no reactance.
    const Complex zin = Parallel(Complex(25, -20), Complex(0, InductorReactance(14.2, *r.MatchParam4)));
    EXPECT_NEAR(zin.real(), 41.0, 1e-4);
    EXPECT_NEAR(zin.imag(), 0.0, 1e-4);
}

TEST(CalcCapacitorMatch, InductiveAntennaOnFiftyOhms) {
    // Za = 25 + j20: the mirror of the inductor case. The capacitor's
    // reactance is 51.25 ohms: C = 10^6/(2 pi 14.2 x 51.25) = 218.6945 pF;
    // the same VSWR 1.219512, and X = +25 ohms for a perfect match.
    const MatchResult r = CalcCapacitorMatch(DrivenElement(25.0f, 20.0f), Line(50.0f));
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "CMATCH");
    EXPECT_NEAR(r.MatchStatus, 1.219512f, 2e-6f);
    ASSERT_TRUE(r.SuggestedReactance);
    EXPECT_NEAR(*r.SuggestedReactance, 25.0f, 1e-5f);
    ASSERT_TRUE(r.MatchParam4);
    EXPECT_NEAR(*r.MatchParam4, 218.6945f, 2e-3f);

    const Complex zin = Parallel(Complex(25, 20), Complex(0, -CapacitorReactance(14.2, *r.MatchParam4)));
    EXPECT_NEAR(zin.real(), 41.0, 1e-4);
    EXPECT_NEAR(zin.imag(), 0.0, 1e-4);
}

TEST(CalcHairpinMatch, ShortedStubOfTheDefaultRods) {
    // Za = 25 - j20 on 50 ohms at 144 MHz, rods 0.001 m thick 0.04 m apart.
    // Line of the rods: 276 log10(80) = 525.2528 ohms. It must show +j51.25:
    // theta = atan(51.25/525.2528) = 5.572827 degrees, 0.0322278 m of the
    // 2.081893 m wavelength, cut to 0.975 of that: 0.0314222 m.
    MatchInputs in = Line(50.0f);
    in.ArmDiameterM = 0.001f;
    in.SpacingM = 0.04f;
    const MatchResult r = CalcHairpinMatch(DrivenElement(25.0f, -20.0f, 144.0f), in);
    ASSERT_TRUE(r.Succeeded()) << r.Message;
    EXPECT_EQ(r.MatchType, "HAIRPIN");
    EXPECT_NEAR(r.MatchStatus, 1.219512f, 2e-6f);
    EXPECT_NEAR(*r.SuggestedReactance, -25.0f, 1e-5f);
    EXPECT_NEAR(*r.MatchSectionZ0, 525.2528f, 1e-3f);
    EXPECT_NEAR(*r.MatchParam1, 0.0314222f, 1e-7f);
    EXPECT_EQ(*r.MatchParam4, 0.0f);

    // The rods' electrical length (the cut length / 0.975) shows +j51.25.
    EXPECT_NEAR(ShortedLineReactance(*r.MatchSectionZ0, *r.MatchParam1 / 0.975, 144.0), 51.25, 1e-3);
}

struct Refusal {
    const char* what;
    MatchKind kind;
    float r, x, z;
    std::string message;  // "" = a silent stop
    // Refused only for the sign of the reactance, with the resistance fit
    // for the line: the reactance of a perfect match, +-sqrt(R (Z - R)).
    std::optional<float> suggested = std::nullopt;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class ShuntRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ShuntRefusal, DesignsNothing) {
    const Refusal& c = GetParam();
    MatchInputs in = Line(c.z);
    in.ArmDiameterM = 0.001f;
    in.SpacingM = 0.04f;
    const MatchResult r = CalculateMatch(c.kind, DrivenElement(c.r, c.x), in);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(r.MessageTitle, "");
    EXPECT_EQ(r.MatchStatus, 0.0f);
    EXPECT_EQ(r.MatchType, "");
    EXPECT_FALSE(r.KeepsMatchType);
    EXPECT_FALSE(r.MatchParam4);
    EXPECT_EQ(r.SuggestedReactance.has_value(), c.suggested.has_value());
    if (c.suggested && r.SuggestedReactance) { EXPECT_NEAR(*r.SuggestedReactance, *c.suggested, 1e-5f); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShuntRefusal,
    ::testing::Values(
        // A capacitor only cancels inductive reactance, an inductor or a
        // hairpin only capacitive; the sign test comes before everything.
        // Only the sign is wrong: the reactance of a perfect match, sqrt(25 x 25)
        // = 25 ohms of the sign the network needs, goes with the refusal.
        Refusal{"CapacitorOnCapacitive", MatchKind::Capacitor, 25, -20, 50, kMatchNeedsInductiveAntenna, 25.0f},
        Refusal{"HairpinOnInductive", MatchKind::Hairpin, 25, 20, 50, kMatchNeedsCapacitiveAntenna, -25.0f},
        Refusal{"InductorOnInductive", MatchKind::Inductor, 25, 20, 50, kMatchNeedsCapacitiveAntenna, -25.0f},
        // The sign and something more: no suggestion.
        Refusal{"InductorSignBeforeLine", MatchKind::Inductor, 0, 20, 0, kMatchNeedsCapacitiveAntenna},
        Refusal{"HairpinSignAndResistanceAboveLine", MatchKind::Hairpin, 75, 20, 50, kMatchNeedsCapacitiveAntenna},
        Refusal{"CapacitorSignAndNoResistance", MatchKind::Capacitor, 0, -20, 50, kMatchNeedsInductiveAntenna},
        // Shunt networks only step the resistance up: R above Z is refused
        // even with the reactance of the right sign.
        Refusal{"CapacitorResistanceAboveLine", MatchKind::Capacitor, 75, 10, 50, kMatchResistanceAboveLine},
        Refusal{"InductorResistanceAboveLine", MatchKind::Inductor, 75, -10, 50, kMatchResistanceAboveLine},
        Refusal{"HairpinResistanceAboveLine", MatchKind::Hairpin, 75, -10, 50, kMatchResistanceAboveLine},
        // No line: the inductor and hairpin stop without a word; the
        // capacitor finds the line below the resistance.
        Refusal{"InductorNoLine", MatchKind::Inductor, 25, -20, 0, ""},
        Refusal{"HairpinNegativeLine", MatchKind::Hairpin, 25, -20, -50, ""},
        Refusal{"CapacitorNoLine", MatchKind::Capacitor, 25, 20, 0, kMatchResistanceAboveLine},
        // No reactance: R^2/X divides by zero in all three.
        Refusal{"CapacitorNoReactance", MatchKind::Capacitor, 25, 0, 50, kMatchBadValues},
        Refusal{"InductorNoReactance", MatchKind::Inductor, 25, 0, 50, kMatchBadValues},
        Refusal{"HairpinNoReactance", MatchKind::Hairpin, 25, 0, 50, kMatchBadValues},
        // No resistance: the parallel resistance X^2/R divides by zero,
        // before the line is looked at.
        Refusal{"HairpinNoResistance", MatchKind::Hairpin, 0, -20, 0, kMatchBadValues},
        Refusal{"CapacitorNoResistance", MatchKind::Capacitor, 0, 20, 50, kMatchBadValues},
        // A negative resistance gives no real matching reactance.
        Refusal{"InductorNegativeResistance", MatchKind::Inductor, -5, -20, 50, kMatchBadValues}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST(CalcHairpinMatch, RodsOfNoThicknessOrSpacingAreBadValues) {
    for (auto [d, s] : {std::pair{0.0f, 0.04f}, std::pair{0.001f, 0.0f}}) {
        MatchInputs in = Line(50.0f);
        in.ArmDiameterM = d;
        in.SpacingM = s;
        const MatchResult r = CalcHairpinMatch(DrivenElement(25.0f, -20.0f, 144.0f), in);
        EXPECT_EQ(r.Message, kMatchBadValues) << d << " " << s;
        EXPECT_EQ(r.MatchStatus, 0.0f);
    }
}

TEST(CalcInductorMatch, ExactMatchGivesVswrOne) {
    // Za = 25 - j25 on 50: Rp = 25 + 625/25 = 50.
    const MatchResult r = CalcInductorMatch(DrivenElement(25.0f, -25.0f), Line(50.0f));
    ASSERT_TRUE(r.Succeeded());
    EXPECT_FLOAT_EQ(r.MatchStatus, 1.0f);
    EXPECT_NEAR(*r.SuggestedReactance, -25.0f, 1e-5f);
}

}  // namespace
}  // namespace elemira
