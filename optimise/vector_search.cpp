/*
 * Runs one vector search over bounded variables. It checks the request, has a SearchLedger
 * evaluate the start, and then runs the chosen method through that same ledger: differential
 * evolution, Nelder–Mead, or the first followed by the second. The best point, score, goal state
 * and evaluation count are copied from the ledger. The end reason is the ledger's own when the
 * ledger ended the search; otherwise it comes from how the method returned.
 */
#include "optimise/vector_search.h"

#include <cmath>

#include "optimise/search_ledger.h"
#include "optimise/search_methods.h"

namespace elemira {

namespace {

// Differential evolution's share of the budget when a simplex finishes its
// work: the rest goes to the simplex, which also takes over earlier when
// the evolution stalls.
constexpr double kEvolutionShare = 0.65;

// The reason a search that was not ended by its ledger gives.
VectorSearchEnd MethodEndReason(MethodEnd end, const SearchLedger& ledger) {
    switch (end) {
        case MethodEnd::SearchEnded: return ledger.EndReason();
        case MethodEnd::LimitReached: return VectorSearchEnd::BudgetSpent;
        case MethodEnd::Stalled:
        // A method that stalled or collapsed reports GoalsMet when the ledger's best point meets
        // the goals, and Converged otherwise.
        case MethodEnd::Collapsed: return ledger.BestGoalsMet() ? VectorSearchEnd::GoalsMet : VectorSearchEnd::Converged;
    }
    // Reached only for a value outside the listed enumerators.
    return VectorSearchEnd::Converged;
}

}  // namespace

const char* VectorSearchEndText(VectorSearchEnd end) {
    switch (end) {
        case VectorSearchEnd::GoalsMet: return "goals met";
        case VectorSearchEnd::Converged: return "converged";
        case VectorSearchEnd::BudgetSpent: return "evaluations used";
        case VectorSearchEnd::Stopped: return "stopped";
        case VectorSearchEnd::Failed: return "failed";
        case VectorSearchEnd::StartRejected: return "start outside the limits";
    }
    return "";
}

std::string VectorSearchRequestProblem(const VectorSearchRequest& r) {
    const std::size_t n = r.start.size();
    if (n == 0) return "There is nothing to vary.";
    if (r.box.lower.size() != n || r.box.upper.size() != n) return "The bounds do not match the variables.";
    for (std::size_t i = 0; i < n; ++i) {
        const double lo = r.box.lower[i], hi = r.box.upper[i], x = r.start[i];
        if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi))
            return "Variable " + std::to_string(i + 1) + " has no room between its bounds.";
        if (!std::isfinite(x) || x < lo || x > hi)
            return "Variable " + std::to_string(i + 1) + " starts outside its bounds.";
    }
    if (r.evaluations < 1) return "The budget must allow at least one evaluation.";
    // An empty string means the request can run. The checks go in order, so the first problem
    // found is the one reported.
    return {};
}

VectorSearchRecord VectorSearch(const VectorSearchRequest& request, BatchObjective& objective) {
    VectorSearchRecord record;
    // Set first so that a record which fails early still carries the start point.
    record.x = request.start;
    if (std::string problem = VectorSearchRequestProblem(request); !problem.empty()) {
        record.end = VectorSearchEnd::Failed;
        record.message = std::move(problem);
        return record;
    }

    SearchLedger ledger(request, objective);
    const CandidateScore start = ledger.EvaluateStart();
    record.evaluations = ledger.Evaluations();
    if (start.kind != CandidateScore::Kind::Score || !ledger.HasBest()) {
        // A rejected start gives StartRejected. Otherwise the result is the ledger's reason if it
        // ended, with StartRejected as the fallback. The start's own message is preferred over the
        // ledger's.
        record.end = start.kind == CandidateScore::Kind::Rejected ? VectorSearchEnd::StartRejected
                     : ledger.Ended()                             ? ledger.EndReason()
                                                                  : VectorSearchEnd::StartRejected;
        record.message = start.message.empty() ? ledger.Message() : start.message;
        return record;
    }

    MethodEnd end = MethodEnd::SearchEnded;
    const int budget = request.evaluations;
    switch (request.method) {
        case SearchMethod::DifferentialEvolution:
            end = DifferentialEvolution(ledger, {request.seed, budget, false});
            break;
        case SearchMethod::NelderMead: end = NelderMead(ledger, budget); break;
        case SearchMethod::EvolutionThenSimplex: {
            // Worked: a budget of 100 gives 1 + int(0.65 × 99) = 65, and a budget of 1 gives 1, so
            // the evolution always gets at least one evaluation.
            const int share = 1 + static_cast<int>(kEvolutionShare * (budget - 1));
            end = DifferentialEvolution(ledger, {request.seed, share, true});
            // The simplex runs only when the evolution did not end the whole search, and it is
            // given the full budget rather than what remains.
            if (end != MethodEnd::SearchEnded) end = NelderMead(ledger, budget);
            break;
        }
    }

    record.x = ledger.BestPoint();
    record.score = ledger.BestScore();
    record.goalsMet = ledger.BestGoalsMet();
    record.evaluations = ledger.Evaluations();
    // When the ledger ended the search, its reason takes precedence over the method's.
    record.end = ledger.Ended() ? ledger.EndReason() : MethodEndReason(end, ledger);
    record.message = ledger.Message();
    return record;
}

}  // namespace elemira
