#pragma once
// The texts a whole-beam optimisation shows, shared by the window and the
// command-line tool: the figures of the start and the best design side by
// side, the progress line, the best-so-far line and the closing line.

#include <string>
#include <vector>

#include "app/whole_beam_command.h"

namespace elemira {

struct FigureRow {
    std::string label;  // "Gain min (dBi)"
    std::string start;  // "10.84"
    std::string best;
};

// Gain min, mean and max, F/B min, VSWR max and boom, start and best.
std::vector<FigureRow> WholeBeamFigureRows(const BandFigures& start, const BandFigures& best,
                                           const std::string& gainUnit);

// "NEC-2: 312 of 1000 evaluations".
std::string WholeBeamProgressLine(const WholeBeamProgress& progress);

// "Best so far: gain 10.12 to 10.84 dBi, F/B 18.2 dB or more, VSWR 1.37 or
// less" and ", goals met" when they are.
std::string WholeBeamBestLine(const BandFigures& best, const std::string& gainUnit, bool goalsMet);

// "Goals met after 734 evaluations in 12.3 s." and the like: why it ended.
std::string WholeBeamEndLine(const WholeBeamResult& result);

// "Classic", "NEC-2", "Classic, then NEC-2".
std::string WholeBeamEngineText(WholeBeamEngine engine);

}  // namespace elemira
