#include "nec/engine_runner.h"

#include <QProcess>
#include <QString>

#include <filesystem>
#include <system_error>

#include "files/text_file_writer.h"

namespace elemira {

namespace {

constexpr int kDefaultPollMs = 1000;

// Marks the run in progress for its whole life, whatever way it ends.
class RunGuard {
public:
    RunGuard(EngineRunState& state, QProcess& process) : state_(state) {
        state_.running = true;
        state_.givenUp = false;
        state_.process = &process;
    }
    ~RunGuard() {
        state_.process = nullptr;
        state_.running = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    EngineRunState& state_;
};

int FinishedExitCode(const QProcess& process) {
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

// A run given up leaves its files half done; nothing of it may be taken for
// the work of a later run, nor stay behind in the user's folder.
void RemoveWorkingFiles(const AppContext& ctx) {
    const std::string results = EngineFile(ctx, kEngineResults);
    std::error_code ignored;
    for (const std::string& path :
         {EngineFile(ctx, kEngineDeck), EngineFile(ctx, kEngineListing), results, TemporaryPathFor(results)})
        std::filesystem::remove(path, ignored);
}

}  // namespace

std::string EngineFile(const AppContext& ctx, const char* name) { return ctx.WorkDir + name; }

bool EngineBusy(const AppContext& ctx, UserInterface& ui) {
    if (!ctx.engine.running) return false;
    ui.Message(kEngineBusyMessage);
    return true;
}

int RunNecEngine(AppContext& ctx, UserInterface& ui) {
    EngineRunState& state = ctx.engine;
    if (state.running) {
        // Only reachable from a caller that skipped EngineBusy; never start a
        // second engine over the first one's files.
        ui.Message(kEngineBusyMessage);
        return -1;
    }
    if (state.pollIntervalMs <= 0) state.pollIntervalMs = kDefaultPollMs;

    ui.SetBusy(true);
    const bool waitWindow = ctx.options.TermPrompt;
    if (waitWindow) ui.BeginEngineWait([&ctx, &ui] { GiveUpNecEngine(ctx, ui); });

    int code = -1;
    {
        QProcess process;
        RunGuard guard(state, process);
        process.setProgram(QString::fromStdString(ctx.ProgramDir + kEngineProgram));
        process.setArguments({});
        process.setWorkingDirectory(QString::fromStdString(ctx.WorkDir));
        // The engine's console output is not read: a full pipe must never
        // stall it.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted(-1)) {
            ui.Message("process create failed");
        } else {
            for (;;) {
                // waitForFinished also returns false when the process has
                // already finished during the event pass below.
                if (process.waitForFinished(state.pollIntervalMs) ||
                    process.state() == QProcess::NotRunning) {
                    code = state.givenUp ? -1 : FinishedExitCode(process);
                    break;
                }
                if (state.givenUp) break;
                ui.ProcessEvents();
                if (state.givenUp) break;
            }
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(-1);
            }
        }
    }

    // The engine is gone by now; the solver it started dies with it.
    if (state.givenUp) RemoveWorkingFiles(ctx);

    if (waitWindow) ui.EndEngineWait();
    ui.SetBusy(false);
    return code;
}

bool GiveUpNecEngine(AppContext& ctx, UserInterface& ui) {
    EngineRunState& state = ctx.engine;
    bool ended = false;
    if (state.running && state.process != nullptr && state.process->state() != QProcess::NotRunning) {
        state.process->kill();
        state.givenUp = true;
        ended = true;
    }
    ui.SetBusy(false);
    return ended;
}

}  // namespace elemira
