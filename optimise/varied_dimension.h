#pragma once
// The one dimension of one element that a search moves, and the bounds a
// trial must keep: a length stays above 0 and a spacing stays strictly
// between its neighbours', so no trial runs on a broken design.

#include <optional>
#include <string>

#include "core/design.h"

namespace elemira {

enum class VariedDimension { Length, Spacing };

struct SearchVariable {
    int element = 3;  // 1 = reflector, 2 = driven element, 3.. directors
    VariedDimension dimension = VariedDimension::Length;
};

// ElementLength[element] or ElementSpacing[element], metres.
float& VariedValue(Design& design, const SearchVariable& variable);
float VariedValue(const Design& design, const SearchVariable& variable);

// Why x cannot be tried, or nullopt when it can. A spacing that meets or
// passes a neighbour's gets the spacing-order text the element browser and
// the Classic model give for that pair (" Spacings 2 and 3 are the same,
// this is not allowed. !", " Spacing 3 is out of order, this is not
// allowed. !"); the reflector's spacing is never varied.
std::optional<std::string> TrialBoundsProblem(const Design& design, const SearchVariable& variable, float x);

}  // namespace elemira
