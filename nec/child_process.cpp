/*
 * Starts a program through posix_spawn with its input and output on /dev/null, its error output on
 * /dev/null or a file, its signals reset and its environment merged, and then watches, reaps or
 * kills it. StartChild fills a ChildProcess with the child's pid and, when the kernel gives one, a
 * pidfd. ChildEnded only looks at the child and leaves it unreaped, so ReapChild or EndChild must
 * follow it, and both of those reset the handle to pid 0.
 */
#include "nec/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace elemira {

namespace {

// Whether entry ("NAME=value") sets the variable of setting ("NAME=...").
bool SameName(const char* entry, const std::string& setting) {
    const std::size_t eq = setting.find('=');
    const std::size_t length = eq == std::string::npos ? setting.size() : eq;
    // The entry must have '=' right after the name. For example, the setting "HOME=/x" gives a
    // length of 4, and the entry "HOMEDIR=..." fails because entry[4] is 'D'.
    return std::strncmp(entry, setting.c_str(), length) == 0 && entry[length] == '=';
}

}  // namespace

ChildProcess StartChild(const ChildStart& start) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!start.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Opened after the change of folder: the file lands in the child's folder.
    if (start.errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, start.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // No signal blocked and default handlers, whatever this program has set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv{const_cast<char*>(start.program.c_str())};
    for (const std::string& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // An inherited entry is dropped when a setting names the same variable, and the settings are
    // appended after this loop, so a variable is replaced and never appears twice.
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        bool replaced = false;
        for (const std::string& s : start.environment) replaced = replaced || SameName(*e, s);
        if (!replaced) envp.push_back(*e);
    }
    for (const std::string& s : start.environment) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // A bare name is looked up on PATH, as a shell would.
    const bool bare = start.program.find('/') == std::string::npos;
    const int error = (bare ? posix_spawnp : posix_spawn)(&pid, start.program.c_str(), &actions, &attr, argv.data(),
                                                        envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ChildProcess child;
    if (error != 0) {
        // posix_spawn returns its error instead of setting errno, so the error is copied into
        // errno for the caller, which sees pid 0.
        errno = error;
        return child;
    }
    child.pid = pid;
    // The result is -1 where the kernel has no pidfd_open, and ChildEnded then checks with waitid
    // instead.
    child.doneFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    return child;
}

bool ChildEnded(const ChildProcess& child, int waitMs) {
    if (child.pid == 0) return true;
    if (child.doneFd >= 0) {
        pollfd p{child.doneFd, POLLIN, 0};
        const int n = poll(&p, 1, waitMs);
        // Any poll error other than EINTR counts as ended. An interruption counts as not ended
        // yet.
        return n > 0 || (n < 0 && errno != EINTR);
    }
    // Without a pidfd, look every few milliseconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the child waitable so that ReapChild still gets its status. A si_pid of 0
        // means the child is still running.
        if (waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
            return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        usleep(2000);
    }
}

int ReapChild(ChildProcess& child) {
    if (child.pid == 0) return -1;
    int status = 0;
    int code = -1;
    for (;;) {
        if (waitpid(child.pid, &status, 0) >= 0) {
            // A child ended by a signal leaves the code at -1.
            if (WIFEXITED(status)) code = WEXITSTATUS(status);
            break;
        }
        if (errno != EINTR) break;
    }
    if (child.doneFd >= 0) close(child.doneFd);
    // With the handle reset, a second call to ReapChild or EndChild returns at once.
    child = ChildProcess{};
    return code;
}

void EndChild(ChildProcess& child) {
    if (child.pid == 0) return;
    kill(child.pid, SIGKILL);
    ReapChild(child);
}

}  // namespace elemira
