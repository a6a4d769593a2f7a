#include "optimise/sensitivity.h"

#include <algorithm>
#include <cmath>

#include "core/element_names.h"
#include "optimise/one_dimension_search.h"
#include "optimise/varied_dimension.h"

namespace elemira {

namespace {

// The central difference (f(x + h) - f(x - h)) / 2h, per mm. h is 1 mm in
// single precision: x + 0.001 and x - 0.001 are rounded to float as the
// design stores them, and the slope divides by the step actually taken.
float Slope(float above, float below, float xAbove, float xBelow) {
    const double stepMm = (static_cast<double>(xAbove) - xBelow) * 1000.0;
    return static_cast<float>((static_cast<double>(above) - below) / stepMm);
}

FigureSlopes Slopes(const BuildFigures& above, const BuildFigures& below, float xAbove, float xBelow) {
    return {Slope(above.gainDb, below.gainDb, xAbove, xBelow), Slope(above.fbDb, below.fbDb, xAbove, xBelow),
            Slope(above.resistanceOhm, below.resistanceOhm, xAbove, xBelow),
            Slope(above.reactanceOhm, below.reactanceOhm, xAbove, xBelow)};
}

bool AllFinite(const FigureSlopes& s) {
    return std::isfinite(s.gainDbPerMm) && std::isfinite(s.fbDbPerMm) && std::isfinite(s.resistanceOhmPerMm) &&
           std::isfinite(s.reactanceOhmPerMm);
}

std::string DimensionName(const SearchVariable& v) {
    return ElementName(v.element) + (v.dimension == VariedDimension::Length ? " length" : " spacing");
}

class Runner {
public:
    Runner(const Design& design, const BuildEvaluator& evaluate, const std::function<void(int, int)>& progress)
        : copy_(design), evaluate_(evaluate), progress_(progress),
          total_(SensitivityRunCount(design.ElementCount)) {}

    // One run of the copy as it stands.
    BuildRun Run() {
        if (progress_) progress_(done_, total_);
        ++done_;
        BuildRun run = evaluate_(copy_);
        if (run.kind == BuildRun::Kind::Value && !(std::isfinite(run.figures.gainDb) &&
                                                   std::isfinite(run.figures.fbDb) &&
                                                   std::isfinite(run.figures.resistanceOhm) &&
                                                   std::isfinite(run.figures.reactanceOhm)))
            return BuildRun::Failed("The model gave no finite figures.");
        return run;
    }

    // The slopes of one dimension; the copy is put back as it was.
    SensitivityOutcome Dimension(const SearchVariable& v, FigureSlopes& slopes) {
        float& x = VariedValue(copy_, v);
        const float original = x;
        const float xAbove = original + kSearchStepM;
        const float xBelow = original - kSearchStepM;
        for (float trial : {xAbove, xBelow})
            if (auto problem = TrialBoundsProblem(copy_, v, trial))
                return Fail(DimensionName(v) + " cannot be moved by 1 mm:" + Spaced(*problem));
        x = xAbove;
        const BuildRun above = Run();
        x = xBelow;
        const BuildRun below = above.kind == BuildRun::Kind::Value ? Run() : above;
        x = original;
        for (const BuildRun* run : {&above, &below}) {
            if (run->kind == BuildRun::Kind::Stopped) return {SensitivityOutcome::Kind::Stopped, {}, {}};
            if (run->kind == BuildRun::Kind::Failed)
                return Fail("With 1 mm more or less of " + DimensionName(v) + " the model fails:" + Spaced(run->message));
        }
        slopes = Slopes(above.figures, below.figures, xAbove, xBelow);
        if (!AllFinite(slopes)) return Fail("The change of " + DimensionName(v) + " gives no finite figures.");
        return {};
    }

private:
    static SensitivityOutcome Fail(std::string why) { return {SensitivityOutcome::Kind::Failed, std::move(why), {}}; }
    static std::string Spaced(const std::string& text) {
        return !text.empty() && text.front() == ' ' ? text : " " + text;
    }

    Design copy_;
    const BuildEvaluator& evaluate_;
    const std::function<void(int, int)>& progress_;
    int total_;
    int done_ = 0;
};

}  // namespace

int SensitivityRunCount(int elementCount) {
    const int n = std::clamp(elementCount, 0, kMaxElements);
    return n < 2 ? 0 : 1 + 2 * n + 2 * (n - 1);
}

SensitivityOutcome ComputeSensitivity(const Design& design, const BuildEvaluator& evaluate,
                                      const std::function<void(int done, int total)>& progress) {
    const int n = design.ElementCount;
    if (n < 2 || n > kMaxElements) return {SensitivityOutcome::Kind::Failed, kInsufficientData, {}};
    Runner runner(design, evaluate, progress);
    SensitivityOutcome outcome;
    const BuildRun nominal = runner.Run();
    if (nominal.kind == BuildRun::Kind::Stopped) return {SensitivityOutcome::Kind::Stopped, {}, {}};
    if (nominal.kind == BuildRun::Kind::Failed) return {SensitivityOutcome::Kind::Failed, nominal.message, {}};
    outcome.table.nominal = nominal.figures;

    for (int e = 1; e <= n; ++e) {
        ElementSensitivity row;
        row.element = e;
        SensitivityOutcome step = runner.Dimension({e, VariedDimension::Length}, row.length);
        if (step.kind != SensitivityOutcome::Kind::Done) return step;
        if (e > 1) {
            FigureSlopes spacing;
            step = runner.Dimension({e, VariedDimension::Spacing}, spacing);
            if (step.kind != SensitivityOutcome::Kind::Done) return step;
            row.spacing = spacing;
        }
        outcome.table.elements.push_back(row);
    }
    if (progress) progress(SensitivityRunCount(n), SensitivityRunCount(n));
    return outcome;
}

}  // namespace elemira
