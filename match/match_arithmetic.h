#pragma once
// Arithmetic shared by the match calculators, under a trap: every step that
// could divide by zero, leave the domain of a square root, logarithm or
// ArcCosh, or overflow single precision trips it instead of producing a value
// that is not a number. A calculator looks at the trap before every decision
// it takes on a computed value, so the first fault ends the calculation as
// it would have ended at that fault.

namespace elemira {

// 2*pi and pi as the program writes them, and the speed of light in m*MHz.
inline constexpr double kMatchTwoPi = 6.283185308;
inline constexpr double kMatchPi = 3.141592654;
inline constexpr double kMatchLightMetresMHz = 299.7925;

class ArithmeticTrap {
public:
    bool Tripped() const { return tripped_; }

    // Rounds to single precision where a calculation keeps a quantity. A value
    // out of the single range, or not a number, trips the trap (and gives 0).
    float Single(double value);
    // numerator / denominator; a zero denominator trips the trap.
    double Divide(double numerator, double denominator);
    // Square root; a negative argument trips the trap.
    double Sqrt(double value);
    // Natural and common logarithms; an argument of 0 or less trips the trap.
    double Ln(double value);
    double Log10(double value);
    // ln(x + sqrt(x^2 - 1)) in double, returned as single; x below 1 trips
    // the trap.
    float ArcCosh(double x);

private:
    double Trip();
    bool tripped_ = false;
};

// The arm beside the driven element, with re and ra the element and arm
// radii, S their spacing, u = re/ra, v = S/ra:
//   N = (1 + A2/A1)^2, A1 = acosh((v^2 + u^2 - 1)/(2uv)), A2 = acosh((v^2 - u^2 + 1)/(2v)),
// the impedance step-up of a folded element of unequal conductors (equal
// conductors give 4), and
//   Z0' = 60 acosh((S^2 - re^2 - ra^2)/(2 re ra)),
// the characteristic impedance of two parallel round wires of unequal radii,
// the line the arm forms with the element.
struct ArmLine {
    float StepUpRatio = 0.0f;
    float SectionZ0 = 0.0f;  // ohms
};
ArmLine ArmLineOf(float elementRadiusM, float armRadiusM, float spacingM, ArithmeticTrap& trap);

// The stepped-up antenna N*Za in parallel with a shunt reactance j*2P, whole
// (full form, the tee and the folded dipole: two arms) or halved (the gamma
// family: one arm):
//   Zt = (j k P N Za) / (N Za + j 2P), k = 2 (full) or 1 (half).
struct Impedance {
    float R = 0.0f;  // ohms
    float X = 0.0f;  // ohms
};
enum class ArmForm { Half = 1, Full = 2 };
Impedance TransformedImpedance(float r, float x, float stepUp, float shuntReactance, ArmForm form,
                               ArithmeticTrap& trap);

// Length of the shorted arm whose input reactance is stubReactance:
// Z0' tan(beta l) = Ps, so l = atan(Ps/Z0')/(2 pi) wavelengths. The program
// has always written 2 pi here as 6.28319.
float ArmLengthM(float stubReactance, float sectionZ0, float frequencyMHz, ArithmeticTrap& trap);

// VSWR of z on a line of impedance zr: rho = |z - zr| / |z + zr|,
// (1 + rho)/(1 - rho). A reflection of 1 or more trips the trap.
float VswrAgainst(const Impedance& z, float zr, ArithmeticTrap& trap);

// The shunt networks see the antenna's parallel resistance Rp = R + X^2/R:
// its reflection on the line is |Rp - Z|/(Rp + Z) (1 or more trips the trap).
float ParallelResistance(float r, float x, ArithmeticTrap& trap);
float ParallelVswr(float rp, float z, ArithmeticTrap& trap);

// Choice among the two roots r1 = (-b + sqrt d)/2a, r2 = (-b - sqrt d)/2a of
// the arm's quadratic; 0 when neither root is positive.
// Gamma and tee: the smaller positive root (r1 when equal), the shorter arm.
float SmallerPositiveRoot(float r1, float r2);
// Omega: r2 whenever it is positive, else r1.
float OmegaRoot(float r1, float r2);

}  // namespace elemira
