#pragma once
// What the methods of the many-variable search share: points in unit
// coordinates (0 at each variable's lower bound, 1 at its upper, so one
// step size suits lengths and spacings alike), the objective called a
// batch at a time, the budget, the stop request, the best point so far and
// whether the score has stopped improving.

#include <limits>
#include <string>
#include <vector>

#include "optimise/vector_search.h"

namespace elemira {

using UnitPoint = std::vector<double>;

inline constexpr double kUnscored = std::numeric_limits<double>::infinity();

// One point's score as a method sees it: kUnscored unless it was scored.
struct LedgerScore {
    double score = kUnscored;
    // Rejected before any evaluation (a limit of the geometry): a method
    // may draw another point in its place at no cost.
    bool freeRejection = false;
};

class SearchLedger {
public:
    SearchLedger(const VectorSearchRequest& request, BatchObjective& objective);

    int Dimensions() const { return static_cast<int>(width_.size()); }

    // Scores the points. Once the search has ended, and for the points past
    // the budget, nothing is evaluated and every score is kUnscored.
    std::vector<LedgerScore> Evaluate(const std::vector<UnitPoint>& points, const char* phase);
    // The request's start, exactly as given (a round trip through unit
    // coordinates could move it by a rounding). Its score, or the
    // objective's verdict on it.
    CandidateScore EvaluateStart();

    // The search must end: stopped, failed, the budget spent, or so many
    // points proposed without cost that the method is going nowhere.
    bool Ended() const { return ended_; }
    VectorSearchEnd EndReason() const { return endReason_; }
    const std::string& Message() const { return message_; }

    int Evaluations() const { return evaluations_; }
    int Budget() const { return budget_; }

    bool HasBest() const { return hasBest_; }
    const UnitPoint& Best() const { return best_; }
    // The best point as the objective scored it, in the caller's units.
    const SearchPoint& BestPoint() const { return bestPoint_; }
    double BestScore() const { return bestScore_; }
    bool BestGoalsMet() const { return bestGoalsMet_; }

    // The best score improved by less than the tolerance over the last
    // `window` evaluations (false until that many have been spent since
    // `since`, an evaluation count).
    bool Stalled(int window, int since) const;
    double Tolerance() const { return tolerance_; }

    UnitPoint ToUnit(const SearchPoint& x) const;
    SearchPoint FromUnit(const UnitPoint& u) const;
    // The request's typical move of variable i in unit coordinates, kept
    // between 1e-3 and 0.25 of the box.
    double UnitStep(int i) const;

private:
    void End(VectorSearchEnd reason, std::string message);
    std::vector<CandidateScore> Score(const std::vector<SearchPoint>& batch, const std::vector<UnitPoint>& points,
                                      std::vector<LedgerScore>& scores, const char* phase);

    const VectorSearchRequest& request_;
    BatchObjective& objective_;
    SearchPoint lower_;
    SearchPoint width_;
    int budget_;
    double tolerance_;
    int evaluations_ = 0;
    long long proposed_ = 0;
    long long proposalLimit_;
    bool ended_ = false;
    VectorSearchEnd endReason_ = VectorSearchEnd::BudgetSpent;
    std::string message_;

    bool hasBest_ = false;
    UnitPoint best_;
    SearchPoint bestPoint_;
    double bestScore_ = kUnscored;
    bool bestGoalsMet_ = false;
    // (evaluations spent, best score from then on), one entry per improvement.
    std::vector<std::pair<int, double>> improvements_;
};

// The point kept inside the unit box coordinate by coordinate.
void ClampToUnitBox(UnitPoint& u);

// Scores the points; a point rejected at no cost (outside a limit of the
// caller's that is not the box) is moved halfway back to its anchor (a
// point inside the limits: its parent, the simplex's centroid) and tried
// again, at most `repairs` times. The points end where they were scored.
// A search that meets a limit thus walks along it instead of stopping at
// its first refusal.
std::vector<LedgerScore> EvaluateTowards(SearchLedger& ledger, std::vector<UnitPoint>& points,
                                         const std::vector<UnitPoint>& anchors, int repairs, const char* phase);

}  // namespace elemira
