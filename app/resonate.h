#pragma once
// Calculate, Auto Optimise, Resonate, and the driver adjustment the matcher
// window shares: the driven element's length moved in 1 mm steps by the
// shared search until the input reactance comes as close as it can to the
// reactance wanted.

#include "app/context.h"
#include "core/user_interface.h"
#include "optimise/one_dimension_search.h"

namespace elemira {

// Adjusts the driven element's length (element 2) until the input reactance comes as close as possible to wantedReactanceOhm, by the shared 1 mm search; ends with the design recalculated, the main window refreshed and Unsaved set. Shows at most the one message of a failure or of the step limit.
//
// The figure of merit is ResonanceMerit (10000 - |ResultZinX - wanted|),
// each trial a recalculation by Options::BasicEngine. A first trial that
// fails leaves the length and Unsaved as they were. With fewer than two
// elements, a reactance wanted beyond kMaxWantedReactanceOhm either side
// (optimise/resonance_merit.h), or while a NEC-2 run is in progress, it only
// says so and returns a record of no trials, ended FailedTrial, with nothing
// changed.
SearchRecord ResonateDriven(AppContext& ctx, UserInterface& ui, float wantedReactanceOhm);

// Calculate, Auto Optimise, Resonate: "Insufficient Data" below two elements; else AskNumber("Approx. residual reactance (Ohms) : ", "Resonate Driven Element", 0) and ResonateDriven unless cancelled.
void ResonateCommand(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
