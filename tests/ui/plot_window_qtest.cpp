// The plot window: its captions and tags, menus, the click message, the
// picture copy, the CSV export through the save dialog, and printing.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "plots/csv_export.h"
#include "support/scripted_ui.h"
#include "ui/picture_clipboard.h"
#include "ui/plot_window.h"

using elemira::AppContext;
using elemira::PlotKind;
using elemira::PlotWindow;
using elemira::testing::ScriptedUi;

namespace {

std::string ReadFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A design with a short sweep and a pattern in the series.
AppContext SampleContext() {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.Title = "Plot Window Test";
    ctx.design.Source = "Test";
    ctx.design.Comments = "None";
    ctx.design.FrequencyMHz = 144.0f;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int i = 0; i < elemira::kMaxSweepPoints; ++i) {
        ctx.series.ClassicSweepGain[i] = 7.0f + 0.02f * i;
        ctx.series.ClassicSweepFB[i] = 20.0f;
        ctx.series.ClassicSweepR[i] = 25.0f + i;
        ctx.series.ClassicSweepX[i] = -25.0f + i;
        ctx.series.ClassicOverallVSWR[i] = 1.0f + 0.03f * i;
    }
    for (int j = 0; j < elemira::kPatternPoints; ++j) {
        ctx.series.ClassicPatternE[j] = 60.0f - 0.2f * j;
        ctx.series.ClassicPatternH[j] = 60.0f - 0.1f * j;
    }
    ctx.series.ClassicBeamwidthE = 1.0f;
    ctx.series.ClassicBeamwidthH = 1.5f;
    return ctx;
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsWithPatternCaptionAndTheFourCommands() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        QCOMPARE(w.windowTitle(), QString("Pattern Plot"));
        QVERIFY(w.Tag().empty());
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));

        const QList<QAction*> top = w.menuBar->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QString("&File"));
        QCOMPARE(top[1]->text(), QString("&Edit"));
        const QList<QAction*> file = w.plotfilemenu->actions();
        QCOMPARE(file.size(), 4);
        QCOMPARE(file[0]->text(), QString("&Export to CSV"));
        QCOMPARE(file[1]->text(), QString("&Print"));
        QVERIFY(file[2]->isSeparator());
        QCOMPARE(file[3]->text(), QString("&Done"));
        QCOMPARE(w.ploteditmenu->actions().size(), 1);
        QCOMPARE(w.ploteditmenu->actions()[0]->text(), QString("&Copy"));
        for (const char* name : {"exp2csvmenu", "plotprint", "plotexit", "plotcopymenu"})
            QVERIFY2(w.findChild<QAction*>(name) != nullptr, name);

        // The picture: 600 x 400 pixels for 640 x 400 units, under the menu.
        QCOMPARE(w.Picture1->size(), QSize(600, 400));
        QCOMPARE(w.Picture1->canvas().ScaleWidth(), 640.0);
        QCOMPARE(w.Picture1->canvas().ScaleHeight(), 400.0);
    }

    void eachPlotSetsItsCaptionAndTag() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        struct Case {
            PlotKind kind;
            const char* caption;
            const char* tag;
        } cases[] = {
            {PlotKind::Polar, "Pattern Plot", "POLAR"},
            {PlotKind::Linear, "Linear Pattern Plot", "LINEAR"},
            {PlotKind::Sweep, " ELEMIRA  VER 5.0 QZ0TRX - Swept Frequency Response", "SWEEP"},
            {PlotKind::Overall, " ELEMIRA  VERSION  5.0 QZ0TRX - Overall Frequency Response", "OVERALL"},
        };
        for (const Case& c : cases) {
            PlotWindow w(ctx, ui);
            w.Draw(c.kind);
            QCOMPARE(w.windowTitle(), QString(c.caption));
            QCOMPARE(QString::fromStdString(w.Tag()), QString(c.tag));
        }
    }

    void eachPlotIsDrawnIntoThePicture() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        for (PlotKind kind : {PlotKind::Polar, PlotKind::Linear, PlotKind::Sweep, PlotKind::Overall}) {
            PlotWindow w(ctx, ui);
            w.Draw(kind);
            const QImage picture = w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32);
            int inked = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != qRgb(255, 255, 255);
            QVERIFY2(inked > 2000, w.Tag().c_str());
            // Kept for looking at the drawings.
            w.grab().save(QString("/tmp/plotcmds_%1.png").arg(QString::fromStdString(w.Tag()).toLower()));
        }
    }

    void clickTellsThePointInPictureUnits() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Polar);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // 300 of 600 pixels across is 320 of 640 units; 100 of 400 down is 100.
        QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, QPoint(300, 100));
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("X = 320     Y=  100"));
        // A fractional unit is shown as the plain number text, trimmed.
        w.Picture1_MouseDown(12.5, 0.25);
        QCOMPARE(QString::fromStdString(ui.LastMessage()), QString("X = 12.5     Y=  .25"));
        w.hide();
    }

    void copyPutsThePictureOnTheClipboard() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        QApplication::clipboard()->setText("old text");
        w.plotcopymenu->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        const QImage& shown = w.Picture1->canvas().Image();
        QCOMPARE(copied.size(), shown.size());
        QCOMPARE(copied.size(), QSize(600, 400) * shown.devicePixelRatio());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    void exportWritesTheTaggedFileThroughTheSaveDialog() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        ctx.ProgramDir = dir.path().toStdString() + "/";
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        const QString path = dir.filePath("sweep.csv");
        ui.fileAnswers.push_back(path.toStdString());
        w.exp2csvmenu->trigger();
        QCOMPARE(ui.fileDialogs.size(), size_t(1));
        const elemira::FileDialogSpec& spec = ui.fileDialogs[0];
        QVERIFY(spec.kind == elemira::FileDialogSpec::Kind::Save);
        QCOMPARE(QString::fromStdString(spec.title), QString("Choose a File to export to ..."));
        QCOMPARE(spec.filters.size(), size_t(3));
        QCOMPARE(QString::fromStdString(spec.filters[0].first), QString("CSV files (*.csv)"));
        QCOMPARE(QString::fromStdString(spec.defaultExtension), QString(".csv"));
        QVERIFY(spec.overwritePrompt);
        QVERIFY(ui.messages.empty());
        QCOMPARE(ReadFile(path), elemira::PlotCsvText(ctx, "SWEEP"));

        // The options at the moment of export decide the columns.
        ctx.options.SweepEngine = 2;
        ui.fileAnswers.push_back(path.toStdString());
        w.exp2csvmenu_Click();
        QCOMPARE(ReadFile(path), elemira::PlotCsvText(ctx, "SWEEP"));

        // Cancel: nothing written, nothing said.
        const QString other = dir.filePath("cancelled.csv");
        w.exp2csvmenu_Click();
        QVERIFY(!QFileInfo::exists(other));
        QVERIFY(ui.messages.empty());

        // A file that cannot be created is reported.
        ui.fileAnswers.push_back(dir.filePath("missing/folder.csv").toStdString());
        w.exp2csvmenu_Click();
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.messages[0].text.find("missing/folder.csv") != std::string::npos);
    }

    void printsTheWindowToAPdfFile() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Polar);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath("plot.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(w.PrintWindow(printer));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(QString::fromStdString(ReadFile(pdf).substr(0, 5)), QString("%PDF-"));
        QFile::remove("/tmp/plotcmds_print.pdf");
        QFile::copy(pdf, "/tmp/plotcmds_print.pdf");  // kept for looking at the page
    }

    void imagePresenterSavesEachPlotAsPng() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        for (PlotKind kind : {PlotKind::Polar, PlotKind::Linear, PlotKind::Sweep, PlotKind::Overall}) {
            elemira::ImagePlotPresenter plots;
            plots.pngPath = dir.filePath("plot.png").toStdString();
            plots.ShowPlot(kind, ctx);
            QVERIFY(plots.shown);
            QVERIFY(plots.kind == kind);
            QVERIFY2(plots.saved.ok, plots.saved.message.c_str());
            const QImage saved(dir.filePath("plot.png"));
            QCOMPARE(saved.size(), QSize(600, 400));
            // The same picture the window shows.
            ScriptedUi ui;
            PlotWindow w(ctx, ui);
            w.Draw(kind);
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                     w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32));
        }
        elemira::ImagePlotPresenter plots;
        plots.pngPath = dir.filePath("no/such/folder/plot.png").toStdString();
        plots.ShowPlot(PlotKind::Sweep, ctx);
        QVERIFY(!plots.saved.ok);
        QVERIFY(plots.saved.message.find("no/such/folder/plot.png") != std::string::npos);
    }

    void presenterShowsTheWindowModallyUntilDone() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        elemira::QtPlotPresenter plots(ui, nullptr);
        QString caption;
        QTimer::singleShot(50, [&] {
            auto* w = qobject_cast<PlotWindow*>(QApplication::activeModalWidget());
            QVERIFY(w);
            caption = w->windowTitle();
            w->plotexit->trigger();
        });
        plots.ShowPlot(PlotKind::Linear, ctx);
        QCOMPARE(caption, QString("Linear Pattern Plot"));
    }

    void printMenuPrintsThroughThePrintDialog() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        const QString pdf = dir.filePath("menu.pdf");
        bool dialogSeen = false;
        QTimer::singleShot(50, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            dialogSeen = dialog != nullptr;
            if (!dialog) return;
            // Where no printer is installed the dialog offers a PDF file;
            // type its name as a user would.
            auto* name = dialog->findChild<QLineEdit*>("filename");
            dialogSeen = name != nullptr;
            if (!name) return;
            name->setText(pdf);
            dialog->accept();
        });
        w.plotprint->trigger();
        QVERIFY(dialogSeen);
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // Cancel prints nothing.
        const QString cancelled = dir.filePath("cancelled.pdf");
        QTimer::singleShot(50, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                dialog->printer()->setOutputFileName(cancelled);
                dialog->reject();
            }
        });
        w.plotprint_Click();
        QVERIFY(!QFileInfo::exists(cancelled));
    }

    void doneClosesTheModalWindow() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        bool wasVisible = false;
        QTimer::singleShot(50, &w, [&] {
            wasVisible = w.isVisible();
            w.plotexit->trigger();
        });
        w.ShowPlot(PlotKind::Overall);  // returns only when Done was chosen
        QVERIFY(wasVisible);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(PlotWindowTest)
#include "plot_window_qtest.moc"
