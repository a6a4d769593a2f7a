#pragma once
// One engine run at the design frequency, from the context: the engine
// computes from the design and options, and the results are stored into the
// design (and, for a pattern, the result series) only when the run worked.

#include "app/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "nec/engine_runner.h"

namespace elemira {

// The engine as the context places it: the program and work folders, the
// runner's state, and the wait window when the options ask for it.
NecEngine NecEngineOf(AppContext& ctx, UserInterface& ui);

// False, after telling the user, when the context has no folder of its own
// for the engine: a run never falls back to a folder another program may be
// using.
inline constexpr const char* kNoEngineFolderMessage = "The NEC-2 run needs a folder of its own and none could be made: ";
bool EngineFolderReady(const AppContext& ctx, UserInterface& ui);

// A Classic run of the design into its results and the Classic state. A
// design the model is not handed at all ("Insufficient Data", too many
// elements, the spacing order) keeps its results; a design the model cannot
// compute keeps none. On failure the message to show is returned.
RunResult ClassicCalculate(AppContext& ctx);

// ClassicCalculate and, when it works, ClassicPatternH/E and the two
// beamwidths in the result series. On failure nothing is stored in the
// series and the one message to show is returned.
RunResult ClassicPattern(AppContext& ctx);

// Basic NEC-2 run at the design frequency into ResultZinR/X,
// ResultEfficiency, ResultGain, ResultFB and the labels ResultModel "Nec 2",
// ResultSegments, ResultConductor. The results are cleared first (after the
// busy check). Shows its own failure messages.
bool NecBasicRun(AppContext& ctx, UserInterface& ui);

// Pattern run by Options::PatternPlane (0 E, 1 H, 2 both): fills NecPatternE
// and/or NecPatternH, NecBeamwidthE/H and the design results (from the H cut
// when both are made). Fails silently when a cut has no -3 dB point.
bool NecPatternRun(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
