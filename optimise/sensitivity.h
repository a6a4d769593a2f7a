#pragma once
// How much each dimension of a beam matters: the change of gain,
// front-to-back ratio and input impedance per +1 mm of every element's
// length and of every spacing but the reflector's, by central differences
// over +/-1 mm. The design itself is never changed: every run is made on a
// copy.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "optimise/build_figures.h"

namespace elemira {

// Per +1 mm of one dimension.
struct FigureSlopes {
    float gainDbPerMm = 0.0f;
    float fbDbPerMm = 0.0f;
    float resistanceOhmPerMm = 0.0f;
    float reactanceOhmPerMm = 0.0f;
};

struct ElementSensitivity {
    int element = 1;  // 1-based
    FigureSlopes length;
    std::optional<FigureSlopes> spacing;  // none for the reflector, the origin of the spacings
};

struct SensitivityTable {
    BuildFigures nominal;  // the design as it is
    std::vector<ElementSensitivity> elements;
};

struct SensitivityOutcome {
    enum class Kind { Done, Failed, Stopped };
    Kind kind = Kind::Done;
    std::string message;  // why it failed
    SensitivityTable table;
};

// Runs the evaluator needs for a design of this many elements: the design
// itself, then two per length and two per spacing.
int SensitivityRunCount(int elementCount);

// progress(done, total) is told before every run. Fails with "Insufficient
// Data" below two elements, with the reason when a dimension cannot be moved
// by 1 mm (a length of 1 mm or less, spacings less than 1 mm apart) or when a
// run fails; stops when a run is stopped.
SensitivityOutcome ComputeSensitivity(const Design& design, const BuildEvaluator& evaluate,
                                      const std::function<void(int done, int total)>& progress = {});

}  // namespace elemira
