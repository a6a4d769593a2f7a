#pragma once
// The search behind the gain, front-to-back and pattern optimisers and the
// driven-element resonance: one dimension moves in 1 mm steps while the
// target does not fall, first downwards, then upwards from the best point,
// and ends on the vertex of the parabola through the best point and its two
// neighbours. Ties count as improvements.
//
// x and the step are single precision on purpose: each x - 0.001 and
// x0 + 0.001 is rounded to float, so the points tried are exactly the ones
// the user's earlier runs tried.

#include <functional>
#include <optional>
#include <string>

namespace elemira {

inline constexpr float kSearchStepM = 0.001f;
// Steps allowed in each phase; a target that never falls (a dimension with
// no effect) would otherwise step without end.
inline constexpr int kMaxSearchSteps = 2000;

// What one trial gave: the target value, a failure with the message the user
// sees, or the user's Give Up / Cancel.
struct TrialOutcome {
    enum class Kind { Value, Failed, Stopped };
    Kind kind = Kind::Value;
    float value = 0.0f;
    std::string message;

    static TrialOutcome Of(float value) { return {Kind::Value, value, {}}; }
    static TrialOutcome Failed(std::string message) { return {Kind::Failed, 0.0f, std::move(message)}; }
    static TrialOutcome Stopped() { return {Kind::Stopped, 0.0f, {}}; }
};

// Sets the varied dimension to x, computes and returns the target value
// (larger is better). A trial it refuses or cannot compute is Failed; it
// then need not set the dimension.
using SearchTarget = std::function<TrialOutcome(float x)>;

enum class SearchEnd {
    ParabolicFinish,  // the normal end, on the parabola's vertex
    StepLimit,        // kMaxSearchSteps in one phase: ended at the best point
    FailedTrial,      // a trial failed: ended at the best point
    Stopped,          // the user stopped: ended at the best point
};

// "parabolic finish", "step limit reached", "failed trial", "stopped".
const char* SearchEndText(SearchEnd end);

struct SearchRecord {
    // The first trial's value; nullopt when it failed or was stopped (then
    // it is the only trial).
    std::optional<float> initialValue;
    // The closing trial's value; nullopt when it failed. After a stop, the
    // best point's value.
    std::optional<float> finalValue;
    // The closing trial's x: where the dimension was left. After a stop, the
    // best point (bestX), where the caller puts the dimension back.
    float finalX = 0.0f;
    float bestValue = 0.0f;  // best value of the steps, at bestX (0 if the first trial gave none)
    float bestX = 0.0f;
    int downwardSteps = 0;  // steps tried in each phase, a failed or stopped one included
    int upwardSteps = 0;
    int trials = 0;  // calls of the target, the first and the closing one included
    SearchEnd end = SearchEnd::ParabolicFinish;
    std::string failure;  // the message of the first failed trial, "" if none failed
};

// Searches from startX. An early end (step limit or failed trial) closes
// with one trial at the best point so far, with no parabolic step; a
// closing trial that fails leaves finalValue empty and, after a parabolic
// finish, sets end to FailedTrial. A stopped trial (the user's Give Up)
// ends the search at once at the best point so far, with no further trial:
// end Stopped, finalX = bestX, finalValue = bestValue. A value that is not
// a finite number counts as a failed trial.
SearchRecord OneDimensionSearch(float startX, const SearchTarget& target);

}  // namespace elemira
