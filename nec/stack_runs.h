#pragma once
// NEC-2 runs of a stack at the design frequency, each through the engine
// program as every NEC-2 run goes (nec/nec_results.h): the deck of the
// stack's beams (nec/stack_deck.h) to the work folder, the engine, its
// results. Each run tells the user what went wrong itself.

#include <optional>
#include <string>
#include <vector>

#include "nec/nec_results.h"
#include "nec/stack_deck.h"

namespace elemira {

// Forward and backward gain of the stack (dBi); R and X are those of the
// first beam's source and, with the feed reactance of a stack of more than
// one, not the beam's own: use the gains.
std::optional<NecBasicValues> StackForwardBackRun(const Design& design, const Options& options, const NecEngine& engine,
                                                  const std::vector<StackCopy>& copies);

// The 241-point cut of the stack in plane "E" or "H", levels as the result
// series hold them.
std::optional<NecPatternCutResult> StackPatternCutRun(const Design& design, const Options& options,
                                                      const NecEngine& engine, const std::vector<StackCopy>& copies,
                                                      const std::string& plane);

}  // namespace elemira
