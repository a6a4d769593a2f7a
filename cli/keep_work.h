#pragma once
// --keep-work DIR: after the run, the engine's deck, nec2c's listing, the
// engine's reason for a failure and its results are copied from the run's
// private folder into DIR, so that a failed NEC-2 run can be read.

#include <string>

#include "app/context.h"
#include "cli/cli_command.h"

namespace elemira::cli {

// Checks the folder before the run (it is made when missing) and asks the
// engine to leave its listings for the copy. False, with the message on
// stderr, when the folder cannot be used.
bool PrepareKeepWork(const CliArgs& args, CliUi& ui);

// Copies what the last engine run left into the folder of --keep-work, if
// given. False, with the message on stderr, when a copy failed.
bool KeepEngineWork(const CliArgs& args, const AppContext& ctx, CliUi& ui);

}  // namespace elemira::cli
