/*
 * Builds the modal plot window and its menus. Draw stores the kind and tag and hands Picture1 a
 * drawing made from Source, which reads the design, options and series from ctx_ at each call.
 * Pointer moves and clicks reach Picture1_MouseDown for the status-bar readout. Hold and Release
 * write into the shared PlotCompanions that QtPlotPresenter reads when it opens the next window.
 * Printing renders the plot again at a higher pixel ratio, and the Smith chart opens a second
 * PlotWindow over this one.
 */
#include "ui/plot_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "files/file_dialogs.h"
#include "plots/csv_export.h"
#include "plots/plot_kind.h"
#include "plots/plot_readout.h"
#include "render/plot_picture.h"
#include "ui/picture_clipboard.h"
#include "ui/print_through_temporary.h"
#include "ui/save_picture.h"

namespace elemira {

namespace {

// The picture's layout size, and also the shape PrintPicture fits to the page.
constexpr QSize kPicturePixels(600, 400);
// The picture on paper is drawn again at this many times its screen pixels:
// stretched to a page, the screen's 600 pixels would print coarse.
constexpr double kPrintPixelRatio = 4.0;

}  // namespace

PlotWindow::PlotWindow(AppContext& ctx, UserInterface& ui, QWidget* parent, std::vector<PlotReference> references,
                       PlotCompanions* companions)
    : QDialog(parent), ctx_(ctx), ui_(ui), references_(std::move(references)), companions_(companions) {
    setObjectName("Plot");
    setWindowTitle("Pattern Plot");
    // A caption and a maximise box: the window closes through File, Done,
    // and may grow so that a pattern fills a large screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setModal(true);

    menuBar = new QMenuBar(this);
    plotfilemenu = menuBar->addMenu("&File");
    plotfilemenu->setObjectName("plotfilemenu");
    exp2csvmenu = plotfilemenu->addAction("&Export to CSV");
    exp2csvmenu->setObjectName("exp2csvmenu");
    plotsavepicture = plotfilemenu->addAction("&Save Picture...");
    plotsavepicture->setObjectName("plotsavepicture");
    plotprint = plotfilemenu->addAction("&Print");
    plotprint->setObjectName("plotprint");
    plotfilemenu->addSeparator();
    plotexit = plotfilemenu->addAction("&Done");
    plotexit->setObjectName("plotexit");
    ploteditmenu = menuBar->addMenu("&Edit");
    ploteditmenu->setObjectName("ploteditmenu");
    plotcopymenu = ploteditmenu->addAction("&Copy");
    plotcopymenu->setObjectName("plotcopymenu");
    plotviewmenu = menuBar->addMenu("&View");
    plotviewmenu->setObjectName("plotviewmenu");
    smithmenu = plotviewmenu->addAction("&Smith Chart");
    smithmenu->setObjectName("smithmenu");
    plotviewmenu->menuAction()->setVisible(false);  // until a sweep is drawn
    plotcomparemenu = menuBar->addMenu("&Compare");
    plotcomparemenu->setObjectName("plotcomparemenu");
    plothold = plotcomparemenu->addAction("&Hold");
    plothold->setObjectName("plothold");
    plothold->setCheckable(true);
    plothold->setToolTip("Keep these curves: the next plot of this kind draws them dimmed under its own");
    plotrelease = plotcomparemenu->addAction("&Release Hold");
    plotrelease->setObjectName("plotrelease");
    plotrelease->setToolTip("Draw the next plots without the curves held");
    plotcomparemenu->setToolTipsVisible(true);
    // Without companions there is nowhere to keep a held run, so the Compare menu stays hidden;
    // its handlers also return early.
    plotcomparemenu->menuAction()->setVisible(companions_ != nullptr);

    Picture1 = new PictureWidget(kPicturePixels, this);
    Picture1->setObjectName("Picture1");
    // The user units in which clicks are reported and readouts are looked up.
    Picture1->canvas().SetScale(kPlotWidthUnits, kPlotHeightUnits);
    Picture1->canvas().SetFontSize(8.0);
    Picture1->canvas().SetTextColour(PaletteColour::Black);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Picture1);
    statusBar = new QStatusBar(this);
    statusBar->setObjectName("plotstatus");
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
    // Mouse tracking lets hovered fire on plain moves, not only while a button is down.
    Picture1->setMouseTracking(true);
    Picture1->setToolTip(QString());

    connect(exp2csvmenu, &QAction::triggered, this, [this] { exp2csvmenu_Click(); });
    connect(plotsavepicture, &QAction::triggered, this, [this] { plotsavepicture_Click(); });
    connect(plotprint, &QAction::triggered, this, [this] { plotprint_Click(); });
    connect(plotexit, &QAction::triggered, this, [this] { plotexit_Click(); });
    connect(plotcopymenu, &QAction::triggered, this, [this] { plotcopymenu_Click(); });
    connect(smithmenu, &QAction::triggered, this, [this] { smithmenu_Click(); });
    connect(Picture1, &PictureWidget::clicked, this, [this](double x, double y) { Picture1_MouseDown(x, y); });
    // Hover and click share one handler, so the readout follows the pointer and a click only
    // refreshes it.
    connect(Picture1, &PictureWidget::hovered, this, [this](double x, double y) { Picture1_MouseDown(x, y); });
    connect(Picture1, &PictureWidget::left, statusBar, &QStatusBar::clearMessage);
    connect(plothold, &QAction::triggered, this, [this](bool checked) { plothold_Click(checked); });
    connect(plotrelease, &QAction::triggered, this, [this] { plotrelease_Click(); });
}

PlotSource PlotWindow::Source() const { return PlotSource(ctx_.design, ctx_.options, ctx_.series, references_); }

void PlotWindow::Draw(PlotKind kind) {
    setWindowTitle(QString::fromStdString(PlotCaption(kind)));
    tag_ = PlotTag(kind);
    // kind_ is set before UpdateCompareMenu runs, which enables Hold only once a kind is known;
    // printing, saving and readouts use it later.
    kind_ = kind;
    // Only the swept response has an impedance to put on a Smith chart.
    plotviewmenu->menuAction()->setVisible(kind == PlotKind::Sweep);
    // Drawn again from the series at every size the window takes.
    Picture1->SetDrawing(PlotDrawing(kind, Source()));
    statusBar->clearMessage();
    UpdateCompareMenu();
}

void PlotWindow::UpdateCompareMenu() {
    if (!companions_) return;
    // Checked while this plot is the one held: its series are those held.
    const bool heldHere = companions_->held && kind_ && SameSeriesKind(companions_->heldKind, *kind_) &&
                          companions_->held->series == ctx_.series;
    // A run held from the polar plot checks Hold in the linear plot of the same series; a sweep of
    // the same design does not.
    plothold->setChecked(heldHere);
    plothold->setEnabled(kind_.has_value());
    plotrelease->setEnabled(companions_->held.has_value());
}

void PlotWindow::plothold_Click(bool hold) {
    if (!companions_ || !kind_) return;
    // Unchecking Hold acts as Release Hold.
    if (!hold) {
        plotrelease_Click();
        return;
    }
    // The label carries the design's title, and heldKind decides which later plots draw this
    // reference.
    companions_->held = PlotReference{"Held: " + ctx_.design.Title, ctx_.series, ctx_.options, kHeldReferenceColour};
    companions_->heldKind = *kind_;
    statusBar->showMessage("Held: the next plot of this kind is drawn over these curves");
    UpdateCompareMenu();
}

void PlotWindow::plotrelease_Click() {
    if (!companions_) return;
    companions_->held.reset();
    statusBar->showMessage("Released: the next plots are drawn alone");
    UpdateCompareMenu();
}

QString PlotWindow::StatusText() const { return statusBar->currentMessage(); }

// exec returns when the dialog ends, as through File, Done.
void PlotWindow::ShowPlot(PlotKind kind) {
    Draw(kind);
    exec();
}

void PlotWindow::exp2csvmenu_Click() {
    const std::string path = SaveCsvDialog(ui_, DialogStartFolder(ctx_.design.FilePath));
    // An empty path means the dialog was cancelled.
    if (path.empty()) return;
    // tag_ picks which plot's data is written; a failed export is shown through ui_.
    const RunResult result = ExportPlotCsv(ctx_, tag_, path);
    if (!result) ui_.Message(result.message);
}

void PlotWindow::plotsavepicture_Click() {
    if (!kind_) return;
    SavePictureAs(ui_, ctx_.design.FilePath, Picture1->Drawing(), Picture1->Geometry(),
                  QString::fromStdString(PlotCaption(*kind_)).trimmed());
}

// A 600 x 400 picture on a 4000 x 2000 page scales to 3000 x 2000 and is placed 500 in from the
// left.
QRect PictureRectOnPage(QSize picture, const QRect& page) {
    QRect target(QPoint(0, 0), picture.scaled(page.size(), Qt::KeepAspectRatio));
    target.moveCenter(page.center());
    return target;
}

bool PlotWindow::PrintPicture(QPrinter& printer) {
    // The same drawing as on the screen, at print resolution; a window not
    // yet drawn prints its (blank) picture as it is.
    const QImage picture =
        kind_ ? RenderPlotImage(*kind_, Source(), kPrintPixelRatio) : Picture1->canvas().Image();
    QPainter painter;
    // A printer that will not open returns false before anything is drawn.
    if (!painter.begin(&printer)) return false;
    // Smooth scaling, because the rendered image is stretched or shrunk to the page's device
    // pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRectOnPage(kPicturePixels, painter.viewport()), picture);
    return painter.end();
}

void PlotWindow::plotprint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    // Landscape matches the picture's wider-than-tall shape.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print Plot");
    if (dialog.exec() != QDialog::Accepted) return;
    // With an output file chosen, printing goes to a temporary file beside it, which is kept only
    // when painting succeeds; with no output file, printing goes straight to the printer.
    if (!PrintThroughTemporary(printer, [this](QPrinter& p) { return PrintPicture(p); }))
        ui_.Message("The plot could not be printed");
}

void PlotWindow::plotexit_Click() { accept(); }

void PlotWindow::plotcopymenu_Click() { CopyPictureToClipboard(Picture1->canvas()); }

void PlotWindow::Picture1_MouseDown(double x, double y) {
    if (!kind_) return;
    // The readout comes from a fresh Source, so it reflects the current series; when there is no
    // readout, the bar is cleared.
    const std::optional<std::string> readout = PlotReadout(*kind_, Source(), x, y);
    if (readout)
        statusBar->showMessage(QString::fromStdString(*readout));
    else
        statusBar->clearMessage();
}

void PlotWindow::smithmenu_Click() {
    // The menu is shown only for a sweep, but a direct call is checked too.
    if (kind_ != PlotKind::Sweep) return;
    // A second window on the same context, references and companions, modal over this one; this
    // window keeps its sweep when it closes.
    PlotWindow smith(ctx_, ui_, this, references_, companions_);
    smith.ShowPlot(PlotKind::Smith);
}

void QtPlotPresenter::ShowPlot(PlotKind kind, AppContext& ctx) {
    std::vector<PlotReference> references;
    // Without companions the plot has no references and lastKind is not recorded.
    if (companions_) {
        // References are built before the window opens, so a failing compared design is reported
        // first and is only left out of this plot.
        references = companions_->ReferencesFor(kind, ctx, ui_);
        companions_->lastKind = kind;
    }
    PlotWindow window(ctx, ui_, parent_, std::move(references), companions_);
    window.ShowPlot(kind);
}

}  // namespace elemira
