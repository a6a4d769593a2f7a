/*
 * Every checked operation here returns 0 and sets a flag that never clears on a fault, so a
 * calculation keeps running on zeros after the first fault and the caller reads Tripped before
 * acting on any value. On top of the trap sit the arm-line formulas, the transformed impedance,
 * the arm length, the VSWR helpers and the root choices the calculators share.
 */
#include "match/match_arithmetic.h"

#include <cmath>

namespace elemira {

// One trap therefore covers a whole calculation: a later finite result cannot hide an earlier
// fault.
double ArithmeticTrap::Trip() {
    tripped_ = true;
    return 0.0;
}

float ArithmeticTrap::Single(double value) {
    const float single = static_cast<float>(value);
    // The check comes after rounding, so a finite double beyond the single range becomes infinite
    // here and trips.
    if (!std::isfinite(single)) return static_cast<float>(Trip());
    return single;
}

double ArithmeticTrap::Divide(double numerator, double denominator) {
    if (denominator == 0.0) return Trip();
    return numerator / denominator;
}

double ArithmeticTrap::Sqrt(double value) {
    if (value < 0.0) return Trip();
    return std::sqrt(value);
}

double ArithmeticTrap::Ln(double value) {
    // The negated test also trips on a NaN argument.
    if (!(value > 0.0)) return Trip();
    return std::log(value);
}

double ArithmeticTrap::Log10(double value) {
    if (!(value > 0.0)) return Trip();
    return std::log10(value);
}

float ArithmeticTrap::ArcCosh(double x) {
    if (!(x >= 1.0)) return static_cast<float>(Trip());
    // At x = 1 this gives ln 1 = 0; an x so large that x*x overflows gives an infinite logarithm,
    // which Single trips.
    return Single(Ln(x + Sqrt(x * x - 1.0)));
}

namespace {

float ArmSectionZ0(float re, float ra, float s, ArithmeticTrap& trap) {
    const double red = re, rad = ra, sd = s;
    // Example, S = 0.05 m and both radii 0.005 m: (0.0025 - 0.000025 - 0.000025)/0.00005 = 49,
    // acosh 49 is about 4.585, so Z0' is about 275 ohms.
    const float arg = trap.Single(trap.Divide(sd * sd - red * red - rad * rad, 2.0 * red * rad));
    return trap.Single(60.0 * trap.ArcCosh(arg));
}

float ArmStepUpRatio(float re, float ra, float s, ArithmeticTrap& trap) {
    const double u = trap.Single(trap.Divide(re, ra));
    const double v = trap.Single(trap.Divide(s, ra));
    const float a1 = trap.ArcCosh(trap.Single(trap.Divide(v * v + u * u - 1.0, 2.0 * v * u)));
    const float a2 = trap.ArcCosh(trap.Single(trap.Divide(v * v - u * u + 1.0, 2.0 * v)));
    // Equal radii give u = 1, both acosh arguments v/2, so A2/A1 = 1 and N = (1 + 1)^2 = 4.
    const double ratio = 1.0 + trap.Divide(a2, a1);
    return trap.Single(ratio * ratio);
}

}  // namespace

ArmLine ArmLineOf(float re, float ra, float s, ArithmeticTrap& trap) {
    ArmLine line;
    line.StepUpRatio = ArmStepUpRatio(re, ra, s, trap);
    line.SectionZ0 = ArmSectionZ0(re, ra, s, trap);
    return line;
}

Impedance TransformedImpedance(float r, float x, float n, float p, ArmForm form, ArithmeticTrap& trap) {
    // The enum's values are the factor k: Half 1, Full 2.
    const double k = static_cast<double>(static_cast<int>(form));
    const double pd = p, nd = n;
    // Numerator j k P N Za and denominator N Za + j 2P, each kept in single.
    const double numRe = trap.Single(-k * pd * nd * x);
    const double numIm = trap.Single(k * pd * nd * r);
    const double denRe = trap.Single(nd * r);
    const double denIm = trap.Single(nd * x + 2.0 * pd);
    const double den = denRe * denRe + denIm * denIm;
    Impedance z;
    // Complex division by multiplying by the conjugate; den is zero only when N R = 0 and N X + 2P
    // = 0 together, which trips.
    z.R = trap.Single(trap.Divide(denRe * numRe + denIm * numIm, den));
    z.X = trap.Single(trap.Divide(denRe * numIm - denIm * numRe, den));
    return z;
}

float ArmLengthM(float ps, float z0, float f, ArithmeticTrap& trap) {
    // atan gives radians in (-pi/2, pi/2), so a negative Ps gives a negative length. Example: Ps =
    // Z0' gives 0.785/6.28319 = 0.125 wavelength, 0.125 * 299.7925/14 = 2.68 m at 14 MHz.
    const double turns = std::atan(trap.Divide(ps, z0)) / 6.28319;
    return trap.Single(trap.Divide(turns * kMatchLightMetresMHz, f));
}

namespace {

// (1 + rho)/(1 - rho). A reflection of 1 or more (a load with no resistance,
// or a negative one) has no VSWR: the trap trips rather than give an
// infinite or negative one.
float VswrOfRho(float rho, ArithmeticTrap& trap) {
    const double r = rho;
    // Dividing by zero through the trap trips it and yields 0 rather than an infinite VSWR.
    if (!(rho < 1.0f)) return static_cast<float>(trap.Divide(r + 1.0, 0.0));
    return trap.Single((r + 1.0) / (1.0 - r));
}

}  // namespace

float VswrAgainst(const Impedance& z, float zr, ArithmeticTrap& trap) {
    const double below = static_cast<double>(z.R) - zr;
    const double above = static_cast<double>(z.R) + zr;
    const double xx = static_cast<double>(z.X) * z.X;
    const float rho = trap.Single(trap.Sqrt(trap.Divide(below * below + xx, above * above + xx)));
    return VswrOfRho(rho, trap);
}

float ParallelResistance(float r, float x, ArithmeticTrap& trap) {
    const double xd = x;
    // A zero resistance trips the division. Example: R = 25, X = 25 gives Rp = 25 + 625/25 = 50.
    return trap.Single(r + trap.Divide(xd * xd, r));
}

float ParallelVswr(float rp, float z, ArithmeticTrap& trap) {
    const float rho =
        trap.Single(std::fabs(trap.Divide(static_cast<double>(rp) - z, static_cast<double>(rp) + z)));
    return VswrOfRho(rho, trap);
}

float SmallerPositiveRoot(float r1, float r2) {
    if (r1 > 0.0f && r2 > 0.0f) return r2 < r1 ? r2 : r1;
    if (r1 > 0.0f) return r1;
    if (r2 > 0.0f) return r2;
    return 0.0f;
}

float OmegaRoot(float r1, float r2) {
    if (r2 > 0.0f) return r2;
    if (r1 > 0.0f) return r1;
    return 0.0f;
}

}  // namespace elemira
