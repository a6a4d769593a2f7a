// File, Save Picture of the plot and matcher windows: each plot and the
// match diagram saved as PNG and as SVG through the save dialog, in the
// design's folder; the PNG is the picture the window shows, the SVG parses
// and draws the same picture; other names are refused, failures reported.
// The files are kept in /tmp/elemira_pictures for a look.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

#include "app/context.h"
#include "files/file_dialogs.h"
#include "plots/picture_format.h"
#include "support/sample_series.h"
#include "support/scripted_ui.h"
#include "ui/matcher_window.h"
#include "ui/plot_window.h"

using elemira::AppContext;
using elemira::PlotKind;
using elemira::PlotWindow;
using elemira::testing::ScriptedUi;

namespace {

const QString kKeep = QStringLiteral("/tmp/elemira_pictures");

// A design in folder with a pattern and a sweep in the series.
AppContext SampleContext(const QString& folder) {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.Title = "Picture Test";
    ctx.design.FrequencyMHz = 144.0f;
    ctx.design.FilePath = (folder + "/beam.yag").toStdString();
    ctx.options.PatternPlane = 2;
    elemira::testing::FillSampleSeries(ctx);
    return ctx;
}

QImage Rgb(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setDevicePixelRatio(1.0);
    return rgb;
}

// The SVG drawn by Qt's own renderer at its declared size.
QImage RenderSvg(const QString& path) {
    QSvgRenderer svg(path);
    QImage image(svg.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

int Ink(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 160;
    return count;
}

// Pixels where the two pictures differ clearly (antialiasing aside).
int Differences(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 128;
    return count;
}

// The PNG is the picture shown; the SVG parses, has the picture's size and
// draws nearly the same pixels (only the rasterisers' rounding differs).
void CheckSavedPair(const QString& png, const QString& svg, const QImage& shown, const QSize& declared,
                    const char* texts) {
    const QImage saved(png);
    QVERIFY2(!saved.isNull(), qPrintable(png));
    QCOMPARE(saved.size(), shown.size());
    QCOMPARE(Rgb(saved), Rgb(shown));

    QSvgRenderer renderer(svg);
    QVERIFY2(renderer.isValid(), qPrintable(svg));
    QCOMPARE(renderer.defaultSize(), declared);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("font-family=\"Liberation Mono, Courier New, monospace\""));
    QVERIFY2(text.contains(texts), texts);
    const QImage drawn = RenderSvg(svg).scaled(shown.size());
    const int ink = Ink(Rgb(shown));
    QVERIFY(ink > 1000);
    QVERIFY2(Differences(drawn, Rgb(shown)) < ink / 20,
             qPrintable(QString("%1 of %2").arg(Differences(drawn, Rgb(shown))).arg(ink)));
}

}  // namespace

class SavePictureTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QDir().mkpath(kKeep);
        // Qt SVG 6.4 takes a font-family list as one name; browsers, office
        // programs and librsvg take its first face. Seen the same way here,
        // so that the drawing is compared, not Qt SVG's font fallback.
        QFont::insertSubstitution(QStringLiteral("Liberation Mono, Courier New, monospace"),
                                  QStringLiteral("Liberation Mono"));
    }

    void dialogOffersPngAndSvgInTheDesignsFolder() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext(dir.path());
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Polar);
        w.plotsavepicture->trigger();  // cancelled: nothing written, nothing said
        QCOMPARE(ui.fileDialogs.size(), size_t(1));
        const elemira::FileDialogSpec& spec = ui.fileDialogs[0];
        QVERIFY(spec.kind == elemira::FileDialogSpec::Kind::Save);
        QCOMPARE(QString::fromStdString(spec.title), QString("Choose a File to save the picture as ..."));
        QCOMPARE(spec.filters.size(), size_t(3));
        QCOMPARE(QString::fromStdString(spec.filters[0].second), QString("*.png"));
        QCOMPARE(QString::fromStdString(spec.filters[1].second), QString("*.svg"));
        QCOMPARE(QString::fromStdString(spec.filters[2].second), QString("*.*"));
        QCOMPARE(QString::fromStdString(spec.defaultExtension), QString(".png"));
        QCOMPARE(QString::fromStdString(spec.initialDirectory), dir.path());
        QVERIFY(spec.overwritePrompt);
        QVERIFY(ui.messages.empty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    }

    void savesEachPlotAsPngAndSvg_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("polar") << int(PlotKind::Polar) << "E PATTERN";
        QTest::newRow("linear") << int(PlotKind::Linear) << "Deg.";
        QTest::newRow("sweep") << int(PlotKind::Sweep) << "Zin REAL";
        QTest::newRow("overall") << int(PlotKind::Overall) << "V.S.W.R.";
    }
    void savesEachPlotAsPngAndSvg() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QTemporaryDir dir;
        AppContext ctx = SampleContext(dir.path());
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(static_cast<PlotKind>(kind));
        const QString name = QString::fromStdString(w.Tag()).toLower();
        const QString png = dir.filePath(name + ".png");
        const QString svg = dir.filePath(name + ".svg");
        ui.fileAnswers = {png.toStdString(), svg.toStdString()};
        w.plotsavepicture->trigger();
        w.plotsavepicture->trigger();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(w.Picture1->canvas().PixelSize(), QSize(600, 400));
        CheckSavedPair(png, svg, w.Picture1->canvas().Image(), QSize(600, 400), text.toUtf8().constData());
        for (const QString& file : {png, svg}) {
            QFile::remove(kKeep + "/" + QFileInfo(file).fileName());
            QFile::copy(file, kKeep + "/" + QFileInfo(file).fileName());
        }
    }

    // A window made larger saves its picture at the size it shows.
    void aLargerWindowSavesALargerPicture() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext(dir.path());
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Sweep);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Picture1->resize(1200, 900);
        QCOMPARE(w.Picture1->canvas().PixelSize(), QSize(1200, 800));
        const QString png = dir.filePath("large.png");
        const QString svg = dir.filePath("large.svg");
        ui.fileAnswers = {png.toStdString(), svg.toStdString()};
        w.plotsavepicture_Click();
        w.plotsavepicture_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        CheckSavedPair(png, svg, w.Picture1->canvas().Image(), QSize(1200, 800), "Zin IMAG");
        QFile::remove(kKeep + "/sweep_large.svg");
        QFile::copy(svg, kKeep + "/sweep_large.svg");
        w.hide();
    }

    void savesTheMatchDiagramWithItsResults() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext(dir.path());
        elemira::Design& d = ctx.design;
        const float spacing[] = {0.0f, 0.42f, 0.83f};
        const float length[] = {1.06f, 0.99f, 0.94f};
        for (int i = 1; i <= 3; ++i) {
            d.ElementSpacing[i] = spacing[i - 1];
            d.ElementLength[i] = length[i - 1];
            d.ElementDiameter[i] = 0.01f;
        }
        ScriptedUi ui;
        elemira::MatcherWindow w(ctx, ui);
        w.Select(elemira::MatchKind::Gamma);
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());

        // The menu item sits under File with Print.
        QCOMPARE(w.savepicturemenu->text(), QString("&Save Picture..."));
        QVERIFY(w.filemenu->actions().contains(w.savepicturemenu));

        const QString png = dir.filePath("gamma.png");
        const QString svg = dir.filePath("gamma.svg");
        ui.fileAnswers = {png.toStdString(), svg.toStdString()};
        w.savepicturemenu->trigger();
        w.savepicturemenu->trigger();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(QString::fromStdString(ui.fileDialogs.at(0).initialDirectory), dir.path());
        // The picture as the window shows it: 345 x 209 at twice the size.
        const QImage shown = w.RenderPicture(elemira::MatcherPicture::kZoom);
        QCOMPARE(shown.size(), QSize(690, 418));
        CheckSavedPair(png, svg, shown, QSize(690, 418), "Length L = ");
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("     Gamma Match "));  // blanks kept (xml:space)
        for (const QString& f : {png, svg}) {
            QFile::remove(kKeep + "/match_" + QFileInfo(f).fileName());
            QFile::copy(f, kKeep + "/match_" + QFileInfo(f).fileName());
        }
    }

    void otherNamesAreRefusedAndFailuresReported() {
        QTemporaryDir dir;
        AppContext ctx = SampleContext(dir.path());
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(PlotKind::Overall);

        // Another extension: refused, nothing written.
        ui.fileAnswers = {dir.filePath("plot.jpg").toStdString()};
        w.plotsavepicture_Click();
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text),
                 QString::fromStdString(elemira::UnknownPictureFormatMessage(dir.filePath("plot.jpg").toStdString())));
        QVERIFY(!QFileInfo::exists(dir.filePath("plot.jpg")));

        // No extension: the dialog's default makes it a PNG. Capitals count.
        ui.fileAnswers = {dir.filePath("plain").toStdString(), dir.filePath("UPPER.SVG").toStdString()};
        w.plotsavepicture_Click();
        w.plotsavepicture_Click();
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(!QImage(dir.filePath("plain.png")).isNull());
        QVERIFY(QSvgRenderer(dir.filePath("UPPER.SVG")).isValid());

        // A folder that does not exist: said, with the name.
        ui.fileAnswers = {dir.filePath("missing/plot.svg").toStdString()};
        w.plotsavepicture_Click();
        QCOMPARE(ui.messages.size(), size_t(2));
        QVERIFY(ui.messages[1].text.find("missing/plot.svg") != std::string::npos);
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }
};

QTEST_MAIN(SavePictureTest)
#include "save_picture_qtest.moc"
