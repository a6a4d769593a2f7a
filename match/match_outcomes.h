#pragma once
// The ways a match calculator ends without a design, shared by the
// calculators.

#include <optional>
#include <string>
#include <utility>

#include "core/design.h"
#include "match/match_calculators.h"
#include "match/match_messages.h"

namespace elemira {

// Nothing designed, MatchType cleared, with a message ("" stops silently).
inline MatchResult MatchRefused(const MatchInputs& inputs, const char* message = "",
                                const char* title = "") {
    MatchResult r;
    r.Inputs = inputs;
    r.Message = message;
    r.MessageTitle = title;
    return r;
}

// The same with a message made for the case, and, when the refusal is only
// about the antenna's reactance, the reactance it should have: the matcher
// then offers to adjust the driven element to it.
inline MatchResult MatchRefused(const MatchInputs& inputs, std::string message,
                                std::optional<float> suggestedReactance) {
    MatchResult r;
    r.Inputs = inputs;
    r.Message = std::move(message);
    r.SuggestedReactance = suggestedReactance;
    return r;
}

inline MatchResult MatchBadValues(const MatchInputs& inputs) { return MatchRefused(inputs, kMatchBadValues); }

// Fewer than two elements. The shunt capacitor and inductor clear the match
// before they find out (the recalculation they start refuses the design);
// the others refuse first and keep it.
inline MatchResult MatchInsufficientData(const MatchInputs& inputs, bool clearsMatch) {
    MatchResult r = MatchRefused(inputs, kInsufficientData);
    r.KeepsMatchType = !clearsMatch;
    return r;
}

inline bool TooFewElements(const Design& design) { return design.ElementCount <= 1; }

}  // namespace elemira
