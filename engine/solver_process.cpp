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

SolverStart StartSolver(const std::string& program, const std::vector<std::string>& args,
                        const std::string& dir) {
    SolverStart start;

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
        start.startError = errno;
        return start;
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
        // A session of its own: where the kernel groups processes by session
        // for fair shares of the processors (autogroup), the solvers of one
        // sweep in the engine's session would share one share between them
        // and run no faster side by side than one after the other on a busy
        // machine. It still dies with the engine, by the signal above.
        setsid();
        if (!dir.empty() && chdir(dir.c_str()) != 0) {
            execError = errno;
            _exit(127);
        }
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0 && devNull != STDIN_FILENO) {
            dup2(devNull, STDIN_FILENO);
            close(devNull);
        }
        execvp(argv[0], argv.data());
        execError = errno;
        _exit(127);
    }

    if (execError != 0) {
        // The child has ended by _exit already; reap it.
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        start.startError = execError;
        return start;
    }
    start.pid = child;
    return start;
}

SolverRun EndedRun(int waitStatus) {
    SolverRun run;
    run.started = true;
    if (WIFEXITED(waitStatus)) {
        run.exited = true;
        run.exitStatus = WEXITSTATUS(waitStatus);
    }
    return run;
}

SolverRun RunSolver(const std::string& program, const std::vector<std::string>& args) {
    const SolverStart start = StartSolver(program, args);
    if (start.pid == 0) {
        SolverRun run;
        run.startError = start.startError;
        return run;
    }
    int status = 0;
    while (waitpid(start.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return EndedRun(status);
}

}  // namespace elemira::engine
