#include <sched.h>

#include <cerrno>
#include <cstdlib>

#include "engine/engine_run.h"

namespace elemira::engine {

int EngineSolvers() {
    // The processors this process may use, not those of the machine: a run
    // confined by taskset or a container's CPU set gains nothing from more.
    int cores = 1;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
    if (cores < 1) cores = 1;

    const char* cap = std::getenv("ELEMIRA_ENGINE_JOBS");
    if (cap != nullptr && *cap != '\0') {
        char* end = nullptr;
        errno = 0;
        const long jobs = std::strtol(cap, &end, 10);
        if (*end == '\0' && errno == 0 && jobs >= 1 && jobs < cores) cores = static_cast<int>(jobs);
    }
    return cores;
}

}  // namespace elemira::engine
