#pragma once
// The two methods of the many-variable search (optimise/vector_search.h),
// each working on the shared ledger in unit coordinates.

#include <cstdint>

#include "optimise/search_ledger.h"

namespace elemira {

// Why a method handed back.
enum class MethodEnd {
    Stalled,       // the score stopped improving (with the goals met, when that was asked)
    Collapsed,     // every point drawn together: nothing left to explore
    LimitReached,  // the method's share of the evaluations is used
    SearchEnded,   // the ledger ended the search (stop, failure, budget)
};

struct EvolutionSettings {
    uint64_t seed = 1;
    int evaluationLimit = 0;  // hand back once the ledger has spent this many
    // True: hand back as soon as the score stalls (a simplex finishes the
    // work). False: only when it stalls with the goals met.
    bool handBackWhenStalled = false;
};

// Differential evolution, strategy current-to-best/1/bin (R. Storn and
// K. Price, "Differential Evolution - A Simple and Efficient Heuristic for
// Global Optimization over Continuous Spaces", J. Global Optimization 11,
// 1997), with the scale factor dithered for each trial (Das et al., 2005)
// and points leaving the box bounced back between their parent and the
// bound. The first generation is the ledger's best point and points drawn
// around it within the request's typical moves: a design is improved from
// where it stands, not rebuilt from random numbers.
MethodEnd DifferentialEvolution(SearchLedger& ledger, const EvolutionSettings& settings);

// Nelder-Mead from the ledger's best point, with the adaptive coefficients
// of F. Gao and L. Han ("Implementing the Nelder-Mead simplex algorithm
// with adaptive parameters", Comput. Optim. Appl. 51, 2012) and the two
// worst vertices moved together as one batch (D. Lee and M. Wiswall, "A
// Parallel Implementation of the Simplex Function Minimization Routine",
// Computational Economics 30, 2007). A simplex that has drawn together is
// started afresh around the best point; one that then brings no
// improvement ends the method.
MethodEnd NelderMead(SearchLedger& ledger, int evaluationLimit);

}  // namespace elemira
