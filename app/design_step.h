#pragma once
// One named change of the design, made by a command: the design as it was
// and as it became, its results included, and the result series too when
// the command changed them, so that the change can be shown by its name
// and taken back or made again whole.

#include <cstdint>
#include <optional>
#include <string>

#include "core/design.h"
#include "core/result_series.h"

namespace elemira {

struct DesignStep {
    // What the user is told it undoes: "Delete element D3", "Scale to 432 MHz",
    // "Whole-beam optimisation".
    std::string name;
    Design before;
    Design after;
    // Both set when the command changed the series, else neither.
    std::optional<ResultSeries> seriesBefore;
    std::optional<ResultSeries> seriesAfter;
    // The gain unit the results were worked out in (Options::GainDisplay):
    // results of another unit are not put back beside the one now chosen.
    int16_t gainDisplay = 0;
};

}  // namespace elemira
