#include "engine/engine_run.h"
#include "nec/local_engine_batch.h"

namespace elemira::engine {

// The same count as the program's own batches of decks: the processors this
// process may use, capped by ELEMIRA_ENGINE_JOBS.
int EngineSolvers() { return LocalEngineJobs(); }

}  // namespace elemira::engine
