#pragma once
// File, Print: the design report on paper. Each text of the laid-out report
// is painted at its character column in a fixed-pitch font, so the element
// table's values stand under their headings whatever the printer.

#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

#include "app/context.h"
#include "core/user_interface.h"
#include "reports/print_layout.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace elemira {

// Liberation Mono of kReportFontPoints: fixed pitch, so a column is a
// character width.
QFont ReportFont();

// One text as it lands on paper: its page (from 0) and the left end of its
// baseline in the painter's coordinates of that page.
struct TextOnPage {
    int page = 0;
    QPointF baseline;
    QString text;
};

// Where every text goes for a character width, a line height and ascent, on
// pages of the given height (all in device units). A line that would run
// off the page starts the next one.
std::vector<TextOnPage> ReportTextPlaces(const PrintedReport& report, double charWidth, double lineHeight,
                                         double ascent, double pageHeight);

// Paints the report on the device, one page after another; false when the
// device could not be opened.
bool PaintPrintedReport(QPagedPaintDevice& device, const PrintedReport& report);

// printmenu_Click: "Insufficient Data" for fewer than two elements; else the
// print dialog (a PDF file when no printer is installed) and the report.
void PrintReport(AppContext& ctx, UserInterface& ui, QWidget* parent);

// Laid-out pages through the print dialog (titled dialogTitle), a PDF file
// when no printer is installed; documentName names the job to the printer,
// failure is told when the pages could not be printed.
void PrintLaidOut(const PrintedReport& report, const char* documentName, const char* dialogTitle,
                  const char* failure, UserInterface& ui, QWidget* parent);

// File, Print Cut List: asks for the overhang and the feed gap, then prints
// the cut list in the program's unit.
void PrintCutList(AppContext& ctx, UserInterface& ui, QWidget* parent);

}  // namespace elemira
