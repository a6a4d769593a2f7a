#pragma once
// The NEC-2 runner's state: only one engine run exists at a time.

namespace elemira {

struct EngineRunState {
    bool running = false;    // a run is in progress: calculation commands are refused
    int pollIntervalMs = 0;  // wait slice; set to 1000 by the first run
};

}  // namespace elemira
