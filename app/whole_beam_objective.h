#pragma once
// The adapter between the many-variable search, which knows only vectors
// and scores, and the antenna: a vector becomes a design (the plan's
// lengths and spacings set), the geometry's limits are checked before any
// engine runs, the engine computes the batch's designs across the band, the
// input resistance limit is checked, and the band's figures become a score.
// A candidate outside a limit is rejected and never kept.

#include <optional>
#include <vector>

#include "app/band_evaluators.h"
#include "app/whole_beam_request.h"
#include "app/whole_beam_score.h"
#include "optimise/vector_search.h"

namespace elemira {

struct ScoredCandidate {
    SearchPoint x;
    BandFigures figures;
    BandScore score;
};

class WholeBeamObjective : public BatchObjective {
public:
    WholeBeamObjective(const Design& start, const WholeBeamPlan& plan, const BandGoals& goals, BandEvaluator& engine)
        : start_(start), plan_(plan), goals_(goals), engine_(engine) {}

    std::vector<CandidateScore> Evaluate(const std::vector<SearchPoint>& batch) override;

    // The best candidate scored so far, chosen as the search chooses it
    // (strictly better scores only, in the order of the batches).
    const std::optional<ScoredCandidate>& Best() const { return best_; }
    // The first candidate scored (the start, which a search evaluates first).
    const std::optional<ScoredCandidate>& First() const { return first_; }

private:
    Design start_;
    const WholeBeamPlan& plan_;
    BandGoals goals_;
    BandEvaluator& engine_;
    std::optional<ScoredCandidate> best_;
    std::optional<ScoredCandidate> first_;
};

}  // namespace elemira
