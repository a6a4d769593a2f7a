#include <algorithm>
#include <cmath>
#include <numeric>

#include "optimise/search_methods.h"

namespace elemira {

namespace {

// Vertices moved together in one batch: a constant of the method, not the
// number of engines, so that the path of the search is the same however
// the batches are evaluated.
constexpr int kParallelVertices = 2;
// A simplex whose vertices all lie within this (unit) distance of the best
// one, coordinate by coordinate, has drawn together.
constexpr double kCollapsedSize = 1e-5;
// ... or whose scores all lie within this share of the tolerance of each
// other: a flat simplex gains nothing by drawing in further.
constexpr double kFlatShare = 0.01;
// A point outside the caller's limits is moved halfway back towards the
// simplex this many times at most.
constexpr int kRepairs = 8;
// A vertex of a fresh simplex outside the caller's limits is tried on the
// other side, then nearer, this many times at most.
constexpr int kVertexTries = 6;

struct Coefficients {
    double reflect, expand, contract, shrink;
};

// Gao and Han's choice for n variables: the classic 1, 2, 1/2, 1/2 at
// n = 2, gentler expansions and shrinks as n grows.
Coefficients AdaptiveCoefficients(int n) {
    const double d = std::max(n, 2);
    return {1.0, 1.0 + 2.0 / d, 0.75 - 1.0 / (2.0 * d), 1.0 - 1.0 / d};
}

struct Simplex {
    std::vector<UnitPoint> vertices;
    std::vector<double> scores;

    // Best first; of equal scores the earlier vertex first.
    void Sort() {
        std::vector<std::size_t> order(vertices.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return scores[a] < scores[b]; });
        std::vector<UnitPoint> v;
        std::vector<double> s;
        for (std::size_t k : order) {
            v.push_back(vertices[k]);
            s.push_back(scores[k]);
        }
        vertices = std::move(v);
        scores = std::move(s);
    }

    bool DrawnTogether(double tolerance) const {
        if (tolerance > 0.0 && scores.back() - scores.front() < kFlatShare * tolerance) return true;
        for (const UnitPoint& p : vertices)
            for (std::size_t j = 0; j < p.size(); ++j)
                if (std::fabs(p[j] - vertices.front()[j]) > kCollapsedSize) return false;
        return true;
    }
};

// c + t (p - c), kept in the box.
UnitPoint Along(const UnitPoint& c, const UnitPoint& p, double t) {
    UnitPoint u(c.size());
    for (std::size_t j = 0; j < c.size(); ++j) u[j] = c[j] + t * (p[j] - c[j]);
    ClampToUnitBox(u);
    return u;
}

// A fresh simplex around the ledger's best point: one vertex a typical move
// away along each variable. A vertex outside the caller's limits (a free
// rejection) is tried on the other side of the best point, then at half the
// distance.
bool FreshSimplex(SearchLedger& ledger, Simplex& simplex) {
    const int n = ledger.Dimensions();
    const UnitPoint centre = ledger.Best();
    simplex.vertices.assign(1, centre);
    simplex.scores.assign(1, ledger.BestScore());
    std::vector<int> open(n);
    std::iota(open.begin(), open.end(), 0);
    std::vector<UnitPoint> vertex(n, centre);
    std::vector<double> score(n, kUnscored);
    for (int attempt = 0; attempt < kVertexTries && !open.empty(); ++attempt) {
        std::vector<UnitPoint> batch;
        for (int j : open) {
            double step = ledger.UnitStep(j) * std::pow(0.5, attempt / 2);
            // Towards the side with room; every second try the other side.
            const bool roomAbove = centre[j] + step <= 1.0;
            const bool up = (attempt % 2 == 0) == roomAbove;
            UnitPoint u = centre;
            u[j] = up ? centre[j] + step : centre[j] - step;
            ClampToUnitBox(u);
            batch.push_back(vertex[j] = u);
        }
        const std::vector<LedgerScore> got = ledger.Evaluate(batch, "simplex");
        if (ledger.Ended()) return false;
        std::vector<int> again;
        for (std::size_t k = 0; k < open.size(); ++k) {
            score[open[k]] = got[k].score;
            if (got[k].freeRejection) again.push_back(open[k]);
        }
        open = std::move(again);
    }
    for (int j = 0; j < n; ++j) {
        simplex.vertices.push_back(vertex[j]);
        simplex.scores.push_back(score[j]);
    }
    return true;
}

// What became of one moved vertex after its reflection.
enum class Move { Accepted, Expand, ContractOutside, ContractInside };

}  // namespace

MethodEnd NelderMead(SearchLedger& ledger, int evaluationLimit) {
    if (ledger.Ended() || !ledger.HasBest()) return MethodEnd::SearchEnded;
    const int n = ledger.Dimensions();
    const Coefficients k = AdaptiveCoefficients(n);
    // At least half the simplex stays, so the centroid the moved vertices
    // reflect through is a centroid and not one point.
    const int moved = std::clamp(n / 2, 1, kParallelVertices);

    Simplex simplex;
    if (!FreshSimplex(ledger, simplex)) return MethodEnd::SearchEnded;
    bool restarted = false;
    double bestAtRestart = ledger.BestScore();

    for (;;) {
        if (ledger.Evaluations() >= evaluationLimit) return MethodEnd::LimitReached;
        simplex.Sort();
        if (simplex.DrawnTogether(ledger.Tolerance())) {
            // A restart that found nothing better: this is the optimum the
            // method can reach.
            if (restarted && !(bestAtRestart - ledger.BestScore() >= ledger.Tolerance())) return MethodEnd::Collapsed;
            restarted = true;
            bestAtRestart = ledger.BestScore();
            if (!FreshSimplex(ledger, simplex)) return MethodEnd::SearchEnded;
            continue;
        }

        // The centroid of the vertices that stay.
        const int kept = n + 1 - moved;
        UnitPoint centroid(n, 0.0);
        for (int v = 0; v < kept; ++v)
            for (int j = 0; j < n; ++j) centroid[j] += simplex.vertices[v][j] / kept;

        std::vector<UnitPoint> reflections;
        for (int m = 0; m < moved; ++m) reflections.push_back(Along(centroid, simplex.vertices[n - m], -k.reflect));
        const std::vector<UnitPoint> centroids(moved, centroid);
        const std::vector<LedgerScore> reflected = EvaluateTowards(ledger, reflections, centroids, kRepairs, "simplex");
        if (ledger.Ended()) return MethodEnd::SearchEnded;

        const double bestScore = simplex.scores.front();
        const double worstKept = simplex.scores[kept - 1];
        std::vector<Move> moves(moved);
        std::vector<UnitPoint> second;
        for (int m = 0; m < moved; ++m) {
            const double fr = reflected[m].score;
            const UnitPoint& worst = simplex.vertices[n - m];
            if (fr < bestScore) {
                moves[m] = Move::Expand;
                second.push_back(Along(centroid, reflections[m], k.expand));
            } else if (fr < worstKept) {
                moves[m] = Move::Accepted;
            } else if (fr < simplex.scores[n - m]) {
                moves[m] = Move::ContractOutside;
                second.push_back(Along(centroid, reflections[m], k.contract));
            } else {
                moves[m] = Move::ContractInside;
                second.push_back(Along(centroid, worst, k.contract));
            }
        }
        const std::vector<LedgerScore> secondScores =
            EvaluateTowards(ledger, second, std::vector<UnitPoint>(second.size(), centroid), kRepairs, "simplex");
        if (ledger.Ended()) return MethodEnd::SearchEnded;

        int improved = 0;
        std::size_t s = 0;
        for (int m = 0; m < moved; ++m) {
            const int v = n - m;
            const double fr = reflected[m].score;
            UnitPoint candidate;
            double score = kUnscored;
            switch (moves[m]) {
                case Move::Accepted:
                    candidate = reflections[m];
                    score = fr;
                    break;
                case Move::Expand: {
                    const double fe = secondScores[s].score;
                    candidate = fe < fr ? second[s] : reflections[m];
                    score = std::min(fe, fr);
                    ++s;
                    break;
                }
                case Move::ContractOutside:
                    if (secondScores[s].score <= fr) {
                        candidate = second[s];
                        score = secondScores[s].score;
                    }
                    ++s;
                    break;
                case Move::ContractInside:
                    if (secondScores[s].score < simplex.scores[v]) {
                        candidate = second[s];
                        score = secondScores[s].score;
                    }
                    ++s;
                    break;
            }
            if (score < kUnscored) {
                simplex.vertices[v] = candidate;
                simplex.scores[v] = score;
                ++improved;
            }
        }
        if (improved > 0) continue;

        // No moved vertex found a better place: the whole simplex shrinks
        // towards its best vertex.
        std::vector<UnitPoint> shrunk;
        for (int v = 1; v <= n; ++v) shrunk.push_back(Along(simplex.vertices.front(), simplex.vertices[v], k.shrink));
        const std::vector<LedgerScore> shrunkScores = EvaluateTowards(
            ledger, shrunk, std::vector<UnitPoint>(shrunk.size(), simplex.vertices.front()), kRepairs, "simplex");
        if (ledger.Ended()) return MethodEnd::SearchEnded;
        for (int v = 1; v <= n; ++v) {
            simplex.vertices[v] = shrunk[v - 1];
            simplex.scores[v] = shrunkScores[v - 1].score;
        }
    }
}

}  // namespace elemira
