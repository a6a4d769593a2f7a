#include "app/whole_beam_objective.h"

namespace elemira {

std::vector<CandidateScore> WholeBeamObjective::Evaluate(const std::vector<SearchPoint>& batch) {
    std::vector<CandidateScore> scores(batch.size(), CandidateScore::Stop());
    std::vector<Design> designs;
    std::vector<std::size_t> which;
    for (std::size_t k = 0; k < batch.size(); ++k) {
        Design d = DesignAt(start_, plan_, batch[k]);
        // The geometry's limits cost no engine run.
        if (auto problem = GeometryLimitProblem(d, plan_)) {
            scores[k] = CandidateScore::Reject(*problem, false);
            continue;
        }
        designs.push_back(std::move(d));
        which.push_back(k);
    }
    if (designs.empty()) return scores;

    const std::vector<BandRun> runs = engine_.Run(designs, plan_.frequencies);
    for (std::size_t j = 0; j < which.size(); ++j) {
        const std::size_t k = which[j];
        const BandRun none;
        const BandRun& run = j < runs.size() ? runs[j] : none;
        if (run.kind == BandRun::Kind::Stopped) continue;
        if (run.kind == BandRun::Kind::Failed) {
            // The engine's own fault ends the search; a design the engine
            // cannot compute is only a candidate lost.
            scores[k] = run.engineFault ? CandidateScore::Fail(run.message) : CandidateScore::Reject(run.message, true);
            continue;
        }
        ScoredCandidate c;
        c.x = batch[k];
        c.figures.points = run.points;
        c.figures.boomM = BoomLengthM(designs[j]);
        if (!CompleteFigures(c.figures, goals_)) {
            scores[k] = CandidateScore::Reject("The VSWR is undefined: a total mismatch.", true);
            continue;
        }
        if (std::string problem = ResistanceLimitProblem(c.figures, plan_.minROhm); !problem.empty()) {
            scores[k] = CandidateScore::Reject(problem, true);
            continue;
        }
        c.score = ScoreOf(c.figures, goals_);
        scores[k] = CandidateScore::Of(c.score.score, c.score.goalsMet);
        if (!first_) first_ = c;
        if (!best_ || c.score.score < best_->score.score) best_ = std::move(c);
    }
    return scores;
}

}  // namespace elemira
