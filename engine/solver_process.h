#pragma once
// Starting the NEC-2 solver from the engine program: an argument vector, no
// shell, the program looked up on PATH, and a wait for its end.

#include <string>
#include <vector>

namespace elemira::engine {

struct SolverRun {
    bool started = false;   // false: the program could not be started
    int startError = 0;     // errno of the failed start (ENOENT: not installed)
    bool exited = false;    // ended by exit, not by a signal
    int exitStatus = 0;     // its exit status when exited
};

// Runs program (searched on PATH) with args in the current directory and
// waits for it. Its standard input is /dev/null; its output and error go
// where the engine's own go. On Linux the solver is killed when the engine
// dies, so a run given up by killing the engine does not leave it working.
SolverRun RunSolver(const std::string& program, const std::vector<std::string>& args);

}  // namespace elemira::engine
