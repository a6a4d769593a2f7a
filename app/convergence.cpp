#include "app/convergence.h"

#include <fstream>

#include "core/number_text.h"
#include "files/file_dialogs.h"
#include "app/engine_runs.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"

namespace elemira {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kFirstSegments = 5;
constexpr int kLastSegments = 33;

}  // namespace

void ConvergenceTest(AppContext& ctx, UserInterface& ui) {
    if (EngineBusy(ctx.engine, ui)) return;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return;
    }
    const std::string path = SaveCsvDialog(ui, DialogStartFolder(ctx.design.FilePath));
    if (path.empty()) return;
    ConvergenceTestToFile(ctx, ui, path);
}

bool ConvergenceTestToFile(AppContext& ctx, UserInterface& ui, const std::string& path) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    if (!EngineFolderReady(ctx, ui)) return false;
    std::ofstream csv(path, std::ios::binary | std::ios::trunc);
    if (!csv) {
        ui.Message(kNecProblemMessage);
        return false;
    }
    csv << kConvergenceHeader << kCrLf << std::flush;

    for (int segments = kFirstSegments; segments <= kLastSegments; segments += 2) {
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
        if (!NecEngineStep(NecEngineOf(ctx, ui), results)) return false;
        const auto v = ReadBasicValues(results);  // the efficiency is not used
        if (!v) {
            ui.Message(kNecProblemMessage);
            return false;
        }
        const float fb = v->forwardDbi - v->backwardDbi;
        const float gain = StoredGain(v->forwardDbi, ctx.options);
        csv << TrimmedNumberText(segments) << ',' << TrimmedNumberText(gain) << ',' << TrimmedNumberText(fb)
            << ',' << TrimmedNumberText(v->r) << ',' << TrimmedNumberText(v->x) << kCrLf << std::flush;
        if (!csv) {
            ui.Message(kNecProblemMessage);
            return false;
        }
    }
    return true;
}

}  // namespace elemira
