/*
 * Builds the second line of the not-possible messages. Each message wrapper puts kMatchNotPossible
 * and a line feed in front of its text, and OhmsText formats ohms to one decimal. StepUpAdvice
 * probes the arm's step-up ratio by running ArmLineOf again with a 10 % thinner arm and with a 10
 * % wider spacing, then compares each result with the present ratio.
 */
#include "match/match_not_possible.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "match/match_arithmetic.h"
#include "match/match_messages.h"

namespace elemira {

namespace {

// ArmLineOf runs under its own ArithmeticTrap, so a geometry that trips it gives no ratio rather
// than a number, and the advice leaves out any comparison that depends on it.
std::optional<float> StepUp(float re, float ra, float s) {
    ArithmeticTrap trap;
    const ArmLine arm = ArmLineOf(re, ra, s, trap);
    if (trap.Tripped()) return std::nullopt;
    return arm.StepUpRatio;
}

std::string NotPossible(const std::string& why) { return std::string(kMatchNotPossible) + "\n" + why; }

}  // namespace

std::string OhmsText(float ohms) {
    // Rounds to tenths in double. A result of -0.0 (from -0.04, for example) compares equal to
    // 0.0f and is replaced by a plain 0, so the text never reads "-0".
    const float tenths = static_cast<float>(std::round(static_cast<double>(ohms) * 10.0) / 10.0);
    return TrimmedNumberText(tenths == 0.0f ? 0.0f : tenths);
}

std::string StepUpAdvice(float re, float ra, float s, bool raise) {
    // The ratio follows (1 + ln(S/ra)/ln(S/re))^2 for a wide spacing: a
    // thinner arm always raises it, while a wider spacing draws it towards
    // 4 from either side, so which way the spacing should go is tried.
    const std::optional<float> now = StepUp(re, ra, s);
    const std::optional<float> thinner = StepUp(re, ra * 0.9f, s);
    const std::optional<float> wider = StepUp(re, ra, s * 1.1f);
    std::string arm = "a thinner arm";
    // The thinner-arm advice is the default. It becomes "a thicker arm" only when both ratios
    // exist and thinning moves the ratio the opposite way to raise. When either ratio is missing,
    // "a thinner arm" stands.
    if (now && thinner && (*thinner > *now) != raise) arm = "a thicker arm";
    std::string advice = "use " + arm;
    // The spacing is mentioned only when the wider spacing moves the ratio by more than 0.1 % of
    // its present value. For example, 4.000 to 4.003 differs by 0.003, which is below 0.004, so it
    // is left out.
    if (now && wider && std::fabs(*wider - *now) > 1e-3f * *now)
        advice += (*wider > *now) == raise ? " or a wider spacing" : " or a closer spacing";
    return advice;
}

std::string StepUpTooLowMessage(float antennaR, float reachedR, float lineZ, const std::string& advice) {
    return NotPossible("The arm steps the antenna's " + OhmsText(antennaR) + " ohms up only to " + OhmsText(reachedR) +
                       " ohms, below the " + OhmsText(lineZ) + " ohm line: " + advice + ".");
}

std::string StepUpTooHighMessage(float antennaR, float leastR, float lineZ, const std::string& advice) {
    return NotPossible("The arm steps the antenna's " + OhmsText(antennaR) + " ohms up to at least " +
                       OhmsText(leastR) + " ohms, above the " + OhmsText(lineZ) + " ohm line: " + advice + ".");
}

std::string ArmNeedsCapacitiveMessage(float antennaX, float suggestedX) {
    return NotPossible("The antenna is inductive (X = +" + OhmsText(antennaX) +
                       " ohms) and an arm without a capacitor needs it capacitive: adjust the driver to the "
                       "suggested reactance of " +
                       OhmsText(suggestedX) + " ohms.");
}

}  // namespace elemira
