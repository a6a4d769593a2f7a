#include "optimise/search_ledger.h"

#include <algorithm>
#include <cmath>

namespace elemira {

namespace {

// Points that cost nothing (rejected before any evaluation) may be proposed
// this many times the budget before the search is taken to be going
// nowhere: enough for a generation drawn near a tight limit, not for ever.
constexpr long long kFreeProposalsPerEvaluation = 50;

}  // namespace

SearchLedger::SearchLedger(const VectorSearchRequest& request, BatchObjective& objective)
    : request_(request),
      objective_(objective),
      budget_(request.evaluations),
      tolerance_(request.scoreTolerance > 0.0 ? request.scoreTolerance : 0.0),
      proposalLimit_(kFreeProposalsPerEvaluation * request.evaluations + 1000) {
    for (std::size_t i = 0; i < request.box.lower.size(); ++i) {
        lower_.push_back(request.box.lower[i]);
        width_.push_back(request.box.upper[i] - request.box.lower[i]);
    }
}

void SearchLedger::End(VectorSearchEnd reason, std::string message) {
    if (ended_) return;
    ended_ = true;
    endReason_ = reason;
    message_ = std::move(message);
}

std::vector<LedgerScore> SearchLedger::Evaluate(const std::vector<UnitPoint>& points, const char* phase) {
    std::vector<LedgerScore> scores(points.size());
    if (ended_ || points.empty()) return scores;
    // No more points than evaluations left: the budget is never exceeded,
    // whatever the objective makes of them.
    const std::size_t count = std::min(points.size(), static_cast<std::size_t>(budget_ - evaluations_));
    std::vector<SearchPoint> batch;
    batch.reserve(count);
    for (std::size_t k = 0; k < count; ++k) batch.push_back(FromUnit(points[k]));
    Score(batch, points, scores, phase);
    return scores;
}

CandidateScore SearchLedger::EvaluateStart() {
    std::vector<LedgerScore> scores(1);
    const std::vector<CandidateScore> got = Score({request_.start}, {ToUnit(request_.start)}, scores, "start");
    return got.empty() ? CandidateScore::Stop() : got.front();
}

std::vector<CandidateScore> SearchLedger::Score(const std::vector<SearchPoint>& batch,
                                                const std::vector<UnitPoint>& points,
                                                std::vector<LedgerScore>& scores, const char* phase) {
    if (ended_) return {};
    if (request_.stopRequested && request_.stopRequested()) {
        End(VectorSearchEnd::Stopped, {});
        return {};
    }
    if (batch.empty()) {
        End(VectorSearchEnd::BudgetSpent, {});
        return {};
    }
    std::vector<CandidateScore> got = objective_.Evaluate(batch);
    got.resize(batch.size(), CandidateScore::Fail("The objective gave no score for a point."));

    for (std::size_t k = 0; k < batch.size(); ++k) {
        CandidateScore& c = got[k];
        ++proposed_;
        if (c.evaluated) ++evaluations_;
        // A score that is no number is no score.
        if (c.kind == CandidateScore::Kind::Score && !std::isfinite(c.score))
            c = CandidateScore::Reject("The evaluation gave no usable number.", c.evaluated);
        switch (c.kind) {
            case CandidateScore::Kind::Score:
                scores[k].score = c.score;
                // Strictly better only: of equal scores the first stays.
                if (!hasBest_ || c.score < bestScore_) {
                    hasBest_ = true;
                    best_ = points[k];
                    ClampToUnitBox(best_);
                    bestPoint_ = batch[k];
                    bestScore_ = c.score;
                    bestGoalsMet_ = c.goalsMet;
                    improvements_.emplace_back(evaluations_, c.score);
                }
                break;
            case CandidateScore::Kind::Rejected: scores[k].freeRejection = !c.evaluated; break;
            case CandidateScore::Kind::Failed: End(VectorSearchEnd::Failed, c.message); break;
            case CandidateScore::Kind::Stopped: End(VectorSearchEnd::Stopped, {}); break;
        }
    }
    if (request_.progress && hasBest_) {
        SearchProgress p;
        p.evaluations = evaluations_;
        p.budget = budget_;
        p.best = bestPoint_;
        p.bestScore = bestScore_;
        p.goalsMet = bestGoalsMet_;
        p.phase = phase;
        request_.progress(p);
    }
    if (evaluations_ >= budget_) End(VectorSearchEnd::BudgetSpent, {});
    if (proposed_ >= proposalLimit_) End(VectorSearchEnd::BudgetSpent, {});
    return got;
}

bool SearchLedger::Stalled(int window, int since) const {
    if (!hasBest_ || evaluations_ - since < window) return false;
    const int then = evaluations_ - window;
    // The best as it stood `window` evaluations ago.
    double bestThen = kUnscored;
    for (const auto& [at, score] : improvements_) {
        if (at > then) break;
        bestThen = score;
    }
    return !(bestThen - bestScore_ >= tolerance_);
}

UnitPoint SearchLedger::ToUnit(const SearchPoint& x) const {
    UnitPoint u(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) u[i] = (x[i] - lower_[i]) / width_[i];
    ClampToUnitBox(u);
    return u;
}

SearchPoint SearchLedger::FromUnit(const UnitPoint& u) const {
    SearchPoint x(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        const double v = std::clamp(u[i], 0.0, 1.0);
        // The bounds themselves exactly at 0 and 1.
        x[i] = v == 1.0 ? request_.box.upper[i] : lower_[i] + v * width_[i];
    }
    return x;
}

double SearchLedger::UnitStep(int i) const {
    const double scale = i < static_cast<int>(request_.scale.size()) ? std::fabs(request_.scale[i]) : 0.0;
    const double step = scale > 0.0 && std::isfinite(scale) ? scale / width_[i] : 0.05;
    return std::clamp(step, 1e-3, 0.25);
}

std::vector<LedgerScore> EvaluateTowards(SearchLedger& ledger, std::vector<UnitPoint>& points,
                                         const std::vector<UnitPoint>& anchors, int repairs, const char* phase) {
    std::vector<LedgerScore> scores = ledger.Evaluate(points, phase);
    for (int round = 0; round < repairs && !ledger.Ended(); ++round) {
        std::vector<std::size_t> again;
        std::vector<UnitPoint> moved;
        for (std::size_t k = 0; k < points.size() && k < anchors.size(); ++k) {
            if (!scores[k].freeRejection) continue;
            for (std::size_t j = 0; j < points[k].size(); ++j) points[k][j] = 0.5 * (points[k][j] + anchors[k][j]);
            again.push_back(k);
            moved.push_back(points[k]);
        }
        if (again.empty()) break;
        const std::vector<LedgerScore> got = ledger.Evaluate(moved, phase);
        for (std::size_t m = 0; m < again.size(); ++m) scores[again[m]] = got[m];
    }
    return scores;
}

void ClampToUnitBox(UnitPoint& u) {
    for (double& v : u) v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.5;
}

}  // namespace elemira
