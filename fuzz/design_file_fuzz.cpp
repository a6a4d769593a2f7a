// Design files come from anywhere: every byte string must be read as a
// whole design or refused, and a design that was read must survive a write
// and a second read unchanged and be handed to the Classic model safely.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/classic_calculate.h"
#include "classic/classic_state.h"
#include "core/design_state.h"
#include "core/options.h"
#include "files/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    elemira::Design design = elemira::StartUpDesign();
    if (!elemira::ReadDesignText(text, design).Ok()) return 0;

    elemira::Design again = elemira::StartUpDesign();
    const std::string written = elemira::DesignFileText(design);
    if (!elemira::ReadDesignText(written, again).Ok()) std::abort();
    if (elemira::DesignFileText(again) != written) std::abort();

    // The model as every command calls it: the design checks, then the run.
    if (elemira::ClassicDesignProblem(design)) return 0;
    elemira::ClassicState state;
    elemira::ClassicResults results;
    const elemira::RunResult run = elemira::ClassicCalculate(design, elemira::Options{}, state, results);
    if (run) {
        for (float v : {results.Gain, results.FB, results.ZinR, results.ZinX})
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
