#include "nec/engine_runner.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/text_file_writer.h"
#include "nec/child_process.h"
#include "nec/engine_progress.h"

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

// Starts the engine in workDir with /dev/null for its standard files but
// its error output (the reason for a failure, kept beside the deck), and a
// pidfd that polls readable when the engine has ended, so the wait needs
// neither a signal handler nor a busy loop.
ChildProcess SpawnEngine(const std::string& programDir, const std::string& workDir) {
    ChildStart start;
    // The program by its path; an empty program folder is the current one,
    // never a search of PATH.
    start.program = (programDir.empty() ? std::string("./") : programDir) + kEngineProgram;
    // An empty work folder is the current one, as for any program started here.
    start.folder = workDir;
    if (!workDir.empty()) start.errorFile = kEngineReason;
    return StartChild(start);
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
        ChildProcess child = SpawnEngine(engine.programDir, engine.workDir);
        if (child.pid == 0) {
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
                if (ChildEnded(child, slice)) {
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
            if (!ended) SignalChild(child, SIGKILL);
            const int exit = ReapChild(child);
            code = state.givenUp ? -1 : exit;
            // The engine removes its progress file as it ends: a run that
            // showed its progress ends it at all done.
            if (code == 0 && shown && shown->done < shown->total) ui.EngineProgress(shown->total, shown->total);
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
