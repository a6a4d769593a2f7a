#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "classic/classic_calculate.h"
#include "match/match_calculators.h"
#include "match/matched_response.h"

namespace elemira {
namespace {

using Complex = std::complex<double>;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kC = 299.7925;

// The networks written out as circuits in double precision: shunt elements
// in parallel, the arm a shorted line of reactance Z0s*tan(beta*l) across the
// stepped-up antenna, series capacitors as -j/(omega*C).
Complex Parallel(Complex a, Complex b) { return a * b / (a + b); }
double SectionReactance(double fMHz, double lengthM, double z0s) {
    return z0s * std::tan(kTwoPi * fMHz / kC * lengthM);
}
double CapacitorReactance(double fMHz, double pF) { return 1e6 / (kTwoPi * fMHz * pF); }
double Rho(Complex z, double z0) { return std::abs((z - z0) / (z + z0)); }

MatchState Arm(const std::string& type, float lengthM, float n, float z0s, float c1Pf, float c2Pf = 0.0f) {
    MatchState m;
    m.MatchType = type;
    m.MatchParam1 = lengthM;
    m.StepUpRatio = n;
    m.MatchSectionZ0 = z0s;
    m.MatchParam4 = c1Pf;
    m.MatchParam5 = c2Pf;
    m.LineImpedance = 50.0f;
    return m;
}

void ExpectResponse(const FeedLineResponse& got, double rho, const std::string& what) {
    ASSERT_TRUE(got.status.ok) << what << ": " << got.status.message;
    EXPECT_NEAR(got.Rho, rho, 2e-5 + 1e-4 * rho) << what;
    const double vswr = (1 + rho) / (1 - rho);
    EXPECT_NEAR(got.VSWR, vswr, 1e-4 * vswr) << what;
    EXPECT_NEAR(got.MismatchTerm, 10 * std::log10(1 - rho * rho), 2e-4) << what;
}

TEST(MatchedResponse, DirectConnectionIsTheBareAntennaOnTheLine) {
    // 25 - j20 ohms on 50 ohms: rho^2 = 1025/6025.
    MatchState m;
    m.MatchType = "Direct Connection";
    m.LineImpedance = 50.0f;
    const FeedLineResponse r = MatchedResponse(14.2f, 25.0f, -20.0f, m);
    ASSERT_TRUE(r.status.ok);
    EXPECT_NEAR(r.Rho, 0.4124615f, 1e-6f);
    EXPECT_NEAR(r.VSWR, 2.4040322f, 1e-5f);
    EXPECT_NEAR(r.MismatchTerm, -0.8098705f, 1e-5f);

    // No match, an unknown name, or a name in the wrong case: the same.
    for (const char* type : {"", "SOMETHING", "tee", "Gamma"}) {
        m.MatchType = type;
        const FeedLineResponse other = MatchedResponse(14.2f, 25.0f, -20.0f, m);
        EXPECT_EQ(other.Rho, r.Rho) << type;
        EXPECT_EQ(other.VSWR, r.VSWR) << type;
    }
    // A perfect match: rho 0, VSWR 1, no loss.
    m.MatchType = "Direct Connection";
    const FeedLineResponse perfect = MatchedResponse(14.2f, 50.0f, 0.0f, m);
    EXPECT_EQ(perfect.Rho, 0.0f);
    EXPECT_EQ(perfect.VSWR, 1.0f);
    EXPECT_EQ(perfect.MismatchTerm, 0.0f);
}

TEST(MatchedResponse, EveryNetworkAgreesWithItsCircuit) {
    const double f = 14.6, r = 21.0, x = -14.0;  // off the design frequency
    const Complex za(r, x);
    const float len = 0.45f, n = 3.7f, z0s = 310.0f, c1 = 150.0f, c2 = 90.0f;
    const double p = SectionReactance(f, len, z0s);
    const double xc = CapacitorReactance(f, c1);
    const double xc2 = CapacitorReactance(f, c2);
    const Complex fullArm = Parallel(static_cast<double>(n) * za, Complex(0, 2 * p));
    const double omegaP = Parallel(Complex(0, p), Complex(0, -xc2)).imag();

    struct Case {
        MatchState match;
        Complex seen;  // impedance the line sees
    };
    MatchState lmatch, cmatch, hairpin;
    lmatch.MatchType = "LMATCH";
    lmatch.MatchParam4 = 0.35f;  // uH
    cmatch.MatchType = "CMATCH";
    cmatch.MatchParam4 = 220.0f;  // pF
    hairpin.MatchType = "HAIRPIN";
    hairpin.MatchParam1 = 0.6f;
    hairpin.MatchSectionZ0 = 400.0f;
    for (MatchState* m : {&lmatch, &cmatch, &hairpin}) m->LineImpedance = 50.0f;

    const std::vector<Case> cases = {
        // Tee and folded dipole: two leg capacitors in series with the line.
        {Arm("TEE", len, n, z0s, c1), fullArm - Complex(0, 2 * xc)},
        {Arm("FOLDED", len, n, z0s, c1), fullArm - Complex(0, 2 * xc)},
        {Arm("TEENOC", len, n, z0s, c1), fullArm},
        // Gamma: one arm, half the tee's transformation, one capacitor.
        {Arm("GAMMA", len, n, z0s, c1), 0.5 * fullArm - Complex(0, xc)},
        {Arm("GAMMANOC", len, n, z0s, c1), 0.5 * fullArm},
        // Omega: C2 across the arm's feed end, in parallel with the arm.
        {Arm("OMEGA", len, n, z0s, c1, c2),
         0.5 * Parallel(static_cast<double>(n) * za, Complex(0, 2 * omegaP)) - Complex(0, xc)},
        {lmatch, Parallel(za, Complex(0, kTwoPi * f * 0.35))},
        {cmatch, Parallel(za, Complex(0, -CapacitorReactance(f, 220.0)))},
        // The stored hairpin length is the rods' cut length, 0.975 of the
        // electrical length the stub has.
        {hairpin, Parallel(za, Complex(0, SectionReactance(f, 0.6 / 0.975, 400.0)))},
    };
    for (const Case& c : cases) {
        ExpectResponse(MatchedResponse(static_cast<float>(f), static_cast<float>(r), static_cast<float>(x), c.match),
                       Rho(c.seen, 50.0), c.match.MatchType);
    }
}

// Arm and capacitor of a gamma (halfForm) or tee match for Za on a line of
// impedance z, the way the match is designed: the arm reactance P makes the
// real part of the transformed impedance z, a series capacitor cancels the
// reactance Xt left over.
struct ArmDesign {
    double p;
    double xt;
};
ArmDesign DesignArm(double r, double x, double z, double n, bool tee) {
    const double a = tee ? 4 * z - 4 * n * r : 4 * z - 2 * n * r;
    const double b = 4 * x * n * z;
    const double cq = (r * r + x * x) * n * n * z;
    const double d = std::sqrt(b * b - 4 * a * cq);
    const double r1 = (-b + d) / (2 * a), r2 = (-b - d) / (2 * a);
    const double p = (r1 > 0 && r2 > 0) ? std::min(r1, r2) : std::max(r1, r2);
    const Complex zt = (tee ? 1.0 : 0.5) * Parallel(n * Complex(r, x), Complex(0, 2 * p));
    return {p, zt.imag()};
}

TEST(MatchedResponse, ArmMatchesArePerfectAtTheirDesignFrequency) {
    const double f0 = 14.2, z0s = 300.0, n = 4.0;
    struct Case {
        const char* type;
        double r, x;
        bool tee;
    };
    for (const Case& c : {Case{"TEE", 20.0, -10.0, true}, Case{"FOLDED", 20.0, -10.0, true},
                          Case{"GAMMA", 20.0, -30.0, false}}) {
        const ArmDesign arm = DesignArm(c.r, c.x, 50.0, n, c.tee);
        ASSERT_GT(arm.p, 0.0) << c.type;
        ASSERT_GT(arm.xt, 1.0) << c.type;
        const double length = std::atan(arm.p / z0s) / (kTwoPi * f0 / kC);
        // Gamma: one capacitor of reactance Xt. Tee and folded: one in each
        // leg, each carrying Xt/2, so each twice the capacitance.
        const double capacitorPf = 1e6 / (kTwoPi * f0 * (c.tee ? arm.xt / 2 : arm.xt));
        const MatchState m = Arm(c.type, static_cast<float>(length), static_cast<float>(n),
                                 static_cast<float>(z0s), static_cast<float>(capacitorPf));
        const FeedLineResponse got =
            MatchedResponse(static_cast<float>(f0), static_cast<float>(c.r), static_cast<float>(c.x), m);
        ASSERT_TRUE(got.status.ok) << c.type;
        EXPECT_LT(got.VSWR, 1.001f) << c.type;
        EXPECT_GT(got.MismatchTerm, -1e-4f) << c.type;
    }
}

TEST(MatchedResponse, DesignedHairpinGivesItsOwnVswrAtTheDesignFrequency) {
    // Za = 25 - j20 on 50 ohms, rods 0.004 m thick 0.05 m apart at 14.2 MHz:
    // the hairpin cancels the parallel reactance, leaving Rp = 25 + 400/25 =
    // 41 ohms, rho = 9/91, VSWR = 100/82 = 1.2195. The overall response must
    // see the same at the design frequency.
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 14.2f;
    d.ElementLength[2] = 10.0f;
    d.ElementDiameter[2] = 0.01f;
    d.ResultZinR = 25.0f;
    d.ResultZinX = -20.0f;
    MatchInputs in;
    in.LineImpedance = 50.0f;
    in.ArmDiameterM = 0.004f;
    in.SpacingM = 0.05f;
    const MatchResult designed = CalcHairpinMatch(d, in);
    ASSERT_TRUE(designed.Succeeded()) << designed.Message;
    EXPECT_NEAR(designed.MatchStatus, 100.0 / 82.0, 1e-4);
    ApplyMatchResult(designed, d);
    const FeedLineResponse seen = MatchedResponse(14.2f, 25.0f, -20.0f, MatchStateOf(d));
    ASSERT_TRUE(seen.status.ok) << seen.status.message;
    EXPECT_NEAR(seen.VSWR, 100.0 / 82.0, 1e-4);
    EXPECT_NEAR(seen.Rho, 9.0 / 91.0, 1e-5);
}

TEST(MatchedResponse, GammaRoundsOnlyItsNamedQuantities) {
    // The gamma match written out with 2*pi as 6.283185308 and c as
    // 299.7925: P, Xc, the quotient's operands and parts, X', rho, the VSWR
    // and the argument of the logarithm are single; everything between them
    // is formed in double.
    const float f = 14.35f, r = 23.5f, x = -11.25f;
    const MatchState m = Arm("GAMMA", 0.73f, 3.9f, 287.0f, 131.0f);
    const float p = static_cast<float>(287.0f * std::tan(static_cast<double>(f) / 299.7925 * 6.283185308 * 0.73f));
    const float xc = static_cast<float>(1e6 / (static_cast<double>(f) * 6.283185308 * 131.0f));
    const double n = 3.9f;
    const float numRe = static_cast<float>(-1.0 * p * n * x), numIm = static_cast<float>(1.0 * p * n * r);
    const float denRe = static_cast<float>(n * r), denIm = static_cast<float>(n * x + 2.0 * p);
    const double den = static_cast<double>(denRe) * denRe + static_cast<double>(denIm) * denIm;
    const float rt =
        static_cast<float>((static_cast<double>(denRe) * numRe + static_cast<double>(denIm) * numIm) / den);
    float xt = static_cast<float>((static_cast<double>(denRe) * numIm - static_cast<double>(denIm) * numRe) / den);
    xt = static_cast<float>(static_cast<double>(xt) - xc);
    const double below = rt - 50.0, above = rt + 50.0, xx = static_cast<double>(xt) * xt;
    const float rho = static_cast<float>(std::sqrt((below * below + xx) / (above * above + xx)));
    const float vswr = static_cast<float>((static_cast<double>(rho) + 1) / (1 - static_cast<double>(rho)));
    const float loss = static_cast<float>(10.0 * Log10(static_cast<float>(1 - static_cast<double>(rho) * rho)));

    const FeedLineResponse got = MatchedResponse(f, r, x, m);
    ASSERT_TRUE(got.status.ok) << got.status.message;
    EXPECT_EQ(got.Rho, rho);
    EXPECT_EQ(got.VSWR, vswr);
    EXPECT_EQ(got.MismatchTerm, loss);
}

TEST(MatchedResponse, FoldedDipoleWithoutCapacitorIsTheBareArm) {
    const MatchState folded = Arm("FOLDED", 0.5f, 4.0f, 300.0f, 0.0f);
    const MatchState teenoc = Arm("TEENOC", 0.5f, 4.0f, 300.0f, 0.0f);
    const FeedLineResponse a = MatchedResponse(14.0f, 18.0f, -6.0f, folded);
    const FeedLineResponse b = MatchedResponse(14.0f, 18.0f, -6.0f, teenoc);
    ASSERT_TRUE(a.status.ok) << a.status.message;
    EXPECT_EQ(a.Rho, b.Rho);
    EXPECT_EQ(a.VSWR, b.VSWR);
}

TEST(MatchedResponse, UndefinedCasesFailWithAMessage) {
    MatchState none;
    none.LineImpedance = 0.0f;  // no line impedance, no match: rho = 1
    MatchState negativeLine;
    negativeLine.LineImpedance = -50.0f;
    MatchState noInductor;  // shunt of 0 uH shorts the feed point: rho = 1
    noInductor.MatchType = "LMATCH";
    noInductor.LineImpedance = 50.0f;
    MatchState noShuntCapacitor = noInductor;
    noShuntCapacitor.MatchType = "CMATCH";

    const std::vector<std::pair<std::string, MatchState>> cases = {
        {"line impedance 0", none},
        {"negative line impedance", negativeLine},
        {"LMATCH of 0 uH", noInductor},
        {"CMATCH of 0 pF", noShuntCapacitor},
        {"GAMMA without capacitance", Arm("GAMMA", 0.4f, 4.0f, 300.0f, 0.0f)},
        {"TEE without capacitance", Arm("TEE", 0.4f, 4.0f, 300.0f, 0.0f)},
        {"OMEGA without C2", Arm("OMEGA", 0.4f, 4.0f, 300.0f, 100.0f, 0.0f)},
        {"OMEGA without C1", Arm("OMEGA", 0.4f, 4.0f, 300.0f, 0.0f, 100.0f)},
    };
    for (const auto& [what, match] : cases) {
        const FeedLineResponse r = MatchedResponse(14.2f, 25.0f, -20.0f, match);
        EXPECT_FALSE(r.status.ok) << what;
        EXPECT_NE(r.status.message.find("14.2 MHz"), std::string::npos) << what << ": " << r.status.message;
        EXPECT_TRUE(std::isfinite(r.Rho) && std::isfinite(r.VSWR) && std::isfinite(r.MismatchTerm)) << what;
    }
    // The antenna without resistance, directly on the line.
    MatchState direct;
    direct.MatchType = "Direct Connection";
    direct.LineImpedance = 50.0f;
    EXPECT_FALSE(MatchedResponse(14.2f, 0.0f, 30.0f, direct).status.ok);
}

TEST(MatchedResponse, StateComesFromTheDesign) {
    Design d;
    d.MatchType = "OMEGA";
    d.MatchParam1 = 0.3f;
    d.MatchParam2 = 0.05f;
    d.MatchParam4 = 120.0f;
    d.MatchParam5 = 80.0f;
    d.StepUpRatio = 4.5f;
    d.MatchSectionZ0 = 280.0f;
    d.LineImpedance = 75.0f;
    const MatchState m = MatchStateOf(d);
    EXPECT_EQ(m.MatchType, "OMEGA");
    EXPECT_EQ(m.MatchParam1, 0.3f);
    EXPECT_EQ(m.MatchParam4, 120.0f);
    EXPECT_EQ(m.MatchParam5, 80.0f);
    EXPECT_EQ(m.StepUpRatio, 4.5f);
    EXPECT_EQ(m.MatchSectionZ0, 280.0f);
    EXPECT_EQ(m.LineImpedance, 75.0f);
}

}  // namespace
}  // namespace elemira
