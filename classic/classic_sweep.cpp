#include "classic/classic_sweep.h"

namespace elemira {

RunResult ClassicSweepPoints(const Design& design, const Options& options, ClassicState& state,
                             const std::vector<float>& frequencies, std::vector<ClassicResults>& results) {
    results.clear();
    results.reserve(frequencies.size());
    Design at = design;
    for (const float f : frequencies) {
        at.FrequencyMHz = f;
        ClassicResults point;
        const RunResult run = ClassicCalculate(at, options, state, point);
        if (!run) return run;
        results.push_back(point);
    }
    return RunResult::Ok();
}

}  // namespace elemira
