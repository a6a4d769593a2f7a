#pragma once
// Edit, CopyText and the refusal side of File, Print: the design report made
// from the records as they stand, stamped with the local date and time.

#include <optional>

#include "app/context.h"
#include "core/user_interface.h"
#include "reports/print_layout.h"
#include "reports/report_lines.h"

namespace elemira {

// The stamp of a report made now (local time).
ReportStamp ReportStampNow();

// Edit, CopyText: the text report on the clipboard. A design of fewer than
// two elements gets "Insufficient Data" and the clipboard is left alone.
void CopyTextReport(AppContext& ctx, UserInterface& ui);

// The printed report of the design, stamped now; for fewer than two
// elements "Insufficient Data" is shown and nothing is returned, so nothing
// is printed.
std::optional<PrintedReport> ReportToPrint(const AppContext& ctx, UserInterface& ui);

}  // namespace elemira
