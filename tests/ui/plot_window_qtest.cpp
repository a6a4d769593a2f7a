// The plot window: its captions and tags, menus, the click message, the
// picture copy, the CSV export through the save dialog, and printing.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/context.h"
#include "render/plot_picture.h"
#include "plots/csv_export.h"
#include "app/plot_commands.h"
#include "support/read_file.h"
#include "support/sample_series.h"
#include "support/scripted_ui.h"
#include "ui/picture_clipboard.h"
#include "plots/polar_plot.h"
#include "ui/plot_window.h"

using elemira::AppContext;
using elemira::PlotKind;
using elemira::PlotWindow;
using elemira::testing::ScriptedUi;

namespace {

// Hands the path to the shared support reader and returns the whole file as a std::string; the
// export test compares it with PlotCsvText and the print test scans it as raw PDF bytes.
std::string ReadFile(const QString& path) { return elemira::testing::ReadFile(path.toStdString()); }

// A design with a short sweep and a pattern in the series.
AppContext SampleContext() {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.Title = "Plot Window Test";
    ctx.design.Source = "Test";
    ctx.design.Comments = "None";
    ctx.design.FrequencyMHz = 144.0f;
    // The series come from the shared helper; only the design fields above are set here. The hold
    // test expects the label "Held: Plot Window Test", so it depends on this Title.
    elemira::testing::FillSampleSeries(ctx);
    return ctx;
}

// A 6-element beam for 144.3 MHz (spacings and lengths in metres, 6 mm
// elements), whose pattern, sweep and overall response are computed here.
AppContext SixElementBeam() {
    AppContext ctx;
    elemira::Design& d = ctx.design;
    d.ElementCount = 6;
    d.FrequencyMHz = 144.3f;
    const float spacing[] = {0.0f, 0.265f, 0.405f, 0.795f, 1.275f, 1.83f};
    const float length[] = {1.03f, 0.98f, 0.925f, 0.91f, 0.905f, 0.89f};
    // The design arrays are used from index 1, so element i takes entry i - 1 of the local tables,
    // and slot 0 of each array is left as constructed.
    for (int i = 1; i <= 6; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    d.Title = "6 el 2m Yagi";
    d.LineImpedance = 50.0f;
    ctx.options.PatternPlane = 2;
    ctx.options.TermPrompt = false;
    return ctx;
}

// Shows each plot the commands ask for in a plot window and keeps a grab of
// it in /tmp/elemira_plots for a look.
struct GrabbingPresenter : elemira::PlotPresenter {
    elemira::UserInterface& ui;
    QString name;
    QImage picture;
    PlotKind kind = PlotKind::Polar;
    // Keeps a reference to the interface, which must outlive the presenter. Set name before each
    // command, or the next grab overwrites the last file.
    explicit GrabbingPresenter(elemira::UserInterface& u) : ui(u) {}
    // Each call builds a fresh window, draws the requested kind, and records the kind and the
    // picture, so after a command only the last plot shown is held.
    void ShowPlot(PlotKind plot, AppContext& ctx) override {
        PlotWindow w(ctx, ui);
        w.Draw(plot);
        kind = plot;
        // The image is converted into a new RGB32 image here because the window, and with it its
        // canvas, is destroyed when ShowPlot returns. RGB32 also gives opaque pixels that
        // CountPixels can read channel by channel.
        picture = w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath("/tmp/elemira_plots");
        w.grab().save("/tmp/elemira_plots/window_" + name + ".png");
    }
};

// Pixels of about the given colour (the curves are antialiased) in the rows
// from top to bottom, where the graphs carry no text.
int CountPixels(const QImage& image, QRgb colour, int top = 75, int bottom = 300) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts only when every channel is within 89 of the target. For navy
            // (0,0,128), a pixel (40,40,200) counts (differences 40, 40, 72), but a half-blended
            // (128,128,191) does not. Black and navy targets overlap: (0,0,64) counts for both.
            count += std::abs(qRed(p) - qRed(colour)) < 90 && std::abs(qGreen(p) - qGreen(colour)) < 90 &&
                     std::abs(qBlue(p) - qBlue(colour)) < 90;
        }
    return count;
}

}  // namespace

// Each slot builds its own context and ScriptedUi, so the slots share only the system clipboard,
// the application's modal state and files on disk.
class PlotWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsWithPatternCaptionAndTheFourCommands() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        // With no Draw yet, the window already carries the pattern caption but no tag. It is modal
        // and offers no minimise or close button, so Done is the way out.
        QCOMPARE(w.windowTitle(), QString("Pattern Plot"));
        QVERIFY(w.Tag().empty());
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        // It may be maximised, so that a pattern fills a large screen.
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));

        const QList<QAction*> top = w.menuBar->actions();
        // The four top-level entries keep a fixed order. Compare and View stay hidden here because
        // the window was built without companions and has drawn nothing.
        QCOMPARE(top.size(), 4);
        QCOMPARE(top[0]->text(), QString("&File"));
        QCOMPARE(top[1]->text(), QString("&Edit"));
        QCOMPARE(top[2]->text(), QString("&View"));  // shown over a sweep only
        QCOMPARE(top[3]->text(), QString("&Compare"));
        QVERIFY(!top[3]->isVisible());  // a window with nowhere to hold curves
        QVERIFY(!top[2]->isVisible());
        const QList<QAction*> file = w.plotfilemenu->actions();
        // Index 3 is a separator, so Done is the fifth action; inserting an item shifts these
        // indices.
        QCOMPARE(file.size(), 5);
        QCOMPARE(file[0]->text(), QString("&Export to CSV"));
        QCOMPARE(file[1]->text(), QString("&Save Picture..."));
        QCOMPARE(file[2]->text(), QString("&Print"));
        QVERIFY(file[3]->isSeparator());
        QCOMPARE(file[4]->text(), QString("&Done"));
        QCOMPARE(w.ploteditmenu->actions().size(), 1);
        QCOMPARE(w.ploteditmenu->actions()[0]->text(), QString("&Copy"));
        // The actions are also looked up by object name, so renaming any of these objects fails
        // the test even when the menu texts are unchanged.
        for (const char* name : {"exp2csvmenu", "plotsavepicture", "plotprint", "plotexit", "plotcopymenu"})
            QVERIFY2(w.findChild<QAction*>(name) != nullptr, name);

        // The picture: 600 x 400 pixels for 640 x 400 units, under the menu.
        QCOMPARE(w.Picture1->size(), QSize(600, 400));
        // 640 units across 600 pixels makes one horizontal unit 0.9375 pixels, while vertically
        // one unit is one pixel. The scale is not square.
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
        // A fresh window per kind, so a caption or tag left by an earlier Draw cannot pass for the
        // next one.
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

    void holdKeepsTheCurvesForTheNextPlotOfTheSameSeries() {
        using elemira::PlotCompanions;
        using elemira::PlotReference;
        using elemira::ResultSeries;
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotCompanions companions;
        // The companions pointer is what lets this window hold curves; the first test's window,
        // built without it, keeps Compare hidden.
        PlotWindow w(ctx, ui, nullptr, {}, &companions);
        w.Draw(PlotKind::Sweep);
        QVERIFY(w.plotcomparemenu->menuAction()->isVisible());
        // Release stays disabled until something is held.
        QVERIFY(!w.plotrelease->isEnabled());
        // Hold stores a copy of the current series in the shared companions, labelled "Held: "
        // followed by the design title.
        w.plothold->trigger();
        QVERIFY(companions.held.has_value());
        QCOMPARE(QString::fromStdString(companions.held->label), QString("Held: Plot Window Test"));
        QVERIFY(companions.held->series == ctx.series);
        QVERIFY(w.plothold->isChecked());
        QVERIFY(w.plotrelease->isEnabled());

        // A new run: the held curves are the old ones, for a sweep only.
        const ResultSeries held = ctx.series;
        ctx.series.ClassicSweepGain[10] += 3.0f;
        // The held curves come back as one reference for a sweep and none for a polar plot.
        const std::vector<PlotReference> sweep = companions.ReferencesFor(PlotKind::Sweep, ctx, ui);
        QCOMPARE(sweep.size(), size_t{1});
        QVERIFY(sweep[0].series == held);
        QVERIFY(companions.ReferencesFor(PlotKind::Polar, ctx, ui).empty());
        // Drawn under the new curves: the picture differs from the plot alone.
        PlotWindow alone(ctx, ui);
        alone.Draw(PlotKind::Sweep);
        PlotWindow over(ctx, ui, nullptr, sweep, &companions);
        over.Draw(PlotKind::Sweep);
        QVERIFY(!over.plothold->isChecked());  // this plot is not the one held
        // Both windows get the same size before the grab, so the images can differ only in what is
        // drawn.
        alone.resize(700, 500);
        over.resize(700, 500);
        QVERIFY(alone.Picture1->grab().toImage() != over.Picture1->grab().toImage());

        // Release from a different window than the one that held clears the shared companions,
        // because both point at the same object.
        over.plotrelease->trigger();
        QVERIFY(!companions.held.has_value());
        QVERIFY(companions.ReferencesFor(PlotKind::Sweep, ctx, ui).empty());
    }

    void clickReadsThePointInThePlotsUnitsInTheStatusBar() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Polar);
        // The window must be shown and exposed before mouseClick, or the click event does not
        // reach the picture.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A point well inside the E plane's polar grid (the right one).
        const QPoint forward(w.Picture1->width() * 3 / 4, w.Picture1->height() * 3 / 10);
        QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, forward);
        QVERIFY(ui.messages.empty());  // no box to close
        QVERIFY2(w.StatusText().startsWith("E plane  "), qPrintable(w.StatusText()));
        QVERIFY(w.StatusText().contains("dB"));
        // Straight forward on the outer ring: 0 degrees and 0 dB; a point on
        // no graph clears the status bar.
        w.Picture1_MouseDown(elemira::kPolarCentreXE,
                             elemira::kPolarCentreY - elemira::kPlotPictureAspect * elemira::kPolarOuterRadius);
        QVERIFY(w.StatusText().startsWith(QString::fromUtf8("E plane  0.0°  0.0 dB")));
        // The corner (1, 1) lies on neither graph, so the status text becomes empty.
        w.Picture1_MouseDown(1.0, 1.0);
        QCOMPARE(w.StatusText(), QString());
        QVERIFY(ui.messages.empty());
        w.hide();
    }

    void copyPutsThePictureOnTheClipboard() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        // Text is put on the clipboard first, so the check at the end shows that copying replaces
        // the clipboard contents rather than adding an image beside the old text.
        QApplication::clipboard()->setText("old text");
        w.plotcopymenu->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        const QImage& shown = w.Picture1->canvas().Image();
        QCOMPARE(copied.size(), shown.size());
        // The copy is device-pixel sized: on a screen with a ratio of 2 that is 1200 x 800.
        QCOMPARE(copied.size(), QSize(600, 400) * shown.devicePixelRatio());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    void exportWritesTheTaggedFileThroughTheSaveDialog() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        // The program folder points at the temporary directory, so nothing is written outside it.
        ctx.ProgramDir = dir.path().toStdString() + "/";
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        const QString path = dir.filePath("sweep.csv");
        // Each queued answer is consumed by one save dialog.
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
        // The written file must match PlotCsvText for the tag "SWEEP" byte for byte.
        QCOMPARE(ReadFile(path), elemira::PlotCsvText(ctx, "SWEEP"));

        // The options at the moment of export decide the columns.
        ctx.options.SweepEngine = 2;
        ui.fileAnswers.push_back(path.toStdString());
        w.exp2csvmenu_Click();
        QCOMPARE(ReadFile(path), elemira::PlotCsvText(ctx, "SWEEP"));

        // Cancel: nothing written, nothing said.
        const QString other = dir.filePath("cancelled.csv");
        // No answer is queued here; the Cancel case relies on the scripted dialog then returning
        // no file, so the window writes nothing and shows no message.
        w.exp2csvmenu_Click();
        QVERIFY(!QFileInfo::exists(other));
        QVERIFY(ui.messages.empty());

        // A file that cannot be created is reported.
        ui.fileAnswers.push_back(dir.filePath("missing/folder.csv").toStdString());
        w.exp2csvmenu_Click();
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.messages[0].text.find("missing/folder.csv") != std::string::npos);
    }

    // Print puts the plot picture alone on the page: one image of the
    // picture's 3:2 shape, drawn sharper than the screen's 600 x 400 pixels,
    // with no window frame or menu bar around it (a picture of the window
    // would be taller by the menu bar).
    void printsThePictureAloneToAPdfFile() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        for (PlotKind kind : {PlotKind::Polar, PlotKind::Linear, PlotKind::Sweep, PlotKind::Overall}) {
            PlotWindow w(ctx, ui);
            w.Draw(kind);
            // High resolution lets the page receive the picture at more pixels than the screen's
            // 600 x 400.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageOrientation(QPageLayout::Landscape);
            const QString pdf = dir.filePath("plot.pdf");
            printer.setOutputFileName(pdf);
            // PrintPicture reports success as a bool.
            QVERIFY(w.PrintPicture(printer));
            const std::string bytes = ReadFile(pdf);
            QCOMPARE(QString::fromStdString(bytes.substr(0, 5)), QString("%PDF-"));

            std::vector<QSize> images;
            // Scans the raw PDF for image dictionaries. It takes the enclosing "<<" and ">>"
            // around each match and reads /Width and /Height with atoi, giving -1 when a key is
            // absent. This works only while those dictionaries appear as plain text.
            for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
                 at = bytes.find("/Subtype /Image", at + 1)) {
                const size_t dictStart = bytes.rfind("<<", at);
                const size_t dictEnd = bytes.find(">>", at);
                const std::string dict = bytes.substr(dictStart, dictEnd - dictStart);
                auto number = [&](const char* key) {
                    const size_t k = dict.find(key);
                    return k == std::string::npos ? -1 : std::atoi(dict.c_str() + k + std::strlen(key));
                };
                images.emplace_back(number("/Width "), number("/Height "));
            }
            QCOMPARE(images.size(), size_t(1));
            // 2400 x 1600 is four times 600 x 400, so the image is sharper but keeps the picture's
            // 3:2 shape.
            QCOMPARE(images[0], QSize(2400, 1600));
            // Kept for looking at the page.
            const QString kept = "/tmp/plotcmds_print_" + QString::fromStdString(w.Tag()).toLower() + ".pdf";
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(kept);
            QFile::copy(pdf, kept);
        }
    }

    // As large as the page allows, the picture's aspect kept, centred.
    void pictureFillsThePageWithItsAspectKept() {
        const QSize picture(600, 400);
        struct Case {
            QRect page;
            QRect expected;
        } const cases[] = {
            {QRect(0, 0, 1000, 700), QRect(0, 17, 1000, 666)},     // landscape: as wide as the page
            {QRect(50, 40, 700, 1000), QRect(50, 307, 700, 466)},  // portrait, page with a margin
            {QRect(0, 0, 1200, 400), QRect(300, 0, 600, 400)},     // wide: as high as the page
            {QRect(0, 0, 600, 400), QRect(0, 0, 600, 400)},
        };
        // The scale is the smaller of the page-to-picture ratios. For a 1000 x 700 page,
        // min(1000/600, 700/400) = 1.667 gives 1000 x 666, centred at y = (700 - 666) / 2 = 17.
        // For a 700 x 1000 page at (50, 40), the height is 466 and y = 40 + 267 = 307.
        for (const Case& c : cases) QCOMPARE(elemira::PictureRectOnPage(picture, c.page), c.expected);
    }

    void imagePresenterSavesEachPlotAsPng() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext();
        // The presenter saves through this callback instead of opening a window, so each plot goes
        // straight to a file.
        const auto savePicture = [](PlotKind kind, const elemira::PlotSource& source, elemira::PictureFormat format,
                                    const std::string& path) {
            return elemira::SavePlotPicture(kind, source, format, path);
        };
        for (PlotKind kind : {PlotKind::Polar, PlotKind::Linear, PlotKind::Sweep, PlotKind::Overall}) {
            elemira::ImagePlotPresenter plots(savePicture);
            // Each entry in pictures names one format and path for the presenter to save.
            plots.pictures.push_back({elemira::PictureFormat::Png, dir.filePath("plot.png").toStdString()});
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
            // The saved file must equal the window's canvas pixel for pixel, so both paths draw
            // the same picture.
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                     w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32));
        }
        elemira::ImagePlotPresenter plots(savePicture);
        // A path into a folder that does not exist: saved.ok is false and the message names the
        // path.
        plots.pictures.push_back({elemira::PictureFormat::Png, dir.filePath("no/such/folder/plot.png").toStdString()});
        plots.ShowPlot(PlotKind::Sweep, ctx);
        QVERIFY(!plots.saved.ok);
        QVERIFY(plots.saved.message.find("no/such/folder/plot.png") != std::string::npos);
    }

    // The four plots of a real beam through the commands and the window, with
    // the Classic model and, when the engine program is built, both engines.
    void realBeamThroughTheCommands_data() {
        QTest::addColumn<int>("engine");
        QTest::newRow("classic") << 0;
        QTest::newRow("both") << 2;
    }
    void realBeamThroughTheCommands() {
        QFETCH(int, engine);
        AppContext ctx = SixElementBeam();
        QTemporaryDir dir;
        ctx.ProgramDir = dir.path().toStdString() + "/";
        ctx.EngineFolder = elemira::PrivateFolder::Borrow(ctx.ProgramDir);  // the engine's deck and results go here
        if (engine != 0) {
            // ELEMIRA_BIN_DIR comes from the build. Without the engine program only this row is
            // skipped, and the classic row still runs.
            const QString engineProgram = QString(ELEMIRA_BIN_DIR) + "/trxnec2";
            if (!QFileInfo::exists(engineProgram)) QSKIP("the engine program trxnec2 is not built");
            // The engine program is copied into the temporary program folder, and the copy must
            // succeed.
            QVERIFY(QFile::copy(engineProgram, dir.path() + "/trxnec2"));
        }
        // The row's value drives both the pattern and the sweep engine.
        ctx.options.PatternEngine = ctx.options.SweepEngine = static_cast<int16_t>(engine);
        const QString suffix = engine == 0 ? "_classic" : "_both";
        // Navy for classic-only sweeps; with both engines, the green curves are the ones checked.
        const QRgb curve = engine == 0 ? qRgb(0, 0, 128) : qRgb(0, 128, 0);
        ScriptedUi ui;
        GrabbingPresenter plots(ui);
        for (int graph : {0, 1, 2}) {
            ctx.options.GraphType = static_cast<int16_t>(graph);
            plots.name = QString("pattern%1").arg(graph) + suffix;
            QVERIFY2(elemira::CalculatePattern(ctx, ui, plots), ui.LastMessage().c_str());
            QCOMPARE(plots.kind, graph == 2 ? PlotKind::Linear : PlotKind::Polar);
            // The linear plot is checked for navy with either engine. For polar plots the check is
            // black with the Classic engine and green with both.
            const QRgb patternCurve = graph == 2 ? qRgb(0, 0, 128) : engine == 0 ? qRgb(0, 0, 0) : qRgb(0, 128, 0);
            QVERIFY(CountPixels(plots.picture, patternCurve) > 200);
        }
        // Each command gets its own pair of queued answers, so the pair is queued again before the
        // overall command.
        ui.inputAnswers = {"143", "146"};
        plots.name = "sweep" + suffix;
        QVERIFY2(elemira::CalculateSweep(ctx, ui, plots), ui.LastMessage().c_str());
        QCOMPARE(plots.kind, PlotKind::Sweep);
        QVERIFY(CountPixels(plots.picture, curve) > 200);
        ui.inputAnswers = {"143", "146"};
        plots.name = "overall" + suffix;
        QVERIFY2(elemira::CalculateOverall(ctx, ui, plots), ui.LastMessage().c_str());
        QCOMPARE(plots.kind, PlotKind::Overall);
        QVERIFY(CountPixels(plots.picture, curve) > 200);
        // After the overall command the design carries a match type.
        QCOMPARE(ctx.design.MatchType.empty(), false);
    }

    void presenterShowsTheWindowModallyUntilDone() {
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        elemira::QtPlotPresenter plots(ui, nullptr);
        QString caption;
        // ShowPlot blocks in the window's modal loop, so this timer runs inside it. It records the
        // caption and triggers Done, which lets ShowPlot return. A failing QVERIFY here leaves
        // only the lambda, not the test.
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
        // Armed before the print action because the print dialog blocks until it is closed.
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
        // A file of over 1000 bytes shows that a page was really written.
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // Cancel prints nothing.
        const QString cancelled = dir.filePath("cancelled.pdf");
        QTimer::singleShot(50, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                // The output name is set on the dialog's printer before rejecting, so a file would
                // appear only if a rejected dialog still printed.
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
        // The timer uses the window as its context, so it is dropped if the window is destroyed
        // first.
        QTimer::singleShot(50, &w, [&] {
            wasVisible = w.isVisible();
            w.plotexit->trigger();
        });
        w.ShowPlot(PlotKind::Overall);  // returns only when Done was chosen
        QVERIFY(wasVisible);
        QVERIFY(!w.isVisible());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PlotWindowTest)
#include "plot_window_qtest.moc"
