#include "app/basic_calculation.h"

#include "app/engine_runs.h"
#include "nec/engine_runner.h"
#include "nec/nec_results.h"

namespace elemira {

void BasicCalculation(AppContext& ctx, UserInterface& ui) { (void)BasicCalculationSucceeded(ctx, ui); }

bool BasicCalculationSucceeded(AppContext& ctx, UserInterface& ui) {
    if (EngineBusy(ctx.engine, ui)) return false;
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    bool ok = true;
    switch (ctx.options.BasicEngine) {
    case 0: {
        const RunResult run = ClassicCalculate(ctx);
        if (!run) ui.Message(run.message);
        ok = run.ok;
        break;
    }
    case 1:
        ok = NecBasicRun(ctx, ui);  // shows its own failure messages
        break;
    default:
        // A stored engine code other than Classic or NEC-2 runs nothing; the
        // window still shows the results as they stand.
        break;
    }
    ui.RefreshMainWindow();
    return ok;
}

}  // namespace elemira
