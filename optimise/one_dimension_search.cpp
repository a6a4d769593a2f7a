#include "optimise/one_dimension_search.h"

#include <cmath>

namespace elemira {
namespace {

// gm and gp start as this marker. It is tested by value: a neighbour whose
// target is exactly -1 does not end its phase.
constexpr float kUnset = -1.0f;

class Search {
public:
    Search(const SearchTarget& target, SearchRecord& record) : target_(target), record_(record) {}

    // The trial's value, or nullopt when it failed or was stopped (the
    // record then says why).
    std::optional<float> Try(float x) {
        ++record_.trials;
        TrialOutcome outcome = target_(x);
        if (outcome.kind == TrialOutcome::Kind::Value && !std::isfinite(outcome.value))
            outcome = TrialOutcome::Failed("The calculation gave no usable value.");
        if (outcome.kind == TrialOutcome::Kind::Value) return outcome.value;
        if (outcome.kind == TrialOutcome::Kind::Failed) {
            // The first failure is the one that ended the search.
            if (record_.failure.empty()) record_.failure = outcome.message;
            stopReason_ = SearchEnd::FailedTrial;
        } else {
            stopReason_ = SearchEnd::Stopped;
        }
        return std::nullopt;
    }

    SearchEnd StopReason() const { return stopReason_; }

private:
    const SearchTarget& target_;
    SearchRecord& record_;
    SearchEnd stopReason_ = SearchEnd::FailedTrial;
};

}  // namespace

const char* SearchEndText(SearchEnd end) {
    switch (end) {
        case SearchEnd::ParabolicFinish: return "parabolic finish";
        case SearchEnd::StepLimit: return "step limit reached";
        case SearchEnd::FailedTrial: return "failed trial";
        case SearchEnd::Stopped: return "stopped";
    }
    return "";
}

SearchRecord OneDimensionSearch(float startX, const SearchTarget& target) {
    SearchRecord record;
    Search search(target, record);
    record.bestX = record.finalX = startX;

    const std::optional<float> first = search.Try(startX);
    if (!first) {
        record.end = search.StopReason();
        return record;
    }
    record.initialValue = *first;

    float x = startX;
    float x0 = startX;
    float best = *first;
    float gm = kUnset;
    float gp = kUnset;

    // Ends at the best point so far, with no parabola: one closing trial
    // there, except after the user's stop, which asks for no more trials;
    // the best point's value is then the final one (the caller puts back
    // what its trial computed).
    auto closeAtBest = [&](SearchEnd why) {
        record.end = why;
        record.bestValue = best;
        record.bestX = record.finalX = x0;
        record.finalValue = why == SearchEnd::Stopped ? std::optional<float>(best) : search.Try(x0);
        return record;
    };

    while (gm == kUnset) {
        if (record.downwardSteps == kMaxSearchSteps) return closeAtBest(SearchEnd::StepLimit);
        x = x - kSearchStepM;
        ++record.downwardSteps;
        const std::optional<float> value = search.Try(x);
        if (!value) return closeAtBest(search.StopReason());
        if (*value < best) {
            gm = *value;
        } else {
            best = *value;
            x0 = x;
        }
    }

    while (gp == kUnset) {
        if (record.upwardSteps == kMaxSearchSteps) return closeAtBest(SearchEnd::StepLimit);
        x = x0 + kSearchStepM;
        ++record.upwardSteps;
        const std::optional<float> value = search.Try(x);
        if (!value) return closeAtBest(search.StopReason());
        if (*value < best) {
            gp = *value;
        } else {
            gm = best;
            best = *value;
            x0 = x;
        }
    }

    // Vertex of the parabola through (x0 - s, gm), (x0, best), (x0 + s, gp).
    // The denominator is negative: one neighbour lies below best and the
    // other not above it, so the vertex lies within half a step of x0.
    // Formed in double, rounded to single once.
    const double s = kSearchStepM;
    const float vertex = static_cast<float>(x0 + s * (static_cast<double>(gm) - gp) /
                                                     (2.0 * gm - 4.0 * static_cast<double>(best) + 2.0 * gp));
    record.bestValue = best;
    record.bestX = x0;
    // Defensive: should the parabola ever give no number, stay at x0.
    record.finalX = std::isfinite(vertex) ? vertex : x0;
    record.end = SearchEnd::ParabolicFinish;
    record.finalValue = search.Try(record.finalX);
    if (!record.finalValue) {
        record.end = search.StopReason();
        // Stopped on the vertex: the search ends at its best point.
        if (record.end == SearchEnd::Stopped) {
            record.finalX = x0;
            record.finalValue = best;
        }
    }
    return record;
}

}  // namespace elemira
