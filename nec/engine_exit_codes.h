#pragma once
// Exit codes of the engine program trxnec2. The runner shows any code other
// than 0 as "Nec 2 Returned Error no. " and the number, so each failure has
// its own number and the user can tell them apart.

namespace elemira {

enum EngineExitCode : int {
    kEngineOk = 0,              // "sxOutfil.txt" written
    kEngineUsage = 1,           // started with arguments; it takes none
    kEngineNoDeck = 2,          // no readable "sxinfil.nec" in the current directory
    kEngineSolverMissing = 3,   // nec2c is not installed (not found on PATH)
    kEngineSolverFailed = 4,    // nec2c refused the deck, failed or was killed
    kEngineOutputUnknown = 5,   // nec2c's listing holds no usable results
    kEngineCannotWrite = 6,     // "sxOutfil.txt" or the work file cannot be written
};

// One line for the engine's stderr and the documentation.
inline const char* EngineExitCodeText(int code) {
    switch (code) {
    case kEngineOk: return "results written to sxOutfil.txt";
    case kEngineUsage: return "trxnec2 takes no arguments";
    case kEngineNoDeck: return "no readable sxinfil.nec in the current directory";
    case kEngineSolverMissing: return "the NEC-2 solver nec2c is not installed (not found on PATH)";
    case kEngineSolverFailed: return "nec2c failed on the deck";
    case kEngineOutputUnknown: return "nec2c's output holds no usable results";
    case kEngineCannotWrite: return "cannot write in the current directory";
    default: return "unknown engine exit code";
    }
}

}  // namespace elemira
