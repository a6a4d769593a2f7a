#pragma once
// A search over many variables at once: differential evolution (global,
// seeded), Nelder-Mead (local, from a given point, with restarts), or the
// one and then the other. It knows nothing of what the numbers are: the
// caller gives a box (each variable between two bounds), a starting point,
// a seed, a budget of evaluations and an objective that scores whole
// batches of points, and gets back one record (the best point, its score,
// the evaluations spent and why the search ended), after SciPy's
// differential_evolution and OptimizeResult.
//
// Points go to the objective a batch at a time (a generation, the
// reflections of a simplex), so the objective may evaluate them side by
// side on local engines or hand them to other machines. The batches depend
// only on the request and the scores, never on how many points the
// objective can evaluate at once: the same seed and scores give the same
// record whoever evaluates them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace elemira {

// One value per variable, in the caller's units.
using SearchPoint = std::vector<double>;

// The box: lower[i] < upper[i] for every variable.
struct SearchBox {
    SearchPoint lower;
    SearchPoint upper;
};

// What the objective says of one point. Smaller scores are better.
struct CandidateScore {
    enum class Kind {
        Score,     // scored; it may become the best
        Rejected,  // outside the caller's limits: never the best, never returned
        Failed,    // the evaluation cannot be done at all (no engine): the search ends
        Stopped,   // not evaluated because a stop was asked
    };
    Kind kind = Kind::Score;
    double score = 0.0;
    bool goalsMet = false;   // the caller's goals are all met at this point
    bool evaluated = false;  // it cost one evaluation of the budget
    std::string message;     // why it was rejected or failed

    static CandidateScore Of(double score, bool goalsMet) { return {Kind::Score, score, goalsMet, true, {}}; }
    static CandidateScore Reject(std::string why, bool evaluated) {
        return {Kind::Rejected, 0.0, false, evaluated, std::move(why)};
    }
    static CandidateScore Fail(std::string why) { return {Kind::Failed, 0.0, false, false, std::move(why)}; }
    static CandidateScore Stop() { return {Kind::Stopped, 0.0, false, false, {}}; }
};

// Scores a batch of points, one score per point in the batch's order. It
// may evaluate them in any order or all at once.
class BatchObjective {
public:
    virtual ~BatchObjective() = default;
    virtual std::vector<CandidateScore> Evaluate(const std::vector<SearchPoint>& batch) = 0;
};

enum class SearchMethod {
    DifferentialEvolution,
    NelderMead,
    EvolutionThenSimplex,  // differential evolution, finished by Nelder-Mead
};

enum class VectorSearchEnd {
    GoalsMet,       // the goals are met and the score stopped improving
    Converged,      // the score stopped improving with the goals not met
    BudgetSpent,    // every evaluation of the budget was used
    Stopped,        // a stop was asked: ended at the best so far
    Failed,         // the objective could not evaluate: ended at the best so far
    StartRejected,  // the starting point itself is outside the limits
};

// "goals met", "converged", "evaluations used", "stopped", "failed",
// "start outside the limits".
const char* VectorSearchEndText(VectorSearchEnd end);

// How far a search has got, told after every batch.
struct SearchProgress {
    int evaluations = 0;
    int budget = 0;
    SearchPoint best;  // caller's units
    double bestScore = 0.0;
    bool goalsMet = false;
    const char* phase = "";  // "evolution" or "simplex"
};

struct VectorSearchRequest {
    SearchBox box;
    SearchPoint start;  // inside the box: the first point evaluated
    // A typical move of each variable (caller's units): the spread of the
    // first generation around the start and the size of a first simplex.
    SearchPoint scale;
    SearchMethod method = SearchMethod::EvolutionThenSimplex;
    uint64_t seed = 1;
    int evaluations = 1000;  // the budget; a rejected point that cost no evaluation is free
    // Score changes smaller than this are no improvement.
    double scoreTolerance = 1e-3;
    // Asked before every batch; true ends the search at the best so far.
    std::function<bool()> stopRequested;
    std::function<void(const SearchProgress&)> progress;
};

// Why the request cannot be searched, or "" when it can: no variable,
// sizes that differ, a bound that is not finite or not below its upper
// bound, a start outside the box, a budget below 1.
std::string VectorSearchRequestProblem(const VectorSearchRequest& request);

struct VectorSearchRecord {
    SearchPoint x;        // the best point evaluated (the start when nothing beat it)
    double score = 0.0;   // its score
    bool goalsMet = false;
    int evaluations = 0;  // evaluations spent, the start's included
    VectorSearchEnd end = VectorSearchEnd::BudgetSpent;
    std::string message;  // why it failed or why the start was rejected
};

// Searches from request.start. The start is evaluated first; every point
// the record can hold was scored (never rejected). A request with a
// problem ends at once as Failed with that problem as its message.
VectorSearchRecord VectorSearch(const VectorSearchRequest& request, BatchObjective& objective);

}  // namespace elemira
