#pragma once
// The process-wide state, owned by the front end (desktop window, CLI or test)
// and passed by reference to every command. Commands read and change it in
// place; nothing else holds design state.

#include <string>

#include "classic/classic_state.h"
#include "core/design.h"
#include "core/options.h"
#include "nec/engine_state.h"
#include "core/result_series.h"

namespace elemira {

struct AppContext {
    Design design;
    Options options;
    ResultSeries series;
    ClassicState classic;  // the Classic model's working arrays
    EngineRunState engine; // the NEC-2 runner's process record

    // Directory of the executable, with a trailing "/": the engine program and
    // the help file are found here.
    std::string ProgramDir;
    // Where the working files live (options file, engine deck and results):
    // ProgramDir when it is writable, else a per-user data folder. Ends in "/".
    std::string WorkDir;
};

}  // namespace elemira
