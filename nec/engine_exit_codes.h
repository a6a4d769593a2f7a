#pragma once
// Exit codes of the engine program trxnec2. The design program shows any
// code other than 0 as "Nec 2 Returned Error no. " and the number, so each
// failure has its own number and the user can tell them apart, with the
// code's meaning on the line under it.

namespace elemira {

enum EngineExitCode : int {
    kEngineNotFinished = -1,    // the runner's own: not started, crashed or killed
    kEngineOk = 0,              // "sxOutfil.txt" written
    kEngineUsage = 1,           // started with arguments; it takes none
    kEngineNoDeck = 2,          // no readable "sxinfil.nec" in the current directory
    kEngineSolverMissing = 3,   // nec2c is not installed (not found on PATH)
    kEngineSolverFailed = 4,    // nec2c refused the deck, failed or was killed
    kEngineOutputUnknown = 5,   // nec2c's listing holds no usable results
    kEngineCannotWrite = 6,     // "sxOutfil.txt" or the work file cannot be written
    kEngineDeckRefused = 7,     // the deck asks for what the program never asks (frequencies, directions)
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
    case kEngineDeckRefused: return "the deck asks for frequencies or directions the engine does not run";
    default: return "unknown engine exit code";
    }
}

// What a code means to the user of the design program, shown on the line
// under "Nec 2 Returned Error no. ": a number alone tells nothing.
inline const char* EngineExitCodeMeaning(int code) {
    switch (code) {
    case kEngineNotFinished:
        return "The NEC-2 engine program trxnec2 could not be started, or it stopped before it finished.";
    case kEngineUsage: return "The NEC-2 engine program trxnec2 was started with arguments; it takes none.";
    case kEngineNoDeck: return "The NEC-2 engine program found no readable input deck sxinfil.nec.";
    case kEngineSolverMissing: return "The NEC-2 solver nec2c was not found: install the nec2c package.";
    case kEngineSolverFailed: return "The NEC-2 solver nec2c failed on this design's deck sxinfil.nec.";
    case kEngineOutputUnknown: return "The NEC-2 solver nec2c gave no results that could be read.";
    case kEngineCannotWrite:
        return "The NEC-2 engine program could not write its results file in its working folder.";
    case kEngineDeckRefused:
        return "The NEC-2 engine program refused the deck sxinfil.nec: its frequencies or directions are beyond "
               "what it runs.";
    default: return "The NEC-2 engine program trxnec2 gave a code it does not describe.";
    }
}

}  // namespace elemira
