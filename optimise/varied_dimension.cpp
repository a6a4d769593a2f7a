/*
 * Locates the one length or spacing that a search moves and checks a trial value before it is
 * written. The VariedValue overloads index ElementLength or ElementSpacing by element.
 * TrialBoundsProblem returns the text that blocks a value, and uses PairProblem to check the
 * spacing order on each side.
 */
#include "optimise/varied_dimension.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace elemira {
namespace {

// The spacing-order texts for elements i and i + 1 whose spacings are
// `lower` and `upper`; nullopt when they rise.
std::optional<std::string> PairProblem(int i, float lower, float upper) {
    if (lower == upper)
        return " Spacings " + NumberText(i) + " and " + NumberText(i + 1) + " are the same, this is not allowed. !";
    if (lower > upper) return " Spacing " + NumberText(i + 1) + " is out of order, this is not allowed. !";
    return std::nullopt;
}

}  // namespace

// Returns a reference into design so the caller writes the trial in place; the element index is
// not checked here.
float& VariedValue(Design& design, const SearchVariable& variable) {
    return variable.dimension == VariedDimension::Length ? design.ElementLength[variable.element]
                                                          : design.ElementSpacing[variable.element];
}

float VariedValue(const Design& design, const SearchVariable& variable) {
    return variable.dimension == VariedDimension::Length ? design.ElementLength[variable.element]
                                                          : design.ElementSpacing[variable.element];
}

std::optional<std::string> TrialBoundsProblem(const Design& design, const SearchVariable& variable, float x) {
    const int e = variable.element;
    const int count = std::min<int>(design.ElementCount, kMaxElements);
    if (e < 1 || e > count) return "There is no element " + TrimmedNumberText(e) + " to vary.";
    // This check comes first because NaN would otherwise fail the length test with the "reach 0"
    // text, and +infinity would pass it.
    if (!std::isfinite(x)) return std::string("The varied dimension is not a number.");
    if (variable.dimension == VariedDimension::Length) {
        if (x > 0.0f) return std::nullopt;
        return " Length " + NumberText(e) + " would reach 0, this is not allowed. !";
    }
    if (e == 1) return std::string("Can't vary Reflector Spacing, try again");
    if (auto below = PairProblem(e - 1, design.ElementSpacing[e - 1], x)) return below;
    // The last element has no upper neighbour to check. Worked: element 3 tried at 1.2 while
    // spacing 2 is 1.2 gives " Spacings 2 and 3 are the same".
    if (e < count) return PairProblem(e, x, design.ElementSpacing[e + 1]);
    return std::nullopt;
}

}  // namespace elemira
