#pragma once
// show --png: the antenna drawn to scale, saved through the picture module.

#include <string>

#include "core/design.h"
#include "core/run_result.h"

namespace elemira::cli {

// Loads the picture module beside the program (only now, so runs without a
// picture never load Qt) and has it save the drawing as PNG.
RunResult SaveAntennaPicture(const Design& design, const std::string& path);

}  // namespace elemira::cli
