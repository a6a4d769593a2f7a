#pragma once
// The design report as plain text for the clipboard (Edit, CopyText): the
// header texts, the element table with tabs between its columns, the boom
// correction, the frequency, the results with the engine that made them and
// the matching network. Every line ends with CR LF so that the text pastes
// unchanged into mail and documents on any system.

#include <string>

#include "core/design.h"
#include "core/options.h"
#include "reports/report_lines.h"

namespace elemira {

struct TextReportResult {
    bool ok = false;
    std::string message;  // what to tell the user when !ok ("Insufficient Data")
    std::string text;     // the whole report when ok
};

// The report of a design of two or more elements; for fewer, the message and
// no text (the clipboard is then left alone).
TextReportResult TextReport(const Design& design, const Options& options, const ReportStamp& stamp,
                         LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
