#pragma once
// The NEC-2 run over a frequency range: one deck with 50 frequency steps
// from fromMHz to toMHz, one engine run, and one group of results read for
// each frequency of the shared single-precision progression
// (core/sweep_points.h). Also the overall response formed from those groups
// through a matching network.

#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/options.h"
#include "core/run_result.h"
#include "match/matched_response.h"
#include "nec/deck_batch.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"

namespace elemira {

// Writes the swept deck, runs the engine and reads one group per frequency.
// Nothing after a failure (its one message shown).
std::optional<std::vector<NecBasicValues>> NecSweepGroups(const Design& design, const Options& options,
                                                          const NecEngine& engine, float fromMHz, float toMHz,
                                                          std::size_t frequencyCount);

// The same swept deck solved by a batch solver instead of the engine
// program (on other machines: nec/remote_engine_batch.h), its listing read
// by the same reader: the groups, or why there are none.
struct NecSweepBatchRun {
    RunResult status;
    std::vector<NecBasicValues> groups;
};
NecSweepBatchRun NecSweepGroupsOn(DeckBatchSolver& solver, const BatchWait& wait, const Design& design,
                                  const Options& options, float fromMHz, float toMHz, std::size_t frequencyCount);

// Overall gain (after mismatch and efficiency losses, as stored: dBd or dBi)
// and VSWR on the line at each frequency.
struct NecOverallPoints {
    std::vector<float> gain;
    std::vector<float> vswr;
};

// The groups seen through the match; fails (with the NEC-2 problem message)
// when a point has no finite value or no efficiency.
std::optional<NecOverallPoints> NecOverallFromGroups(const std::vector<NecBasicValues>& groups,
                                                     const std::vector<float>& frequencies, const MatchState& match,
                                                     const Options& options);

}  // namespace elemira
