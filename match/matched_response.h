#pragma once
// The antenna as the feed line sees it through the matching network designed
// at the design frequency, re-evaluated at another frequency: the reflection
// coefficient, the VSWR and the mismatch loss. Used by the Classic and the
// NEC-2 overall responses alike.

#include <string>

#include "core/design.h"
#include "core/run_result.h"

namespace elemira {

// The stored matching network and the feed line, as the match calculators
// left them in the design.
struct MatchState {
    std::string MatchType;        // "TEE", "GAMMA", "HAIRPIN", ... or "" / "Direct Connection"
    float MatchParam1 = 0.0f;     // section (arm or hairpin) length, metres
    float MatchParam4 = 0.0f;     // capacitance pF, or inductance uH for "LMATCH"
    float MatchParam5 = 0.0f;     // omega shunt capacitance C2, pF
    float StepUpRatio = 0.0f;     // N of the arm
    float MatchSectionZ0 = 0.0f;  // ohms, the arm or hairpin line
    float LineImpedance = 0.0f;   // Z0 of the feed line, ohms
};

MatchState MatchStateOf(const Design& design);

// All single precision. MismatchTerm = 10*log10(1 - Rho^2) dB, never positive.
struct FeedLineResponse {
    RunResult status;  // failed when the network or the VSWR is undefined
    float Rho = 0.0f;
    float VSWR = 0.0f;
    float MismatchTerm = 0.0f;

    explicit operator bool() const { return status.ok; }
};

// The antenna impedance R + jX (ohms) at frequencyMHz seen through the match.
// A network that cannot be evaluated (a component value of zero where it
// divides) or a total mismatch (Rho of 1 or more, e.g. a line impedance of 0
// with no match) fails with the message to show; nothing undefined is returned.
FeedLineResponse MatchedResponse(float frequencyMHz, float resistanceOhm, float reactanceOhm,
                                 const MatchState& match);

}  // namespace elemira
