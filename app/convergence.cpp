#include "app/convergence.h"

#include <string>

#include "core/number_text.h"
#include "core/text_file_writer.h"
#include "files/file_dialogs.h"
#include "app/engine_runs.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"

namespace elemira {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kFirstSegments = 5;
constexpr int kLastSegments = 33;
constexpr int kConvergenceRuns = (kLastSegments - kFirstSegments) / 2 + 1;

// The series' wait window, shown while the test runs when the options ask
// for one, closed however the test ends.
class ConvergenceWait {
public:
    ConvergenceWait(AppContext& ctx, UserInterface& ui) : ui_(ui), shown_(ctx.options.TermPrompt) {
        if (shown_) ui_.BeginEngineWait([&ctx, &ui] { GiveUpNecEngine(ctx.engine, ui); });
    }
    ~ConvergenceWait() {
        if (shown_) ui_.EndEngineWait();
    }
    ConvergenceWait(const ConvergenceWait&) = delete;
    ConvergenceWait& operator=(const ConvergenceWait&) = delete;

private:
    UserInterface& ui_;
    bool shown_;
};

}  // namespace

void ConvergenceTest(AppContext& ctx, UserInterface& ui) {
    if (EngineBusy(ctx.engine, ui)) return;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return;
    }
    const std::string path = SaveCsvDialog(ui, DialogStartFolder(ctx.design.FilePath));
    if (path.empty()) return;
    if (ConvergenceTestToFile(ctx, ui, path)) ui.Message(ConvergenceDoneMessage(path));
}

std::string ConvergenceDoneMessage(const std::string& path) {
    return "Convergence test done: " + std::to_string(kConvergenceRuns) + " runs written to " + path;
}

bool ConvergenceTestToFile(AppContext& ctx, UserInterface& ui, const std::string& path,
                           std::vector<ConvergenceRow>* rows) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    if (!EngineFolderReady(ctx, ui)) return false;
    // The file must be writable before fifteen runs are spent on it; the
    // probe leaves an old file as it is.
    if (auto probe = CreateTemporaryBeside(path)) {
        DiscardTemporary(*probe);
    } else {
        ui.Message(kNecProblemMessage);
        return false;
    }
    // The whole table so far replaces the file after each run: a run that
    // fails keeps the lines of the smaller counts, as before, and an old
    // file stays whole until the first run has given a line to replace it.
    std::string csv = std::string(kConvergenceHeader) + kCrLf;

    // One wait window for the whole series, not one flashing by per run; a
    // Give Up in it ends the run in progress and with it the test.
    const ConvergenceWait wait(ctx, ui);
    NecEngine engine = NecEngineOf(ctx, ui);
    engine.waitWindow = false;
    for (int segments = kFirstSegments; segments <= kLastSegments; segments += 2) {
        const int run = (segments - kFirstSegments) / 2 + 1;
        ui.EngineWaitText("run " + std::to_string(run) + " of " + std::to_string(kConvergenceRuns) + ", " +
                          std::to_string(segments) + " segments");
        ui.EngineProgress(run - 1, kConvergenceRuns);
        // The basic deck at the design frequency with this segment count; the
        // extended-kernel choice stays that of the options' segment count, so
        // only the segmentation changes from run to run.
        NecDeckRequest request;
        request.segments = static_cast<int16_t>(segments);
        request.points = 2;
        request.plane = "E";
        request.steps = 1;
        if (const RunResult deck = WriteEngineDeck(ctx.EngineFolder.Path(), ctx.design, ctx.options, request); !deck) {
            ui.Message(deck.message);
            return false;
        }
        NecResultsFile results;
        if (!NecEngineStep(engine, results)) return false;
        const auto v = ReadBasicValues(results);  // the efficiency is not used
        if (!v) {
            ui.Message(kNecProblemMessage);
            return false;
        }
        const ConvergenceRow row{segments, StoredGain(v->forwardDbi, ctx.options), v->forwardDbi - v->backwardDbi,
                                 v->r, v->x};
        csv += TrimmedNumberText(row.segments) + ',' + TrimmedNumberText(row.gain) + ',' + TrimmedNumberText(row.fb) +
               ',' + TrimmedNumberText(row.r) + ',' + TrimmedNumberText(row.x) + kCrLf;
        if (!WriteTextFile(path, csv)) {
            ui.Message(kNecProblemMessage);
            return false;
        }
        if (rows != nullptr) rows->push_back(row);
    }
    return true;
}

}  // namespace elemira
