#include "nec/engine_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "core/private_folder.h"

namespace elemira {
namespace {

// Set up before the handler can need them, so that it only makes calls a
// signal handler may make.
const EngineRunState* gEngine = nullptr;
std::string gFolder;
std::atomic<const char*> gFolderPath{nullptr};  // published once gFolder is complete
std::atomic<pid_t> gGroup{0};

// GNU parallel ends its running jobs, local and on other hosts, on a second
// TERM. Two signals sent at once may arrive as one, so TERM goes again every
// 50 ms until parallel has ended; what is left of its group after two
// seconds is killed.
void EndGroup(pid_t group) {
    for (int slice = 0; slice < 40; ++slice) {
        kill(-group, SIGTERM);
        const timespec pause{0, 50'000'000};
        nanosleep(&pause, nullptr);
        if (waitpid(group, nullptr, WNOHANG) != 0) break;  // ended, or not ours to wait for
    }
    kill(-group, SIGKILL);
    waitpid(group, nullptr, WNOHANG);
}

extern "C" void EndRunOnSignal(int signal) {
    if (gEngine != nullptr && gEngine->process > 0) {
        const pid_t engine = gEngine->process;
        kill(engine, SIGKILL);
        // Reaped, so its solvers, told to die with it, are on their way out.
        waitpid(engine, nullptr, 0);
    }
    if (const pid_t group = gGroup.load(); group > 0) EndGroup(group);
    if (const char* folder = gFolderPath.load()) {
        // A solver still ending may write once more: a few tries, 20 ms apart.
        for (int attempt = 0; attempt < 10 && access(folder, F_OK) == 0; ++attempt) {
            RemoveFolderTreeNow(folder);
            const timespec pause{0, 20'000'000};
            if (access(folder, F_OK) == 0) nanosleep(&pause, nullptr);
        }
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void RemoveFolderOnSignals(const std::string& folder) {
    gFolder = folder;
    gFolderPath.store(gFolder.c_str());
}

void EndGroupOnSignals(pid_t group) { gGroup.store(group); }

void EndRunsOnSignals(const EngineRunState& engine) {
    gEngine = &engine;
    struct sigaction action {};
    action.sa_handler = EndRunOnSignal;
    sigemptyset(&action.sa_mask);
    // One signal at a time: a second Ctrl-C waits for the first to finish.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace elemira
