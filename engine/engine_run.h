#pragma once
// One run of the engine program: the deck "sxinfil.nec" in a folder solved
// by nec2c, in slices side by side when its FR card has several
// frequencies and more than one solver may run, and the results file
// "sxOutfil.txt" written from the listings joined in frequency order. The
// results are the same, byte for byte, however many slices there were.

#include <string>

namespace elemira::engine {

// Runs in folder ("" for the current one, else ending in '/') with at most
// `solvers` nec2c processes at once. Returns the exit code of
// nec/engine_exit_codes.h, having told stderr why when it is not 0. With
// `keepListings` nec2c's listings (and the slices' decks) stay in the
// folder after the run, for a user who wants to read them.
int RunEngine(const std::string& folder, int solvers, bool keepListings = false);

// Whether the environment asks for the listings to be kept
// (ELEMIRA_ENGINE_KEEP_LISTINGS set to anything).
bool KeepListingsAsked();

// How many solvers may run at once: the processors this process may run
// on, capped by the environment variable ELEMIRA_ENGINE_JOBS when it holds
// a whole number of at least 1.
int EngineSolvers();

}  // namespace elemira::engine
