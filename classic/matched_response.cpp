#include "classic/matched_response.h"

#include <cmath>

#include "classic/classic_calculate.h"
#include "classic/complex_arith.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr float kTwoPi = 6.283185308f;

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
    const float den = frequencyMHz * kTwoPi * capacitancePf;
    if (den == 0.0f) return false;
    reactanceOhm = 1000000.0f / den;
    return true;
}

// Arm, stub or hairpin section: a shorted line of impedance Z0s and length
// MatchParam1 has the input reactance Z0s*tan(beta*l).
float SectionReactance(float frequencyMHz, const MatchState& m) {
    const float beta = frequencyMHz / kSpeedOfLight * kTwoPi;
    const float angle = beta * m.MatchParam1;
    return m.MatchSectionZ0 * static_cast<float>(std::tan(static_cast<double>(angle)));
}

// Stepped-up antenna N*Za in parallel with the section, seen at the arm:
// k*P*N*Za*j / (N*Za + j*2P). The tee (two arms) has k = 2, the gamma k = 1.
LineSideImpedance ArmTransform(float r, float x, float p, float n, float k) {
    const float numRe = -k * p * n * x;
    const float numIm = k * p * n * r;
    const float denRe = n * r;
    const float denIm = n * x + 2.0f * p;
    if (denRe == 0.0f && denIm == 0.0f) return Undefined();
    return {true, ComplexDivRe(numRe, numIm, denRe, denIm), ComplexDivIm(numRe, numIm, denRe, denIm)};
}

// A shunt reactance b across the feed point: jb*(R + jX) / (R + j(X + b)).
LineSideImpedance ShuntTransform(float r, float x, float b) {
    const float sum = x + b;
    const float den = sum * sum + r * r;
    if (den == 0.0f) return Undefined();
    return {true, (sum * b * r - b * r * x) / den, (sum * x * b + r * r * b) / den};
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
        LineSideImpedance z = ArmTransform(r, x, SectionReactance(f, m), n, 2.0f);
        z.x = z.x - 2.0f * xc;
        return z;
    }
    if (type == "GAMMA") {
        float xc = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc)) return Undefined();
        LineSideImpedance z = ArmTransform(r, x, SectionReactance(f, m), n, 1.0f);
        z.x = z.x - xc;
        return z;
    }
    if (type == "TEENOC") return ArmTransform(r, x, SectionReactance(f, m), n, 2.0f);
    if (type == "GAMMANOC") return ArmTransform(r, x, SectionReactance(f, m), n, 1.0f);
    if (type == "OMEGA") {
        // The shunt capacitor C2 across the arm's feed end: the arm reactance
        // P in parallel with -Xc2.
        float xc = 0.0f;
        float xc2 = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc) || !CapacitorReactance(f, m.MatchParam5, xc2))
            return Undefined();
        float p = SectionReactance(f, m);
        const float den = p - xc2;
        if (den == 0.0f) return Undefined();
        p = -xc2 * p / den;
        LineSideImpedance z = ArmTransform(r, x, p, n, 1.0f);
        z.x = z.x - xc;
        return z;
    }
    if (type == "LMATCH") return ShuntTransform(r, x, f * kTwoPi * m.MatchParam4);  // uH -> ohms
    if (type == "CMATCH") {
        float xc = 0.0f;
        if (!CapacitorReactance(f, m.MatchParam4, xc)) return Undefined();
        return ShuntTransform(r, x, -xc);
    }
    if (type == "HAIRPIN") return ShuntTransform(r, x, SectionReactance(f, m));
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
    const float z0 = match.LineImpedance;
    const float below = z.r - z0;
    const float above = z.r + z0;
    const float num = below * below + z.x * z.x;
    const float den = above * above + z.x * z.x;
    const float rho = den > 0.0f ? std::sqrt(num / den) : 1.0f;
    const float transmitted = 1.0f - rho * rho;  // fraction of the power the antenna takes
    if (!(transmitted > 0.0f)) {
        out.status = RunResult::Fail("The VSWR on the feed line has no finite value at " +
                                     TrimmedNumberText(frequencyMHz) +
                                     " MHz: the line is totally mismatched. Check the line impedance and the match.");
        return out;
    }
    out.Rho = rho;
    out.VSWR = (rho + 1.0f) / (1.0f - rho);
    out.MismatchTerm = 10.0f * Log10(transmitted);
    return out;
}

}  // namespace elemira
