#pragma once
// Where the steps of undo and redo go (a step: app/design_step.h). The
// commands make the steps (app/design_steps.h); the front end that keeps a
// history implements StepHistory (the desktop puts each step on its undo
// stack), and one that keeps none (the command-line tool) leaves the
// context's history empty, so nothing is copied.

#include "app/design_step.h"

namespace elemira {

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
