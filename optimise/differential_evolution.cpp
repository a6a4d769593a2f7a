#include <algorithm>
#include <cmath>

#include "optimise/search_methods.h"
#include "optimise/seeded_random.h"

namespace elemira {

namespace {

// Population: twice the variables and four more, between 20 and 40. Small
// enough that a budget of a few hundred evaluations sees a score of
// generations, large enough for the difference vectors to span the space
// (fewer than 20 drew together in a narrow curved valley before reaching
// its floor).
int PopulationSize(int dimensions) { return std::clamp(2 * dimensions + 4, 20, 40); }

// Each mutant moves towards one of the best tenth of the population (two
// at least)
// (current-to-pbest, J. Zhang and A. C. Sanderson, "JADE: Adaptive
// Differential Evolution with Optional External Archive", IEEE Trans.
// Evol. Comput. 13, 2009): greedy enough for a small budget, without the
// whole population rushing to the one best point.
constexpr double kBestShare = 0.1;

// Crossover rate: most coordinates of a trial come from its mutant, which
// suits variables that act together (the lengths and spacings of a beam).
constexpr double kCrossover = 0.9;
// The scale factor is drawn for each trial from [0.5, 0.9): drawn once per
// generation, a population in a narrow curved valley crept along it for
// thousands of evaluations.
constexpr double kScaleLow = 0.5;
constexpr double kScaleSpread = 0.4;
// Generations without an improvement of the tolerance that count as a stall.
constexpr int kStallGenerations = 12;
// A population whose every coordinate lies within this (unit) spread has
// drawn together.
constexpr double kCollapsedSpread = 1e-4;
// A point of the first generation that falls outside the caller's limits is
// drawn again, nearer the start, this many times at most; a trial outside
// them is moved halfway back to its parent as often.
constexpr int kRedraws = 12;
// The first generation spreads one typical move around the start: the
// differences of its points are the first steps of the search. Wider
// generations explored more and found less within a budget of a thousand
// evaluations (a 5-element beam matched across 144-148 MHz: 3 of 8 seeds
// met the goals at four moves, 7 of 8 at one).
constexpr double kFirstSpread = 1.0;

double Unit(SeededRandom& random) { return static_cast<double>(random.Next() >> 11) * 0x1.0p-53; }

int Index(SeededRandom& random, int n) { return static_cast<int>(random.Next() % static_cast<uint64_t>(n)); }

// A point drawn around the centre, each coordinate within `radius` times
// its typical move.
UnitPoint DrawAround(const SearchLedger& ledger, const UnitPoint& centre, double radius, SeededRandom& random) {
    UnitPoint u = centre;
    for (int j = 0; j < ledger.Dimensions(); ++j) u[j] += radius * ledger.UnitStep(j) * random.Symmetric();
    ClampToUnitBox(u);
    return u;
}

bool Collapsed(const std::vector<UnitPoint>& population) {
    for (std::size_t j = 0; j < population.front().size(); ++j) {
        double lo = 1.0, hi = 0.0;
        for (const UnitPoint& p : population) {
            lo = std::min(lo, p[j]);
            hi = std::max(hi, p[j]);
        }
        if (hi - lo > kCollapsedSpread) return false;
    }
    return true;
}

// A generation around the ledger's best point: the best itself and points
// drawn within a typical move of it. A point outside the caller's limits is
// drawn again, nearer; one never inside them stands at the best point until
// a trial takes its place. False when the search has ended.
bool FirstGeneration(SearchLedger& ledger, int size, SeededRandom& random, std::vector<UnitPoint>& population,
                     std::vector<double>& scores) {
    population.assign(size, ledger.Best());
    scores.assign(size, kUnscored);
    scores[0] = ledger.BestScore();
    std::vector<int> open;
    for (int i = 1; i < size; ++i) open.push_back(i);
    for (int round = 0; round <= kRedraws && !open.empty(); ++round) {
        // Redraws come nearer the start: a limit close by is found again
        // less often.
        const double radius = kFirstSpread * std::pow(0.7, round);
        std::vector<UnitPoint> batch;
        for (int i : open) batch.push_back(population[i] = DrawAround(ledger, ledger.Best(), radius, random));
        const std::vector<LedgerScore> got = ledger.Evaluate(batch, "evolution");
        if (ledger.Ended()) return false;
        std::vector<int> again;
        for (std::size_t k = 0; k < open.size(); ++k) {
            scores[open[k]] = got[k].score;
            if (got[k].freeRejection) again.push_back(open[k]);
        }
        open = std::move(again);
    }
    for (int i : open) population[i] = population[0];
    return true;
}

}  // namespace

MethodEnd DifferentialEvolution(SearchLedger& ledger, const EvolutionSettings& settings) {
    if (ledger.Ended()) return MethodEnd::SearchEnded;
    if (!ledger.HasBest()) return MethodEnd::SearchEnded;
    const int n = ledger.Dimensions();
    const int size = PopulationSize(n);
    const int since = ledger.Evaluations();
    SeededRandom random(settings.seed);

    std::vector<UnitPoint> population;
    std::vector<double> scores;
    if (!FirstGeneration(ledger, size, random, population, scores)) return MethodEnd::SearchEnded;
    bool restarted = false;
    double bestAtRestart = ledger.BestScore();

    for (;;) {
        if (ledger.Evaluations() >= settings.evaluationLimit) return MethodEnd::LimitReached;
        // The ranks of the population, best first (ties by position).
        std::vector<int> ranked(size);
        for (int i = 0; i < size; ++i) ranked[i] = i;
        std::stable_sort(ranked.begin(), ranked.end(), [&scores](int a, int b) { return scores[a] < scores[b]; });
        const int leaders = std::max(2, static_cast<int>(std::ceil(kBestShare * size)));

        std::vector<UnitPoint> trials(size);
        for (int i = 0; i < size; ++i) {
            int r1 = 0, r2 = 0;
            do r1 = Index(random, size); while (r1 == i);
            do r2 = Index(random, size); while (r2 == i || r2 == r1);
            const int best = ranked[Index(random, leaders)];
            const double scale = kScaleLow + kScaleSpread * Unit(random);
            const int forced = Index(random, n);
            const UnitPoint& x = population[i];
            UnitPoint& t = trials[i];
            t = x;
            for (int j = 0; j < n; ++j) {
                const bool cross = Unit(random) < kCrossover;
                if (!cross && j != forced) continue;
                double v = x[j] + scale * (population[best][j] - x[j]) + scale * (population[r1][j] - population[r2][j]);
                // Bounced back between the parent and the bound it passed.
                if (v < 0.0) v = x[j] * Unit(random);
                if (v > 1.0) v = x[j] + (1.0 - x[j]) * Unit(random);
                t[j] = v;
            }
        }
        const std::vector<LedgerScore> got = EvaluateTowards(ledger, trials, population, kRedraws, "evolution");
        // A generation cut short by a stop or the budget is not taken in
        // part: the ledger has kept its best.
        if (ledger.Ended()) return MethodEnd::SearchEnded;
        for (int i = 0; i < size; ++i) {
            if (got[i].score == kUnscored) continue;
            if (got[i].score <= scores[i]) {
                population[i] = trials[i];
                scores[i] = got[i].score;
            }
        }
        if (ledger.Stalled(kStallGenerations * size, since) &&
            (settings.handBackWhenStalled || ledger.BestGoalsMet()))
            return MethodEnd::Stalled;
        if (Collapsed(population)) {
            // Drawn together: spread afresh around the best point, once more
            // for as long as each spread brings an improvement.
            if (restarted && !(bestAtRestart - ledger.BestScore() >= ledger.Tolerance())) return MethodEnd::Collapsed;
            restarted = true;
            bestAtRestart = ledger.BestScore();
            if (!FirstGeneration(ledger, size, random, population, scores)) return MethodEnd::SearchEnded;
        }
    }
}

}  // namespace elemira
