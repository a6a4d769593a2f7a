#pragma once
// The second line of "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES": which
// condition failed, with its numbers, and what would change it.

#include <string>

namespace elemira {

// "use a thinner arm or a closer spacing": the changes of the arm's
// diameter and spacing that raise (raise = true) or lower its step-up
// ratio, found by trying each on the arm's geometry. A spacing change that
// hardly moves the ratio is left out.
std::string StepUpAdvice(float elementRadiusM, float armRadiusM, float spacingM, bool raise);

// The message when the highest resistance the arm reaches stays below the
// line: "... The arm steps the antenna's 20.7 ohms up only to 38 ohms,
// below the 50 ohm line: use ..."
std::string StepUpTooLowMessage(float antennaR, float reachedR, float lineZ, const std::string& advice);

// The message when the lowest resistance the arm leaves is above the line
// (the arms without capacitors): "... up to at least 75 ohms, above ..."
std::string StepUpTooHighMessage(float antennaR, float leastR, float lineZ, const std::string& advice);

// The message when an arm without capacitor meets an inductive antenna:
// the arm is a shunt inductance and can only balance a capacitive one.
std::string ArmNeedsCapacitiveMessage(float antennaX, float suggestedX);

// Ohms as the messages give them: to 0.1, with no trailing zeros ("20.7",
// "38", "-32.1").
std::string OhmsText(float ohms);

}  // namespace elemira
