#pragma once
// What the optimise and resonate subcommands share: the search record as
// JSON or text, and the changed design written to the -o file.

#include <optional>
#include <string>

#include "app/context.h"
#include "cli/cli_ui.h"
#include "optimise/one_dimension_search.h"

namespace elemira::cli {

// {"initial", "final", "final_x", "trials", "downward_steps",
// "upward_steps", "end", "gain", "fb", "zin_r", "zin_x"}: the record and the
// final design's results; initial and final are null when that trial gave no
// value; then "file", the -o file written, when there is one.
std::string SearchRecordJson(const SearchRecord& record, const Design& design,
                             const std::optional<std::string>& file = std::nullopt);

// The record as text lines: the steps, the trials and the end, then the
// final design's result lines as the main window shows them.
std::string SearchRecordText(const SearchRecord& record, const AppContext& ctx);

// Whether a search ended as it should: on the parabola's vertex, its closing
// trial calculated. A search that ended on a failed or stopped trial, at the
// step limit without finding its peak, or whose closing trial failed did
// not: its command exits 1.
bool SearchReachedItsEnd(const SearchRecord& record);

// For a search that did not reach its end: why, on stderr after the
// command's name, and, when the design was written to `written`, that it
// was and which design it is. Returns the exit status, 1.
int SearchEndedEarly(const std::string& command, const SearchRecord& record,
                     const std::optional<std::string>& written);

// Writes the design to path as File, Save As does (today's date as the last
// save); false, with a message on stderr, when it cannot be written.
bool WriteOutputDesign(const std::string& path, AppContext& ctx);

}  // namespace elemira::cli
