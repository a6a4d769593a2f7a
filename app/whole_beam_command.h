#pragma once
// Calculate, Auto Optimise, Whole Beam: every chosen length and spacing of
// the design moved at once towards goals across a band, with the Classic
// model, NEC-2, or the Classic model first and NEC-2 to finish (a
// Nelder-Mead search in NEC-2 from the Classic result: a Classic optimum
// often fails in NEC-2). The run leaves the design as it was; Apply puts
// the best design found into it as one named step.

#include <functional>
#include <string>

#include "app/context.h"
#include "app/design_step.h"
#include "app/whole_beam_request.h"
#include "app/whole_beam_score.h"
#include "core/user_interface.h"
#include "nec/deck_batch.h"

namespace elemira {

inline constexpr const char* kWholeBeamStepName = "Whole-beam optimisation";

// How far a run has got, told after every batch of candidates.
struct WholeBeamProgress {
    WholeBeamEngine engine = WholeBeamEngine::Classic;  // the engine of the search under way
    int evaluations = 0;  // of the whole run so far
    int budget = 0;       // of the whole run
    BandFigures start;    // the start, in that engine (for Classic then NEC-2: the Classic start
                          // until the NEC-2 search begins)
    BandFigures best;     // the best design so far, in that engine
    bool goalsMet = false;
};

// What the front end gives a run: a stop request, its windows kept alive
// while NEC-2 engines work, and the progress shown.
struct WholeBeamWatch {
    std::function<bool()> stopRequested;
    std::function<void()> processEvents;
    std::function<void(const WholeBeamProgress&)> progress;
};

struct WholeBeamResult {
    bool ran = false;
    std::string refusal;  // why it did not run (the start outside the limits, a bad band, ...)
    std::string failure;  // an engine failure that ended the run early; the best so far is kept
    Design design;        // the start with the best lengths and spacings found
    BandFigures start;    // the start and the best design, in the final engine
    BandFigures final;
    int evaluations = 0;  // every engine run of every search, the start's included
    double seconds = 0.0;
    VectorSearchEnd end = VectorSearchEnd::BudgetSpent;
    bool goalsMet = false;
    WholeBeamEngine engine = WholeBeamEngine::Classic;
    SearchMethod method = SearchMethod::EvolutionThenSimplex;
    uint64_t seed = 1;
    int segments = 0;     // NEC-2 segments per element; 0 for the Classic model alone
    std::string gainUnit;  // "dBd" or "dBi"
};

// Runs the optimisation of the context's design, which it does not change.
// NEC-2 candidates go to `solver` when one is given, else to one engine per
// core (request.jobs) in folders inside the context's engine folder.
WholeBeamResult OptimiseWholeBeam(AppContext& ctx, const WholeBeamRequest& request, const WholeBeamWatch& watch,
                                  DeckBatchSolver* solver = nullptr);

// Apply: the best lengths and spacings put into the design (everything
// else as it is), the design marked unsaved and its results recalculated
// at the design frequency (BasicCalculation, which refreshes the main
// window). Returns the change as one step named kWholeBeamStepName.
DesignStep ApplyWholeBeam(AppContext& ctx, UserInterface& ui, const WholeBeamResult& result);

}  // namespace elemira
