// Renders the four plots through the Qt image canvas for synthetic series,
// with one engine and with both, checks that each picture holds its curves,
// and leaves the pictures in /tmp/elemira_plots for a look. Also checks the
// canvas geometry (round circles, text cells) and the picture widget's clicks.
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

#include "app/context.h"
#include "plots/linear_plot.h"
#include "plots/overall_plot.h"
#include "plots/polar_plot.h"
#include "plots/sweep_plot.h"
#include "ui/picture_widget.h"

using namespace elemira;

namespace {

// Level (60 = forward, floored at 0) of a 6-element end-fire array with the
// Hansen-Woodyard phasing, d = 0.2 wavelength; the E plane also carries the
// half-wave dipole's own pattern. A stand-in for a Yagi's pattern.
float YagiLikeLevel(double theta, bool ePlane, double tweak) {
    const int n = 6;
    const double kd = 2 * M_PI * (0.2 + tweak);
    const double delta = kd + M_PI / n;
    auto field = [&](double t) {
        const double psi = kd * std::cos(t) - delta;
        const double s = std::sin(psi / 2);
        double af = std::abs(s) < 1e-12 ? n : std::sin(n * psi / 2) / s;
        if (ePlane) {
            const double c = std::cos(t);
            const double u = std::sin(t);  // angle from the boom, element across it
            af *= std::abs(c) < 1e-9 && false ? 0 : std::cos(M_PI / 2 * u) / std::max(1e-9, std::sqrt(1 - u * u * 0.999));
        }
        return std::abs(af);
    };
    const double level = 60.0 + 20.0 * std::log10(std::max(1e-9, field(theta) / field(0.0)));
    return static_cast<float>(std::clamp(level, 0.0, 60.0));
}

AppContext SampleContext(int16_t engine) {
    AppContext ctx;
    ctx.design.ElementCount = 6;
    ctx.design.Title = "6 Element 2m Yagi";
    ctx.design.FrequencyMHz = 144.3f;
    ctx.design.ResultModel = engine == 0 ? "Classic" : "Nec 2";
    ctx.design.ResultSegments = " 21";
    ctx.design.MatchType = "Gamma Match";
    ctx.options.PatternEngine = engine;
    ctx.options.SweepEngine = engine;
    ctx.options.PatternPlane = 2;
    for (int j = 0; j < kPatternPoints; ++j) {
        const double theta = j * M_PI / 240;
        ctx.series.ClassicPatternE[j] = YagiLikeLevel(theta, true, 0.0);
        ctx.series.ClassicPatternH[j] = YagiLikeLevel(theta, false, 0.0);
        ctx.series.NecPatternE[j] = YagiLikeLevel(theta, true, 0.01);
        ctx.series.NecPatternH[j] = YagiLikeLevel(theta, false, 0.01);
    }
    ctx.series.ClassicBeamwidthE = 0.72f;
    ctx.series.ClassicBeamwidthH = 0.88f;
    ctx.series.NecBeamwidthE = 0.70f;
    ctx.series.NecBeamwidthH = 0.86f;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        const double u = (k - 25) / 25.0;  // -1 .. +1 over the range
        ctx.series.ClassicSweepGain[k] = static_cast<float>(11.5 + 1.5 * u - 2.0 * u * u);
        ctx.series.ClassicSweepFB[k] = static_cast<float>(22 + 15 * std::exp(-8 * u * u));
        ctx.series.ClassicSweepR[k] = static_cast<float>(28 + 60 * (u + 1) * (u + 1) / 4);
        ctx.series.ClassicSweepX[k] = static_cast<float>(-20 + 70 * u);
        ctx.series.ClassicOverallVSWR[k] = static_cast<float>(1.1 + 3.2 * u * u);
        ctx.series.NecSweepGain[k] = ctx.series.ClassicSweepGain[k] + 0.6f;
        ctx.series.NecSweepFB[k] = ctx.series.ClassicSweepFB[k] - 3.0f;
        ctx.series.NecSweepR[k] = ctx.series.ClassicSweepR[k] - 6.0f;
        ctx.series.NecSweepX[k] = ctx.series.ClassicSweepX[k] + 8.0f;
        ctx.series.NecOverallVSWR[k] = static_cast<float>(1.05 + 2.6 * (u - 0.2) * (u - 0.2));
    }
    return ctx;
}

int CountPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

}  // namespace

class PlotRenderTest : public QObject {
    Q_OBJECT

private:
    QString dir_ = QStringLiteral("/tmp/elemira_plots");

    QImage Render(const QString& name, const AppContext& ctx,
                  const std::function<void(const AppContext&, Canvas&)>& draw) {
        ImageCanvas canvas(QSize(600, 400), 2.0);
        draw(ctx, canvas);
        const QImage& image = canvas.Image();
        image.save(dir_ + "/" + name + ".png");
        return image;
    }

private slots:
    void initTestCase() { QDir().mkpath(dir_); }

    void rendersEveryPlotWithItsCurves_data() {
        QTest::addColumn<QString>("plot");
        QTest::addColumn<int>("engine");
        for (const char* plot : {"polar_log", "polar_linear", "linear", "sweep", "overall"})
            for (int engine : {0, 2})
                QTest::newRow(QStringLiteral("%1_%2").arg(plot).arg(engine).toLatin1()) << QString(plot) << engine;
    }

    void rendersEveryPlotWithItsCurves() {
        QFETCH(QString, plot);
        QFETCH(int, engine);
        AppContext ctx = SampleContext(static_cast<int16_t>(engine));
        std::function<void(const AppContext&, Canvas&)> draw;
        QColor first, second;
        if (plot.startsWith("polar")) {
            ctx.options.GraphType = plot == "polar_log" ? 0 : 1;
            draw = DrawPolarPlot;
            first = Qt::black;
            second = QColor(0, 128, 0);
        } else if (plot == "linear") {
            ctx.options.GraphType = 2;
            draw = DrawLinearPlot;
            first = QColor(0, 0, 128);
            second = QColor(0, 128, 0);
        } else {
            draw = plot == "sweep" ? DrawSweepPlot : DrawOverallPlot;
            first = QColor(0, 0, 128);
            second = QColor(0, 128, 0);
        }
        const QImage image = Render(QStringLiteral("%1_%2").arg(plot, engine == 0 ? "classic" : "both"), ctx, draw);
        QCOMPARE(image.size(), QSize(1200, 800));
        QVERIFY(CountPixels(image, Qt::white) < image.width() * image.height());
        QVERIFY2(CountPixels(image, first) > 200, "first engine's curves missing");
        if (engine == 2) QVERIFY2(CountPixels(image, second) > 200, "NEC-2 curves missing");
        QVERIFY(CountPixels(image, QColor(0, 0, 255)) > 200);  // the grid
    }

    // The last frequency label ends at column 86 of the picture: it must end
    // inside it, also when it is longer than the masks make it.
    void rightmostFrequencyLabelIsNotCut_data() {
        QTest::addColumn<QString>("plot");
        QTest::addColumn<float>("from");
        QTest::addColumn<float>("to");
        QTest::newRow("overall 2m") << "overall" << 144.0f << 146.0f;
        QTest::newRow("overall between masks") << "overall" << 99.0f << 99.9995f;
        QTest::newRow("overall 10 GHz") << "overall" << 10000.0f << 10500.0f;
        QTest::newRow("sweep 2m") << "sweep" << 144.0f << 146.0f;
        QTest::newRow("sweep 100 GHz") << "sweep" << 99000.0f << 101000.0f;
    }
    void rightmostFrequencyLabelIsNotCut() {
        QFETCH(QString, plot);
        QFETCH(float, from);
        QFETCH(float, to);
        AppContext ctx = SampleContext(0);
        ctx.series.RangeFromMHz = from;
        ctx.series.RangeToMHz = to;
        ImageCanvas canvas;
        (plot == "overall" ? DrawOverallPlot : DrawSweepPlot)(ctx, canvas);
        const QImage& image = canvas.Image();
        // The label rows (12 and 25 of the 8-point font) just right of the
        // graphs: ink near the edge, none in the picture's last column.
        for (int row : {12, 25}) {
            const int top = static_cast<int>(row * canvas.TextHeight("H")) + 1;
            const int bottom = top + 11;
            auto inked = [&](int x) {
                for (int y = top; y < bottom; ++y)
                    if (image.pixelColor(x, y).lightness() < 128) return true;
                return false;
            };
            bool nearEdge = false;
            for (int x = 560; x < 599; ++x) nearEdge |= inked(x);
            QVERIFY2(nearEdge, "no label at the right end");
            QVERIFY2(!inked(599), "label cut at the right edge");
        }
    }

    void circlesAreRoundAndTextCellsFit() {
        ImageCanvas canvas;
        canvas.Circle(320, 200, 100, PaletteColour::LightRed);
        const QImage& image = canvas.Image();
        // Radius 100 horizontal units = 93.75 pixels, across and down alike.
        auto redAt = [&](int x, int y) { return image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 200; };
        int left = 0, top = 0;
        for (int x = 0; x < 300; ++x) if (redAt(x, 200)) { left = x; break; }
        for (int y = 0; y < 200; ++y) if (redAt(300, y)) { top = y; break; }
        QVERIFY(std::abs((300 - left) - 93.75) <= 1.5);
        QVERIFY(std::abs((200 - top) - 93.75) <= 1.5);

        canvas.SetFontSize(8);
        const double w = canvas.TextWidth("H"), h = canvas.TextHeight("H");
        QVERIFY(w > 7.4 && w < 7.44);    // col 80 right of x 590, 86 columns inside the picture
        QVERIFY(h > 13.5 && h < 14.0);    // row 25 below the graphs of the linear plot
        QCOMPARE(canvas.TextWidth("HHHH"), 4 * w);
        canvas.SetFontSize(7);
        QVERIFY(33 * canvas.TextHeight("H") <= 400.0);  // the linear plot's legend rows fit
        QVERIFY(30 * canvas.TextHeight("H") >= 184 * 1200.0 / 640.0);  // ... below its graph
        QVERIFY((94 + 26) * canvas.TextWidth("H") <= 640.0);  // and its fourth legend fits
    }

    void boxesBarsAndArcsForTheMatchDiagram() {
        // The match diagram's picture: square units of 1/1440 inch.
        ImageCanvas canvas(QSize(345, 209));
        canvas.SetScale(5175, 3135);
        canvas.Box(300, 1000, 2150, 1250, PaletteColour::Black, true, PaletteColour::Grey);
        canvas.Bar(2250, 650, 2275, 850, PaletteColour::Black);
        canvas.Arc(3000, 2000, 600, 0.0, 3.141592654, PaletteColour::Black);
        const QImage& image = canvas.Image();
        QCOMPARE(image.pixelColor(80, 75), QColor(128, 128, 128));  // inside the box
        QCOMPARE(image.pixelColor(151, 50), QColor(Qt::black));     // the bar
        // The arc is the upper half: drawn 600 units above its centre, not below.
        auto darkAt = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 160; };
        bool above = false, below = false;
        for (int y = 80; y < 100; ++y) above |= darkAt(200, y);
        for (int y = 167; y < 209; ++y) below |= darkAt(200, y);
        QVERIFY(above);
        QVERIFY(!below);
    }

    void printMovesToTheNextLine() {
        ImageCanvas canvas;
        canvas.SetPrintPosition(100, 50);
        canvas.Print("ABC");
        QCOMPARE(canvas.CurrentX(), 0.0);
        QCOMPARE(canvas.CurrentY(), 50 + canvas.TextHeight("H"));
        QVERIFY(CountPixels(canvas.Image(), Qt::white) < 600 * 400);
    }

    void widgetReportsClicksInPictureUnits() {
        PictureWidget widget;
        QSignalSpy spy(&widget, &PictureWidget::clicked);
        widget.show();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(300, 100));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), 320.0);
        QCOMPARE(spy.at(0).at(1).toDouble(), 100.0);
        QCOMPARE(widget.size(), QSize(600, 400));
    }
};

QTEST_MAIN(PlotRenderTest)
#include "plot_render_qtest.moc"
