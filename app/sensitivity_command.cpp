/*
 * Works out the sensitivity table by handing ComputeSensitivity an evaluator that runs either the
 * Classic model or NEC-2 on each altered copy of the design. The Classic path calculates into a
 * ClassicState of its own. The NEC-2 path sends messages through a TrialUi, so a run's failure
 * comes back as a failed value with its text rather than as a dialog, and one wait window serves
 * the whole series. CalculateSensitivity is the menu command: it checks the engine and the element
 * count, runs, shows a failure, and hands a finished table to the presenter as a report.
 */
#include "app/sensitivity_command.h"

#include <algorithm>
#include <string>

#include "app/engine_runs.h"
#include "app/search_trials.h"
#include "classic/classic_calculate.h"
#include "core/result_reliability.h"
#include "core/text_file_writer.h"
#include "files/file_dialogs.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"
#include "optimise/sensitivity_texts.h"

namespace elemira {

namespace {

// The Classic model on a copy, with working arrays of its own: the
// context's Classic state keeps the currents the pattern reads.
BuildEvaluator ClassicEvaluator(const Options& options, ClassicState& state) {
    // The evaluator holds options and state by reference, so it must not outlive them;
    // RunSensitivity keeps both alive until ComputeSensitivity returns.
    return [&options, &state](const Design& variant) {
        ClassicResults results;
        const RunResult run = ClassicCalculate(variant, options, state, results);
        if (!run) return BuildRun::Failed(run.message);
        // A collapsed input resistance gives no slope worth showing.
        if (UnreliableInputResistance(results.ZinR)) return BuildRun::Failed(UnreliableResultMessage(results.ZinR));
        return BuildRun::Of({results.Gain, results.FB, results.ZinR, results.ZinX, 0.0f});
    };
}

// One wait window for the whole series, closed however it ends.
class SeriesWait {
public:
    // shown is Options::TermPrompt; when it is false no window opens and giveUp is dropped unused.
    SeriesWait(UserInterface& ui, bool shown, std::function<void()> giveUp) : ui_(ui), shown_(shown) {
        if (shown_) ui_.BeginEngineWait(std::move(giveUp));
    }
    // The destructor closes the window on every way out of RunNec, including an early return.
    ~SeriesWait() {
        if (shown_) ui_.EndEngineWait();
    }
    SeriesWait(const SeriesWait&) = delete;
    SeriesWait& operator=(const SeriesWait&) = delete;

private:
    UserInterface& ui_;
    bool shown_;
};

SensitivityOutcome RunNec(AppContext& ctx, UserInterface& ui) {
    // A missing engine folder ends as Stopped, not Failed, so CalculateSensitivity shows no
    // message of its own for it.
    if (!EngineFolderReady(ctx, ui)) return {SensitivityOutcome::Kind::Stopped, {}, {}};
    // Give Up between two runs, when no engine is there to kill, still ends
    // the series.
    bool givenUp = false;
    // givenUp is set as well as the engine being killed, because Give Up can come between two runs
    // when there is nothing to kill; the next call of the evaluator then returns Stopped at once.
    const SeriesWait wait(ui, ctx.options.TermPrompt, [&ctx, &ui, &givenUp] {
        givenUp = true;
        GiveUpNecEngine(ctx.engine, ui);
    });
    TrialUi kept(ui);
    NecEngine engine = NecEngineOf(ctx, kept);
    // The engine opens no window of its own per run; the SeriesWait above is the only one.
    engine.waitWindow = false;
    const BuildEvaluator evaluate = [&](const Design& variant) {
        if (givenUp) return BuildRun::Stopped();
        // The flag is cleared before each run, so that a Give Up from an earlier run is not read
        // as this run's.
        ctx.engine.givenUp = false;
        const auto v = NecBasicValuesRun(variant, ctx.options, engine);
        // The message is taken even after a success, so that a kept message never turns up as the
        // text of a later variant's failure.
        const std::string message = kept.TakeMessage();
        // Give Up is checked before the missing values: a killed run gives none, and it must end
        // the series as Stopped, not as Failed.
        if (givenUp || ctx.engine.givenUp) return BuildRun::Stopped();
        if (!v) return BuildRun::Failed(message.empty() ? std::string("The NEC-2 run gave no results.") : message);
        // Front-to-back is forward minus backward in dBi; only the gain goes through StoredGain,
        // which picks the unit the options display.
        return BuildRun::Of({StoredGain(v->forwardDbi, ctx.options), v->forwardDbi - v->backwardDbi, v->r, v->x, 0.0f});
    };
    ui.SetBusy(true);
    SensitivityOutcome outcome = ComputeSensitivity(ctx.design, evaluate, [&ui](int done, int total) {
        // done counts the finished runs, so the line names the one starting; min caps it, so that
        // with done 23 of 23 it reads "run 23 of 23", not 24.
        ui.EngineWaitText("run " + std::to_string(std::min(done + 1, total)) + " of " + std::to_string(total));
        ui.EngineProgress(done, total);
    });
    ui.SetBusy(false);
    return outcome;
}

}  // namespace

SensitivityOutcome RunSensitivity(AppContext& ctx, UserInterface& ui, int16_t engine) {
    // The element check is repeated here because RunSensitivity can be called without the menu
    // command.
    if (ctx.design.ElementCount < 2) return {SensitivityOutcome::Kind::Failed, kInsufficientData, {}};
    if (engine == 1) return RunNec(ctx, ui);
    // Any engine code but 0 or 1 (the Auto setting) fails without running.
    if (engine != 0)
        return {SensitivityOutcome::Kind::Failed, "No calculation engine is chosen in the options (Auto).", {}};
    // The state is local: the context's Classic state keeps the currents that the pattern reads.
    ClassicState state;
    return ComputeSensitivity(ctx.design, ClassicEvaluator(ctx.options, state));
}

SensitivityReport SensitivityReportOf(const AppContext& ctx, const SensitivityTable& table, int16_t engine) {
    SensitivityReport report;
    report.table = table;
    report.model = engine == 1 ? "Nec 2" : "Classic";
    // GainDisplay 1 means dBi; every other value is reported as dBd.
    report.gainUnit = ctx.options.GainDisplay == 1 ? "dBi" : "dBd";
    report.frequencyMHz = ctx.design.FrequencyMHz;
    report.title = ctx.design.Title;
    report.verdict = SensitivityVerdict(table);
    return report;
}

bool CalculateSensitivity(AppContext& ctx, UserInterface& ui, SensitivityPresenter& presenter) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    const int16_t engine = ctx.options.AutoEngine;
    const SensitivityOutcome outcome = RunSensitivity(ctx, ui, engine);
    if (outcome.kind == SensitivityOutcome::Kind::Failed) ui.Message(outcome.message);
    // Stopped ends here quietly: no message and no table.
    if (outcome.kind != SensitivityOutcome::Kind::Done) return false;
    presenter.ShowSensitivity(SensitivityReportOf(ctx, outcome.table, engine));
    return true;
}

void CopySensitivityTable(UserInterface& ui, const SensitivityTable& table) {
    ui.SetClipboardText(SensitivityTabText(table));
}

RunResult WriteSensitivityCsv(const SensitivityTable& table, const std::string& path) {
    if (!WriteTextFile(path, SensitivityCsvText(table))) return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

bool ExportSensitivityTable(UserInterface& ui, const SensitivityTable& table, const std::string& startFolder) {
    const std::string path = SaveCsvDialog(ui, startFolder);
    // An empty path is a cancelled dialog, so nothing is written or told.
    if (path.empty()) return false;
    const RunResult written = WriteSensitivityCsv(table, path);
    if (!written) ui.Message(written.message);
    return static_cast<bool>(written);
}

}  // namespace elemira
