#include "match/matched_response.h"

#include <cmath>

#include "core/log10.h"
#include "core/complex_arith.h"
#include "core/number_text.h"
#include "core/exact_single_rounding.h"  // last: keeps the float roundings

namespace elemira {

namespace {

// 2*pi and the speed of light (m*MHz) as the rest of the program writes them.
// Every quantity below is formed in double and rounded to single once, where
// it is stored.
constexpr double kTwoPi = 6.283185308;
constexpr double kLightMetresMHz = 299.7925;
// The hairpin's rods are cut to this fraction of the electrical length.
constexpr double kHairpinShortening = 0.975;

// Impedance presented to the feed line, or why it cannot be formed.
struct LineSideImpedance {
    bool defined = true;
    float r = 0.0f;
    float x = 0.0f;
};

LineSideImpedance Undefined() { return {false, 0.0f, 0.0f}; }

// Reactance of a capacitor of capacitancePf at frequencyMHz: 1/(2 pi f C),
// 10^6 from MHz and pF. False when either is zero.
bool CapacitorReactance(float frequencyMHz, float capacitancePf, float& reactanceOhm) {
    const double den = static_cast<double>(frequencyMHz) * kTwoPi * capacitancePf;
    if (den == 0.0) return false;
    reactanceOhm = static_cast<float>(1000000.0 / den);
    return true;
}

// Arm, stub or hairpin section: a shorted line of impedance Z0s and length
// MatchParam1 has the input reactance Z0s*tan(beta*l).
float SectionReactance(float frequencyMHz, const MatchState& m) {
    const double angle = static_cast<double>(frequencyMHz) / kLightMetresMHz * kTwoPi * m.MatchParam1;
    return static_cast<float>(m.MatchSectionZ0 * std::tan(angle));
}

// Stepped-up antenna N*Za in parallel with the section, seen at the arm:
// k*P*N*Za*j / (N*Za + j*2P). The tee (two arms) has k = 2, the gamma k = 1.
LineSideImpedance ArmTransform(float r, float x, float p, float n, double k) {
    const double pd = p;
    const double nd = n;
    const float numRe = static_cast<float>(-k * pd * nd * x);
    const float numIm = static_cast<float>(k * pd * nd * r);
    const float denRe = static_cast<float>(nd * r);
    const float denIm = static_cast<float>(nd * x + 2.0 * pd);
    if (denRe == 0.0f && denIm == 0.0f) return Undefined();
    return {true, ComplexDivRe(numRe, numIm, denRe, denIm), ComplexDivIm(numRe, numIm, denRe, denIm)};
}

// A shunt reactance b across the feed point: jb*(R + jX) / (R + j(X + b)).
LineSideImpedance ShuntTransform(float r, float x, float b) {
    const double rd = r;
    const double xd = x;
    const double bd = b;
    const double sum = xd + bd;
    const double den = sum * sum + rd * rd;
    if (den == 0.0) return Undefined();
    return {true, static_cast<float>((sum * bd * rd - bd * rd * xd) / den),
            static_cast<float>((sum * xd * bd + rd * rd * bd) / den)};
}

LineSideImpedance Transform(float f, float r, float x, const MatchState& m) {
    const std::string& type = m.MatchType;
    const float n = m.StepUpRatio;
    if (type == "TEE" || type == "FOLDED") {
        // Each leg carries one capacitor of reactance Xc; the two are in
        // series with the line, so 2*Xc is removed. A folded dipole designed
        // with less than 1 ohm left to cancel has no capacitor at all.
        float xc = 0.0f;
        if (!(type == "FOLDED" && m.MatchParam4 == 0.0f) && !CapacitorReactance(f, m.MatchParam4, xc))
            return Undefined();
        LineSideImpedance z = ArmTransform(r, x, SectionReactance(f, m), n, 2.0);
        z.x = static_cast<float>(static_cast<double>(z.x) - 2.0 * xc);
        return z;
    }
    if (type == "GAMMA") {
        float xc = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc)) return Undefined();
        LineSideImpedance z = ArmTransform(r, x, SectionReactance(f, m), n, 1.0);
        z.x = static_cast<float>(static_cast<double>(z.x) - xc);
        return z;
    }
    if (type == "TEENOC") return ArmTransform(r, x, SectionReactance(f, m), n, 2.0);
    if (type == "GAMMANOC") return ArmTransform(r, x, SectionReactance(f, m), n, 1.0);
    if (type == "OMEGA") {
        // The shunt capacitor C2 across the arm's feed end: the arm reactance
        // P in parallel with -Xc2.
        float xc = 0.0f;
        float xc2 = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc) || !CapacitorReactance(f, m.MatchParam5, xc2))
            return Undefined();
        float p = SectionReactance(f, m);
        const double den = static_cast<double>(p) - xc2;
        if (den == 0.0) return Undefined();
        p = static_cast<float>(-static_cast<double>(xc2) * p / den);
        LineSideImpedance z = ArmTransform(r, x, p, n, 1.0);
        z.x = static_cast<float>(static_cast<double>(z.x) - xc);
        return z;
    }
    if (type == "LMATCH") {
        // uH at MHz: the reactance 2*pi*f*L comes out in ohms.
        return ShuntTransform(r, x, static_cast<float>(static_cast<double>(f) * kTwoPi * m.MatchParam4));
    }
    if (type == "CMATCH") {
        float xc = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc)) return Undefined();
        return ShuntTransform(r, x, -xc);
    }
    if (type == "HAIRPIN") {
        // The hairpin calculator stores the rods shortened by the velocity
        // factor 0.975; the stub behaves as a line of the unshortened,
        // electrical length.
        MatchState electrical = m;
        electrical.MatchParam1 = static_cast<float>(static_cast<double>(m.MatchParam1) / kHairpinShortening);
        return ShuntTransform(r, x, SectionReactance(f, electrical));
    }
    // "Direct Connection", and any network this program does not know.
    return {true, r, x};
}

}  // namespace

MatchState MatchStateOf(const Design& design) {
    MatchState m;
    m.MatchType = design.MatchType;
    m.MatchParam1 = design.MatchParam1;
    m.MatchParam4 = design.MatchParam4;
    m.MatchParam5 = design.MatchParam5;
    m.StepUpRatio = design.StepUpRatio;
    m.MatchSectionZ0 = design.MatchSectionZ0;
    m.LineImpedance = design.LineImpedance;
    return m;
}

FeedLineResponse MatchedResponse(float frequencyMHz, float resistanceOhm, float reactanceOhm,
                                 const MatchState& match) {
    FeedLineResponse out;
    const LineSideImpedance z = Transform(frequencyMHz, resistanceOhm, reactanceOhm, match);
    if (!z.defined || !std::isfinite(z.r) || !std::isfinite(z.x)) {
        out.status = RunResult::Fail("The matching network cannot be evaluated at " +
                                     TrimmedNumberText(frequencyMHz) +
                                     " MHz: one of its component values is zero. Design the match again.");
        return out;
    }
    const double z0 = match.LineImpedance;
    const double below = z.r - z0;
    const double above = z.r + z0;
    const double xx = static_cast<double>(z.x) * z.x;
    const double den = above * above + xx;
    const float rho = den > 0.0 ? static_cast<float>(std::sqrt((below * below + xx) / den)) : 1.0f;
    // Fraction of the power the antenna takes, single as Log10 takes it.
    const float transmitted = static_cast<float>(1.0 - static_cast<double>(rho) * rho);
    if (!(transmitted > 0.0f)) {
        out.status = RunResult::Fail("The VSWR on the feed line has no finite value at " +
                                     TrimmedNumberText(frequencyMHz) +
                                     " MHz: the line is totally mismatched. Check the line impedance and the match.");
        return out;
    }
    out.Rho = rho;
    out.VSWR = static_cast<float>((static_cast<double>(rho) + 1.0) / (1.0 - rho));
    out.MismatchTerm = static_cast<float>(10.0 * Log10(transmitted));
    return out;
}

}  // namespace elemira
