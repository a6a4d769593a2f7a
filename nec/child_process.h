#pragma once
// A program started in a folder of its own, without a shell, with its
// standard files pointed away from the terminal, no signal blocked, and the
// environment of this program with some variables set over it; waited for
// through a pidfd (readable once the child has ended), so many children can
// be watched at once in one poll.

#include <sys/types.h>

#include <string>
#include <vector>

namespace elemira {

struct ChildStart {
    std::string program;                 // path of the program, or a name looked up on PATH
    std::vector<std::string> arguments;  // after the program's name
    std::string folder;                  // current folder of the child; "" keeps ours
    // "NAME=value" entries set over (or added to) the inherited environment.
    std::vector<std::string> environment;
    // Where its error output goes, relative to the folder; "" for /dev/null.
    std::string errorFile;
};

struct ChildProcess {
    pid_t pid = 0;    // 0: not started
    int doneFd = -1;  // pidfd, -1 when the kernel has none
};

// Starts the child; pid 0 (errno kept) when it cannot be started.
ChildProcess StartChild(const ChildStart& start);

// Whether the child has ended, waiting at most waitMs for it.
bool ChildEnded(const ChildProcess& child, int waitMs);

// Reaps an ended child (waiting for it if need be) and closes its pidfd:
// its exit code, or -1 when it ended by a signal.
int ReapChild(ChildProcess& child);

// Kills the child, reaps it and closes its pidfd.
void EndChild(ChildProcess& child);

}  // namespace elemira
