/*
 * Turns the report's lines into print-zone placements and back into fixed-pitch text.
 * PrintedReportFor refuses a design of one element or none, takes the printer-medium lines from
 * ReportLines and places each with PlaceInZones; PrintedLineText rebuilds a placed line as one
 * string.
 */
#include "reports/print_layout.h"

namespace elemira {

PrintedLine PlaceInZones(const std::vector<std::string>& items) {
    PrintedLine line;
    int column = 1;
    for (const std::string& item : items) {
        line.push_back({column, item});
        // The next zone starts after both the zone begun here and the last
        // column this text fills.
        const int lastFilled = column + static_cast<int>(item.size()) - 1;
        // Example: a 16-character item at column 1 fills up to column 16; 15 is not past 16, so
        // the next item moves on to column 29.
        int next = column + kPrintZoneWidth;
        while (next <= lastFilled) next += kPrintZoneWidth;
        column = next;
    }
    if (line.empty()) line.push_back({1, ""});
    return line;
}

std::string PrintedLineText(const PrintedLine& line) {
    std::string text;
    for (const PlacedText& placed : line) {
        const size_t start = static_cast<size_t>(placed.column - 1);
        if (text.size() < start) text.resize(start, ' ');
        text.replace(start, std::string::npos, placed.text);
    }
    return text;
}

PrintedReport PrintedReportFor(const Design& design, const Options& options, const ReportStamp& stamp,
                         LengthUnit unit) {
    PrintedReport report;
    if (design.ElementCount <= 1) {
        report.message = kInsufficientData;
        return report;
    }
    for (const ReportLine& items : ReportLines(design, options, stamp, ReportMedium::Printer, unit))
        report.lines.push_back(PlaceInZones(items));
    report.ok = true;
    return report;
}

}  // namespace elemira
