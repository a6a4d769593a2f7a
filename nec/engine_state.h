#pragma once
// The NEC-2 runner's state: only one engine run exists at a time.

#include <sys/types.h>

namespace elemira {

struct EngineRunState {
    bool running = false;    // a run is in progress: calculation commands are refused
    // Wait slice; a run that finds it 0 or less sets 1000. Slices are cut to
    // 100 ms so the windows' events are served that often during a run.
    int pollIntervalMs = 0;
    bool givenUp = false;    // the user pressed "Give Up" during the current run
    pid_t process = 0;       // the engine's process while it runs, 0 otherwise
};

}  // namespace elemira
