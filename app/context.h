#pragma once
// The process-wide state, owned by the front end (desktop window, CLI or test)
// and passed by reference to every command. Commands read and change it in
// place; nothing else holds design state.

#include <string>

#include "app/step_history.h"
#include "classic/classic_state.h"
#include "core/design.h"
#include "core/length_units.h"
#include "core/options.h"
#include "core/private_folder.h"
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
    // Where the options file lives: ProgramDir when it is writable, else a
    // per-user data folder. Ends in "/".
    std::string WorkDir;
    // The NEC-2 engine's deck, listing and results: a folder of this
    // process's own, made by the front end at start-up. Without one (none
    // could be made) every NEC-2 run refuses to start.
    PrivateFolder EngineFolder;

    // The unit lengths are shown and typed in. A preference of the desktop
    // program (kept with its settings, not in the options file); the
    // design, its file and the decks stay in metres.
    LengthUnit Units = LengthUnit::Metres;
    // The last boom overhang and feed gap the cut list was made with, in
    // metres, proposed the next time.
    float CutListOverhangM = 0.0f;
    float CutListFeedGapM = 0.0f;

    // NEC-2 sweeps and overall responses solved on the hosts of this file
    // (GNU parallel's --sshloginfile) instead of by the engine program here,
    // each deck given at most NecHostsTimeoutSeconds; "" for this machine.
    std::string NecHostsFile;
    double NecHostsTimeoutSeconds = 600.0;

    // Undo and redo: the front end's history of the changes of the design
    // (app/design_steps.h), none in the command-line tool.
    StepLog steps;
};

}  // namespace elemira
