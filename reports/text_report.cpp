#include "reports/text_report.h"

namespace elemira {

TextReportResult TextReport(const Design& design, const Options& options, const ReportStamp& stamp,
                         LengthUnit unit) {
    TextReportResult result;
    if (design.ElementCount <= 1) {
        result.message = kInsufficientData;
        return result;
    }
    for (const ReportLine& line : ReportLines(design, options, stamp, ReportMedium::Clipboard, unit)) {
        // The clipboard medium gives one item per line: its table uses tabs.
        for (const std::string& item : line) result.text += item;
        result.text += "\r\n";
    }
    result.ok = true;
    return result;
}

}  // namespace elemira
