// The plot window at any size: resized or maximised, its picture takes the
// largest size of the plot's 3:2 shape that fits and is drawn again for it,
// so lines stay one pixel wide and texts keep their size in pixels (a
// stretched bitmap would double both), while every text keeps its place in
// the picture. Grabs are kept in /tmp/elemira_plots for a look.
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include "app/context.h"
#include "render/plot_picture.h"
#include "support/sample_series.h"
#include "support/scripted_ui.h"
#include "ui/picture_widget.h"
#include "ui/plot_window.h"

using elemira::AppContext;
using elemira::Canvas;
using elemira::PaletteColour;
using elemira::PlotKind;
using elemira::PlotWindow;
using elemira::testing::ScriptedUi;

namespace {

AppContext SampleContext() {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.Title = "Size Test";
    ctx.design.FrequencyMHz = 144.0f;
    ctx.options.PatternPlane = 2;
    elemira::testing::FillSampleSeries(ctx);
    return ctx;
}

QImage Rgb(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setDevicePixelRatio(1.0);
    return rgb;
}

// Rows and columns holding dark pixels in a rectangle of the image.
QRect InkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Black pixels: the plots' texts (their curves and grids are coloured).
int BlackInk(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
        }
    return count;
}

// A horizontal line across the middle, an "H" in the cell of row 10,
// column 40 of the 8-point font, and one put in column 40 of row 20 by
// blanks before it, as the plots lay out columns.
void LineAndLetter(Canvas& canvas) {
    canvas.Clear();
    canvas.SetScale(640, 400);
    canvas.SetFontSize(8);
    canvas.Line(0, 200, 640, 200, PaletteColour::Black);
    elemira::PrintAt(canvas, 10, 40, "H");
    elemira::PrintAt(canvas, 20, 0, "HH" + std::string(38, ' ') + "H");
}

// A picture widget inside a shown window, so that a resize reaches it at
// once, as one in a window's layout.
struct ShownPicture {
    QWidget host;
    elemira::PictureWidget* picture = new elemira::PictureWidget(QSize(600, 400), &host);
    ShownPicture() {
        host.resize(2000, 1200);
        host.show();
        picture->SetDrawing(LineAndLetter);
    }
};

}  // namespace

class PlotWindowSizeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QDir().mkpath("/tmp/elemira_plots"); }

    // The picture follows the widget: the largest 3:2 picture that fits,
    // centred, never below 600 x 400; clicks count in the picture's units.
    void pictureTakesTheLargestShapeThatFits() {
        struct Case {
            QSize widget;
            QSize picture;
        } const cases[] = {
            {QSize(600, 400), QSize(600, 400)},
            {QSize(1200, 800), QSize(1200, 800)},
            {QSize(1500, 800), QSize(1200, 800)},   // wide: as high as it is
            {QSize(900, 1000), QSize(900, 600)},    // tall: as wide as it is
            {QSize(500, 300), QSize(600, 400)},     // never smaller than its layout
        };
        ShownPicture shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
        elemira::PictureWidget& widget = *shown.picture;
        for (const Case& c : cases) {
            widget.resize(c.widget);
            QCOMPARE(widget.canvas().PixelSize(), c.picture);
            QCOMPARE(widget.PictureRect().size(), c.picture);
        }
        widget.resize(1500, 800);
        QCOMPARE(widget.PictureRect(), QRect(150, 0, 1200, 800));
        QSignalSpy spy(&widget, &elemira::PictureWidget::clicked);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(150 + 600, 200));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toDouble(), 320.0);
        QCOMPARE(spy[0][1].toDouble(), 100.0);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(50, 200));  // in the margin
        QCOMPARE(spy.size(), 1);
    }

    // Drawn again, not stretched: at twice the size the line is still one
    // pixel thick and the letter as tall and wide as before, and the letter
    // sits in the same place of the picture.
    void aLargerPictureIsDrawnAgainNotStretched() {
        ShownPicture shown;
        elemira::PictureWidget& widget = *shown.picture;
        const QImage small = Rgb(widget.canvas().Image());
        widget.resize(1200, 800);
        const QImage large = Rgb(widget.canvas().Image());
        QCOMPARE(large.size(), QSize(1200, 800));

        const QRect smallLine = InkBounds(small, QRect(0, 190, 40, 20));
        const QRect largeLine = InkBounds(large, QRect(0, 390, 40, 20));
        QVERIFY(!smallLine.isEmpty() && !largeLine.isEmpty());
        QCOMPARE(largeLine.height(), smallLine.height());
        QVERIFY(largeLine.height() <= 2);

        const QRect smallLetter = InkBounds(small, QRect(260, 120, 40, 40));
        const QRect largeLetter = InkBounds(large, QRect(540, 260, 60, 60));
        QVERIFY(!smallLetter.isEmpty() && !largeLetter.isEmpty());
        QVERIFY2(std::abs(largeLetter.height() - smallLetter.height()) <= 1,
                 qPrintable(QString("%1 -> %2").arg(smallLetter.height()).arg(largeLetter.height())));
        QVERIFY(std::abs(largeLetter.width() - smallLetter.width()) <= 1);
        // Its cell's corner is at the same fraction of the picture.
        QVERIFY(std::abs(largeLetter.left() - 2 * smallLetter.left()) <= 2);
        QVERIFY(std::abs(largeLetter.top() - 2 * (smallLetter.top() - smallLetter.height() / 5) -
                         largeLetter.height() / 5) <= 4);

        // The letter placed by blanks lands in the same column as the one
        // placed by its cell, the text before it keeping its own size.
        const QRect smallByBlanks = InkBounds(small, QRect(260, 270, 40, 30));
        const QRect largeByBlanks = InkBounds(large, QRect(540, 540, 60, 60));
        QVERIFY(!smallByBlanks.isEmpty() && !largeByBlanks.isEmpty());
        QCOMPARE(smallByBlanks.left(), smallLetter.left());
        QVERIFY2(std::abs(largeByBlanks.left() - largeLetter.left()) <= 1,
                 qPrintable(QString("%1 %2").arg(largeByBlanks.left()).arg(largeLetter.left())));
        const QRect smallPair = InkBounds(small, QRect(0, 270, 40, 30));
        const QRect largePair = InkBounds(large, QRect(0, 540, 60, 60));
        QVERIFY(std::abs(largePair.width() - smallPair.width()) <= 1);
    }

    // The window itself: it can be resized and maximised, and its plot is
    // drawn again at the picture's new size; the texts' black ink stays
    // about the same while the picture has four times the pixels.
    void theWindowResizesAndMaximises_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("polar") << int(PlotKind::Polar);
        QTest::newRow("linear") << int(PlotKind::Linear);
        QTest::newRow("sweep") << int(PlotKind::Sweep);
        QTest::newRow("overall") << int(PlotKind::Overall);
    }
    void theWindowResizesAndMaximises() {
        QFETCH(int, kind);
        AppContext ctx = SampleContext();
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        w.Draw(static_cast<PlotKind>(kind));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Picture1->canvas().PixelSize(), QSize(600, 400));
        QVERIFY(w.minimumSizeHint().width() >= 600 && w.minimumSizeHint().height() >= 400);
        const QImage first = Rgb(w.Picture1->canvas().Image());

        // The menu bar above the picture and the status bar of the readout under it.
        const int menu = w.menuBar->sizeHint().height() + w.statusBar->sizeHint().height();
        w.resize(1200, 800 + menu);
        QApplication::processEvents();
        QCOMPARE(w.Picture1->size(), QSize(1200, 800));
        QCOMPARE(w.Picture1->canvas().PixelSize(), QSize(1200, 800));
        const QImage large = Rgb(w.Picture1->canvas().Image());
        // The same drawing made at that size, not a copy of the small one.
        QCOMPARE(large, Rgb(elemira::RenderPlotImage(static_cast<PlotKind>(kind), ctx, 1.0, QSize(1200, 800))));
        const double textInk = double(BlackInk(large)) / BlackInk(first);
        QVERIFY2(textInk > 0.8 && textInk < 2.0, qPrintable(QString::number(textInk)));
        w.grab().save(QString("/tmp/elemira_plots/window_large_%1.png").arg(QString::fromStdString(w.Tag()).toLower()));

        w.showMaximized();
        QApplication::processEvents();
        QVERIFY(w.isMaximized());
        const QSize picture = w.Picture1->canvas().PixelSize();
        QCOMPARE(picture, elemira::FitPictureSize(QSize(600, 400), w.Picture1->size()));
        QVERIFY(picture.width() > 600);

        w.showNormal();
        w.resize(w.minimumSizeHint());
        QApplication::processEvents();
        QCOMPARE(w.Picture1->canvas().PixelSize(), QSize(600, 400));
        QCOMPARE(Rgb(w.Picture1->canvas().Image()), first);
        w.hide();
    }
};

QTEST_MAIN(PlotWindowSizeTest)
#include "plot_window_size_qtest.moc"
