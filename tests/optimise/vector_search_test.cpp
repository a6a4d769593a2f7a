// The many-variable search on functions whose optimum is known: a bowl, a
// narrow curved valley (Rosenbrock's), a bound of the box that binds and a
// limit of the caller's that binds. Every point handed to the objective is
// inside the box, a rejected point never becomes the result, the budget is
// never passed, the same seed repeats the same search, and a stop ends it
// at the best point scored so far.
#include "optimise/vector_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace elemira {
namespace {

using Function = std::function<double(const SearchPoint&)>;
// A limit of the caller's: false rejects the point before any evaluation.
using Limit = std::function<bool(const SearchPoint&)>;

// Scores each point with f, rejecting at no cost those outside the limit,
// and keeps what it saw.
class FunctionObjective : public BatchObjective {
public:
    // The default goal of -1e300 means no score counts as meeting the goal unless a goal is given.
    FunctionObjective(Function f, Limit limit = {}, double goal = -1e300)
        : f_(std::move(f)), limit_(std::move(limit)), goal_(goal) {}

    // Returns one score per point, in batch order. Rejected points go into seen but not into
    // evaluated, so evaluated counts only calls to f.
    std::vector<CandidateScore> Evaluate(const std::vector<SearchPoint>& batch) override {
        ++batches;
        std::vector<CandidateScore> out;
        for (const SearchPoint& x : batch) {
            seen.push_back(x);
            if (limit_ && !limit_(x)) {
                out.push_back(CandidateScore::Reject("outside the limit", false));
                continue;
            }
            ++evaluated;
            const double y = f_(x);
            // Only a strictly lower score replaces the best, so on a tie the first point scored
            // stays. The tests compare the search's record with this point.
            if (y < bestScore) {
                bestScore = y;
                bestPoint = x;
            }
            // The flag is set when the score is at or below the goal.
            out.push_back(CandidateScore::Of(y, y <= goal_));
        }
        return out;
    }

    std::vector<SearchPoint> seen;
    int evaluated = 0;
    int batches = 0;
    // Starting at 1e300 lets the first evaluated point become the best.
    double bestScore = 1e300;
    SearchPoint bestPoint;

private:
    Function f_;
    Limit limit_;
    double goal_;
};

double Bowl(const SearchPoint& x) {
    // Minimum 0 at (1, -2, 0.5, 3).
    const double c[] = {1.0, -2.0, 0.5, 3.0};
    double s = 0.0;
    // The factor i + 1 makes the fourth axis four times as steep as the first, so the bowl is not
    // round.
    for (std::size_t i = 0; i < x.size(); ++i) s += (i + 1) * (x[i] - c[i]) * (x[i] - c[i]);
    return s;
}

double Valley(const SearchPoint& x) {
    // Rosenbrock's valley: minimum 0 at (1, 1), along a narrow parabola.
    return 100.0 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1.0 - x[0], 2);
}

double PastTheBox(const SearchPoint& x) {
    // Unbounded minimum at (3, 1); in the box [-2, 2]^2 the optimum is (2, 1).
    return std::pow(x[0] - 3.0, 2) + std::pow(x[1] - 1.0, 2);
}

// The slope falls toward (+, +), so over the unit disc the lowest value lies on the circle at (r,
// r), with value -2r.
double Slope(const SearchPoint& x) { return -x[0] - x[1]; }
bool InsideDisc(const SearchPoint& x) { return x[0] * x[0] + x[1] * x[1] <= 1.0; }

// Every variable gets the same box and a scale of 0.2. A score tolerance of 1e-9 rarely ends a
// search by itself.
VectorSearchRequest Request(SearchPoint start, double lo, double hi, SearchMethod method, int budget) {
    VectorSearchRequest r;
    r.box.lower.assign(start.size(), lo);
    r.box.upper.assign(start.size(), hi);
    r.scale.assign(start.size(), 0.2);
    r.start = std::move(start);
    r.method = method;
    r.evaluations = budget;
    r.scoreTolerance = 1e-9;
    return r;
}

const char* MethodName(SearchMethod m) {
    switch (m) {
        case SearchMethod::DifferentialEvolution: return "de";
        case SearchMethod::NelderMead: return "nm";
        case SearchMethod::EvolutionThenSimplex: return "de+nm";
    }
    // Reached only for a value outside the three listed methods.
    return "";
}

struct KnownOptimum {
    const char* name;
    Function f;
    Limit limit;
    SearchPoint start;
    double lo, hi;
    SearchPoint optimum;
    double fAtOptimum;
    double tolerance;  // on each coordinate
};

std::vector<KnownOptimum> KnownOptima() {
    // r = √0.5, so (r, r) lies on the unit circle.
    const double r = std::sqrt(0.5);
    return {
        {"bowl", Bowl, {}, {0.0, 0.0, 0.0, 0.0}, -5.0, 5.0, {1.0, -2.0, 0.5, 3.0}, 0.0, 1e-3},
        {"narrow valley", Valley, {}, {-1.2, 1.0}, -2.0, 2.0, {1.0, 1.0}, 0.0, 2e-3},
        {"bound that binds", PastTheBox, {}, {0.0, 0.0}, -2.0, 2.0, {2.0, 1.0}, 1.0, 1e-3},
        {"limit that binds", Slope, InsideDisc, {0.0, 0.0}, -2.0, 2.0, {r, r}, -2.0 * r, 2e-3},
    };
}

TEST(VectorSearch, ReachesKnownOptimaWithEveryMethod) {
    for (const KnownOptimum& c : KnownOptima()) {
        for (SearchMethod method :
             {SearchMethod::DifferentialEvolution, SearchMethod::NelderMead, SearchMethod::EvolutionThenSimplex}) {
            SCOPED_TRACE(std::string(c.name) + ", " + MethodName(method));
            FunctionObjective objective(c.f, c.limit);
            VectorSearchRequest request = Request(c.start, c.lo, c.hi, method, 6000);
            const VectorSearchRecord record = VectorSearch(request, objective);

            ASSERT_EQ(record.x.size(), c.optimum.size());
            for (std::size_t i = 0; i < c.optimum.size(); ++i) EXPECT_NEAR(record.x[i], c.optimum[i], c.tolerance);
            EXPECT_NEAR(record.score, c.fAtOptimum, 1e-4);
            // The record is the best the objective scored, and it keeps the limits.
            EXPECT_EQ(record.score, objective.bestScore);
            EXPECT_EQ(record.x, objective.bestPoint);
            if (c.limit) {
                EXPECT_TRUE(c.limit(record.x));
            }
            // Every point handed over lies in the box; the budget holds.
            for (const SearchPoint& x : objective.seen)
                for (std::size_t i = 0; i < x.size(); ++i) ASSERT_TRUE(x[i] >= c.lo && x[i] <= c.hi);
            // Points rejected by the limit do not count against the budget.
            EXPECT_EQ(record.evaluations, objective.evaluated);
            EXPECT_LE(record.evaluations, request.evaluations);
            EXPECT_NE(record.end, VectorSearchEnd::Failed);
        }
    }
}

TEST(VectorSearch, TheSameSeedRepeatsTheSearchAndAnotherSeedTakesAnotherPath) {
    // Returning the points seen lets the test compare the whole path, not just where it ended.
    auto run = [](uint64_t seed) {
        FunctionObjective objective(Valley);
        VectorSearchRequest request = Request({-1.2, 1.0}, -2.0, 2.0, SearchMethod::EvolutionThenSimplex, 400);
        request.seed = seed;
        const VectorSearchRecord record = VectorSearch(request, objective);
        return std::make_pair(record, objective.seen);
    };
    const auto [first, firstSeen] = run(7);
    const auto [again, againSeen] = run(7);
    const auto [other, otherSeen] = run(8);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.evaluations, again.evaluations);
    EXPECT_EQ(first.end, again.end);
    EXPECT_EQ(firstSeen, againSeen);
    EXPECT_NE(firstSeen, otherSeen);
}

TEST(VectorSearch, StopEndsAtTheBestPointScoredSoFar) {
    // Stopped before the k-th batch, and stopped by the objective itself in
    // the middle of a batch.
    for (const bool insideBatch : {false, true}) {
        for (const int stopAt : {2, 5, 12}) {
            SCOPED_TRACE(std::to_string(stopAt) + (insideBatch ? " inside" : " before"));
            class StoppingObjective : public FunctionObjective {
            public:
                StoppingObjective(int at, bool inside) : FunctionObjective(Bowl), at_(at), inside_(inside) {}
                std::vector<CandidateScore> Evaluate(const std::vector<SearchPoint>& batch) override {
                    // On the at_-th call, batches still holds at_ - 1, so that call and any later
                    // one take the stopping branch.
                    if (!inside_ || batches + 1 < at_) return FunctionObjective::Evaluate(batch);
                    // The first half is scored, the rest not evaluated.
                    std::vector<SearchPoint> half(batch.begin(), batch.begin() + (batch.size() + 1) / 2);
                    std::vector<CandidateScore> out = FunctionObjective::Evaluate(half);
                    out.resize(batch.size(), CandidateScore::Stop());
                    return out;
                }
                int at_;
                bool inside_;
            };
            StoppingObjective objective(stopAt, insideBatch);
            VectorSearchRequest request = Request({4.0, 4.0, 4.0, 4.0}, -5.0, 5.0, SearchMethod::EvolutionThenSimplex, 5000);
            // Asked before batches, this turns true once the next batch would be the stopAt-th, so
            // that batch is never handed over.
            request.stopRequested = [&objective, stopAt, insideBatch] {
                return !insideBatch && objective.batches + 1 >= stopAt;
            };
            int lastProgress = 0;
            request.progress = [&lastProgress](const SearchProgress& p) { lastProgress = p.evaluations; };
            const VectorSearchRecord record = VectorSearch(request, objective);

            EXPECT_EQ(record.end, VectorSearchEnd::Stopped);
            EXPECT_EQ(record.x, objective.bestPoint);
            EXPECT_EQ(record.score, objective.bestScore);
            EXPECT_EQ(record.evaluations, objective.evaluated);
            // The last progress report must match the final evaluation count, so progress is
            // reported again after the stop.
            EXPECT_EQ(lastProgress, objective.evaluated);
            EXPECT_LT(record.evaluations, 5000);
        }
    }
}

TEST(VectorSearch, EndsEarlyWhenTheGoalsAreMetAndTheScoreStopsImproving) {
    // Scores at or below 0.01 are flagged as meeting the goal. The search ends early once the goal
    // is met and the score improves by less than 1e-3.
    FunctionObjective objective(Bowl, {}, /*goal=*/0.01);
    VectorSearchRequest request = Request({0.0, 0.0, 0.0, 0.0}, -5.0, 5.0, SearchMethod::EvolutionThenSimplex, 20000);
    request.scoreTolerance = 1e-3;
    const VectorSearchRecord record = VectorSearch(request, objective);
    EXPECT_EQ(record.end, VectorSearchEnd::GoalsMet);
    EXPECT_TRUE(record.goalsMet);
    EXPECT_LT(record.score, 0.01);
    EXPECT_LT(record.evaluations, 5000);
}

TEST(VectorSearch, TheBudgetEndsTheSearchAndNeverPassesIt) {
    // Budgets of 1 and 2 are smaller than the three points a simplex in two variables needs, so
    // the search must cut a batch short to end exactly on the budget.
    for (const int budget : {1, 2, 17, 150}) {
        SCOPED_TRACE(budget);
        FunctionObjective objective(Valley);
        const VectorSearchRecord record =
            VectorSearch(Request({-1.2, 1.0}, -2.0, 2.0, SearchMethod::EvolutionThenSimplex, budget), objective);
        EXPECT_EQ(record.evaluations, budget);
        EXPECT_EQ(objective.evaluated, budget);
        EXPECT_EQ(record.end, VectorSearchEnd::BudgetSpent);
        EXPECT_EQ(record.x, objective.bestPoint);
    }
}

TEST(VectorSearch, AStartOutsideTheLimitsAndAFailingObjectiveEndTheSearch) {
    {
        // The start (1.5, 1.5) lies outside the unit disc. The limit rejects it before any
        // evaluation, and the rejection's text becomes the record's message.
        FunctionObjective objective(Slope, InsideDisc);
        const VectorSearchRecord record =
            VectorSearch(Request({1.5, 1.5}, -2.0, 2.0, SearchMethod::NelderMead, 100), objective);
        EXPECT_EQ(record.end, VectorSearchEnd::StartRejected);
        EXPECT_EQ(record.message, "outside the limit");
        EXPECT_EQ(record.evaluations, 0);
    }
    {
        // The third batch cannot be evaluated at all: the search ends at the
        // best of the first two with the objective's message.
        class FailingObjective : public FunctionObjective {
        public:
            FailingObjective() : FunctionObjective(Bowl) {}
            std::vector<CandidateScore> Evaluate(const std::vector<SearchPoint>& batch) override {
                // batches counts earlier calls, so the third call returns a single Fail for the
                // whole batch instead of one score per point.
                if (batches == 2) return {CandidateScore::Fail("no engine")};
                return FunctionObjective::Evaluate(batch);
            }
        };
        FailingObjective objective;
        const VectorSearchRecord record =
            VectorSearch(Request({4.0, 4.0, 4.0, 4.0}, -5.0, 5.0, SearchMethod::DifferentialEvolution, 1000), objective);
        EXPECT_EQ(record.end, VectorSearchEnd::Failed);
        EXPECT_EQ(record.message, "no engine");
        // The result is still the best point from the first two batches.
        EXPECT_EQ(record.x, objective.bestPoint);
    }
}

TEST(VectorSearch, RefusesRequestsItCannotSearch) {
    struct Case {
        const char* name;
        std::function<void(VectorSearchRequest&)> spoil;
        const char* problem;
    };
    // Variable numbers in the messages count from 1. An infinite bound is reported as having no
    // room.
    const Case cases[] = {
        {"no variable", [](VectorSearchRequest& r) { r.start.clear(); r.box = {}; }, "There is nothing to vary."},
        {"bounds of another size", [](VectorSearchRequest& r) { r.box.upper.pop_back(); },
         "The bounds do not match the variables."},
        {"no room", [](VectorSearchRequest& r) { r.box.upper[1] = r.box.lower[1]; },
         "Variable 2 has no room between its bounds."},
        {"bound not finite", [](VectorSearchRequest& r) { r.box.lower[0] = -INFINITY; },
         "Variable 1 has no room between its bounds."},
        {"start outside", [](VectorSearchRequest& r) { r.start[1] = 9.0; }, "Variable 2 starts outside its bounds."},
        {"no budget", [](VectorSearchRequest& r) { r.evaluations = 0; }, "The budget must allow at least one evaluation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorSearchRequest request = Request({0.0, 0.0}, -1.0, 1.0, SearchMethod::NelderMead, 10);
        c.spoil(request);
        // The problem is checked both directly and through VectorSearch, which refuses the request
        // before Evaluate is ever called.
        EXPECT_EQ(VectorSearchRequestProblem(request), c.problem);
        FunctionObjective objective(Bowl);
        const VectorSearchRecord record = VectorSearch(request, objective);
        EXPECT_EQ(record.end, VectorSearchEnd::Failed);
        EXPECT_EQ(record.message, c.problem);
        EXPECT_EQ(objective.batches, 0);
    }
}

}  // namespace
}  // namespace elemira
