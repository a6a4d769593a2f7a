#pragma once
// Undo and redo of the commands that change the design. A command opens a
// ChangeStep as it starts, under the name the user will see in Edit, Undo;
// when the step closes and the design's values differ from what they were,
// the step is recorded in the context's history. A command run inside
// another (a recalculation inside an optimiser, a match inside the overall
// response) adds to the step already open. Without a history (the
// command-line tool) a ChangeStep costs nothing.
//
// Adding a command to undo is one line at its start:
//     ChangeStep step(ctx, "Whole-beam optimisation");

#include <optional>
#include <string>

#include "app/context.h"
#include "optimise/varied_dimension.h"
#include "match/match_types.h"

namespace elemira {

class ChangeStep {
public:
    ChangeStep(AppContext& ctx, std::string name);
    ~ChangeStep();
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

    // The name, once the command knows what it did (the frequency scaled to).
    void Rename(std::string name) { name_ = std::move(name); }

private:
    AppContext& ctx_;
    bool outermost_ = false;
    std::string name_;
    std::optional<Design> before_;
    std::optional<ResultSeries> seriesBefore_;
};

// True when the two designs differ in what a step keeps: the elements,
// frequency, texts, match, boom and the proposals of the tools. The file
// the design belongs to (FilePath, LastSaved), the unsaved mark and the
// results are not the design's values.
bool DesignValuesDiffer(const Design& a, const Design& b);

// Puts one side of a step back: the design's values and its results as
// they were, and the series when the step holds them. The file the design
// belongs to (unless the step's command changed it, as an import does) and
// the unsaved mark stay as they are now: they say where and whether the
// design is saved, which the front end's history knows. Results
// worked out in another gain unit than the one now chosen are cleared
// rather than shown under the wrong unit.
void UndoStep(AppContext& ctx, const DesignStep& step);
void RedoStep(AppContext& ctx, const DesignStep& step);

// File New and File Open: the history starts again.
void ForgetSteps(AppContext& ctx);

// The names of the steps.
std::string OptimiseStepName(const char* what, const SearchVariable& variable);  // "Optimise gain: D1 length"
std::string ScaleStepName(float frequencyMHz);                                  // "Scale to 432 MHz"
std::string MatchStepName(MatchKind kind);                                      // "Match: gamma"
std::string ElementStepName(const char* verb, int element);                     // "Delete element D3"

}  // namespace elemira
