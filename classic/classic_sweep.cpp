/*
 * Runs the Classic model on a copy of the design at each frequency in turn, keeping each point's
 * results or its failure message. A design-level fault, or a sweep in which no frequency computes,
 * fails with one message and leaves points empty.
 */
#include "classic/classic_sweep.h"

namespace elemira {

RunResult ClassicSweepPoints(const Design& design, const Options& options, ClassicState& state,
                             const std::vector<float>& frequencies, std::vector<ClassicSweepPoint>& points) {
    points.clear();
    // A fault of the design itself fails at every frequency alike: one
    // message, not a list of every frequency.
    if (auto problem = ClassicDesignProblem(design)) return RunResult::Fail(*problem);

    std::vector<ClassicSweepPoint> swept;
    swept.reserve(frequencies.size());
    Design at = design;
    std::string firstProblem;
    bool anyComputed = false;
    for (const float f : frequencies) {
        at.FrequencyMHz = f;
        ClassicSweepPoint point;
        point.freqMHz = f;
        // state is shared across the points, and a failed run leaves it as the last successful
        // point left it.
        const RunResult run = ClassicCalculate(at, options, state, point.results);
        point.computed = run.ok;
        if (run.ok) {
            anyComputed = true;
        } else {
            point.problem = run.message;
            point.results = ClassicResults{};
            if (firstProblem.empty()) firstProblem = run.message;
        }
        swept.push_back(std::move(point));
    }
    // An empty frequency list passes this test and returns Ok with no points.
    if (!anyComputed && !swept.empty()) return RunResult::Fail(firstProblem);
    points = std::move(swept);
    return RunResult::Ok();
}

}  // namespace elemira
