/*
 * Prints laid-out reports on paper or to a file. PrintReport and PrintCutList each fetch a
 * PrintedReport and pass it to PrintLaidOut, which shows the print dialog and sends the painting
 * through PrintThroughTemporary. PaintPrintedReport measures the fixed-pitch font on the device
 * and shrinks the drawing when the widest line would run past the page. ReportTextPlaces then
 * gives every text a page and a baseline, and the painter draws them in that order, adding pages
 * as the page index rises.
 */
#include "ui/report_printer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "app/cut_list_commands.h"
#include "app/report_commands.h"
#include "ui/print_through_temporary.h"

namespace elemira {

QFont ReportFont() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(kReportFontPoints);
    return font;
}

// A new page starts only when top is above 0, so a line taller than the page still goes on the
// current page and never produces empty pages. Example: with lineHeight 10 and pageHeight 25, the
// lines sit at tops 0 and 10; the third would reach 30 > 25, so it opens page 1 at top 0.
std::vector<TextOnPage> ReportTextPlaces(const PrintedReport& report, double charWidth, double lineHeight,
                                         double ascent, double pageHeight) {
    std::vector<TextOnPage> places;
    int page = 0;
    double top = 0.0;
    for (const PrintedLine& line : report.lines) {
        if (top > 0.0 && top + lineHeight > pageHeight) {
            ++page;
            top = 0.0;
        }
        for (const PlacedText& item : line) {
            // An empty text gets no place, but its line still takes up its height.
            if (item.text.empty()) continue;
            // Columns count from 1, so column 1 sits at x 0; the baseline lies one ascent below
            // the line's top.
            places.push_back({page, QPointF((item.column - 1) * charWidth, top + ascent),
                              QString::fromStdString(item.text)});
        }
        top += lineHeight;
    }
    return places;
}

bool PaintPrintedReport(QPagedPaintDevice& device, const PrintedReport& report) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QFont font(ReportFont(), &device);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    // With a fixed-pitch font, the advance of '0' is the width of every column.
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    // A long title or comment would run off the paper: the whole report is
    // then drawn smaller, which keeps the columns in line.
    int widestColumns = 0;
    for (const PrintedLine& line : report.lines)
        for (const PlacedText& item : line)
            widestColumns = std::max(widestColumns, item.column - 1 + static_cast<int>(item.text.size()));
    const QRect page = painter.viewport();
    // Example: a page 1000 units wide with 120 columns of width 10 needs 1200, so scale is
    // 1000/1200 ≈ 0.83. A narrower report keeps scale 1. The max with 1.0 keeps an empty report
    // from dividing by zero.
    const double scale = std::min(1.0, page.width() / std::max(1.0, widestColumns * charWidth));
    painter.scale(scale, scale);
    int pageIndex = 0;
    for (const TextOnPage& place :
         ReportTextPlaces(report, charWidth, metrics.lineSpacing(), metrics.ascent(), page.height() / scale)) {
        // Places arrive in page order, so pages are only ever added, one newPage per step.
        while (pageIndex < place.page) {
            if (!device.newPage()) return false;
            ++pageIndex;
        }
        painter.drawText(place.baseline, place.text);
    }
    return painter.end();
}

void PrintLaidOut(const PrintedReport& report, const char* documentName, const char* dialogTitle,
                  const char* failure, UserInterface& ui, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // A little more room at the left, for a binder's holes.
    printer.setPageMargins(QMarginsF(15, 15, 10, 15), QPageLayout::Millimeter);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(dialogTitle);
    if (dialog.exec() != QDialog::Accepted) return;
    // A cancelled dialog returns earlier and shows nothing. This message is shown only when
    // painting or writing the file failed.
    if (!PrintThroughTemporary(printer, [&report](QPrinter& p) { return PaintPrintedReport(p, report); }))
        ui.Message(failure);
}

void PrintReport(AppContext& ctx, UserInterface& ui, QWidget* parent) {
    const auto report = ReportToPrint(ctx, ui);
    if (!report) return;
    PrintLaidOut(*report, "Elemira report", "Print Report", "The report could not be printed", ui, parent);
}

void PrintCutList(AppContext& ctx, UserInterface& ui, QWidget* parent) {
    const auto list = CutListToPrint(ctx, ui);
    if (!list) return;
    PrintLaidOut(*list, "Elemira cut list", "Print Cut List", "The cut list could not be printed", ui, parent);
}

}  // namespace elemira
