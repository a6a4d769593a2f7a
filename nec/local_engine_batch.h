#pragma once
// A batch of decks solved on this machine: one NEC-2 solver (nec2c) per
// core at most, each working in a folder of its own inside a private
// folder, so solvers side by side never see each other's files. The solver
// is started directly and its listing read with the program's own reader
// (nec/nec2c_output.h), the same reader the engine program uses: in an
// optimisation the engine program's own start, and its results file, would
// cost more than the small decks of a beam take to solve. The deck is a
// scratch file: written plainly, never flushed to the disk.

#include <string>
#include <vector>

#include "nec/deck_batch.h"

namespace elemira {

// The NEC-2 solver, found on PATH.
inline constexpr const char* kNecSolver = "nec2c";

// The solvers that may run at once here: the processors this process may
// run on, capped by the environment variable ELEMIRA_ENGINE_JOBS when it
// holds a whole number of at least 1.
int LocalEngineJobs();

class LocalEngineBatch : public DeckBatchSolver {
public:
    // The solvers' folders are made inside privateFolder (ends in "/") when
    // first needed, and removed with their files when this object goes.
    // jobs below 1 means LocalEngineJobs(). solver: the program, a path or a
    // name on PATH.
    LocalEngineBatch(std::string privateFolder, int jobs = 0, std::string solver = kNecSolver);
    ~LocalEngineBatch() override;
    LocalEngineBatch(const LocalEngineBatch&) = delete;
    LocalEngineBatch& operator=(const LocalEngineBatch&) = delete;

    std::vector<DeckOutcome> Solve(const std::vector<std::string>& decks, std::size_t frequencies,
                                   const BatchWait& wait) override;
    int Parallel() const override { return jobs_; }

private:
    // The folder of slot k, made if need be; "" (with the reason in
    // `problem`) when it cannot be made.
    std::string SlotFolder(int k, std::string& problem);

    std::string privateFolder_;
    int jobs_;
    std::string solver_;
    std::vector<std::string> madeFolders_;
};

// The outcome of one solved deck from the solver's listing: one group per
// frequency of the two-direction deck (R, X, efficiency, forward and
// backward gain), each a group an antenna can give; failed, with the
// reason, otherwise.
DeckOutcome DeckOutcomeFromListing(std::string_view listing, std::size_t frequencies);

}  // namespace elemira
