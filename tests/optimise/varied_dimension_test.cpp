/*
 * Tests the bounds check on a trial value for one element's length or spacing, and the accessor
 * that reads or writes that value in a design. A length must stay above 0, and a spacing must lie
 * strictly between its neighbours, with messages naming the elements involved. The last test
 * drives a one-dimensional search with that check as its guard. The search keeps improving toward
 * a bound until the bound refuses a trial, and the design is left on the last computed value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "optimise/one_dimension_search.h"
#include "optimise/varied_dimension.h"

namespace elemira {
namespace {

// Four elements at 0, 0.4, 0.8 and 1.2 m.
Design FourElements() {
    // The element arrays are filled from index 1, matching how element numbers appear in the
    // messages.
    Design d;
    d.ElementCount = 4;
    const float spacing[] = {0.0f, 0.4f, 0.8f, 1.2f};
    const float length[] = {1.04f, 0.98f, 0.94f, 0.92f};
    for (int i = 1; i <= 4; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    return d;
}

constexpr VariedDimension kLength = VariedDimension::Length;
constexpr VariedDimension kSpacing = VariedDimension::Spacing;

TEST(TrialBoundsProblem, LengthsAboveZeroSpacingsBetweenTheirNeighbours) {
    struct Case {
        SearchVariable variable;
        float x;
        std::optional<std::string> problem;
    };
    // Spacing 3 must lie strictly between 0.4 and 1.2. Equalling a neighbour names the pair.
    // Passing the lower neighbour names element 3 as out of order, and passing the upper one names
    // element 4. A nullopt problem means the value is allowed.
    const Case cases[] = {
        {{3, kLength}, 0.001f, std::nullopt},
        {{3, kLength}, 0.0f, " Length  3 would reach 0, this is not allowed. !"},
        {{2, kLength}, -0.001f, " Length  2 would reach 0, this is not allowed. !"},
        {{3, kSpacing}, 0.401f, std::nullopt},
        {{3, kSpacing}, 1.199f, std::nullopt},
        {{3, kSpacing}, 0.4f, " Spacings  2 and  3 are the same, this is not allowed. !"},
        {{3, kSpacing}, 0.3f, " Spacing  3 is out of order, this is not allowed. !"},
        {{3, kSpacing}, 1.2f, " Spacings  3 and  4 are the same, this is not allowed. !"},
        {{3, kSpacing}, 1.3f, " Spacing  4 is out of order, this is not allowed. !"},
        {{4, kSpacing}, 5.0f, std::nullopt},  // the last element has nothing beyond it
        {{2, kSpacing}, 0.0f, " Spacings  1 and  2 are the same, this is not allowed. !"},
        {{1, kSpacing}, 0.0f, "Can't vary Reflector Spacing, try again"},
        {{5, kLength}, 1.0f, "There is no element 5 to vary."},
        {{3, kLength}, std::numeric_limits<float>::infinity(), "The varied dimension is not a number."},
    };
    const Design d = FourElements();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.variable.element << " x " << c.x);
        EXPECT_EQ(TrialBoundsProblem(d, c.variable, c.x), c.problem);
    }
}

TEST(VariedValue, NamesTheLengthOrTheSpacing) {
    Design d = FourElements();
    // For a non-const design, VariedValue returns a reference, so assigning writes into the chosen
    // array. The const overload below only reads.
    VariedValue(d, {3, kSpacing}) = 0.75f;
    VariedValue(d, {2, kLength}) = 0.97f;
    EXPECT_EQ(d.ElementSpacing[3], 0.75f);
    EXPECT_EQ(d.ElementLength[2], 0.97f);
    const Design& shown = d;
    EXPECT_EQ(VariedValue(shown, {3, kLength}), 0.94f);
}

TEST(OneDimensionSearch, OnADesignNeverTriesPastABound) {
    // A target that keeps improving as the dimension shrinks walks into the
    // bound: the bound's trial fails, and the design ends on the last point
    // that could be computed. Length: 2.5 -> 1.5 -> 0.5 -> -0.5 mm. Spacing
    // of director 1: 0.403 m down towards the driven element at 0.4 m.
    const SearchVariable variables[] = {{3, kLength}, {3, kSpacing}};
    // The trials score -x, so each smaller value scores better, and the search walks down from 2.5
    // mm of length or 0.403 m of spacing toward the bound.
    const float starts[] = {0.0025f, 0.403f};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Design d = FourElements();
        const SearchVariable v = variables[k];
        VariedValue(d, v) = starts[k];
        std::vector<float> computed;
        float refused = 0.0f;
        const SearchRecord r = OneDimensionSearch(starts[k], [&](float x) {
            if (auto problem = TrialBoundsProblem(d, v, x)) {
                refused = x;
                // A refused value is never written into d, so d keeps the last computed value.
                return TrialOutcome::Failed(*problem);
            }
            VariedValue(d, v) = x;
            computed.push_back(x);
            return TrialOutcome::Of(-x);
        });
        EXPECT_EQ(r.end, SearchEnd::FailedTrial);
        // The message depends only on the varied element and its neighbours, and the search leaves
        // the neighbours unchanged, so a fresh design gives the same text.
        EXPECT_EQ(r.failure, TrialBoundsProblem(FourElements(), v, refused));
        const float bound = k == 0 ? 0.0f : 0.4f;
        for (float x : computed) EXPECT_GT(x, bound);
        // With -x as the score, the last computed point is also the best.
        EXPECT_EQ(r.finalX, r.bestX);
        EXPECT_EQ(VariedValue(d, v), r.finalX);
        // trials includes the refused attempt, which is why one is added to the computed count.
        EXPECT_EQ(r.trials, static_cast<int>(computed.size()) + 1);  // all but the refused one computed
    }
}

}  // namespace
}  // namespace elemira
