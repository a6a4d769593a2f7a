// Design files come from anywhere: every byte string must be read as a
// whole design or refused, and a design that was read must survive a write
// and a second read unchanged and be handed to the Classic model safely.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/context.h"
#include "app/engine_runs.h"
#include "core/design_state.h"
#include "files/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    elemira::Design design = elemira::StartUpDesign();
    if (!elemira::ReadDesignText(text, design).Ok()) return 0;

    elemira::Design again = elemira::StartUpDesign();
    const std::string written = elemira::DesignFileText(design);
    if (!elemira::ReadDesignText(written, again).Ok()) std::abort();
    if (elemira::DesignFileText(again) != written) std::abort();

    elemira::AppContext ctx;
    ctx.design = design;
    const elemira::RunResult run = elemira::ClassicCalculate(ctx);
    if (run) {
        const elemira::Design& d = ctx.design;
        for (float v : {d.ResultGain, d.ResultFB, d.ResultZinR, d.ResultZinX})
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
