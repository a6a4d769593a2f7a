#pragma once
// The tolerance histograms' entry of the picture module (see
// render/picture_module.h): the summary crosses as the plain record it is,
// the design's title as a C string.

#include <cstddef>

#include "core/tolerance_summary.h"

namespace elemira {

inline constexpr const char* kSaveTolerancePngSymbol = "elemira_save_tolerance_png";

// Returns 1 when the PNG file was written; otherwise 0 with the message to
// show in message (cut to capacity, NUL-terminated).
using SaveTolerancePngFunction = int (*)(const ToleranceSummary* summary, const char* title, const char* path,
                                         char* message, std::size_t capacity);

}  // namespace elemira
