#pragma once
// The matcher's Calculate and its driven-element adjustments: a network is
// designed and, for the five networks that suit a particular antenna
// reactance, the driven element can be lengthened or shortened to it.

#include <optional>

#include "app/context.h"
#include "app/match_commands.h"
#include "core/user_interface.h"
#include "match/match_types.h"

namespace elemira {

struct MatcherCalculation {
    // The (last) design of the network.
    MatchOutcome outcome;
    // For "CAP", "IND", "HAIRPIN", "TEENOC" and "GAMMANOC" after a success,
    // or a refusal only for the antenna's reactance: the antenna reactance
    // (ohms) at which the network would match perfectly, from the last
    // design made.
    std::optional<float> TargetReactance;
    // The driven element was resonated to the first design's suggestion and
    // the network designed again.
    bool DriverAdjusted = false;
};

// Designs the network of kind from the design's inputs. With autoAdjust, a
// success of one of the five networks above, or its refusal only for the
// antenna's reactance (not told then), resonates the driven element to the
// suggested reactance (changing its length, marking the design unsaved)
// and designs the network again; the outcome and the target are the second
// design's.
MatcherCalculation MatcherCalculate(AppContext& ctx, UserInterface& ui, MatchKind kind, bool autoAdjust);

// "Adjust Driver for desired value": asks for the wanted reactance,
// proposing proposedReactanceOhm, and resonates the driven element to it.
// False, nothing changed, when the user cancels.
bool AdjustDriverForDesiredValue(AppContext& ctx, UserInterface& ui, float proposedReactanceOhm);

}  // namespace elemira
