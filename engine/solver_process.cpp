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

    // Built before the fork: the child only calls what is safe there.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // A close-on-exec pipe tells a failed exec (errno written) from a started
    // program (the pipe closes with nothing in it).
    int report[2];
    if (pipe(report) != 0) {
        run.startError = errno;
        return run;
    }
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    fcntl(report[1], F_SETFD, FD_CLOEXEC);

    const pid_t engine = getpid();
    const pid_t child = fork();
    if (child < 0) {
        run.startError = errno;
        close(report[0]);
        close(report[1]);
        return run;
    }
    if (child == 0) {
        close(report[0]);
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
        const int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }

    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error)) {
        run.startError = error;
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
