#pragma once
// Runs the outside NEC-2 engine program once: ProgramDir + "trxnec2", no
// arguments, in WorkDir (where the caller has written "sxinfil.nec" and
// deleted the old "sxOutfil.txt"). The wait is synchronous on the user
// interface thread; pending events are processed as the run starts and
// between wait slices of at most 100 ms, so the windows stay alive and
// "Give Up" ends the run within a fraction of a second.

#include <string>

#include "core/user_interface.h"
#include "nec/engine_state.h"

namespace elemira {

inline constexpr const char* kEngineProgram = "trxnec2";
inline constexpr const char* kEngineDeck = "sxinfil.nec";
inline constexpr const char* kEngineResults = "sxOutfil.txt";
// The NEC-2 solver's listing, which the engine program reads its results
// from; one fixed name, so a listing left by a killed run is replaced by the
// next run rather than piling up.
inline constexpr const char* kEngineListing = "trxnec2.out";
// A sweep solved in slices side by side: the slices' decks and listings, in
// a folder of their own in the work folder, gone when the run has ended.
inline constexpr const char* kEngineSliceFolder = "trxnec2.slices";
// How far a run of several frequencies has got, while it runs: one line,
// the frequencies finished and all of them ("12 51"). Written by the engine
// through a rename, so a reader never finds half of it; gone at the end.
inline constexpr const char* kEngineProgress = "sxProgress.txt";
// The engine program's own account of a failure (its error output), kept in
// the work folder beside the deck so the user sees the reason, not only a
// code.
inline constexpr const char* kEngineReason = "trxnec2.err";
inline constexpr const char* kEngineBusyMessage =
    "A NEC-2 run is in progress, wait for it to finish and try again";

// Where the engine runs and who waits for it: the program folder (the
// engine program), the work folder (deck and results), the one runner state
// and the user interface that shows the wait.
struct NecEngine {
    std::string programDir;  // ends in "/"
    std::string workDir;     // ends in "/"
    EngineRunState& state;
    UserInterface& ui;
    bool waitWindow = true;  // show the wait window with "Give Up" (Options::TermPrompt)
};

// The engine's exit code: 0 success, anything else a failure the caller shows
// as "Nec 2 Returned Error no. " and the code. -1 when the program could not
// be started (after "process create failed"), crashed, or was given up.
int RunNecEngine(const NecEngine& engine);

// "Give Up": kills the running engine; true when there was one to kill. The
// run then ends by removing what the engine was working on from the work
// folder: the deck, the solver's listing, a sweep's slices, the progress
// file and a results file, whole or half written.
bool GiveUpNecEngine(EngineRunState& state, UserInterface& ui);

// True (after telling the user) while an engine run is in progress. Every
// calculation command asks this first: a second run would overwrite the deck
// the engine is reading.
bool EngineBusy(const EngineRunState& state, UserInterface& ui);

// workDir + name: the deck and results files of engine runs.
inline std::string EngineFile(const std::string& workDir, const char* name) { return workDir + name; }

}  // namespace elemira
