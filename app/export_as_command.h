#pragma once
// File, Export As: the design written for another program: a MMANA-GAL
// file, a NEC-2 deck or a yagiuda input file. The design itself does not
// change; it keeps its own file and its unsaved state.

#include <optional>
#include <string>

#include "core/run_result.h"
#include "files/design_formats.h"

namespace elemira {

struct AppContext;
class UserInterface;

// A range of frequencies the written file asks its program to sweep, in
// the 50 steps of the program's own sweeps.
struct ExportRange {
    float fromMHz = 0.0f;
    float toMHz = 0.0f;
};

struct ExportedText {
    RunResult status;
    std::string text;
};

// The text of the file: the .maa file; the NEC-2 deck as the basic NEC-2 run
// writes it (the options' segments, conductor and plane), its FR card over
// the range when one is given; the yagiuda file, its MIN and MAX_FREQUENCY
// the range when one is given. Refused for fewer than 2 elements ("Insufficient
// Data"), for a range that does not run upwards from 0.001 MHz or above, and for a
// design a NEC-2 deck cannot hold.
ExportedText ExportDesignText(const AppContext& ctx, DesignFormat format, const std::optional<ExportRange>& range);

// ExportDesignText written to path through a temporary file: an old file
// of that name stays whole when the new one cannot be written.
RunResult ExportDesignFile(const AppContext& ctx, DesignFormat format, const std::string& path,
                           const std::optional<ExportRange>& range);

// The format a chosen file is written in: the extension's (".maa", ".nec")
// when it has one of those, else the chosen filter's (index in the order of
// DesignFormat), else nothing.
std::optional<DesignFormat> ExportFormatOf(const std::string& path, int filter);

// File, Export As: "Insufficient Data" below 2 elements, then the export
// dialog, the format by extension or filter, and the file written; a NEC-2
// deck or a yagiuda file sweeps the range of the last sweep when one was
// asked for in this run. A file that cannot be written is said
// (" *** ERROR FILE NOT SAVED "). True when a file was written.
bool ExportDesignAs(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
