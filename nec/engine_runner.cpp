#include "nec/engine_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/text_file_writer.h"
#include "nec/engine_progress.h"

extern char** environ;

namespace elemira {

namespace {

constexpr int kDefaultPollMs = 1000;
// The longest the windows wait for their events while the engine runs: a
// paint or a press of Give Up is served within this, however long the
// poll interval. A run shorter than one poll interval (each trial of an
// optimiser) would otherwise never let the windows in.
constexpr int kLongestEventWaitMs = 100;

class RunGuard {
public:
    explicit RunGuard(EngineRunState& state) : state_(state) {
        state_.running = true;
        state_.givenUp = false;
        state_.process = 0;
    }
    ~RunGuard() {
        state_.process = 0;
        state_.running = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    EngineRunState& state_;
};

// Starts the engine in workDir with /dev/null for its three standard files,
// and a pidfd that polls readable when the engine has ended, so the wait
// needs neither a signal handler nor a busy loop.
struct Spawned {
    pid_t pid = 0;
    int doneFd = -1;  // pidfd of the engine, -1 when the kernel has none
};

bool SpawnEngine(const std::string& program, const std::string& workDir, Spawned& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // An empty work folder is the current one, as for any program started here.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Opened after the change of folder: the reason lands beside the deck.
    if (workDir.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, kEngineReason, O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // The engine starts with no signal blocked and default handlers, whatever
    // the front end has set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    out.pid = pid;
    out.doneFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    return true;
}

// Waits up to ms for the engine to end; true when it has.
bool WaitSlice(const Spawned& child, int ms) {
    if (child.doneFd >= 0) {
        pollfd p{child.doneFd, POLLIN, 0};
        const int n = poll(&p, 1, ms);
        if (n != 0) return n > 0 || errno != EINTR;
        return false;
    }
    // Without a pidfd, look every few milliseconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
            return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        usleep(2000);
    }
}

// Reaps the engine; -1 when it ended by a signal.
int Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// A run given up leaves its files half done; nothing of it may be taken for
// the work of a later run, nor stay behind in the user's folder.
void RemoveWorkingFiles(const std::string& workDir) {
    const std::string results = EngineFile(workDir, kEngineResults);
    std::error_code ignored;
    const std::string progress = EngineFile(workDir, kEngineProgress);
    for (const std::string& path : {EngineFile(workDir, kEngineDeck), EngineFile(workDir, kEngineListing), results,
                                    TemporaryPathFor(results), progress, TemporaryPathFor(progress),
                                    EngineFile(workDir, kEngineReason)})
        std::filesystem::remove(path, ignored);
    // A sweep's slices: their decks and the listings their solvers wrote.
    std::filesystem::remove_all(EngineFile(workDir, kEngineSliceFolder), ignored);
}

}  // namespace

bool EngineBusy(const EngineRunState& state, UserInterface& ui) {
    if (!state.running) return false;
    ui.Message(kEngineBusyMessage);
    return true;
}

int RunNecEngine(const NecEngine& engine) {
    EngineRunState& state = engine.state;
    UserInterface& ui = engine.ui;
    if (state.running) {
        ui.Message(kEngineBusyMessage);
        return -1;
    }
    if (state.pollIntervalMs <= 0) state.pollIntervalMs = kDefaultPollMs;

    ui.SetBusy(true);
    const bool waitWindow = engine.waitWindow;
    if (waitWindow) ui.BeginEngineWait([&state, &ui] { GiveUpNecEngine(state, ui); });

    int code = -1;
    {
        RunGuard guard(state);
        Spawned child;
        if (!SpawnEngine(engine.programDir + kEngineProgram, engine.workDir, child)) {
            ui.Message("process create failed");
        } else {
            state.process = child.pid;
            bool ended = false;
            std::optional<EngineProgressValue> shown;
            // The wait window paints, and a Give Up already pressed is
            // heard, before the first slice.
            ui.ProcessEvents();
            const int slice = std::min(state.pollIntervalMs, kLongestEventWaitMs);
            for (;;) {
                if (state.givenUp) break;
                if (WaitSlice(child, slice)) {
                    ended = true;
                    break;
                }
                if (state.givenUp) break;
                // A sweep's engine tells how many frequencies it has done.
                if (const auto progress = ReadEngineProgress(engine.workDir); progress && progress != shown) {
                    ui.EngineProgress(progress->done, progress->total);
                    shown = progress;
                }
                ui.ProcessEvents();
                if (state.givenUp) break;
            }
            if (!ended) kill(child.pid, SIGKILL);
            const int exit = Reap(child.pid);
            code = state.givenUp ? -1 : exit;
            // The engine removes its progress file as it ends: a run that
            // showed its progress ends it at all done.
            if (code == 0 && shown && shown->done < shown->total) ui.EngineProgress(shown->total, shown->total);
            if (child.doneFd >= 0) close(child.doneFd);
        }
    }

    // The engine is gone by now; the solver it started dies with it.
    if (state.givenUp) RemoveWorkingFiles(engine.workDir);

    if (waitWindow) ui.EndEngineWait();
    ui.SetBusy(false);
    return code;
}

bool GiveUpNecEngine(EngineRunState& state, UserInterface& ui) {
    bool ended = false;
    if (state.running && state.process > 0 && !state.givenUp) {
        kill(state.process, SIGKILL);
        state.givenUp = true;
        ended = true;
    }
    ui.SetBusy(false);
    return ended;
}

}  // namespace elemira
