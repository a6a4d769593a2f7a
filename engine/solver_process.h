#pragma once
// Starting the NEC-2 solver from the engine program: an argument vector, no
// shell, the program looked up on PATH, and a wait for its end.

#include <sys/types.h>

#include <string>
#include <vector>

namespace elemira::engine {

struct SolverRun {
    bool started = false;   // false: the program could not be started
    int startError = 0;     // errno of the failed start (ENOENT: not installed)
    bool exited = false;    // ended by exit, not by a signal
    int exitStatus = 0;     // its exit status when exited
};

// A solver started and not yet waited for: pid is 0 when it could not be
// started, with the errno of the failed start in startError.
struct SolverStart {
    pid_t pid = 0;
    int startError = 0;
};

// Starts program (searched on PATH) with args in folder dir ("" for the
// current one), as RunSolver does, and returns at once. Every solver started so is killed
// when the engine dies, whichever of them are still running.
SolverStart StartSolver(const std::string& program, const std::vector<std::string>& args,
                        const std::string& dir = "");

// How a started solver ended, from waitpid's status.
SolverRun EndedRun(int waitStatus);

// Runs program (searched on PATH) with args in the current directory and
// waits for it. Its standard input is /dev/null; its output and error go
// where the engine's own go. On Linux the solver is killed when the engine
// dies, so a run given up by killing the engine does not leave it working.
SolverRun RunSolver(const std::string& program, const std::vector<std::string>& args);

}  // namespace elemira::engine
