#pragma once
// Export of the data behind a plot as a CSV text file, for a spreadsheet.
// The plot window's tag says which series to write; the engine and plane
// options are read now, at the moment of export, not when the plot was drawn.

#include <string>

#include "plots/plot_source.h"
#include "core/run_result.h"

namespace elemira {

// Writes the file for the tag "SWEEP", "OVERALL", "LINEAR" or "POLAR"; any
// other tag writes an empty file. Lines end in CR LF and data fields are
// separated by " , "; a design text holding a comma, a quote or a line
// break is quoted. Frequencies and angles are the shortest decimals of their
// single values, pattern levels dB relative to the forward gain (0 at the
// peak, -60 at the floor), beamwidths in degrees. Fails, with the message to
// show, when the file cannot be created or written.
RunResult ExportPlotCsv(const PlotSource& ctx, const std::string& tag, const std::string& path);

// The text that ExportPlotCsv writes, without touching the disk.
std::string PlotCsvText(const PlotSource& ctx, const std::string& tag);

}  // namespace elemira
