#include "engine/solver_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace elemira::engine {

SolverRun RunSolver(const std::string& program, const std::vector<std::string>& args) {
    SolverRun run;

    // Built before the child starts: it only makes system calls.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // vfork: the child borrows the engine's memory until it execs, so no
    // page tables are copied and no page is copied on write afterwards,
    // which on a short run is most of the engine's own cost. The engine
    // waits meanwhile; a failed exec leaves its errno in execError, which
    // the child shares.
    volatile int execError = 0;
    const pid_t engine = getpid();
    const pid_t child = vfork();
    if (child < 0) {
        run.startError = errno;
        return run;
    }
    if (child == 0) {
#ifdef __linux__
        // The runner gives up a run by killing the engine; the solver must
        // not work on alone and write into the folder afterwards.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != engine) _exit(127);
#else
        (void)engine;
#endif
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0 && devNull != STDIN_FILENO) {
            dup2(devNull, STDIN_FILENO);
            close(devNull);
        }
        execvp(argv[0], argv.data());
        execError = errno;
        _exit(127);
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (execError != 0) {
        run.startError = execError;
        return run;
    }
    run.started = true;
    if (WIFEXITED(status)) {
        run.exited = true;
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace elemira::engine
