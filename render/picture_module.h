#pragma once
// The picture module: a small shared library, loaded with dlopen only when a
// command-line run asks for a picture, so that plain runs never load Qt.
// Both sides are built from this tree by the same compiler, so the records
// cross the boundary as they are.

#include <cstddef>

#include "core/design.h"
#include "core/options.h"
#include "core/result_series.h"
#include "plots/plot_reference.h"

namespace elemira {

inline constexpr const char* kPictureModuleFile = "libelemira-pictures.so";
inline constexpr const char* kSavePlotPictureSymbol = "elemira_save_plot_picture";

// kind is a PlotKind, format a PictureFormat; the picture is drawn as large
// as fits into widthPx x heightPx with the plot's shape kept, the
// referenceCount references (none: nullptr and 0) beside the plot's own
// curves. Returns 1 when the file was written; otherwise 0 with the message
// to show in message (cut to capacity, NUL-terminated).
using SavePlotPictureFunction = int (*)(int kind, int format, int widthPx, int heightPx, const Design* design,
                                        const Options* options, const ResultSeries* series,
                                        const PlotReference* references, std::size_t referenceCount,
                                        const char* path, char* message, std::size_t capacity);

// The antenna drawn to scale (plots/antenna_drawing.h) as a PNG file; the
// same answer and message as the plot function.
inline constexpr const char* kSaveAntennaPngSymbol = "elemira_save_antenna_png";
using SaveAntennaPngFunction = int (*)(const Design* design, const char* path, char* message, std::size_t capacity);

}  // namespace elemira
