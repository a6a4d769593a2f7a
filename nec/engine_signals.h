#pragma once
// An interrupted program (Ctrl-C, kill, the terminal closed: SIGINT,
// SIGTERM, SIGHUP) must not leave an engine computing for no one nor its
// run's folder of decks, listings and slices in $TMPDIR. The handler ends
// the engine (its solvers die with it), removes the whole private folder,
// then lets the signal end the program as it would have.

#include <sys/types.h>

#include <string>

#include "nec/engine_state.h"

namespace elemira {

// Installs the handler for SIGINT, SIGTERM and SIGHUP; `engine` must live
// until the program ends.
void EndRunsOnSignals(const EngineRunState& engine);

// The private folder's hook (PrivateFolder::OnFirstUse): from now on the
// handler removes this folder too. Called once, before any engine runs in it.
void RemoveFolderOnSignals(const std::string& folder);

// A helper program that runs this program's decks in a process group of
// its own (GNU parallel sending them to other hosts): from now on the
// handler ends that whole group too, and waits for it, so no job goes on
// computing, nor writes into the removed folder, for a program that is
// gone. 0 when none runs.
void EndGroupOnSignals(pid_t group);

}  // namespace elemira
