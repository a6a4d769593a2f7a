// trxnec2: Elemira's NEC-2 engine program. Started with no arguments in the
// folder holding "sxinfil.nec", it solves the deck with nec2c (found on PATH)
// and writes "sxOutfil.txt": per frequency the input resistance and
// reactance at the source, the radiation efficiency in per cent and the
// total gain in dBi of every direction of the deck's RP card. A sweep is
// solved in slices on every processor it may use (engine/engine_run.h). The
// exit code (nec/engine_exit_codes.h) tells the program what went wrong, if
// anything.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/engine_run.h"
#include "nec/engine_exit_codes.h"

int main(int argc, char** argv) {
    (void)argv;
    // The engine dies with the program that started it: a front end that is
    // killed must not leave an engine (and its solvers) computing for no one.
    // A parent that died before the request took effect is seen as a change
    // of parent.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) return elemira::kEngineSolverFailed;
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: trxnec2\n"
                     "Solves sxinfil.nec in the current directory with nec2c and writes sxOutfil.txt.\n"
                     "ELEMIRA_ENGINE_JOBS=N runs at most N nec2c processes at once.\n"
                     "ELEMIRA_ENGINE_KEEP_LISTINGS=1 keeps nec2c's listings after the run.\n");
        return elemira::kEngineUsage;
    }
    return elemira::engine::RunEngine("", elemira::engine::EngineSolvers(),
                                       elemira::engine::KeepListingsAsked());
}
