#pragma once
// Where the steps of undo and redo go. A step is one named change of the
// design: the design with its results before and after the command that
// made it, and the result series too when that command changed them. The
// commands make the steps (app/design_steps.h); the front end that keeps a
// history implements StepHistory (the desktop puts each step on its undo
// stack), and one that keeps none (the command-line tool) leaves the
// context's history empty, so nothing is copied.

#include <cstdint>
#include <optional>
#include <string>

#include "core/design.h"
#include "core/result_series.h"

namespace elemira {

struct DesignStep {
    // What the user is told it undoes: "Delete element D3", "Scale to 432 MHz".
    std::string name;
    Design before;
    Design after;
    // Both set when the command changed the series, else neither.
    std::optional<ResultSeries> seriesBefore;
    std::optional<ResultSeries> seriesAfter;
    // The gain unit the results were worked out in (Options::GainDisplay):
    // results of another unit are not put back beside the one now chosen.
    int16_t gainDisplay = 0;
};

class StepHistory {
public:
    virtual ~StepHistory() = default;
    // A change made, the design now as step.after says.
    virtual void Record(DesignStep step) = 0;
    // Another design took the place of the one held (File New, File Open):
    // the steps recorded so far no longer apply.
    virtual void Forget() = 0;
};

// The context's hold on the history: the front end's, or none; and how
// many steps are open, so a command run inside another adds to its step.
struct StepLog {
    StepHistory* history = nullptr;
    int open = 0;
};

}  // namespace elemira
