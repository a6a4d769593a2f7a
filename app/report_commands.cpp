#include "app/report_commands.h"

#include <ctime>

#include "reports/text_report.h"

namespace elemira {

ReportStamp ReportStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ReportStampAt(local);
}

void CopyTextReport(AppContext& ctx, UserInterface& ui) {
    const TextReportResult report = TextReport(ctx.design, ctx.options, ReportStampNow(), ctx.Units);
    if (!report.ok) {
        ui.Message(report.message);
        return;
    }
    ui.SetClipboardText(report.text);
}

std::optional<PrintedReport> ReportToPrint(const AppContext& ctx, UserInterface& ui) {
    PrintedReport report = PrintedReportFor(ctx.design, ctx.options, ReportStampNow(), ctx.Units);
    if (!report.ok) {
        ui.Message(report.message);
        return std::nullopt;
    }
    return report;
}

}  // namespace elemira
