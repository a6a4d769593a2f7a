#pragma once
// What the match calculators tell the user when they design nothing. The
// line breaks are part of the texts: line feed then carriage return in the
// three "This sort of Match" texts, carriage return then line feed in the
// capacitive-reactance text.

namespace elemira {

// Any division by zero, square root or logarithm out of range, ArcCosh below
// 1 or overflow once the calculation has started.
inline constexpr const char* kMatchBadValues = "Bad values try again";

// Tee, gamma and omega families: no arm length gives the line impedance.
inline constexpr const char* kMatchNotPossible = "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES";

// Shunt capacitor asked to match a capacitive antenna ("Posative" is the
// program's own spelling, kept so the text users know stays the same).
inline constexpr const char* kMatchNeedsInductiveAntenna =
    "This sort of Match is intended to be used when the residual Antenna reactance is Posative. \n\r"
    " Either try a different match such as the L Match or Auto Resonate the DE length to the required value.";

// Hairpin (and shunt inductor) asked to match an inductive antenna.
inline constexpr const char* kMatchNeedsCapacitiveAntenna =
    "This sort of Match is intended to be used when the residual Antenna reactance is Negative. \n\r"
    " Either try a different match such as the C Match or Auto Resonate the DE length to the required value.";

// Shunt networks only step a resistance up: the antenna's must be below the line's.
inline constexpr const char* kMatchResistanceAboveLine =
    "This sort of Match is intended to be used when the Antenna resistance is less than the Feeder \n\r"
    " Either try a different transmission line or Auto Resonate the DE length to the required value.";

// The series capacitor can only take away inductive reactance.
inline constexpr const char* kMatchTooMuchCapacitive =
    "Too much capacitive reactance, match not possible. \r\n Try different values";

// Folded dipole whose step-up needs an arm thinner than 1 mm; shown with
// kMatchArmTooThinTitle.
inline constexpr const char* kMatchArmTooThin = "Required arm diameter too small try different values";
inline constexpr const char* kMatchArmTooThinTitle = "Elemira Version 5.0";

}  // namespace elemira
