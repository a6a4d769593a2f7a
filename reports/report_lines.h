#pragma once
// The lines of the design report, built from the design and the options
// alone (nothing is computed). The clipboard text and the printed page say
// the same things; they differ in how the element table is laid out (tabs
// against print zones) and in a few headings, so one builder serves both.

#include <ctime>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/length_units.h"
#include "core/options.h"

namespace elemira {

// When the report was made, as it is stamped on the "PRINTED" line.
struct ReportStamp {
    std::string date;  // mm-dd-yyyy
    std::string time;  // hh:mm:ss, 24 hours
};

// The stamp for a broken-down local time (std::localtime of now, in the
// program; a fixed time in tests).
ReportStamp ReportStampAt(const std::tm& localTime);

enum class ReportMedium { Clipboard, Printer };

// One line of the report: a single item is a line of plain text; the printed
// element table gives several items, each for the next print zone. The
// clipboard medium always gives single items (its table uses tabs).
using ReportLine = std::vector<std::string>;

// Every line of the report in order, without line ends, lengths in unit
// (inches of the element table to the nearest 1/64). Does not test the
// element count: the callers refuse a design of fewer than two elements.
std::vector<ReportLine> ReportLines(const Design& design, const Options& options, const ReportStamp& stamp,
                                    ReportMedium medium, LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
