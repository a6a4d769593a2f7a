/*
 * Builds the modal sensitivity dialog from a SensitivityReport: a heading with the as-designed
 * figures, a read-only table of each element's changes with the marked cells bold and shaded, the
 * verdict, and Copy, Export and Done buttons. The report is kept as a member copy, so Copy and
 * Export work from it for as long as the window lives. The constructor sizes the table to show
 * every column, and as many rows as the screen allows. QtSensitivityPresenter shows one such
 * window per report and blocks until the user closes it.
 */
#include "ui/sensitivity_window.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/element_names.h"
#include "core/number_text.h"
#include "optimise/sensitivity_texts.h"

namespace elemira {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// Gains to the thousandth of a dB, the rest to the hundredth.
QString CellText(float value, int column) {
    // Columns 0 and 4 hold the length and spacing gains, which is what column % 4 == 0 picks out;
    // column 5, for example, gets "##0.00".
    return Q(FormatMask(value, column % 4 == 0 ? "#0.000" : "##0.00"));
}

// The order of the headers fixes which figure each column index means, and CellText relies on the
// gains standing at indexes 0 and 4.
const char* const kHeaders[kSensitivityColumns] = {
    "Length\ngain dB", "Length\nF/B dB", "Length\nR \u03a9", "Length\nX \u03a9",
    "Spacing\ngain dB", "Spacing\nF/B dB", "Spacing\nR \u03a9", "Spacing\nX \u03a9"};

}  // namespace

SensitivityWindow::SensitivityWindow(const SensitivityReport& report, UserInterface& ui, std::string startFolder,
                                     QWidget* parent)
    : QDialog(parent), report_(report), ui_(ui), startFolder_(std::move(startFolder)) {
    setObjectName("Sensitivity");
    setWindowTitle("Sensitivity per +1 mm");
    setModal(true);

    headingLabel = new QLabel(this);
    headingLabel->setObjectName("headingLabel");
    const BuildFigures& n = report.table.nominal;
    // The title takes a line of its own only when it is not empty. The reactance is written as its
    // sign word and its magnitude, so -12.3 reads "- j12.3".
    headingLabel->setText(
        Q((report.title.empty() ? std::string() : report.title + "\n") + "Change per +1 mm, " + report.model +
          " model at " + TrimmedNumberText(report.frequencyMHz) + " MHz.  As designed: gain " +
          FormatMask(n.gainDb, "#0.00") + " " + report.gainUnit + ", F/B " + FormatMask(n.fbDb, "#0.00") +
          " dB, Z " + FormatMask(n.resistanceOhm, "##0.0") + (n.reactanceOhm < 0 ? " - j" : " + j") +
          FormatMask(std::fabs(n.reactanceOhm), "##0.0") + " \u03a9\n"
          "Shaded: the largest changes of each column."));

    const auto& rows = report.table.elements;
    sensitivityTable = new QTableWidget(static_cast<int>(rows.size()), kSensitivityColumns, this);
    sensitivityTable->setObjectName("sensitivityTable");
    sensitivityTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sensitivityTable->setSelectionMode(QAbstractItemView::ContiguousSelection);
    QStringList headers, names;
    for (const char* h : kHeaders) headers << QString::fromUtf8(h);
    sensitivityTable->setHorizontalHeaderLabels(headers);
    // The marks are indexed by row, then column, matching the loops below.
    const auto marks = MarkedCells(report.table);
    QFont bold = sensitivityTable->font();
    bold.setBold(true);
    const QColor markColour(255, 214, 190);
    for (size_t r = 0; r < rows.size(); ++r) {
        names << Q(ElementName(rows[r].element));
        for (int c = 0; c < kSensitivityColumns; ++c) {
            const auto value = SensitivityCell(rows[r], c);
            // A cell with no value shows an em dash, centred and greyed, instead of a number.
            auto* item = new QTableWidgetItem(value ? CellText(*value, c) : QString::fromUtf8("\u2014"));
            item->setTextAlignment(value ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            if (marks[r][c]) {
                item->setFont(bold);
                item->setBackground(markColour);
            }
            if (!value) item->setForeground(QColor(150, 150, 150));
            sensitivityTable->setItem(static_cast<int>(r), c, item);
        }
    }
    sensitivityTable->setVerticalHeaderLabels(names);
    // Each row is the font's height plus 6 pixels, and the height sum below reads these heights
    // back.
    sensitivityTable->verticalHeader()->setDefaultSectionSize(sensitivityTable->fontMetrics().height() + 6);
    // The columns are measured to their contents and widened to at least 72 pixels before Stretch
    // is set, and these widths feed the window width computed below.
    sensitivityTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sensitivityTable->resizeColumnsToContents();
    for (int c = 0; c < kSensitivityColumns; ++c)
        sensitivityTable->setColumnWidth(c, std::max(sensitivityTable->columnWidth(c), 72));
    // The columns share the window's width: no blank strip at the right.
    sensitivityTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The table takes no focus, so the keyboard stays on the buttons and Enter presses Done, the
    // default button.
    sensitivityTable->setFocusPolicy(Qt::NoFocus);

    verdictLabel = new QLabel(Q(report.verdict), this);
    verdictLabel->setObjectName("verdictLabel");
    QFont verdictFont = verdictLabel->font();
    verdictFont.setBold(true);
    verdictLabel->setFont(verdictFont);
    verdictLabel->setWordWrap(true);

    copyButton = new QPushButton("&Copy", this);
    copyButton->setObjectName("copyButton");
    exportButton = new QPushButton("&Export", this);
    exportButton->setObjectName("exportButton");
    doneButton = new QPushButton("&Done", this);
    doneButton->setObjectName("doneButton");
    doneButton->setDefault(true);
    connect(copyButton, &QPushButton::clicked, this, [this] { copyButton_Click(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportButton_Click(); });
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(sensitivityTable, 1);
    layout->addWidget(verdictLabel);
    layout->addLayout(buttons);

    // The whole table at once when the screen allows: no scrolling to find
    // the element that matters.
    int width = sensitivityTable->verticalHeader()->width() + 2 * sensitivityTable->frameWidth() + 4;
    // The width adds every column to the row header and the frames, so no column needs a
    // horizontal scroll.
    for (int c = 0; c < kSensitivityColumns; ++c) width += sensitivityTable->columnWidth(c);
    int height = sensitivityTable->horizontalHeader()->sizeHint().height() + 2 * sensitivityTable->frameWidth() + 4;
    for (size_t r = 0; r < rows.size(); ++r) height += sensitivityTable->rowHeight(static_cast<int>(r));
    // The parent's screen is preferred, with the primary screen as the fallback.
    QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // The height is capped at the screen's free height less 200, or at 700 with no screen, but
    // never below 200. Example: with 1080 free, the cap is 880, so a table 1200 high gets 880 and
    // scrolls, while a table 300 high keeps 300.
    const int maxHeight = screen != nullptr ? screen->availableGeometry().height() - 200 : 700;
    sensitivityTable->setMinimumSize(width, std::min(height, std::max(maxHeight, 200)));
    // The computed width already holds every column, so the horizontal bar is turned off.
    sensitivityTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    adjustSize();
    doneButton->setFocus();
}

void SensitivityWindow::copyButton_Click() { CopySensitivityTable(ui_, report_.table); }

void SensitivityWindow::exportButton_Click() { ExportSensitivityTable(ui_, report_.table, startFolder_); }

// The window lives on the stack, and exec blocks until Done or close.
void QtSensitivityPresenter::ShowSensitivity(const SensitivityReport& report) {
    SensitivityWindow window(report, ui_, startFolder_, parent_);
    window.exec();
}

}  // namespace elemira
