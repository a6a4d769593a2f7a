#pragma once
// What the builder's tools compute of one variant of a design: the figures
// of one engine run, or why it gave none. The engine is the caller's: the
// tools hand it a changed copy of the design and never touch the original.

#include <functional>
#include <string>
#include <utility>

#include "core/design.h"

namespace elemira {

struct BuildFigures {
    float gainDb = 0.0f;         // dBd or dBi, as the options show gains
    float fbDb = 0.0f;           // front-to-back ratio
    float resistanceOhm = 0.0f;  // input impedance of the driven element
    float reactanceOhm = 0.0f;
    float vswr = 0.0f;           // on the feed line; 0 when the caller did not ask for it
};

struct BuildRun {
    enum class Kind { Value, Failed, Stopped };
    Kind kind = Kind::Value;
    BuildFigures figures;
    std::string message;  // why it failed

    static BuildRun Of(const BuildFigures& f) { return {Kind::Value, f, {}}; }
    static BuildRun Failed(std::string why) { return {Kind::Failed, {}, std::move(why)}; }
    static BuildRun Stopped() { return {Kind::Stopped, {}, {}}; }
};

// Computes one variant of the design.
using BuildEvaluator = std::function<BuildRun(const Design&)>;

}  // namespace elemira
