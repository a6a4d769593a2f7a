#pragma once
// The printed report (File, Print) laid out for a fixed-pitch page: the text
// report's lines, with the element table in print zones 14 characters wide
// instead of tabs, so that every value stands under its heading at columns
// 15, 29, 43 and 57. The printer front end only paints each placed text at
// its column in a fixed-pitch font of kReportFontPoints.

#include <string>
#include <vector>

#include "core/design.h"
#include "core/options.h"
#include "reports/report_lines.h"

namespace elemira {

inline constexpr int kPrintZoneWidth = 14;
inline constexpr int kReportFontPoints = 10;

// A text and the 1-based character column where it starts.
struct PlacedText {
    int column = 1;
    std::string text;
    bool operator==(const PlacedText&) const = default;
};

// One printed line; an empty line is one empty text at column 1.
using PrintedLine = std::vector<PlacedText>;

struct PrintedReport {
    bool ok = false;
    std::string message;  // what to tell the user when !ok ("Insufficient Data")
    std::vector<PrintedLine> lines;
};

// Items placed one after the other, each at the start of the next print zone
// (columns 1, 15, 29, 43, 57, ...). A text that runs past the end of its zone
// pushes the next item on to the zone after; an empty item still takes a zone.
PrintedLine PlaceInZones(const std::vector<std::string>& items);

// The line as fixed-pitch text: each item at its column, blanks between.
std::string PrintedLineText(const PrintedLine& line);

// The printed report of a design of two or more elements; for fewer, the
// message and no lines (nothing is printed).
PrintedReport PrintedReportFor(const Design& design, const Options& options, const ReportStamp& stamp,
                               LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
