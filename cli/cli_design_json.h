#pragma once
// The design as `show --json` prints it, written into a JSON text that other
// commands build around it (`import --json` nests it).

#include "core/design.h"
#include "files/json_writer.h"

namespace elemira::cli {

// One object: title, source, comments, last_saved, frequency_mhz, the
// elements (length, spacing, diameter), gain, fb, zin_r, zin_x.
void WriteDesignJson(JsonWriter& json, const Design& design);

}  // namespace elemira::cli
