#pragma once
// The stacking picture's entry of the picture module (see
// render/picture_module.h): the result crosses as the plain record it is,
// the design's title as a C string.

#include <cstddef>

#include "core/stack_result.h"

namespace elemira {

inline constexpr const char* kSaveStackPngSymbol = "elemira_save_stack_png";

// Returns 1 when the PNG file was written; otherwise 0 with the message to
// show in message (cut to capacity, NUL-terminated).
using SaveStackPngFunction = int (*)(const StackResult* result, const char* title, const char* path, char* message,
                                     std::size_t capacity);

}  // namespace elemira
